/*
 * Formats dates and times by pattern letters and converts between civil dates and the day count
 * the system stores. FormatDateTime walks the format one run of equal letters at a time and hands
 * each run to the day, month or two-form helpers, and an "m" right after an hour means minutes.
 * SpanAsDateTime and DaysAsDateTime turn a count from 30 December 1899 into fields through
 * CivilFromDays, and DateTimeAsDays goes back through DaysFromCivil. ParseDateTimeText reads fixed
 * positions and rejects dates that do not survive a round trip.
 */
#include "core/DateTimeText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Numbers.h"
#include "core/TextUtils.h"

namespace {

constexpr std::array<const char*, 7> kLongDayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kLongMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> kShortMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr std::string_view kShortDateFormat = "m/d/yyyy";
constexpr std::string_view kLongDateFormat = "dddd, mmmm d, yyyy";

// Pads on the left and never cuts: 7 at width 2 gives "07", 123 at width 2 stays "123".
std::string Padded(int64_t value, size_t width) {
  std::string digits = IntToStr(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// An index out of range gives an empty name, so month 0 or day of week 7 prints nothing.
template <size_t N>
const char* NameOf(const std::array<const char*, N>& names, int index) {
  return (index >= 0 && index < static_cast<int>(N)) ? names[static_cast<size_t>(index)] : "";
}

// Counts equal characters ignoring case from at, which must be inside format: "Mmm" gives 3, "::"
// gives 2.
size_t RunLength(std::string_view format, size_t at) {
  const char letter = LowerCaseChar(format[at]);
  size_t end = at;
  while (end < format.size() && LowerCaseChar(format[end]) == letter) ++end;
  return end - at;
}

// Five d's give the whole short date and six or more the long date, both through FormatDateTime
// again.
std::string DayText(size_t count, const plat::LocalDateTime& v) {
  switch (count) {
    case 1: return IntToStr(v.Day);
    case 2: return Padded(v.Day, 2);
    case 3: return NameOf(kShortDayNames, v.DayOfWeek);
    case 4: return NameOf(kLongDayNames, v.DayOfWeek);
    case 5: return FormatDateTime(kShortDateFormat, v);
    default: return FormatDateTime(kLongDateFormat, v);
  }
}

// Four or more m's give the full month name.
std::string MonthText(size_t count, const plat::LocalDateTime& v) {
  switch (count) {
    case 1: return IntToStr(v.Month);
    case 2: return Padded(v.Month, 2);
    case 3: return NameOf(kShortMonthNames, v.Month - 1);
    default: return NameOf(kLongMonthNames, v.Month - 1);
  }
}

// One letter gives the bare number and any longer run two digits, so "hhh" reads like "hh".
std::string TwoFormsText(size_t count, int value) {
  return count == 1 ? IntToStr(value) : Padded(value, 2);
}

// Days since 1 January 1970 to a civil date (proleptic Gregorian calendar).
void CivilFromDays(int64_t days, plat::LocalDateTime& out) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  out.Day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  out.Month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  out.Year = static_cast<int>(yearOfEra + era * 400 + (out.Month <= 2 ? 1 : 0));
}

// The inverse of CivilFromDays; January and February count in the year before. Example: 1899-12-30
// gives era 4, yearOfEra 299, dayOfYear 304, dayOfEra 109511, and 584388+109511-719468 = -25569.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

constexpr int64_t kDaysFrom1970To1899 = -25569;  // 30 December 1899 relative to 1 January 1970

}  // namespace

std::string FormatDateTime(std::string_view format, const plat::LocalDateTime& value) {
  std::string out;
  bool afterHour = false;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Text between quotes is copied as it stands; without a closing quote the rest of the format
    // is copied.
    if (c == '\'' || c == '"') {
      const size_t close = format.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? format.size() : close;
      out.append(format.substr(i + 1, end - i - 1));
      i = end == format.size() ? end : end + 1;
      continue;
    }
    const size_t count = RunLength(format, i);
    const char letter = LowerCaseChar(c);
    bool isHour = false;
    switch (letter) {
      case 'd': out += DayText(count, value); break;
      // In "hh:mm" the colon is not a letter and leaves afterHour set, so "mm" prints minutes.
      case 'm': out += afterHour ? TwoFormsText(count, value.Minute) : MonthText(count, value); break;
      // One or two y's give the last two digits, three or more the full year padded to four.
      case 'y': out += count <= 2 ? Padded(value.Year % 100, 2) : Padded(value.Year, 4); break;
      case 'h': out += TwoFormsText(count, value.Hour); isHour = true; break;
      case 'n': out += TwoFormsText(count, value.Minute); break;
      case 's': out += TwoFormsText(count, value.Second); break;
      // Fewer than three z's give milliseconds unpadded.
      case 'z': out += count < 3 ? IntToStr(value.Millisecond) : Padded(value.Millisecond, 3); break;
      // Any other run, such as "::" or a digit, is copied whole.
      default: out.append(format.substr(i, count)); break;
    }
    // Only letters end an hour: "hh:mm" still reads minutes after the separator.
    if (letter >= 'a' && letter <= 'z') afterHour = isHour;
    i += count;
  }
  return out;
}

