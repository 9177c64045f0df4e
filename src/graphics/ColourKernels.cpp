/*
 * Per-byte and per-plane kernels on planes of 3 bytes a pixel: alpha copies, alpha combining under
 * a numbered mode, a repeated four-neighbour blur, grey and warm-grey recolouring, and a frame
 * ramp. WithMode turns the mode into one lambda and hands it to the caller's loop, so CombineAlpha
 * and CopyAlphaModeRows share the same rules. BlurAlphaPlane alternates between the plane and a
 * scratch buffer through BlurRow and its 16-byte vector step. WarmGrey reads a table built at
 * compile time and indexed by the channel sum.
 */
#include "graphics/ColourKernels.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/Numbers.h"

namespace {

// Calls visit with the combining rule of mode, so that each row loop is compiled per rule.
template <class Visit>
auto WithMode(int32_t mode, Visit visit) {
  // Each case passes a lambda of its own type, so visit is compiled once per rule and the per-byte
  // call can be inlined. The return type follows visit: void for the row copy and uint8_t for
  // CombineAlpha.
  switch (mode) {
    case 7:
      return visit([](uint8_t sa, uint8_t da) -> uint8_t { return sa > 0 ? 0 : da; });
    case 71:
      return visit([](uint8_t sa, uint8_t da) -> uint8_t { return da > 0 ? uint8_t(255 - sa) : da; });
    case 72:
      return visit([](uint8_t sa, uint8_t da) -> uint8_t { return sa > 0 ? 255 : da; });
    case 73:
      return visit([](uint8_t sa, uint8_t da) -> uint8_t { return da < 250 ? sa : da; });
    case 74:
      return visit([](uint8_t, uint8_t da) -> uint8_t { return da > 0 ? 255 : da; });
    // Copies sa where da was above 0, then clears where sa is 0: da ends as sa or 0.
    case 75:
      return visit([](uint8_t sa, uint8_t da) -> uint8_t { return da > 0 ? sa : 0; });
    case 76:
      return visit([](uint8_t sa, uint8_t da) -> uint8_t { return sa > 0 && da > 0 ? 255 : da; });
    case 77:
      return visit([](uint8_t sa, uint8_t da) -> uint8_t { return std::max(sa, da); });
    default:
      return visit([](uint8_t, uint8_t da) -> uint8_t { return da; });
  }
}

using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words16 = uint16_t __attribute__((vector_size(32)));

// 16 inner bytes of a blur row at once, the sums in 16 bits.
inline void BlurSixteen(const uint8_t* up, const uint8_t* row, const uint8_t* down, uint8_t* out) {
  Bytes16 l, r, u, d;
  std::memcpy(&l, row - 3, 16);
  std::memcpy(&r, row + 3, 16);
  std::memcpy(&u, up, 16);
  std::memcpy(&d, down, 16);
  // Widening to 16 bits keeps the sum exact: four bytes reach at most 1020, and after >> 2 the
  // mean fits a byte again, the same bytes mix gives.
  const Words16 sum = __builtin_convertvector(l, Words16) + __builtin_convertvector(r, Words16) +
                      __builtin_convertvector(u, Words16) + __builtin_convertvector(d, Words16);
  const Bytes16 mean = __builtin_convertvector(sum >> 2, Bytes16);
  std::memcpy(out, &mean, 16);
}

// One row of a blur pass. A row of one pixel (3 bytes) has itself as both side neighbours.
void BlurRow(const uint8_t* up, const uint8_t* row, const uint8_t* down, uint8_t* out, int32_t rowBytes) {
  const auto mix = [&](int32_t i, int32_t left, int32_t right) {
    out[i] = uint8_t((row[left] + row[right] + up[i] + down[i]) >> 2);
  };
  if (rowBytes == 3) {
    for (int32_t i = 0; i < 3; ++i) mix(i, i, i);
    return;
  }
  // Bytes 0 to 2 (the first pixel) have no left neighbour, so they use themselves on that side;
  // the last pixel's bytes do the same on the right further down.
  for (int32_t i = 0; i < 3; ++i) mix(i, i, i + 3);
  int32_t i = 3;
  // The vector step runs only while i + 16 <= rowBytes - 3, so its right load, ending at byte i +
  // 18, stays inside the row. For example, rowBytes 30 takes one step (i = 3), and the scalar loop
  // finishes bytes 19 to 26.
  for (; i + 16 <= rowBytes - 3; i += 16) BlurSixteen(up + i, row + i, down + i, out + i);
  for (; i < rowBytes - 3; ++i) mix(i, i - 3, i + 3);
  for (i = rowBytes - 3; i < rowBytes; ++i) mix(i, i - 3, i);
}

// The warm grey of every channel sum 0 to 765, three bytes each.
struct TWarmGreyTable {
  uint8_t Rgb[766][3] = {};
  constexpr TWarmGreyTable() {
    for (int32_t e = 0; e <= 765; ++e) {
      // v is about 5/16 of the sum. For example, e = 765 gives v = 191 + 95 - 47 = 239, green 119
      // + 59 + 29 = 207 and blue 119 + 29 = 148.
      const int32_t v = (e >> 2) + (e >> 3) - (e >> 4);
      Rgb[e][0] = uint8_t(v);
      Rgb[e][1] = uint8_t((v >> 1) + (v >> 2) + (v >> 3));
      Rgb[e][2] = uint8_t((v >> 1) + (v >> 3));
    }
  }
};
constexpr TWarmGreyTable WarmGreyTable;

void WarmGrey(uint8_t* pixel) {
  // The three bytes sum to at most 765, the table's last row, so the index never leaves the table.
  const uint8_t* grey = WarmGreyTable.Rgb[pixel[0] + pixel[1] + pixel[2]];
  pixel[0] = grey[0];
  pixel[1] = grey[1];
  pixel[2] = grey[2];
}

}  // namespace

