#include "platform/Clock.h"

#include <ctime>

namespace plat {
namespace {

// The game compares the tick with small constants right after start-up ("1000 ms since the
// run began"), which only works when the tick is far from 0. A freshly booted machine or
// container can report an uptime of seconds, so the tick is counted from one day before boot.
constexpr uint64_t BootOffsetMs = 24ull * 60 * 60 * 1000;

uint64_t NanosecondsOf(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

class RealClock final : public Clock {
public:
  uint32_t TickMs() const override {
    return static_cast<uint32_t>(NanosecondsOf(CLOCK_BOOTTIME) / 1000000ull + BootOffsetMs);
  }
  uint64_t PerformanceCounter() const override { return NanosecondsOf(CLOCK_MONOTONIC); }
  uint64_t PerformanceFrequency() const override { return 1000000000ull; }
  LocalDateTime Now() const override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    LocalDateTime result;
    result.Year = local.tm_year + 1900;
    result.Month = local.tm_mon + 1;
    result.Day = local.tm_mday;
    result.DayOfWeek = local.tm_wday;
    result.Hour = local.tm_hour;
    result.Minute = local.tm_min;
    result.Second = local.tm_sec;
    result.Millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return result;
  }
};

}  // namespace

Clock& SystemClock() {
  static RealClock clock;
  return clock;
}

}  // namespace plat