// Example: 90061001 ms is 1 day and 3661001 ms, so 31 December 1899 at 01:01:01.001.
plat::LocalDateTime SpanAsDateTime(uint64_t spanMs) {
  constexpr uint64_t kMsPerDay = 86400000;
  const uint64_t days = spanMs / kMsPerDay;
  const uint64_t inDay = spanMs % kMsPerDay;
  plat::LocalDateTime v;
  CivilFromDays(kDaysFrom1970To1899 + static_cast<int64_t>(days), v);
  // 1 January 1970 was a Thursday.
  const int64_t fromEpoch = kDaysFrom1970To1899 + static_cast<int64_t>(days);
  // 0 is Sunday; for day 0, -25569 % 7 is -5, and (-5+7+4) % 7 = 6, a Saturday.
  v.DayOfWeek = static_cast<int>(((fromEpoch % 7) + 7 + 4) % 7);
  v.Hour = static_cast<int>(inDay / 3600000);
  v.Minute = static_cast<int>(inDay / 60000 % 60);
  v.Second = static_cast<int>(inDay / 1000 % 60);
  v.Millisecond = static_cast<int>(inDay % 1000);
  return v;
}

// The time of day becomes the fraction: 12:00 adds 0.5.
double DateTimeAsDays(const plat::LocalDateTime& value) {
  const int64_t days = DaysFromCivil(value.Year, value.Month, value.Day) - kDaysFrom1970To1899;
  const double msInDay = ((value.Hour * 60.0 + value.Minute) * 60.0 + value.Second) * 1000.0 + value.Millisecond;
  return static_cast<double>(days) + msInDay / 86400000.0;
}

plat::LocalDateTime DaysAsDateTime(double days) {
  // Zero, negative and NaN all give day 0; the upper cap, 2958465 days, is 31 December 9999.
  if (!(days > 0)) return SpanAsDateTime(0);
  // Past year 9999 is no date the system writes.
  return SpanAsDateTime(static_cast<uint64_t>(std::nearbyint(std::min(days, 2958465.0) * 86400000.0)));
}

std::optional<plat::LocalDateTime> ParseDateTimeText(std::string_view text) {
  // "yyyy-mm-dd hh:nn:ss": every field has a fixed place, so each is read by position.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  // A non-digit gives -1, which every field's lower bound then rejects.
  const auto field = [&](size_t at, size_t length) -> int {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  plat::LocalDateTime v;
  v.Year = field(0, 4);
  v.Month = field(5, 2);
  v.Day = field(8, 2);
  v.Hour = field(11, 2);
  v.Minute = field(14, 2);
  v.Second = field(17, 2);
  if (v.Year < 1900 || v.Month < 1 || v.Month > 12 || v.Day < 1 || v.Hour < 0 || v.Hour > 23 || v.Minute < 0 ||
      v.Minute > 59 || v.Second < 0 || v.Second > 59) {
    return std::nullopt;
  }
  // A day past the month's end would come back as another date.
  plat::LocalDateTime check;
  // A day past the month's end shifts when rebuilt: 2023-02-30 comes back as 2 March, so the day
  // differs and the text is rejected.
  CivilFromDays(DaysFromCivil(v.Year, v.Month, v.Day), check);
  if (check.Day != v.Day || check.Month != v.Month) return std::nullopt;
  // Counted from 1970 with the same Thursday offset that SpanAsDateTime uses.
  v.DayOfWeek = static_cast<int>(((DaysFromCivil(v.Year, v.Month, v.Day) % 7) + 7 + 4) % 7);
  return v;
}
