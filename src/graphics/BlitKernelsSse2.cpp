// The vector arithmetic with SSE2: rows as runs of bytes in 8-byte groups counted from the
// row's first byte, each byte weighted by its own alpha byte, trailing bytes one at a time.
// Two 8-byte groups go through one 16-byte register; the group rules stay per 8 bytes.
#include "graphics/BlitKernelsInternal.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <algorithm>

namespace {

using Vec = __m128i;

// from + floor((to - from) x k / 256) on eight 16-bit lanes. The true value
// from x 256 + (to - from) x k lies in [0, 65280], so 16-bit wrap-around leaves it exact.
inline Vec Lerp(Vec from, Vec to, Vec k) {
  const Vec sum = _mm_add_epi16(_mm_slli_epi16(from, 8), _mm_mullo_epi16(_mm_sub_epi16(to, from), k));
  return _mm_srli_epi16(sum, 8);
}

inline Vec MulShift(Vec x, Vec k) { return _mm_srli_epi16(_mm_mullo_epi16(x, k), 8); }

inline uint32_t LerpByte(uint32_t from, uint32_t to, uint32_t k) { return (to * k + from * (256 - k)) >> 8; }

inline Vec Low16(Vec bytes) { return _mm_unpacklo_epi8(bytes, _mm_setzero_si128()); }
inline Vec High16(Vec bytes) { return _mm_unpackhi_epi8(bytes, _mm_setzero_si128()); }
inline Vec Load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
inline Vec Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const Vec*>(p)); }
inline void Store16(uint8_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(p), v); }
inline void Store8(uint8_t* p, Vec v) { _mm_storel_epi64(reinterpret_cast<Vec*>(p), v); }

enum class Mix { Lerp, Add };
enum class Weight { Plain, Alpha, Tint };  // Tint kernels also take the global alpha

// The per-byte arithmetic of one kernel: s is the source (or mixed source) byte, a its alpha,
// c the tint byte of its channel.
template <Mix M, Weight W>
struct ByteOp {
  Vec G = _mm_setzero_si128();
  Vec Amount = _mm_setzero_si128();
  uint32_t GByte = 0;
  uint32_t AmountByte = 0;
  uint8_t TintBytes[48] = {};  // the channel tints repeated, so any 16 bytes from [0, 3) on fit

  explicit ByteOp(const TBlendRect& r)
      : G(_mm_set1_epi16(r.Alpha)), Amount(_mm_set1_epi16(r.TintAmount)), GByte(r.Alpha), AmountByte(r.TintAmount) {
    for (int i = 0; i < 48; ++i) TintBytes[i] = static_cast<uint8_t>(r.TintColour >> (8 * (i % 3)));
  }

  Vec operator()(Vec s, Vec d, Vec a, Vec c) const {
    if constexpr (W != Weight::Plain) a = MulShift(a, G);
    if constexpr (W == Weight::Tint) s = Lerp(s, c, Amount);
    if constexpr (M == Mix::Lerp) return Lerp(d, s, a);
    return _mm_add_epi16(d, MulShift(s, a));  // the pack that follows saturates at 255
  }

  uint8_t Byte(uint32_t s, uint32_t d, uint32_t a, int channel) const {
    if constexpr (W != Weight::Plain) a = a * GByte >> 8;
    if constexpr (W == Weight::Tint) s = LerpByte(s, TintBytes[channel], AmountByte);
    if constexpr (M == Mix::Lerp) return static_cast<uint8_t>(LerpByte(d, s, a));
    return static_cast<uint8_t>(std::min<uint32_t>(255, d + (s * a >> 8)));
  }

  // Tints of the 16 bytes starting at a row offset whose channel is phase.
  Vec Tint16(int phase) const { return Load16(TintBytes + phase); }
};

// Only the two kernels without global alpha or tint treat an all-255 group specially.
template <Mix M, Weight W>
constexpr bool HasOpaqueGroups = W == Weight::Plain;

template <Mix M>
inline Vec OpaqueGroup(Vec s, Vec d) {
  if constexpr (M == Mix::Lerp) return s;
  return _mm_adds_epu8(d, s);
}

// Selects, per 8-byte group, `opaque` where all eight alpha bytes are 255.
inline Vec PickOpaqueGroups(int opaqueBits, Vec opaque, Vec mixed) {
  const Vec lanes = _mm_set_epi64x((opaqueBits & 0xFF00) == 0xFF00 ? -1 : 0, (opaqueBits & 0xFF) == 0xFF ? -1 : 0);
  return _mm_or_si128(_mm_and_si128(lanes, opaque), _mm_andnot_si128(lanes, mixed));
}

