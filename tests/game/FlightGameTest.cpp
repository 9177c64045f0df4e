/*
 * Tests the flight mini-game driven through the debug games fixture. StartFly sets up the plane,
 * the sky and the first stage from the stages the fixture writes. On each frame TickFly moves the
 * plane, the heading and the cloud drift by the time since FlightLastTick, and DrawBalls tests the
 * course and the goal, either restarting the stage or moving on. StartNextStage may open a
 * distance interlude that DrawKM counts up before it starts the next stage. StartFlyStage reads a
 * stage from FlyStages.xml and keeps the stage before it when the file or the stage will not do.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ZanVariant.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "support/DebugGamesFixture.h"
#include "support/LogCapture.h"

namespace {

class FlightGameTest : public ::testing::Test, public DebugGamesFixture {
protected:
  // Stages with the given goals and no sky objects.
  static std::vector<TStage> Goals(const std::vector<TPoint>& goals) {
    std::vector<TStage> stages;
    for (const TPoint& goal : goals) stages.push_back({goal, {}});
    return stages;
  }
  void Start(const std::vector<TStage>& stages) {
    // The clock is set to 0 before StartFly, so FlightStart and the first step count from the
    // fixture's start.
    WriteStages(stages);
    At(0);
    Game.StartFly();
  }
  // Frames of frameMs from the frame time now on, each moving the plane and checking the stage,
  // until the stage changes; the elapsed ms then, or 0 when it did not within limitMs.
  uint32_t FlyUntilTheStageChanges(uint32_t from, uint32_t frameMs, uint32_t limitMs) {
    const int32_t stage = Game.FlyStage;
    for (uint32_t t = frameMs; t <= limitMs; t += frameMs) {
      At(from + t);
      // TickFly gets the frame time that At has just set, and DrawBalls is the call that notices
      // the goal, so both run on each frame.
      Game.TickFly(Shell.Frame);
      Game.DrawBalls("MemorySurface");
      if (Game.FlyStage != stage) return t;
    }
    return 0;
  }
  void PlaceAt(double x, double y) {
    // Places are kept in 1/100000 of a unit: PlaceAt(3, 4) gives PlaneX 300000, and the start's
    // PlaneY of -10000000 is -100 units.
    Game.PlaneX = static_cast<int32_t>(x * 100000);
    Game.PlaneY = static_cast<int32_t>(y * 100000);
  }
};

TEST_F(FlightGameTest, StartSetsTheFlightUp) {
  Start(Goals({{0, 0}}));
  EXPECT_EQ(Game.State, game_state::Fly);
  EXPECT_EQ(TopWindow(), "WGame");
  EXPECT_EQ(Widget("WGame_TFFly", "Visible"), "True");
  EXPECT_EQ(Widget("WGame_TFTools", "Visible"), "False");
  EXPECT_EQ(Widget("WGame_TFFly_RLGoal", "Caption"), "{Center}Goal 1{/Center}");
  EXPECT_EQ(Game.PlaneY, -10000000);
  EXPECT_EQ(Game.SkyOffset, 10000);
  EXPECT_DOUBLE_EQ(Game.FlightSpeed, 4.0);
  EXPECT_EQ(Game.FlightStart, plat::Tick(Clock.TickMs()));
  EXPECT_GE(Surfaces.GetSurfaceIndexByName("Shturval2.png"), 0);
}

TEST_F(FlightGameTest, FlyingStraightAtFourReachesTheGoalAfterAbout24750Ms) {
  for (uint32_t frameMs : {16u, 40u}) {
    SCOPED_TRACE(frameMs);
    Start(Goals({{0, 0}, {0, 50}}));
    // The start's PlaneY is 100 units short of the goal's, and the check allows one frame either
    // way.
    const uint32_t reached = FlyUntilTheStageChanges(0, frameMs, 30000);
    EXPECT_NEAR(double(reached), 24750.0, frameMs);
    EXPECT_EQ(Game.FlyStage, 1);
    // Stage 1 has begun back at the start.
    EXPECT_EQ(Game.PlaneY, -10000000);
  }
}

// Rounding each frame's step lost the turn of frames up to 25 ms (50 ms at rate 5) and the
// clouds' drift of frames under 3 ms.
TEST_F(FlightGameTest, TurnsAndDriftKeepTheirRateAtAnyFrameLength) {
  const struct {
    int32_t Rate;
    int32_t Heading;  // after 10 s, tenths of a degree
    int32_t Sky;      // after 10 s, 1/100 px
  } cases[] = {{0, 0, 12000}, {5, 100, 22500}, {10, 200, 35000}, {-10, -200, 0}};
  for (uint32_t frameMs : {2u, 16u, 40u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(frameMs) + " ms, rate " + std::to_string(c.Rate));
      Start(Goals({{0, 1000}}));
      Game.FlightTurn = c.Rate;
      // Speed 0 keeps the plane still, so only the turn and the drift change.
      Game.FlightSpeed = 0;
      // The ticks go straight to TickFly, without moving the fixture's clock.
      for (uint32_t t = frameMs; t <= 10000; t += frameMs) Game.TickFly(Clock.GetTick() + t);
      EXPECT_EQ(Game.Heading, c.Heading);
      if (c.Rate >= 0) {
        EXPECT_EQ(Game.SkyOffset, c.Sky);
      }
    }
  }
}

// A step whose frame read the clock a little before the flight's last step subtracted the two
// unsigned: the step took 49 days, and the plane and the clouds flew off.
TEST_F(FlightGameTest, AFrameReadBeforeTheLastStepMovesNothing) {
  // For last 0 the earlier tick lies just below the top of the unsigned range; in each case it
  // must count as time going back, not forward.
  for (const uint32_t last : {0u, 0xFFFFFFFFu, 0x20u}) {
    SCOPED_TRACE(last);
    Start(Goals({{0, 1000}}));
    Game.FlightTurn = 5;
    const int32_t sky = Game.SkyOffset, heading = Game.Heading;
    const TPoint plane{Game.PlaneX, Game.PlaneY};
    Game.FlightLastTick = plat::Tick(last);
    Game.TickFly(plat::Tick(last) + -5);
    EXPECT_EQ(Game.SkyOffset, sky);
    EXPECT_EQ(Game.Heading, heading);
    EXPECT_EQ((TPoint{Game.PlaneX, Game.PlaneY}), plane);
  }
}

// The course test had a sign slip that only goals due north hid: every stage with a goal
// elsewhere restarted on its first frame.
TEST_F(FlightGameTest, LeavingTheCourseOrPassingTheGoalRestartsTheStage) {
  // Going by the cases, the course reaches between 20 and 21 units either side of the line from
  // the start to the goal. For goal (-100, -200), the line through (0, -100) holds x - y = 100,
  // and (-35, -165), which gives 130, lies 30/√2 ≈ 21.2 units off it. Near the goal, a distance
  // above ClosestApproach restarts: 11 against 9 does, 11 against 1000 does not.
  const struct {
    TPoint Goal;
    double X, Y, Closest;
    bool Restarts;
  } cases[] = {{{0, 0}, 21, -50, 1000, true},       {{0, 0}, 20, -50, 1000, false},
               {{0, 0}, -21, -50, 1000, true},      {{0, 0}, 0, 11, 9, true},
               {{0, 0}, 0, 11, 1000, false},        {{0, 0}, 0, -11, 9, true},
               {{100, -100}, 0, -100, 1000, false}, {{100, -100}, 50, -100, 1000, false},
               {{100, -100}, 50, -79, 1000, true},  {{-100, -200}, -50, -150, 1000, false},
               {{-100, -200}, -35, -165, 1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("goal " + std::to_string(c.Goal.X) + "," + std::to_string(c.Goal.Y) + " at " + std::to_string(c.X) +
                 "," + std::to_string(c.Y) + " closest " + std::to_string(c.Closest));
    Start(Goals({c.Goal, {0, 50}}));
    // The dialog is hidden first, so a restart can be seen showing it again with the hint.
    Interface.SetObjectProperty("WGame_Dialog1", "Visible", "False");
    PlaceAt(c.X, c.Y);
    Game.ClosestApproach = c.Closest;
    // A heading and a turn that a restart sets back to 0.
    Game.Heading = 30;
    Game.FlightTurn = 5;
    Game.DrawBalls("MemorySurface");
    EXPECT_EQ(Game.PlaneY == -10000000 && Game.Heading == 0 && Game.FlightTurn == 0, c.Restarts);
    EXPECT_EQ(Widget("WGame_Dialog1", "Visible"), c.Restarts ? "True" : "False");
    EXPECT_EQ(Game.FlyStage, 0);
  }
  EXPECT_NE(Widget("WGame_Dialog1", "Caption").find("Hint 1"), std::string::npos);
}

TEST_F(FlightGameTest, StagesFourFourteenAndEighteenAreReachedWithinThreeUnits) {
  std::vector<TPoint> goals(25, TPoint{0, 0});
  for (int32_t stage : {3, 4, 14, 17, 18}) {
    for (double distance : {0.9, 2.5}) {
      SCOPED_TRACE(std::to_string(stage) + " at " + std::to_string(distance));
      Start(Goals(goals));
      Game.StartFlyStage(stage);
      PlaceAt(0, -distance);
      Game.DrawBalls("MemorySurface");
      const bool wide = stage == 4 || stage == 14 || stage == 18;
      // Reaching the goal either starts the next stage or opens the distance interlude, which
      // keeps FlyStage and sets DistanceShownAt.
      const bool reached = Game.FlyStage != stage || Game.DistanceShownAt.IsSet();
      EXPECT_EQ(reached, distance < 1 || wide);
    }
  }
}

TEST_F(FlightGameTest, NextStageMovesOnOrCountsTheDistanceAndWrapsAfterTheLast) {
  std::vector<TPoint> goals;
  // Goal i is (i, 10 + i), so StageGoalX equals the index of the stage loaded.
  for (int32_t i = 0; i < 25; ++i) goals.push_back({i, 10 + i});
  const struct {
    int32_t From;
    int32_t Stage;
    int32_t Km;  // 0 no interlude
    const char* Goal;
  } cases[] = {{5, 6, 0, "Goal 7"}, {6, 6, 27, "Goal 7"}, {18, 18, 320, "Goal 19"}, {24, 0, 0, "Goal 1"}, {-1, -1, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.From);
    Start(Goals(goals));
    Game.StartFlyStage(c.From);
    // With FlyStage -1, StartNextStage leaves the stage and the plane's place as they were.
    if (c.From < 0) Game.FlyStage = -1;
    PlaceAt(3, 4);
    Game.Heading = 50;
    Game.StartNextStage();
    EXPECT_EQ(Game.FlyStage, c.Stage);
    if (c.From < 0) {
      EXPECT_EQ(Game.PlaneX, 300000);
      continue;
    }
    EXPECT_EQ(Game.PlaneY, -10000000);
    if (c.Km != 0) {
      EXPECT_EQ(Game.DistanceTotal, c.Km);
    }
    EXPECT_EQ(Game.DistanceShownAt.IsSet(), c.Km != 0);
    // An interlude keeps the heading and stops the plane, while a plain move to the next stage
    // resets the heading.
    EXPECT_EQ(Game.Heading, c.Km != 0 ? 50 : 0);
    if (c.Km != 0) {
      EXPECT_DOUBLE_EQ(Game.FlightSpeed, 0.0);
    }
    if (c.Km == 0) {
      EXPECT_EQ(Game.StageGoalX, c.Stage);
    }
    if (c.Km == 0) {
      EXPECT_EQ(Widget("WGame_TFFly_RLGoal", "Caption"), std::string("{Center}") + c.Goal + "{/Center}");
    }
  }
}

TEST_F(FlightGameTest, TheInterludeCountsTheKilometresAndStartsTheNextStageOnce) {
  std::vector<TPoint> goals(25, TPoint{0, 0});
  Start(Goals(goals));
  Game.StartFlyStage(6);
  Game.StartNextStage();
  // Going by the frames, the frame filled with 100 is darkened to 50 at 250 ms and is black from
  // 499 ms. The count starts below zero, reaches 27 by 2400 ms and keeps rising after stage 7
  // begins at 2501 ms.
  const struct {
    uint32_t Ms;
    int32_t Shown;
    int32_t Stage;
    uint8_t Grey;  // of the frame, filled with 100 before
  } frames[] = {{250, -4, 6, 50}, {499, 0, 6, 0}, {1450, 14, 6, 0}, {2400, 27, 6, 0},
                {2501, 28, 7, 0},       {2700, 31, 7, 0}, {2900, 34, 7, 0}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Ms);
    At(f.Ms);
    Surfaces.FillSurfaceByValue("MemorySurface", 100);
    Game.DrawKM("MemorySurface");
    EXPECT_EQ(Game.DistanceShown, f.Shown);
    EXPECT_EQ(Game.FlyStage, f.Stage);
    if (f.Ms < 2500) {
      EXPECT_NEAR(Red("MemorySurface", 5, 5), f.Grey, 1);
    }
  }
  // The stage that was started has the starting speed and sky, as StartFly gives.
  EXPECT_DOUBLE_EQ(Game.FlightSpeed, 4.0);
  EXPECT_EQ(Game.SkyOffset, 10000);
  At(3001);
  Game.DrawKM("MemorySurface");
  // After 3000 ms the interlude is over and stage 7 runs on.
  EXPECT_FALSE(Game.DistanceShownAt.IsSet());
  EXPECT_EQ(Game.FlyStage, 7);
}

// A goal on the start point made the course test divide by zero, and a huge backward speed
// rounded the position past the integer range.
TEST_F(FlightGameTest, AGoalOnTheStartAndAHugeBackwardSpeedAreSafe) {
  Start(Goals({{0, -100}}));
  // With the goal on the start point, the course line has no direction; the speed is huge and
  // backward.
  Game.FlightSpeed = -1e6;
  for (uint32_t t = 40; t <= 400; t += 40) {
    At(t);
    Game.TickFly(Shell.Frame);
    Game.DrawBalls("MemorySurface");
  }
  // The place stops at the lowest int32 value rather than wrapping round, and the stage stays 0.
  EXPECT_EQ(Game.PlaneY, INT32_MIN);
  EXPECT_EQ(Game.PlaneX, 0);
  EXPECT_EQ(Game.FlyStage, 0);
}

// A goal or a ball placed out of any screen's reach used to load, and the flight summed it with
// the plane's place past 32 bits.
TEST_F(FlightGameTest, AStagePlaceOutOfReachKeepsTheStageBefore) {
  Solid("Cloud.png", 8, 8, 200);
  // Each stage text holds one goal place or ball place out of reach.
  const char* const stages[] = {
      R"(<St CompletePos="2147483000,7"><O><B Name="Cloud.png" Pos="1,2"/></O></St>)",
      R"(<St CompletePos="7,-1048577"><O/></St>)",
      R"(<St CompletePos="7,7"><O><B Name="Cloud.png" Pos="1,2"/><B Name="Cloud.png" Pos="-2147483000,2"/></O></St>)",
      R"(<St CompletePos="7,7"><O><B Name="Cloud.png" Pos="1,1048577"/></O></St>)",
  };
  for (const char* stage : stages) {
    SCOPED_TRACE(stage);
    // Stage 1, loaded next, has goal (5, 5) and one Cloud.png ball with X 1; the bad stage 0 must
    // leave both in place.
    Start({{{0, 0}, {}}, {{5, 5}, {{"Cloud.png", 1, 2, 3}}}});
    Game.StartFlyStage(1);
    // The file is rewritten after stage 1 is loaded, so only the next StartFlyStage reads the bad
    // stage.
    WriteXml("FlyStages.xml", std::string("<F><S><L>") + stage + "</L></S></F>");
    LogCapture log;
    Game.StartFlyStage(0);
    EXPECT_TRUE(log.Contains("TGame.StartFlyStage(0)"));
    EXPECT_EQ(Game.StageGoalX, 5);
    EXPECT_EQ(Game.FlyStage, 1);
    EXPECT_EQ(Game.FlyBalls.size(), 1u);
    EXPECT_EQ(Game.FlyBalls.empty() ? -1 : Game.FlyBalls[0].X, 1);
  }
}

TEST_F(FlightGameTest, ABadStageFileKeepsWhatItCannotReplace) {
  Solid("Cloud.png", 8, 8, 200);
  Start({{{0, 0}, {}}, {{5, 5}, {{"Cloud.png", 1, 2, 3}}}});
  Game.StartFlyStage(1);
  ASSERT_EQ(Game.FlyBalls.size(), 1u);
  // The 8 x 8 cloud gives HalfWidth 4 and a scaled copy named after that half-width.
  EXPECT_EQ(Game.FlyBalls[0].HalfWidth, 4);
  EXPECT_GE(Surfaces.GetSurfaceIndexByName("Cloud.png_small_4"), 0);
  {
    SCOPED_TRACE("a stage outside the list");
    // Index 2 is past the two stages: the balls are cleared, but FlyStage and the goal stay.
    Game.StartFlyStage(2);
    EXPECT_TRUE(Game.FlyBalls.empty());
    EXPECT_EQ(Game.FlyStage, 1);
    EXPECT_EQ(Game.StageGoalX, 5);
  }
  {
    SCOPED_TRACE("a bad Z");
    Game.StartFlyStage(1);
    WriteXml("FlyStages.xml", "<F><S><L><St CompletePos=\"7,7\"><O><B Name=\"Cloud.png\" Z=\"x1\"/></O></St></L></S></F>");
    LogCapture log;
    Game.StartFlyStage(0);
    EXPECT_TRUE(log.Contains("TGame.StartFlyStage(0)"));
    EXPECT_EQ(Game.FlyBalls.size(), 1u);
    EXPECT_EQ(Game.StageGoalX, 5);
  }
  {
    SCOPED_TRACE("no file");
    // With the file gone, StartFlyStage logs the missing file and keeps stage 1 and its ball.
    std::filesystem::remove(Dir / "GameFolder/Data/XMLS/FlyStages.xml");
    LogCapture log;
    Game.StartFlyStage(0);
    EXPECT_TRUE(log.Contains("TGame.StartFlyStage() File FlyStages.xml not found in FileFolder"));
    EXPECT_EQ(Game.FlyStage, 1);
    EXPECT_EQ(Game.FlyBalls.size(), 1u);
  }
}

}  // namespace
