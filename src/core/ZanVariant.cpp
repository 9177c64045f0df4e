/*
 * Converts a TZanVariant to text, a 32-bit integer, a Boolean or a real, each by testing which
 * alternative it holds. Null gives the caller's fallback for every conversion except text, which
 * gives "". String and wide-string values are first made text by VarToStr and then parsed, so a
 * wide string is read through its Windows-1251 form.
 */
#include "core/ZanVariant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"

namespace {

// FloatToStr's 15 digits, unless the value needs more to read back unchanged.
std::string RoundTripFloatText(double value) {
  std::string text = FloatToStr(value);
  // Infinities and NaN keep FloatToStr's text, because reading them back cannot compare equal.
  if (!std::isfinite(value) || ParseFloat(text) == value) return text;
  char buffer[40];
  // With no format given, to_chars writes the shortest text that reads back as exactly this
  // double.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Merges the lambdas into one callable, so std::visit picks the handler by overload.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang before 17).
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

std::string VarToStr(const TZanVariant& value) {
  return std::visit(
      Overloaded{
          [](std::monostate) { return std::string(); },
          [](int64_t v) { return IntToStr(v); },
          [](double v) { return RoundTripFloatText(v); },
          [](bool v) { return std::string(v ? "True" : "False"); },
          [](const std::string& v) { return v; },
          [](const std::u16string& v) { return Utf16ToCp1251(v); },
      },
      value);
}

int32_t VarToInt32Or(const TZanVariant& value, int32_t fallback) {
  if (const auto* v = std::get_if<int64_t>(&value)) {
    // For example, 5000000000 does not fit and gives fallback rather than a truncated value.
    const bool fits = *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max();
    return fits ? static_cast<int32_t>(*v) : fallback;
  }
  if (const auto* v = std::get_if<double>(&value)) {
    const bool fits = std::isfinite(*v) && std::fabs(*v) <= std::numeric_limits<int32_t>::max();
    return fits ? RoundToInt32(*v) : fallback;
  }
  if (const auto* v = std::get_if<bool>(&value)) return *v ? 1 : 0;
  if (std::holds_alternative<std::monostate>(value)) return fallback;
  // For example, the text "42" gives 42.
  return ParseInt32Or(VarToStr(value), fallback);
}

bool VarToBoolOr(const TZanVariant& value, bool fallback) {
  if (const auto* v = std::get_if<bool>(&value)) return *v;
  if (const auto* v = std::get_if<int64_t>(&value)) return *v != 0;
  if (const auto* v = std::get_if<double>(&value)) return *v != 0;
  if (std::holds_alternative<std::monostate>(value)) return fallback;
  // Only the two words count: the text "1" gives fallback, though the integer 1 gives true.
  const std::string text = VarToStr(value);
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  return fallback;
}

double VarToFloatOr(const TZanVariant& value, double fallback) {
  if (const auto* v = std::get_if<double>(&value)) return *v;
  if (const auto* v = std::get_if<int64_t>(&value)) return static_cast<double>(*v);
  if (const auto* v = std::get_if<bool>(&value)) return *v ? 1 : 0;
  if (std::holds_alternative<std::monostate>(value)) return fallback;
  return ParseFloatOr(VarToStr(value), fallback);
}
