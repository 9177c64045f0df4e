#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// Meter pictures of the real sizes: red bases, green full pictures, so the fill is counted in
// green columns.
struct MeterGame : ScenePlayFixture {
  MeterGame() {
    Repack({{"PanelHelpButton.png", SolidPng(86, 35, 200, 40, 40)},
            {"PanelHelpButtonGreen.png", SolidPng(86, 35, 40, 200, 40)},
            {"PanelHelpButtonOn.png", SolidPng(86, 35, 90, 90, 90)},
            {"SkipButton.png", SolidPng(124, 41, 200, 40, 40)},
            {"SkipButtonGreen.png", SolidPng(124, 41, 40, 200, 40)},
            {"SkipButtonOn.png", SolidPng(124, 41, 90, 90, 90)}});
    for (const char* button : {"WGame_BHint", "WGame_BSkip", "WFreska_BSkip"}) Interface.AddObject(button, "", "TZanLabel");
    RegisterEffect("efHintReady.xml");
    scene = AddScene("h", "");
    Game.CurrentScene = scene;
    Game.CreateSuracesForHintButton();
  }

  // Columns of the meter picture whose top pixel is green.
  int32_t GreenColumns(const std::string& picture) const {
    const TZanSurface* s = Surfaces.FindSurface(picture);
    if (s == nullptr) return -1;
    int32_t green = 0;
    for (int32_t x = 0; x < s->Width; ++x) green += s->Pixels[static_cast<size_t>(x * 3 + 1)] == 200 ? 1 : 0;
    return green;
  }

  bool HintReadyEffect() const {
    for (const std::string& name : Effects.GetEffectsInList("Game2_h"))
      if (name == "efHintReady.xml") return true;
    return false;
  }

  int32_t scene = 0;
};

constexpr plat::Tick MeterStart{50000000};

}  // namespace

TEST(TGame_CreateSuracesForHintButton, MakesFullMetersAndPointsTheButtonsAtThem) {
  MeterGame g;
  EXPECT_EQ(g.GreenColumns("PanelHelpButtonReal.png"), 86);
  EXPECT_EQ(g.GreenColumns("SkipButtonReal.png"), 124);
  EXPECT_EQ(g.Widget("WGame_BHint", "Picture"), "PanelHelpButtonReal.png");
  EXPECT_EQ(g.Widget("WGame_BHint", "MouseOverPicture"), "PanelHelpButtonOn.png");
  EXPECT_EQ(g.Widget("WGame_BHint", "MouseDownPicture"), "PanelHelpButtonOn.png");
  EXPECT_EQ(g.Widget("WGame_BSkip", "Picture"), "SkipButtonReal.png");
  EXPECT_EQ(g.Widget("WFreska_BSkip", "Picture"), "SkipButtonReal.png");

  // A meter picture left over from a charge is made anew, full.
  g.Game.HintChargeStart = plat::Tick(MeterStart);
  g.Game.TickHintButton(MeterStart + 1000);
  ASSERT_LT(g.GreenColumns("PanelHelpButtonReal.png"), 86);
  g.Game.CreateSuracesForHintButton();
  EXPECT_EQ(g.GreenColumns("PanelHelpButtonReal.png"), 86);

  LogCapture log;
  g.Game.Services.SurfaceEngine = nullptr;
  g.Game.CreateSuracesForHintButton();
  EXPECT_TRUE(log.Contains("TGame.CreateSuracesForHintButton"));
}

TEST(TGame_TickHintButton, FillsGreenAsTheChargeTimePassesAndIsReadyAfterIt) {
  struct Row {
    int32_t Restoration;  // GameParams.xml
    int32_t Difficulty;
    uint32_t Elapsed;
    int32_t Columns;  // -1: ready
  };
  const Row rows[] = {
      {10000, 0, 0, 0},      {10000, 0, 5000, 43},  {10000, 0, 10000, 86}, {10000, 0, 10001, -1},
      {10000, 1, 5000, 22},  // 21.5 goes to the even neighbour
      {10000, 1, 20000, 86}, {10000, 1, 20001, -1}, {0, 0, 5000, 43},      {0, 0, 10001, -1},
      {0, 1, 10001, 43},     {172, 0, 41, 20},  // 20.5 goes to the even neighbour
      {4000, 0, 4001, -1},
      // A charge past 2^31 ms (a time doubled in Expert) read as long past: ready at once. It
      // lasts the longest span the clock can tell, 2^31 - 1 ms.
      {1073741825, 1, 1, 0}, {1073741825, 1, 1073741824, 43}, {2147483647, 1, 1, 0},
      {2147483647, 1, 2147483647, 86}, {2147483647, 1, 2147483648u, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.Restoration) + " " + std::to_string(row.Difficulty) + " " +
                 std::to_string(row.Elapsed));
    MeterGame g;
    g.Game.Services.HintRestorationTime = row.Restoration;
    g.Game.Player.Difficulty = row.Difficulty;
    g.Interface.SetObjectProperty("WGame_BHint", "Enabled", "False");
    g.Interface.SetObjectProperty("WGame_BHint", "MouseOverPicture", "PanelHelpButtonReal.png");
    g.Game.HintChargeStart = plat::Tick(MeterStart);
    g.Game.TickHintButton(MeterStart + row.Elapsed);
    if (row.Columns >= 0) {
      EXPECT_EQ(g.GreenColumns("PanelHelpButtonReal.png"), row.Columns);
      EXPECT_EQ(g.Game.HintChargeStart, plat::DueTick(plat::Tick(MeterStart)));
      EXPECT_EQ(g.Widget("WGame_BHint", "Enabled"), "False");
      EXPECT_TRUE(g.SoundEvents().empty());
      EXPECT_FALSE(g.HintReadyEffect());
      EXPECT_FALSE(g.Game.HintMeterReady(MeterStart + row.Elapsed));
    } else {
      EXPECT_EQ(g.GreenColumns("PanelHelpButtonReal.png"), 86);
      EXPECT_FALSE(g.Game.HintChargeStart.IsSet());
      EXPECT_EQ(g.Widget("WGame_BHint", "Enabled"), "True");
      EXPECT_EQ(g.Widget("WGame_BHint", "MouseOverPicture"), "PanelHelpButtonOn.png");
      EXPECT_EQ(g.Widget("WGame_BHint", "MouseDownPicture"), "PanelHelpButtonOn.png");
      EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"HintSkipSharged"});
      EXPECT_TRUE(g.HintReadyEffect());
    }
  }
}

