/*
 * Checks the 32-bit millisecond tick that wraps from 0xFFFFFFFF to 0, and the due times built on
 * it. Order and distance between two ticks come from their wrapped difference, so every case is
 * tried on both sides of the wrap. DueTick holds an optional due time, and its stored form uses 0
 * to mean none. FakeClock starts at the top tick and is advanced by hand.
 */
#include "platform/Tick.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/FakeClock.h"

using plat::DueTick;
using plat::Tick;

namespace {
// The last tick before the count wraps back to 0.
constexpr uint32_t Top = 0xFFFFFFFFu;
}

TEST(Tick, ComparesAcrossTheWrap) {
  struct Case {
    uint32_t Now;
    uint32_t Then;
    int32_t Since;
  };
  // Since is now minus then, read as a signed 32-bit value. From Top-4 to 5 is 10 steps, and
  // 0x7FFFFFFF is the largest gap that still reads as forward.
  const Case cases[] = {
      {100, 100, 0},
      {101, 100, 1},
      {99, 100, -1},
      {0, Top, 1},
      {Top, 0, -1},
      {5, Top - 4, 10},
      {Top - 4, 5, -10},
      {0x7FFFFFFFu, 0, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "now " << c.Now << ", then " << c.Then);
    const Tick now(c.Now);
    const Tick then(c.Then);
    EXPECT_EQ(plat::TimeSince(now, then), c.Since);
    // A positive gap means then came first. A gap of zero is due, but neither tick is earlier than
    // the other.
    EXPECT_EQ(plat::EarlierThan(then, now), c.Since > 0);
    EXPECT_EQ(plat::EarlierThan(now, then), c.Since < 0);
    EXPECT_EQ(plat::IsDue(now, then), c.Since >= 0);
  }
}

TEST(Tick, AddingADelayWrapsLikeTheClock) {
  // Top-499 plus 500 is 2^32, which wraps to 0. Adding -20 to 10 lands ten below 2^32, at Top-9.
  EXPECT_EQ(Tick(Top - 499) + 500, Tick(0));
  EXPECT_EQ(Tick(Top) + 1, Tick(0));
  EXPECT_EQ(Tick(10) + -20, Tick(Top - 9));
  Tick t(Top);
  t += 2;
  EXPECT_EQ(t.Ms(), 1u);
}

// A running phase counts on past 2^31 ms, where a signed difference would turn negative.
TEST(Tick, ElapsedCountsForwardAcrossTheWrapAndPastHalfTheRange) {
  // From Top-4 to 5 is 10 ms. 0x80000010 would be negative as an int32, but the elapsed count
  // stays unsigned.
  EXPECT_EQ(plat::ElapsedMs(Tick(5), Tick(Top - 4)), 10u);
  EXPECT_EQ(plat::ElapsedMs(Tick(0x80000010u), Tick(0)), 0x80000010u);
  EXPECT_EQ(plat::ElapsedMs(Tick(100), Tick(100)), 0u);
}

TEST(Tick, ProgressRunsFromStartToEndAcrossTheWrap) {
  struct Case {
    uint32_t Start, End, Now;
    double Share;
  };
  // Share is (now - start) / (end - start) over the wrapped span. Top-99 to 100 is 200 ms, so tick
  // 0, 100 ms in, gives 0.5. Ticks outside the span give shares below 0 or above 1.
  const Case cases[] = {
      {1000, 2000, 1000, 0.0}, {1000, 2000, 1500, 0.5}, {1000, 2000, 2000, 1.0},
      {1000, 2000, 2500, 1.5}, {1000, 2000, 500, -0.5},
      // Across the wrap.
      {Top - 99, 100, Top - 99, 0.0}, {Top - 99, 100, 0, 0.5},
      // A span of nothing, or one that ends before it starts, reads as done.
      {1000, 1000, 1000, 1.0}, {1000, 1000, 900, 1.0}, {2000, 1000, 1500, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.Start << " to " << c.End << " at " << c.Now);
    EXPECT_DOUBLE_EQ(plat::Progress(Tick(c.Start), Tick(c.End), Tick(c.Now)), c.Share);
  }
}

// A due time of 0 used to read as "nothing pending", so one armed to land on the wrap never fired.
TEST(DueTick, ADueTimeOnTickZeroStillFallsDue) {
  // Top-499 plus 500 wraps to tick 0. Made from a Tick, this due time still counts as set.
  const DueTick due = Tick(Top - 499) + 500;
  ASSERT_TRUE(due.IsSet());
  EXPECT_EQ(due.At(), Tick(0));
  // Top is one tick before the due tick, so it is pending but not due. HasPassed needs a tick
  // strictly later.
  EXPECT_FALSE(due.IsDue(Tick(Top)));
  EXPECT_TRUE(due.IsPending(Tick(Top)));
  EXPECT_TRUE(due.IsDue(Tick(0)));
  EXPECT_FALSE(due.HasPassed(Tick(0)));
  EXPECT_TRUE(due.HasPassed(Tick(1)));
}

TEST(DueTick, UnsetIsNeverDue) {
  DueTick due;
  // These four ticks cover zero, one, half the range and the top.
  for (const uint32_t now : {0u, 1u, 0x80000000u, Top}) {
    EXPECT_FALSE(due.IsDue(Tick(now)));
    EXPECT_FALSE(due.HasPassed(Tick(now)));
    EXPECT_FALSE(due.IsPending(Tick(now)));
  }
  due = Tick(7);
  due.Clear();
  EXPECT_FALSE(due.IsSet());
  // Clear brings a set due time back to equal a default one.
  EXPECT_EQ(due, DueTick());
}

TEST(DueTick, ReachedAndPassedAcrossTheWrap) {
  struct Case {
    uint32_t Due;  // in its stored form, 0 unset
    uint32_t Now;
    bool Reached;
    bool Passed;
  };
  // Due 0xFFFFFFF0 checked at 0x10 is 0x20 ms late. Due 5 checked at 0xFFFFFFF0 is 0x15 ms early,
  // so it is neither reached nor passed.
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
    const DueTick due = DueTick::FromStored(c.Due);
    EXPECT_EQ(due.IsDue(Tick(c.Now)), c.Reached);
    EXPECT_EQ(due.HasPassed(Tick(c.Now)), c.Passed);
  }
}

TEST(DueTick, StoredFormKeepsZeroForNone) {
  EXPECT_FALSE(DueTick::FromStored(0).IsSet());
  EXPECT_EQ(DueTick::FromStored(1234).At(), Tick(1234));
  EXPECT_EQ(DueTick().ToStored(), 0u);
  EXPECT_EQ(DueTick(Tick(1234)).ToStored(), 1234u);
}

TEST(Clock, GetTickReadsTheMillisecondTick) {
  FakeClock clock(Top);
  EXPECT_EQ(clock.GetTick(), Tick(Top));
  clock.Advance(1);
  // Advancing one tick from the top wraps the clock to 0.
  EXPECT_EQ(clock.GetTick(), Tick(0));
}
