// A clock that tests set and step by hand; nothing in a test waits for real time.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

class FakeClock final : public plat::Clock {
public:
  explicit FakeClock(uint32_t tickMs = 100000000) : FTickMs(tickMs) {}

  uint32_t TickMs() const override { return FTickMs; }
  uint64_t PerformanceCounter() const override { return FCounter; }
  uint64_t PerformanceFrequency() const override { return FFrequency; }
  plat::LocalDateTime Now() const override { return FNow; }

  void SetTick(uint32_t tickMs) { FTickMs = tickMs; }
  void SetTick(plat::Tick tick) { FTickMs = tick.Ms(); }
  void Advance(uint32_t ms) { FTickMs += ms; }  // wraps like the real tick
  void SetCounter(uint64_t counter, uint64_t frequency) { FCounter = counter, FFrequency = frequency; }
  void SetNow(const plat::LocalDateTime& now) { FNow = now; }

private:
  uint32_t FTickMs = 0;
  uint64_t FCounter = 0;
  uint64_t FFrequency = 0;
  plat::LocalDateTime FNow;
};
