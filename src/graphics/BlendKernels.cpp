/*
 * Blends one rectangle of a source surface into a destination's colour plane, which holds three
 * bytes per pixel. The constructor fills a kernel table once. Each blend call follows the same
 * path: it picks a kind (from the args unless one is given), checks the rectangle against both
 * surfaces with Placeable, turns it into byte pointers and strides with RectAt, and runs the
 * kernel. Sub-pixel calls also truncate the position, drop the rectangle's last column and row,
 * and pack bilinear weights from the fractions. DrawFlatRectToCanvas bypasses the table and copies
 * rows.
 */
#include "graphics/BlendKernels.h"

#include <cstring>

namespace {

// Computed in 64 bits so that Right - Left cannot overflow. An inverted rectangle gives a negative
// width, which Inside rejects.
int64_t Width(const TRect& r) { return int64_t{r.Right} - r.Left; }
int64_t Height(const TRect& r) { return int64_t{r.Bottom} - r.Top; }

// The sums are in 64 bits, so x + width cannot wrap. For example, x 5 and width 10 fit a surface
// 15 wide, but not one 14 wide.
bool Inside(const TZanSurface& s, int64_t x, int64_t y, int64_t width, int64_t height) {
  return x >= 0 && y >= 0 && width >= 1 && height >= 1 && x + width <= s.Width && y + height <= s.Height;
}

bool PlanesComplete(const TZanSurface& s) {
  // Three bytes per pixel, so a 4 x 2 surface needs at least 24 bytes.
  return s.Pixels.size() >= size_t(s.Width) * size_t(s.Height) * 3;
}

// The kernels' contract, checked once a call so that a rectangle the clipping did not produce
// cannot write outside a plane.
// drawnRect is the part of srcRect that gives destination pixels: all of it for the integer
// kernels, all but the last column and row for the sub-pixel ones.
bool Placeable(const TZanSurface& src, const TZanSurface& dest, int64_t x, int64_t y, const TRect& srcRect,
               const TRect& drawnRect, bool readsAlpha) {
  if (!Inside(src, srcRect.Left, srcRect.Top, Width(srcRect), Height(srcRect))) return false;
  if (!Inside(dest, x, y, Width(drawnRect), Height(drawnRect))) return false;
  // Kernels step the alpha pointer with the source stride, so the alpha plane must be exactly as
  // large as the colour plane.
  if (readsAlpha && src.Alpha.size() != src.Pixels.size()) return false;
  return PlanesComplete(src) && PlanesComplete(dest);
}

}  // namespace

void PrepareRectPointers(int32_t x, int32_t y, int32_t destWidth, int32_t srcWidth, const TRect& srcRect,
                         uint8_t*& destPos, const uint8_t*& srcPos, const uint8_t*& srcAlphaPos, int32_t& destSkip,
                         int32_t& srcSkip) {
  // One offset serves both Src and SrcAlpha because the two planes share a layout. For example,
  // srcWidth 10, Top 2 and Left 3 give (20 + 3) x 3 = 69 bytes.
  const ptrdiff_t srcOffset = (ptrdiff_t{srcWidth} * srcRect.Top + srcRect.Left) * 3;
  destPos += (ptrdiff_t{destWidth} * y + x) * 3;
  srcPos += srcOffset;
  srcAlphaPos += srcOffset;
  // Skips are in pixels. RectAt discards them and uses full strides instead.
  destSkip = destWidth - (srcRect.Right - srcRect.Left);
  srcSkip = srcWidth - (srcRect.Right - srcRect.Left);
}

TBlendKernels::TBlendKernels(bool useMMX, bool useSSE2) {
  const TBlendKernelForm* vector = FastestVectorBlendKernels();
  // UseMMX takes the fastest vector form if this program has one, otherwise the plain form.
  const TBlendKernelForm& f = useMMX && vector != nullptr ? *vector : PlainBlendKernels();
  // UseSSE2 changes only the opaque, non-add sub-pixel slot, and only when a vector form exists.
  const TBlendRectProc realRow = useSSE2 && vector != nullptr ? vector->Real16 : f.Real;
  // The order matches FKernels[add][real][kind], and each innermost row follows the enum order
  // Opaque, Alpha, Tint.
  const TBlendRectProc kernels[2][2][3] = {
      {{f.Draw, f.DrawAlpha, f.DrawTint}, {realRow, f.RealAlpha, f.RealTint}},
      {{f.Add, f.AddAlpha, f.AddTint}, {f.RealAdd, f.RealAddAlpha, f.RealAddTint}}};
  std::memcpy(FKernels, kernels, sizeof FKernels);
}

TBlendKernels::TBlendKind TBlendKernels::KindOf(const TBlendArgs& args) {
  // A tint wins whatever the alpha, so Alpha 255 with TintAmount 10 picks Tint.
  if (args.TintAmount != 0) return TBlendKind::Tint;
  return args.Alpha == 255 ? TBlendKind::Opaque : TBlendKind::Alpha;
}

