/*
 * Checks the shared seeded generator: its sequence, real draws, scoped seeds and seeding from a
 * clock.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include "support/FakeClock.h"

TEST(Random, FollowsTheLinearCongruentialSequence) {
  TRandSeedScope scope(12345);
  const int32_t expected[] = {38, 28, 7, 55, 63};
  for (const int32_t value : expected) EXPECT_EQ(Random(100), value);
  EXPECT_EQ(GetRandSeed(), 2721613530u);
}

TEST(Random, RealDrawIsTheSeedOverTwoToThe32) {
  TRandSeedScope scope(0);
  // Random(0) still advances the seed from 0 to 1; the next step gives 1 × 134775813 + 1 =
  // 134775814.
  EXPECT_EQ(Random(0), 0);  // seed becomes 1
  EXPECT_DOUBLE_EQ(RandomReal(), 134775814.0 / 4294967296.0);
}

TEST(Random, ScopeRestoresTheSeed) {
  SetRandSeed(777);
  {
    TRandSeedScope scope(1);
    Random(10);
  }
  EXPECT_EQ(GetRandSeed(), 777u);
}

TEST(Random, RandomizeTakesTheCounterOrElseTheTick) {
  FakeClock clock(4242);
  Randomize(clock);
  EXPECT_EQ(GetRandSeed(), 4242u);
  // With a counter present, Randomize keeps its low 32 bits: 0x1234567890 becomes 0x34567890.
  clock.SetCounter(0x1234567890ull, 1000000);
  Randomize(clock);
  EXPECT_EQ(GetRandSeed(), 0x34567890u);
}
