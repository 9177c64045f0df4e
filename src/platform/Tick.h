// The time vocabulary: a tick of the wrapping millisecond clock, a due time that may be unset,
// and the only ways two ticks may be compared. Plain values, owned by whoever holds them.
#pragma once

#include <concepts>
#include <cstdint>

namespace plat {

// A point on the 32-bit millisecond clock, which wraps every 49.7 days. It has no ordering and
// no subtraction of its own: "before" only means something for two ticks less than 2^31 ms
// apart, so every comparison goes through EarlierThan, TimeSince or IsDue below, and a plain
// `<` or `-` on ticks does not compile.
class Tick {
public:
  constexpr Tick() = default;
  constexpr explicit Tick(uint32_t ms) : FMs(ms) {}

  // The clock's reading, for a phase of an animation (`Ms() / 100 % 8`), a log line, or a lower
  // layer that counts in raw milliseconds. Never compare two of these.
  constexpr uint32_t Ms() const { return FMs; }

  // A delay later (or, for a negative delay, earlier); the sum wraps like the clock.
  friend constexpr Tick operator+(Tick at, int64_t delayMs) {
    return Tick(at.FMs + static_cast<uint32_t>(delayMs));
  }
  constexpr Tick& operator+=(int64_t delayMs) { return *this = *this + delayMs; }
  // A fractional delay would be cut silently; round it where it is computed.
  template <std::floating_point F>
  friend Tick operator+(Tick, F) = delete;
  template <std::floating_point F>
  Tick& operator+=(F) = delete;

  friend constexpr bool operator==(Tick, Tick) = default;

private:
  uint32_t FMs = 0;
};

// Milliseconds from then to now, negative while then still lies ahead; exact while the two lie
// less than 2^31 ms apart.
constexpr int32_t TimeSince(Tick now, Tick then) { return static_cast<int32_t>(now.Ms() - then.Ms()); }

// a lies strictly before b.
constexpr bool EarlierThan(Tick a, Tick b) { return TimeSince(b, a) > 0; }

// now has reached due (the tick itself counts).
constexpr bool IsDue(Tick now, Tick due) { return TimeSince(now, due) >= 0; }

// Milliseconds counted forward from since to now, for the phase of something already running:
// never negative, so a phase kept past 2^31 ms still counts on; it wraps after 49.7 days.
constexpr uint32_t ElapsedMs(Tick now, Tick since) { return now.Ms() - since.Ms(); }

// The share of the way from start to end at now: 0 at start, 1 at end, below 0 before and above
// 1 after. 1 when end does not lie after start, so a span of nothing reads as done.
constexpr double Progress(Tick start, Tick end, Tick now) {
  const int32_t span = TimeSince(end, start);
  return span > 0 ? static_cast<double>(TimeSince(now, start)) / span : 1.0;
}

// A due time, or none. "None" is kept apart from every tick, so a due time that lands on the
// tick 0 is still a due time.
class DueTick {
public:
  constexpr DueTick() = default;
  // Not explicit, so arming reads `Due = now + DelayMs`.
  constexpr DueTick(Tick at) : FAt(at), FSet(true) {}

  // Files keep 0 for "none", the stored form having no other mark for it; a stored 0 reads back
  // as unset.
  static constexpr DueTick FromStored(uint32_t ms) { return ms == 0 ? DueTick() : DueTick(Tick(ms)); }
  constexpr uint32_t ToStored() const { return FSet ? FAt.Ms() : 0; }

  constexpr bool IsSet() const { return FSet; }
  // The armed tick; a default tick while unset, so callers test IsSet first where it matters.
  constexpr Tick At() const { return FAt; }
  constexpr void Clear() { *this = DueTick(); }

  // Set, and now has reached it.
  constexpr bool IsDue(Tick now) const { return FSet && plat::IsDue(now, FAt); }
  // Set, and now lies strictly after it.
  constexpr bool HasPassed(Tick now) const { return FSet && EarlierThan(FAt, now); }
  // Set, and still ahead of now.
  constexpr bool IsPending(Tick now) const { return FSet && EarlierThan(now, FAt); }

  friend constexpr bool operator==(DueTick, DueTick) = default;

private:
  Tick FAt;
  bool FSet = false;
};

}  // namespace plat
