// Blit clipping: one pass per blit so that the kernels walk whole rows without bounds tests.
// The order of the steps decides which blits at the edges draw, and callers place their pictures
// for it: the early rejection looks at the rectangle before it is cut to the source, so a source
// rectangle reaching past the picture is judged by the size it asks for.

#include <algorithm>
#include <cmath>

#include "graphics/ZanSurfaceEngine.h"

namespace {

// Rectangle in 64 bits while it is being cut, so no offset can wrap.
struct TWideRect {
  int64_t Left, Top, Right, Bottom;
};

TWideRect SourceRect(const TRect* srcRect, int32_t srcWidth, int32_t srcHeight) {
  if (!srcRect) return {0, 0, srcWidth, srcHeight};
  return {srcRect->Left, srcRect->Top, srcRect->Right, srcRect->Bottom};
}

void CutToSource(TWideRect& r, int32_t srcWidth, int32_t srcHeight) {
  r.Left = std::max<int64_t>(r.Left, 0);
  r.Top = std::max<int64_t>(r.Top, 0);
  r.Right = std::min<int64_t>(r.Right, srcWidth);
  r.Bottom = std::min<int64_t>(r.Bottom, srcHeight);
}

void LimitToDestination(TWideRect& r, int64_t x, int64_t y, int32_t destWidth, int32_t destHeight) {
  if (x + (r.Right - r.Left) > destWidth) r.Right = r.Left + destWidth - x;
  if (y + (r.Bottom - r.Top) > destHeight) r.Bottom = r.Top + destHeight - y;
}

// Once a rectangle has width and height it lies inside the source, so it fits in 32 bits.
bool Narrow(const TWideRect& r, TRect& out) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return false;
  out = {int32_t(r.Left), int32_t(r.Top), int32_t(r.Right), int32_t(r.Bottom)};
  return true;
}

// Whole-pixel part of a real position: -0.25 gives -1 and -2.0 gives -3, one further left
// than the floor for whole negative values.
int64_t WholePart(double v) { return v >= 0 ? int64_t(std::trunc(v)) : int64_t(std::trunc(v)) - 1; }

constexpr double PositionLimit = 1e9;

}  // namespace

bool ClipBlitRect(int32_t x, int32_t y, const TRect* srcRect, int32_t srcWidth, int32_t srcHeight, int32_t destWidth,
                  int32_t destHeight, TBlitClip& clip) {
  TWideRect r = SourceRect(srcRect, srcWidth, srcHeight);
  int64_t destX = x, destY = y;
  if (destX >= destWidth || destY >= destHeight || r.Right - r.Left + destX <= 0 || r.Bottom - r.Top + destY <= 0 ||
      r.Left >= srcWidth || r.Top >= srcHeight)
    return false;
  CutToSource(r, srcWidth, srcHeight);
  if (destX < 0) r.Left -= destX, destX = 0;
  if (destY < 0) r.Top -= destY, destY = 0;
  LimitToDestination(r, destX, destY, destWidth, destHeight);
  if (!Narrow(r, clip.Src)) return false;
  clip.X = int32_t(destX);
  clip.Y = int32_t(destY);
  return true;
}

bool ClipBlitRectReal(double x, double y, const TRect* srcRect, int32_t srcWidth, int32_t srcHeight,
                      int32_t destWidth, int32_t destHeight, int32_t screenWidth, int32_t screenHeight,
                      TRealBlitClip& clip) {
  if (!(std::fabs(x) < PositionLimit) || !(std::fabs(y) < PositionLimit)) return false;
  int64_t xi = WholePart(x), yi = WholePart(y);
  double x2 = x, y2 = y;
  if (srcWidth + xi <= 0 || srcHeight + yi <= 0 || xi >= screenWidth || yi >= screenHeight) return false;
  TWideRect r = SourceRect(srcRect, srcWidth, srcHeight);
  CutToSource(r, srcWidth, srcHeight);
  if (xi < 0) r.Left -= xi, xi = 0, x2 = x - std::trunc(x) + 1;
  if (yi < 0) r.Top -= yi, yi = 0, y2 = y - std::trunc(y) + 1;
  if (r.Right >= r.Left && r.Bottom >= r.Top) LimitToDestination(r, xi, yi, destWidth, destHeight);
  if (!Narrow(r, clip.Src)) return false;
  if (x > -1 && x < 0) x2 = x + 1;
  if (y > -1 && y < 0) y2 = y + 1;
  clip.Xi = int32_t(xi);
  clip.Yi = int32_t(yi);
  clip.X2 = x2;
  clip.Y2 = y2;
  return true;
}
