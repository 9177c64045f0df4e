// Date and time as text by the format patterns of the system's own formatter (d, dd, ddd,
// dddd, m, mmm, yy, yyyy, hh, nn, ss, zzz ...), with English names and no locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

// Letters are matched ignoring case; "m" right after an hour means minutes; text in single
// or double quotes is copied without its quotes; any other character is copied.
std::string FormatDateTime(std::string_view format, const plat::LocalDateTime& value);

// A span of milliseconds read as a date and time, as the system stores one: day 0 is
// 30 December 1899, so a span under a day gives that date and the time of day.
plat::LocalDateTime SpanAsDateTime(uint64_t spanMs);

// A date and time as the system stores one: days since 30 December 1899, the time of day
// as the fraction. DaysAsDateTime reads dates before that day as that day.
double DateTimeAsDays(const plat::LocalDateTime& value);
plat::LocalDateTime DaysAsDateTime(double days);

// Exactly "yyyy-mm-dd hh:nn:ss" naming a real date and time from the year 1900 on.
std::optional<plat::LocalDateTime> ParseDateTimeText(std::string_view text);