// The meter used to compare now with the sum start + charge taken without wrap-around, so a
// charge begun just before the tick wrapped kept the button disabled for some 49 days.
TEST(TGame_TickHintButton, AChargeAcrossTheTickWrapEndsOnTime) {
  MeterGame g;
  const plat::Tick start{4294967200u};
  g.Game.HintChargeStart = plat::Tick(start);
  g.Game.TickHintButton(start + 5000);  // wrapped
  EXPECT_EQ(g.GreenColumns("PanelHelpButtonReal.png"), 43);
  EXPECT_EQ(g.Game.HintChargeStart, plat::DueTick(plat::Tick(start)));
  EXPECT_FALSE(g.Game.HintMeterReady(start + 10000));
  EXPECT_TRUE(g.Game.HintMeterReady(start + 10001));
  g.Game.TickHintButton(start + 10001);
  EXPECT_FALSE(g.Game.HintChargeStart.IsSet());
  EXPECT_EQ(g.Widget("WGame_BHint", "Enabled"), "True");
}

TEST(TGame_TickHintButton, IsReadyEvenWhenItsFlashCannotBeAdded) {
  {
    SCOPED_TRACE("a flash of an earlier charge still runs");
    MeterGame g;
    g.Effects.AddEffectToList("efHintReady.xml", "Game2_h", "efHintReady.xml", MeterStart, 0, 0);
    LogCapture log;
    g.Game.HintChargeStart = plat::Tick(MeterStart);
    g.Game.TickHintButton(MeterStart + 10001);
    EXPECT_FALSE(g.Game.HintChargeStart.IsSet());
    EXPECT_EQ(g.Widget("WGame_BHint", "Enabled"), "True");
    EXPECT_EQ(g.Effects.GetEffectsInList("Game2_h"), std::vector<std::string>{"efHintReady.xml"});
    EXPECT_TRUE(log.Contains(
        "TZanSurfaceEngine.AddEffectToList(efHintReady.xml,Game2_h,efHintReady.xml,...) - Effect with such name already exists!"));
  }
  {
    SCOPED_TRACE("no current scene");
    MeterGame g;
    g.Game.CurrentScene = -1;
    LogCapture log;
    g.Game.HintChargeStart = plat::Tick(MeterStart);
    g.Game.TickHintButton(MeterStart + 10001);
    EXPECT_FALSE(g.Game.HintChargeStart.IsSet());
    EXPECT_EQ(g.Widget("WGame_BHint", "Enabled"), "True");
    EXPECT_FALSE(g.HintReadyEffect());
    // The silent engine has no sound events; nothing else is reported.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"TZanSound.AddSoundEffect(HintSkipSharged) not found sound"});
  }
}

