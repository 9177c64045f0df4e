// The game's due times and stamps, held as plat::DueTick, read against the frame's raw tick
// through the time vocabulary (platform/Tick.h): a time armed just before the clock wraps still
// falls due just after it, and one that lands on the tick 0 is still a due time.
#pragma once

#include <cstdint>

#include "platform/Tick.h"

// now has reached due (equality fires); never while due is unset.
constexpr bool DueReached(const plat::DueTick& due, uint32_t now) { return due.IsDue(plat::Tick(now)); }
// now lies strictly after due.
constexpr bool DuePassed(const plat::DueTick& due, uint32_t now) { return due.HasPassed(plat::Tick(now)); }

// Milliseconds from a stamp to now, negative while it still lies ahead; callers test IsSet first.
constexpr int32_t MsSince(const plat::DueTick& stamp, uint32_t now) { return plat::TimeSince(plat::Tick(now), stamp.At()); }

// A stamp that is set and lies more than ms before now.
constexpr bool SetLongerAgoThan(const plat::DueTick& stamp, int64_t ms, uint32_t now) {
  return stamp.IsSet() && plat::EarlierThan(stamp.At() + ms, plat::Tick(now));
}

// A due time fires once: it is cleared before its action runs.
constexpr bool TakeDue(plat::DueTick& due, uint32_t now) {
  if (!DuePassed(due, now)) return false;
  due.Clear();
  return true;
}
