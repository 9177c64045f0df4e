// Date and time as text by the format patterns of the system's own formatter (d, dd, ddd,
// dddd, m, mmm, yy, yyyy, hh, nn, ss, zzz ...), with English names and no locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"

// Letters are matched ignoring case; "m" right after an hour means minutes; text in single
// or double quotes is copied without its quotes; any other character is copied.
std::string FormatDateTime(std::string_view format, const plat::LocalDateTime& value);

// A span of milliseconds read as a date and time, as the system stores one: day 0 is
// 30 December 1899, so a span under a day gives that date and the time of day.
plat::LocalDateTime SpanAsDateTime(uint64_t spanMs);
