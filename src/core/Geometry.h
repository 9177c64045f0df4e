// Points and rectangles of the 800 x 600 logical screen and their dynamic arrays: plain
// values shared by every subsystem.
#pragma once

#include <cstdint>
#include <vector>

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Whether the right and bottom edges belong to the rectangle is up to each user: the array
// and polygon routines count them in, widget hit tests leave them out.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  friend bool operator==(const TRect&, const TRect&) = default;
};

using TPoints = std::vector<TPoint>;
using TRects = std::vector<TRect>;
