#include "game/DueTime.h"

#include <gtest/gtest.h>

#include "support/FakeClock.h"
#include "game/MainGame.h"

TEST(DueTime, ReachedAndPassed) {
  struct Case {
    uint32_t Due;  // in its stored form, 0 unset
    uint32_t Now;
    bool Reached;
    bool Passed;
  };
  const Case cases[] = {
      {0, 0, false, false},
      {0, 12345, false, false},
      {0, 0xFFFFFFFFu, false, false},
      {100, 99, false, false},
      {100, 100, true, false},
      {100, 101, true, true},
      // Armed just before the tick wraps, checked just after it.
      {0xFFFFFFF0u, 0x10u, true, true},
      {0xFFFFFFFFu, 0xFFFFFFFFu, true, false},
      // Armed just after the wrap, checked just before it.
      {5, 0xFFFFFFF0u, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "due " << c.Due << ", now " << c.Now);
    const plat::DueTick due = plat::DueTick::FromStored(c.Due);
    EXPECT_EQ(DueReached(due, c.Now), c.Reached);
    EXPECT_EQ(DuePassed(due, c.Now), c.Passed);
  }
}

TEST(TGame, GetGameTickReadsTheClockAtTheCall) {
  FakeClock clock(5000);
  TGame game;
  game.Services.Clock = &clock;
  EXPECT_EQ(game.GetGameTick(), 5000u);
  clock.Advance(250);
  EXPECT_EQ(game.GetGameTick(), 5250u);
}
