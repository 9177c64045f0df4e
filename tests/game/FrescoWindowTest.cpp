#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "support/FrameGolden.h"
#include "support/PuzzleWindowsFixture.h"
#include "support/SavedPlayer.h"
#include "support/TempDir.h"

namespace {

class FrescoWindow : public ::testing::Test, public PuzzleWindowsFixture {
protected:
  // A fresco width wide; s2_4 holds the mosaic zone and the door to s2_2.
  void Start(int32_t width) {
    Repack({{"s2_freska.png", ColumnPng(width, 40)},
            {"s2_freska_back.jpg", Background()},
            {"s2_Mosaik1_1.png", ColumnPng(38, 20)}});
    S2_4 = AddScene("s2_4", S2_4Body);
    Game.StartFreska();
  }

  static constexpr const char* S2_4Body =
      "<Zones><Z ItemsID=\"Item_S2_JewelAll\" ZonesID=\"Zone_S2_Mosaik2\" Visible=\"True\"/></Zones>"
      "<Perehods><P ItemsID=\"s2_4-s2_2\" SceneID=\"s2_4\" Enable=\"False\" Visible=\"False\"/></Perehods>";

  // Strips placed by hand: offset, speed and direction each.
  void Lay(const std::vector<std::array<double, 3>>& strips) {
    Game.FrescoStrips.clear();
    for (const auto& s : strips) {
      TFreskaStrip strip;
      strip.Offset = s[0], strip.Speed = s[1], strip.Direction = s[2], strip.Width = 73, strip.Height = 40;
      strip.X = 73.0 * static_cast<double>(Game.FrescoStrips.size());
      strip.LastTime = Now().Ms();
      Interface.SetObjectProperty("WFreska_B" + std::to_string(Game.FrescoStrips.size() + 1) + "_In", "Picture",
                                  s[1] == 5 ? "Button_Circle_In0.png" : "Button_Circle_In180.png");
      Game.FrescoStrips.push_back(strip);
    }
  }

  std::string Button(int32_t strip, const char* property = "Picture") const {
    return Widget("WFreska_B" + std::to_string(strip + 1) + "_In", property);
  }

  int32_t S2_4 = -1;
};

TEST_F(FrescoWindow, StartOpensTheWindowWithAStripAndButtonsPerColumn) {
  Start(146);
  EXPECT_EQ(Game.State, game_state::Freska);
  EXPECT_EQ(TopModal(), "WMessageWindow");
  EXPECT_EQ(Widget("WMessageWindow_LText", "Caption"), "Line up the strips");
  EXPECT_EQ(Widget("WFreska_BSkip", "Enabled"), "False");
  EXPECT_EQ(Game.SkipChargeStart, plat::DueTick(plat::Tick(Now())));
  EXPECT_EQ(Game.FrescoLabelIndex, Interface.GetObjectIndexByName("WGame_Dialog1"));
  ASSERT_EQ(Game.FrescoStrips.size(), 2u);
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TFreskaStrip& s = Game.FrescoStrips[static_cast<size_t>(i)];
    EXPECT_EQ(s.Name, "Freska_" + std::to_string(i));
    EXPECT_EQ(s.X, 73 * i);
    EXPECT_TRUE(s.Speed == 5 || s.Speed == 10);
    EXPECT_TRUE(s.Direction == -1 || s.Direction == 1);
    EXPECT_LE(Now().Ms() - static_cast<uint32_t>(s.LastTime), 999u);
    EXPECT_EQ(Widget("WFreska_B" + std::to_string(i + 1), "Left"), std::to_string(73 * i + 41));
    EXPECT_EQ(Button(i, "Left"), std::to_string(73 * i + 52));
    EXPECT_EQ(Button(i, "Top"), "531");
    EXPECT_EQ(Button(i), s.Speed == 5 ? "Button_Circle_In0.png" : "Button_Circle_In180.png");
    // The strip's surface holds its own columns of the picture.
    EXPECT_EQ(Colour(s.Name, 5, 3), Colour("s2_freska.png", 73 * i + 5, 3));
  }
  EXPECT_EQ(Widget("WFreska_B3", "Visible"), "False");
  EXPECT_EQ(Widget("WFreska_BClose", "Visible"), "False");
}

