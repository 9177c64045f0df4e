// The vector arithmetic of the blends as templates over the register width: rows run in 8-byte
// groups from their first byte, each byte weighted by its own alpha byte, the rest one at a time.
// Only the per-form files include it, each compiling its own copy with its own instruction set.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "graphics/BlitKernels.h"

// An anonymous namespace on purpose: every form file gets copies of its own, so code built for
// one instruction set is never shared with a file built for another.
namespace {

// Register widths. Vector types never appear as template arguments: their alignment
// attributes would be dropped there.
struct Xmm {};
struct Ymm {};

template <class Width>
struct Lanes;

template <>
struct Lanes<Xmm> {
  using Vec = __m128i;
  static constexpr int Bytes = 16;
  static constexpr uint32_t AllBits = 0xFFFF;
  static Vec Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
  static void Store(uint8_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(p), v); }
  static Vec Splat16(uint32_t v) { return _mm_set1_epi16(static_cast<int16_t>(v)); }
  static Vec Low16(Vec b) { return _mm_unpacklo_epi8(b, _mm_setzero_si128()); }
  static Vec High16(Vec b) { return _mm_unpackhi_epi8(b, _mm_setzero_si128()); }
  static Vec Pack(Vec lo, Vec hi) { return _mm_packus_epi16(lo, hi); }
  static Vec Add(Vec a, Vec b) { return _mm_add_epi16(a, b); }
  static Vec Sub(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
  static Vec Mul(Vec a, Vec b) { return _mm_mullo_epi16(a, b); }
  static Vec Shl8(Vec a) { return _mm_slli_epi16(a, 8); }
  static Vec Shr8(Vec a) { return _mm_srli_epi16(a, 8); }
  static Vec AddSaturated8(Vec a, Vec b) { return _mm_adds_epu8(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static uint32_t ZeroBits(Vec v) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
  }
  static uint32_t FullBits(Vec v) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))));
  }
  static int64_t GroupLane(uint32_t bits, int group) { return (bits >> (8 * group) & 0xFF) == 0xFF ? -1 : 0; }
  // Per 8-byte group, `whole` where all eight bytes of bits are set, else `mixed`.
  static Vec PickWholeGroups(uint32_t bits, Vec whole, Vec mixed) {
    const Vec lanes = _mm_set_epi64x(GroupLane(bits, 1), GroupLane(bits, 0));
    return _mm_or_si128(_mm_and_si128(lanes, whole), _mm_andnot_si128(lanes, mixed));
  }
};

#if defined(__AVX2__)
// The 8-bit to 16-bit unpacks and the pack work within each 128-bit half; used together they
// keep the bytes in order.
template <>
struct Lanes<Ymm> {
  using Vec = __m256i;
  static constexpr int Bytes = 32;
  static constexpr uint32_t AllBits = 0xFFFFFFFF;
  static Vec Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p)); }
  static void Store(uint8_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<Vec*>(p), v); }
  static Vec Splat16(uint32_t v) { return _mm256_set1_epi16(static_cast<int16_t>(v)); }
  static Vec Low16(Vec b) { return _mm256_unpacklo_epi8(b, _mm256_setzero_si256()); }
  static Vec High16(Vec b) { return _mm256_unpackhi_epi8(b, _mm256_setzero_si256()); }
  static Vec Pack(Vec lo, Vec hi) { return _mm256_packus_epi16(lo, hi); }
  static Vec Add(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
  static Vec Sub(Vec a, Vec b) { return _mm256_sub_epi16(a, b); }
  static Vec Mul(Vec a, Vec b) { return _mm256_mullo_epi16(a, b); }
  static Vec Shl8(Vec a) { return _mm256_slli_epi16(a, 8); }
  static Vec Shr8(Vec a) { return _mm256_srli_epi16(a, 8); }
  static Vec AddSaturated8(Vec a, Vec b) { return _mm256_adds_epu8(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
  static uint32_t ZeroBits(Vec v) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
  }
  static uint32_t FullBits(Vec v) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(-1))));
  }
  static int64_t GroupLane(uint32_t bits, int group) { return (bits >> (8 * group) & 0xFF) == 0xFF ? -1 : 0; }
  static Vec PickWholeGroups(uint32_t bits, Vec whole, Vec mixed) {
    const Vec lanes =
        _mm256_set_epi64x(GroupLane(bits, 3), GroupLane(bits, 2), GroupLane(bits, 1), GroupLane(bits, 0));
    return _mm256_blendv_epi8(mixed, whole, lanes);
  }
};
#endif

