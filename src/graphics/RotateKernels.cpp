// One core for every rotation and zoom kernel: an affine 16.16 mapping from destination to
// source, a sampler (nearest or bilinear) and a writer (blend or canvas). Positions are kept
// in 64 bits, so a tiny zoom never wraps around into stray copies of the picture; wherever the
// 32-bit arithmetic would not overflow, the bytes are the same.
#include "graphics/RotateKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/ZanSurfaceEngine.h"

namespace {

constexpr int64_t One = 65536;

// The source area of the mapping, in surface coordinates possibly reaching outside the
// surface; only its readable part (area coordinates, half-open) is ever read.
struct SourceArea {
  const uint8_t* Pixels = nullptr;
  const uint8_t* Alpha = nullptr;
  ptrdiff_t Stride = 0;
  int64_t Left = 0, Top = 0, Width = 0, Height = 0;
  int64_t X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;

  ptrdiff_t Offset(int64_t x, int64_t y) const { return (Top + y) * Stride + (Left + x) * 3; }
  bool Readable(int64_t x, int64_t y) const { return x >= X0 && x < X1 && y >= Y0 && y < Y1; }
};

// The destination area; its writable part is where it overlaps the surface.
struct DestArea {
  uint8_t* Pixels = nullptr;
  uint8_t* Alpha = nullptr;  // canvas writing only; null leaves alpha alone
  ptrdiff_t Stride = 0;
  int64_t Left = 0, Top = 0, Width = 0, Height = 0;
  int64_t X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;

  ptrdiff_t Offset(int64_t x, int64_t y) const { return (Top + y) * Stride + (Left + x) * 3; }
};

// u = U0 + DuX x + DuY y and v = V0 + DvX x + DvY y for the area pixel (x, y).
struct Mapping {
  int64_t U0 = 0, V0 = 0;
  int64_t DuX = 0, DuY = 0, DvX = 0, DvY = 0;
};

// The centre of the destination area samples the centre of the source area.
struct Centres {
  int64_t Cx = 0, Cy = 0, OffX = 0, OffY = 0;
  Centres(const SourceArea& s, const DestArea& d)
      : Cx(d.Width >> 1), Cy(d.Height >> 1), OffX((s.Width - d.Width) * One / 2),
        OffY((s.Height - d.Height) * One / 2) {}
};

Mapping RotationMapping(const Centres& c, int64_t A, int64_t B) {
  return {-A * c.Cx + B * c.Cy + c.Cx * One + c.OffX, -B * c.Cx - A * c.Cy + c.Cy * One + c.OffY, A, -B, B, A};
}

Mapping ZoomMapping(const Centres& c, int64_t SX, int64_t SY) {
  return {(One - SX) * c.Cx + c.OffX, (One - SY) * c.Cy + c.OffY, SX, 0, 0, SY};
}

// Whole-pixel steps that keep the zoomed row start.
Mapping ZoomUnitMapping(const Centres& c, int64_t SX) { return {(One - SX) * c.Cx + c.OffX, c.OffY, One, 0, 0, One}; }

struct Sample {
  uint8_t C[3] = {};
  uint8_t A = 0;
};

// A range of 16.16 positions, [Lo, Hi).
struct Span {
  int64_t Lo = 0, Hi = 0;
};

// Floor and ceiling of a / b for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Narrows [xa, xb) to the x for which start + step x lies in the span; positions move
// linearly along a row, so the pixels that pass form one run.
void Narrow(int64_t start, int64_t step, const Span& span, int64_t& xa, int64_t& xb) {
  if (step == 0) {
    if (start < span.Lo || start >= span.Hi) xb = xa;
    return;
  }
  if (step > 0) {
    xa = std::max(xa, CeilDiv(span.Lo - start, step));
    xb = std::min(xb, CeilDiv(span.Hi - start, step));
  } else {
    xa = std::max(xa, FloorDiv(start - span.Hi, -step) + 1);
    xb = std::min(xb, FloorDiv(start - span.Lo, -step) + 1);
  }
}

struct Nearest {
  // A pixel is taken where its whole-pixel position is readable.
  static Span TakenU(const SourceArea& s) { return {s.X0 * One, s.X1 * One}; }
  static Span TakenV(const SourceArea& s) { return {s.Y0 * One, s.Y1 * One}; }
  static Span InnerU(const SourceArea& s) { return TakenU(s); }
  static Span InnerV(const SourceArea& s) { return TakenV(s); }

