#include "core/DateTimeText.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DateTimeText, FormatsPatterns) {
  const plat::LocalDateTime when{2007, 3, 4, 0, 9, 5, 7, 42};  // Sunday 4 March 2007 09:05:07.042
  struct Case {
    const char* Format;
    std::string Text;
  };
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