// from + floor((to - from) x k / 256) in 16-bit lanes. The true value
// from x 256 + (to - from) x k lies in [0, 65280], so 16-bit wrap-around leaves it exact.
template <class L>
typename L::Vec Lerp(typename L::Vec from, typename L::Vec to, typename L::Vec k) {
  return L::Shr8(L::Add(L::Shl8(from), L::Mul(L::Sub(to, from), k)));
}

template <class L>
typename L::Vec MulShift(typename L::Vec x, typename L::Vec k) {
  return L::Shr8(L::Mul(x, k));
}

inline uint32_t LerpByte(uint32_t from, uint32_t to, uint32_t k) { return (to * k + from * (256 - k)) >> 8; }

enum class Mix { Lerp, Add };
enum class Weight { Plain, Alpha, Tint };  // the tint kernels also take the global alpha

// Only the two kernels without global alpha or tint treat a group of eight 255 alpha bytes
// apart: a copy, or an unscaled saturating add.
template <Weight W>
constexpr bool HasOpaqueGroups = W == Weight::Plain;

// The per-byte arithmetic of one kernel: s is the source (or mixed source) byte, a its alpha,
// c the tint byte of its channel.
template <class Width, Mix M, Weight W>
struct ByteOp {
  using L = Lanes<Width>;
  using Vec = typename L::Vec;
  Vec G{};
  Vec Amount{};
  uint32_t GByte = 0;
  uint32_t AmountByte = 0;
  uint8_t TintBytes[64] = {};  // the channel tints repeated: a register's worth from any phase

  explicit ByteOp(const TBlendRect& r)
      : G(L::Splat16(r.Alpha)), Amount(L::Splat16(r.TintAmount)), GByte(r.Alpha), AmountByte(r.TintAmount) {
    for (int i = 0; i < 64; ++i) TintBytes[i] = static_cast<uint8_t>(r.TintColour >> (8 * (i % 3)));
  }

  Vec operator()(Vec s, Vec d, Vec a, Vec c) const {
    if constexpr (W != Weight::Plain) a = MulShift<L>(a, G);
    if constexpr (W == Weight::Tint) s = Lerp<L>(s, c, Amount);
    if constexpr (M == Mix::Lerp) return Lerp<L>(d, s, a);
    return L::Add(d, MulShift<L>(s, a));  // the pack that follows saturates at 255
  }

  uint8_t Byte(uint32_t s, uint32_t d, uint32_t a, int channel) const {
    if constexpr (W != Weight::Plain) a = a * GByte >> 8;
    if constexpr (W == Weight::Tint) s = LerpByte(s, TintBytes[channel], AmountByte);
    if constexpr (M == Mix::Lerp) return static_cast<uint8_t>(LerpByte(d, s, a));
    const uint32_t sum = d + (s * a >> 8);
    return static_cast<uint8_t>(sum > 255 ? 255 : sum);
  }

  // Tints of the bytes from a row offset whose channel is phase on.
  Vec Tint(int phase) const { return L::Load(TintBytes + phase); }

  Vec Apply(Vec s, Vec d, Vec a, int phase) const {
    const Vec c = Tint(phase);
    return L::Pack((*this)(L::Low16(s), L::Low16(d), L::Low16(a), L::Low16(c)),
                   (*this)(L::High16(s), L::High16(d), L::High16(a), L::High16(c)));
  }
};

template <Mix M, class L>
typename L::Vec OpaqueGroup(typename L::Vec s, typename L::Vec d) {
  if constexpr (M == Mix::Lerp) return s;
  return L::AddSaturated8(d, s);
}

// One register of whole groups.
template <class Width, Mix M, Weight W>
void Group(const ByteOp<Width, M, W>& op, uint8_t* d, const uint8_t* s, const uint8_t* a, int phase) {
  using L = Lanes<Width>;
  using Vec = typename L::Vec;
  const Vec alpha = L::Load(a);
  if (L::ZeroBits(alpha) == L::AllBits) return;
  const Vec src = L::Load(s);
  uint32_t opaqueBits = 0;
  if constexpr (HasOpaqueGroups<W>) {
    opaqueBits = L::FullBits(alpha);
    if (opaqueBits == L::AllBits && M == Mix::Lerp) return L::Store(d, src);  // no destination read
  }
  const Vec dst = L::Load(d);
  if constexpr (HasOpaqueGroups<W>) {
    if (opaqueBits == L::AllBits) return L::Store(d, OpaqueGroup<M, L>(src, dst));
  }
  Vec out = op.Apply(src, dst, alpha, phase);
  if constexpr (HasOpaqueGroups<W>) {
    if (opaqueBits != 0) out = L::PickWholeGroups(opaqueBits, OpaqueGroup<M, L>(src, dst), out);
  }
  L::Store(d, out);
}