  static void FetchInner(const SourceArea& s, int64_t u, int64_t v, Sample& out) {
    const ptrdiff_t at = s.Offset(u >> 16, v >> 16);
    out.C[0] = s.Pixels[at];
    out.C[1] = s.Pixels[at + 1];
    out.C[2] = s.Pixels[at + 2];
    out.A = s.Alpha[at];
  }
  static void FetchEdge(const SourceArea& s, int64_t u, int64_t v, const uint8_t*, Sample& out) {
    FetchInner(s, u, v, out);
  }
};

inline int32_t Lerp(int32_t p, int32_t q, int32_t f) { return p + (((q - p) * f) >> 16); }

#if defined(__SSE2__)
// The bilinear mix of four neighbours that all lie in the source, on 16-bit lanes: the two
// rows side by side as (red, green, blue, alpha) each, then the rows together. Byte for byte
// the same as Lerp.
using Vec = __m128i;

// p + floor((q - p) f / 2^16) on every lane, from the high and low halves of q f and p f:
// the borrow between the low halves is what floor takes off.
inline Vec LerpLanes(Vec p, Vec q, Vec f) {
  const Vec sign = _mm_set1_epi16(int16_t(0x8000));
  const Vec borrow = _mm_cmplt_epi16(_mm_xor_si128(_mm_mullo_epi16(q, f), sign),
                                     _mm_xor_si128(_mm_mullo_epi16(p, f), sign));
  return _mm_add_epi16(_mm_add_epi16(p, borrow), _mm_sub_epi16(_mm_mulhi_epu16(q, f), _mm_mulhi_epu16(p, f)));
}

// One row's two neighbours as lanes (r, g, b, a) of the left one and the same of the right one
// shifted down by four lanes; reads the six colour bytes and two alpha bytes only.
inline void RowPair(const uint8_t* colour, const uint8_t* alpha, Vec& left, Vec& right) {
  uint32_t low;
  uint16_t high;
  std::memcpy(&low, colour, 4);
  std::memcpy(&high, colour + 4, 2);
  const Vec bytes = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(low | uint64_t(high) << 32)), _mm_setzero_si128());
  left = _mm_insert_epi16(bytes, alpha[0], 3);
  right = _mm_insert_epi16(_mm_srli_si128(bytes, 6), alpha[3], 3);
}

inline void MixInnerSse2(const SourceArea& s, ptrdiff_t at, int32_t fx, int32_t fy, Sample& out) {
  Vec topLeft, topRight, bottomLeft, bottomRight;
  RowPair(s.Pixels + at, s.Alpha + at, topLeft, topRight);
  RowPair(s.Pixels + at + s.Stride, s.Alpha + at + s.Stride, bottomLeft, bottomRight);
  const Vec rows = LerpLanes(_mm_unpacklo_epi64(topLeft, bottomLeft), _mm_unpacklo_epi64(topRight, bottomRight),
                             _mm_set1_epi16(int16_t(fx)));
  const Vec mixed = LerpLanes(rows, _mm_srli_si128(rows, 8), _mm_set1_epi16(int16_t(fy)));
  const uint32_t packed = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
  out.C[0] = uint8_t(packed);
  out.C[1] = uint8_t(packed >> 8);
  out.C[2] = uint8_t(packed >> 16);
  out.A = uint8_t(packed >> 24);
}
#endif

struct Bilinear {
  // Taken from one pixel before the area to its last; inner where all four neighbours are readable.
  static Span TakenU(const SourceArea& s) { return {-One, s.Width * One}; }
  static Span TakenV(const SourceArea& s) { return {-One, s.Height * One}; }
  static Span InnerU(const SourceArea& s) { return {s.X0 * One, (s.X1 - 1) * One}; }
  static Span InnerV(const SourceArea& s) { return {s.Y0 * One, (s.Y1 - 1) * One}; }

  static void Mix(const uint8_t* const (&c)[4], const int32_t (&a)[4], int32_t fx, int32_t fy, Sample& out) {
    out.A = uint8_t(Lerp(Lerp(a[0], a[1], fx), Lerp(a[2], a[3], fx), fy));
    for (int ch = 0; ch < 3; ++ch)
      out.C[ch] = uint8_t(Lerp(Lerp(c[0][ch], c[1][ch], fx), Lerp(c[2][ch], c[3][ch], fx), fy));
  }

