/*
 * Checks how TZanTiming counts frames. Each TickFPS call adds a frame, and a call more than 1000
 * ms after the open window's start closes it and sets GetFPS. GetAverageFPS divides all frames by
 * the completed windows plus one, and Calibrate derives SpeedFactor and TotalFrames from that
 * average. The counters are static, so each test starts and ends with a reset.
 */
#include "core/ZanTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TZanTimingTest : public ::testing::Test {
protected:
  // Resetting on both sides keeps one test's counts out of the next, since the counters outlive
  // every instance.
  void SetUp() override { TZanTiming::ResetCountersForTest(); }
  void TearDown() override { TZanTiming::ResetCountersForTest(); }
};

}  // namespace

TEST_F(TZanTimingTest, FirstCallClosesAOneFrameWindow) {
  TZanTiming timing;
  // The first call closes a one-frame window at once: average 1 / (1 + 1) = 0.5.
  timing.TickFPS(100000000);
  EXPECT_EQ(timing.GetFPS(), 1);
  EXPECT_DOUBLE_EQ(timing.GetAverageFPS(), 0.5);
}

TEST_F(TZanTimingTest, ClosesWindowOnlyAfterMoreThanASecond) {
  struct Case {
    const char* Name;
    uint32_t Start;
    std::vector<uint32_t> Offsets;
    int32_t FPS;  // after the last call
  };
  // Exactly 1000 ms keeps the window open, so GetFPS stays at the first window's 1. The third case
  // starts 512 ms before the tick wraps and still closes at +1001.
  const std::vector<Case> cases = {
      {"three frames close at +1001", 5000000, {1, 500, 1001}, 3},
      {"exactly 1000 ms stays open", 5000000, {1, 500, 1000}, 1},
      {"window across the tick wrap", 0xFFFFFE00u, {300, 700, 1001}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TZanTiming::ResetCountersForTest();
    TZanTiming timing;
    timing.TickFPS(c.Start);  // closes the first one-frame window at Start
    for (uint32_t offset : c.Offsets) timing.TickFPS(c.Start + offset);
    EXPECT_EQ(timing.GetFPS(), c.FPS);
  }
}

TEST_F(TZanTimingTest, AveragesOverOneWindowMoreThanCompleted) {
  TZanTiming timing;
  uint32_t tick = 7000000;
  timing.TickFPS(tick);  // window of 1 frame
  for (int window : {60, 59}) {
    // Frames at tick + 10 count toward the window without closing it.
    for (int frame = 1; frame < window; ++frame) timing.TickFPS(tick + 10);
    tick += 1001;
    timing.TickFPS(tick);
  }
  EXPECT_EQ(timing.GetFPS(), 59);
  // 1 + 60 + 59 = 120 frames over 3 windows plus one gives 30.
  EXPECT_DOUBLE_EQ(timing.GetAverageFPS(), 30.0);
}

TEST_F(TZanTimingTest, CalibrateScalesByAverage) {
  TZanTiming timing;
  EXPECT_EQ(timing.SpeedFactor(), 2);
  EXPECT_FALSE(timing.IsCalibrated());
  uint32_t tick = 9000000;
  timing.TickFPS(tick);  // 1 frame
  for (int frame = 1; frame < 149; ++frame) timing.TickFPS(tick + 1);
  timing.TickFPS(tick += 1001);  // 149 frames: average 150 / 3 = 50
  ASSERT_DOUBLE_EQ(timing.GetAverageFPS(), 50.0);
  timing.Calibrate();
  EXPECT_EQ(timing.SpeedFactor(), 2);  // 2.5 rounds to the even 2
  EXPECT_EQ(timing.TotalFrames(), 150);  // (150 div 2) x 2
  EXPECT_TRUE(timing.IsCalibrated());
}

TEST_F(TZanTimingTest, CalibrateKeepsSpeedFactorAtLeastOne) {
  TZanTiming timing;
  timing.TickFPS(1000000);
  timing.Calibrate();
  // One window of one frame averages 0.5, and the factor is still held at 1.
  EXPECT_EQ(timing.SpeedFactor(), 1);
  EXPECT_EQ(timing.TotalFrames(), 0);
}