inline __m128i Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void Store8(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

// A single 8-byte group, touching no byte past it.
template <Mix M, Weight W>
void Group8(const ByteOp<Xmm, M, W>& op, uint8_t* d, const uint8_t* s, const uint8_t* a, int phase) {
  using L = Lanes<Xmm>;
  const __m128i alpha = Load8(a);
  if ((L::ZeroBits(alpha) & 0xFF) == 0xFF) return;
  const __m128i src = Load8(s);
  const __m128i dst = Load8(d);
  if constexpr (HasOpaqueGroups<W>) {
    if ((L::FullBits(alpha) & 0xFF) == 0xFF) return Store8(d, OpaqueGroup<M, L>(src, dst));
  }
  const __m128i mixed = op(L::Low16(src), L::Low16(dst), L::Low16(alpha), L::Low16(op.Tint(phase)));
  Store8(d, L::Pack(mixed, mixed));
}

// Each register width takes the whole groups it can; narrower ones take what is left.
template <class Wide, Mix M, Weight W>
void BlendRect(const TBlendRect& r) {
  const ByteOp<Wide, M, W> wide(r);
  const ByteOp<Xmm, M, W> op(r);
  const int32_t n = r.RowBytes;
  uint8_t* d = r.Dest;
  const uint8_t* s = r.Src;
  const uint8_t* a = r.SrcAlpha;
  for (int32_t row = 0; row < r.Rows; ++row, d += r.DestStride, s += r.SrcStride, a += r.SrcStride) {
    int32_t o = 0;
    for (; o + Lanes<Wide>::Bytes <= n; o += Lanes<Wide>::Bytes) Group(wide, d + o, s + o, a + o, o % 3);
    for (; o + 16 <= n; o += 16) Group(op, d + o, s + o, a + o, o % 3);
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
// The sum never exceeds 255 x 255, so 16-bit lanes hold it.
template <class Width>
struct Weights {
  using L = Lanes<Width>;
  using Vec = typename L::Vec;
  Vec W[4]{};
  uint32_t B[4] = {};
  explicit Weights(uint32_t packed) {
    for (int i = 0; i < 4; ++i) {
      B[i] = packed >> (8 * i) & 255;
      W[i] = L::Splat16(B[i]);
    }
  }
  Vec Mix16(Vec p0, Vec p1, Vec p2, Vec p3) const {
    return L::Shr8(L::Add(L::Add(L::Mul(p0, W[0]), L::Mul(p1, W[1])), L::Add(L::Mul(p2, W[2]), L::Mul(p3, W[3]))));
  }
  // The mixed bytes of a register's worth at p: two registers of 16-bit lanes.
  void Mix(const uint8_t* p, ptrdiff_t below, Vec& lo, Vec& hi) const {
    const Vec p0 = L::Load(p), p1 = L::Load(p + 3), p2 = L::Load(p + below), p3 = L::Load(p + below + 3);
    lo = Mix16(L::Low16(p0), L::Low16(p1), L::Low16(p2), L::Low16(p3));
    hi = Mix16(L::High16(p0), L::High16(p1), L::High16(p2), L::High16(p3));
  }
  uint32_t MixByte(const uint8_t* p, ptrdiff_t below) const {
    return (B[0] * p[0] + B[1] * p[3] + B[2] * p[below] + B[3] * p[below + 3]) >> 8;
  }
};

template <class Width, Mix M, Weight W>
void RealGroup(const ByteOp<Width, M, W>& op, const Weights<Width>& w, uint8_t* d, const uint8_t* s,
               const uint8_t* a, ptrdiff_t below, int phase) {
  using L = Lanes<Width>;
  using Vec = typename L::Vec;
  // Four transparent neighbours mix to alpha 0, which leaves every byte as it was.
  const Vec any = L::Or(L::Or(L::Load(a), L::Load(a + 3)), L::Or(L::Load(a + below), L::Load(a + below + 3)));
  if (L::ZeroBits(any) == L::AllBits) return;
  Vec alphaLo, alphaHi, srcLo, srcHi;
  w.Mix(a, below, alphaLo, alphaHi);
  w.Mix(s, below, srcLo, srcHi);
  const Vec dst = L::Load(d);
  const Vec tint = op.Tint(phase);
  L::Store(d, L::Pack(op(srcLo, L::Low16(dst), alphaLo, L::Low16(tint)),
                      op(srcHi, L::High16(dst), alphaHi, L::High16(tint))));
}

template <Mix M, Weight W>
void RealGroup8(const ByteOp<Xmm, M, W>& op, const Weights<Xmm>& w, uint8_t* d, const uint8_t* s,
                const uint8_t* a, ptrdiff_t below, int phase) {
  using L = Lanes<Xmm>;
  const auto mix8 = [&w, below](const uint8_t* p) {
    return w.Mix16(L::Low16(Load8(p)), L::Low16(Load8(p + 3)), L::Low16(Load8(p + below)),
                   L::Low16(Load8(p + below + 3)));
  };
  const __m128i mixed = op(mix8(s), L::Low16(Load8(d)), mix8(a), L::Low16(op.Tint(phase)));
  Store8(d, L::Pack(mixed, mixed));
}

// GroupBytes is 8 for the rows of the vector form and 16 for the 16-byte row: every group is
// computed in full, and only the bytes past the last whole group test their own alpha byte.
template <class Wide, Mix M, Weight W, int GroupBytes>
void RealRect(const TBlendRect& r) {
  const ByteOp<Wide, M, W> wide(r);
  const ByteOp<Xmm, M, W> op(r);
  const Weights<Wide> wideWeights(r.Weights);
  const Weights<Xmm> w(r.Weights);
  const ptrdiff_t below = r.SrcStride;
  const int32_t n = r.RowBytes;
  const int32_t grouped = n - n % GroupBytes;
  uint8_t* d = r.Dest;
  const uint8_t* s = r.Src;
  const uint8_t* a = r.SrcAlpha;
  for (int32_t row = 0; row < r.Rows; ++row, d += r.DestStride, s += r.SrcStride, a += r.SrcStride) {
    int32_t o = 0;
    for (; o + Lanes<Wide>::Bytes <= grouped; o += Lanes<Wide>::Bytes) {
      RealGroup(wide, wideWeights, d + o, s + o, a + o, below, o % 3);
    }
    for (; o + 16 <= grouped; o += 16) RealGroup(op, w, d + o, s + o, a + o, below, o % 3);
    if (o < grouped) {
      RealGroup8(op, w, d + o, s + o, a + o, below, o % 3);
      o += 8;
    }
    for (; o < n; ++o) {
      if (a[o] != 0) d[o] = op.Byte(w.MixByte(s + o, below), d[o], w.MixByte(a + o, below), o % 3);
    }
  }
}

// The form table of one register width.
template <class Wide>
TBlendKernelForm VectorForm(const char* name) {
  return {
      .Name = name,
      .Vector = true,
      .Draw = BlendRect<Wide, Mix::Lerp, Weight::Plain>,
      .DrawAlpha = BlendRect<Wide, Mix::Lerp, Weight::Alpha>,
      .DrawTint = BlendRect<Wide, Mix::Lerp, Weight::Tint>,
      .Add = BlendRect<Wide, Mix::Add, Weight::Plain>,
      .AddAlpha = BlendRect<Wide, Mix::Add, Weight::Alpha>,
      .AddTint = BlendRect<Wide, Mix::Add, Weight::Tint>,
      .Real = RealRect<Wide, Mix::Lerp, Weight::Plain, 8>,
      .RealAlpha = RealRect<Wide, Mix::Lerp, Weight::Alpha, 8>,
      .RealTint = RealRect<Wide, Mix::Lerp, Weight::Tint, 8>,
      .RealAdd = RealRect<Wide, Mix::Add, Weight::Plain, 8>,
      .RealAddAlpha = RealRect<Wide, Mix::Add, Weight::Alpha, 8>,
      .RealAddTint = RealRect<Wide, Mix::Add, Weight::Tint, 8>,
      .Real16 = RealRect<Wide, Mix::Lerp, Weight::Plain, 16>,
  };
}

}  // namespace
