#include "graphics/BlendKernels.h"

#include <cstring>

namespace {

int64_t Width(const TRect& r) { return int64_t{r.Right} - r.Left; }
int64_t Height(const TRect& r) { return int64_t{r.Bottom} - r.Top; }

bool Inside(const TZanSurface& s, int64_t x, int64_t y, int64_t width, int64_t height) {
  return x >= 0 && y >= 0 && width >= 1 && height >= 1 && x + width <= s.Width && y + height <= s.Height;
}

bool PlanesComplete(const TZanSurface& s) {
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
  if (readsAlpha && src.Alpha.size() != src.Pixels.size()) return false;
  return PlanesComplete(src) && PlanesComplete(dest);
}

}  // namespace

void PrepareRectPointers(int32_t x, int32_t y, int32_t destWidth, int32_t srcWidth, const TRect& srcRect,
                         uint8_t*& destPos, const uint8_t*& srcPos, const uint8_t*& srcAlphaPos, int32_t& destSkip,
                         int32_t& srcSkip) {
  const ptrdiff_t srcOffset = (ptrdiff_t{srcWidth} * srcRect.Top + srcRect.Left) * 3;
  destPos += (ptrdiff_t{destWidth} * y + x) * 3;
  srcPos += srcOffset;
  srcAlphaPos += srcOffset;
  destSkip = destWidth - (srcRect.Right - srcRect.Left);
  srcSkip = srcWidth - (srcRect.Right - srcRect.Left);
}

TBlendKernels::TBlendKernels(bool useMMX, bool useSSE2) {
  const TBlendKernelForm* vector = FastestVectorBlendKernels();
  FForm = useMMX && vector != nullptr ? vector : &PlainBlendKernels();
  FRealRow = useSSE2 && vector != nullptr ? vector->Real16 : FForm->Real;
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
  r.DestStride = ptrdiff_t{dest.Width} * 3;
  r.SrcStride = ptrdiff_t{src.Width} * 3;
  r.RowBytes = (srcRect.Right - srcRect.Left) * 3;
  r.Rows = srcRect.Bottom - srcRect.Top;
  r.Alpha = args.Alpha;
  r.TintColour = args.TintColour;
  r.TintAmount = args.TintAmount;
  return r;
}

void TBlendKernels::Blend(TBlendRectProc proc, const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                          const TBlendArgs& args, const TRect& srcRect) const {
  if (!Placeable(src, dest, x, y, srcRect, srcRect, true)) return;
  proc(RectAt(src, dest, x, y, args, srcRect));
}

// Every destination pixel mixes the source pixel at its place with the one to its right and
// the two below, so the rectangle's last column and row give no pixel of their own.
void TBlendKernels::BlendReal(TBlendRectProc proc, const TZanSurface& src, TZanSurface& dest, double x, double y,
                              const TBlendArgs& args, const TRect& srcRect) const {
  constexpr double Limit = 2147483647.0;
  if (!(x >= 0.0 && x < Limit && y >= 0.0 && y < Limit)) return;
  const auto xi = static_cast<int32_t>(x);
  const auto yi = static_cast<int32_t>(y);
  const TRect inner = {srcRect.Left, srcRect.Top, srcRect.Right - 1, srcRect.Bottom - 1};
  if (inner.Right <= inner.Left || inner.Bottom <= inner.Top) return;
  if (!Placeable(src, dest, xi, yi, srcRect, inner, true)) return;
  TBlendRect r = RectAt(src, dest, xi, yi, args, inner);
  r.Weights = RealBlendWeights(x, y);
  proc(r);
}

void TBlendKernels::DrawRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                     const TRect& srcRect) const {
  Blend(FForm->Draw, src, dest, x, y, {}, srcRect);
}

void TBlendKernels::DrawAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                          uint8_t alpha, const TRect& srcRect) const {
  Blend(FForm->DrawAlpha, src, dest, x, y, {alpha, 0, 0}, srcRect);
}

void TBlendKernels::DrawTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                         uint8_t alpha, TColor tintColour, uint8_t tintAmount,
                                         const TRect& srcRect) const {
  Blend(FForm->DrawTint, src, dest, x, y, {alpha, tintColour, tintAmount}, srcRect);
}

void TBlendKernels::DrawAddRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                        const TRect& srcRect) const {
  Blend(FForm->Add, src, dest, x, y, {}, srcRect);
}

void TBlendKernels::DrawAddAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                             uint8_t alpha, const TRect& srcRect) const {
  Blend(FForm->AddAlpha, src, dest, x, y, {alpha, 0, 0}, srcRect);
}

void TBlendKernels::DrawAddTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                            uint8_t alpha, TColor tintColour, uint8_t tintAmount,
                                            const TRect& srcRect) const {
  Blend(FForm->AddTint, src, dest, x, y, {alpha, tintColour, tintAmount}, srcRect);
}

void TBlendKernels::DrawFlatRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                         const TRect& srcRect) const {
  if (!Placeable(src, dest, x, y, srcRect, srcRect, false)) return;
  uint8_t* d = dest.Pixels.data();
  const uint8_t* s = src.Pixels.data();
  const uint8_t* unusedAlpha = s;
  int32_t destSkip = 0;
  int32_t srcSkip = 0;
  PrepareRectPointers(x, y, dest.Width, src.Width, srcRect, d, s, unusedAlpha, destSkip, srcSkip);
  const size_t rowBytes = size_t(srcRect.Right - srcRect.Left) * 3;
  for (int32_t row = srcRect.Top; row < srcRect.Bottom; ++row) {
    std::memmove(d, s, rowBytes);  // one surface may be both source and destination
    d += ptrdiff_t{dest.Width} * 3;
    s += ptrdiff_t{src.Width} * 3;
  }
}

void TBlendKernels::DrawRealRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                                         const TRect& srcRect) const {
  BlendReal(FRealRow, src, dest, x, y, {}, srcRect);
}

void TBlendKernels::DrawRealAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                                              uint8_t alpha, const TRect& srcRect) const {
  BlendReal(FForm->RealAlpha, src, dest, x, y, {alpha, 0, 0}, srcRect);
}

void TBlendKernels::DrawRealTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                                             uint8_t alpha, TColor tintColour, uint8_t tintAmount,
                                             const TRect& srcRect) const {
  BlendReal(FForm->RealTint, src, dest, x, y, {alpha, tintColour, tintAmount}, srcRect);
}

void TBlendKernels::DrawRealAddRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                                            const TRect& srcRect) const {
  BlendReal(FForm->RealAdd, src, dest, x, y, {}, srcRect);
}

void TBlendKernels::DrawRealAddAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                                                 uint8_t alpha, const TRect& srcRect) const {
  BlendReal(FForm->RealAddAlpha, src, dest, x, y, {alpha, 0, 0}, srcRect);
}

void TBlendKernels::DrawRealAddTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                                                uint8_t alpha, TColor tintColour, uint8_t tintAmount,
                                                const TRect& srcRect) const {
  BlendReal(FForm->RealAddTint, src, dest, x, y, {alpha, tintColour, tintAmount}, srcRect);
}