  static void FetchInner(const SourceArea& s, int64_t u, int64_t v, Sample& out) {
    const ptrdiff_t at = s.Offset(u >> 16, v >> 16);
#if defined(__SSE2__)
    MixInnerSse2(s, at, int32_t(u & 0xFFFF), int32_t(v & 0xFFFF), out);
#else
    const ptrdiff_t below = at + s.Stride;
    const uint8_t* const c[4] = {s.Pixels + at, s.Pixels + at + 3, s.Pixels + below, s.Pixels + below + 3};
    const int32_t a[4] = {s.Alpha[at], s.Alpha[at + 3], s.Alpha[below], s.Alpha[below + 3]};
    Mix(c, a, int32_t(u & 0xFFFF), int32_t(v & 0xFFFF), out);
#endif
  }

  // A neighbour outside the source brings the destination's own colour with alpha 0, so the
  // picture's edges fade into what lies below.
  static void FetchEdge(const SourceArea& s, int64_t u, int64_t v, const uint8_t* d, Sample& out) {
    const int64_t ix = u >> 16;
    const int64_t iy = v >> 16;
    const uint8_t* c[4];
    int32_t a[4];
    for (int k = 0; k < 4; ++k) {
      const int64_t x = ix + (k & 1);
      const int64_t y = iy + (k >> 1);
      const bool inside = s.Readable(x, y);
      c[k] = inside ? s.Pixels + s.Offset(x, y) : d;
      a[k] = inside ? s.Alpha[s.Offset(x, y)] : 0;
    }
    Mix(c, a, int32_t(u & 0xFFFF), int32_t(v & 0xFFFF), out);
  }
};

// Three single stores: a library copy of three bytes would be a call per pixel.
inline void CopyColour(uint8_t* d, const Sample& s) {
  d[0] = s.C[0];
  d[1] = s.C[1];
  d[2] = s.C[2];
}

struct BlendWriter {
  static void Put(uint8_t* d, uint8_t*, const Sample& s) {
    if (s.A == 0) return;
    if (s.A == 255) {
      CopyColour(d, s);
      return;
    }
    // Division by 256, not 255: a sample never quite covers what lies below.
    for (int ch = 0; ch < 3; ++ch) d[ch] = uint8_t((s.C[ch] * s.A + d[ch] * (255 - s.A)) >> 8);
  }
};

struct CanvasWriter {
  static void Put(uint8_t* d, uint8_t* da, const Sample& s) {
    if (s.A == 0) return;
    CopyColour(d, s);
    if (da != nullptr) da[0] = da[1] = da[2] = s.A;
  }
};

template <class Sampler, class Writer>
void RunPixels(const SourceArea& source, const DestArea& dest, const Mapping& m, int64_t y, int64_t xa, int64_t xb,
               bool inner) {
  // Copies the byte stores below cannot alias, so the planes' pointers stay in registers.
  const SourceArea s = source;
  const DestArea d = dest;
  int64_t u = m.U0 + m.DuX * xa + m.DuY * y;
  int64_t v = m.V0 + m.DvX * xa + m.DvY * y;
  for (ptrdiff_t at = d.Offset(xa, y), end = d.Offset(xb, y); at < end; at += 3, u += m.DuX, v += m.DvX) {
    Sample sample;
    if (inner)
      Sampler::FetchInner(s, u, v, sample);
    else
      Sampler::FetchEdge(s, u, v, d.Pixels + at, sample);
    Writer::Put(d.Pixels + at, d.Alpha != nullptr ? d.Alpha + at : nullptr, sample);
  }
}

// The horizontal mixes of one source row at the columns of a chunk, and the vertical mix of two
// such rows: together the bytes of Bilinear::FetchInner, which also mixes along each row first.
constexpr int64_t ChunkColumns = 256;

struct ChunkColumnsOf {
  ptrdiff_t Offset[ChunkColumns];  // of the left neighbour, from a source row's first byte
  int32_t Fx[ChunkColumns];
  int64_t Count = 0;
#if defined(__SSE2__)
  Vec FxPairs[ChunkColumns / 2];  // the weights of columns 2k and 2k + 1, four lanes each
#endif