// Eleven strips and ten button pairs: the last strip moves and turns without a button.
TEST_F(FrescoWindow, AnEleventhStripHasNoButtons) {
  Start(803);
  ASSERT_EQ(Game.FrescoStrips.size(), 11u);
  EXPECT_EQ(Widget("WFreska_B10", "Visible"), "True");
  const double speed = Game.FrescoStrips[10].Speed;
  Game.MouseDownInFreskaN(10);
  EXPECT_NE(Game.FrescoStrips[10].Speed, speed);
  EXPECT_EQ(Log.Log().ErrorsCount, 0);
  Game.MouseDownInFreskaN(11);
  EXPECT_TRUE(Log.Contains("TGame.MouseDownInFreskaN(11)"));
}

TEST_F(FrescoWindow, StripsMoveAtTheirSpeedAndTurnOnlyBeyondTheSwing) {
  Start(73);
  const struct {
    double Offset, Speed, Direction;
    uint32_t ElapsedMs;
    double ExpectedOffset, ExpectedDirection;
  } rows[] = {
      {-25, 5, 1, 1000, 25, 1},   // 50 pixels a second at speed 5
      {-25, 10, 1, 500, 25, 1},   // 100 at speed 10
      {10, 5, 1, 400, 30, 1},     // exactly 30 stays
      {10, 5, 1, 500, 30, -1},    // beyond: clamped and turned
      {-10, 10, -1, 200, -30, -1},
      {-10, 10, -1, 300, -30, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ElapsedMs);
    TFreskaStrip& s = Game.FrescoStrips[0];
    s.Offset = row.Offset, s.Speed = row.Speed, s.Direction = row.Direction, s.LastTime = Now().Ms();
    Game.TickFreska(Now() + row.ElapsedMs);
    EXPECT_DOUBLE_EQ(s.Offset, row.ExpectedOffset);
    EXPECT_EQ(s.Direction, row.ExpectedDirection);
    EXPECT_EQ(s.LastTime, (Now() + row.ElapsedMs).Ms());
  }
  // Across the wrap of the clock the step is the short way round.
  TFreskaStrip& s = Game.FrescoStrips[0];
  s.Offset = 0, s.Speed = 5, s.Direction = 1, s.LastTime = 4294967196.0;  // 100 ms before the wrap
  Game.TickFreska(plat::Tick(100));
  EXPECT_DOUBLE_EQ(s.Offset, 10);
}

TEST_F(FrescoWindow, AButtonPressedTwiceRestoresSpeedAndPicture) {
  Start(73);
  Lay({{5, 5, 1}, {-20, 10, -1}});
  Game.MouseDownInFreskaN(1);
  EXPECT_EQ(Game.FrescoStrips[1].Speed, 5);
  EXPECT_EQ(Button(1), "Button_Circle_In0.png");
  EXPECT_EQ(Button(1, "MouseDownPicture"), "Button_Circle_In0.png");
  Game.MouseDownInFreskaN(1);
  EXPECT_EQ(Game.FrescoStrips[1].Speed, 10);
  EXPECT_EQ(Button(1), "Button_Circle_In180.png");
  EXPECT_EQ(Game.FrescoStrips[0].Speed, 5);
}