TEST(TGame_TickSkipButton, DrivesTheFrescoButtonInTheFrescoStateAndTheGameButtonElsewhere) {
  struct Row {
    uint8_t State;
    const char* Driven;
    const char* Other;
  };
  for (const Row& row : {Row{game_state::Freska, "WFreska_BSkip", "WGame_BSkip"},
                         Row{game_state::Puzzle, "WGame_BSkip", "WFreska_BSkip"}}) {
    SCOPED_TRACE(row.Driven);
    MeterGame g;
    g.Game.State = row.State;
    g.Game.Player.Difficulty = 1;
    for (const char* button : {"WGame_BSkip", "WFreska_BSkip"}) g.Interface.SetObjectProperty(button, "Enabled", "False");
    g.Game.SkipChargeStart = plat::Tick(MeterStart);
    g.Game.TickSkipButton(MeterStart + 10000);
    EXPECT_EQ(g.GreenColumns("SkipButtonReal.png"), 62);
    EXPECT_EQ(g.GreenColumns("PanelHelpButtonReal.png"), 86);
    g.Game.TickSkipButton(MeterStart + 20001);
    EXPECT_FALSE(g.Game.SkipChargeStart.IsSet());
    EXPECT_EQ(g.GreenColumns("SkipButtonReal.png"), 124);
    EXPECT_EQ(g.Widget(row.Driven, "Enabled"), "True");
    EXPECT_EQ(g.Widget(row.Driven, "MouseOverPicture"), "SkipButtonOn.png");
    EXPECT_EQ(g.Widget(row.Other, "Enabled"), "False");
    EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"HintSkipSharged"});
    EXPECT_FALSE(g.HintReadyEffect());
  }
}

// A skip charge begun on tick 0 read as "not charging": the meter stayed full but disabled, and
// Skip never came back.
TEST(TGame_TickSkipButton, AChargeBegunOnTickZeroOrTheLastTickFillsAndEndsOnTime) {
  for (const uint32_t on : {0u, 0xFFFFFFFFu, 0x20u}) {
    SCOPED_TRACE(on);
    MeterGame g;
    g.Game.State = game_state::Puzzle;
    g.Interface.SetObjectProperty("WGame_BSkip", "Enabled", "False");
    g.Game.StartSkipCharge("WGame_BSkip", plat::Tick(on));
    g.Game.TickSkipButton(plat::Tick(on + 5000));
    EXPECT_EQ(g.GreenColumns("SkipButtonReal.png"), 62);
    g.Game.TickSkipButton(plat::Tick(on + 10000));
    EXPECT_EQ(g.Widget("WGame_BSkip", "Enabled"), "False");
    g.Game.TickSkipButton(plat::Tick(on + 10001));
    EXPECT_EQ(g.Widget("WGame_BSkip", "Enabled"), "True");
    EXPECT_EQ(g.GreenColumns("SkipButtonReal.png"), 124);
  }
}

// A solved puzzle's ending kept Hint lit and Skip shown for seconds: Hint spoke of a puzzle that
// was over and Skip ran the completion a second time.
TEST(TGame_TickHintButton, ASolvedPuzzlesEndingOffersNeitherHintNorSkip) {
  struct Row {
    const char* Name;
    uint8_t State;
    plat::DueTick TGame::*Ending;
    bool Charging;  // the hint meter still charges when the puzzle is solved
  };
  const Row rows[] = {
      {"grid", game_state::Puzzle2, &TGame::Puzzle2DoneAt, false},
      {"grid, hint charging", game_state::Puzzle2, &TGame::Puzzle2DoneAt, true},
      {"bells", game_state::Bells, &TGame::MiniGameDone, false},
      {"plates", game_state::Puzzle3, &TGame::MiniGameDone, false},
      {"wires", game_state::BrokenLift, &TGame::LiftSolvedAt, false},
      {"butterfly", game_state::Butterfly, &TGame::RazorHideAt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    MeterGame g;
    g.Game.State = row.State;
    g.Interface.SetObjectProperty("WGame_BSkip", "Visible", "True");
    if (row.Charging) {  // as a hint given leaves it
      g.Game.HintChargeStart = plat::Tick(MeterStart);
      g.Interface.SetObjectProperty("WGame_BHint", "Enabled", "False");
    }
    g.Game.TickHintButton(MeterStart + 1);
    g.Game.*row.Ending = plat::Tick(MeterStart + 4000);
    g.Game.TickHintButton(MeterStart + 2);
    EXPECT_EQ(g.Widget("WGame_BHint", "Enabled"), "False");
    EXPECT_EQ(g.Widget("WGame_BHint", "Picture"), "PanelHelpButton.png");  // the empty meter
    EXPECT_EQ(g.Widget("WGame_BHint", "MouseOverPicture"), "PanelHelpButton.png");
    EXPECT_EQ(g.Widget("WGame_BSkip", "Visible"), "False");
    g.Game.PressHint();
    EXPECT_EQ(g.Game.HintChargeStart.IsSet(), row.Charging);
    // A meter that charges through the ending does not light the button under it.
    g.Game.TickHintButton(MeterStart + 20001);
    EXPECT_EQ(g.Widget("WGame_BHint", "Enabled"), "False");
    // Back in the scene the button is as the meter says.
    (g.Game.*row.Ending).Clear();
    g.Game.State = game_state::GamePlay;
    g.Game.TickHintButton(MeterStart + 20002);
    EXPECT_EQ(g.Widget("WGame_BHint", "Enabled"), "True");
    EXPECT_EQ(g.Widget("WGame_BHint", "Picture"), "PanelHelpButtonReal.png");
    EXPECT_EQ(g.Widget("WGame_BHint", "MouseOverPicture"), "PanelHelpButtonOn.png");
  }
}