template <Mix M, Weight W>
void Group16(const ByteOp<M, W>& op, uint8_t* d, const uint8_t* s, const uint8_t* a, int phase) {
  const Vec alpha = Load16(a);
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, _mm_setzero_si128())) == 0xFFFF) return;
  const Vec src = Load16(s);
  int opaqueBits = 0;
  if constexpr (HasOpaqueGroups<M, W>) {
    opaqueBits = _mm_movemask_epi8(_mm_cmpeq_epi8(alpha, _mm_set1_epi8(-1)));
    if (opaqueBits == 0xFFFF && M == Mix::Lerp) return Store16(d, src);  // a copy needs no destination read
  }
  const Vec dst = Load16(d);
  if constexpr (HasOpaqueGroups<M, W>) {
    if (opaqueBits == 0xFFFF) return Store16(d, OpaqueGroup<M>(src, dst));
  }
  const Vec tint = op.Tint16(phase);
  Vec out = _mm_packus_epi16(op(Low16(src), Low16(dst), Low16(alpha), Low16(tint)),
                             op(High16(src), High16(dst), High16(alpha), High16(tint)));
  if constexpr (HasOpaqueGroups<M, W>) {
    if (opaqueBits != 0) out = PickOpaqueGroups(opaqueBits, OpaqueGroup<M>(src, dst), out);
  }
  Store16(d, out);
}

template <Mix M, Weight W>
void Group8(const ByteOp<M, W>& op, uint8_t* d, const uint8_t* s, const uint8_t* a, int phase) {
  const Vec alpha = Load8(a);
  if ((_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, _mm_setzero_si128())) & 0xFF) == 0xFF) return;
  const Vec src = Load8(s);
  const Vec dst = Load8(d);
  if constexpr (HasOpaqueGroups<M, W>) {
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, _mm_set1_epi8(-1))) & 0xFF) == 0xFF) {
      return Store8(d, OpaqueGroup<M>(src, dst));
    }
  }
  const Vec mixed = op(Low16(src), Low16(dst), Low16(alpha), Low16(op.Tint16(phase)));
  Store8(d, _mm_packus_epi16(mixed, mixed));
}

template <Mix M, Weight W>
void BlendRect(const TBlendRect& r) {
  const ByteOp<M, W> op(r);
  const int32_t n = r.RowBytes;
  uint8_t* d = r.Dest;
  const uint8_t* s = r.Src;
  const uint8_t* a = r.SrcAlpha;
  for (int32_t row = 0; row < r.Rows; ++row, d += r.DestStride, s += r.SrcStride, a += r.SrcStride) {
    int32_t o = 0;
    for (; o + 16 <= n; o += 16) Group16(op, d + o, s + o, a + o, o % 3);
    if (o + 8 <= n) {
      Group8(op, d + o, s + o, a + o, o % 3);
      o += 8;
    }
    for (; o < n; ++o) {
      if (a[o] != 0) d[o] = op.Byte(s[o], d[o], a[o], o % 3);
    }
  }
}

// Bilinear mixing of the sub-pixel rows: each byte is the weighted sum of the bytes at its own
// offset in the pixel, its right neighbour, the pixel below and the one below right, >> 8.
struct Weights {
  Vec W[4];
  uint32_t B[4];
  explicit Weights(uint32_t packed) {
    for (int i = 0; i < 4; ++i) {
      B[i] = packed >> (8 * i) & 255;
      W[i] = _mm_set1_epi16(static_cast<int16_t>(B[i]));
    }
  }
  // The sum never exceeds 255 x 255, so 16-bit lanes hold it.
  Vec Mix8(Vec p0, Vec p1, Vec p2, Vec p3) const {
    const Vec sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(p0, W[0]), _mm_mullo_epi16(p1, W[1])),
                                  _mm_add_epi16(_mm_mullo_epi16(p2, W[2]), _mm_mullo_epi16(p3, W[3])));
    return _mm_srli_epi16(sum, 8);
  }
  uint32_t MixByte(const uint8_t* p, ptrdiff_t below) const {
    return (B[0] * p[0] + B[1] * p[3] + B[2] * p[below] + B[3] * p[below + 3]) >> 8;
  }
};