// Joins: a switched group joins its left neighbour of the same speed within 20 pixels; only the
// group of strip 0 looks right.
TEST_F(FrescoWindow, AGroupJoinsItsLeftNeighbourAndOnlyStripZeroLooksRight) {
  Start(73);
  const struct {
    const char* Name;
    std::vector<std::array<double, 3>> Strips;
    int32_t Pressed;
    std::vector<double> Offsets;
    std::vector<double> Directions;
  } rows[] = {
      {"left within reach", {{0, 10, -1}, {19.5, 5, 1}, {-30, 5, 1}}, 1, {0, 0, -30}, {-1, -1, 1}},
      {"left at 20", {{0, 10, -1}, {20, 5, 1}, {-30, 5, 1}}, 1, {0, 20, -30}, {-1, 1, 1}},
      {"left of another speed", {{0, 5, -1}, {10, 5, 1}, {-30, 5, 1}}, 1, {0, 10, -30}, {-1, 1, 1}},
      {"strip 0 joins right", {{0, 5, 1}, {-15, 10, -1}, {0, 5, 1}}, 0, {-15, -15, 0}, {-1, -1, 1}},
      {"others never right", {{25, 5, 1}, {0, 5, 1}, {5, 10, -1}}, 1, {25, 0, 5}, {1, 1, -1}},
      {"the group of strip 0 moves together", {{4, 5, 1}, {4, 5, 1}, {10, 10, -1}}, 1, {10, 10, 10}, {-1, -1, -1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Lay(row.Strips);
    Game.MouseDownInFreskaN(row.Pressed);
    for (size_t i = 0; i < row.Offsets.size(); ++i) {
      EXPECT_DOUBLE_EQ(Game.FrescoStrips[i].Offset, row.Offsets[i]) << i;
      EXPECT_EQ(Game.FrescoStrips[i].Direction, row.Directions[i]) << i;
    }
  }
}

class FrescoWindowClosing : public FrescoWindow, public ::testing::WithParamInterface<uint32_t> {};

// A close due on the tick 0 read as none due: the solved fresco stayed open for good.
TEST_P(FrescoWindowClosing, TheSolvedWindowClosesOnTheFrameAfterItsTime) {
  const uint32_t due = GetParam();
  At(plat::Tick(due) + -1500);
  Start(73);
  Lay({{7, 5, 1}});
  Game.MouseDownInFreskaN(0);
  EXPECT_EQ(Game.FrescoDoneAt, plat::Tick(due));
  Game.TickFreska(plat::Tick(due));
  EXPECT_EQ(Game.State, game_state::Freska);
  Game.TickFreska(plat::Tick(due) + 1);
  EXPECT_EQ(Game.State, game_state::GamePlay);
  EXPECT_FALSE(Game.FrescoDoneAt.IsSet());
}

INSTANTIATE_TEST_SUITE_P(AroundTheWrap, FrescoWindowClosing, ::testing::Values(0u, 0xFFFFFFFFu, 1u, 0x20000000u));

TEST_F(FrescoWindow, OneStripSolvesAtOnceAndStandsStillUntilTheWindowCloses) {
  Start(73);
  Lay({{7, 5, 1}});
  Game.MouseDownInFreskaN(0);
  EXPECT_EQ(Game.FrescoSolved, 1);
  EXPECT_EQ(Game.FrescoDoneAt, plat::Tick(Now() + 1500));
  EXPECT_EQ(Game.FrescoStrips[0].Speed, 0);
  Interface.HideTopModal();  // the rules message
  Press(39 + 10, 10 + 7 + 5);
  Game.MouseDownInFreska();
  EXPECT_EQ(Game.FrescoStrips[0].Speed, 0);
  // Its button neither: the strips stay still and the fresco solved.
  Game.MouseDownInFreskaN(0);
  EXPECT_EQ(Game.FrescoStrips[0].Speed, 0);
  EXPECT_EQ(Game.FrescoSolved, 1);

  const size_t saves = Shell.SavePlayerCalls.size();
  Game.TickFreska(Now() + 1500);
  EXPECT_EQ(Game.State, game_state::Freska);
  Game.TickFreska(Now() + 1501);
  EXPECT_EQ(Game.State, game_state::GamePlay);
  EXPECT_FALSE(Game.FrescoDoneAt.IsSet());
  EXPECT_EQ(Game.CurrentScene, S2_4);
  EXPECT_EQ(TopModal(), "WGame");
  EXPECT_EQ(Entry(S2_4, "Item_S2_JewelAll").Visible, 0);
  EXPECT_EQ(Entry(S2_4, "s2_4-s2_2").Enable, 1);
  EXPECT_EQ(Entry(S2_4, "s2_4-s2_2").Visible, 1);
  EXPECT_EQ(EffectsIn("Game1_s2_4"),
            (std::vector<std::string>{"efMosaikMove.xml", "efDoor_s2_4.xml", "efOpenDoor_s2_4.xml"}));
  const std::vector<std::string> sounds = SoundEvents();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Quest1_GrotOpen"), sounds.end());
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "OpenNewDoor"), sounds.end());
  EXPECT_GT(Shell.SavePlayerCalls.size(), saves);
}

