// The one check of an integer a settings file gives back (options.cfg, a player's record in
// Players.dat): a value the game never writes under its key is refused, taken as one its
// readers can use, and named in the log by whoever read it. Plain functions, no state.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// The values the game writes under a key, and what a value read back outside them is taken as.
struct TSavedRange {
  int32_t Low = 0;
  int32_t High = 1;
  int32_t Fallback = 0;
};

// A value within the range is taken as it is; any other is taken as the range's fallback and,
// when told, logged as the warning where + " - " + what + " lies outside L..H, taken as F: V".
// what names the value: a key in quotes, or a part of a record.
int32_t SavedInteger(const std::string& where, const std::string& what, int32_t value, const TSavedRange& range,
                     bool told = true);

// The same for a key the game writes as one of a few values (a colour depth): any other is
// taken as fallback and told as what + " is none of A, B, taken as F: V".
int32_t SavedChoice(const std::string& where, const std::string& what, int32_t value,
                    std::initializer_list<int32_t> choices, int32_t fallback, bool told = true);
