/*
 * Drives TGame::EventAfterDialog, which carries the story on once a dialog or story script ends,
 * named by its file. A table of rows runs each file in a fresh Story fixture with the story window
 * on top. It then compares the game state, current scene, book pages, saves, top window, hint age
 * and shell handlers with the row, plus any row-specific check. Further tests cover a row that
 * fails while the story screen is up, a file name that outlives the player it belongs to, and the
 * first script played twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "StoryFixture.h"

namespace {

// The story's scenes with the entries its rows change.
struct Story : StoryFixture {
  // The scenes hold only the entries the rows touch; the chain effect and the Book list must exist
  // for the rows that use them. Starting in History with SceneEnterTime at tick 5 lets a row that
  // leaves the time alone be told from one that sets it.
  Story() {
    RegisterEffect("efs0_1_Chain.xml");
    Effects.AddEffectList("Book");
    const auto picture = [](const char* id) { return "<Pictures><P ItemsID=\"" + std::string(id) + "\" Picture=\"p4.png\"/></Pictures>"; };
    // Zones get ItemsID Z_ plus the id and ZonesID the id itself; the checks look them up by that
    // ZonesID, passing mode 2.
    const auto zone = [](const char* id) { return "<Zones><Z ItemsID=\"Z_" + std::string(id) + "\" ZonesID=\"" + id + "\"/></Zones>"; };
    AddScene("s0_1", "<Items><I ItemsID=\"Item_S0_StoneQuest\" Picture=\"p4.png\" Enable=\"False\"/></Items>"
                     "<Zones><Z ItemsID=\"Z_Stone\" ZonesID=\"Zone_S0_ForStone1\"/></Zones>");
    AddScene("s2_0", zone("s2_0-s2_4_Door1") + picture("Pict_S2_0_Girl"));
    AddScene("s3_1", "");
    AddScene("s3_4", picture("Pict_S3_4_Janna"));
    AddScene("s4_1", picture("Pict_S4_1_helicopter"));
    AddScene("s4_2", picture("Pict_S4_2_helicopter"));
    AddScene("s4_7", picture("Pict_S4_7_Panel"));
    Game.CurrentScene = -1;
    Game.State = game_state::History;
    Game.SceneEnterTime = plat::Tick(5);
  }

  TLevelItem& In(const std::string& scene, const std::string& id, uint8_t mode = 0) {
    TLevelItem* item = nullptr;
    Game.GetItemInSceneByID(scene, id, item, mode);
    // Throwing fails the row loudly instead of dereferencing a null entry.
    if (item == nullptr) throw std::runtime_error("no entry " + id);
    return *item;
  }
  std::string Pages() const {
    std::string text;
    // Pages are joined by single spaces; no pages gives "", which is what a row with "" expects.
    for (const int32_t page : Game.Player.BookPages) text += (text.empty() ? "" : " ") + IntToStr(page);
    return text;
  }
  std::string SceneID() const {
    // "" when no scene is current, so a row with "" expects to stay off any scene.
    return Game.CurrentScene >= 0 ? Game.Scenes[static_cast<size_t>(Game.CurrentScene)].ID : "";
  }
  // Entering a scene saves as well.
  std::string Saves() const {
    std::string text;
    // One word a save: "short " for a header-only save and "full " otherwise, so "full full " is
    // two full saves.
    for (const auto& call : Shell.SavePlayerCalls) text += call.HeaderOnly ? "short " : "full ";
    return text;
  }
};

constexpr const char* Pages8 = "-3 -2 -1 0 1 2 3 4 5 6 7 8";
constexpr const char* Pages19 = "-3 -2 -1 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19";
constexpr const char* Pages27 =
    "-3 -2 -1 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27";

TEST(EventAfterDialog, EachScriptCarriesTheStoryOnByItsRow) {
  struct Row {
    const char* File;
    uint8_t State;
    const char* Scene;
    const char* Pages;
    const char* Saves;
    const char* Top;
    int32_t HintsAge;  // ms the scene's hints count as old; -1 when the row leaves the time alone
    std::vector<std::string> Handlers;
    std::function<void(Story&, plat::Tick now)> Check;
  };
  // A file with no row of its own, Unknown.txt, still leaves play on WGame with the hints aged
  // 2000 ms, and no pages or saves.
  const std::vector<Row> rows = {
      {"Prolog1.txt", game_state::GamePlay, "s0_1", "-3", "full ", "WGame", 0, {},
       [](Story& f, plat::Tick now) {
         for (TLevelItem* stone : {&f.In("s0_1", "Item_S0_StoneQuest"), &f.In("s0_1", "Zone_S0_ForStone1", 2)}) {
           EXPECT_EQ(stone->Enable, 1) << stone->ItemsID;
           EXPECT_EQ(stone->Visible, 0) << stone->ItemsID;
           // The stone and its zone are enabled but hidden until 2600 ms after the row ran.
           EXPECT_EQ(stone->VisibleToggleAt.ToStored(), (now + 2600).Ms()) << stone->ItemsID;
         }
         EXPECT_NE(f.Effects.GetEffectFromList("efs0_1_Chain.xml", "Game1_s0_1"), nullptr);
         std::vector<uint32_t> due;
         for (const TSoundEffect& sound : f.Sound.Effects)
           if (sound.Event == "Quest1_OpenBox") due.push_back(uint32_t(plat::TimeSince(sound.Due, plat::Tick(now))));
         EXPECT_EQ(due, (std::vector<uint32_t>{1000, 2000, 2400}));
       }},
      {"New-York.txt", game_state::GamePlay, "s3_1", Pages19, "full ", "WGame", 2000, {}, nullptr},
      {"Scotland1.txt", game_state::GamePlay, "s4_1", Pages27, "full ", "WGame", 2000, {}, nullptr},
      {"Scotland2.txt", game_state::GamePlay, "s4_2", "29", "full full ", "WGame", 2000, {},
       [](Story& f, plat::Tick now) {
         EXPECT_EQ(f.In("s4_1", "Pict_S4_1_helicopter").Visible, 0);
         EXPECT_EQ(f.In("s4_2", "Pict_S4_2_helicopter").Visible, 0);
         EXPECT_EQ(f.Game.SequenceStep, 2242);
         EXPECT_EQ(f.Game.SequenceDue, plat::Tick(now + 200));
         EXPECT_EQ(f.Widget("WGame_TFTools_LMasha", "Picture"), "Masha3InGame.png");
         EXPECT_EQ(f.Game.MashaAfterVictorDead, 1);
       }},
      {"Scotland3.txt", game_state::GamePlay, "s4_7", "31", "full full ", "WGame", 2000, {},
       [](Story& f, plat::Tick) {
         const TLevelItem& panel = f.In("s4_7", "Pict_S4_7_Panel");
         EXPECT_EQ(panel.Visible, 1);
         EXPECT_EQ(panel.Enable, 1);
         EXPECT_EQ(panel.ZoneStar, 1);
         EXPECT_EQ(f.In("s4_2", "Pict_S4_2_helicopter").Visible, 1);
       }},
      {"Scotland4.txt", game_state::GamePlay, "", "34", "full ", "WGame", 2000, {},
       [](Story& f, plat::Tick) {
         EXPECT_EQ(f.Widget("WGame_TFTools_LMasha", "MouseOverPicture"), "MashaInGame.png");
         EXPECT_EQ(f.Widget("WGame_TFTools_LVictor", "Picture"), "VictorInGame.png");
         EXPECT_EQ(f.Game.MashaAfterVictorDead, 0);
         EXPECT_EQ(f.Game.VictorDead, 0);
       }},
      {"Scotland5.txt", game_state::History, "", "37 38", "", "", -1, {},
       [](Story& f, plat::Tick now) {
         EXPECT_EQ(f.Game.PendingHistory, "Final");
         // The next script is only scheduled, 10 ms on, while the state stays History.
         EXPECT_EQ(f.Game.PendingHistoryAt, plat::Tick(now + 10));
       }},
      {"Final.txt", game_state::GamePlay, "", "", "", "WGameComplete", -1, {}, nullptr},
      {"DialogAnna.txt", game_state::GamePlay, "s2_0", "", "full full ", "WGame", 2000, {},
       [](Story& f, plat::Tick now) {
         const TLevelItem& door = f.In("s2_0", "s2_0-s2_4_Door1", 2);
         EXPECT_EQ(door.Enable, 1);
         // The door zone shows 100 ms after the row.
         EXPECT_EQ(door.VisibleToggleAt.ToStored(), (now + 100).Ms());
         EXPECT_EQ(door.ZoneStar, 1);
         EXPECT_EQ(f.In("s2_0", "Pict_S2_0_Girl").Enable, 0);
       }},
      {"DialogJanna.txt", game_state::GamePlay, "", "21", "", "WGame", 2000, {},
       [](Story& f, plat::Tick) { EXPECT_EQ(f.In("s3_4", "Pict_S3_4_Janna").Visible, 1); }},
      // The chapter's story has played through: its record holds the chapter's first scene.
      {"History2.txt", game_state::History, "", "", "short ", "", -1, {"WContinue_BPlaySaved_MouseUp"},
       [](Story& f, plat::Tick) { EXPECT_EQ(f.Game.SavedSceneID, "s2_0"); }},
      {"History2_2.txt", game_state::History, "", Pages8, "", "", -1, {"WSelectMiniGame_BCards_MouseUp"}, nullptr},
      {"FinishAnna.txt", game_state::History, "", "", "short ", "", -1, {"WContinue_BPlaySaved_MouseUp"},
       [](Story& f, plat::Tick) {
         EXPECT_EQ(f.Game.Player.Episode, 3);
         EXPECT_EQ(f.Shell.ClearGamePlayerCalls, 1);
         EXPECT_EQ(f.Shell.LoadPlayerCalls, 1);
       }},
      {"PreHistory.txt", game_state::Map, "", "-3 -2 -1 0 1", "short ", "WLoadingLevel", -1, {},
       [](Story& f, plat::Tick now) {
         EXPECT_EQ(f.Game.SavedSceneID, "s1_4");
         EXPECT_EQ(f.Shell.LoadingWindowName, "WLoadingLevel");
         EXPECT_EQ(f.Widget("WLoadingLevel", "Picture"), "Chapter1.jpg");
         EXPECT_EQ(f.Widget("WLoadingLevel_LLoading", "Top"), "550");
         // The episode starts 1000 ms after the row.
         EXPECT_EQ(f.Game.EpisodeStartAt, plat::Tick(now + 1000));
         EXPECT_EQ(f.Game.EpisodeToStart, 1);
       }},
      {"Prolog2.txt", game_state::History, "", "-1", "short ", "WDialog", -1, {},
       [](Story& f, plat::Tick) {
         EXPECT_EQ(f.Game.Player.Episode, 1);
         EXPECT_EQ(f.Shell.ClearGamePlayerCalls, 1);
         EXPECT_EQ(f.Widget("WLoading", "Picture"), "MemorySurfaceTemp");
         ASSERT_NE(f.Game.History, nullptr);
         EXPECT_EQ(f.Game.History->FileName, "PreHistory.txt");
       }},
      {"Unknown.txt", game_state::GamePlay, "", "", "", "WGame", 2000, {}, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.File);
    Story f;
    LogCapture log;
    // A Chapter1.jpg surface exists for every row; the PreHistory row expects the loading window
    // to show it.
    f.Surfaces.CreateSurface("Chapter1.jpg", 8, 8, "", 0, false, 0);
    // WDialog on top stands for the story screen a script ends on.
    f.Interface.ShowModal("WDialog");
    // now is read before the call, so rows measure their delays from the frame the script ended
    // on.
    const plat::Tick now = f.Shell.Frame;
    f.Game.EventAfterDialog(row.File);
    EXPECT_EQ(f.Game.State, row.State);
    EXPECT_EQ(f.SceneID(), row.Scene);
    EXPECT_EQ(f.Pages(), row.Pages);
    EXPECT_EQ(f.Saves(), row.Saves);
    // An empty Top leaves the top window unchecked.
    if (*row.Top != '\0') {
      EXPECT_EQ(f.Top(), row.Top);
    }
    // HintsAge -1 expects the tick 5 set by Story; otherwise the entry time is moved back, so with
    // the frame at F and an age of 2000 the expectation is F-2000.
    EXPECT_EQ(f.Game.SceneEnterTime, plat::DueTick(row.HintsAge < 0 ? plat::Tick(5u) : now + -int64_t{row.HintsAge}));
    EXPECT_EQ(f.Shell.HandlerCalls, row.Handlers);
    if (row.Check) row.Check(f, now);
    // The messages are printed only to explain an unexpected error.
    EXPECT_EQ(log.Log().ErrorsCount, 0) << ::testing::PrintToString(log.Messages());
  }
}

// A row that fails while the story still has the screen is logged once and the story closes
// onto the scene; what the row would have done after the failure is not done.
TEST(EventAfterDialog, ARowFailingOnTheStoryScreenIsLoggedAndTheStoryCloses) {
  for (const char* file : {"FinishAnna.txt", "Prolog2.txt"}) {
    SCOPED_TRACE(file);
    Story f;
    // Making the record load throw makes each of these rows fail at that point.
    f.Shell.OnLoadPlayer = [] { throw std::runtime_error("the record does not load"); };
    f.Interface.ShowModal("WDialog");
    LogCapture log;
    const plat::Tick now = f.Shell.Frame;
    f.Game.EventAfterDialog(file);
    EXPECT_EQ(log.Log().ErrorsCount, 1);
    EXPECT_TRUE(log.Contains("TGame.EventAfterDialog(" + std::string(file) + ")"));
    EXPECT_EQ(f.Game.State, game_state::GamePlay);
    EXPECT_EQ(f.Top(), "WGame");
    // Closing onto the scene ages the hints by 2000 ms, as the playing rows do.
    EXPECT_EQ(f.Game.SceneEnterTime, plat::DueTick(now + -2000));
    // The failure cut the row short: no handler ran and no story is left.
    EXPECT_TRUE(f.Shell.HandlerCalls.empty());
    EXPECT_EQ(f.Game.History, nullptr);
  }
}

// The shell hands over the finished player's own file name, and a row may replace that player:
// the name must outlive it (run under the address sanitizer to see a freed one read).
TEST(EventAfterDialog, TheFinishedPlayersOwnNameOutlivesTheRowThatReplacesIt) {
  Story f;
  f.Game.StartHistory("Prolog2", true);
  // The name passed is the History's own string, which the Prolog2 row replaces with
  // PreHistory.txt.
  f.Game.EventAfterDialog(f.Game.History->FileName);
  ASSERT_NE(f.Game.History, nullptr);
  EXPECT_EQ(f.Game.History->FileName, "PreHistory.txt");

  // Failing after the player was replaced, the row is logged under the name it ran for.
  f.Game.StartHistory("FinishAnna", true);
  // The load replaces the story with Final before throwing, so the log must still name the file
  // the row ran for.
  f.Shell.OnLoadPlayer = [&f] {
    f.Game.StartHistory("Final", true);
    throw std::runtime_error("the record does not load");
  };
  LogCapture log;
  f.Game.EventAfterDialog(f.Game.History->FileName);
  EXPECT_TRUE(log.Contains("TGame.EventAfterDialog(FinishAnna.txt)"));
  EXPECT_EQ(f.Game.State, game_state::GamePlay);
}

// A second new game plays the first script again: its row leaves one page, one chain and the
// stones hidden anew, and the prologue preloaded by the second start is the one kept.
TEST(EventAfterDialog, Prolog1PlayedTwiceGivesItsRowOnce) {
  Story f;
  LogCapture log;
  const TZanHistory* preloaded = nullptr;
  for (const uint32_t after : {0u, 5000u}) {
    SCOPED_TRACE(after);
    // The second start is 5000 ms later, so stamps of the second run are told from those of the
    // first.
    f.Shell.Frame += after;
    f.Game.StartHistory("Prolog1", true);
    preloaded = f.Game.PreHistory.get();
    f.Game.EventAfterDialog(f.Game.History->FileName);
  }
  EXPECT_EQ(f.Pages(), "-3");
  EXPECT_EQ(f.Effects.GetEffectsInList("Game1_s0_1"), std::vector<std::string>{"efs0_1_Chain.xml"});
  // The page and the chain appear once, and the stone's toggle follows the second run's frame.
  EXPECT_EQ(f.In("s0_1", "Item_S0_StoneQuest").VisibleToggleAt.ToStored(), (f.Shell.Frame + 2600).Ms());
  EXPECT_EQ(f.Game.SceneEnterTime, plat::DueTick(plat::Tick(f.Shell.Frame)));
  EXPECT_EQ(f.Game.State, game_state::GamePlay);
  ASSERT_NE(f.Game.PreHistory, nullptr);
  EXPECT_EQ(f.Game.PreHistory.get(), preloaded);
  EXPECT_EQ(log.Log().ErrorsCount, 0) << ::testing::PrintToString(log.Messages());
}

}  // namespace