// What the solved fresco opens was saved only as its window closed a second and a half later,
// and a save in the window continued in the scene the player had come from before s2_4: a
// program ended meanwhile started again with the fresco to line up.
TEST_F(FrescoWindow, TheSolveKeepsWhatItOpensForTheClosingToShow) {
  SavedPlayer player;
  player.Attach(*this, 2);
  Game.ReturnScene = AddScene("s2_2", "");  // as the way into s2_4 left it
  Start(73);
  Lay({{7, 5, 1}});
  ASSERT_TRUE(Shell.SavePlayerCalls.empty());
  Game.MouseDownInFreskaN(0);
  ASSERT_EQ(Shell.SavePlayerCalls.size(), 1u) << "the solve is not saved";
  EXPECT_FALSE(Shell.SavePlayerCalls[0].HeaderOnly);
  EXPECT_TRUE(EffectsIn("Game1_s2_4").empty()) << "the door shows before the window closes";

  PuzzleWindowsFixture next;
  next.AddScene("s2_2", "");
  const int32_t s2_4 = next.AddScene("s2_4", S2_4Body);
  player.Continue(next, 2);
  EXPECT_EQ(next.Game.CurrentScene, s2_4);
  EXPECT_EQ(next.Entry(s2_4, "Item_S2_JewelAll").Visible, 0);
  EXPECT_EQ(next.Entry(s2_4, "s2_4-s2_2").Visible + next.Entry(s2_4, "s2_4-s2_2").Enable, 2);

  Game.TickFreska(Now() + 1501);
  EXPECT_EQ(Game.State, game_state::GamePlay);
  EXPECT_EQ(EffectsIn("Game1_s2_4"),
            (std::vector<std::string>{"efMosaikMove.xml", "efDoor_s2_4.xml", "efOpenDoor_s2_4.xml"}));
}

// The press area lies 30 pixels above the drawn strip; a press closing the rules message
// switches nothing.
TEST_F(FrescoWindow, PressesHitThePressAreaOnlyWithNoMessageOnTop) {
  Start(73);
  Lay({{0, 5, 1}, {-25, 10, 1}});
  Press(39 + 20, 10);
  Game.MouseDownInFreska();
  EXPECT_EQ(Game.FrescoStrips[0].Speed, 5);
  Interface.HideTopModal();
  Game.MouseDownInFreska();
  EXPECT_EQ(Game.FrescoStrips[0].Speed, 10);
  Press(39 + 20, 10 + 40 + 1);
  Game.MouseDownInFreska();
  EXPECT_EQ(Game.FrescoStrips[0].Speed, 10);
  Interface.ShowModal("WHOComplete");
  Press(39 + 20, 10);
  Game.MouseDownInFreska();
  EXPECT_EQ(Game.FrescoStrips[0].Speed, 10);
}

TEST_F(FrescoWindow, ClosedUnsolvedTheSmallFrescoMoves) {
  Start(73);
  Game.CloseFreska();
  EXPECT_EQ(Game.State, game_state::GamePlay);
  EXPECT_EQ(Game.CurrentScene, S2_4);
  EXPECT_EQ(Game.SmallFresco, 1);
  EXPECT_EQ(Entry(S2_4, "s2_4-s2_2").Enable, 0);
  EXPECT_TRUE(EffectsIn("Game1_s2_4").empty());
}

// A run from the selection window ends at the title and leaves the loaded scenes as they were.
TEST_F(FrescoWindow, ARunFromTheSelectionWindowClosesToTheTitleOnly) {
  Start(73);
  Game.FromExtrasMenu = 1;
  Game.FrescoSolved = 1;
  const size_t saves = Shell.SavePlayerCalls.size();
  Game.CloseFreska();
  ASSERT_EQ(Shell.TitleCalls.size(), 1u);
  EXPECT_FALSE(Shell.TitleCalls[0].StartMusicAtOnce);
  EXPECT_FALSE(Shell.TitleCalls[0].LeaveMusic);
  EXPECT_EQ(Entry(S2_4, "s2_4-s2_2").Enable, 0);
  EXPECT_EQ(Shell.SavePlayerCalls.size(), saves);
  EXPECT_EQ(Game.State, game_state::Freska);
}