TBlendRectProc TBlendKernels::Kernel(bool add, bool real, TBlendKind kind) const {
  return FKernels[add][real][static_cast<int>(kind)];
}

// The rectangle srcRect at (x, y) in byte terms.
TBlendRect TBlendKernels::RectAt(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                 const TBlendArgs& args, const TRect& srcRect) {
  TBlendRect r;
  r.Dest = dest.Pixels.data();
  r.Src = src.Pixels.data();
  r.SrcAlpha = src.Alpha.data();
  int32_t destSkip = 0;
  int32_t srcSkip = 0;
  PrepareRectPointers(x, y, dest.Width, src.Width, srcRect, r.Dest, r.Src, r.SrcAlpha, destSkip, srcSkip);
  // Kernels step by these full strides, not by the skips.
  r.DestStride = ptrdiff_t{dest.Width} * 3;
  r.SrcStride = ptrdiff_t{src.Width} * 3;
  // For example, a 4-pixel-wide rectangle gives 12 bytes.
  r.RowBytes = (srcRect.Right - srcRect.Left) * 3;
  r.Rows = srcRect.Bottom - srcRect.Top;
  r.Alpha = args.Alpha;
  r.TintColour = args.TintColour;
  r.TintAmount = args.TintAmount;
  return r;
}

void TBlendKernels::BlendRectToCanvas(bool add, const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                      const TBlendArgs& args, const TRect& srcRect) const {
  BlendRectToCanvas(KindOf(args), add, src, dest, x, y, args, srcRect);
}

void TBlendKernels::BlendRectToCanvas(TBlendKind kind, bool add, const TZanSurface& src, TZanSurface& dest, int32_t x,
                                      int32_t y, const TBlendArgs& args, const TRect& srcRect) const {
  if (!Placeable(src, dest, x, y, srcRect, srcRect, true)) return;
  Kernel(add, false, kind)(RectAt(src, dest, x, y, args, srcRect));
}

void TBlendKernels::BlendRealRectToCanvas(bool add, const TZanSurface& src, TZanSurface& dest, double x, double y,
                                          const TBlendArgs& args, const TRect& srcRect) const {
  BlendRealRectToCanvas(KindOf(args), add, src, dest, x, y, args, srcRect);
}

// Every destination pixel mixes the source pixel at its place with the one to its right and
// the two below, so the rectangle's last column and row give no pixel of their own.
void TBlendKernels::BlendRealRectToCanvas(TBlendKind kind, bool add, const TZanSurface& src, TZanSurface& dest,
                                          double x, double y, const TBlendArgs& args, const TRect& srcRect) const {
  constexpr double Limit = 2147483647.0;
  // The negated test also rejects NaN, and the upper bound keeps the int32 casts defined.
  if (!(x >= 0.0 && x < Limit && y >= 0.0 && y < Limit)) return;
  const auto xi = static_cast<int32_t>(x);
  const auto yi = static_cast<int32_t>(y);
  // For example, srcRect (0, 0, 5, 4) gives inner (0, 0, 4, 3), which is 4 x 3 destination pixels.
  // Column 4 and row 3 are still read as neighbours.
  const TRect inner = {srcRect.Left, srcRect.Top, srcRect.Right - 1, srcRect.Bottom - 1};
  // A source one pixel wide or tall draws nothing.
  if (inner.Right <= inner.Left || inner.Bottom <= inner.Top) return;
  // The source is checked with the full srcRect because the neighbours are read from it. The
  // destination is checked with inner only.
  if (!Placeable(src, dest, xi, yi, srcRect, inner, true)) return;
  TBlendRect r = RectAt(src, dest, xi, yi, args, inner);
  // Only the fractional parts matter. For example, x 2.25 and y 3.5 give w0 31, w1 95, w2 31 and
  // w3 95.
  r.Weights = RealBlendWeights(x, y);
  Kernel(add, true, kind)(r);
}

void TBlendKernels::DrawFlatRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                         const TRect& srcRect) const {
  // The flat copy never reads alpha, so a source without an alpha plane still draws.
  if (!Placeable(src, dest, x, y, srcRect, srcRect, false)) return;
  uint8_t* d = dest.Pixels.data();
  const uint8_t* s = src.Pixels.data();
  // PrepareRectPointers needs a third position, so this one only receives its offset.
  const uint8_t* unusedAlpha = s;
  int32_t destSkip = 0;
  int32_t srcSkip = 0;
  PrepareRectPointers(x, y, dest.Width, src.Width, srcRect, d, s, unusedAlpha, destSkip, srcSkip);
  const size_t rowBytes = size_t(srcRect.Right - srcRect.Left) * 3;
  // row only counts the rows; the pointers carry the position.
  for (int32_t row = srcRect.Top; row < srcRect.Bottom; ++row) {
    std::memmove(d, s, rowBytes);  // one surface may be both source and destination
    d += ptrdiff_t{dest.Width} * 3;
    s += ptrdiff_t{src.Width} * 3;
  }
}
