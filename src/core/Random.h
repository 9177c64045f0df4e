// The one process-wide random generator every random draw of the system comes from.
// Its sequence is part of the game's behaviour (seeded draws must repeat exactly).
#pragma once

#include <cstdint>

namespace plat {
class Clock;
}

uint32_t GetRandSeed();
void SetRandSeed(uint32_t seed);
// Seeds from the performance counter, or from the tick when there is none.
void Randomize(const plat::Clock& clock);

// A draw in 0..Range-1 (the high 32 bits of seed * Range); 0 when Range is 0.
int32_t Random(int32_t range);
// A draw in [0, 1).
double RandomReal();

// Saves the seed, sets a fixed one and restores the saved seed when it goes out of scope.
class TRandSeedScope {
public:
  explicit TRandSeedScope(uint32_t seed) : FSaved(GetRandSeed()) { SetRandSeed(seed); }
  ~TRandSeedScope() { SetRandSeed(FSaved); }
  TRandSeedScope(const TRandSeedScope&) = delete;
  TRandSeedScope& operator=(const TRandSeedScope&) = delete;

private:
  uint32_t FSaved = 0;
};