TEST_F(FrescoWindow, DrawsEachStripThirtyPixelsBelowItsPressArea) {
  Start(73);
  Lay({{4, 5, 1}});
  Game.FrescoStrips[0].Name = "Freska_0";
  Game.DrawFreska("Target");
  EXPECT_GT(Colour("Target", 39 + 5, 10 + 30 + 4) >> 8 & 0xFF, 240u);  // column 5's green, 250
  EXPECT_EQ(Colour("Target", 39 + 5, 10 + 30 + 3), 0u);
}

// Eleven strips as the window opens, lined up; then 700 ms later, each gone its own way.
TEST_F(FrescoWindow, GoldenFramesAtTheStartAndMoving) {
  {
    TRandSeedScope seed(3);
    Start(803);
  }
  TempDir out;
  Surfaces.FillSurfaceByValue("Target", 30);
  Game.DrawFreska("Target");
  ExpectSurfaceGolden(Surfaces, "Target", "fresco_start.png", out);
  const plat::Tick start = Now();
  for (uint32_t ms = 100; ms <= 700; ms += 100) Game.TickFreska(start + ms);
  Surfaces.FillSurfaceByValue("Target", 30);
  Game.DrawFreska("Target");
  ExpectSurfaceGolden(Surfaces, "Target", "fresco_moving.png", out);
}

// The small fresco: a still random pose on every entry, moving only once set going.
TEST(TGame_SmallFresco, EachEntryGivesAStillPoseAndTheJewelsStartItWithoutAJump) {
  PuzzleWindowsFixture f;
  f.Repack({{"s2_Mosaik1_1.png", PuzzleWindowsFixture::ColumnPng(190, 20)}});
  f.Game.StartFreskaSmall();
  ASSERT_EQ(f.Game.SmallFrescoStrips.size(), 10u);
  EXPECT_EQ(f.Game.SmallFresco, 0);
  EXPECT_EQ(f.Game.SmallFrescoStrips[2].Name, "FreskaSmall_2");
  EXPECT_EQ(f.Colour("FreskaSmall_1", 2, 2), f.Colour("s2_Mosaik1_1.png", 21, 2));
  std::vector<double> first;
  for (const TFreskaStrip& s : f.Game.SmallFrescoStrips) first.push_back(s.Offset);
  f.Game.TickFreskaSmall(f.Now() + 1000);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(f.Game.SmallFrescoStrips[i].Offset, first[i]);

  f.At(f.Now() + 5000);
  f.Game.StartFreskaSmall();
  std::vector<double> second;
  for (const TFreskaStrip& s : f.Game.SmallFrescoStrips) second.push_back(s.Offset);
  EXPECT_NE(first, second);

  // What the jewels do: the strips go on from where they stand.
  f.Game.SmallFresco = 1;
  for (TFreskaStrip& s : f.Game.SmallFrescoStrips) s.LastTime = f.Now().Ms();
  f.Game.TickFreskaSmall(f.Now());
  for (size_t i = 0; i < second.size(); ++i) EXPECT_EQ(f.Game.SmallFrescoStrips[i].Offset, second[i]);
  TFreskaStrip& s = f.Game.SmallFrescoStrips[0];
  s.Offset = 9, s.Speed = 5, s.Direction = 1, s.LastTime = f.Now().Ms();
  f.Game.TickFreskaSmall(f.Now() + 100);  // 10 pixels a second: exactly 10 keeps its way
  EXPECT_DOUBLE_EQ(s.Offset, 10);
  EXPECT_EQ(s.Direction, 1);
  f.Game.TickFreskaSmall(f.Now() + 200);
  EXPECT_DOUBLE_EQ(s.Offset, 10);
  EXPECT_EQ(s.Direction, -1);
}

}  // namespace
