/*
 * Checks the tick helpers behind due times: a due tick fires once, on the first frame after it,
 * wherever the 32-bit wrap falls; stamps measure a signed distance across the wrap; and the game
 * reads its tick from the clock on each call.
 */
#include "game/DueTime.h"

#include <gtest/gtest.h>

#include "support/FakeClock.h"
#include "game/MainGame.h"

// A due time fires on the first frame after its tick, once, wherever the wrap falls.
TEST(DueTime, TakeDueFiresOnceOnTheFrameAfterItsTick) {
  // 0xFFFFFFFF and 0 put the due time on either side of the wrap, so at+1 or at-1 crosses it.
  for (const uint32_t at : {100u, 0xFFFFFFFFu, 0u, 1u}) {
    SCOPED_TRACE(testing::Message() << "due at " << at);
    plat::DueTick due = plat::Tick(at);
    EXPECT_FALSE(TakeDue(due, plat::Tick(at) + -1));
    EXPECT_FALSE(TakeDue(due, plat::Tick(at)));
    EXPECT_TRUE(TakeDue(due, plat::Tick(at) + 1));
    EXPECT_FALSE(due.IsSet());
    EXPECT_FALSE(TakeDue(due, plat::Tick(at) + 2));
  }
}

TEST(DueTime, StampsMeasureAcrossTheWrap) {
  const plat::DueTick stamp = plat::Tick(0xFFFFFF00u);
  EXPECT_EQ(MsSince(stamp, plat::Tick(0x100u)), 0x200);
  EXPECT_EQ(MsSince(stamp, plat::Tick(0xFFFFFE00u)), -0x100);
  EXPECT_FALSE(SetLongerAgoThan(stamp, 0x200, plat::Tick(0x100u)));
  EXPECT_TRUE(SetLongerAgoThan(stamp, 0x1FF, plat::Tick(0x100u)));
  EXPECT_FALSE(SetLongerAgoThan(plat::DueTick(), 0, plat::Tick(0x100u)));
}

TEST(TGame, GetGameTickReadsTheClockAtTheCall) {
  FakeClock clock(5000);
  TGame game;
  game.Services.Clock = &clock;
  EXPECT_EQ(game.GetGameTick().Ms(), 5000u);
  clock.Advance(250);
  EXPECT_EQ(game.GetGameTick().Ms(), 5250u);
}
