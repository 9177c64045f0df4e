// The game's due times and stamps, held as plat::DueTick, read against the frame's tick
// through the time vocabulary (platform/Tick.h): a time armed just before the clock wraps still
// falls due just after it, and one that lands on the tick 0 is still a due time.
#pragma once

#include <cstdint>

#include "platform/Tick.h"

// Milliseconds from a stamp to now, negative while it still lies ahead; callers test IsSet first.
constexpr int32_t MsSince(const plat::DueTick& stamp, plat::Tick now) { return plat::TimeSince(now, stamp.At()); }

// A stamp that is set and lies more than ms before now.
constexpr bool SetLongerAgoThan(const plat::DueTick& stamp, int64_t ms, plat::Tick now) {
  return stamp.IsSet() && plat::EarlierThan(stamp.At() + ms, now);
}

// A due time fires once: it is cleared before its action runs.
constexpr bool TakeDue(plat::DueTick& due, plat::Tick now) {
  if (!due.HasPassed(now)) return false;
  due.Clear();
  return true;
}
