/*
 * Tests how TGame routes a mouse press through a scene, using SceneClickFixture to load a scene
 * from an XML body, set game state, press at a point and read back entries, widgets, the log,
 * sounds and player saves. The ClickOnItem tests check hit-testing alone: picture boxes, alpha,
 * outlines, a held item's corner, values near the 32-bit limits, and one way that opens only to
 * one item. The MouseDownInGame tests press through the whole dispatcher, in this order of
 * concern: captions and their timing, guards that end a press before any entry sees it, the talk
 * bubble, the recursion depth limit, collecting items and groups, giving a held item to a zone or
 * taking it back, and whether the press counts as having acted. Most tests start a fresh fixture
 * for each case, so no state carries from one case to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceObject.h"
#include "support/SceneClickFixture.h"

namespace {

// A zone over the whole scene that needs no item: a click that reaches the entries uses it.
const std::string WholeSceneZone = "<Zones><Z ItemsID=\"none\" ZonesID=\"Zone_All\" Poligon1=\"" +
                                   EpisodeFixture::Square(0, 0, 800) + "\"/></Zones>";

// Counts only exact matches among the captured log lines, so repeated messages can be checked for
// an exact number, such as the 16 runs a self-clicking zone is held to.
int32_t CountMessages(const LogCapture& log, const std::string& text) {
  const std::vector<std::string> messages = log.Messages();
  return static_cast<int32_t>(std::count(messages.begin(), messages.end(), text));
}

// Adds the widget only when the interface lacks it, then makes it visible either way. The guard
// and talk-bubble tests rely on the widget being visible, not merely present, and a form class can
// be passed for the windows that are shown modally.
void ShowWidget(SceneClickFixture& g, const std::string& name, const char* className = "TZanLabel") {
  if (g.Interface.GetObjectByName(name) == nullptr) g.Interface.AddObject(name, "", className);
  g.Interface.SetObjectProperty(name, "Visible", "True");
}

}  // namespace

TEST(TGame_ClickOnItem, PictureOutlinesAndHeldCorners) {
  SceneClickFixture g;
  const int32_t s = g.Enter("h", "<Pictures>"
                                 "<P ItemsID=\"Pict_Plain\" Picture=\"p4.png\" PicturePos=\"10,10\"/>"
                                 "<P ItemsID=\"Pict_Alpha\" Picture=\"a50.png\" PicturePos=\"100,100\" ClickOnAlpha=\"True\"/>"
                                 "<P ItemsID=\"Pict_OnePoint\" Picture=\"p4.png\" PicturePos=\"200,200\" Poligon1=\"(0,0)\"/>"
                                 "<P ItemsID=\"Pict_Triangle\" Picture=\"p4.png\" PicturePos=\"300,300\" "
                                 "Poligon1=\"(400,400)(420,400)(400,420)\"/>"
                                 "<P ItemsID=\"Pict_Second\" Picture=\"p4.png\" PicturePos=\"500,500\" Poligon2=\"" +
                                     EpisodeFixture::Square(600, 500, 10) + "\"/>"
                                 "<P ItemsID=\"Pict_Hidden\" Picture=\"p4.png\" PicturePos=\"10,10\" Visible=\"False\"/>"
                                 "</Pictures><Items><I ItemsID=\"Item_Loose\" Picture=\"p4.png\" PicturePos=\"50,50\"/>"
                                 "<I ItemsID=\"Item_Held\" Picture=\"p4.png\" PicturePos=\"0,0\"/></Items>"
                                 "<Zones><Z ItemsID=\"Item_Held\" ZonesID=\"Zone_Box\" Poligon1=\"" +
                                     EpisodeFixture::Square(700, 100, 10) + "\"/></Zones>");
  // Entry is the id to look up, Point is the pressed point, Held says whether Item_Held is in the
  // hand, and Hit is the expected result of ClickOnItem.
  struct Case {
    const char* Entry;
    TPoint Point;
    bool Held;
    bool Hit;
  };
  // Pict_Plain at 10,10 hits at 14 and misses at 15, so its far edge is inclusive. Pict_Second's
  // second outline adds area: a point in the outline (605,505) and a point only in the picture
  // (501,501) both hit. Zone_Box lies over 700..710, and the held picture at 698,98 with size 4,4
  // has its corner at 702,102, inside the zone, whatever the pointer is.
  const Case cases[] = {
      {"Pict_Plain", {14, 14}, false, true},      // edges belong to the picture
      {"Pict_Plain", {15, 14}, false, false},
      {"Pict_Alpha", {100, 100}, false, false},   // alpha 50
      {"Pict_Alpha", {101, 100}, false, true},    // alpha 51
      {"Pict_OnePoint", {201, 201}, false, true},  // a one-point outline is no outline
      {"Pict_Triangle", {301, 301}, false, false},  // the outline decides alone
      {"Pict_Triangle", {405, 405}, false, true},
      {"Pict_Second", {605, 505}, false, true},
      {"Pict_Second", {501, 501}, false, true},
      {"Pict_Hidden", {11, 11}, false, false},
      {"Item_Loose", {51, 51}, false, true},
      {"Item_Loose", {51, 51}, true, false},   // no item is hit while one is held
      {"Zone_Box", {0, 300}, true, true},      // the held picture's bottom-right corner lies in it
      {"Zone_Box", {0, 300}, false, false},
      {"Item_Held", {1, 1}, true, false},     // the held entry itself
  };
  // Item_Held is fetched once, and its position and panel size are set again in every pass, so
  // each case sees the same corner whether or not it is held.
  TLevelItem& held = g.Entry(s, "Item_Held");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Entry) + " at " + std::to_string(c.Point.X) + "," + std::to_string(c.Point.Y) +
                 (c.Held ? " held" : ""));
    g.Game.ItemInHand = c.Held ? &held : nullptr;
    held.PicturePos = {698, 98};
    held.PanelPictureSize = {4, 4};
    TLevelItem* entry = nullptr;
    // Mode 0 finds most entries by ItemsID. Zone_Box is named only by its ZonesID, so the lookup
    // falls back to mode 2, the mode ZoneGame::Zone uses with a ZonesID.
    g.Game.GetItemInScene(s, c.Entry, entry, 0);
    if (entry == nullptr) g.Game.GetItemInScene(s, c.Entry, entry, 2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(g.Game.ClickOnItem(*entry, c.Point), c.Hit);
  }
}

// A picture near the 32-bit limit wrapped its far edge round: the click on it missed, and a
// held picture's corner there landed on the far side of the scene.
TEST(TGame_ClickOnItem, PicturesNearTheIntegerLimitsAreHitWhereTheyLie) {
  // With a 4-pixel picture at Max - 2, the far edge Max + 2 cannot be held in int32_t. The
  // expected results require the picture still to cover Max - 1, Max and to miss Min, Min, where a
  // wrapped edge would land.
  constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
  SceneClickFixture g;
  const int32_t s = g.Enter("h", "<Pictures><P ItemsID=\"Pict_Far\" Picture=\"p4.png\"/>"
                                 "<P ItemsID=\"Pict_Other\" Picture=\"p4.png\"/></Pictures>"
                                 "<Items><I ItemsID=\"Item_Held\" Picture=\"p4.png\"/></Items>");
  TLevelItem& far = g.Entry(s, "Pict_Far");
  far.PicturePos = {Max - 2, Max - 2};
  EXPECT_TRUE(g.Game.ClickOnItem(far, {Max - 1, Max}));
  EXPECT_FALSE(g.Game.ClickOnItem(far, {Min, Min}));

  // Item_Held at x = Max - 1 with width 4 has a corner at Max + 3. Wrapped to 32 bits, that would
  // be Min + 2, inside Pict_Other, which starts at Min, 0. The press must therefore miss, and the
  // pointer at 0,300 plays no part because an item is held.
  TLevelItem& other = g.Entry(s, "Pict_Other");
  other.PicturePos = {Min, 0};
  TLevelItem& held = g.Entry(s, "Item_Held");
  held.PicturePos = {Max - 1, 0};
  held.PanelPictureSize = {4, 4};
  g.Game.ItemInHand = &held;
  EXPECT_FALSE(g.Game.ClickOnItem(other, {0, 300}));
}

TEST(TGame_ClickOnItem, TheWellsWayOnOpensOnlyToTheLantern) {
  const std::string body = "<Items><I ItemsID=\"Item_S1_FonarQuest\" Picture=\"p4.png\" PicturePos=\"0,0\"/>"
                           "<I ItemsID=\"Item_Other\" Picture=\"p4.png\" PicturePos=\"0,0\"/></Items>"
                           "<Perehods><T ItemsID=\"s1_5-s1_6\" Enable=\"False\" Poligon1=\"" +
                           EpisodeFixture::Square(300, 300, 50) + "\"/></Perehods>";
  // Scene is the scene the way is entered in, Held is the id put in the hand ("" for none),
  // Enabled is the way's Enable flag, and Hit is the expected result.
  struct Case {
    const char* Scene;
    const char* Held;
    bool Enabled;
    bool Hit;
  };
  // In s1_5 the disabled way is hit only while Item_S1_FonarQuest is held, and any enabled way is
  // hit. In s1_x the same disabled way is still hit, so the rule belongs to scene s1_5 alone.
  const Case cases[] = {{"s1_5", "", false, false},
                        {"s1_5", "Item_Other", false, false},
                        {"s1_5", "Item_S1_FonarQuest", false, true},
                        {"s1_5", "", true, true},
                        {"s1_x", "", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Scene) + " " + c.Held + (c.Enabled ? " enabled" : ""));
    SceneClickFixture g;
    const int32_t s = g.Enter(c.Scene, body);
    TLevelItem& way = g.Entry(s, "s1_5-s1_6");
    way.Enable = c.Enabled ? 1 : 0;
    // An empty Held string, whose first character is the terminator, leaves the hand empty.
    if (*c.Held != 0) g.Game.ItemInHand = &g.Entry(s, c.Held);
    EXPECT_EQ(g.Game.ClickOnItem(way, {320, 320}), c.Hit);
  }
}

TEST(TGame_MouseDownInGame, TheFirstEntryInStoredOrderShowsItsCaption) {
  SceneClickFixture g;
  // Both pictures lie at 100,100 with the same image, so the press at 105,105 lies on both, and
  // only the one stored first may show its caption.
  g.Enter("c", "<Pictures><P ItemsID=\"Pict_Top\" Picture=\"p16.png\" PicturePos=\"100,100\" CaptionID=\"RSTest:Lamp\" "
               "CaptionPos=\"60,40\"/>"
               "<P ItemsID=\"Pict_Below\" Picture=\"p16.png\" PicturePos=\"100,100\" CaptionID=\"RSTest:Closed\"/>"
               "</Pictures>");
  // The press returns false even though a caption is shown. Click's result is not the same as
  // PressActed, which the last test checks for this case.
  EXPECT_FALSE(g.Click(105, 105));
  // 70 ms for each of the 11 bytes, and a second.
  EXPECT_TRUE(g.ShowsTopCaption("An old lamp", 1770));
  // Exactly one sound plays, so the picture below does not react as well.
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"ClickOnPicture"});
}

TEST(TGame_MouseDownInGame, ACaptionLastsByTheBytesOfItsUtf8Form) {
  SceneClickFixture g;
  const int32_t s = g.Enter("c", "<Pictures><P ItemsID=\"Pict_Door\" Picture=\"p16.png\" PicturePos=\"100,100\"/></Pictures>"
                                 "<Hints><H ItemsID=\"Hint_Door\" Poligon1=\"" + EpisodeFixture::Square(300, 300, 20) +
                                 "\"/></Hints>");
  // The captions are set directly as UTF-16 text after loading, so the duration comes from
  // converting them to UTF-8: five Cyrillic letters take two bytes each.
  g.Entry(s, "Pict_Door").CaptionText = u"Дверь";
  g.Entry(s, "Hint_Door").CaptionText = u"Hint";
  g.Click(105, 105);
  EXPECT_TRUE(g.ShowsTopCaption("Дверь", 1700));  // 10 bytes
  g.Click(305, 305);
  // Four ASCII bytes give 4 × 70 + 1000 = 1280 ms, the same rule as the picture's caption, though
  // the hint adds no click sound.
  EXPECT_TRUE(g.ShowsTopCaption("Hint", 1280));
  // Only pictures, zones and transitions click.
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"ClickOnPicture"});
}

TEST(TGame_MouseDownInGame, GuardsEndTheClickBeforeTheEntries) {
  // Arrange sets up the guard's state after the scene is entered. Pointer is where to press, and
  // Guarded means the press must end before the entries. Hint, when not empty, is a log line the
  // handler must have written, and Scene defaults to "g" for cases whose guard needs no particular
  // scene.
  struct Case {
    const char* Name;
    std::function<void(SceneClickFixture&)> Arrange;
    TPoint Pointer;
    bool Guarded;
    const char* Hint;  // a line the handler the click went to logs, "" none
    const char* Scene = "g";
  };
  // Each case is paired with a near variant that must not guard: the close button shown or only
  // added, the glasses widget shown or absent, close-up kinds 1, 15 and 7 against 4, the panel row
  // at y 597 in play against a hidden-object scene, and sequence step 3000 against 4000. The close
  // button's origin is 370,290, and the press at 442,315 must fall on it.
  const Case cases[] = {
      {"message window", [](SceneClickFixture& g) { ShowWidget(g, "WMessageWindow", "TZanForm"), g.Interface.ShowModal("WMessageWindow"); },
       {400, 300}, true, ""},
      {"completion window", [](SceneClickFixture& g) { ShowWidget(g, "WHOComplete", "TZanForm"), g.Interface.ShowModal("WHOComplete"); },
       {400, 300}, true, ""},
      {"survey", [](SceneClickFixture& g) { ShowWidget(g, "WSurvey", "TZanForm"), g.Interface.ShowModal("WSurvey"); },
       {400, 300}, true, ""},
      {"close button",
       [](SceneClickFixture& g) {
         ShowWidget(g, "WGame_BClose");
         g.Game.CloseUpCloseButton = g.Interface.GetObjectIndexByName("WGame_BClose");
         g.Game.CloseUpCloseX = 370, g.Game.CloseUpCloseY = 290;
       },
       {442, 315}, true, ""},
      {"close button hidden",
       [](SceneClickFixture& g) {
         g.Interface.AddObject("WGame_BClose", "", "TZanLabel");
         g.Game.CloseUpCloseButton = g.Interface.GetObjectIndexByName("WGame_BClose");
         g.Game.CloseUpCloseX = 370, g.Game.CloseUpCloseY = 290;
       },
       {400, 300}, false, ""},
      {"lift ride", [](SceneClickFixture& g) { g.Game.LiftMoveEnd = plat::Tick(5); }, {400, 300}, true, ""},
      {"fire", [](SceneClickFixture&) {}, {400, 300}, true, "", "s3_2_1"},
      {"glasses", [](SceneClickFixture& g) { g.Game.State = game_state::MiniGame, ShowWidget(g, "WGame_TFGlassesSmall"); }, {319, 50}, true, ""},
      {"glasses hidden", [](SceneClickFixture& g) { g.Game.State = game_state::MiniGame; }, {319, 50}, false, ""},
      {"drum", [](SceneClickFixture& g) { g.Game.DrumOpen = 1; }, {400, 300}, true, ""},
      {"close-up 1", [](SceneClickFixture& g) { g.Game.CloseUpOpen = 1, g.Game.CloseUpKind = 1; }, {400, 300}, true, ""},
      {"close-up 15", [](SceneClickFixture& g) { g.Game.CloseUpOpen = 1, g.Game.CloseUpKind = 15; }, {400, 300}, true, ""},
      {"lift panel",
       [](SceneClickFixture& g) {
         g.Game.CloseUpOpen = 1, g.Game.CloseUpKind = 7;
         // A lift-panel button is appended to the current scene and placed over the pointer
         // (390..410 by 290..310), so kind 7 has a button to act on. emplace_back can move the
         // scene's items, so the reference is used only inside this lambda.
         TLevelItem& button = g.Game.Scenes[static_cast<size_t>(g.Game.CurrentScene)].Items.emplace_back();
         button.ItemsID = "Item_S3_3_PanelLayer0", button.Enable = 1, button.PicturePos = {390, 290};
         button.PictureSize = {20, 20};
       },
       {400, 300}, true, ""},
      {"close-up 4", [](SceneClickFixture& g) { g.Game.CloseUpOpen = 1, g.Game.CloseUpKind = 4; }, {400, 300}, false, ""},
      {"panel", [](SceneClickFixture&) {}, {130, 597}, true, ""},
      {"panel in a hidden-object scene", [](SceneClickFixture& g) { g.Game.State = game_state::MiniGame; }, {130, 597}, false, ""},
      // The locks' scenes are missing here, so their handlers log that they stopped.
      {"lock 8", [](SceneClickFixture& g) { g.Game.CloseUpOpen = 1, g.Game.CloseUpKind = 8; }, {460, 250}, true,
       "TGame.MouseDownInLock8"},
      {"lock 13",
       [](SceneClickFixture& g) { g.Game.CloseUpOpen = 1, g.Game.CloseUpKind = 13, g.Game.CloseUpSparkles = 1; },
       {100, 200}, true, "TGame.MouseDownInLock13"},
      {"sequence 3000", [](SceneClickFixture& g) { g.Game.SequenceStep = 3000; }, {400, 300}, true, ""},
      {"sequence 4000", [](SceneClickFixture& g) { g.Game.SequenceStep = 4000; }, {400, 300}, false, ""},
      {"printer", [](SceneClickFixture&) {}, {400, 300}, false, "", "s3_9_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SceneClickFixture g;
    // The whole-scene zone is the marker: if the press reaches the entries, the zone is used and
    // its Enable drops to 0, while a guarded press leaves it at 1.
    const int32_t s = g.Enter(c.Scene, WholeSceneZone);
    c.Arrange(g);
    // Click is true only when the press got through to the entries, so it must be the opposite of
    // Guarded.
    EXPECT_EQ(g.Click(c.Pointer.X, c.Pointer.Y), !c.Guarded);
    EXPECT_EQ(g.Entry(s, "none").Enable, c.Guarded ? 1 : 0);
    if (*c.Hint != 0) {
      EXPECT_TRUE(g.Log.Contains(c.Hint));
    }
    if (std::string(c.Name) == "lift panel") {
      EXPECT_EQ(g.Game.LiftMoveEnd, plat::Tick(g.Now() + 4000));  // the button under the pointer sent the lift
    }
    if (std::string(c.Name) == "sequence 3000") {
      // Step 3000 guards the press but makes the sequence due at once.
      EXPECT_EQ(g.Game.SequenceDue, plat::Tick(g.Now()));
    }
  }
}

TEST(TGame_MouseDownInGame, TheHeldTapeOutOfSightTakesNoClick) {
  SceneClickFixture g;
  // The tape is listed after the whole-scene zone, and the press at 400,300 lies in that zone.
  const int32_t s = g.Enter("g", WholeSceneZone + "<Items><I ItemsID=\"Item_S3_5_TapeQuest\" Picture=\"p4.png\"/></Items>");
  TLevelItem& tape = g.Entry(s, "Item_S3_5_TapeQuest");
  g.Hold(tape);
  tape.Visible = 0;
  g.Game.HOCompleteAt = plat::Tick(1);  // a pending announcement, which takes clicks that reach it
  // The press must neither reach the pending announcement nor give the tape back: the hand still
  // holds it afterwards.
  EXPECT_FALSE(g.Click(400, 300));
  EXPECT_EQ(g.Game.ItemInHand, &tape);
}

TEST(TGame_MouseDownInGame, TheTalkBubbleBringsTheNextTimedHintForward) {
  struct Case {
    // ShownAgo is how many ms ago the top caption appeared, HintTime is Hint_Next's delay before
    // the press, and Expected is that delay after it.
    uint32_t ShownAgo;  // 0: no top caption
    int32_t HintTime;
    int32_t Expected;
  };
  // With no top caption the unsigned remainder is huge, so the hint becomes due at once. A
  // shown one has just been made to leave, with 500 ms to go.
  const Case cases[] = {{0, 3000, 1}, {1500, 3000, 2500}, {1500, 400, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ShownAgo) + " " + std::to_string(c.HintTime));
    SceneClickFixture g;
    // Hint_Untimed has no HintTime, so the bubble must skip it and move the timed hint after it.
    const int32_t s = g.Enter("t", WholeSceneZone + "<Hints><H ItemsID=\"Hint_Untimed\"/><H ItemsID=\"Hint_Next\" HintTime=\"" +
                                       std::to_string(c.HintTime) + "\"/></Hints>");
    ShowWidget(g, "WGame_Dialog1");
    g.Game.HintBubbleEnd = plat::Tick(g.Now() + 1000);
    g.Game.TopHintDuration = 2000;
    // An unset DueTick stands for no caption. Otherwise the caption appeared ShownAgo ms before
    // now, and the negation is done in int64_t so the unsigned value is not wrapped.
    g.Game.TopHintShownAt = c.ShownAgo == 0 ? plat::DueTick() : plat::DueTick(g.Now() + -int64_t{c.ShownAgo});
    EXPECT_FALSE(g.Click(400, 300));
    EXPECT_EQ(g.Entry(s, "Hint_Next").HintTime, c.Expected);
    // The bubble took the press, so the zone below stays enabled.
    EXPECT_EQ(g.Entry(s, "none").Enable, 1);
  }
}

// The bubble brought forward a hint whose step was done, which then never spoke: the press
// was used up for nothing.
TEST(TGame_MouseDownInGame, TheTalkBubblePassesOverAHintWhoseStepIsDone) {
  SceneClickFixture g;
  const int32_t done = g.AddScene("t_search", "");
  // Marking t_search complete makes Hint_Done's step done before the scene that lists it is
  // entered.
  g.Game.Scenes[static_cast<size_t>(done)].Complete = 1;
  const int32_t s = g.Enter("t", WholeSceneZone + "<Hints><H ItemsID=\"Hint_Done\" SceneID=\"t_search\" HintTime=\"3000\"/></Hints>");
  ShowWidget(g, "WGame_Dialog1");
  g.Game.HintBubbleEnd = plat::Tick(g.Now() + 1000);
  // Since no hint is moved, the press goes on to the zone and Click returns true.
  EXPECT_TRUE(g.Click(400, 300));
  // The done hint keeps its full 3000 ms, so it is not brought forward.
  EXPECT_EQ(g.Entry(s, "Hint_Done").HintTime, 3000);
  EXPECT_EQ(g.Entry(s, "none").Enable, 0);
}

TEST(TGame_MouseDownInGame, TheTalkBubbleWithoutTimedHintsLetsTheClickOn) {
  SceneClickFixture g;
  const int32_t s = g.Enter("t", WholeSceneZone);
  ShowWidget(g, "WGame_Dialog1");
  g.Game.HintBubbleEnd = plat::Tick(g.Now() + 1000);
  // The caption has 3900 of its 4000 ms left, which lets the shortening below be seen.
  g.Game.TopHintShownAt = g.Now() + -100;
  g.Game.TopHintDuration = 4000;
  EXPECT_TRUE(g.Click(400, 300));
  EXPECT_EQ(g.Game.HintBubbleEnd, plat::DueTick(plat::Tick(g.Now())));
  // With a duration of 4000, a shown time of now − 3500 leaves 500 ms before the caption is gone.
  EXPECT_EQ(g.Entry(s, "none").Enable, 0);
  // The top caption starts leaving at once.
  EXPECT_EQ(g.Game.TopHintShownAt, g.Now() + -4000 + 500);
}

// A branch that stays enabled and needs no item clicked itself again and again.
TEST(TGame_MouseDownInGame, AZoneThatClicksItselfStopsAtTheDepthLimit) {
  SceneClickFixture g;
  // The zone stays enabled after use and needs no item, and its one script fails to find Leaf, so
  // each run writes one recognizable log line.
  g.Enter("s4_1", "<Zones><Z ItemsID=\"none\" ZonesID=\"Zone_S4_1_Vetka\" StayEnable=\"True\" Poligon1=\"" +
                      EpisodeFixture::Square(100, 100, 50) +
                      "\"><Scripts><A Action=\"ChangeVisible\" ItemID=\"Leaf\" ZoneID=\"s4_1\"/></Scripts></Z></Zones>");
  EXPECT_TRUE(g.Click(120, 120));
  // Sixteen runs of the script, each followed by a player save, show the depth limit. The
  // dispatcher's own entry line appears once, so the repeats happen inside one press.
  EXPECT_EQ(CountMessages(g.Log, "RunItemsScripts pzChangeVisible not found Leaf"), 16);
  EXPECT_EQ(CountMessages(g.Log, "TGame.MouseDownInGame"), 1);
  EXPECT_EQ(g.Shell.SavePlayerCalls.size(), 16u);
  // ClickDepth is back to 0 after the limit is reached, so later presses start at the top again.
  EXPECT_EQ(g.Game.ClickDepth, 0);
}

TEST(TGame_MouseDownInGame, CollectsAnItemIntoThePanel) {
  struct Case {
    const char* Name;
    // Item holds raw attributes spliced into the item tag, PanelOpen is the panel's state before
    // the press, and Start is where the item's flight to the panel is expected to begin.
    const char* Item;  // the item's attributes
    bool PanelOpen;
    TPoint Start;  // where its flight to the panel starts
  };
  // The picture and outline cases start away from the pointer (106 and 108 against 105), while the
  // case with neither starts exactly at the pointer.
  const Case cases[] = {
      {"picture", "Picture=\"p16.png\" PicturePos=\"100,100\" PictureOnPanel=\"p4.png\"", false, {106, 106}},
      {"no picture, no outline", "PictureOnPanel=\"p4.png\"", true, {105, 105}},
      {"outline", "PictureOnPanel=\"p4.png\" Poligon1=\"(100,100)(120,100)(120,120)(100,120)\"", false, {108, 108}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SceneClickFixture g;
    const int32_t s = g.Enter("k", std::string("<Items><I ItemsID=\"Item_Cup\" ") + c.Item + "/></Items>");
    TLevelItem& cup = g.Entry(s, "Item_Cup");
    // This case gets only a second outline, set after loading, so the press at 105,105 hits
    // through Poligon2 alone.
    if (std::string(c.Name) == "no picture, no outline") cup.Poligon2 = {{100, 100}, {110, 100}, {110, 110}, {100, 110}};
    g.Game.PanelOpen = c.PanelOpen ? 1 : 0;
    EXPECT_TRUE(g.Click(105, 105));
    EXPECT_EQ(cup.FlightFrom, c.Start);
    EXPECT_EQ(cup.Enable, 0);
    ASSERT_EQ(g.Game.Player.Items.size(), 1u);
    EXPECT_EQ(g.Game.Player.Items[0], &cup);
    // The panel is kept open for 3500 ms after the item is collected.
    EXPECT_EQ(g.Game.PanelKeepOpenUntil, plat::Tick(g.Now() + 3500));
    // The panel's opening time is started only when the panel was closed. An already open panel
    // keeps its unset start.
    EXPECT_EQ(g.Game.PanelOpenStart, (c.PanelOpen ? plat::DueTick() : plat::DueTick(g.Now())));
    EXPECT_EQ(cup.OnPanel, 1);
    EXPECT_EQ(cup.FlyingToSlot, 1);
    EXPECT_EQ(cup.ArrivalPending, 1);
    // The collecting sound comes last among the sounds played.
    EXPECT_EQ(g.SoundEvents().back(), "NewQuest");
    EXPECT_EQ(g.Game.Scenes[static_cast<size_t>(s)].Complete, 1);  // its one item collected
    // One collection saves the player once.
    EXPECT_EQ(g.Shell.SavePlayerCalls.size(), 1u);
  }
}

TEST(TGame_MouseDownInGame, AGroupHeadLetsTheClickReachTheEntryBelow) {
  SceneClickFixture g;
  // All three items are stacked at 100,100. The head is listed first, so the press meets it before
  // its member and before Item_Under.
  const int32_t s = g.Enter("k", "<Items><I ItemsID=\"Item_Set\" GroupHead=\"True\" Group=\"Item_Set\" Picture=\"p16.png\" "
                                 "PicturePos=\"100,100\"/>"
                                 "<I ItemsID=\"Item_Part\" Group=\"Item_Set\" Picture=\"p16.png\" PicturePos=\"100,100\"/>"
                                 "<I ItemsID=\"Item_Under\" Picture=\"p16.png\" PicturePos=\"100,100\"/></Items>");
  EXPECT_TRUE(g.Click(105, 105));
  EXPECT_EQ(g.Entry(s, "Item_Set").Enable, 0);
  EXPECT_EQ(g.Entry(s, "Item_Part").Enable, 0);
  // Both the head and its member are disabled by this one press.
  EXPECT_EQ(g.Entry(s, "Item_Under").Enable, 1);  // the member's collection ended the click
  // One collect sound a click.
  const std::vector<std::string> sounds = g.SoundEvents();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "FindQuestItem"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "NewQuest"), 0);

  // A head whose group has a member listed already is passed over.
  SceneClickFixture h;
  const int32_t t = h.Enter("k", "<Items><I ItemsID=\"Item_Set\" GroupHead=\"True\" Picture=\"p16.png\" PicturePos=\"100,100\"/>"
                                 "<I ItemsID=\"Item_Part\" Group=\"Item_Set\" PictureOnPanel=\"p4.png\" Visible=\"False\"/></Items>");
  h.Game.Player.Items.push_back(&h.Entry(t, "Item_Part"));
  // The head is passed over, so Click returns false and the head stays enabled.
  EXPECT_FALSE(h.Click(105, 105));
  EXPECT_EQ(h.Entry(t, "Item_Set").Enable, 1);
}

TEST(TGame_MouseDownInGame, HeadsCollectedBeforeACaptionCountTheGroupInstead) {
  SceneClickFixture g;
  // The zone covers 90..130, so the press at 105,105 lies on both the group head and the zone.
  g.Enter("k", "<Items><I ItemsID=\"Item_Set\" GroupHead=\"True\" Picture=\"p16.png\" PicturePos=\"100,100\"/></Items>"
               "<Zones><Z ItemsID=\"Item_Key\" ZonesID=\"Zone_S4_6_Door\" CaptionID=\"RSTest:Closed\" "
               "Poligon1=\"" + EpisodeFixture::Square(90, 90, 40) + "\"/></Zones>");
  EXPECT_TRUE(g.Click(105, 105));
  // The group's message instead of the zone's caption.
  ASSERT_EQ(g.Game.DelayedCaptions.size(), 1u);
  EXPECT_EQ(g.Game.DelayedCaptions[0].Text, u"The door is locked");
  // The group's message goes into DelayedCaptions instead of appearing as a top caption. The zone
  // is still recorded as the pending item event.
  EXPECT_TRUE(g.ShowsNoTopCaption());
  EXPECT_EQ(g.Game.PendingItemEvent, "Zone_S4_6_Door");
}

TEST(TGame_MouseDownInGame, AnItemFoundInAHiddenObjectSceneGoesIntoTheHand) {
  SceneClickFixture g;
  const int32_t s = g.Enter("k", "<Items><I ItemsID=\"Item_Cup\" Picture=\"p16.png\" PicturePos=\"100,100\"/></Items>");
  // In a hidden-object scene a found item goes to the hand instead of the panel, and the glasses
  // button must be enabled first so that the press is seen to turn it off.
  g.Game.State = game_state::MiniGame;
  g.Interface.SetObjectProperty("WGame_TFGlassesSmall_BTakeOnGlasses", "Enabled", "True");
  TLevelItem& cup = g.Entry(s, "Item_Cup");
  EXPECT_TRUE(g.Click(105, 105));
  EXPECT_EQ(g.Game.ItemInHand, &cup);
  // HomePos records where the item lay, so a later give-back can fly it there.
  EXPECT_EQ(cup.HomePos, cup.PicturePos);
  EXPECT_EQ(g.Game.ItemInHandOffsetX, 8);
  EXPECT_EQ(g.Widget("WGame_TFGlassesSmall_BTakeOnGlasses", "Enabled"), "False");
  // Putting the item in the hand plays no sound and saves nothing.
  EXPECT_TRUE(g.SoundEvents().empty());
  EXPECT_TRUE(g.Shell.SavePlayerCalls.empty());
}

TEST(TGame_MouseDownInGame, TheBoxesOfS4_2AreNotSavedAndLetTheClickOn) {
  SceneClickFixture g;
  const int32_t s = g.Enter("s4_2", "<Items><I ItemsID=\"Item_S4_2_Box2\" Picture=\"p16.png\" PicturePos=\"100,100\"/>"
                                    "<I ItemsID=\"Item_S4_2_Box3\" Picture=\"p16.png\" PicturePos=\"100,100\"/></Items>");
  // Both stacked boxes are disabled by one press, so taking the first let the press go on to the
  // second.
  EXPECT_TRUE(g.Click(105, 105));
  EXPECT_EQ(g.Entry(s, "Item_S4_2_Box2").Enable, 0);
  EXPECT_EQ(g.Entry(s, "Item_S4_2_Box3").Enable, 0);
  EXPECT_TRUE(g.Shell.SavePlayerCalls.empty());
}

TEST(TGame_MouseDownInGame, AClickOnEmptySpaceGivesTheHeldItemBack) {
  SceneClickFixture g;
  const int32_t s = g.Enter("e", "<Items><I ItemsID=\"Item_Cup\" PictureOnPanel=\"p4.png\"/></Items>");
  TLevelItem& cup = g.Entry(s, "Item_Cup");
  g.Hold(cup);
  // The scene has no visible entry at 400,300, so Click is false, but the hand is emptied and the
  // item's flight heads back to HomePos.
  EXPECT_FALSE(g.Click(400, 300));
  EXPECT_EQ(g.Game.ItemInHand, nullptr);
  EXPECT_EQ(cup.FlightTo, cup.HomePos);
}

namespace {

// A scene with one zone over (100, 100)-(150, 150) that takes "Item_Key", and the key.
struct ZoneGame : SceneClickFixture {
  // zoneAttributes is spliced into the zone tag just before its closing "/>", so a case can add
  // attributes or, by closing the tag itself, child scripts. accepts becomes the zone's ItemsID,
  // and "none" makes a zone that takes no item.
  explicit ZoneGame(const std::string& zoneAttributes, const std::string& zonesID = "Zone_Box",
                    const std::string& scene = "z", const std::string& accepts = "Item_Key") {
    s = Enter(scene, "<Items><I ItemsID=\"Item_Key\" PictureOnPanel=\"p4.png\"/>"
                     "<I ItemsID=\"Item_Wrong\" PictureOnPanel=\"p4.png\"/></Items>"
                     "<Zones><Z ItemsID=\"" + accepts + "\" ZonesID=\"" + zonesID + "\" Poligon1=\"" +
                     Square(100, 100, 50) + "\" " + zoneAttributes + "/></Zones>");
  }
  // Finds the zone by the ZonesID of the scene's last stored entry, which holds because the zone
  // is listed after the two items.
  TLevelItem& Zone() {
    TLevelItem* zone = nullptr;
    Game.GetItemInScene(s, Game.Scenes[static_cast<size_t>(s)].Items.back().ZonesID, zone, 2);
    return *zone;
  }
  TLevelItem& Key() { return Entry(s, "Item_Key"); }
  // Holds the item if it is not in the hand already, then puts it at 118,118 and presses at
  // 120,120, both inside the zone's 100..150 square, so the held item's position and the pointer
  // fall in the zone.
  bool UseOnZone(TLevelItem& item) {
    if (Game.ItemInHand != &item) Hold(item);
    item.PicturePos = {118, 118};
    return Click(120, 120);
  }
  // The scene index, set by the constructor and used by every lookup.
  int32_t s = 0;
};

}  // namespace

TEST(TGame_MouseDownInGame, AZoneTakesTheItemItAccepts) {
  ZoneGame g("StarsEffect=\"True\"><Scripts><A Action=\"ChangeVisible\" ItemID=\"Lid\" ZoneID=\"z\"/></Scripts></Z");
  // A star point is added by hand so the test can check that the zone's use clears it.
  g.Zone().StarPoints = {{110, 110}};
  EXPECT_TRUE(g.UseOnZone(g.Key()));
  // Kind 4 is the state the key reaches once it is used up, as the uses test shows.
  EXPECT_EQ(g.Key().Kind, 4);
  EXPECT_EQ(g.Game.ItemInHand, nullptr);
  EXPECT_EQ(g.Zone().Enable, 0);
  // The used zone loses its outline and star points, so it can no longer be hit.
  EXPECT_TRUE(g.Zone().Poligon1.empty());
  EXPECT_TRUE(g.Zone().StarPoints.empty());
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"Quest_PlaceItem1"});
  EXPECT_TRUE(g.Log.Contains("RunItemsScripts pzChangeVisible not found Lid"));
  EXPECT_EQ(g.Shell.SavePlayerCalls.size(), 1u);
}

TEST(TGame_MouseDownInGame, AnItemWithUsesLeftStaysInTheHand) {
  ZoneGame g("StayEnable=\"True\" CountUse=\"0\"");
  // The zone has StayEnable set, and the key has three uses, so the first two leave it in the hand
  // with Kind 1 and only the third sets Kind 4.
  g.Key().CountUse = 3;
  for (int32_t left : {2, 1}) {
    SCOPED_TRACE(left);
    EXPECT_TRUE(g.UseOnZone(g.Key()));
    EXPECT_EQ(g.Key().CountUse, left);
    EXPECT_EQ(g.Game.ItemInHand, &g.Key());
    EXPECT_EQ(g.Key().Kind, 1);
  }
  EXPECT_TRUE(g.UseOnZone(g.Key()));
  EXPECT_EQ(g.Key().Kind, 4);
  EXPECT_EQ(g.Game.ItemInHand, nullptr);
  // The key is used up, but StayEnable keeps the zone enabled.
  EXPECT_EQ(g.Zone().Enable, 1);  // it stays enabled
}

TEST(TGame_MouseDownInGame, AWrongItemIsRefused) {
  // ZonesID and Held rename the zone and the wrong item for each case, and State is the game state
  // during the press.
  struct Case {
    const char* ZonesID;
    const char* Held;
    uint8_t State;
    const char* Caption;  // "" none
    bool Refused;  // false: the click passes on silently, and the empty scene gives the item back
  };
  // The Kali1, ForDetal2 and B7 zones refuse nothing aloud: the press goes on, the empty scene
  // behind gives the item back, and no WrongPlace sound plays. In a hidden-object scene the
  // refusal sound plays without a caption. Altar3 has its own caption only for Item_S2_RisQuest.
  const Case cases[] = {
      {"Zone_Box", "Item_Wrong", game_state::GamePlay, "Not here", true},
      {"Zone_Box", "Item_Wrong", game_state::MiniGame, "", true},
      {"Zone_S2_Altar3", "Item_S2_RisQuest", game_state::GamePlay, "Not on the altar", true},
      {"Zone_S2_Altar3", "Item_Wrong", game_state::GamePlay, "Not here", true},
      {"Zone_S2_Kali1", "Item_Wrong", game_state::GamePlay, "", false},
      {"Zone_S3_10_ForDetal2", "Item_Wrong", game_state::GamePlay, "", false},
      {"Zone_S2_B7", "Item_Wrong", game_state::GamePlay, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ZonesID) + " " + c.Held + " state " + std::to_string(c.State));
    ZoneGame g("", c.ZonesID);
    TLevelItem& held = g.Entry(g.s, "Item_Wrong");
    // Renaming the wrong item's ItemsID lets the id-specific refusal rules be reached without
    // adding another item.
    held.ItemsID = c.Held;
    g.Game.State = c.State;
    EXPECT_TRUE(g.UseOnZone(held));  // a zone was hit either way
    EXPECT_EQ(g.Game.ItemInHand, nullptr);
    EXPECT_EQ(held.FlightTo, held.HomePos);
    const std::vector<std::string> sounds = g.SoundEvents();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WrongPlace"), c.Refused ? 1 : 0);
    if (*c.Caption != 0) {
      // Refusal captions are expected to last 5000 ms, not the per-byte time: "Not here" by that
      // rule would last 8 × 70 + 1000 = 1560.
      EXPECT_TRUE(g.ShowsTopCaption(c.Caption, 5000));
    } else {
      EXPECT_TRUE(g.ShowsNoTopCaption());
    }
    // A refused item never uses up the zone.
    EXPECT_EQ(g.Zone().Enable, 1);
  }
}

TEST(TGame_MouseDownInGame, ASilentZoneLeavesTheItemToTheNextZone) {
  SceneClickFixture g;
  // Both zones cover the same square. The jewel zone is listed first and takes Item_Gem, so the
  // key held over it must pass on to Zone_Lock.
  const int32_t s = g.Enter("z", "<Items><I ItemsID=\"Item_Key\" PictureOnPanel=\"p4.png\"/></Items><Zones>"
                                 "<Z ItemsID=\"Item_Gem\" ZonesID=\"Zone_S2_for_Jewel1\" Poligon1=\"" +
                                     EpisodeFixture::Square(100, 100, 50) + "\"/>"
                                 "<Z ItemsID=\"Item_Key\" ZonesID=\"Zone_Lock\" Poligon1=\"" +
                                     EpisodeFixture::Square(100, 100, 50) + "\"/></Zones>");
  TLevelItem& key = g.Entry(s, "Item_Key");
  g.Hold(key);
  key.PicturePos = {118, 118};
  EXPECT_TRUE(g.Click(120, 120));
  EXPECT_EQ(key.Kind, 4);
  // The first zone, passed over, stays enabled.
  EXPECT_EQ(g.Entry(s, "Item_Gem").Enable, 1);
}

TEST(TGame_MouseDownInGame, ZonesWithoutItems) {
  struct Case {
    const char* Name;
    // Attributes are spliced into the zone tag, EnableAfter is the zone's Enable after the press,
    // and Sounds lists every sound in the order played.
    const char* Attributes;
    bool Result;
    uint8_t EnableAfter;
    std::vector<std::string> Sounds;
  };
  // A zone with no ItemsID needs an item, so a press without one gives its caption and a click
  // sound and leaves it enabled. The DoorClose caption swaps that sound for WrongPlace. A script's
  // own sound replaces Quest_PlaceItem1.
  const Case cases[] = {
      {"none", "ItemsID=\"none\"", true, 0, {"Quest_PlaceItem1"}},
      {"needs an item", "CaptionID=\"RSTest:Closed\"", true, 1, {"ClickOnPicture"}},
      {"locked door", "ItemsID=\"none\" CaptionID=\"RSGameConstants:DoorClose\"", true, 1, {"WrongPlace"}},
      {"a script plays its own sound", "ItemsID=\"none\"><Scripts><A Action=\"PlaySound\" ItemID=\"Click\"/></Scripts></Z",
       true, 0, {"Click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SceneClickFixture g;
    const int32_t s = g.Enter("z", std::string("<Zones><Z ZonesID=\"Zone_Door\" Poligon1=\"") +
                                       EpisodeFixture::Square(100, 100, 50) + "\" " + c.Attributes + "/></Zones>");
    EXPECT_EQ(g.Click(120, 120), c.Result);
    // The zone is the scene's only entry, so index 0 is the zone.
    EXPECT_EQ(g.Game.Scenes[static_cast<size_t>(s)].Items[0].Enable, c.EnableAfter);
    EXPECT_EQ(g.SoundEvents(), c.Sounds);
  }
}

TEST(TGame_MouseDownInGame, ACellReactsOnce) {
  // The zone takes no item and stays enabled, so only CellUsed can stop a second reaction.
  ZoneGame g("Cell=\"True\" StayEnable=\"True\"", "Zone_Box", "z", "none");
  EXPECT_TRUE(g.Click(120, 120));
  EXPECT_EQ(g.Zone().CellUsed, 1);
  EXPECT_EQ(g.Shell.SavePlayerCalls.size(), 1u);
  // The second press finds the cell used: it returns false and saves nothing.
  EXPECT_FALSE(g.Click(120, 120));
  EXPECT_EQ(g.Shell.SavePlayerCalls.size(), 1u);
}

TEST(TGame_MouseDownInGame, TheFlyOverCoversWhatLiesBelowItWhileVisible) {
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    SceneClickFixture g;
    const int32_t s = g.Enter("s4_13_1", "<Pictures><P ItemsID=\"Pict_Fly\" ZonesID=\"Zone_S4_13_1_OverFly\" Poligon1=\"" +
                                             EpisodeFixture::Square(100, 100, 50) + "\"/></Pictures>" + WholeSceneZone);
    // The fly-over picture is listed before the whole-scene zone and covers 100..150, so the press
    // at 120,120 falls on both.
    g.Entry(s, "Pict_Fly").Visible = visible ? 1 : 0;
    EXPECT_TRUE(g.Click(120, 120));
    // While the picture is visible it covers the zone below, and the zone stays enabled. Hidden,
    // it lets the press reach the zone.
    EXPECT_EQ(g.Entry(s, "none").Enable, visible ? 1 : 0);
  }
}

TEST(TGame_MouseDownInGame, TheMosaicRunsItsScriptsBeforeItIsUsed) {
  SceneClickFixture g;
  g.Enter("m", "<Zones><Z ItemsID=\"none\" ZonesID=\"Zone_S2_Mosaik2\" Poligon1=\"" + EpisodeFixture::Square(100, 100, 50) +
                   "\"><Scripts><A Action=\"PlaySound\" ItemID=\"Stone\"/></Scripts></Z></Zones>");
  EXPECT_TRUE(g.Click(120, 120));
  // Once before the use, whose scripts reported nothing, and once in it.
  EXPECT_EQ(g.SoundEvents(), (std::vector<std::string>{"Stone", "Stone"}));
}

TEST(TGame_MouseDownInGame, ATransitionTakenPutsTheTalkAndTheTopCaptionAway) {
  SceneClickFixture g;
  // The target scene w2 must exist before w1 is entered, or the way would lead nowhere.
  g.AddScene("w2", "");
  const int32_t s = g.Enter("w1", "<Perehods><T ItemsID=\"Way\" SceneID=\"w2\" Poligon1=\"" + EpisodeFixture::Square(100, 100, 50) +
                                     "\"/></Perehods>" + WholeSceneZone);
  ShowWidget(g, "WGame_Dialog1", "TZanEffectLabel");
  ShowWidget(g, "WGame_Figure1", "TZanFigure");
  ShowWidget(g, "WGame_TFTopHint", "TZanForm");
  g.Interface.AddObject("WGame_LTopHint", "", "TZanLabel");
  // The alpha values of 40 make the resets to 255 below observable.
  for (const char* widget : {"WGame_Dialog1", "WGame_LTopHint"}) g.Interface.SetObjectProperty(widget, "PictureAlpha", "40");
  g.Interface.SetObjectProperty("WGame_Figure1", "LineAlpha", "40");
  // Setting both top-hint times shows that taking the way clears them.
  g.Game.TopHintShownAt = g.Now() + -100;
  g.Game.TopHintSlideStart = g.Now() + -100;
  g.Game.TopHintDuration = 3000;
  // The way is taken, but Click still returns false, and the zone under the way is not reached.
  EXPECT_FALSE(g.Click(120, 120));
  EXPECT_EQ(g.Entry(s, "none").Enable, 1);
  // The talk bubble, its figure and the top-hint form are all hidden, and each failure names its
  // widget.
  for (const char* widget : {"WGame_Dialog1", "WGame_Figure1", "WGame_TFTopHint"}) EXPECT_EQ(g.Widget(widget, "Visible"), "False") << widget;
  EXPECT_EQ(g.Widget("WGame_Dialog1", "PictureAlpha"), "255");
  EXPECT_EQ(g.Widget("WGame_LTopHint", "PictureAlpha"), "255");
  EXPECT_EQ(g.Widget("WGame_Figure1", "LineAlpha"), "255");
  EXPECT_FALSE(g.Game.TopHintShownAt.IsSet());
  EXPECT_FALSE(g.Game.TopHintSlideStart.IsSet());
}

// A double click's second press used to act on what lay under the thing its first press had just
// taken or used: a second item, the zone below, a step into the scene a way led to, or, in a
// search, a miss. The dispatcher says which presses acted, and the shell keeps the rest of their
// run of clicks from play; a puzzle's move on the scene does not count, so a double click on a
// cannon of the ropes still turns it twice.
TEST(TGame_MouseDownInGame, SaysWhetherThePressFoundTookOrUsedSomething) {
  using F = SceneClickFixture;
  const std::string cup =
      "<Items><I ItemsID=\"Item_Cup\" Picture=\"p16.png\" PicturePos=\"100,100\" "
      "PictureOnPanel=\"p4.png\"/></Items>";
  const std::string caption =
      "<Pictures><P ItemsID=\"Pict_Top\" Picture=\"p16.png\" PicturePos=\"100,100\" "
      "CaptionID=\"RSTest:Lamp\"/></Pictures>";
  const std::string way =
      "<Perehods><T ItemsID=\"Way\" SceneID=\"w2\" Poligon1=\"" + F::Square(100, 100, 50) + "\"/></Perehods>";
  const std::string cannon =
      "<Zones><Z ItemsID=\"none\" ZonesID=\"Zone_S2_8_Cannon1\" Poligon1=\"" + F::Square(80, 80, 40) + "\"/></Zones>";
  // Each helper arranges one case after the scene is entered: none does nothing, hold puts the cup
  // in the hand, message shows a modal window, and ropes gives the cannon a node to turn.
  const auto none = [](F&) {};
  const auto hold = [](F& g) { g.Hold(g.Entry(g.Game.CurrentScene, "Item_Cup")); };
  const auto message = [](F& g) {
    ShowWidget(g, "WMessageWindow", "TZanForm");
    g.Interface.ShowModal("WMessageWindow");
  };
  const auto ropes = [](F& g) {
    // One node with two pairs of angles is enough for the cannon on s2_8 to act on.
    tNode rope;
    rope.AnglesA = {0, 90};
    rope.AnglesB = {180, 90};
    g.Game.Nodes = {rope};
  };
  struct Case {
    const char* Name;
    const char* Scene;
    std::string Body;
    std::function<void(F&)> Arrange;
    TPoint At;
    bool Acted;
  };
  // The presses that count as having acted are: a collection, a find in a search, a caption, a
  // zone use, a way taken, and a give-back made by pressing on the panel. A give-back by pressing
  // on nothing, a guard, and a puzzle move on the scene do not count.
  const Case cases[] = {
      {"an item collected", "k", cup, none, {105, 105}, true},
      {"an item found in a search", "k", cup, [](F& g) { g.Game.State = game_state::MiniGame; }, {105, 105}, true},
      {"a picture's caption", "c", caption, none, {105, 105}, true},
      {"a zone used", "z", WholeSceneZone, none, {400, 300}, true},
      {"a way taken", "w1", way, [](F& g) { g.AddScene("w2", ""); }, {120, 120}, true},
      {"the held item given back on the panel", "k", cup, hold, {130, 597}, true},
      {"nothing there", "e", "", none, {400, 300}, false},
      {"the held item given back by a press on nothing", "k", cup, hold, {400, 300}, false},
      {"a message over play", "z", WholeSceneZone, message, {400, 300}, false},
      {"the code drum", "z", WholeSceneZone, [](F& g) { g.Game.DrumOpen = 1; }, {400, 300}, false},
      {"a cannon of the ropes turned", "s2_8", cannon, ropes, {100, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    F g;
    g.Enter(c.Scene, c.Body);
    c.Arrange(g);
    // Click's own result is ignored here. PressActed is read instead, because the two differ: for
    // example, the caption case returns false but has acted.
    g.Click(c.At.X, c.At.Y);
    EXPECT_EQ(g.Game.PressActed, c.Acted);
  }
}
