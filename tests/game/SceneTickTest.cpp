/*
 * Tests TGame::TickGame, the per-frame step that fires due times and drives the task list, lift,
 * hints, panel and fresco. Also tests the pause that StopTimers starts and ReInitTimers ends. The
 * Tick fixture starts every game 1296 ms before the 32-bit tick wraps, with no current scene, no
 * hovered panel slot and the pointer at (400,300). A due time fires on the first frame strictly
 * after it, and stamps taken on tick 0 or the last tick count like any other. A pause moves the
 * listed stamps by its length, while SceneChangeAt stays put and fires on the first frame after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanEffectLabel.h"
#include "support/CaptionFixture.h"
#include "support/LogCapture.h"

namespace {

// 4294966000 is 2^32 - 1296, so Start + 1296 is tick 0.
constexpr plat::Tick Start{4294966000u};  // the slides and rides below cross the wrap

struct Tick : CaptionFixture {
  Tick() {
    Shell.Frame = Start;
    Game.CurrentScene = -1;
    Game.PanelHoverSlot = -1;
    Pointer = {400, 300};
  }
  // The named object must exist and be a TZanInterfaceObject, since the cast's result is
  // dereferenced. The using line below keeps the fixture's (name, property) Widget visible, which
  // this overload would otherwise hide.
  TZanInterfaceObject& Widget(const std::string& name) {
    return *dynamic_cast<TZanInterfaceObject*>(Interface.GetObjectByName(name));
  }
  using CaptionFixture::Widget;
};

}  // namespace

// Every listed due time is tried at frame 0x20 with six due values. Unset never fires. 0xFFFFFFF0,
// 0 and 0x1F, all before the frame across the wrap, fire and are cleared. The frame's own tick
// fires only SceneChangeAt, and 0x21 never fires. Rows with a visible effect also check that
// effect.
TEST(TGame_TickGame, EachDueTimeFiresOnceOnTheFrameAfterIt) {
  struct Row {
    const char* Name;
    // Each row holds a pointer to one TGame due-time member, read and written through
    // g.*row.Field.
    plat::DueTick TGame::*Field;
  };
  const Row rows[] = {
      {"SafeRedrawAt", &TGame::SafeRedrawAt},
      {"Puzzle3StartAt", &TGame::Puzzle3StartAt},
      {"BellsStartAt", &TGame::BellsStartAt},
      {"PendingHistoryAt", &TGame::PendingHistoryAt},
      {"CloseUpAutoCloseAt", &TGame::CloseUpAutoCloseAt},
      {"Puzzle2StartAt", &TGame::Puzzle2StartAt},
      {"LiftBreakAt", &TGame::LiftBreakAt},
      {"MashaDeathAt1", &TGame::MashaDeathAt1},
      {"MashaDeathAt2", &TGame::MashaDeathAt2},
      {"SceneChangeAt", &TGame::SceneChangeAt},
      {"ShowVideoAt", &TGame::ShowVideoAt},
      {"CloseUpReadyAt", &TGame::CloseUpReadyAt},
      {"PictureDoneAt", &TGame::PictureDoneAt},
      {"ButterflyDoneAt", &TGame::ButterflyDoneAt},
      {"TransitionEffectEnd", &TGame::TransitionEffectEnd},
  };
  const plat::Tick now{0x20};  // just after the wrap
  struct Case {
    plat::DueTick Due;
    bool Fires;
  };
  Tick f;  // one game for every case: nothing fired here changes what the next case sees
  TGame& g = f.Game;
  // Gives PendingHistoryAt a name; that row expects Scotland2.txt opened and state 16.
  g.PendingHistory = "Scotland2";
  // The Puzzle2StartAt row expects state 26 with this variant set.
  g.Puzzle2StartVariant = 2;
  f.Shell.Frame = now;
  // The state each case goes back to, so one row's change does not leak into the next.
  const uint8_t idle = g.State;
  for (const Row& row : rows) {
    const bool onItsFrame = row.Field == &TGame::SceneChangeAt;  // a scene change fires on its own frame too
    // Tick 0 used to stand for "none", so a due time landing on it never fired.
    for (const Case& c : {Case{{}, false}, Case{plat::Tick(0xFFFFFFF0u), true}, Case{plat::Tick(0), true},
                          Case{now + -1, true}, Case{plat::Tick(now), onItsFrame}, Case{plat::Tick(now + 1), false}}) {
      SCOPED_TRACE(std::string(row.Name) + " due " + (c.Due.IsSet() ? std::to_string(c.Due.At().Ms()) : "none"));
      g.*row.Field = c.Due;
      // Each case starts with Masha alive, no handler calls, the close button hidden and a fresh
      // log. It also notes the save count and state to compare against.
      g.MashaDead = 0;
      f.Shell.HandlerCalls.clear();
      f.Interface.SetObjectProperty("WGame_BClose", "Visible", "False");
      LogCapture log;
      const size_t saves = f.Shell.SavePlayerCalls.size();
      const uint8_t state = g.State;
      g.TickGame(now);
      // A field that fired is reset to unset; one that did not keeps its value.
      EXPECT_EQ(g.*row.Field, c.Fires ? plat::DueTick() : c.Due);
      if (row.Field == &TGame::PictureDoneAt) {
        EXPECT_EQ(f.Shell.SavePlayerCalls.size() - saves, c.Fires ? 1u : 0u);  // the safe opens and saves
      }
      if (row.Field == &TGame::Puzzle2StartAt) {
        EXPECT_EQ(g.State, c.Fires ? 26 : state);  // the grid puzzle started
        g.State = state;
      }
      if (row.Field == &TGame::CloseUpAutoCloseAt) {
        EXPECT_EQ(f.Shell.HandlerCalls, c.Fires ? std::vector<std::string>{"WGame_BClose_MouseUp"} : std::vector<std::string>{});
      }
      if (row.Field == &TGame::CloseUpReadyAt) {
        EXPECT_EQ(f.Widget("WGame_BClose", "Visible"), c.Fires ? "True" : "False");
      }
      if (row.Field == &TGame::Puzzle3StartAt || row.Field == &TGame::BellsStartAt) {
        // Puzzle 3 leads to state 18 and the bells to state 19.
        const uint8_t started = row.Field == &TGame::Puzzle3StartAt ? 18 : 19;
        EXPECT_EQ(g.State, c.Fires ? started : idle);
        g.State = idle;
      }
      if (row.Field == &TGame::PendingHistoryAt) {
        EXPECT_EQ(g.History != nullptr && g.History->FileName == "Scotland2.txt", c.Fires);
        EXPECT_EQ(g.State, c.Fires ? 16 : idle);
        g.History.reset();
        g.State = idle;
      }
      if (row.Field == &TGame::ButterflyDoneAt) {
        EXPECT_EQ(g.Player.BookPages == std::vector<int32_t>{5}, c.Fires);  // the butterfly's page
        g.Player.BookPages.clear();
      }
      if (row.Field == &TGame::LiftBreakAt) {
        EXPECT_EQ(g.SequenceStep, c.Fires ? 2215 : 0);  // the breakdown's caption is due
        g.SequenceStep = 0;
      }
      if (row.Field == &TGame::ShowVideoAt) {
        EXPECT_EQ(g.State, c.Fires ? 6 : idle);  // the monitor's slide show opened
        EXPECT_EQ(g.SequenceStep, c.Fires ? 1001 : 0);
        g.State = idle;
        g.SequenceStep = 0;
        g.SequenceDue = {};
      }
      if (row.Field == &TGame::MashaDeathAt1) {
        EXPECT_EQ(g.MashaDead, c.Fires ? 1 : 0);
      }
      // No case may log a line naming TGame.TickGame.
      EXPECT_FALSE(log.Contains("TGame.TickGame"));
      (g.*row.Field).Clear();
    }
  }
}

TEST(TGame_TickGame, DueTimesOfOneFrameFireInStepOrderAndATransitionEndsTheTick) {
  Tick f;
  TGame& g = f.Game;
  // Builds a scene with one item and one door whose EffPerehod effect is listed under Game1_t from
  // Start.
  const int32_t s = f.AddScene("t", "<Items><I ItemsID=\"Item_F\" Picture=\"p4.png\"/></Items>"
                                    "<Perehods><P ItemsID=\"Perehod_Door\" SceneID=\"t\" EffPerehod=\"efDoor.xml\"/></Perehods>");
  f.RegisterEffect("efDoor.xml");
  f.Effects.AddEffectToList("efDoor.xml", "Game1_t", "efDoor.xml", Start, 0, 0);
  TLevelItem* door = nullptr;
  g.GetItemInScene(s, "Perehod_Door", door, 0);
  ASSERT_NE(door, nullptr);
  door->EffPerehod = "efDoor.xml";
  // Return scene, return item and transition target all point at the door, so the transition's end
  // finds it.
  g.ReturnScene = s;
  g.ReturnItem = door->EntryIndex;
  g.TransitionTarget = s;
  TLevelItem& flying = f.Entry(s, "Item_F");
  // The item's flight ran from Start - 100 to Start - 10, so it has landed by Start.
  flying.Flying = 1, flying.FlightStart = Start + -100, flying.FlightEnd = Start + -10;
  // Five due times, all one tick before Start, fire together on the Start frame.
  g.ButterflyDoneAt = g.PictureDoneAt = g.Puzzle3StartAt = g.BellsStartAt = g.TransitionEffectEnd = Start + -1;
  g.PictureCloseUpPending = 1;
  LogCapture log;
  g.TickGame(Start);
  EXPECT_EQ(g.State, game_state::Picture);  // the plates started, then the bells, then the lock
  // The safe's event, then the door's, each telling what the scene lacks.
  const std::vector<std::string> ordered = {"CreateEventAfterPicture - no entry s1_1-s1_1_1",
                                            "TGame.CreateEventAfterButterfly - no entry s1_2-s1_3"};
  std::vector<std::string> seen;
  for (const std::string& line : log.Messages())
    if (std::find(ordered.begin(), ordered.end(), line) != ordered.end()) seen.push_back(line);
  EXPECT_EQ(seen, ordered);
  // The transition's end removes the door's effect from Game1_t.
  EXPECT_EQ(f.Effects.GetEffectFromList("efDoor.xml", "Game1_t"), nullptr);
  EXPECT_EQ(flying.Flying, 1);  // the items wait for the next frame
  g.TickGame(Start + 1);
  EXPECT_EQ(flying.Flying, 0);

  g.ReturnItem = 99;  // outside its scene: only the deletion is skipped
  g.TransitionEffectEnd = plat::Tick(Start);
  g.TickGame(Start + 2);
  // The transition still ends, and no error is counted.
  EXPECT_FALSE(g.TransitionEffectEnd.IsSet());
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

// Each row ticks one show slide and one hide slide Ms after they began. Showing moves Left from
// -400 to 1 by 499 ms, and hiding moves it from 17 to -400. The list goes invisible once the hide
// has run 500 ms.
TEST(TGame_TickGame, TheTaskListSlidesInAndOut) {
  struct Row {
    uint32_t Ms;
    int32_t In, Out;
  };
  const Row rows[] = {{0, -400, 17}, {250, -159, -240}, {499, 1, -400}, {500, 1, -400}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Ms);
    // A fresh fixture per row, so no row sees another's stamps.
    Tick f;
    TGame& g = f.Game;
    TZanInterfaceObject& tasks = f.Widget("WGame_ELTasks");
    f.Pointer = {4, 460};  // the corner's edges belong to it
    tasks.SetVisible(true);
    tasks.SetLeft(-400);
    g.TaskListShowStart = plat::Tick(Start);
    g.TickGame(Start + row.Ms);
    EXPECT_EQ(tasks.Left(), row.In);
    EXPECT_TRUE(tasks.Visible());

    // The show stamp is cleared before the hide starts, so only the hide moves the list.
    g.TaskListShowStart = {};
    g.TaskListHideStart = plat::Tick(Start);
    tasks.SetLeft(17);
    g.TickGame(Start + row.Ms);
    EXPECT_EQ(tasks.Left(), row.Out);
    EXPECT_EQ(tasks.Visible(), row.Ms < 500);
  }
}

// (73,569) is inside the corner and (74,569) is one pixel past it. Leaving on the 260 ms frame
// swaps the show stamp for a hide stamp on that frame. The next frame puts Left at 0 and clears
// the hover stamp.
TEST(TGame_TickGame, LeavingTheCornerMidSlideStartsTheSlideOutAtZero) {
  Tick f;
  TGame& g = f.Game;
  TZanInterfaceObject& tasks = f.Widget("WGame_ELTasks");
  f.Pointer = {73, 569};
  tasks.SetVisible(true);
  g.TaskListShowStart = plat::Tick(Start);
  g.TickGame(Start + 250);
  f.Pointer = {74, 569};
  g.TickGame(Start + 260);
  EXPECT_FALSE(g.TaskListShowStart.IsSet());
  EXPECT_EQ(g.TaskListHideStart, plat::Tick(Start + 260));
  g.TickGame(Start + 261);
  EXPECT_EQ(tasks.Left(), 0);
  EXPECT_FALSE(g.TaskListHoverStart.IsSet());
}

TEST(TGame_TickGame, RestingInTheCornerAsksForTheTaskListAfterHalfASecond) {
  Tick f;
  TGame& g = f.Game;
  f.Pointer = {10, 500};
  g.TickGame(Start);
  // The first frame in the corner stamps the start of the rest.
  EXPECT_EQ(g.TaskListHoverStart, plat::Tick(Start));
  g.TickGame(Start + 500);
  g.TickGame(Start + 501);
  // At 501 ms the rest is over and its stamp is cleared, but with no task strings nothing shows.
  EXPECT_FALSE(g.TaskListHoverStart.IsSet());
  EXPECT_FALSE(g.TaskListShowStart.IsSet());  // no tasks to show: nothing slides
  EXPECT_FALSE(f.Widget("WGame_ELTasks").Visible());

  f.AddStrings("RSGameConstants", "Task1: Find a way out");
  // With a task string and the label known, the rest stamped at 502 ms shows the list at 1003 ms,
  // one frame past the half second. The caption is the text after the key.
  g.TaskListLabel = f.Interface.GetObjectIndexByName("WGame_ELTasks");
  g.TickGame(Start + 502);
  g.TickGame(Start + 1002);
  EXPECT_FALSE(g.TaskListShowStart.IsSet());
  g.TickGame(Start + 1003);
  EXPECT_EQ(g.TaskListShowStart, plat::Tick(Start + 1003));
  EXPECT_TRUE(f.Widget("WGame_ELTasks").Visible());
  EXPECT_EQ(f.Widget("WGame_ELTasks", "Caption"), "Find a way out");
  g.TaskListShowStart = {};
  f.Widget("WGame_ELTasks").SetVisible(false);

  f.Pointer = {10, 500};  // leaving before the half second shows nothing
  g.TickGame(Start + 600);
  f.Pointer = {100, 500};
  g.TickGame(Start + 1200);
  // The rest begun at 600 ms is dropped when the pointer leaves, so no show follows.
  EXPECT_FALSE(g.TaskListHoverStart.IsSet());
}

// A ride stands still for its first 1000 ms, so a 1000 ms ride jumps to layer 10 on the first
// frame after its end. A 3000 ms ride passes layers 1, 5 and 9 at 1500, 2000 and 2500 ms and
// arrives after 3000. Arrival clears LiftMoveEnd and sets the door's Flying.
TEST(TGame_TickGame, TheLiftRidesAfterStandingASecondOrJumps) {
  struct Row {
    uint32_t Length, Ms;
    int32_t Layer;
    bool Riding;
  };
  const Row rows[] = {{1000, 500, 0, true},   {1000, 1000, 0, true},  {1000, 1001, 10, false},
                      {3000, 1000, 0, true},  {3000, 1500, 1, true},  {3000, 2000, 5, true},
                      {3000, 2500, 9, true},  {3000, 3001, 10, false}};
  Tick f;
  TGame& g = f.Game;
  const int32_t lift = f.AddScene("s3_3", "<Items><I ItemsID=\"Item_S3_3_LeftDoor\" Picture=\"p4.png\"/></Items>");
  TLevelItem& door = f.Entry(lift, "Item_S3_3_LeftDoor");
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.Length) + " ms ride at " + std::to_string(row.Ms));
    // The door and layer are reset per row, since all rows share one game.
    door.Flying = 0;
    g.CurrentLayer = 0;
    g.LiftMoveStart = plat::Tick(Start);
    g.LiftMoveEnd = plat::Tick(Start) + row.Length;
    g.LiftTargetLayer = 10;
    f.Shell.Frame = Start + row.Ms;
    g.TickGame(Start + row.Ms);
    EXPECT_EQ(g.CurrentLayer, row.Layer);
    EXPECT_EQ(g.LiftMoveEnd.IsSet(), row.Riding);
    EXPECT_EQ(door.Flying, row.Riding ? 0 : 1);  // the doors open on arrival
  }
  // A breakdown stops the ride where it is going.
  g.LiftMoveStart = plat::Tick(Start);
  g.LiftMoveEnd = plat::Tick(Start) + 3000;
  // A break 1500 ms into a 3000 ms ride, ticked at 3500, ends both the ride and the break at layer
  // 10.
  g.LiftBreakAt = plat::Tick(Start) + 1500;
  g.LiftTargetLayer = 10;
  g.TickGame(Start + 3500);
  EXPECT_FALSE(g.LiftMoveEnd.IsSet());
  EXPECT_FALSE(g.LiftBreakAt.IsSet());
  EXPECT_EQ(g.CurrentLayer, 10);
}

TEST(TGame_TickGame, MashaDiesAndComesBackCompletingS2_2) {
  Tick f;
  TGame& g = f.Game;
  const int32_t s = f.AddScene("s2_2", "");
  g.CurrentScene = s;
  f.Interface.SetObjectProperty("WGame_TFTools_LMasha", "Picture", "p4.png");
  g.MashaDeathAt1 = Start + -1;
  // The first death time, one tick past, marks Masha dead and blanks all three pictures of her
  // tool button.
  g.TickGame(Start);
  EXPECT_EQ(g.MashaDead, 1);
  for (const char* property : {"Picture", "MouseOverPicture", "MouseDownPicture"})
    EXPECT_EQ(f.Widget("WGame_TFTools_LMasha", property), "") << property;
  g.MashaDeathAt2 = plat::Tick(Start);
  LogCapture log;
  // The second, due at Start, fires a frame later. Masha is back with MashaInGame.png on all three
  // pictures, and the current scene s2_2 is marked complete and is the only entry in
  // ScenesComplete.
  g.TickGame(Start + 1);
  EXPECT_EQ(g.MashaDead, 0);
  for (const char* property : {"Picture", "MouseOverPicture", "MouseDownPicture"})
    EXPECT_EQ(f.Widget("WGame_TFTools_LMasha", property), "MashaInGame.png") << property;
  EXPECT_EQ(g.Scenes[static_cast<size_t>(s)].Complete, 1);
  EXPECT_EQ(g.ScenesComplete, TIntegers{s});
}

// The hint shows one frame after 500 ms over the slot: the head's text with (1/3), from the one
// member held and GroupSize 3. At X 700 the 100-wide hint keeps Left 700; one pixel further it
// moves to 350, and Top is 480 for an entry at Y 560. The Cyrillic row shows the width counts
// characters: 11 give 108.
TEST(TGame_TickGame, TheInventoryHintNamesTheEntryAndItsGroupCount) {
  struct Row {
    int32_t X;
    std::u16string Hint;
    std::string Caption;
    int32_t Width, Left;
  };
  // 8 pixels a character and 20 more: "Keys (1/3)" is 100 wide.
  const Row rows[] = {{700, u"Keys", "Keys (1/3)", 100, 700},
                      {701, u"Keys", "Keys (1/3)", 100, 350},
                      {100, u"Ключи", "Ключи (1/3)", 108, 100}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.X);
    Tick f;
    TGame& g = f.Game;
    const int32_t s = f.AddScene("i", "<Items><I ItemsID=\"Item_Keys\" GroupHead=\"True\" Picture=\"p4.png\"/>"
                                      "<I ItemsID=\"Item_Key1\" Group=\"Item_Keys\" Picture=\"p4.png\"/></Items>");
    TLevelItem& head = f.Entry(s, "Item_Keys");
    head.HintText = row.Hint;
    head.GroupSize = 3;
    head.PicturePos = {row.X, 560};
    g.Player.Items = {&head, &f.Entry(s, "Item_Key1")};
    g.PanelHoverSlot = 0;
    g.PanelHoverStart = plat::Tick(Start);
    g.TickGame(Start + 500);
    EXPECT_EQ(f.Widget("WGame_ELHint", "Visible"), "False");
    g.TickGame(Start + 501);
    EXPECT_FALSE(g.PanelHoverStart.IsSet());
    EXPECT_EQ(head.GroupCount, 1);
    EXPECT_EQ(f.Widget("WGame_ELHint", "Caption"), "{Center}" + row.Caption + "{/Center}");
    EXPECT_EQ(f.Widget("WGame_ELHint", "Width"), std::to_string(row.Width));
    EXPECT_EQ(f.Widget("WGame_ELHint", "Left"), std::to_string(row.Left));
    EXPECT_EQ(f.Widget("WGame_ELHint", "Top"), "480");
    EXPECT_EQ(f.Widget("WGame_ELHint", "Visible"), "True");
  }
}

// A stamp taken on tick 0 read as "none": the open panel never closed by itself, the task
// list's rest in the corner began again, and an item's hint came without the half-second rest.
TEST(TGame_TickGame, AStampTakenOnTickZeroOrTheLastTickCountsLikeAnyOther) {
  for (const plat::Tick stamp : {plat::Tick(0u), plat::Tick(0xFFFFFFFFu), plat::Tick(0x20u)}) {
    SCOPED_TRACE(stamp.Ms());
    {
      SCOPED_TRACE("the open panel closes half a second after the pointer left it");
      Tick f;
      TGame& g = f.Game;
      g.PanelOpen = 1;
      f.Shell.Frame = stamp;
      f.Pointer = {400, 300};
      // The pointer at (400,300) leaves the open panel at the stamp. Closing begins on the frame
      // 501 ms later, not 500.
      g.MouseMoveInGame();
      g.TickGame(stamp + 500);
      EXPECT_FALSE(g.PanelCloseStart.IsSet());
      g.TickGame(stamp + 501);
      EXPECT_EQ(g.PanelCloseStart, plat::Tick(stamp + 501));
    }
    {
      SCOPED_TRACE("the task list shows after half a second in the corner");
      Tick f;
      TGame& g = f.Game;
      f.AddStrings("RSGameConstants", "Task1: Find a way out");
      g.TaskListLabel = f.Interface.GetObjectIndexByName("WGame_ELTasks");
      f.Pointer = {10, 500};
      // The same half-second rule applies to the corner rest, first stamped at the stamp itself.
      g.TickGame(stamp);
      g.TickGame(stamp + 500);
      EXPECT_FALSE(f.Widget("WGame_ELTasks").Visible());
      g.TickGame(stamp + 501);
      EXPECT_TRUE(f.Widget("WGame_ELTasks").Visible());
    }
    {
      SCOPED_TRACE("an item's hint shows after half a second over its slot");
      Tick f;
      TGame& g = f.Game;
      const int32_t s = f.AddScene("i", "<Items><I ItemsID=\"Item_Keys\" Picture=\"p4.png\"/></Items>");
      TLevelItem& entry = f.Entry(s, "Item_Keys");
      entry.HintText = u"Keys";
      entry.PicturePos = {400, 560};
      g.Player.Items = {&entry};
      g.PanelHoverSlot = 0;
      g.PanelHoverStart = plat::Tick(stamp);
      g.TickGame(stamp + 500);
      EXPECT_EQ(f.Widget("WGame_ELHint", "Visible"), "False");
      g.TickGame(stamp + 501);
      EXPECT_EQ(f.Widget("WGame_ELHint", "Visible"), "True");
    }
  }
}

TEST(TGame_TickGame, APauseMovesTheListedStampsAndDueTimesKeepRunning) {
  for (const uint32_t stamp : {0u, (Start + -5).Ms()}) {
    SCOPED_TRACE(stamp);
    Tick f;
    TGame& g = f.Game;
    f.Clock.SetTick(Start);
    g.FlightStart = g.FlightLastTick = plat::Tick(stamp);
    g.BankChangeStart = plat::Tick(stamp);
    g.SceneEnterTime = g.SequenceStepStart = plat::DueTick::FromStored(stamp);
    g.SequenceDue = plat::DueTick::FromStored(stamp);
    g.SmallFresco = 1;
    g.SmallFrescoStrips.resize(2);
    g.SmallFrescoStrips[1].LastTime = 7.5;
    g.SceneChangeAt = plat::Tick(Start) + 100;
    g.ReInitTimers();  // while running: nothing
    EXPECT_EQ(g.FlightStart, plat::Tick(stamp));
    g.StopTimers();
    f.Clock.Advance(4000);
    g.StopTimers();  // the first start holds
    f.Clock.Advance(6000);
    // The pause lasted 4000 + 6000 = 10000 ms from the first StopTimers.
    g.ReInitTimers();
    EXPECT_EQ(g.Paused, 0);
    // Plain Tick stamps move by 10000 even from tick 0.
    for (const plat::Tick moved : {g.FlightStart, g.FlightLastTick, g.BankChangeStart.At()}) EXPECT_EQ(moved, plat::Tick(stamp + 10000));
    // Stored 0 means unset, so these three stay 0 for stamp 0 and move by 10000 ms otherwise.
    const uint32_t unlessUnset = stamp == 0 ? 0 : stamp + 10000;
    for (const plat::DueTick& moved : {g.SceneEnterTime, g.SequenceDue, g.SequenceStepStart}) EXPECT_EQ(moved.ToStored(), unlessUnset);
    // The small fresco strip's LastTime, a double, moves by the same 10000 ms.
    EXPECT_EQ(g.SmallFrescoStrips[1].LastTime, 10007.5);
    // SceneChangeAt is not moved, so Start + 100 fell due during the pause.
    EXPECT_EQ(g.SceneChangeAt, plat::Tick(Start + 100));
    g.TickGame(Start + 10000);  // fell due during the pause: fires on the first frame after it
    EXPECT_FALSE(g.SceneChangeAt.IsSet());
  }
}

// A scene entered or a story step begun on tick 0 read as "none", so a pause did not move it:
// the scene's timed hints and the step's fades ran on as if the pause had not been.
TEST(TGame_TickGame, APauseMovesAnEntryOrStepStampedOnTickZeroOrTheLastTick) {
  for (const uint32_t stamp : {0u, 0xFFFFFFFFu, 0x20u}) {
    SCOPED_TRACE(stamp);
    Tick f;
    TGame& g = f.Game;
    // Assigned from plat::Tick, both are set even at tick 0, unlike FromStored(0).
    g.SceneEnterTime = g.SequenceStepStart = plat::Tick(stamp);
    // For 0xFFFFFFFF the pause starts at tick 4, after the wrap.
    f.Clock.SetTick(stamp + 5);
    g.StopTimers();
    f.Clock.Advance(10000);
    g.ReInitTimers();
    EXPECT_EQ(g.SceneEnterTime, plat::DueTick(plat::Tick(stamp + 10000)));
    EXPECT_EQ(g.SequenceStepStart, plat::DueTick(plat::Tick(stamp + 10000)));
  }
}

// Checks several close-ups over three frames: the drum, the panel with and without a hold, the
// control panel, the fresco and the hook.
TEST(TGame_TickGame, TheDrumThePanelTheLocksTheFrescoAndTheHook) {
  Tick f;
  TGame& g = f.Game;
  f.AddScene("s2_4", "");  // index 0: never the fresco's scene, whatever its ID
  const int32_t s2_4 = f.AddScene("s2_4", "");
  const int32_t s0_2 = f.AddScene("s0_2", "");
  g.CurrentScene = s2_4;
  g.DrumOpen = 1;
  // Once DrumCloseAt has passed, DrumOpen drops to 0 while DrumCloseAt keeps its value.
  g.DrumCloseAt = Start + -1;
  g.PanelOpen = 1;
  // The pointer left the panel 501 ms before Start, enough to close it if no hold were set.
  g.PanelLeftAt = Start + -501;
  g.PanelHolds = {plat::Tick(Start + 9000)};  // a hold keeps the panel open
  // Close-up kind 11 with CloseUpReadyAt past sets CloseUpPultSparkles.
  g.CloseUpKind = 11;
  g.CloseUpReadyAt = Start + -1;
  g.SmallFresco = 1;
  g.SmallFrescoStrips.assign(1, TFreskaStrip());
  // LastTime is ten ms back; a frame in scene 1 sets it to Start.
  g.SmallFrescoStrips[0].LastTime = (Start + -10).Ms();
  LogCapture log;
  g.TickGame(Start);
  EXPECT_EQ(g.DrumOpen, 0);
  EXPECT_EQ(g.DrumCloseAt, Start + -1);
  EXPECT_FALSE(g.PanelCloseStart.IsSet());
  EXPECT_EQ(g.CloseUpPultSparkles, 1);  // the settled control panel offers its items
  EXPECT_EQ(g.SmallFrescoStrips[0].LastTime, Start.Ms());  // the small fresco moved

  g.PanelHolds.clear();
  g.CurrentScene = s0_2;
  f.RegisterEffect("efs0_2_Hook.xml");
  f.Effects.AddEffectToList("efs0_2_Hook.xml", "Game2_s0_2", "efs0_2_Hook.xml", Start, 0, 0);
  g.CloseUpAutoCloseAt = plat::Tick(Start);
  g.TickGame(Start + 1);
  EXPECT_EQ(g.PanelCloseStart, plat::Tick(Start + 1));  // left over half a second ago: it closes by itself
  EXPECT_EQ(g.PanelLeftAt, Start + -501);
  // After this frame the hook effect listed under Game2_s0_2 is gone, and the close button's
  // MouseUp handler ran once.
  EXPECT_EQ(f.Effects.GetEffectFromList("efs0_2_Hook.xml", "Game2_s0_2"), nullptr);
  EXPECT_EQ(f.Shell.HandlerCalls, std::vector<std::string>{"WGame_BClose_MouseUp"});

  // Scene 0 also has ID s2_4, yet its frame leaves the strip's LastTime alone.
  g.CurrentScene = 0;
  const double last = g.SmallFrescoStrips[0].LastTime;
  g.TickGame(Start + 2);
  EXPECT_EQ(g.SmallFrescoStrips[0].LastTime, last);
}