  void Set(const Mapping& m, const SourceArea& s, int64_t first, int64_t count) {
    Count = count;
    for (int64_t j = 0; j < count; ++j) {
      const int64_t u = m.U0 + m.DuX * (first + j);
      Offset[j] = (s.Left + (u >> 16)) * 3;
      Fx[j] = int32_t(u & 0xFFFF);
    }
#if defined(__SSE2__)
    for (int64_t j = 0; j + 2 <= count; j += 2)
      FxPairs[j / 2] = _mm_unpacklo_epi64(_mm_set1_epi16(int16_t(Fx[j])), _mm_set1_epi16(int16_t(Fx[j + 1])));
#endif
  }
};

void MixRow(const SourceArea& s, const ChunkColumnsOf& columns, int64_t row, uint8_t* out) {
  const ptrdiff_t base = (s.Top + row) * s.Stride;
  const uint8_t* colour = s.Pixels + base;
  const uint8_t* alpha = s.Alpha + base;
  int64_t j = 0;
#if defined(__SSE2__)
  for (; j + 2 <= columns.Count; j += 2) {
    Vec left0, right0, left1, right1;
    RowPair(colour + columns.Offset[j], alpha + columns.Offset[j], left0, right0);
    RowPair(colour + columns.Offset[j + 1], alpha + columns.Offset[j + 1], left1, right1);
    const Vec mixed =
        LerpLanes(_mm_unpacklo_epi64(left0, left1), _mm_unpacklo_epi64(right0, right1), columns.FxPairs[j / 2]);
    _mm_storel_epi64(reinterpret_cast<Vec*>(out + 4 * j), _mm_packus_epi16(mixed, mixed));
  }
#endif
  for (; j < columns.Count; ++j) {
    const uint8_t* c = colour + columns.Offset[j];
    const uint8_t* a = alpha + columns.Offset[j];
    const int32_t f = columns.Fx[j];
    out[4 * j] = uint8_t(Lerp(c[0], c[3], f));
    out[4 * j + 1] = uint8_t(Lerp(c[1], c[4], f));
    out[4 * j + 2] = uint8_t(Lerp(c[2], c[5], f));
    out[4 * j + 3] = uint8_t(Lerp(a[0], a[3], f));
  }
}

void MixRows(const uint8_t* top, const uint8_t* bottom, int32_t fy, int64_t bytes, uint8_t* out) {
  int64_t i = 0;
#if defined(__SSE2__)
  const Vec f = _mm_set1_epi16(int16_t(fy));
  const Vec zero = _mm_setzero_si128();
  for (; i + 16 <= bytes; i += 16) {
    const Vec p = _mm_loadu_si128(reinterpret_cast<const Vec*>(top + i));
    const Vec q = _mm_loadu_si128(reinterpret_cast<const Vec*>(bottom + i));
    const Vec low = LerpLanes(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), f);
    const Vec high = LerpLanes(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), f);
    _mm_storeu_si128(reinterpret_cast<Vec*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < bytes; ++i) out[i] = uint8_t(Lerp(top[i], bottom[i], fy));
}

// The mixed source rows a chunk's destination rows read, two at a time: neighbouring rows
// share a source row, which is mixed once.
struct MixedRows {
  uint8_t Bytes[2][ChunkColumns * 4];
  int64_t Row[2] = {INT64_MIN, INT64_MIN};

  const uint8_t* Get(const SourceArea& s, const ChunkColumnsOf& columns, int64_t row, int64_t keep) {
    for (int k = 0; k < 2; ++k)
      if (Row[k] == row) return Bytes[k];
    const int k = Row[0] == keep ? 1 : 0;
    MixRow(s, columns, row, Bytes[k]);
    Row[k] = row;
    return Bytes[k];
  }
};

