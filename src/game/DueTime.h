// Due times of the game still held as raw ticks of the wrapping millisecond clock, 0 while
// nothing is pending. They are compared through the time vocabulary (platform/Tick.h), so a time
// armed just before the clock wraps still falls due just after it. New fields hold plat::DueTick,
// which keeps "none" apart from the tick 0.
#pragma once

#include <cstdint>

#include "platform/Tick.h"

// Tick a lies strictly before tick b, across the wrap; 0 is a tick like any other.
constexpr bool TickBefore(uint32_t a, uint32_t b) { return plat::EarlierThan(plat::Tick(a), plat::Tick(b)); }

// now has reached due (equality fires).
constexpr bool DueReached(uint32_t due, uint32_t now) { return plat::DueTick::FromStored(due).IsDue(plat::Tick(now)); }

// now lies strictly after due.
constexpr bool DuePassed(uint32_t due, uint32_t now) { return plat::DueTick::FromStored(due).HasPassed(plat::Tick(now)); }

// The same for due times already held as plat::DueTick, read against a raw frame tick.
constexpr bool DueReached(const plat::DueTick& due, uint32_t now) { return due.IsDue(plat::Tick(now)); }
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
