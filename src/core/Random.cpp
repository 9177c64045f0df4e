/*
 * Keeps one 32-bit linear congruential seed that is stepped before each draw. Random and
 * RandomReal scale the new seed, so a given seed always yields the same sequence.
 */
#include "core/Random.h"

#include "platform/Clock.h"

namespace {
uint32_t RandSeed = 0;

uint32_t NextSeed() {
  RandSeed = RandSeed * 134775813u + 1u;  // modulo 2^32 by uint32_t arithmetic
  return RandSeed;
}
}  // namespace

uint32_t GetRandSeed() { return RandSeed; }

void SetRandSeed(uint32_t seed) { RandSeed = seed; }

void Randomize(const plat::Clock& clock) {
  if (clock.PerformanceFrequency() != 0) {
    RandSeed = static_cast<uint32_t>(clock.PerformanceCounter());
  } else {
    RandSeed = clock.TickMs();
  }
}

int32_t Random(int32_t range) {
  // Seed 2^31 with range 10 gives (10 * 2^31) >> 32 = 5.
  const uint64_t product = static_cast<uint64_t>(NextSeed()) * static_cast<uint32_t>(range);
  return static_cast<int32_t>(product >> 32);
}

double RandomReal() { return static_cast<double>(NextSeed()) / 4294967296.0; }
