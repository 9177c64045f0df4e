// Compiled by the tick check, never linked: the forms ticks may take compile, and each planted
// line below (switched on by one -D at a time) must fail to compile, so a plain comparison or
// subtraction of ticks cannot reach the program.
#include <cstdint>

#include "platform/Tick.h"

using plat::DueTick;
using plat::Tick;

struct Fields {
  Tick Start;
  DueTick Due;
};

bool AllowedForms(Fields& f, Tick now, int32_t delayMs) {
  f.Due = now + delayMs;
  f.Start += 5;
  const int32_t elapsed = plat::TimeSince(now, f.Start);
  const bool before = plat::EarlierThan(f.Start, now);
  const bool due = f.Due.IsDue(now) || f.Due.HasPassed(now) || f.Due.IsPending(now) || plat::IsDue(now, f.Start);
  const bool same = f.Start == now && f.Due != DueTick();
  f.Due.Clear();
  f.Due = DueTick::FromStored(f.Start.Ms() / 2);
  return elapsed > 0 && before && due && same && f.Due.ToStored() != 0;
}

// Each plant is the only thing wrong here: no plant may fail for an unused name instead. Its
// diagnostics are reported in the file "planted-misuse", which the checks look for, so a build
// that fails for any other reason does not count as a rejected misuse.
[[maybe_unused]] bool Planted([[maybe_unused]] Fields& f, [[maybe_unused]] Tick now) {
  [[maybe_unused]] Tick local = now;
#line 1 "planted-misuse"
#if defined(PLANT_LESS)
  return local < f.Start;
#elif defined(PLANT_LESS_EQUAL)
  return f.Start <= now;
#elif defined(PLANT_GREATER)
  return now > local;
#elif defined(PLANT_GREATER_EQUAL)
  return now >= f.Start;
#elif defined(PLANT_SPACESHIP)
  return (now <=> local) < 0;
#elif defined(PLANT_SUBTRACT)
  return (now - f.Start) > 100;
#elif defined(PLANT_SUBTRACT_DELAY)
  return (now - 100) == local;
#elif defined(PLANT_ADD_FRACTION)
  return (now + 0.5) == local;
#elif defined(PLANT_ADD_FRACTION_IN_PLACE)
  local += 2.5;
  return true;
#elif defined(PLANT_COMPARE_NUMBER)
  return now < 100u;
#elif defined(PLANT_TO_NUMBER)
  uint32_t raw = now;
  return raw != 0;
#elif defined(PLANT_FROM_NUMBER)
  local = 100u;
  return true;
#elif defined(PLANT_DUE_LESS)
  return f.Due < now;
#elif defined(PLANT_DUE_SUBTRACT)
  return (f.Due - now) > 0;
#elif defined(PLANT_DUE_ZERO)
  return f.Due == 0;
#else
  return local == f.Start;
#endif
}
