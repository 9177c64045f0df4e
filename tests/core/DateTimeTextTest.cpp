/*
 * Checks date and time text: pattern formatting, conversion from millisecond spans and fractional
 * day counts measured from 30 December 1899, and strict parsing of "yyyy-mm-dd hh:nn:ss" text.
 */
#include "core/DateTimeText.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DateTimeText, FormatsPatterns) {
  // The fourth field is the weekday counting Sunday as 0; the day-zero case below gives Saturday
  // as 6.
  const plat::LocalDateTime when{2007, 3, 4, 0, 9, 5, 7, 42};  // Sunday 4 March 2007 09:05:07.042
  struct Case {
    const char* Format;
    std::string Text;
  };
  // An "m" right after an hour code means minutes, otherwise month; quoted text is copied, single
  // letters such as "z" drop the padding, and letters with no meaning pass through.
  const std::vector<Case> cases = {
      {"dddd  d-mmm-yyyy  hh:nn:ss", "Sunday  4-Mar-2007  09:05:07"},
      {"hh:nn:ss:zzz", "09:05:07:042"},
      {"dd/mm/yy ddd mmmm", "04/03/07 Sun March"},
      {"h:m:s.z", "9:5:7.42"},
      {"hh:mm", "09:05"},
      {"HH'h'NN \"at\" m", "09h05 at 3"},
      {"ddddd", "3/4/2007"},
      {"dddddd", "Sunday, March 4, 2007"},
      {"x-q!", "x-q!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(FormatDateTime(c.Format, when), c.Text);
  }
}

TEST(DateTimeText, ReadsSpansFromTheSystemsDayZero) {
  struct Case {
    uint64_t SpanMs;
    std::string Text;
  };
  // 3723004 ms is 1 h 2 min 3 s 4 ms; 4294967295 ms, the largest 32-bit span, is 49 days
  // 17:02:47.295, and day zero plus 49 days is 17 February 1900.
  const std::vector<Case> cases = {
      {0, "Saturday 30-12-1899 00:00:00:000"},
      {3723004, "Saturday 30-12-1899 01:02:03:004"},
      {86400000ull * 2 + 1, "Monday 01-01-1900 00:00:00:001"},
      {4294967295ull, "Saturday 17-02-1900 17:02:47:295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(FormatDateTime("dddd dd-mm-yyyy hh:nn:ss:zzz", SpanAsDateTime(c.SpanMs)), c.Text);
  }
}

TEST(DateTimeText, ConvertsDatesToTheSystemsDaysAndBack) {
  struct Case {
    plat::LocalDateTime Value;
    double Days;
  };
  // 61.25 is 1 March 1900 at 06:00: day 60 is 28 February, so 1900 counts as a common year.
  const std::vector<Case> cases = {
      {{1899, 12, 30, 6, 0, 0, 0, 0}, 0.0},
      {{1900, 3, 1, 4, 6, 0, 0, 0}, 61.25},
      {{2024, 2, 29, 4, 18, 0, 0, 0}, 45351.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Days);
    EXPECT_DOUBLE_EQ(DateTimeAsDays(c.Value), c.Days);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", DaysAsDateTime(c.Days)),
              FormatDateTime("yyyy-mm-dd hh:nn:ss", c.Value));
  }
  // A negative count formats as day zero, not as an earlier date.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", DaysAsDateTime(-3)), "1899-12-30");
}

TEST(DateTimeText, ReadsOnlyExactDateTimeTexts) {
  const auto parsed = ParseDateTimeText("2024-02-29 23:59:58");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(FormatDateTime("dddd yyyy-mm-dd hh:nn:ss", *parsed), "Thursday 2024-02-29 23:59:58");
  // Refused: impossible dates and times, a "T" separator, unpadded fields, a trailing blank, a
  // sign, another field order, and a date in 1899.
  for (const char* text : {"", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                           "2024-01-01 10:60:00", "2024-01-01T10:00:00", "2024-1-01 10:00:00 ", "+024-01-01 10:00:00",
                           "29.02.2024 10:00:00", "1899-12-31 10:00:00"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseDateTimeText(text));
  }
}
