/*
 * Tests the butterfly mini-game in TGame: LoadBabochka reads spot records from a layer file,
 * StartBabochka enters state 34, MouseDownInButterfly finds spots, DrawButterfly draws the razor
 * and the lamps, TickButterfly ends the run and CreateEventAfterButterfly opens the secret door.
 * ButterflyGame builds scene s1_2 with its hidden ways, the close-up s1_2_1, solid pictures for
 * the razor and the lamps, the effects the game plays and the widgets it touches. The tests drive
 * time through Shell.Frame and pass that same tick to the Tick methods, so each expectation is a
 * fixed offset from the click or finish that set it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/LayerFileWriter.h"
#include "support/SavedPlayer.h"
#include "support/SceneEntryFixture.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

// The 800 x 600 surface the draw tests render into; ScreenByte reads it at three bytes per pixel.
constexpr const char* Target = "Screen";

// Builds one spot record: a size x size square at (left, top), its lamp point in Left2/Top2, and,
// unless eye is false, an Eye point one right of and two below the corner. For example, Spot(10,
// 20, 30, {40, 50}) loads with Extra (11, 22).
LayerChild Spot(int32_t left, int32_t top, int32_t size, TPoint lamp, bool eye = true) {
  LayerChild spot{{{"FileName", "eye.png"},
                   {"Left", std::to_string(left)},
                   {"Top", std::to_string(top)},
                   {"Width", std::to_string(size)},
                   {"Height", std::to_string(size)},
                   {"Left2", std::to_string(lamp.X)},
                   {"Top2", std::to_string(lamp.Y)},
                   {"Alpha", "200"},
                   {"Name", "Eye"}}};
  if (eye) spot.Attributes.emplace_back("Eye", LayerPoint(left + 1, top + 2));
  return spot;
}

// Scene s1_2 with its door, secret door and close-up transition, the close-up s1_2_1 the
// spots belong to, the pictures the butterfly draws (razor 20 x 10 of 90, lamps 2 x 2 of 220)
// and the effects it plays.
struct ButterflyGame : SceneEntryFixture {
  ButterflyGame() {
    Surfaces.CreateSurface(Target, 800, 600, "", 0, false, 0);
    Solid("ButterflyBritva.png", 20, 10, 90);
    Solid("RedLed.png", 2, 2, 220);
    for (const char* effect : {"efBigEye.xml", "efRedEye.xml", "efBritva.xml", "efPictToWall2.xml", "efOpenDoor_s1_2.xml",
                               "efDoor_s1_2.xml"})
      RegisterEffect(effect);
    Interface.AddObject("WGame", "", "TZanForm");
    Interface.AddObject("WMiniGameComplete", "", "TZanForm");
    Interface.AddObject("WGame_TFButterfly", "WGame", "TZanLabel");
    // s1_2 holds the secret door item and the way on to s1_3, both hidden and disabled, plus the
    // enabled way into the close-up; the later tests expect the butterfly's ending to reveal the
    // first two and disable the third.
    door = AddScene("s1_2",
                    "<Items><Item ItemsID=\"Item_S1_SecretDoor\" Picture=\"p4.png\" PicturePos=\"10,10\" Visible=\"False\"/>"
                    "</Items><Perehods><Perehod ItemsID=\"s1_2-s1_3\" SceneID=\"s1_2\" Enable=\"False\" Visible=\"False\" "
                    "Poligon1=\"" + Square(0, 0, 10) + "\"/><Perehod ItemsID=\"s1_2-s1_2_1\" SceneID=\"s1_2_1\" Poligon1=\"" +
                        Square(100, 100, 10) + "\"/></Perehods>");
    closeUp = AddScene("s1_2_1", "");
    Game.CurrentScene = closeUp;
    Game.PlaylistTrackStart = plat::Tick(5000);
  }

  // Creates a width x height picture filled with one byte value, so wherever it is drawn the
  // target shows that value.
  void Solid(const std::string& name, int32_t width, int32_t height, uint8_t value) {
    Surfaces.CreateSurface(name, width, height, "", 0, true, 255);
    Surfaces.FillSurfaceByValue(name, value);
  }

  // Butterfly1.xml beside the program, its set named "Hidden".
  void WriteSpots(std::vector<LayerChild> spots, const std::string& setName = "Hidden") {
    LayerFile file;
    file.Sets.push_back(NamedLayerSet(setName, std::move(spots)));
    Dir.WriteFile("Game/Butterfly1.xml", LayerFileText(file));
  }

  // Five spots in a row, 20 px each, lamps 30 px apart; spots 0 and 1 overlap.
  void StartWithFiveSpots() {
    // Spots 0 and 1 share x 110 to 119, which lets the click test show that only the first spot
    // under the pointer is found; the lamps sit at x 300, 330, 360, 390 and 420 on y 50.
    WriteSpots({Spot(100, 100, 20, {300, 50}), Spot(110, 100, 20, {330, 50}), Spot(200, 100, 20, {360, 50}),
                Spot(300, 100, 20, {390, 50}), Spot(400, 100, 20, {420, 50})});
    Game.StartBabochka();
  }

  void Click(TPoint p) {
    Pointer = p;
    Game.MouseDownInButterfly();
  }

  // First byte of pixel (x, y), with rows of 800 pixels at three bytes each.
  uint8_t ScreenByte(int32_t x, int32_t y) const { return Surfaces.FindSurface(Target)->Pixels[size_t(y * 800 + x) * 3]; }
  std::vector<TMiniGamePict>& Spots() { return Game.Level.HOPictures; }

  int32_t door = 0;
  int32_t closeUp = 0;
};

}  // namespace

TEST(TGame_LoadBabochka, ReadsTheHiddenSetsSpots) {
  ButterflyGame g;
  // The loader appends, so the spots land after this kept layer, at indices 1 and 2.
  g.Game.Level.HOPictures.resize(1);  // a layer of the episode stays
  LayerFile file;
  // The set named "hidden" in lower case still loads, while Other and a set whose tag is
  // "layerset" are skipped: the set name is matched without regard to case, but the tag name is
  // not.
  file.Sets.push_back(NamedLayerSet("hidden", {Spot(10, 20, 30, {40, 50}), Spot(60, 70, 8, {1, 2}, false)}));
  file.Sets.push_back(NamedLayerSet("Other", {Spot(0, 0, 5, {0, 0})}));
  LayerSet lowerTag = NamedLayerSet("Hidden", {Spot(0, 0, 5, {0, 0})});
  lowerTag.Tag = "layerset";
  file.Sets.push_back(lowerTag);
  g.Dir.WriteFile("Game/Butterfly1.xml", LayerFileText(file));
  g.Game.LoadBabochka("Butterfly1.xml", "");
  ASSERT_EQ(g.Spots().size(), 3u);
  const TMiniGamePict& eye = g.Spots()[1];
  EXPECT_EQ(eye.FileName, "eye.png");
  EXPECT_EQ(TRect({eye.Left, eye.Top, eye.Width, eye.Height}), TRect({10, 20, 30, 30}));
  EXPECT_EQ(TPoint({eye.TargetX, eye.TargetY}), TPoint({40, 50}));
  EXPECT_EQ(TPoint({eye.ExtraX, eye.ExtraY}), TPoint({11, 22}));
  EXPECT_EQ(eye.Caption, u"Eye");
  EXPECT_TRUE(eye.Visible);
  EXPECT_EQ(eye.SceneIndex, g.closeUp);
  const TMiniGamePict& plain = g.Spots()[2];
  // Without an Eye point the loader uses the spot's centre: 60 + 8 / 2 = 64 and 70 + 8 / 2 = 74.
  // Such a spot also keeps scene 0 instead of the close-up.
  EXPECT_EQ(TPoint({plain.ExtraX, plain.ExtraY}), TPoint({64, 74}));  // the centre
  EXPECT_EQ(plain.SceneIndex, 0);
}

TEST(TGame_LoadBabochka, ABadNumberStopsTheFileAndAMissingFileAddsNothing) {
  ButterflyGame g;
  LayerChild bad = Spot(1, 1, 5, {0, 0});
  // The second record's Left becomes "1x", which does not parse as a number.
  bad.Attributes[1].second = "1x";
  g.WriteSpots({Spot(0, 0, 5, {0, 0}), bad, Spot(2, 2, 5, {0, 0})});
  {
    LogCapture log;
    g.Game.LoadBabochka("Butterfly1.xml", "");
    EXPECT_TRUE(log.Contains("TGame.LoadBabochka(Butterfly1.xml)"));
  }
  ASSERT_EQ(g.Spots().size(), 2u);  // the first spot and the one cut short
  EXPECT_EQ(g.Spots()[1].FileName, "eye.png");
  LogCapture log;
  // Butterfly2.xml exists neither beside the program nor in the archive yet, so the load logs the
  // error and appends nothing.
  g.Game.LoadBabochka("Butterfly2.xml", "");
  EXPECT_TRUE(log.Contains("TGame.LoadBabochka (Butterfly2.xml)  File not found in FileFolder"));
  EXPECT_EQ(g.Spots().size(), 2u);
  // Without a loose file the packed one serves.
  LayerFile packed;
  packed.Sets.push_back(NamedLayerSet("Hidden", {Spot(0, 0, 5, {0, 0})}));
  g.Repack({{"Butterfly2.xml", LayerFileText(packed)}});
  g.Game.LoadBabochka("Butterfly2.xml", "");
  EXPECT_EQ(g.Spots().size(), 3u);
}

// A spot placed or sized out of any screen's reach used to load, and its centre, the click's hit
// test and the hint summed past 32 bits.
TEST(TGame_LoadBabochka, APlaceOrSizeOutOfReachStopsTheFile) {
  struct Case {
    const char* Attribute;
    const char* Value;
    bool Refused;
  };
  // Values whose magnitude is above 1 << 20 are refused and stop the file with two spots, as a
  // non-numeric value does; exactly 1048576 and -1048576 still load.
  const Case cases[] = {
      {"Left", "2147483000", true}, {"Top", "-1048577", true},       {"Width", "4000000", true},
      {"Height", "-2147483648", true}, {"Left2", "1048577", true}, {"Top2", "-2147483000", true},
      {"Eye", "2147483000,1", true}, {"Eye", "1,-1048577", true},  {"Left", "1048576", false},
      {"Eye", "-1048576,1048576", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Attribute) + "=" + c.Value);
    ButterflyGame g;
    LayerChild far = Spot(1, 1, 5, {0, 0});
    for (auto& attribute : far.Attributes)
      if (attribute.first == c.Attribute) attribute.second = c.Value;
    g.WriteSpots({Spot(0, 0, 5, {0, 0}), far, Spot(2, 2, 5, {0, 0})});
    LogCapture log;
    g.Game.LoadBabochka("Butterfly1.xml", "");
    EXPECT_EQ(log.Contains("TGame.LoadBabochka(Butterfly1.xml)"), c.Refused);
    EXPECT_EQ(g.Spots().size(), c.Refused ? 2u : 3u);
    // Every field, including the derived centre, must stay within the bound; widening to int64_t
    // before abs keeps the check itself from overflowing on a value such as the Height case's
    // -2147483648.
    for (const TMiniGamePict& spot : g.Spots())
      for (const int64_t value : {spot.Left, spot.Top, spot.Width, spot.Height, spot.TargetX, spot.TargetY, spot.ExtraX,
                                  spot.ExtraY})
        EXPECT_LE(std::abs(value), 1 << 20);
  }
}

TEST(TGame_StartBabochka, StartsTheStateAndASecondStartKeepsOneSetOfSpots) {
  ButterflyGame g;
  g.StartWithFiveSpots();
  // State 34 is the butterfly; the later tests tell it apart from state 1, which a story run
  // returns to.
  EXPECT_EQ(g.Game.State, 34);
  EXPECT_EQ(g.Game.ButterflyFromExtras, 1);
  EXPECT_EQ(g.Widget("WGame_BSkip", "Left"), "341");
  EXPECT_EQ(g.Widget("WGame_BSkip", "Top"), "567");
  EXPECT_EQ(g.Widget("WGame_TFButterfly", "Visible"), "True");
  EXPECT_TRUE(g.Interface.IsModal("WGame"));
  EXPECT_EQ(g.Game.SkipChargeStart, plat::DueTick(plat::Tick(g.Now())));
  EXPECT_GE(g.Effects.GetEffectListIndexByName("Butterfly"), 0);
  // Hiding a spot and starting again shows that a restart resets the spots: the count stays at
  // five rather than doubling, and spot 0 is visible again.
  g.Spots()[0].Visible = false;
  g.Game.StartBabochka();
  ASSERT_EQ(g.Spots().size(), 5u);
  EXPECT_TRUE(g.Spots()[0].Visible);
}

TEST(TGame_MouseDownInButterfly, FindsTheFirstSpotUnderThePointerOnce) {
  ButterflyGame g;
  g.StartWithFiveSpots();
  const plat::Tick now = g.Now();
  // (115, 105) lies in both spot 0 (x 100 to 119) and spot 1 (x 110 to 129); only spot 0 is found,
  // and its effect is placed at x 101, its Eye x.
  g.Click({115, 105});  // inside spots 0 and 1
  EXPECT_FALSE(g.Spots()[0].Visible);
  EXPECT_TRUE(g.Spots()[1].Visible);
  EXPECT_EQ(g.Effects.GetEffectsInList("Butterfly"), (std::vector<std::string>{"efEye0", "efEye_0"}));
  EXPECT_EQ(g.Instance("efEye0", "Butterfly")->X, 101.0f);
  EXPECT_EQ(g.Shell.MoveEffectCalls, std::vector<std::string>{"Move0 Butterfly efMoveItem.xml BigEye1.png"});
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"ClickOnItemInHO"});
  g.Click({105, 105});  // only the found spot
  EXPECT_EQ(g.Effects.GetEffectsInList("Butterfly").size(), 2u);
  EXPECT_FALSE(g.Game.RazorHideAt.IsSet());
  for (const TPoint p : {TPoint{115, 105}, TPoint{205, 105}, TPoint{305, 105}}) g.Click(p);
  EXPECT_FALSE(g.Game.RazorHideAt.IsSet());
  // (420, 120) is spot 4's far corner, at 400 + 20 and 100 + 20, so the hit test includes the
  // right and bottom edges.
  g.Click({420, 120});  // the last one, on its corner
  // The last find times the finish from the click: the razor effect starts at +500, the razor goes
  // at +550 and the game is done at +3500.
  EXPECT_EQ(g.Game.RazorHideAt, plat::Tick(now + 550));
  EXPECT_EQ(g.Game.MiniGameDone, plat::Tick(now + 3500));
  ASSERT_NE(g.Instance("efBritva.xml", "Butterfly"), nullptr);
  EXPECT_EQ(g.Instance("efBritva.xml", "Butterfly")->StartTime.Ms(), (now + 500).Ms());
  const std::vector<std::string> sounds = g.SoundEvents();
  EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
            (std::vector<std::string>{"Quest1_AplayKey", "Quest1_OSStarted"}));
  // Clicking the found last spot again plays no sound, so the finish runs only once.
  g.Click({420, 120});
  EXPECT_EQ(g.SoundEvents().size(), sounds.size());
}

// Finding the spots Skip had left ran the finish again: the razor came back, both finish sounds
// played twice and the return was put off.
TEST(TGame_MouseDownInButterfly, SpotsFoundAfterSkipDoNotFinishAgain) {
  ButterflyGame g;
  g.StartWithFiveSpots();
  const plat::Tick skipped = g.Now();
  g.Click({115, 105});
  // Skip after one find finishes the game with the same offsets a last find gives, which the
  // expectations below compare against.
  g.Game.BSkipMouseUp();
  const std::vector<std::string> sounds = g.SoundEvents();
  g.Shell.Frame = skipped + 600;  // the razor has gone
  // The four remaining spots are then found; each plays only its click sound, and the finish times
  // keep their Skip values.
  for (const TPoint p : {TPoint{125, 105}, TPoint{205, 105}, TPoint{305, 105}, TPoint{405, 105}}) g.Click(p);
  EXPECT_TRUE(std::none_of(g.Spots().begin(), g.Spots().end(), [](const TMiniGamePict& s) { return s.Visible; }));
  EXPECT_EQ(g.Game.RazorHideAt, plat::Tick(skipped + 550));
  EXPECT_EQ(g.Game.MiniGameDone, plat::Tick(skipped + 3500));
  EXPECT_EQ(g.Instance("efBritva.xml", "Butterfly")->StartTime.Ms(), (skipped + 500).Ms());
  std::vector<std::string> expected = sounds;
  expected.insert(expected.end(), 4, "ClickOnItemInHO");
  EXPECT_EQ(g.SoundEvents(), expected);
}

TEST(TGame_DrawButterfly, LampsLightInTableOrderAndGoWithTheRazor) {
  ButterflyGame g;
  g.StartWithFiveSpots();
  for (const TPoint p : {TPoint{205, 105}, TPoint{305, 105}, TPoint{405, 105}}) g.Click(p);
  g.Game.DrawButterfly(Target);
  // The razor picture, byte 90, shows at (123, 434) while the game runs.
  EXPECT_EQ(g.ScreenByte(123, 434), 90);
  // The first three records' lamp points, though spots 2 to 4 were found.
  for (const int32_t x : {300, 330, 360}) EXPECT_EQ(g.ScreenByte(x - 147, 56), 220) << x;
  // The test reads each lamp at x - 147 and y 56 for lamp point (x, 50); the fourth record's lamp
  // stays dark because only three spots were found.
  EXPECT_EQ(g.ScreenByte(390 - 147, 56), 0);

  const plat::Tick start = g.Now();
  g.Game.FinishButterfly(start);
  // FinishButterfly at start hides the razor at start + 550: a draw at 549 still shows it even on
  // a cleared target, and at 550 both the razor and the lamps are gone.
  g.Shell.Frame = start + 549;
  g.Game.DrawButterfly(Target);
  g.Surfaces.FillSurfaceByValue(Target, 0);
  g.Game.DrawButterfly(Target);
  EXPECT_EQ(g.ScreenByte(123, 434), 90);
  g.Shell.Frame = start + 550;
  g.Surfaces.FillSurfaceByValue(Target, 0);
  g.Game.DrawButterfly(Target);
  EXPECT_EQ(g.ScreenByte(123, 434), 0);
  EXPECT_EQ(g.ScreenByte(300 - 147, 56), 0);
}

TEST(TGame_TickButterfly, AStoryRunReturnsToTheSceneAndAnExtrasRunShowsTheWindow) {
  for (const bool extras : {false, true}) {
    SCOPED_TRACE(extras ? "extras" : "story");
    ButterflyGame g;
    g.StartWithFiveSpots();
    // ButterflyFromExtras picks the ending: 0 returns to s1_2 in state 1, and 1 stays in state 34
    // and shows the completion window.
    g.Game.ButterflyFromExtras = extras ? 1 : 0;
    const plat::Tick done = g.Now() + 3500;
    g.Game.MiniGameDone = done;
    g.Shell.Frame = done;
    // At the done tick itself nothing changes; the ending runs on the first tick after it.
    g.Game.TickButterfly(done);
    EXPECT_EQ(g.Game.MiniGameDone, plat::Tick(done));
    g.Shell.Frame = done + 1;
    g.Game.TickButterfly(done + 1);
    EXPECT_FALSE(g.Game.MiniGameDone.IsSet());
    EXPECT_EQ(g.SoundEvents().back(), "ButerflyComplete");
    if (extras) {
      EXPECT_EQ(g.Game.State, 34);
      EXPECT_TRUE(g.Interface.IsModal("WMiniGameComplete"));
      EXPECT_FALSE(g.Game.ButterflyDoneAt.IsSet());
    } else {
      EXPECT_EQ(g.Game.State, 1);
      EXPECT_EQ(g.Game.CurrentScene, g.door);
      // The story run sets ButterflyDoneAt 1000 ms after the ending tick and starts the picture's
      // effect 100 ms in the past.
      EXPECT_EQ(g.Game.ButterflyDoneAt, plat::Tick(done + 1001));
      EXPECT_TRUE(g.Game.PlaylistPauseSkipped);
      EXPECT_EQ(g.Entry(g.door, "s1_2-s1_2_1").Enable, 0);
      ASSERT_NE(g.Instance("efPictToWall2.xml", "Game1_s1_2"), nullptr);
      EXPECT_EQ(g.Instance("efPictToWall2.xml", "Game1_s1_2")->StartTime.Ms(), (done + 1 + -100).Ms());
    }
  }
}

TEST(TGame_CreateEventAfterButterfly, OpensTheSecretDoorAndSaves) {
  ButterflyGame g;
  TLevelItem& closeUp = g.Entry(g.door, "s1_2-s1_2_1");
  // Gives the close-up way two running sparkle effects, so the test can see the event stop them.
  ButterflyGame::GiveSparkles(closeUp, "Game2_s1_2", 2);
  for (const TStarEffect& s : closeUp.StarEffects) {
    g.RegisterEffect(s.EffectName);
    g.Effects.AddEffectToList(s.EffectName, s.ListName, s.EffectName, g.Now(), 0, 0);
  }
  LogCapture log;
  g.Game.CreateEventAfterButterfly();
  const TLevelItem& exit = g.Entry(g.door, "s1_2-s1_3");
  EXPECT_EQ(exit.Enable, 1);
  EXPECT_EQ(exit.Visible, 1);
  EXPECT_EQ(g.Entry(g.door, "Item_S1_SecretDoor").Visible, 1);
  EXPECT_EQ(closeUp.Enable, 0);
  EXPECT_TRUE(g.RunningSparkles(closeUp).empty());
  EXPECT_NE(g.Instance("efOpenDoor_s1_2.xml", "Game1_s1_2"), nullptr);
  EXPECT_NE(g.Instance("efDoor_s1_2.xml", "Game1_s1_2"), nullptr);
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"OpenNewDoor"});
  // The event adds book page 5 to the player and saves once.
  EXPECT_EQ(g.Game.Player.BookPages, std::vector<int32_t>{5});
  EXPECT_EQ(g.Shell.SavePlayerCalls.size(), 1u);
}

// What the finished butterfly opens was saved only by the door's event four and a half seconds
// after the last find: a program ended meanwhile started again at a shut wall.
TEST(TGame_MouseDownInButterfly, TheLastFindKeepsTheOpenDoorWhichShowsOnlyAsItOpens) {
  SavedPlayer player;
  ButterflyGame g;
  player.Attach(g, 1);
  g.StartWithFiveSpots();
  g.Game.ButterflyFromExtras = 0;  // as the scene's script starts it
  const plat::Tick t = g.Now();
  // The first four finds include 105 and 125, which tell spots 0 and 1 apart; none of them saves.
  for (const TPoint p : {TPoint{105, 105}, TPoint{125, 105}, TPoint{205, 105}, TPoint{305, 105}}) g.Click(p);
  ASSERT_TRUE(g.Shell.SavePlayerCalls.empty());
  g.Click({405, 105});
  // The last find saves the full player, not only the header, at once.
  ASSERT_EQ(g.Shell.SavePlayerCalls.size(), 1u) << "the finish is not saved";
  EXPECT_FALSE(g.Shell.SavePlayerCalls[0].HeaderOnly);

  ButterflyGame next;
  // A new game continued from that save must already stand at s1_2 with the door open, the
  // close-up way shut and page 5 kept.
  player.Continue(next, 1);
  EXPECT_EQ(next.Game.CurrentScene, next.door);
  const TLevelItem& keptWay = next.Entry(next.door, "s1_2-s1_3");
  EXPECT_EQ(keptWay.Visible + keptWay.Enable, 2);
  EXPECT_EQ(next.Entry(next.door, "Item_S1_SecretDoor").Visible, 1);
  EXPECT_EQ(next.Entry(next.door, "s1_2-s1_2_1").Enable, 0);
  EXPECT_EQ(next.Game.Player.BookPages, std::vector<int32_t>{5});

  // Here the wall stays shut through the razor and the picture's flight back, and opens as before.
  const TLevelItem& way = g.Entry(g.door, "s1_2-s1_3");
  const TLevelItem& secret = g.Entry(g.door, "Item_S1_SecretDoor");
  // Advances one frame, ticking the butterfly while in state 34 and the scene once the game has
  // returned.
  const auto frame = [&](plat::Tick now) {
    g.Shell.Frame = now;
    if (g.Game.State == 34)
      g.Game.TickButterfly(now);
    else
      g.Game.TickGame(now);
  };
  // The return comes at t + 3501, so ButterflyDoneAt is t + 3501 + 1000 = t + 4501, and the door
  // may show only on the first tick after that, t + 4502.
  for (const plat::Tick now : {t + 3501, t + 4500, t + 4501}) {
    frame(now);
    EXPECT_EQ(way.Visible + secret.Visible, 0) << "the door shows open at " << (now.Ms() - t.Ms());
  }
  EXPECT_EQ(g.Game.State, 1);
  frame(t + 4502);
  EXPECT_EQ(way.Visible + secret.Visible, 2);
  EXPECT_NE(g.Instance("efOpenDoor_s1_2.xml", "Game1_s1_2"), nullptr);
  // A much later tick must leave the opened door as it is.
  frame(t + 9000);
  EXPECT_EQ(way.Visible + secret.Visible, 2) << "a turn left pending shut the door again";
  EXPECT_EQ(g.Game.Player.BookPages, std::vector<int32_t>{5});
}

// The razor alone as the butterfly starts; after three finds, three lamps lit beside it.
TEST(TGame_DrawButterfly, GoldenFramesAtTheStartAndAfterThreeFinds) {
  ButterflyGame g;
  g.StartWithFiveSpots();
  TempDir out;
  // Drawn right after the start, before any find, so only the razor appears.
  g.Game.DrawButterfly(Target);
  ExpectSurfaceGolden(g.Surfaces, Target, "butterfly_start.png", out);
  for (const TPoint p : {TPoint{205, 105}, TPoint{305, 105}, TPoint{405, 105}}) g.Click(p);
  // The target is cleared before redrawing, so the second golden holds only this frame.
  g.Surfaces.FillSurfaceByValue(Target, 0);
  g.Game.DrawButterfly(Target);
  ExpectSurfaceGolden(g.Surfaces, Target, "butterfly_three_found.png", out);
}