// Without rotation (u follows the column alone, v the row alone) every row takes the same
// columns at the same weights, so the inner block is drawn in chunks of columns, each source
// row mixed across a chunk once and shared by the rows that read it; edges go pixel by pixel.
template <class Writer>
void RunAxisAligned(const SourceArea& s, const DestArea& d, const Mapping& m) {
  int64_t xa = d.X0, xb = d.X1;
  Narrow(m.U0, m.DuX, Bilinear::TakenU(s), xa, xb);
  if (xa >= xb) return;
  int64_t ia = xa, ib = xb;
  Narrow(m.U0, m.DuX, Bilinear::InnerU(s), ia, ib);
  if (ia >= ib) ia = ib = xb;
  const Span takenV = Bilinear::TakenV(s), innerV = Bilinear::InnerV(s);
  const auto inner = [&](int64_t v) { return v >= innerV.Lo && v < innerV.Hi; };
  for (int64_t y = d.Y0; y < d.Y1; ++y) {
    const int64_t v = m.V0 + m.DvY * y;
    if (v < takenV.Lo || v >= takenV.Hi) continue;
    if (!inner(v)) {
      RunPixels<Bilinear, Writer>(s, d, m, y, xa, xb, false);
      continue;
    }
    RunPixels<Bilinear, Writer>(s, d, m, y, xa, ia, false);
    RunPixels<Bilinear, Writer>(s, d, m, y, ib, xb, false);
  }
  ChunkColumnsOf columns;
  MixedRows rows;
  uint8_t mixed[ChunkColumns * 4];
  for (int64_t c0 = ia; c0 < ib; c0 += ChunkColumns) {
    columns.Set(m, s, c0, std::min(ChunkColumns, ib - c0));
    rows.Row[0] = rows.Row[1] = INT64_MIN;
    for (int64_t y = d.Y0; y < d.Y1; ++y) {
      const int64_t v = m.V0 + m.DvY * y;
      if (!inner(v)) continue;
      const int64_t iy = v >> 16;
      const uint8_t* top = rows.Get(s, columns, iy, iy + 1);
      const uint8_t* bottom = rows.Get(s, columns, iy + 1, iy);
      MixRows(top, bottom, int32_t(v & 0xFFFF), columns.Count * 4, mixed);
      const ptrdiff_t at = d.Offset(c0, y);
      uint8_t* colour = d.Pixels + at;
      uint8_t* alpha = d.Alpha != nullptr ? d.Alpha + at : nullptr;
      for (int64_t j = 0; j < columns.Count; ++j) {
        const uint8_t* p = mixed + 4 * j;
        if (p[3] == 0) continue;  // neither writer touches a pixel under a transparent sample
        Sample sample;
        sample.C[0] = p[0], sample.C[1] = p[1], sample.C[2] = p[2], sample.A = p[3];
        Writer::Put(colour + 3 * j, alpha != nullptr ? alpha + 3 * j : nullptr, sample);
      }
    }
  }
}

// Each row splits into the pixels that are not taken (skipped), the edge runs and the inner
// run, which needs no bounds tests.
template <class Sampler, class Writer>
void Run(const SourceArea& s, const DestArea& d, const Mapping& m) {
  if constexpr (std::is_same_v<Sampler, Bilinear>)
    if (m.DuY == 0 && m.DvX == 0) return RunAxisAligned<Writer>(s, d, m);
  for (int64_t y = d.Y0; y < d.Y1; ++y) {
    const int64_t u0 = m.U0 + m.DuY * y;
    const int64_t v0 = m.V0 + m.DvY * y;
    int64_t xa = d.X0, xb = d.X1;
    Narrow(u0, m.DuX, Sampler::TakenU(s), xa, xb);
    Narrow(v0, m.DvX, Sampler::TakenV(s), xa, xb);
    if (xa >= xb) continue;
    int64_t ia = xa, ib = xb;
    Narrow(u0, m.DuX, Sampler::InnerU(s), ia, ib);
    Narrow(v0, m.DvX, Sampler::InnerV(s), ia, ib);
    if (ia >= ib) ia = ib = xb;
    RunPixels<Sampler, Writer>(s, d, m, y, xa, ia, false);
    RunPixels<Sampler, Writer>(s, d, m, y, ia, ib, true);
    RunPixels<Sampler, Writer>(s, d, m, y, ib, xb, false);
  }
}

enum class Style { Blend, Canvas };

// The areas of one call, or nothing to do: a source without alpha cannot be sampled, and an
// area that misses its surface reads or writes nothing.
struct Job {
  SourceArea Src;
  DestArea Dest;
  bool Empty = true;
};

