/*
 * Tests the scene-specific click rules of the game screen through SceneClickFixture. Each test
 * builds a scene from XML with Enter or AddScene, holds items where needed, clicks points with
 * Click, and then checks the items, game fields, effects, sound events, log lines and player saves
 * the rule leaves behind. Zone builds a 40-pixel square zone at a given corner, so the tests click
 * 20 pixels inside it. FolderGame, WellGame, CannonGame and EarlyUseGame each set up one puzzle's
 * scene and state. Several tests also pin the order of steps, such as scripts running before a
 * close-up, or a panel's pending grid puzzle being cleared when the scene is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Numbers.h"
#include "effects/ZanFXParticles.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceObject.h"
#include "platform/Input.h"
#include "support/SceneClickFixture.h"

namespace {

// The first argument fills ItemsID, so "none" is passed where the zone takes no held item. Extra
// attributes go into the tag before it closes.
std::string Zone(const std::string& accepts, const std::string& zonesID, int32_t x, int32_t y,
                 const std::string& extra = "") {
  return "<Z ItemsID=\"" + accepts + "\" ZonesID=\"" + zonesID + "\" Poligon1=\"" + EpisodeFixture::Square(x, y, 40) +
         "\" " + extra + "/>";
}

// True when an effect of that name is in the named list.
bool HasEffect(const SceneClickFixture& g, const std::string& name, const std::string& list) {
  return g.Effects.GetEffectFromList(name, list) != nullptr;
}

int32_t Count(const std::vector<std::string>& values, const std::string& value) {
  return static_cast<int32_t>(std::count(values.begin(), values.end(), value));
}

// Where in the log the first message with that text stands; -1 when none.
int32_t LogPosition(const LogCapture& log, const std::string& text) {
  // The messages are copied once and searched in order, so a repeated text reports its earliest
  // position.
  const std::vector<std::string> messages = log.Messages();
  const auto at = std::find(messages.begin(), messages.end(), text);
  return at == messages.end() ? -1 : static_cast<int32_t>(at - messages.begin());
}

}  // namespace

// A letter found is an act of the press, which a double click's second press used to go past.
TEST(SceneClickRules, AScrollLetterFliesToThePanel) {
  SceneClickFixture g;
  for (const char* effect : {"efPanelScrollAction1.xml", "efPanelScrollAction2.xml"}) g.RegisterEffect(effect);
  // The zone sits under the letter and keeps StayEnable, so a click that misses the letter falls
  // through to it and leaves it enabled.
  const int32_t s = g.Enter("l", "<Zones>" + Zone("none", "Zone_Under", 190, 190, "StayEnable=\"True\"") + "</Zones>");
  // With 30-pixel tiles, the letter at (200, 200) takes clicks from 200 to 225, so (226, 200)
  // misses it and (225, 225) hits it.
  g.Game.LetterTileWidth = 30;
  g.Game.LetterTileHeight = 30;
  // Episode 2 selects which words the find may complete. Tile 1 is moved to word 1 below, so it
  // belongs to another episode.
  g.Game.Player.Episode = 2;
  TSceneLetter letter;
  letter.Letter = u"Ж";
  letter.Pos = {200, 200};
  letter.SceneIndex = s;
  letter.Hidden = 1;
  letter.EffectName = "Letter0";
  g.Game.SceneLetters = {letter};
  // The letter's sparkle is put in the scene's list so the test can see the find remove it.
  g.Effects.AddEffectToList("Letter0", "Game1_l", "efStarOnQuest.xml", g.Now(), 200, 200);
  g.Game.Level.WordPics.resize(4);
  // All four tiles show the same letter. Tile 0 is already found and tile 1 belongs to word 1, so
  // a single find marks tile 2 and leaves tile 3 unfound.
  for (TWordPic& tile : g.Game.Level.WordPics) tile.Letter = u"Ж", tile.Word = 2;
  g.Game.Level.WordPics[0].Found = true;
  g.Game.Level.WordPics[1].Word = 1;

  EXPECT_TRUE(g.Click(226, 200));  // the tile is 5 pixels smaller than its size: the zone below takes it
  EXPECT_EQ(g.Game.SceneLetters[0].Flying, 0);
  // Sounds from the miss are dropped, so only the find's sound is checked afterwards.
  g.Sound.Effects.clear();

  EXPECT_FALSE(g.Click(225, 225));
  const TSceneLetter& found = g.Game.SceneLetters[0];
  EXPECT_EQ(found.Flying, 1);
  EXPECT_TRUE(g.Game.PressActed);
  EXPECT_EQ(found.FlightFrom, (TPoint{200, 200}));
  // The letter flies from its place in the scene to (96, 515) in 1000 ms, while both panel effects
  // play in the scene's Game2 list.
  EXPECT_EQ(found.FlightTo, (TPoint{96, 515}));
  EXPECT_EQ(found.FlightStart, plat::Tick(g.Now()));
  EXPECT_EQ(found.FlightEnd, plat::Tick(g.Now() + 1000));
  EXPECT_TRUE(HasEffect(g, "efPanelScrollAction1.xml", "Game2_l"));
  EXPECT_TRUE(HasEffect(g, "efPanelScrollAction2.xml", "Game2_l"));
  EXPECT_FALSE(HasEffect(g, "Letter0", "Game1_l"));
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"FindLetter"});
  const std::vector<TWordPic>& tiles = g.Game.Level.WordPics;
  EXPECT_FALSE(tiles[1].Found);  // another episode's word
  EXPECT_TRUE(tiles[2].Found);
  EXPECT_FALSE(tiles[3].Found);
  EXPECT_EQ(g.Entry(s, "none").Enable, 1);

  // A letter already on its way is not found twice.
  EXPECT_TRUE(g.Click(225, 225));
  EXPECT_FALSE(tiles[3].Found);
}

namespace {

// The folder close-up over scene s1_8 with the folders of s1_1.
struct FolderGame : SceneClickFixture {
  // An open folder close-up (kind 2) with FolderHole set is the state in which the tattoo can be
  // placed. The home position given to the first folder lets the test see it copied to the second.
  FolderGame() {
    for (const char* effect : {"efs1_1_Papka.xml", "efPlaceObjectQuest.xml"}) RegisterEffect(effect);
    s1_1 = AddScene("s1_1", "<Items><I ItemsID=\"Item_S1_1_Papka\" Picture=\"p4.png\" PicturePos=\"300,310\"/>"
                            "<I ItemsID=\"Item_S1_1_Papka2\" Picture=\"p4.png\" Visible=\"False\" Enable=\"False\"/>"
                            "<I ItemsID=\"Item_S1_Pencil\" PictureOnPanel=\"p4.png\"/></Items>");
    Enter("s1_8", "<Items><I ItemsID=\"Item_S1_TattooQuest\" PictureOnPanel=\"p4.png\"/>"
                  "<I ItemsID=\"Item_S1_PencilQuest\" PictureOnPanel=\"p4.png\"/></Items>");
    Game.CloseUpOpen = 1;
    Game.CloseUpKind = 2;
    Game.FolderHole = 1;
    Entry(s1_1, "Item_S1_1_Papka").HomePos = {30, 31};
  }
  // Takes the entry from the current scene into the hand and returns it, so a test can check it
  // once used.
  TLevelItem& Held(const std::string& id) {
    TLevelItem& item = Entry(Game.CurrentScene, id);
    Hold(item);
    return item;
  }
  int32_t s1_1 = 0;
};

}  // namespace

TEST(SceneClickRules, TheTattooGoesIntoTheFolder) {
  FolderGame g;
  TLevelItem& tattoo = g.Held("Item_S1_TattooQuest");
  // Having the pencil in the inventory is what makes the new folder show its star in the last
  // check.
  g.Game.Player.Items.push_back(&g.Entry(g.s1_1, "Item_S1_Pencil"));
  // The folder's edge lies between x 406 and 407, so the first click misses and the tattoo stays
  // in hand.
  EXPECT_FALSE(g.Click(406, 300));  // outside the folder
  EXPECT_EQ(g.Game.ItemInHand, &tattoo);
  EXPECT_FALSE(g.Click(407, 300));
  EXPECT_EQ(g.Game.FolderHole, 0);
  EXPECT_EQ(tattoo.Kind, 4);
  EXPECT_EQ(g.Game.ItemInHand, nullptr);
  EXPECT_TRUE(HasEffect(g, "efPlaceObjectQuest.xml_papka", "Game2_s1_8"));
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"Quest_PlaceItem1"});
  const TLevelItem& old = g.Entry(g.s1_1, "Item_S1_1_Papka");
  // The first folder is hidden, and the second takes over its place, its home and the FolderItem
  // pointer.
  TLevelItem& next = g.Entry(g.s1_1, "Item_S1_1_Papka2");
  EXPECT_EQ(old.Visible + old.Enable + old.ZoneStar, 0);
  EXPECT_EQ(g.Game.FolderItem, &next);
  EXPECT_EQ(next.PicturePos, (TPoint{300, 310}));
  EXPECT_EQ(next.HomePos, (TPoint{30, 31}));
  EXPECT_EQ(next.Visible, 1);
  EXPECT_EQ(next.Enable, 1);
  EXPECT_EQ(next.ZoneStar, 1);  // the pencil is in the inventory
}

TEST(SceneClickRules, ThePencilRubsTheFolder) {
  FolderGame g;
  g.Interface.AddObject("WGame_BClose", "", "TZanLabel");
  g.Interface.SetObjectProperty("WGame_BClose", "Visible", "True");
  TLevelItem& pencil = g.Held("Item_S1_PencilQuest");
  // Until the folder with the hole is visible, the pencil is not spent and keeps kind 1.
  EXPECT_FALSE(g.Click(500, 300));  // the folder with the hole is not out yet
  EXPECT_EQ(pencil.Kind, 1);
  TLevelItem& folder = g.Entry(g.s1_1, "Item_S1_1_Papka2");
  folder.Visible = 1;
  // The pencil is taken into the hand again after the failed use.
  g.Held("Item_S1_PencilQuest");
  EXPECT_FALSE(g.Click(607, 434));
  EXPECT_EQ(pencil.Kind, 4);
  EXPECT_EQ(g.Game.ItemInHand, nullptr);
  EXPECT_TRUE(HasEffect(g, "efs1_1_Papka.xml", "Game1_s1_8"));
  EXPECT_EQ(folder.Visible + folder.Enable + folder.ZoneStar, 0);
  // Step 2170 is armed 2000 ms ahead, the close button is hidden, and later effects are drawn over
  // the close-up.
  EXPECT_EQ(g.Game.SequenceStep, 2170);
  EXPECT_EQ(g.Game.SequenceDue, plat::Tick(g.Now() + 2000));
  EXPECT_EQ(g.Widget("WGame_BClose", "Visible"), "False");
  EXPECT_EQ(g.Game.EffectsOverCloseUp, 1);
}

namespace {

// Scene s1_5 with two boards over the well, the lantern held; s1_4 leads there.
struct WellGame : SceneClickFixture {
  // Board S1_d1 starts disabled under the enabled S1_d2, whose script shows a caption. The way on
  // to s1_6 starts closed. The way from s1_4 keeps a star so the test can see it cleared once the
  // well opens.
  WellGame() {
    RegisterEffect("efOpenDoor_s1_5.xml");
    s1_4 = AddScene("s1_4", "<Perehods><T ItemsID=\"s1_4-s1_5\" Poligon1=\"" + Square(0, 0, 10) + "\"/></Perehods>");
    s1_5 = Enter("s1_5", "<Pictures><P ItemsID=\"S1_d1\" Picture=\"p16.png\" PicturePos=\"100,100\" Enable=\"False\"/>"
                         "<P ItemsID=\"S1_d2\" Picture=\"p16.png\" PicturePos=\"200,200\">"
                         "<Scripts><A Action=\"ShowCaption\" CaptionID=\"RSTest:Lamp\"/></Scripts></P></Pictures>"
                         "<Items><I ItemsID=\"Item_S1_FonarQuest\" PictureOnPanel=\"p4.png\"/></Items>"
                         "<Zones>" + Zone("none", "Zone_S1_Well1", 500, 500) + "</Zones>"
                         "<Perehods><T ItemsID=\"s1_5-s1_6\" Enable=\"False\" Poligon1=\"" + Square(600, 100, 40) +
                         "\"/></Perehods>");
    Entry(s1_4, "s1_4-s1_5").ZoneStar = 1;
    Hold(Entry(s1_5, "Item_S1_FonarQuest"));
    // A track start is set so that the skip to the next track, PlaylistPauseSkipped, can be
    // observed.
    Game.PlaylistTrackStart = plat::Tick(77);
  }
  TLevelItem& Lantern() { return Entry(s1_5, "Item_S1_FonarQuest"); }
  // The well is a zone, so it is looked up with mode 2.
  TLevelItem& Well() {
    TLevelItem* well = nullptr;
    Game.GetItemInScene(s1_5, "Zone_S1_Well1", well, 2);
    return *well;
  }
  int32_t s1_4 = 0;
  int32_t s1_5 = 0;
};

}  // namespace

// A board taken off is an act of the press: a double click's second press used to take off the
// board behind it, or go through the way the last one opened.
TEST(SceneClickRules, TheBoardsOfTheWellComeOffLastFirst) {
  WellGame g;
  // The enabled board covers the well, so the click neither spends the lantern nor counts as an
  // act of the press.
  EXPECT_FALSE(g.Click(520, 520));  // the enabled board takes every click, and the lantern stays
  EXPECT_EQ(g.Game.ItemInHand, &g.Lantern());
  EXPECT_EQ(g.Well().Enable, 1);
  EXPECT_FALSE(g.Game.PressActed);
  EXPECT_FALSE(g.Click(101, 101));  // the first board is not free yet
  EXPECT_EQ(g.Entry(g.s1_5, "S1_d1").Kind, 0);

  // Taking off the top board spends it and starts its fade for 500 ms. It also enables the board
  // below, runs its caption script and marks the press as acted, while the lantern stays in hand.
  EXPECT_FALSE(g.Click(205, 205));
  const TLevelItem& second = g.Entry(g.s1_5, "S1_d2");
  EXPECT_EQ(second.Kind, 4);
  EXPECT_EQ(second.Enable, 0);
  EXPECT_EQ(second.FadeOutAt, plat::DueTick(plat::Tick(g.Now() + 500)));
  EXPECT_EQ(g.Entry(g.s1_5, "S1_d1").Enable, 1);
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"Quest0_PutTimber"});
  EXPECT_TRUE(g.ShowsTopCaption("An old lamp", 500));
  EXPECT_EQ(g.Game.ItemInHand, &g.Lantern());
  EXPECT_TRUE(g.Game.PressActed);

  // The last board opens the well. The well is disabled, the way on is enabled with its door
  // effect and one door sound, the playlist moves on, and the lantern is spent and moved out of
  // sight to (1000, 1000).
  EXPECT_FALSE(g.Click(105, 105));
  EXPECT_EQ(g.Well().Enable, 0);
  EXPECT_EQ(g.Entry(g.s1_5, "s1_5-s1_6").Enable, 1);
  EXPECT_TRUE(HasEffect(g, "efOpenDoor_s1_5.xml", "Game2_s1_5"));
  EXPECT_EQ(Count(g.SoundEvents(), "OpenNewDoor"), 1);
  EXPECT_TRUE(g.Game.PlaylistPauseSkipped);
  EXPECT_EQ(g.Lantern().Kind, 4);
  EXPECT_EQ(g.Lantern().PicturePos, (TPoint{1000, 1000}));
  EXPECT_EQ(g.Lantern().Visible, 0);
  EXPECT_EQ(g.Game.ItemInHand, nullptr);
  EXPECT_EQ(g.Entry(g.s1_4, "s1_4-s1_5").ZoneStar, 0);
}

TEST(SceneClickRules, TheScrollUnderTheKeysIsPassedOver) {
  SceneClickFixture g;
  const int32_t s = g.Enter("s2_2", "<Items><I ItemsID=\"Item_S2_2_Scroll\" Picture=\"p16.png\" PicturePos=\"100,100\"/>"
                                    "<I ItemsID=\"Item_S2_2_Keys\" Picture=\"p4.png\" PicturePos=\"104,104\"/></Items>");
  // The keys lie over the scroll, so the first click takes only the keys and the second reaches
  // the scroll.
  EXPECT_TRUE(g.Click(105, 105));
  EXPECT_EQ(g.Entry(s, "Item_S2_2_Keys").Enable, 0);
  EXPECT_EQ(g.Entry(s, "Item_S2_2_Scroll").Enable, 1);
  EXPECT_TRUE(g.Click(105, 105));
  EXPECT_EQ(g.Entry(s, "Item_S2_2_Scroll").Enable, 0);

  // Beside the keys the scroll is taken at once.
  SceneClickFixture h;
  const int32_t t = h.Enter("s2_2", "<Items><I ItemsID=\"Item_S2_2_Scroll\" Picture=\"p16.png\" PicturePos=\"100,100\"/>"
                                    "<I ItemsID=\"Item_S2_2_Keys\" Picture=\"p4.png\" PicturePos=\"104,104\"/></Items>");
  // (114, 114) lies beside the keys' picture but still on the scroll, so one click takes the
  // scroll.
  EXPECT_TRUE(h.Click(114, 114));
  EXPECT_EQ(h.Entry(t, "Item_S2_2_Scroll").Enable, 0);
}

namespace {

// The rope scene with cannons 1, 2 and 13, and one rope whose ends have three and two angles.
struct CannonGame : SceneClickFixture {
  // Cannon 2n - 1 turns end A and cannon 2n turns end B of rope n - 1, so cannons 1 and 2 act on
  // rope 0. Cannon 13 would need a seventh rope, and CannonX has no number. The rope's end A has
  // three angles and starts at index 0, and end B has two and starts at index 1.
  CannonGame() {
    s = Enter("s2_8", "<Zones>" + Zone("none", "Zone_S2_8_Cannon1", 0, 0, "StayEnable=\"True\"") +
                          Zone("none", "Zone_S2_8_Cannon2", 100, 0, "StayEnable=\"True\"") +
                          Zone("none", "Zone_S2_8_Cannon13", 200, 0, "StayEnable=\"True\"") +
                          Zone("none", "Zone_S2_8_CannonX", 300, 0, "StayEnable=\"True\"") + "</Zones>");
    tNode rope;
    rope.AnglesA = {10, 20, 30};
    rope.DirA = 1;
    rope.AnglesB = {5, 6};
    rope.IndexB = 1;
    rope.DirB = 1;
    Game.Nodes = {rope};
    // The fixture's button is passed by address, so a test can switch to a right press before
    // clicking.
    Game.Services.MouseButton = &Button;
  }
  plat::TMouseButton Button = plat::TMouseButton::mbLeft;
  int32_t s = 0;
};

}  // namespace

TEST(SceneClickRules, CannonsTurnTheirRopesEnds) {
  CannonGame g;
  const tNode& rope = g.Game.Nodes[0];
  // The click steps end A from index 0 to 1, records the old angle 10, and starts a 500 ms turn on
  // that end only.
  EXPECT_TRUE(g.Click(10, 10));
  EXPECT_EQ(rope.IndexA, 1);
  EXPECT_EQ(rope.PrevAngleA, 10);
  EXPECT_EQ(rope.MoveStartA, plat::Tick(g.Now()));
  EXPECT_EQ(rope.MoveEndA, plat::Tick(g.Now() + 500));
  EXPECT_EQ(rope.MovingA, 1);
  EXPECT_EQ(rope.MovingB, 0);
  g.Click(10, 10);
  // The index goes from 1 to 2 and then to 3, which is past the three angles. It bounces to 1 with
  // direction -1, and the angle it left was 30.
  g.Click(10, 10);  // past the last angle it turns back
  EXPECT_EQ(rope.IndexA, 1);
  EXPECT_EQ(rope.DirA, -1);
  EXPECT_EQ(rope.PrevAngleA, 30);

  // End B steps from 1 to 2, past its two angles, so it bounces to 0. The next click steps to -1
  // and bounces back to 1 with direction 1.
  EXPECT_TRUE(g.Click(110, 10));  // cannon 2 turns the other end of the same rope
  EXPECT_EQ(rope.IndexB, 0);
  EXPECT_EQ(rope.DirB, -1);
  g.Click(110, 10);  // below the first angle it turns back
  EXPECT_EQ(rope.IndexB, 1);
  EXPECT_EQ(rope.DirB, 1);

  const tNode before = rope;
  EXPECT_TRUE(g.Click(210, 10));  // cannon 13 has no rope
  EXPECT_EQ(rope.IndexA, before.IndexA);
  EXPECT_EQ(rope.IndexB, before.IndexB);

  // Once the puzzle is complete, cannon clicks no longer turn any end.
  g.Game.NodesComplete = 1;
  g.Click(10, 10);
  EXPECT_EQ(rope.IndexA, before.IndexA);
}

// The game screen gives a right press to the held item and never to the click dispatch: this
// drives the rule with one directly, for the reverse turn the rule keeps.
TEST(SceneClickRules, TheRopeRuleGivenARightPressDirectlyTurnsTheEndBack) {
  CannonGame g;
  const tNode& rope = g.Game.Nodes[0];
  // The left click leaves index 1 with direction 1. The right press then steps one back, to 0,
  // flips the direction to -1 and records the angle 20 it left.
  g.Click(10, 10);
  ASSERT_EQ(rope.IndexA, 1);
  g.Button = plat::TMouseButton::mbRight;
  EXPECT_TRUE(g.Click(10, 10));
  EXPECT_EQ(rope.IndexA, 0);
  EXPECT_EQ(rope.DirA, -1);
  EXPECT_EQ(rope.PrevAngleA, 20);
}

TEST(SceneClickRules, CannonsWithoutRopesOrAnglesTurnNothing) {
  CannonGame g;
  // With one angle on end A, both stepping out and bouncing back land on index 0. An empty list on
  // end B leaves its index and moving flag untouched while the click is still taken.
  g.Game.Nodes[0].AnglesA = {40};
  g.Game.Nodes[0].AnglesB.clear();
  g.Click(10, 10);
  EXPECT_EQ(g.Game.Nodes[0].IndexA, 0);  // a single angle has nowhere to go
  g.Click(10, 10);
  EXPECT_EQ(g.Game.Nodes[0].IndexA, 0);
  EXPECT_TRUE(g.Click(110, 10));
  EXPECT_EQ(g.Game.Nodes[0].IndexB, 1);
  EXPECT_EQ(g.Game.Nodes[0].MovingB, 0);
  g.Game.Nodes.clear();  // the scene was never entered with its ropes laid out
  EXPECT_TRUE(g.Click(10, 10));

  // A cannon zone with no number is not taken by the rule, and the rule logs under
  // MouseDownInGame.
  EXPECT_FALSE(g.Click(310, 10));  // a cannon without a number
  EXPECT_TRUE(g.Log.Contains("TGame.MouseDownInGame"));
}

TEST(SceneClickRules, CloseUpOpenersAndSpecialEntries) {
  struct Case {
    const char* ItemsID;
    bool Caption;
    const char* Hint;  // the lock it opens, "" none; the scene checks act on their used item only (their own tests)
    bool Sound;  // "ClickOnPicture" follows
  };
  // Each entry is a picture clicked once: Caption says whether it carries a caption, Hint names
  // the lock it should open, and Sound says whether a click sound follows.
  const Case cases[] = {
      {"Item_S1_Doctor", true, "TGame.CreateLock(1)", true},
      {"Item_S1_Doctor", false, "", false},  // it needs a caption
      {"Item_S2_2_Scroll", false, "TGame.CreateLock(3)", true},
      {"Item_S3_3_Panel", false, "TGame.CreateLock(7)", true},
      {"Pict_S3_4_Bag", false, "TGame.CreateLock(9)", true},
      {"Pict_S3_8_ForCode", false, "TGame.CreateLock(10)", true},
      {"Pict_S3_10_Pult", false, "TGame.CreateLock(11)", true},
      {"Pict_S3_6_Maneken", false, "TGame.CreateLock(12)", true},
      {"Pict_S3_8_Safe", false, "TGame.CreateLock(13)", true},
      {"Pict_S4_15_Svitok", false, "TGame.CreateLock(14)", true},
      {"Pict_S4_14_Book", false, "TGame.CreateLock(15)", true},
      {"Pict_S3_10_Magazin", true, "", false},  // opens the magazine: state 31 below
      {"s2_0-s2_4_Door1", false, "", true},
      {"Pict_S3_8_Other", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ItemsID) + (c.Caption ? " with caption" : ""));
    SceneClickFixture g;
    const std::string caption = c.Caption ? " CaptionID=\"RSTest:Lamp\"" : "";
    g.Enter("o", std::string("<Pictures><P ItemsID=\"") + c.ItemsID + "\" Picture=\"p16.png\" PicturePos=\"100,100\"" +
                     caption + "/></Pictures>");
    EXPECT_FALSE(g.Click(105, 105));
    // Only entries whose hint names a lock expect an open close-up, of the kind given by the
    // number in the hint.
    const bool lock = std::string_view(c.Hint).starts_with("TGame.CreateLock(");
    if (lock) {
      EXPECT_EQ("TGame.CreateLock(" + IntToStr(g.Game.CloseUpKind) + ")", c.Hint);
    }
    EXPECT_EQ(g.Game.CloseUpOpen, lock ? 1 : 0);
    // State 31 is reached only by the magazine with a caption, and every other case leaves State
    // at 1.
    EXPECT_EQ(g.Game.State, std::string(c.ItemsID) == "Pict_S3_10_Magazin" && c.Caption ? 31 : 1);
    EXPECT_EQ(g.SoundEvents().empty(), !c.Sound);
    // The caption is expected on top for 1770 ms only where a caption exists and the click sound
    // follows.
    EXPECT_EQ(g.ShowsTopCaption("An old lamp", 1770), c.Caption && c.Sound);
  }
}

TEST(SceneClickRules, TheControlPanelRunsItsScriptsBeforeItsCloseUp) {
  SceneClickFixture g;
  g.Enter("o", "<Pictures><P ItemsID=\"Pict_S0_Panel\" Picture=\"p16.png\" PicturePos=\"100,100\">"
               "<Scripts><A Action=\"ChangeVisible\" ItemID=\"Pict_Gone\"/></Scripts></P></Pictures>");
  g.Click(105, 105);
  // The script's missing target and the close-up's missing effect template both leave log lines,
  // so their order in the log gives the order in which the two ran.
  const int32_t scripts = LogPosition(g.Log, "RunItemsScripts pzChangeVisible not found Pict_Gone");
  // The close-up's effect is the first thing it asks for.
  const int32_t lock = LogPosition(g.Log, "TZanSurfaceEngine.AddEffectToList(efs0_2_PanelFrom.xml,Game2_o,"
                                          "efs0_2_PanelFrom.xml,...) - Effect Template does not exists!");
  ASSERT_GE(scripts, 0);
  EXPECT_GT(lock, scripts);
}

TEST(SceneClickRules, TheOpenPanelsStartTheGridPuzzleOnce) {
  // Both panels start the same grid puzzle 950 ms after the click, with variants 1 and 2, and make
  // the scene the one to return to.
  for (const auto& [id, variant] : {std::pair{"Pict_S0_Panel_open", 1}, std::pair{"Pict_S4_7_Panel", 2}}) {
    SCOPED_TRACE(id);
    SceneClickFixture g;
    g.RegisterEffect("efs0_2_Panel2From.xml");
    const int32_t s = g.Enter("o", std::string("<Pictures><P ItemsID=\"") + id +
                                       "\" Picture=\"p16.png\" PicturePos=\"100,100\"/></Pictures>");
    g.Game.ReturnScene = -1;
    g.Click(105, 105);
    EXPECT_TRUE(HasEffect(g, "efs0_2_Panel2From.xml", "Game1_o"));
    EXPECT_EQ(g.Game.Puzzle2StartAt, plat::Tick(g.Now() + 950));
    EXPECT_EQ(g.Game.Puzzle2StartVariant, variant);
    EXPECT_EQ(g.Game.ReturnScene, s);
    // The second click comes 500 ms later, after the effect is removed. The start time stays at
    // the first click's time plus 950 and the effect is not added again, so the puzzle is armed
    // only once.
    g.Shell.Frame += 500;
    g.Effects.DeleteEffectFromList("efs0_2_Panel2From.xml", "Game1_o");
    g.Click(105, 105);
    EXPECT_EQ(g.Game.Puzzle2StartAt, g.Now() + -500 + 950);
    EXPECT_FALSE(HasEffect(g, "efs0_2_Panel2From.xml", "Game1_o"));
  }
}

// A way out taken in the 950 ms after a panel click let the grid puzzle take over the next
// screen, whatever it was.
TEST(SceneClickRules, LeavingTheSceneDisarmsThePanelsGridPuzzle) {
  for (const bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "a scripted way" : "a plain way");
    SceneClickFixture g;
    g.RegisterEffect("efs0_2_Panel2From.xml");
    const int32_t next = g.AddScene("n", "");
    const std::string scripts = scripted ? "<Scripts><A Action=\"PlaySound\" ItemID=\"Stone\"/></Scripts>" : "";
    g.Enter("o", "<Pictures><P ItemsID=\"Pict_S0_Panel_open\" Picture=\"p16.png\" PicturePos=\"100,100\"/></Pictures>"
                 "<Perehods><T ItemsID=\"Way\" SceneID=\"n\" Poligon1=\"" + EpisodeFixture::Square(300, 300, 50) + "\">" +
                     scripts + "</T></Perehods>");
    // The game is set to play so the way can be taken by clicking.
    g.Game.State = game_state::GamePlay;
    g.Click(105, 105);
    ASSERT_TRUE(g.Game.Puzzle2StartAt.IsSet());
    g.Shell.Frame += 100;
    // The way is taken 100 ms after the panel click, inside the 950 ms window, and this clears the
    // pending start.
    g.Click(320, 320);
    EXPECT_FALSE(g.Game.Puzzle2StartAt.IsSet());
    // Frames of 100 ms are ticked, up to 30 of them, while the way's transition runs and until the
    // new scene is current.
    for (int32_t frame = 0; frame < 30 && g.Game.CurrentScene != next; ++frame) {
      g.Shell.Frame += 100;
      g.Game.TickGame(g.Now());
      g.Game.MouseDownOnPerehod();
    }
    // A further second passes the time the puzzle was due, and the game must still be on the new
    // scene in state 1.
    g.Shell.Frame += 1000;
    g.Game.TickGame(g.Now());
    EXPECT_EQ(g.Game.CurrentScene, next);
    EXPECT_EQ(g.Game.State, 1);
  }
}

TEST(SceneClickRules, TheGirlTalksOnce) {
  SceneClickFixture g;
  const int32_t s = g.Enter("s2_0", "<Pictures><P ItemsID=\"Pict_S2_0_Girl\" Picture=\"p16.png\" PicturePos=\"100,100\" "
                                    "CaptionID=\"RSTest:Lamp\"/></Pictures>");
  EXPECT_FALSE(g.Click(105, 105));
  const TLevelItem& girl = g.Entry(s, "Pict_S2_0_Girl");
  // The girl is disabled and marked used after her dialogue starts, and book page 11 is unlocked,
  // so she talks only once.
  EXPECT_EQ(girl.Enable, 0);
  EXPECT_EQ(girl.CellUsed, 1);
  ASSERT_NE(g.Game.History, nullptr);
  EXPECT_EQ(g.Game.History->FileName, "DialogAnna.txt");
  EXPECT_EQ(g.Game.Player.BookPages, std::vector<int32_t>{11});
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"ClickOnPicture"});
}

TEST(SceneClickRules, TheFolderOnTheTableOpensItsCloseUp) {
  SceneClickFixture g;
  const int32_t s = g.Enter("s1_1", "<Items><I ItemsID=\"Item_S1_1_Papka\" Picture=\"p16.png\" PicturePos=\"100,100\" "
                                    "Enable=\"False\"/></Items>");
  TLevelItem& folder = g.Entry(s, "Item_S1_1_Papka");
  // Kind 0 and an enabled entry make the folder a clickable picture in the scene.
  folder.Kind = 0;  // shown as a picture in the scene
  folder.Enable = 1;
  folder.CaptionText = u"Folder";
  g.Click(105, 105);
  EXPECT_EQ(g.Game.CloseUpKind, 2);
  EXPECT_EQ(g.Game.CloseUpOpen, 1);
  EXPECT_EQ(g.Game.FolderItem, &folder);
  EXPECT_EQ(folder.Flying, 1);
  // The folder flies to (400, 300) in 500 ms and remembers (100, 100) as its home.
  EXPECT_EQ(folder.FlightTo, (TPoint{400, 300}));
  EXPECT_EQ(folder.FlightEnd, plat::Tick(g.Now() + 500));
  EXPECT_EQ(folder.HomePos, (TPoint{100, 100}));
}

namespace {

// Scenes s0_1, s3_8_1 and s3_14_2 with the zones that spend the stone, the knife, the shovel
// and the tape at once; every zone takes any of them and stays, each item has uses enough.
struct EarlyUseGame : SceneClickFixture {
  // Every item has five uses, so a spent item (kind 4) shows a rule spending it at once rather
  // than its count running out.
  EarlyUseGame() {
    const std::string all = "Item_S0_StoneQuest;Item_S3_13_KnifeQuest;Item_S0_LopataQuest;Item_S3_5_TapeQuest;Item_S2_LotosQuest";
    const auto zone = [&](const std::string& id, int32_t x) {
      return "<Z ItemsID=\"Item_S0_StoneQuest\" ZonesID=\"" + id + "\" Poligon1=\"" + Square(x, 100, 40) + "\"/>";
    };
    s0_1 = AddScene("s0_1", "<Items><I ItemsID=\"Item_S0_StoneQuest\" PictureOnPanel=\"p4.png\" CountUse=\"5\"/>"
                            "<I ItemsID=\"Item_S3_13_KnifeQuest\" PictureOnPanel=\"p4.png\" CountUse=\"5\"/>"
                            "<I ItemsID=\"Item_S0_LopataQuest\" PictureOnPanel=\"p4.png\" CountUse=\"5\"/>"
                            "<I ItemsID=\"Item_S3_5_TapeQuest\" PictureOnPanel=\"p4.png\" CountUse=\"5\"/>"
                            "<I ItemsID=\"Item_S2_LotosQuest\" PictureOnPanel=\"p4.png\" CountUse=\"5\"/></Items><Zones>" +
                                zone("Zone_S0_ForStone3", 0) + zone("Zone_S3_13_ForKnife11", 100) +
                                zone("Zone_S0_ForLopata1", 200) + zone("Zone_S0_ForLopata2", 300) + zone("Zone_Other", 400) +
                                "</Zones>");
    s3_8_1 = AddScene("s3_8_1", "<Zones>" + zone("Zone_S3_8_1_ForTape1", 0) + zone("Zone_S3_8_1_ForTape2", 100) + "</Zones>");
    s3_14_2 = AddScene("s3_14_2", "<Zones>" + zone("Zone_S3_14_2_ForTape", 0) + "</Zones>");
    // Kind 2 entries are the zones. Each is made to take all five items and to stay enabled after
    // use, so only the rule decides the outcome.
    for (TScene& scene : Game.Scenes)
      for (TLevelItem& e : scene.Items)
        if (e.Kind == 2) e.ItemsID = all, e.StayEnable = 1;
  }
  // Uses the item of s0_1 on the zone at x in scene; true when it was spent.
  bool Use(const std::string& item, int32_t scene, int32_t x) {
    // Uses the item on the zone whose square starts at x in the given scene. The item's picture is
    // placed just inside the zone and the zone's middle is clicked. The item stays in hand between
    // uses, and the result is true once the item reaches kind 4.
    Game.CurrentScene = scene;
    TLevelItem& held = Entry(s0_1, item);
    if (Game.ItemInHand != &held) Hold(held);
    held.PicturePos = {x + 18, 118};
    Click(x + 20, 120);
    return held.Kind == 4;
  }
  // Closes a zone as a finished use would, so the next use sees fewer open zones.
  void Disable(int32_t scene, const std::string& zone) {
    TLevelItem* entry = nullptr;
    Game.GetItemInScene(scene, zone, entry, 2);
    entry->Enable = 0;
  }
  int32_t s0_1 = 0;
  int32_t s3_8_1 = 0;
  int32_t s3_14_2 = 0;
};

}  // namespace

TEST(SceneClickRules, SomeUsesSpendTheItemAtOnce) {
  {
    EarlyUseGame g;
    EXPECT_TRUE(g.Use("Item_S0_StoneQuest", g.s0_1, 0));
    EXPECT_TRUE(g.Use("Item_S3_13_KnifeQuest", g.s0_1, 100));
    // On a zone with no rule, the shovel only counts down from five to four.
    EXPECT_FALSE(g.Use("Item_S0_LopataQuest", g.s0_1, 400));  // another zone counts down
    EXPECT_EQ(g.Entry(g.s0_1, "Item_S0_LopataQuest").CountUse, 4);
    // The shovel is spent only on a zone for it once no other shovel zone is still enabled.
    EXPECT_FALSE(g.Use("Item_S0_LopataQuest", g.s0_1, 200));  // the other shovel zone is still open
    g.Disable(g.s0_1, "Zone_S0_ForLopata1");
    // The shovel is spent and its use count drops to 0.
    EXPECT_TRUE(g.Use("Item_S0_LopataQuest", g.s0_1, 300));
    EXPECT_EQ(g.Entry(g.s0_1, "Item_S0_LopataQuest").CountUse, 0);
  }
  // The tape is spent on its third zone, whichever that is.
  for (int32_t last = 0; last < 3; ++last) {
    SCOPED_TRACE(last);
    EarlyUseGame g;
    const std::pair<int32_t, int32_t> zones[] = {{g.s3_14_2, 0}, {g.s3_8_1, 0}, {g.s3_8_1, 100}};
    const char* names[] = {"Zone_S3_14_2_ForTape", "Zone_S3_8_1_ForTape1", "Zone_S3_8_1_ForTape2"};
    for (int32_t i = 0; i < 3; ++i) {
      if (i == last) continue;
      // Each earlier tape zone is used and then closed, so the last one is always the third to be
      // used, whatever its position.
      EXPECT_FALSE(g.Use("Item_S3_5_TapeQuest", zones[i].first, zones[i].second));
      g.Disable(zones[i].first, names[i]);
    }
    EXPECT_TRUE(g.Use("Item_S3_5_TapeQuest", zones[last].first, zones[last].second));
  }
  {
    EarlyUseGame g;
    g.Use("Item_S2_LotosQuest", g.s0_1, 400);
    // The lotus arms Masha's first death timer 5000 ms ahead.
    EXPECT_EQ(g.Game.MashaDeathAt1, plat::Tick(g.Now() + 5000));
  }
}

TEST(SceneClickRules, ZoneConsequences) {
  // Step and DueIn give the sequence step a zone arms, Saves says whether the player is saved, and
  // NextTrack whether the playlist moves on. Scene, MoreZones and MoreSections give the scene it
  // is clicked in. Reached checks that a scene check ran, and Page gives the book page it unlocks.
  struct Case {
    const char* ZonesID;
    int32_t Step;  // the sequence step it arms, 0 none
    uint32_t DueIn;
    bool Saves;
    bool NextTrack = false;
    const char* Scene = "u";
    // For the scene checks: more zones and sections of the scene, and what shows the check ran.
    std::string MoreZones = "";
    std::string MoreSections = "";
    std::function<bool(SceneClickFixture&)> Reached = nullptr;
    int32_t Page = 0;  // the story book page it unlocks, 0 none
  };
  const auto entryOf = [](SceneClickFixture& g, const char* id, uint8_t mode) {
    TLevelItem* entry = nullptr;
    g.Game.GetItemInScene(g.Game.CurrentScene, id, entry, mode);
    return entry;
  };
  // The mirror scenes are absent, so a log line with this text is the only sign that the mirror
  // check ran.
  const auto mirrorsChecked = [](SceneClickFixture& g) { return g.Log.Contains("CheckMirror4"); };
  const Case cases[] = {
      {"Zone_S0_ForStolb1", 0, 0, true, false, "s0_2", Zone("none", "Zone_S0_ForStolb2", 300, 300, "ZoneStar=\"True\""),
       "", [&](SceneClickFixture& g) { return entryOf(g, "Zone_S0_ForStolb2", 2)->ZoneStar == 0; }},
      {"Zone_S4_15_ForKey", 0, 0, true, false, "u", "", "", nullptr, 35},
      {"Zone_S1_Police", 0, 0, true, false, "u", "", "", nullptr, 3},
      // The mirrors' scenes are missing here, so the check logs that it stopped.
      {"Zone_S4_12_ForMirror", 0, 0, true, false, "u", "", "", mirrorsChecked},
      {"Zone_S4_7_ForMirror", 0, 0, true, false, "u", "", "", mirrorsChecked},
      {"Zone_S4_12_ForSafety", 0, 0, true, true, "u", "", "", mirrorsChecked},
      {"Zone_S2_Altar13", 0, 0, true, true},
      {"Zone_S2_Shiva3", 0, 0, true},
      {"Zone_S4_14_ForTattoo2", 0, 0, true},
      {"Zone_S4_1_Statue", 2229, 1000, false},
      {"Zone_S4_1_Statue2", 2229, 1000, true},  // only the exact name goes unsaved
      {"Zone_S3_10_ForDetal4", 0, 0, true},
      {"Zone_S2_Masha", 2190, 4000, true, true},
      {"s1_8_L_2", 0, 0, true, true, "s1_8", "", "<Pictures><P ItemsID=\"s1_8_plita\" Picture=\"p4.png\"/></Pictures>",
       [&](SceneClickFixture& g) { return entryOf(g, "s1_8_plita", 0)->Flying == 1; }, 7},
      {"Zone_S2_Kali4", 0, 0, true},
      {"Zone_S2_Kali5", 2142, 500, true},
      {"Zone_S2_Kali6", 0, 0, true},
      {"Zone_S2_for_Jewel3", 0, 0, true},
      {"Zone_S2_R2", 0, 0, true, false, "s2_14", "", "<Pictures><P ItemsID=\"Pict_S2_14_Dim\" Picture=\"p4.png\"/></Pictures>",
       [&](SceneClickFixture& g) { return entryOf(g, "Pict_S2_14_Dim", 0)->Visible == 0; }, 16},
      {"Zone_S2_R2", 0, 0, true},
      {"Zone_S2_5_L7", 0, 0, true},
      {"Zone_S4_11_ForSafety", 2239, 2000, false},
      {"Zone_S4_11_ForSafety2", 2239, 2000, true},
      {"Zone_S2_0_1_Leo1", 0, 0, true, true, "u", "", "",
       [](SceneClickFixture& g) { return g.Game.SceneChangeTarget == "s2_0"; }},
      {"s2_0-s2_4_Door1", 2200, 500, false},
      {"Zone_S4_14_ForFakelFire", 0, 0, false},
      {"Zone_S2_ForTattoo", 0, 0, false},
      {"Zone_S2_11_Box", 0, 0, false},
      {"Zone_S4_8_Vetka3", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ZonesID) + " in " + c.Scene);
    SceneClickFixture g;
    g.Enter(c.Scene, "<Zones>" + Zone("none", c.ZonesID, 100, 100) + c.MoreZones + "</Zones>" + c.MoreSections);
    // A track start is set so that PlaylistPauseSkipped can show the move to the next track.
    g.Game.PlaylistTrackStart = plat::Tick(77);
    EXPECT_TRUE(g.Click(120, 120));
    if (c.Reached) {
      EXPECT_TRUE(c.Reached(g));
    }
    EXPECT_EQ(g.Game.SequenceStep, c.Step);
    // An unarmed step leaves the due time at the stored value 0.
    EXPECT_EQ(g.Game.SequenceDue, plat::DueTick::FromStored(c.Step == 0 ? 0 : (g.Now() + c.DueIn).Ms()));
    EXPECT_EQ(g.Shell.SavePlayerCalls.size(), c.Saves ? 1u : 0u);
    EXPECT_EQ(g.Game.PlaylistPauseSkipped, c.NextTrack);
    // Every case starts with an empty book, so at most the one page given may appear.
    EXPECT_EQ(g.Game.Player.BookPages, c.Page != 0 ? std::vector<int32_t>{c.Page} : std::vector<int32_t>{});
  }
}

TEST(SceneClickRules, TheUsedItemReachesTheCheckAlsoWhenSpent) {
  SceneClickFixture g;
  const int32_t s = g.Enter("u", "<Items><I ItemsID=\"Item_S2_Shiva_HeadQuest\" PictureOnPanel=\"p4.png\"/></Items><Zones>" +
                                     Zone("Item_S2_Shiva_HeadQuest", "Zone_S2_Shiva1", 100, 100) + "</Zones>");
  TLevelItem& gem = g.Entry(s, "Item_S2_Shiva_HeadQuest");
  g.Hold(gem);
  gem.PicturePos = {118, 118};
  g.Click(120, 120);
  // The head is spent on the last Shiva zone, yet the check still sees it and queues the finished
  // statue's event.
  EXPECT_EQ(gem.Kind, 4);
  EXPECT_EQ(g.Game.PendingItemEvent, "Item_S2_ShivaArt");  // the statue's last part placed
}

TEST(SceneClickRules, TheTorchAndTheMashaZonesArmTheirTimes) {
  SceneClickFixture g;
  g.Enter("u", "<Zones>" + Zone("none", "Zone_S4_14_ForFakelFire", 100, 100) + Zone("none", "Zone_S2_Masha", 200, 100) +
                   "</Zones>");
  // The torch zone queues the history "Scotland5" a second ahead, and the Masha zone arms her
  // second death timer 3000 ms ahead.
  g.Click(120, 120);
  EXPECT_EQ(g.Game.PendingHistory, "Scotland5");
  EXPECT_EQ(g.Game.PendingHistoryAt, plat::Tick(g.Now() + 1000));
  g.Click(220, 120);
  EXPECT_EQ(g.Game.MashaDeathAt2, plat::Tick(g.Now() + 3000));
}

TEST(SceneClickRules, TheDrumDoorOpensOnlyWithMashaAtHand) {
  for (const char* picture : {"MashaAway.png", "MashaInGame.png"}) {
    SCOPED_TRACE(picture);
    SceneClickFixture g;
    g.Interface.AddObject("WGame_TFTools_LMasha", "", "TZanLabel");
    // The picture on Masha's panel label decides whether she is at hand.
    g.Interface.SetObjectProperty("WGame_TFTools_LMasha", "Picture", picture);
    const int32_t s = g.Enter("s2_6", "<Zones>" + Zone("none", "Zone_S2_6_Door_11", 100, 100) + "</Zones>");
    g.Game.Scenes[static_cast<size_t>(s)].Items[0].CaptionText = u"Masha?";
    g.Click(120, 120);
    const bool opens = std::string(picture) == "MashaInGame.png";
    EXPECT_EQ(g.Game.DrumOpen, opens ? 1 : 0);
    // Without Masha the door shows its caption for 1420 ms. With her the drum opens and the player
    // is saved.
    EXPECT_EQ(g.ShowsTopCaption("Masha?", 1420), !opens);
    EXPECT_EQ(g.Shell.SavePlayerCalls.size(), opens ? 1u : 0u);
  }
}

TEST(SceneClickRules, ClicksOnTheBirdAndTheFireClickAgainAtTheirPoints) {
  for (const auto& [zone, point] : {std::pair{"Zone_S4_8_Bird3", TPoint{707, 328}}, std::pair{"Zone_S4_15_Fire", TPoint{600, 400}}}) {
    SCOPED_TRACE(zone);
    SceneClickFixture g;
    // The second zone covers the rule's fixed point, 20 pixels inside its square. Its disabling
    // shows that the rule clicked there, and the pointer then returns to the original click at
    // (120, 120).
    const int32_t s = g.Enter("u", "<Zones>" + Zone("none", zone, 100, 100) + Zone("none", "Zone_There", point.X - 20, point.Y - 20) +
                                       "</Zones>");
    EXPECT_TRUE(g.Click(120, 120));
    EXPECT_EQ(g.Game.Scenes[static_cast<size_t>(s)].Items[1].Enable, 0);
    EXPECT_EQ(g.Pointer, (TPoint{120, 120}));
  }
}

TEST(SceneClickRules, TheBirdOpensTheWayOn) {
  SceneClickFixture g;
  // The way on from s4_8 starts hidden and disabled, with EffPos (33, 44) and a star effect listed
  // in another scene's effect list.
  const int32_t s4_8 = g.AddScene("s4_8", "<Perehods><T ItemsID=\"s4_8-s4_8_1\" Visible=\"False\" Enable=\"False\" "
                                          "EffPos=\"33,44\" Poligon1=\"" + EpisodeFixture::Square(0, 0, 10) + "\"/></Perehods>");
  g.Enter("u", "<Zones>" + Zone("none", "Zone_S4_8_Bird", 100, 100) + "</Zones>");
  TLevelItem& way = g.Entry(s4_8, "s4_8-s4_8_1");
  way.StarEffects = {{"Game1_u", "Spark0"}};
  g.Effects.AddEffectToList("Spark0", "Game1_u", "efStarOnQuest.xml", g.Now(), 0, 0);
  g.Game.VictorDead = 1;
  g.Game.MashaAfterVictorDead = 1;
  // The bird queues its own event, shows and enables the way, moves its star to EffPos and clears
  // both Victor flags, all without saving the player.
  g.Click(120, 120);
  EXPECT_EQ(g.Game.PendingItemEvent, "Zone_S4_8_Bird");
  EXPECT_EQ(way.Visible, 1);
  EXPECT_EQ(way.Enable, 1);
  const TZanParticleEffect* spark = g.Effects.GetEffectFromList("Spark0", "Game1_u");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->X, 33);
  EXPECT_EQ(spark->Y, 44);
  EXPECT_EQ(g.Game.VictorDead, 0);
  EXPECT_EQ(g.Game.MashaAfterVictorDead, 0);
  EXPECT_TRUE(g.Shell.SavePlayerCalls.empty());
}

TEST(SceneClickRules, ARuleLogsAnEntryMissingFromAnotherScene) {
  SceneClickFixture g;
  g.Enter("u", "<Zones>" + Zone("none", "Zone_S4_8_Bird", 100, 100) + "</Zones>");
  g.Click(120, 120);
  // Without scene s4_8 the rule logs the missing entry, and it still queues the bird's event.
  EXPECT_TRUE(g.Log.Contains("TGame.MouseDownInGame - no entry s4_8-s4_8_1 in s4_8"));
  EXPECT_EQ(g.Game.PendingItemEvent, "Zone_S4_8_Bird");
}

// Scripts that move to another scene leave the zone's index pointing into that scene, where it
// may lie past the end.
TEST(TGame_MouseDownInGame, AfterItsScriptsMoveOnAUsedZoneIsReadInTheNewScene) {
  struct Case {
    const char* Name;
    std::string Next;  // the entries of the scene moved to
    int32_t Step;
  };
  // After the scripts move on, the used zone's index is read in the new scene. An empty scene
  // leaves it past the end, so no step is armed. A scene with the statue zone at that index arms
  // the statue's step 2229.
  const Case cases[] = {
      {"past the end", "", 0},
      {"at the same index", "<Zones>" + Zone("none", "Zone_S4_1_Statue", 300, 300) + "</Zones>", 2229},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SceneClickFixture g;
    const int32_t next = g.AddScene("u2", c.Next);
    // The door zone's script shows scene u2 during the click.
    g.Enter("u1", "<Zones>" + Zone("none", "s2_0-s2_4_Door1", 100, 100, "><Scripts><A Action=\"ShowScene\" ItemID=\"u2\"/></Scripts></Z") +
                      "</Zones>");
    EXPECT_TRUE(g.Click(120, 120));
    EXPECT_EQ(g.Game.CurrentScene, next);
    EXPECT_EQ(g.Game.SequenceStep, c.Step);  // never the door's 2200
  }
}