uint8_t CombineAlpha(int32_t mode, uint8_t sa, uint8_t da) {
  return WithMode(mode, [&](auto combine) { return combine(sa, da); });
}

void CopyAlphaRows(TConstPlaneRows src, TPlaneRows dest, int32_t rowBytes, int32_t rows) {
  for (int32_t row = 0; row < rows; ++row)
    std::memmove(dest.First + row * dest.Stride, src.First + row * src.Stride, size_t(rowBytes));
}

void CopyAlphaModeRows(TConstPlaneRows src, TPlaneRows dest, int32_t rowBytes, int32_t rows, int32_t mode) {
  WithMode(mode, [&](auto combine) {
    for (int32_t row = 0; row < rows; ++row) {
      const uint8_t* s = src.First + row * src.Stride;
      uint8_t* d = dest.First + row * dest.Stride;
      for (int32_t i = 0; i < rowBytes; ++i) d[i] = combine(s[i], d[i]);
    }
  });
}

void BlurAlphaPlane(TSurfacePlane& plane, int32_t width, int32_t height, int32_t count, TSurfacePlane& scratch) {
  // A plane too small for width x height pixels, or a zero or negative size, is left untouched
  // rather than read past its end.
  if (width <= 0 || height <= 0 || plane.size() < size_t(width) * size_t(height) * 3) return;
  const ptrdiff_t stride = ptrdiff_t{width} * 3;
  scratch.resize(plane.size());
  for (int32_t pass = 0; pass < count; ++pass) {
    const uint8_t* in = plane.data();
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* row = in + y * stride;
      const uint8_t* up = y > 0 ? row - stride : row;
      const uint8_t* down = y + 1 < height ? row + stride : row;
      BlurRow(up, row, down, scratch.data() + y * stride, width * 3);
    }
    // After the swap the blurred bytes are the plane, and the next pass reads them. With count 0
    // or less nothing changes, and scratch is only resized.
    std::swap(plane, scratch);
  }
}

void GreyRows(TConstPlaneRows src, TPlaneRows dest, int32_t pixelsPerRow, int32_t rows) {
  for (int32_t row = 0; row < rows; ++row) {
    const uint8_t* s = src.First + row * src.Stride;
    uint8_t* d = dest.First + row * dest.Stride;
    for (int32_t i = 0; i < pixelsPerRow; ++i, s += 3, d += 3) {
      // Dividing by 4 rather than 3 darkens: white (sum 765) becomes 191.
      const auto grey = uint8_t((s[0] + s[1] + s[2]) >> 2);
      d[0] = d[1] = d[2] = grey;
    }
  }
}

std::array<uint8_t, 256> FrameRamp(uint8_t low, uint8_t peak, uint8_t high, uint8_t amplitude) {
  std::array<uint8_t, 256> ramp{};
  // u is int32_t so that high = 255 can still end the loop. low > high leaves the whole ramp 0.
  // With high = peak every u takes the rising branch, so the falling side's division never sees a
  // zero. For example, with low 10, peak 20, high 40 and amplitude 200, both u = 15 and u = 30
  // give 100.
  for (int32_t u = low; u <= high; ++u) {
    // With low = peak the rising side is the single point u = low: the peak itself.
    if (u <= peak)
      ramp[size_t(u)] =
          peak == low ? amplitude : uint8_t(RoundHalfEven(double((u - low) * amplitude) / double(peak - low)));
    else
      ramp[size_t(u)] = uint8_t(RoundHalfEven(double(amplitude * (high - u)) / double(high - peak)));
  }
  return ramp;
}

void ChangeRGBPixels(uint8_t* colour, const uint8_t* maskAlpha, int32_t width, int64_t pixels) {
  // A width of 0 would never advance start, so the function returns at once.
  if (width <= 0) return;
  int64_t row = 0;
  for (int64_t start = 0; start < pixels; start += width, ++row) {
    // Rows 0, 32, 64 and so on are skipped whole; the row count also runs on for the last, partial
    // row.
    if (row % 32 == 0) continue;
    const int64_t n = std::min<int64_t>(width, pixels - start);
    for (int64_t block = 0; block < n; block += 32) {
      const int64_t end = std::min<int64_t>(block + 32, n);
      // Each 32-column block starts at block + 1, which leaves columns 0, 32, 64 and so on of
      // every row unchanged.
      for (int64_t k = block + 1; k < end; ++k) {
        const int64_t at = (start + k) * 3;
        if (maskAlpha[at] == 255) WarmGrey(colour + at);
      }
    }
  }
}
