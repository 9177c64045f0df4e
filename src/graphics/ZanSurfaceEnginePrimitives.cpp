// Drawing primitives: rectangle fills, Wu lines, polygons, plane fills, centre of mass.

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

uint8_t Channel(TColor colour, int channel) { return uint8_t((colour >> (8 * channel)) & 255); }

// The part of rect inside the surface; false when nothing is left.
bool ClipToSurface(const TRect& rect, const TZanSurface& surface, TRect& r) {
  TZanSurfaceEngine::IntersectRects(rect, TRect{0, 0, surface.Width, surface.Height}, r);
  return r.Right > r.Left && r.Bottom > r.Top;
}

// The pattern never overlaps the plane, and blocks of a fixed 16 bytes need no loop tail:
// both let the compiler run the block on vectors.
template <typename Op>
void FillRow(uint8_t* __restrict row, const uint16_t* __restrict perByte, size_t count, Op op) {
  size_t i = 0;
  for (; i + 16 <= count; i += 16)
    for (size_t k = 0; k < 16; ++k) row[i + k] = op(perByte[i + k], row[i + k]);
  for (; i < count; ++i) row[i] = op(perByte[i], row[i]);
}

// Applies op to every colour byte of r with the matching byte of a per-column pattern, one
// row at a time, so the inner loop is a plain run the compiler can vectorise. Both fills
// stay within 16 bits: c x a + (255 - a) x d is at most 255 x 255.
template <typename Op>
void ForEachRectByte(TZanSurface& surface, const TRect& r, const uint16_t (&perChannel)[3], Op op) {
  const size_t rowBytes = size_t(r.Right - r.Left) * 3;
  // Kept between calls: a frame's full-screen veil then allocates nothing.
  thread_local std::vector<uint16_t> pattern;
  if (pattern.size() < rowBytes) pattern.resize(rowBytes);
  for (size_t i = 0; i < rowBytes; ++i) pattern[i] = perChannel[i % 3];
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    FillRow(surface.Pixels.data() + (size_t(y) * size_t(surface.Width) + size_t(r.Left)) * 3, pattern.data(), rowBytes,
            op);
}

// The surface a rectangle fill draws on and the part of it drawn; nullptr when nothing is
// drawn (no rectangle, alpha 0 or nothing inside: silent; a missing surface: a warning).
TZanSurface* RectangleTarget(TZanSurfaceEngine& engine, const char* operation, const std::string& name,
                             const TRect* rect, uint8_t alpha, TRect& r) {
  if (!rect || alpha == 0) return nullptr;
  TZanSurface* surface = engine.FindSurface(name);
  if (!surface) {
    LogEngine().AddWarning(std::string("TZanSurfaceEngine.") + operation + "(" + name +
                           ",...) - Surface does not exists!");
    return nullptr;
  }
  return ClipToSurface(*rect, *surface, r) ? surface : nullptr;
}

}  // namespace

bool TZanSurfaceEngine::RectsOverlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && a.Top < b.Bottom && b.Left < a.Right && b.Top < a.Bottom;
}

void TZanSurfaceEngine::IntersectRects(const TRect& a, const TRect& b, TRect& r) {
  r = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

void TZanSurfaceEngine::DrawRectangle(const std::string& name, const TRect* rect, TColor colour, uint8_t alpha) {
  TRect r;
  TZanSurface* surface = RectangleTarget(*this, "DrawRectangle", name, rect, alpha, r);
  if (!surface) return;
  // One formula for every alpha: at 255 a byte becomes (c x 255) shr 8, so white gives 254, the
  // same as blending a white picture gives, and a filled rectangle matches a picture of its colour.
  const uint16_t scaled[3] = {uint16_t(Channel(colour, 0) * alpha), uint16_t(Channel(colour, 1) * alpha),
                              uint16_t(Channel(colour, 2) * alpha)};
  const uint16_t keep = uint16_t(255 - alpha);
  ForEachRectByte(*surface, r, scaled,
                  [keep](uint16_t c, uint8_t d) { return uint8_t(uint16_t(c + uint16_t(keep * d)) >> 8); });
}

void TZanSurfaceEngine::DrawRectangleAdd(const std::string& name, const TRect* rect, TColor colour, uint8_t alpha) {
  TRect r;
  TZanSurface* surface = RectangleTarget(*this, "DrawRectangleAdd", name, rect, alpha, r);
  if (!surface) return;
  const uint16_t added[3] = {uint16_t((Channel(colour, 0) * alpha) >> 8), uint16_t((Channel(colour, 1) * alpha) >> 8),
                             uint16_t((Channel(colour, 2) * alpha) >> 8)};
  ForEachRectByte(*surface, r, added,
                  [](uint16_t c, uint8_t d) { return uint8_t(std::min<uint16_t>(255, uint16_t(c + d))); });
}

void TZanSurfaceEngine::DrawPoligon(const std::string& name, const TPoints& points, uint8_t alpha, TColor colour) {
  if (points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    DrawLine(name, alpha, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, colour);
  // Closing from the first point to the last: with two points the segment is drawn twice.
  DrawLine(name, alpha, points.front().X, points.front().Y, points.back().X, points.back().Y, colour);
}

void TZanSurfaceEngine::FillSurfaceByValue(const std::string& name, uint8_t value) {
  TZanSurface* surface = FindSurface(name);
  if (!surface) {
    LogEngine().AddWarning("TZanSurfaceEngine.FillSurfaceByValue(" + name + ",..) - Surface does not exists!");
    return;
  }
  std::fill(surface->Pixels.begin(), surface->Pixels.end(), value);
}

void TZanSurfaceEngine::FillAlphaChannelByValue(const std::string& name, uint8_t value, const TRect* rect) {
  // The call's text is built only for a warning: the lantern view fills alpha every frame.
  const auto call = [&] { return "TZanSurfaceEngine.FillAlphaChannelByValue(" + name + ",...)"; };
  TZanSurface* surface = FindSurface(name);
  if (!surface) {
    LogEngine().AddWarning(call() + " - Surface does not exists!");
    return;
  }
  if (!surface->HasAlpha()) {
    LogEngine().AddWarning(call() + " - Surface has no alpha channel!");
    return;
  }
  // The rectangle is cut to the surface: nothing outside the plane is ever written.
  TRect r{0, 0, surface->Width, surface->Height};
  if (rect && !ClipToSurface(*rect, *surface, r)) return;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    uint8_t* row = surface->Alpha.data() + (size_t(y) * size_t(surface->Width) + size_t(r.Left)) * 3;
    std::memset(row, value, size_t(r.Right - r.Left) * 3);
  }
}

void TZanSurfaceEngine::GetCenterMass(const std::string& name, TPoint& center) {
  const TZanSurface* surface = FindSurface(name);
  int64_t count = 0, sumX = 0, sumY = 0;
  if (surface && surface->HasAlpha()) {
    const uint8_t* alpha = surface->Alpha.data();
    for (int32_t y = 0; y < surface->Height; ++y)
      for (int32_t x = 0; x < surface->Width; ++x, alpha += 3)
        if (*alpha != 0) ++count, sumX += x, sumY += y;
  }
  if (count == 0) {
    LogEngine().AddError("TZanSurfaceEngine.GetCenterMass(" + name + ")");
    return;
  }
  center = {int32_t(sumX / count), int32_t(sumY / count)};
}
