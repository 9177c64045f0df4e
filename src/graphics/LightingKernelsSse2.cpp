// The shader row with SSE2: sixteen bytes a step on two sets of eight 16-bit lanes, then one
// group of eight. The lanes wrap and saturate exactly as the plain row's 16-bit sums.
#include "graphics/LightingKernels.h"

#if defined(__SSE2__)

#include <emmintrin.h>

namespace {

using Vec = __m128i;

inline Vec Load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
inline Vec Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const Vec*>(p)); }

// The 16-bit sums of eight or sixteen bytes (in lo and hi) of the 3 x 3 mix.
template <bool Wide>
void MixGroup(const uint8_t* src, const uint8_t* weights, const ptrdiff_t (&window)[9], ptrdiff_t planeBytes, Vec& lo,
              Vec& hi) {
  const Vec zero = _mm_setzero_si128();
  lo = hi = zero;
  for (int k = 0; k < 9; ++k) {
    const Vec s = Wide ? Load16(src + window[k]) : Load8(src + window[k]);
    const Vec w = Wide ? Load16(weights + k * planeBytes) : Load8(weights + k * planeBytes);
    lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(w, zero)));
    if (Wide) hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(w, zero)));
  }
  const Vec bias = _mm_set1_epi16(254);
  lo = _mm_srli_epi16(_mm_adds_epu16(lo, bias), 8);
  hi = _mm_srli_epi16(_mm_adds_epu16(hi, bias), 8);
}

void ShaderRow(uint8_t* dest, const uint8_t* src, const uint8_t* weights, int32_t rowBytes, ptrdiff_t planeBytes,
               ptrdiff_t srcStride) {
  const ptrdiff_t window[9] = {-3, 0, 3, srcStride - 3, srcStride, srcStride + 3,
                               2 * srcStride - 3, 2 * srcStride, 2 * srcStride + 3};
  const int32_t bytes = rowBytes / 8 * 8;
  int32_t b = 0;
  Vec lo, hi;
  for (; b + 16 <= bytes; b += 16) {
    MixGroup<true>(src + b, weights + b, window, planeBytes, lo, hi);
    _mm_storeu_si128(reinterpret_cast<Vec*>(dest + b), _mm_packus_epi16(lo, hi));
  }
  if (b < bytes) {
    MixGroup<false>(src + b, weights + b, window, planeBytes, lo, hi);
    _mm_storel_epi64(reinterpret_cast<Vec*>(dest + b), _mm_packus_epi16(lo, lo));
  }
}

}  // namespace

TShaderRowProc ShaderRowSse2() { return &ShaderRow; }

#else

TShaderRowProc ShaderRowSse2() { return nullptr; }

#endif
