// Number conversions that never depend on the locale: "." is always the decimal separator,
// and "inf", "nan" and hexadecimal floats are never numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Nearest integer, halves to the even neighbour; NaN gives 0 and values beyond the range
// give the nearest end of it, so no real ever becomes an undefined integer.
int64_t RoundHalfEven(double value);
int32_t RoundToInt32(double value);
// Truncation toward zero with the same clamping.
int32_t TruncToInt32(double value);

// Strict forms accept exactly an optional sign and decimal digits (integers) or an optional
// sign, digits with an optional "." part and an optional exponent (reals): no blanks, no
// other characters. The caller trims where its rule says so.
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<uint32_t> ParseUInt32(std::string_view text);
std::optional<double> ParseFloat(std::string_view text);

// Lenient forms: the text is trimmed of blanks and control characters first, and a text
// that is not a number gives fallback.
int32_t ParseInt32Or(std::string_view text, int32_t fallback);
double ParseFloatOr(std::string_view text, double fallback);

// 0 to 15 for a hexadecimal digit of either case, -1 for any other character.
constexpr int32_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string IntToStr(int64_t value);
std::string UIntToStr(uint64_t value);
// The shortest form with at most 15 significant digits, exponent as "E-5" or "E+20" only
// when the number needs it: 0.5 gives "0.5", 3 gives "3", 1e-5 gives "1E-5".
std::string FloatToStr(double value);
// Fixed notation with the given number of decimals: FormatFixed(1, 6) gives "1.000000".
std::string FormatFixed(double value, int decimals);
