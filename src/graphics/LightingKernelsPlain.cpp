// The plain shader row and the bump loops, which need no vector form: they copy whole pixels
// and spend their time on addressing.
#include <algorithm>

#include "graphics/LightingKernels.h"

void ShaderRowPlain(uint8_t* dest, const uint8_t* src, const uint8_t* weights, int32_t rowBytes, ptrdiff_t planeBytes,
                    ptrdiff_t srcStride) {
  const ptrdiff_t window[9] = {-3, 0, 3, srcStride - 3, srcStride, srcStride + 3,
                               2 * srcStride - 3, 2 * srcStride, 2 * srcStride + 3};
  // Whole groups of 8 bytes only, as the vector form.
  const int32_t bytes = rowBytes / 8 * 8;
  for (int32_t b = 0; b < bytes; ++b) {
    uint16_t sum = 0;  // wraps past 65535 exactly as the 16-bit lanes do
    for (int k = 0; k < 9; ++k) sum = uint16_t(sum + weights[k * planeBytes + b] * src[b + window[k]]);
    dest[b] = uint8_t(std::min<uint32_t>(65535u, sum + 254u) >> 8);
  }
}

namespace {

template <bool Masked>
void BumpRows(const TBumpRowsArgs& a) {
  if (a.BumpPixels == nullptr || a.LightPixels == nullptr || a.DestPixels == nullptr) return;
  const int64_t x = a.X;
  const int64_t y = a.Y;
  const int64_t u0 = std::max<int64_t>({a.Left, 0, -x});
  const int64_t u1 = std::min<int64_t>({a.Right, a.BumpWidth, a.DestWidth - x});
  const int64_t v0 = std::max<int64_t>({a.Top, 0, -y});
  const int64_t v1 = std::min<int64_t>({int64_t(a.BottomM1) + 1, int64_t(a.BumpHeightM1) + 1,
                                        int64_t(a.DestHeightM1) + 1 - y});
  const int64_t sxBase = x - a.LightX + (a.LightWidth >> 1);
  const int64_t syBase = y - a.LightY + (a.LightHeightM1 >> 1);
  const ptrdiff_t lightStride = ptrdiff_t(a.LightWidth) * 3;
  for (int64_t v = v0; v < v1; ++v) {
    const ptrdiff_t bumpAt = (v * a.BumpWidth + u0) * 3;
    const uint8_t* n = a.BumpPixels + bumpAt;
    const uint8_t* mask = Masked && a.BumpAlpha != nullptr ? a.BumpAlpha + bumpAt : nullptr;
    uint8_t* d = a.DestPixels + ((y + v) * a.DestWidth + x + u0) * 3;
    for (int64_t u = u0; u < u1; ++u, n += 3, d += 3) {
      if (mask != nullptr) {
        const bool faint = *mask < 9;
        mask += 3;
        if (faint) continue;
      }
      const int64_t sx = sxBase + u + int8_t(n[0]);
      const int64_t sy = syBase + v + int8_t(n[1]);
      // Column 0, row 0 and the last row of the light are never fetched.
      if (sx <= 0 || sx >= a.LightWidth || sy <= 0 || sy >= a.LightHeightM1) continue;
      // Three single stores: a library copy of three bytes would be a call per pixel.
      const uint8_t* l = a.LightPixels + sy * lightStride + sx * 3;
      d[0] = l[0];
      d[1] = l[1];
      d[2] = l[2];
    }
  }
}

}  // namespace

void DrawBumpRows(const TBumpRowsArgs& a) { BumpRows<true>(a); }

void DrawBumpFlatRows(const TBumpRowsArgs& a) { BumpRows<false>(a); }
