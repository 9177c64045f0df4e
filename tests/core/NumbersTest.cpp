/*
 * Checks numeric rounding, strict text-to-number parsing, number formatting and hex digit reading.
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Numbers, RoundsHalvesToEvenAndClamps) {
  // Ties go to the even neighbour, values beyond int64 clamp to its limits, and NaN gives 0.
  const struct { double in; int64_t out; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {1e300, INT64_MAX}, {-1e300, INT64_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(RoundHalfEven(c.in), c.out);
  }
  EXPECT_EQ(RoundToInt32(3e9), INT32_MAX);
  // Rounding clamps at the int32 limit; truncation drops the fraction toward zero.
  EXPECT_EQ(TruncToInt32(-2.9), -2);
}

TEST(Numbers, ParsesStrictIntegers) {
  // Only an optional sign and decimal digits filling the whole text parse, within the int32 range;
  // blanks, dots, '$', "0x" and a second sign fail.
  const struct { const char* text; std::optional<int32_t> value; } cases[] = {
      {"0", 0}, {"-17", -17}, {"+5", 5}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt}, {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"1.0", std::nullopt}, {"$10", std::nullopt}, {"0x10", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInt32(c.text), c.value);
  }
  EXPECT_EQ(ParseUInt32("4294967295"), 4294967295u);
  EXPECT_EQ(ParseUInt32("-1"), std::nullopt);
}

TEST(Numbers, ParsesStrictRealsWithoutLocaleOrSpecialValues) {
  // Leading or trailing dots and exponents are accepted; special values, hex floats, a decimal
  // comma, overflow such as 1e999 and blanks are not.
  const struct { const char* text; std::optional<double> value; } cases[] = {
      {"1.5", 1.5}, {"-0.25", -0.25}, {"+3", 3.0}, {".5", 0.5}, {"5.", 5.0}, {"1e3", 1000.0}, {"2.5E-1", 0.25},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"NaN", std::nullopt}, {"0x1p3", std::nullopt},
      {"1,5", std::nullopt}, {"1e", std::nullopt}, {".", std::nullopt}, {"1e999", std::nullopt}, {"", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseFloat(c.text), c.value);
  }
  // The Or forms accept surrounding whitespace and return the fallback when the text does not
  // parse.
  EXPECT_EQ(ParseFloatOr(" \t2.5\r\n", 0), 2.5);
  EXPECT_EQ(ParseInt32Or("x", -1), -1);
}

TEST(Numbers, FormatsReals) {
  // Whole values lose the point, and exponents use "E" with a sign and no leading zeros.
  const struct { double value; const char* text; } cases[] = {
      {0.5, "0.5"}, {3.0, "3"}, {-2.25, "-2.25"}, {1e-5, "1E-5"}, {1e20, "1E+20"}, {0.1, "0.1"}, {0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatToStr(c.value), c.text);
  }
  EXPECT_EQ(FormatFixed(1, 6), "1.000000");
  // A tiny negative value keeps its minus sign after rounding to six places.
  EXPECT_EQ(FormatFixed(-0.0000004, 6), "-0.000000");
  EXPECT_EQ(IntToStr(-42), "-42");
  // INT64_MIN is formatted in full.
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(UIntToStr(UINT64_MAX), "18446744073709551615");
}

TEST(Numbers, ReadsHexDigitsOfEitherCase) {
  // The characters just outside each digit and letter range give -1.
  const struct { char c; int32_t value; } cases[] = {
      {'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'f', 15}, {'g', -1}, {'G', -1}, {'/', -1}, {':', -1}, {'@', -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(HexDigitValue(c.c), c.value);
  }
}