// A window (destination coordinates, half-open) narrows the writable part only: the mapping
// stays that of the whole area, so the pixels inside get the bytes the whole call gives them.
Job MakeJob(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect, Style style,
            const TRect* window = nullptr) {
  Job job;
  if (!src.HasAlpha() || destArea.Width <= 0 || destArea.Height <= 0) return job;
  SourceArea& s = job.Src;
  s = {src.Pixels.data(), src.Alpha.data(), src.RowBytes(), srcRect.Left, srcRect.Top,
       int64_t(srcRect.Right) - srcRect.Left, int64_t(srcRect.Bottom) - srcRect.Top};
  s.X0 = std::max<int64_t>(0, -s.Left);
  s.Y0 = std::max<int64_t>(0, -s.Top);
  s.X1 = std::min<int64_t>(s.Width, src.Width - s.Left);
  s.Y1 = std::min<int64_t>(s.Height, src.Height - s.Top);
  if (s.Width <= 0 || s.Height <= 0 || s.X0 >= s.X1 || s.Y0 >= s.Y1) return job;
  DestArea& d = job.Dest;
  d = {dest.Pixels.data(), style == Style::Canvas && dest.HasAlpha() ? dest.Alpha.data() : nullptr,
       dest.RowBytes(), destArea.Left, destArea.Top, destArea.Width, destArea.Height};
  d.X0 = std::max<int64_t>(0, -d.Left);
  d.Y0 = std::max<int64_t>(0, -d.Top);
  d.X1 = std::min<int64_t>(d.Width, dest.Width - d.Left);
  d.Y1 = std::min<int64_t>(d.Height, dest.Height - d.Top);
  if (window != nullptr) {
    d.X0 = std::max<int64_t>(d.X0, window->Left - d.Left);
    d.Y0 = std::max<int64_t>(d.Y0, window->Top - d.Top);
    d.X1 = std::min<int64_t>(d.X1, window->Right - d.Left);
    d.Y1 = std::min<int64_t>(d.Y1, window->Bottom - d.Top);
  }
  job.Empty = d.X0 >= d.X1 || d.Y0 >= d.Y1;
  return job;
}

void Dispatch(const Job& job, const Mapping& m, bool bilinear, Style style) {
  if (job.Empty) return;
  if (bilinear) {
    if (style == Style::Canvas) return Run<Bilinear, CanvasWriter>(job.Src, job.Dest, m);
    return Run<Bilinear, BlendWriter>(job.Src, job.Dest, m);
  }
  if (style == Style::Canvas) return Run<Nearest, CanvasWriter>(job.Src, job.Dest, m);
  Run<Nearest, BlendWriter>(job.Src, job.Dest, m);
}

TArea64 Whole(const TZanSurface& s) { return {0, 0, s.Width, s.Height}; }
TRect WholeRect(const TZanSurface& s) { return {0, 0, s.Width, s.Height}; }

void Rotate(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect, int32_t A,
            int32_t B, bool smooth, Style style, const TRect* window = nullptr) {
  const Job job = MakeJob(src, dest, destArea, srcRect, style, window);
  if (!job.Empty) Dispatch(job, RotationMapping(Centres(job.Src, job.Dest), A, B), smooth, style);
}

void Zoom(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect, int32_t SX,
          int32_t SY, bool smooth) {
  const Job job = MakeJob(src, dest, destArea, srcRect, Style::Canvas);
  if (job.Empty) return;
  const Centres c(job.Src, job.Dest);
  Dispatch(job, smooth ? ZoomMapping(c, SX, SY) : ZoomUnitMapping(c, SX), smooth, Style::Canvas);
}

}  // namespace

void RotateBlend(const TZanSurface& src, TZanSurface& dest, int32_t A, int32_t B, bool smooth, const TRect* window) {
  Rotate(src, dest, Whole(dest), WholeRect(src), A, B, smooth, Style::Blend, window);
}

void RotateToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t A, int32_t B, bool smooth,
                    const TRect* window) {
  Rotate(src, dest, Whole(dest), WholeRect(src), A, B, smooth, Style::Canvas, window);
}

void RotateRectBlend(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect,
                     int32_t A, int32_t B, bool smooth) {
  Rotate(src, dest, destArea, srcRect, A, B, smooth, Style::Blend);
}

void RotateRectToCanvas(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect,
                        int32_t A, int32_t B, bool smooth) {
  Rotate(src, dest, destArea, srcRect, A, B, smooth, Style::Canvas);
}

void ZoomXYBlend(const TZanSurface& src, TZanSurface& dest, int32_t step) {
  Rotate(src, dest, Whole(dest), WholeRect(src), step, 0, false, Style::Blend);
}

void ZoomXYToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t SX, int32_t SY, bool smooth) {
  Zoom(src, dest, Whole(dest), WholeRect(src), SX, SY, smooth);
}

void ZoomXYRectToCanvas(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect,
                        int32_t SX, int32_t SY, bool smooth) {
  Zoom(src, dest, destArea, srcRect, SX, SY, smooth);
}
