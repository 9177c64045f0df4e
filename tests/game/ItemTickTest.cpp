/*
 * Steps TGame::TickItems frame by frame and checks each of its jobs. It fires due delayed captions
 * and messages in queue order, flips armed visibility toggles in any scene along with their
 * sparkles, and moves flying entries and scroll letters. It also applies what an arrival brings.
 * The Items fixture starts the frame clock just below the 32-bit wrap, leaves no scene current and
 * adds the two message windows with their labels. Record builds one queued caption at a fixed
 * place and size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "support/CaptionFixture.h"
#include "support/LogCapture.h"

namespace {

// Just before the tick wraps, so flights and due times cross 2^32.
constexpr plat::Tick ItemStart{4294967000u};

struct Items : CaptionFixture {
  Items() {
    Shell.Frame = ItemStart;
    Game.CurrentScene = -1;
    // Kind 10 shows in WNewTask and kind 11 in WMessageWindow; each writes into the label named
    // after its window plus "_LText".
    for (const char* window : {"WNewTask", "WMessageWindow"}) {
      Interface.AddObject(window, "", "TZanForm");
      Interface.AddObject(window + std::string("_LText"), window, "TZanLabel");
    }
  }
  TDelayedCaption Record(plat::Tick due, uint8_t kind, const std::u16string& text, int32_t duration = 1000) {
    TDelayedCaption record;
    record.DueAt = due;
    record.Kind = kind;
    record.Text = text;
    record.X = 500;
    record.Y = 100;
    record.Width = 200;
    record.Duration = duration;
    return record;
  }
  // The template an instance of that list was made from, "" when it is not there.
  std::string Source(const std::string& name, const std::string& list) const {
    const TZanParticleEffect* effect = Effects.GetEffectFromList(name, list);
    return effect != nullptr ? effect->SourceName : "";
  }
};

}  // namespace

TEST(TGame_TickItems, DueCaptionsFireInQueueOrderAndLeaveTheQueueFirst) {
  Items f;
  TGame& g = f.Game;
  const plat::Tick now = ItemStart + 500;
  f.Shell.Frame = now;
  // The captions before the messages: one behind a message shown waits for its answer.
  g.DelayedCaptions = {f.Record(ItemStart, 4, u"first"), f.Record(now, 5, u"later"),
                       f.Record(ItemStart + 499, 2, u"last", 3000), f.Record(ItemStart + 100, 10, u"Сообщение"),
                       f.Record(ItemStart + 1, 11, u"second")};
  LogCapture log;
  g.TickItems(now);
  ASSERT_EQ(g.DelayedCaptions.size(), 1u);  // due at now: not yet
  EXPECT_EQ(g.DelayedCaptions[0].Text, u"later");
  EXPECT_EQ(f.Widget("WGame_Dialog2", "Caption"), "{Center}{Center}first{Center}{/Center}");
  EXPECT_EQ(f.Widget("WDialog_LDialog1", "Caption"), "{Center}{Center}last{Center}{/Center}");
  EXPECT_EQ(g.CaptionLabel, f.Interface.GetObjectIndexByName("WDialog_LDialog1"));  // the last one shown
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Caption"), "");  // message windows show no caption
  // Kind 10 opens the new-task window and saves; kind 11 the message window on top of it.
  EXPECT_EQ(f.Widget("WNewTask_LText", "Caption"), "Сообщение");
  EXPECT_EQ(f.Widget("WMessageWindow_LText", "Caption"), "second");
  ASSERT_EQ(f.Interface.ModalList().size(), 2u);
  EXPECT_EQ(f.Interface.ModalList()[0]->Name(), "WNewTask");
  EXPECT_EQ(f.Interface.ModalList()[1]->Name(), "WMessageWindow");
  EXPECT_EQ(g.MessageKey, "second");
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  // The last caption ends after its time where it shows; the strip runs no time for it.
  EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(now + 3000));
  EXPECT_FALSE(g.TopHintShownAt.IsSet());

  f.Interface.HideModalList();  // both answered
  // Due long ago, and with no modal window left it shows at once.
  g.DelayedCaptions.push_back(f.Record(ItemStart, 0, u"bubble", 1500));  // a bubble fades out after its time
  g.TickItems(now);
  EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(plat::Tick(now + 1500)));
  EXPECT_EQ(g.CaptionPictureFades, 1);
  EXPECT_FALSE(g.TopHintShownAt.IsSet());
  EXPECT_FALSE(g.TopHintSlideStart.IsSet());
}

// A bubble whose caption failed reckoned its end from the showing time it never got, as if from
// the tick 0: on a clock past 24 days the end lay weeks ahead.
TEST(TGame_TickItems, ARecordThatFailsFiresOnceAndKeepsTheBubblesEnd) {
  for (const uint8_t kind : {3, 0}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Items f;
    TGame& g = f.Game;
    // Without a shell the caption cannot be shown and logs one failure. The record is still taken
    // off the queue, so the second tick logs nothing more and the bubble's end keeps its earlier
    // value.
    g.Shell = nullptr;  // the caption cannot learn the time
    g.DelayedCaptions = {f.Record(ItemStart, kind, u"lost")};
    g.HintBubbleEnd = ItemStart + 700;
    LogCapture log;
    g.TickItems(ItemStart + 10);
    g.TickItems(ItemStart + 20);
    EXPECT_TRUE(g.DelayedCaptions.empty());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"TGame.ShowCaption({Center}lost{Center})"});
    EXPECT_FALSE(g.CaptionShownAt.IsSet());
    EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(ItemStart + 700));
  }
}

TEST(TGame_TickItems, TimedTogglesOfAnySceneWithSparklesInCasualOnly) {
  for (const int32_t difficulty : {0, 1}) {
    SCOPED_TRACE(difficulty);
    Items f;
    TGame& g = f.Game;
    // A scene that is not current, so toggles are shown to run in every scene.
    const int32_t s = f.AddScene("elsewhere", "<Items><I ItemsID=\"Item_X\" Picture=\"p4.png\"/>"
                                              "<I ItemsID=\"Item_Y\" Picture=\"p4.png\" GroupHead=\"True\"/></Items>"
                                              "<Zones><Z ItemsID=\"Item_X\" ZonesID=\"Zone_Z\"/></Zones>");
    g.Player.Difficulty = difficulty;
    for (const char* id : {"Item_X", "Item_Y", "Zone_Z"}) {
      TLevelItem* e = nullptr;
      g.GetItemInScene(s, id, e, id[0] == 'Z' ? 2 : 0);
      ASSERT_NE(e, nullptr);
      // Each pair names a list and an effect key; Source looks up these same keys to learn which
      // template, if any, was started.
      e->StarEffects = {{"Game1_elsewhere", std::string(id) + "_0"}, {"Game1_elsewhere", std::string(id) + "_1"}};
      e->StarPoints = {{10, 10}, {20, 20}};
      // All three are due at ItemStart, so the tick at ItemStart + 1 flips them; Item_Y is then
      // pushed back to ItemStart + 10.
      e->VisibleToggleAt = plat::Tick(ItemStart);
      e->Visible = 0;
    }
    TLevelItem* zone = nullptr;
    g.GetItemInScene(s, "Zone_Z", zone, 2);
    zone->ZoneStar = 1;
    TLevelItem& y = f.Entry(s, "Item_Y");
    y.VisibleToggleAt = plat::Tick(ItemStart + 10);  // not yet
    g.TickItems(ItemStart + 1);
    EXPECT_EQ(f.Entry(s, "Item_X").Visible, 1);
    EXPECT_EQ(f.Entry(s, "Item_X").VisibleToggleAt.ToStored(), 0u);
    EXPECT_EQ(y.Visible, 0);
    const bool casual = difficulty == 0;
    // A plain item gets efStarOnObjectQuest. A zone with ZoneStar, and a group head on its own
    // toggle, get efStarOnQuest.
    EXPECT_EQ(f.Source("Item_X_1", "Game1_elsewhere"), casual ? "efStarOnObjectQuest.xml" : "");
    EXPECT_EQ(f.Source("Zone_Z_1", "Game1_elsewhere"), casual ? "efStarOnQuest.xml" : "");

    g.TickItems(ItemStart + 11);
    EXPECT_EQ(f.Source("Item_Y_0", "Game1_elsewhere"), casual ? "efStarOnQuest.xml" : "");  // a group head's

    f.Entry(s, "Item_X").VisibleToggleAt = plat::Tick(ItemStart + 11);  // hidden again: its sparkles go in either difficulty
    // A live sparkle is added by hand so the test can show that hiding removes it in both
    // difficulties.
    f.Effects.AddEffectToList("Item_X_0", "Game1_elsewhere", "efStarOnQuest.xml", ItemStart, 0, 0);
    g.TickItems(ItemStart + 12);
    EXPECT_EQ(f.Entry(s, "Item_X").Visible, 0);
    EXPECT_EQ(f.Source("Item_X_0", "Game1_elsewhere"), "");
    EXPECT_EQ(f.Source("Item_X_1", "Game1_elsewhere"), "");
  }
}

// A toggle armed for a tick that came out as 0 read as "none" and never ran, so a door or a way
// on that was to appear stayed hidden.
TEST(TGame_TickItems, AToggleDueOnTickZeroOrTheLastTickFlipsOnTheNextFrame) {
  for (const uint32_t due : {0u, 0xFFFFFFFFu, 0x20u}) {
    SCOPED_TRACE(due);
    Items f;
    TGame& g = f.Game;
    const int32_t s = f.AddScene("elsewhere", "<Items><I ItemsID=\"Item_X\" Picture=\"p4.png\"/></Items>");
    TLevelItem& x = f.Entry(s, "Item_X");
    x.Visible = 0;
    x.VisibleToggleAt = plat::Tick(due);
    // On its due tick the toggle waits; it fires only once the clock is past due. So a due of 0
    // still counts as armed, and 0xFFFFFFFF fires at 0 after the wrap.
    g.TickItems(plat::Tick(due));
    EXPECT_EQ(x.Visible, 0);
    g.TickItems(plat::Tick(due + 1));
    EXPECT_EQ(x.Visible, 1);
    g.TickItems(plat::Tick(due + 2));
    EXPECT_EQ(x.Visible, 1);  // once
  }
}

TEST(TGame_TickItems, TheScrollOfS2_2LightsItselfAndWaitsAFrame) {
  Items f;
  TGame& g = f.Game;
  const int32_t s = f.AddScene("s2_2", "<Items><I ItemsID=\"Item_S2_2_Scroll\" Picture=\"p4.png\"/></Items>");
  TLevelItem& scroll = f.Entry(s, "Item_S2_2_Scroll");
  scroll.VisibleToggleAt = plat::Tick(ItemStart);
  scroll.Visible = 0;
  scroll.Flying = 1;
  scroll.FlightStart = scroll.FlightEnd = plat::Tick(ItemStart);
  scroll.FlightTo = {70, 80};
  // The toggle shows the scroll and lights its zone star. The flight, already at its end, is left
  // for the next frame.
  g.TickItems(ItemStart + 5);
  EXPECT_EQ(scroll.Visible, 1);
  EXPECT_EQ(scroll.ZoneStar, 1);
  EXPECT_EQ(scroll.Flying, 1);
  g.TickItems(ItemStart + 6);
  EXPECT_EQ(scroll.Flying, 0);
  // On landing the picture takes the flight's end point.
  EXPECT_EQ(scroll.PicturePos, (TPoint{70, 80}));
}

TEST(TGame_TickItems, FlightsAreLinearEasedOrRideThePanel) {
  struct Row {
    const char* Name;
    uint8_t Arrival, Follows;
    int32_t PanelY;
    bool Closing;
    uint32_t Ms, Length;
    TPoint Pos;
    bool Flying;
  };
  // From (100, 100) to (300, 500); the panel runs from 500 (open) to 600 (closed).
  const Row rows[] = {
      {"before its start", 0, 0, 0, false, 0, 1000, {100, 100}, true},
      {"linear", 0, 0, 0, false, 250, 1000, {150, 200}, true},
      {"eased", 1, 0, 0, false, 250, 1000, {139, 178}, true},
      {"eased half way", 1, 0, 0, false, 500, 1000, {220, 340}, true},
      {"closing panel at 0 %", 0, 1, 500, true, 900, 1000, {100, 100}, true},
      {"closing panel at 50 %", 0, 1, 550, true, 100, 1000, {200, 300}, true},
      {"closing panel at 100 %", 0, 1, 600, true, 100, 1000, {300, 500}, true},
      {"opening panel at 0 %", 0, 1, 600, false, 100, 1000, {100, 100}, true},
      {"panel at rest", 0, 1, 600, false, 250, 1000, {150, 200}, true},
      {"at its end", 1, 0, 0, false, 1000, 1000, {300, 500}, false},
      {"ending at its start", 0, 0, 0, false, 1, 0, {300, 500}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Items f;
    TGame& g = f.Game;
    const int32_t s = f.AddScene("f", "<Items><I ItemsID=\"Item_F\" Picture=\"p4.png\"/></Items>");
    TLevelItem& e = f.Entry(s, "Item_F");
    e.Flying = 1;
    e.FlightStart = plat::Tick(ItemStart);
    e.FlightEnd = plat::Tick(ItemStart + row.Length);
    e.FlightFrom = {100, 100};
    e.FlightTo = {300, 500};
    e.ArrivalPending = row.Arrival;
    e.FollowsPanel = row.Follows;
    g.PanelOpenTop = 500, g.PanelClosedTop = 600, g.PanelY = row.PanelY;
    // Starting the panel's open or close clock is what marks the panel as moving; "panel at rest"
    // starts neither.
    if (row.Follows != 0 && row.Name != std::string("panel at rest")) (row.Closing ? g.PanelCloseStart : g.PanelOpenStart) = plat::Tick(ItemStart);
    g.TickItems(ItemStart + row.Ms);
    EXPECT_EQ(e.PicturePos, row.Pos);
    EXPECT_EQ(e.Flying, row.Flying ? 1 : 0);
    if (!row.Flying) {
      // Landing clears the pending arrival along with Flying.
      EXPECT_EQ(e.ArrivalPending, 0);
    }
  }
}

TEST(TGame_TickItems, AMemberLandsInItsHeadAndTheCompleteGroupLightsItsZones) {
  Items f;
  TGame& g = f.Game;
  const int32_t s = f.AddScene("g", "<Items><I ItemsID=\"Item_H\" GroupHead=\"True\" PictureOnPanel=\"p16.png\"/>"
                                    "<I ItemsID=\"Item_M1\" Group=\"Item_H\" Picture=\"p4.png\" PictureOnPanel=\"p4.png\"/>"
                                    "<I ItemsID=\"Item_M2\" Group=\"Item_H\" Picture=\"p4.png\" PictureOnPanel=\"p4.png\"/>"
                                    "</Items><Zones><Z ItemsID=\"Item_H\" ZonesID=\"Zone_Takes\"/></Zones>");
  TLevelItem& head = f.Entry(s, "Item_H");
  TLevelItem& m1 = f.Entry(s, "Item_M1");
  TLevelItem& m2 = f.Entry(s, "Item_M2");
  head.GroupSize = 2;
  // m2 is already in the inventory, so m1's landing brings the group to its size of 2.
  g.Player.Items = {&head, &m2, &m1};
  m1.Visible = 1;
  m1.Flying = 1;
  m1.FlyingToSlot = 1;
  m1.FlightStart = plat::Tick(ItemStart);
  m1.FlightEnd = plat::Tick(ItemStart + 100);
  m1.FlightTo = {144, 567};
  LogCapture log;
  // The flight ends exactly at this tick, so the member lands on it.
  g.TickItems(ItemStart + 100);
  EXPECT_EQ(m1.Visible, 0);
  EXPECT_EQ(m1.Flying, 0);
  EXPECT_EQ(m1.OnPanel, 1);
  EXPECT_EQ(m1.FollowsPanel, 1);
  EXPECT_EQ(m1.FlyingToSlot, 0);
  // The group now counts both members and is complete, which lights the zone that takes the head.
  EXPECT_EQ(head.GroupCount, 2);
  TLevelItem* zone = nullptr;
  g.GetItemInScene(s, "Zone_Takes", zone, 2);
  EXPECT_EQ(zone->ZoneStar, 1);
}

TEST(TGame_TickItems, EachArrivalRunsItsRow) {
  struct Row {
    const char* ItemsID;
    int32_t Page;  // the story book page it unlocks; 0 none
    const char* Effect;  // deleted from List; "" none
    const char* List;
  };
  // The Key13 rows use up the held item, which has one use, and delete their named effect. Only
  // Item_S3_4_Numbers lights the bag picture in s3_4.
  const Row rows[] = {
      {"Item_S4_8_KusachkiQuest", 33, "", ""},
      {"Item_S3_8_Code", 23, "", ""},
      {"Item_S3_4_Numbers", 0, "", ""},
      {"Item_S3_Key13_3_2", 0, "efs3_8_1_Ruletka8.xml", "Game1_s3_8_1"},
      {"Item_S3_Key13_3_1", 0, "efs3_8_1_Ruletka4.xml", "Game1_s3_8_1"},
      {"Item_S3_Key13_3_3", 0, "efs3_14_2_Ruletka9.xml", "Game1_s3_14_2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ItemsID);
    Items f;
    TGame& g = f.Game;
    const int32_t bag = f.AddScene("s3_4", "<Pictures><P ItemsID=\"Pict_S3_4_Bag\" Picture=\"p4.png\"/></Pictures>");
    f.AddScene("s3_8_1", "");
    f.AddScene("s3_14_2", "");
    const int32_t s = f.AddScene("a", std::string("<Items><I ItemsID=\"") + row.ItemsID +
                                          "\" Picture=\"p4.png\"/><I ItemsID=\"Item_Held\" CountUse=\"1\" "
                                          "Picture=\"p4.png\"/></Items>");
    // Each effect to be deleted is started first, so its absence afterwards shows the arrival
    // removed it.
    if (*row.Effect != '\0') f.Effects.AddEffectToList(row.Effect, row.List, "efStarOnQuest.xml", ItemStart, 0, 0);
    f.Entry(bag, "Pict_S3_4_Bag").ZoneStar = 0;
    TLevelItem& e = f.Entry(s, row.ItemsID);
    TLevelItem& held = f.Entry(s, "Item_Held");
    g.ItemInHand = &held;
    e.Flying = 1;
    e.ArrivalPending = 1;
    e.FlightStart = e.FlightEnd = plat::Tick(ItemStart);
    LogCapture log;
    g.TickItems(ItemStart + 1);
    EXPECT_EQ(g.Player.BookPages, row.Page != 0 ? std::vector<int32_t>{row.Page} : std::vector<int32_t>{});
    EXPECT_EQ(f.Entry(bag, "Pict_S3_4_Bag").ZoneStar, row.ItemsID == std::string("Item_S3_4_Numbers") ? 1 : 0);
    const bool heldRule = *row.Effect != '\0';
    EXPECT_EQ(g.ItemInHand, heldRule ? nullptr : &held);  // used once: used up
    EXPECT_EQ(held.Kind, heldRule ? 4 : 1);
    if (heldRule) {
      EXPECT_EQ(f.Source(row.Effect, row.List), "");
    }
  }
}

TEST(TGame_TickItems, AHeldItemOfSeveralUsesIsShownAgain) {
  Items f;
  TGame& g = f.Game;
  const int32_t s = f.AddScene("a", "<Items><I ItemsID=\"Item_S3_Key13_3_1\" Picture=\"p4.png\"/>"
                                    "<I ItemsID=\"Item_Held\" CountUse=\"2\" Picture=\"p4.png\"/></Items>");
  TLevelItem& held = f.Entry(s, "Item_Held");
  held.Visible = 0;
  g.ItemInHand = &held;
  TLevelItem& e = f.Entry(s, "Item_S3_Key13_3_1");
  e.Flying = 1, e.ArrivalPending = 1, e.FlightStart = e.FlightEnd = plat::Tick(ItemStart);
  g.TickItems(ItemStart + 1);
  EXPECT_EQ(g.ItemInHand, &held);
  EXPECT_EQ(held.Visible, 1);
}

TEST(TGame_TickItems, ScrollLettersEaseToTheScrollAndLand) {
  Items f;
  TGame& g = f.Game;
  const int32_t s = f.AddScene("l", "");
  g.CurrentScene = s;
  TSceneLetter letter;
  letter.SceneIndex = s;
  letter.Hidden = 1;
  letter.Flying = 1;
  letter.FlightStart = plat::Tick(ItemStart);
  letter.FlightEnd = plat::Tick(ItemStart + 1000);
  letter.FlightTo = {100, 200};
  g.SceneLetters = {letter};
  g.Player.Episode = 1;
  g.Level.WordPics.resize(2);
  for (TWordPic& tile : g.Level.WordPics) tile.Word = 1;
  g.Level.WordPics[0].Found = true;
  f.Interface.AddObject("WGame_TFTools_LettersComplete", "", "TZanLabel");
  LogCapture log;
  g.TickItems(ItemStart);  // not started
  EXPECT_EQ(g.SceneLetters[0].Pos, (TPoint{0, 0}));
  g.TickItems(ItemStart + 500);
  // At half the flight the letter is at 0.6 of (100, 200), the same eased share as the items'
  // half-way row.
  EXPECT_EQ(g.SceneLetters[0].Pos, (TPoint{60, 120}));
  g.TickItems(ItemStart + 1000);
  // Unlike the items, a letter still flies on its end tick and lands only on the next one.
  EXPECT_EQ(g.SceneLetters[0].Flying, 1);
  EXPECT_TRUE(log.Messages().empty());
  g.TickItems(ItemStart + 1001);
  EXPECT_EQ(g.SceneLetters[0].Flying, 0);
  EXPECT_EQ(g.SceneLetters[0].Hidden, 0);
  // One of the two tiles of word 1 is found, and the refreshed count reads 1.
  EXPECT_EQ(f.Widget("WGame_TFTools_LettersComplete", "Caption"), "1");  // the counts are shown again
}

// The rules of the plates or of the bells, due while the scroll lay over their game, were
// dropped as if the player had left the game: back from the scroll they never came.
TEST(TGame_TickItems, AMessageAboutAGameUnderTheScrollOrTheBookWaitsForIt) {
  enum class Turn { Fires, Waits, Drops };
  const struct {
    const char* Name;
    uint8_t ShownIn;
    uint8_t State;
    uint8_t PrevState;
    Turn Expected;
  } rows[] = {
      {"plates' rules under the scroll", game_state::Puzzle3, game_state::Tattoos, game_state::Puzzle3, Turn::Waits},
      {"bells' rules under the scroll", game_state::Bells, game_state::Tattoos, game_state::Bells, Turn::Waits},
      {"bells' rules under the book", game_state::Bells, game_state::Book, game_state::Bells, Turn::Waits},
      {"plates' rules, the plates left", game_state::Puzzle3, game_state::Tattoos, game_state::GamePlay, Turn::Drops},
      {"plates' rules in another game", game_state::Puzzle3, game_state::Bells, game_state::Puzzle3, Turn::Drops},
      {"the scroll's letter count", game_state::Tattoos, game_state::Tattoos, game_state::GamePlay, Turn::Fires},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    Items f;
    TGame& g = f.Game;
    g.State = r.State;
    g.PrevState = r.PrevState;
    TDelayedCaption rules = f.Record(ItemStart, 11, u"Правила");
    rules.ShownIn = r.ShownIn;
    g.DelayedCaptions = {rules};
    g.TickItems(ItemStart + 10);
    const bool shown = f.Interface.TopModalName() == "WMessageWindow";
    EXPECT_EQ(shown, r.Expected == Turn::Fires);
    EXPECT_EQ(g.DelayedCaptions.size(), r.Expected == Turn::Waits ? 1u : 0u);
    if (shown) {
      EXPECT_EQ(g.MessageBoundTo, r.ShownIn);  // it goes when its window closes
    }
    if (r.Expected != Turn::Waits) continue;
    // Still under the scroll or the book: nothing is shown and the record stays queued.
    g.TickItems(ItemStart + 20);
    EXPECT_EQ(f.Interface.TopModalName(), "");
    g.State = g.PrevState;  // the scroll or the book closed
    g.TickItems(ItemStart + 30);
    EXPECT_EQ(f.Interface.TopModalName(), "WMessageWindow");
    EXPECT_EQ(f.Widget("WMessageWindow_LText", "Caption"), "Правила");
    EXPECT_TRUE(g.DelayedCaptions.empty());
  }
}

// A message due while its window still held one the player had not read wrote its text over
// the unread one in the window's one label.
TEST(TGame_TickItems, AMessageWaitsForTheOneInItsWindowToBeAnswered) {
  for (const uint8_t kind : {uint8_t{10}, uint8_t{11}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Items f;
    TGame& g = f.Game;
    const std::string label = kind == 10 ? "WNewTask_LText" : "WMessageWindow_LText";
    // The first message is shown without being answered, so its window stays open.
    g.ShowMessageWindow(u"first", kind == 10 ? 1 : 2);
    g.DelayedCaptions = {f.Record(ItemStart, kind, u"second"), f.Record(ItemStart, 4, u"behind")};
    g.TickItems(ItemStart + 10);
    EXPECT_EQ(f.Widget(label, "Caption"), "first");
    // Queue order holds: the caption behind the message may not pass it.
    ASSERT_EQ(g.DelayedCaptions.size(), 2u);  // the caption behind it waits under the message too
    EXPECT_EQ(g.DelayedCaptions[0].Text, u"second");
    f.Interface.HideTopModal();  // answered
    g.TickItems(ItemStart + 20);
    EXPECT_EQ(f.Widget(label, "Caption"), "second");
    EXPECT_EQ(f.Interface.ModalList().size(), 1u);
    EXPECT_EQ(f.Widget("WGame_Dialog2", "Caption"), "");  // still under the second message
    f.Interface.HideTopModal();
    g.TickItems(ItemStart + 30);
    EXPECT_EQ(f.Widget("WGame_Dialog2", "Caption"), "{Center}{Center}behind{Center}{/Center}");
    EXPECT_TRUE(g.DelayedCaptions.empty());
  }
}