template <Mix M, Weight W>
void RealGroup16(const ByteOp<M, W>& op, const Weights& w, uint8_t* d, const uint8_t* s, const uint8_t* a,
                 ptrdiff_t below, int phase) {
  const Vec a0 = Load16(a), a1 = Load16(a + 3), a2 = Load16(a + below), a3 = Load16(a + below + 3);
  // Four transparent neighbours mix to alpha 0, which leaves every byte as it was.
  const Vec any = _mm_or_si128(_mm_or_si128(a0, a1), _mm_or_si128(a2, a3));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF) return;
  const Vec s0 = Load16(s), s1 = Load16(s + 3), s2 = Load16(s + below), s3 = Load16(s + below + 3);
  const Vec dst = Load16(d);
  const Vec tint = op.Tint16(phase);
  const Vec lo = op(w.Mix8(Low16(s0), Low16(s1), Low16(s2), Low16(s3)), Low16(dst),
                    w.Mix8(Low16(a0), Low16(a1), Low16(a2), Low16(a3)), Low16(tint));
  const Vec hi = op(w.Mix8(High16(s0), High16(s1), High16(s2), High16(s3)), High16(dst),
                    w.Mix8(High16(a0), High16(a1), High16(a2), High16(a3)), High16(tint));
  Store16(d, _mm_packus_epi16(lo, hi));
}

template <Mix M, Weight W>
void RealGroup8(const ByteOp<M, W>& op, const Weights& w, uint8_t* d, const uint8_t* s, const uint8_t* a,
                ptrdiff_t below, int phase) {
  const Vec alpha = w.Mix8(Low16(Load8(a)), Low16(Load8(a + 3)), Low16(Load8(a + below)), Low16(Load8(a + below + 3)));
  const Vec src = w.Mix8(Low16(Load8(s)), Low16(Load8(s + 3)), Low16(Load8(s + below)), Low16(Load8(s + below + 3)));
  const Vec mixed = op(src, Low16(Load8(d)), alpha, Low16(op.Tint16(phase)));
  Store8(d, _mm_packus_epi16(mixed, mixed));
}

// GroupBytes is 8 for the rows of the vector form and 16 for the 16-byte row: every group is
// computed in full, and only the bytes past the last whole group test their own alpha byte.
template <Mix M, Weight W, int GroupBytes>
void RealRect(const TBlendRect& r) {
  const ByteOp<M, W> op(r);
  const Weights w(r.Weights);
  const ptrdiff_t below = r.SrcStride;
  const int32_t n = r.RowBytes;
  const int32_t grouped = n - n % GroupBytes;
  uint8_t* d = r.Dest;
  const uint8_t* s = r.Src;
  const uint8_t* a = r.SrcAlpha;
  for (int32_t row = 0; row < r.Rows; ++row, d += r.DestStride, s += r.SrcStride, a += r.SrcStride) {
    int32_t o = 0;
    for (; o + 16 <= grouped; o += 16) RealGroup16(op, w, d + o, s + o, a + o, below, o % 3);
    if (o < grouped) {
      RealGroup8(op, w, d + o, s + o, a + o, below, o % 3);
      o += 8;
    }
    for (; o < n; ++o) {
      if (a[o] != 0) d[o] = op.Byte(w.MixByte(s + o, below), d[o], w.MixByte(a + o, below), o % 3);
    }
  }
}

const TBlendKernelForm Sse2Form = {
    .Name = "sse2",
    .Vector = true,
    .Draw = BlendRect<Mix::Lerp, Weight::Plain>,
    .DrawAlpha = BlendRect<Mix::Lerp, Weight::Alpha>,
    .DrawTint = BlendRect<Mix::Lerp, Weight::Tint>,
    .Add = BlendRect<Mix::Add, Weight::Plain>,
    .AddAlpha = BlendRect<Mix::Add, Weight::Alpha>,
    .AddTint = BlendRect<Mix::Add, Weight::Tint>,
    .Real = RealRect<Mix::Lerp, Weight::Plain, 8>,
    .RealAlpha = RealRect<Mix::Lerp, Weight::Alpha, 8>,
    .RealTint = RealRect<Mix::Lerp, Weight::Tint, 8>,
    .RealAdd = RealRect<Mix::Add, Weight::Plain, 8>,
    .RealAddAlpha = RealRect<Mix::Add, Weight::Alpha, 8>,
    .RealAddTint = RealRect<Mix::Add, Weight::Tint, 8>,
    .Real16 = RealRect<Mix::Lerp, Weight::Plain, 16>,
};

}  // namespace

const TBlendKernelForm* Sse2BlendKernels() { return &Sse2Form; }

#else

const TBlendKernelForm* Sse2BlendKernels() { return nullptr; }

#endif
