/*
 * Computes in plain scalar code what each blend kernel form writes, byte by byte. RectFor turns
 * two planes and a rectangle into a TBlendRect. ModelBlend walks that rectangle's rows through
 * ModelRow, or through ModelRealRow for sub-pixel entries, and both end in Formula. BlendEntries
 * pairs each kernel form with its kind, sub-pixel flag and group width.
 */
#include "BlendModel.h"

#include <algorithm>

namespace {

// from + floor((to - from) x k / 256); >> on a negative int rounds toward minus infinity.
uint32_t L(int from, int to, int k) { return static_cast<uint32_t>(from + (((to - from) * k) >> 8)); }

uint8_t Saturate(uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(v, 255)); }

bool HasGlobalAlpha(BlendKind k) { return k != BlendKind::Draw && k != BlendKind::Add; }
bool HasTint(BlendKind k) { return k == BlendKind::DrawTint || k == BlendKind::AddTint; }
bool IsAdd(BlendKind k) { return k == BlendKind::Add || k == BlendKind::AddAlpha || k == BlendKind::AddTint; }

// Alpha kinds first scale a by r.Alpha, and tint kinds pull s toward this channel's byte of the
// tint (offset % 3). Draw with d 17, s 1, a 240: 17 + floor(-16 x 240 / 256) = 2.
uint8_t Formula(BlendKind kind, const TBlendRect& r, uint32_t s, uint32_t d, uint32_t a, int offset) {
  if (HasGlobalAlpha(kind)) a = a * r.Alpha >> 8;
  if (HasTint(kind)) s = L(int(s), int(r.TintColour >> (8 * (offset % 3)) & 255), r.TintAmount);
  if (IsAdd(kind)) return Saturate(d + (s * a >> 8));
  return static_cast<uint8_t>(L(int(d), int(s), int(a)));
}

// Groups of 8 bytes whose alphas are all 0 are skipped. Where all are 255, Draw copies and Add
// saturates without weighing. Trailing bytes go through Formula, so at alpha 255 a byte 0 drawn
// toward 100 gives 99.
void ModelRow(BlendKind kind, const TBlendRect& r, uint8_t* d, const uint8_t* s, const uint8_t* a) {
  const int n = r.RowBytes;
  int o = 0;
  for (; o + 8 <= n; o += 8) {
    const bool allZero = std::all_of(a + o, a + o + 8, [](uint8_t v) { return v == 0; });
    const bool allFull = std::all_of(a + o, a + o + 8, [](uint8_t v) { return v == 255; });
    if (allZero) continue;
    for (int i = o; i < o + 8; ++i) {
      if (allFull && kind == BlendKind::Draw) d[i] = s[i];
      else if (allFull && kind == BlendKind::Add) d[i] = Saturate(uint32_t{d[i]} + s[i]);
      else d[i] = Formula(kind, r, s[i], d[i], a[i], i);
    }
  }
  for (; o < n; ++o) {
    if (a[o] != 0) d[o] = Formula(kind, r, s[o], d[o], a[o], o);
  }
}

// Weighs the byte and the same channel to the right, below and below right by the bytes of
// r.Weights, low to high, then divides by 256.
uint32_t Mix(const TBlendRect& r, const uint8_t* p) {
  const uint32_t w = r.Weights;
  const ptrdiff_t b = r.SrcStride;
  return ((w & 255) * p[0] + (w >> 8 & 255) * p[3] + (w >> 16 & 255) * p[b] + (w >> 24) * p[b + 3]) >> 8;
}

void ModelRealRow(const BlendEntry& e, const TBlendRect& r, uint8_t* d, const uint8_t* s, const uint8_t* a) {
  const int n = r.RowBytes;
  // Grouped bytes are always rewritten. Only trailing bytes are skipped, and only when their own
  // unmixed alpha is 0.
  const int grouped = n - n % e.GroupBytes;
  for (int o = 0; o < n; ++o) {
    if (o >= grouped && a[o] == 0) continue;
    d[o] = Formula(e.Kind, r, Mix(r, s + o), d[o], Mix(r, a + o), o);
  }
}

}  // namespace

const std::vector<BlendEntry>& BlendEntries() {
  using F = TBlendKernelForm;
  static const std::vector<BlendEntry> entries = {
      {"Draw", &F::Draw, BlendKind::Draw, false, 8},
      {"DrawAlpha", &F::DrawAlpha, BlendKind::DrawAlpha, false, 8},
      {"DrawTint", &F::DrawTint, BlendKind::DrawTint, false, 8},
      {"Add", &F::Add, BlendKind::Add, false, 8},
      {"AddAlpha", &F::AddAlpha, BlendKind::AddAlpha, false, 8},
      {"AddTint", &F::AddTint, BlendKind::AddTint, false, 8},
      {"Real", &F::Real, BlendKind::Draw, true, 8},
      {"RealAlpha", &F::RealAlpha, BlendKind::DrawAlpha, true, 8},
      {"RealTint", &F::RealTint, BlendKind::DrawTint, true, 8},
      {"RealAdd", &F::RealAdd, BlendKind::Add, true, 8},
      {"RealAddAlpha", &F::RealAddAlpha, BlendKind::AddAlpha, true, 8},
      {"RealAddTint", &F::RealAddTint, BlendKind::AddTint, true, 8},
      {"Real16", &F::Real16, BlendKind::Draw, true, 16},
  };
  return entries;
}

void ModelBlend(const BlendEntry& entry, const TBlendRect& r) {
  uint8_t* d = r.Dest;
  const uint8_t* s = r.Src;
  const uint8_t* a = r.SrcAlpha;
  // Alpha steps by the source stride because it shares the three-bytes-per-pixel layout.
  for (int32_t row = 0; row < r.Rows; ++row, d += r.DestStride, s += r.SrcStride, a += r.SrcStride) {
    if (entry.SubPixel) ModelRealRow(entry, r, d, s, a);
    else ModelRow(entry.Kind, r, d, s, a);
  }
}

TBlendRect RectFor(const Planes& src, Planes& dest, int32_t left, int32_t top, int32_t width, int32_t height,
                   int32_t x, int32_t y, bool subPixel) {
  TBlendRect r;
  r.Dest = dest.Pixels.data() + dest.At(x, y);
  r.Src = src.Pixels.data() + src.At(left, top);
  r.SrcAlpha = src.Alpha.data() + src.At(left, top);
  r.DestStride = ptrdiff_t{dest.Width} * 3;
  r.SrcStride = ptrdiff_t{src.Width} * 3;
  // Mix reads one pixel right and one row below, so sub-pixel drops the last column and row: a 4 x
  // 3 rectangle gives RowBytes 9 and 2 rows.
  const int32_t cut = subPixel ? 1 : 0;
  r.RowBytes = (width - cut) * 3;
  r.Rows = height - cut;
  return r;
}
