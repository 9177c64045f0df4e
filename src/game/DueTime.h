// Due times of the game: ticks of the wrapping millisecond clock, 0 while nothing is
// pending. They are compared by the signed 32-bit difference, so a time armed just before
// the clock wraps still falls due just after it; a due time further than 24.8 days in the
// past reads as not yet due.
#pragma once

#include <cstdint>

// Tick a lies strictly before tick b, across the wrap; 0 is a tick like any other.
constexpr bool TickBefore(uint32_t a, uint32_t b) { return static_cast<int32_t>(b - a) > 0; }

// now has reached due (equality fires).
constexpr bool DueReached(uint32_t due, uint32_t now) {
  return due != 0 && static_cast<int32_t>(now - due) >= 0;
}

// now lies strictly after due.
constexpr bool DuePassed(uint32_t due, uint32_t now) {
  return due != 0 && TickBefore(due, now);
}
