#include "core/SavedValues.h"

#include <algorithm>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"

namespace {

int32_t Refused(const std::string& where, const std::string& what, const std::string& allowed, int32_t value,
                int32_t fallback, bool told) {
  if (told)
    LogEngine().AddWarning(where + " - " + what + " " + allowed + ", taken as " + IntToStr(fallback) + ": " +
                           IntToStr(value));
  return fallback;
}

}  // namespace

// A value the game never writes reaches sums and switches that were never made for it: a page
// past 2^30 overflowed the book's page numbers, a puzzle state of 3 left the plates with no
// rules and no button, a colour depth of 7 opened no display.
int32_t SavedInteger(const std::string& where, const std::string& what, int32_t value, const TSavedRange& range,
                     bool told) {
  if (value >= range.Low && value <= range.High) return value;
  return Refused(where, what, "lies outside " + IntToStr(range.Low) + ".." + IntToStr(range.High), value,
                 range.Fallback, told);
}

int32_t SavedChoice(const std::string& where, const std::string& what, int32_t value,
                    std::initializer_list<int32_t> choices, int32_t fallback, bool told) {
  if (std::find(choices.begin(), choices.end(), value) != choices.end()) return value;
  std::string allowed;
  for (const int32_t choice : choices) allowed += (allowed.empty() ? "is none of " : ", ") + IntToStr(choice);
  return Refused(where, what, allowed, value, fallback, told);
}
