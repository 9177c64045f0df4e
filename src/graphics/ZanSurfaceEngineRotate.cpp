// Rotation and zoom of one named surface into another: the operations choose the destination
// area and the 16.16 steps, the kernels of RotateKernels.cpp do the pixels.
#include <cmath>
#include <exception>
#include <numbers>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "graphics/RotateKernels.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// A zoom below this would make the steps infinite or so large that nothing sensible is drawn.
constexpr double MinZoom = 0.001;
// Squares are held below this side so that every 16.16 product stays within 64 bits; the
// destination surface is far smaller, so nothing visible changes.
constexpr int64_t MaxSide = int64_t(1) << 40;

struct SurfacePair {
  const TZanSurface* Src = nullptr;
  TZanSurface* Dest = nullptr;
  explicit operator bool() const { return Src != nullptr; }
};

// Both records, or an empty pair after the warning. The records stay valid only until a
// surface is created or deleted.
SurfacePair FindPair(TZanSurfaceEngine& engine, const char* operation, const std::string& src, const std::string& dest,
                     double angleDeg = 0) {
  // The text is built only for a warning: zooms run every frame.
  const auto refuse = [&](const char* why) {
    LogEngine().AddWarning(std::string("TZanSurfaceEngine.") + operation + "(" + src + "," + dest + ",...) - " + why);
    return SurfacePair{};
  };
  const TZanSurface* s = engine.FindSurface(src);
  if (s == nullptr) return refuse("Src Surface does not exists!");
  TZanSurface* d = engine.FindSurface(dest);
  if (d == nullptr) return refuse("Dest Surface does not exists!");
  // Every sample reads the source's alpha; a picture without it cannot be turned.
  if (!s->HasAlpha()) return refuse("Src Surface has no alpha!");
  // An infinite or undefined angle has no sine; every pixel would sample one point.
  if (!std::isfinite(angleDeg)) return refuse("Angle is not a finite number!");
  return {s, d};
}

bool ZoomUsable(double zoom) { return zoom >= MinZoom; }  // false for NaN too

struct Steps {
  int32_t A = 0;
  int32_t B = 0;
};

Steps RotationSteps(double angleDeg, double zoom) {
  const double theta = angleDeg * std::numbers::pi / 180;
  return {RoundToInt32(std::cos(theta) / zoom * 65536), RoundToInt32(std::sin(theta) / zoom * 65536)};
}

int32_t ZoomStep(double zoom) { return RoundToInt32(65536 / zoom); }

// The diagonal of a w x h picture truncated, plus one.
int64_t Diagonal(double w, double h) {
  const double side = std::sqrt(w * w + h * h);
  return (side < double(MaxSide) ? int64_t(side) : MaxSide) + 1;
}

// A square of side n at (x, y); centred, the picture's centre stays where it would be drawn
// unrotated at (x, y).
TArea64 Square(int64_t x, int64_t y, int64_t n, const TZanSurface& src, bool centered) {
  if (centered) {
    y -= (n - src.Height) / 2;
    x -= (n - src.Width) / 2;
  }
  return {x, y, n, n};
}

TRect RectOrWhole(const TRect* srcRect, const TZanSurface& src) {
  return srcRect != nullptr ? *srcRect : TRect{0, 0, src.Width, src.Height};
}

void RotateWhole(const SurfacePair& p, const Steps& k, bool smooth, bool canvas, const TRect* window = nullptr) {
  if (canvas)
    RotateToCanvas(*p.Src, *p.Dest, k.A, k.B, smooth, window);
  else
    RotateBlend(*p.Src, *p.Dest, k.A, k.B, smooth, window);
}

void RotateArea(const SurfacePair& p, const TArea64& area, const TRect& srcRect, const Steps& k, bool smooth,
                bool canvas) {
  if (canvas)
    RotateRectToCanvas(*p.Src, *p.Dest, area, srcRect, k.A, k.B, smooth);
  else
    RotateRectBlend(*p.Src, *p.Dest, area, srcRect, k.A, k.B, smooth);
}

}  // namespace

