/*
 * Converts text to integers and reals and back without the locale. std::from_chars and
 * std::to_chars do the work. A grammar check first rejects forms such as "inf" or "nan", and every
 * double-to-integer conversion goes through one clamping step. ParseInt32 and ParseUInt32 narrow
 * ParseInt64. The lenient forms trim first and fall back on failure.
 */
#include "core/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/TextUtils.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the real-number grammar at the start of text, or 0 when there is none.
size_t MatchFloatGrammar(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits before and after the point count together, so "." and "-." fail while ".5" and "5."
  // match.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t exponentStart = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    // An "e" with no digits after it makes the whole text fail, so "1e" is rejected instead of
    // being read as 1.
    if (j == exponentStart) return 0;
    i = j;
  }
  return i;
}

template <typename T>
T ClampedFromDouble(double value) {
  if (std::isnan(value)) return 0;
  // The comparison is done in doubles: int64 max becomes 2^63 there, so anything at or above 2^63
  // clamps to max instead of going through an undefined cast.
  if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

template <typename T>
std::string DecimalText(T value) {
  char buffer[24];  // 20 digits and a sign at most
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

int64_t RoundHalfEven(double value) { return ClampedFromDouble<int64_t>(std::nearbyint(value)); }

int32_t RoundToInt32(double value) { return ClampedFromDouble<int32_t>(std::nearbyint(value)); }

int32_t TruncToInt32(double value) { return ClampedFromDouble<int32_t>(std::trunc(value)); }

std::optional<int64_t> ParseInt64(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
  // Only digit-led text reaches from_chars, so "-" alone, "+-5" and "--5" fail here.
  if (text.empty() || !IsDigit(text[0])) return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!negative && magnitude > maxPositive) return std::nullopt;
  // A negative magnitude may be one larger than the positive limit, so "-9223372036854775808"
  // gives the int64 minimum.
  if (negative && magnitude > maxPositive + 1) return std::nullopt;
  // Negating in unsigned arithmetic gives the two's-complement pattern, so a magnitude of 2^63
  // converts to the minimum without signed overflow.
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  const auto value = ParseInt64(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*value);
}

std::optional<uint32_t> ParseUInt32(std::string_view text) {
  const auto value = ParseInt64(text);
  if (!value || *value < 0 || *value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

std::optional<double> ParseFloat(std::string_view text) {
  if (text.empty() || MatchFloatGrammar(text) != text.size()) return std::nullopt;
  // from_chars does not take a leading "+", so it is dropped once the grammar has accepted it.
  if (text[0] == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An out-of-range exponent is not a number either: the system never holds infinities.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

int32_t ParseInt32Or(std::string_view text, int32_t fallback) {
  return ParseInt32(Trim(text)).value_or(fallback);
}

double ParseFloatOr(std::string_view text, double fallback) {
  return ParseFloat(Trim(text)).value_or(fallback);
}

std::string IntToStr(int64_t value) { return DecimalText(value); }

std::string UIntToStr(uint64_t value) { return DecimalText(value); }

std::string FloatToStr(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[40];
  // The general format with 15 digits gives "0.1" for 0.1 and "1e-05" for 1e-5; the exponent is
  // rewritten below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // "1e-05" becomes "1E-5", "1e+20" stays with its sign: "1E+20".
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  const char sign = exponent[0];
  exponent.erase(0, 1);
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "E" + (sign == '-' ? "-" : "+") + exponent;
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // A result that does not fit the buffer, such as a huge value with many decimals, gives "0".
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}
