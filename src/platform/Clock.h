// The system's millisecond tick, performance counter and local time. Logic is given a
// Clock& (the process one from SystemClock(), or a test's fake) and reads time only from it.
#pragma once

#include <cstdint>

#include "platform/Tick.h"

namespace plat {

struct LocalDateTime {
  int Year = 1970;
  int Month = 1;      // 1..12
  int Day = 1;        // 1..31
  int DayOfWeek = 4;  // 0 = Sunday
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

class Clock {
public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // Milliseconds since the machine started; 32 bits, so it wraps after 49.7 days.
  virtual uint32_t TickMs() const = 0;
  Tick GetTick() const { return Tick(TickMs()); }
  // A high-resolution counter and its ticks a second; 0 frequency means there is none.
  virtual uint64_t PerformanceCounter() const = 0;
  virtual uint64_t PerformanceFrequency() const = 0;
  virtual LocalDateTime Now() const = 0;
};

// The process clock on the real system time.
Clock& SystemClock();

}  // namespace plat