void TZanSurfaceEngine::RotateSurface(const std::string& src, const std::string& dest, double angle, bool smooth,
                                      bool canvas) {
  const SurfacePair p = FindPair(*this, "RotateSurface", src, dest, angle);
  if (!p) return;
  RotateWhole(p, RotationSteps(angle, 1), smooth, canvas);
}

void TZanSurfaceEngine::RotoZoomSurface(const std::string& src, const std::string& dest, double angle, double zoom,
                                        bool smooth, bool canvas) {
  RotoZoomSurfacePart(src, dest, angle, zoom, smooth, canvas, nullptr);
}

void TZanSurfaceEngine::RotoZoomSurfacePart(const std::string& src, const std::string& dest, double angle,
                                            double zoom, bool smooth, bool canvas, const TRect* part) {
  if (!ZoomUsable(zoom)) return;
  const SurfacePair p = FindPair(*this, "RotoZoomSurface", src, dest, angle);
  if (!p) return;
  RotateWhole(p, RotationSteps(angle, zoom), smooth, canvas, part);
}

void TZanSurfaceEngine::RotateSurfacePos(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                         double angle, bool smooth, bool canvas, bool centered) {
  const SurfacePair p = FindPair(*this, "RotateSurfacePos", src, dest, angle);
  if (!p) return;
  const TArea64 area = Square(x, y, Diagonal(p.Src->Width, p.Src->Height), *p.Src, centered);
  const TRect whole = RectOrWhole(nullptr, *p.Src);
  RotateArea(p, area, whole, RotationSteps(angle, 1), smooth, canvas);
}

void TZanSurfaceEngine::RotoZoomSurfacePos(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                           double angle, double zoom, const TRect* srcRect, bool smooth, bool canvas,
                                           bool centered) {
  // A zoom of 0 would give infinite steps: the same limit as the whole-surface form.
  if (!ZoomUsable(zoom)) return;
  const SurfacePair p = FindPair(*this, "RotoZoomSurfacePos", src, dest, angle);
  if (!p) return;
  const TRect r = RectOrWhole(srcRect, *p.Src);
  const int64_t n = Diagonal((double(r.Right) - r.Left) * zoom, (double(r.Bottom) - r.Top) * zoom);
  const TArea64 area = Square(x, y, n, *p.Src, centered);
  RotateArea(p, area, r, RotationSteps(angle, zoom), smooth, canvas);
}

void TZanSurfaceEngine::ZoomSurfaceXY(const std::string& src, const std::string& dest, double zoomX, double zoomY,
                                      bool smooth, bool canvas) {
  if (!ZoomUsable(zoomX) || !ZoomUsable(zoomY)) return;
  const SurfacePair p = FindPair(*this, "RotoZoomSurface", src, dest);
  if (!p) return;
  // The blend form zooms uniformly by ZoomX and always samples the nearest pixel.
  if (canvas)
    ZoomXYToCanvas(*p.Src, *p.Dest, ZoomStep(zoomX), ZoomStep(zoomY), smooth);
  else
    ZoomXYBlend(*p.Src, *p.Dest, ZoomStep(zoomX));
}

void TZanSurfaceEngine::ZoomSurfaceXYPos(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                         double zoomX, double zoomY, const TRect* srcRect, bool smooth, bool canvas) {
  try {
    if (!ZoomUsable(zoomX) || !ZoomUsable(zoomY)) return;
    const SurfacePair p = FindPair(*this, "RotoZoomSurface", src, dest);
    // Only the canvas form draws: the rectangle blend of this zoom has no kernel.
    if (!p || !canvas) return;
    const TRect r = RectOrWhole(srcRect, *p.Src);
    const double w = double(r.Right) - r.Left;
    const double h = double(r.Bottom) - r.Top;
    // The width takes ZoomX for both sides and the height is unzoomed, as the callers expect.
    const TArea64 area{x, y, Diagonal(w * zoomX, h * zoomX), Diagonal(w, h)};
    ZoomXYRectToCanvas(*p.Src, *p.Dest, area, r, ZoomStep(zoomX), ZoomStep(zoomY), smooth);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanSurfaceEngine.ZoomSurfaceXYPos(" + src + ", " + dest + "...");
  }
}
