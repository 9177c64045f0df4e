#include "core/SFunctions.h"

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "core/Random.h"

namespace {

// The two random routines start from the screen's far corner, so a polygon lying wholly
// right of x 800 or below y 600 keeps 800 or 600 as its minimum.
struct TBounds {
  int32_t MinX = 800;
  int32_t MinY = 600;
  int32_t MaxX = 0;
  int32_t MaxY = 0;
};

TBounds BoundsOf(const TPoints& polygon) {
  TBounds b;
  for (const TPoint& p : polygon) {
    b.MinX = std::min(b.MinX, p.X);
    b.MinY = std::min(b.MinY, p.Y);
    b.MaxX = std::max(b.MaxX, p.X);
    b.MaxY = std::max(b.MaxY, p.Y);
  }
  return b;
}

// 32-bit sums and differences that wrap instead of overflowing: a box spanning more than
// the integer range (coordinates read from damaged content) still draws, in the same way
// as for any box of screen size.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The y offset is drawn before the x offset; seeded sequences depend on that order.
TPoint RandomPointIn(const TBounds& b) {
  const int32_t dy = Random(WrapSub(b.MaxY, b.MinY));
  const int32_t dx = Random(WrapSub(b.MaxX, b.MinX));
  return {WrapAdd(b.MinX, dx), WrapAdd(b.MinY, dy)};
}

// Coordinate differences need 33 bits and their products 66, so products are exact in
// 128 bits: the same as 32-bit ones for every screen coordinate, and no overflow for any
// coordinates a damaged file may hold.
using TWide = __int128;

bool PointInTriangle(TPoint p, TPoint a, TPoint b, TPoint c) {
  if (a == b || a == c || b == c) return false;
  if (a.X == b.X && a.X == c.X) return false;
  const TWide px = p.X - TWide{a.X}, py = p.Y - TWide{a.Y};
  const TWide bx = b.X - TWide{a.X}, by = b.Y - TWide{a.Y};
  const TWide cx = c.X - TWide{a.X}, cy = c.Y - TWide{a.Y};
  double u = 0;
  double v = 0;
  if (bx == 0) {
    const TWide denominator = by * cx - bx * cy;
    if (denominator == 0 || cx == 0) return false;
    u = static_cast<double>(py * cx - cy * px) / static_cast<double>(denominator);
    v = (static_cast<double>(px) - static_cast<double>(bx) * u) / static_cast<double>(cx);
  } else {
    const TWide denominator = cy * bx - cx * by;
    if (denominator == 0) return false;
    v = static_cast<double>(py * bx - by * px) / static_cast<double>(denominator);
    u = (static_cast<double>(px) - static_cast<double>(cx) * v) / static_cast<double>(bx);
  }
  return u >= 0 && u <= 1 && v >= 0 && v <= 1 && u + v <= 1;
}

}  // namespace

bool PointInRect(const TRect& r, TPoint p) {
  return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}

bool RectsIntersect(const TRect& r1, const TRect& r2) {
  const auto cornerIn = [](const TRect& outer, int32_t x, int32_t y) { return PointInRect(outer, {x, y}); };
  if (cornerIn(r1, r2.Left, r2.Top) || cornerIn(r1, r2.Right, r2.Bottom)) return true;
  if (cornerIn(r2, r1.Left, r1.Top) || cornerIn(r2, r1.Right, r1.Bottom)) return true;
  if (cornerIn(r1, r2.Left, r2.Bottom) || cornerIn(r1, r2.Right, r2.Top)) return true;
  if (cornerIn(r2, r1.Left, r1.Bottom) || cornerIn(r2, r1.Right, r1.Top)) return true;
  // One crossing the other from top to bottom has no corner inside it. The bands end at the
  // screen's top and bottom edge.
  const auto crosses = [&cornerIn](const TRect& a, const TRect& b) {
    return cornerIn({b.Left, 0, b.Right, b.Top}, a.Left, a.Top) &&
           cornerIn({b.Left, b.Bottom, b.Right, 600}, a.Right, a.Bottom);
  };
  return crosses(r1, r2) || crosses(r2, r1);
}

int32_t Distance(TPoint p1, TPoint p2) {
  const TWide dx = p2.X - TWide{p1.X};
  const TWide dy = p2.Y - TWide{p1.Y};
  return RoundToInt32(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

double DistanceF(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

bool PointInPolygon(const TPoints& polygon, TPoint p) {
  if (polygon.size() < 3) return false;
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    if (PointInTriangle(p, polygon[0], polygon[i], polygon[i + 1])) return true;
  }
  return false;
}

int32_t PolygonArea(const TPoints& polygon) {
  constexpr int32_t samples = 1000;
  const TBounds b = BoundsOf(polygon);
  int32_t hits = 0;
  for (int32_t i = 0; i < samples; ++i) {
    if (PointInPolygon(polygon, RandomPointIn(b))) ++hits;
  }
  const double width = static_cast<double>(b.MaxX) - b.MinX;
  const double height = static_cast<double>(b.MaxY) - b.MinY;
  return RoundToInt32(static_cast<double>(hits) / samples * width * height);
}

void RandomPointsInPolygon(const TPoints& polygon, int32_t count, TPoints& points, TRect r) {
  points.clear();
  const TBounds b = BoundsOf(polygon);
  r = {WrapAdd(r.Left, b.MinX), WrapAdd(r.Top, b.MinY), WrapAdd(r.Right, b.MinX), WrapAdd(r.Bottom, b.MinY)};
  if (count <= 0) return;
  const int64_t maxDraws = int64_t{count} * 1000;
  for (int64_t draw = 0; draw < maxDraws && points.size() < static_cast<size_t>(count); ++draw) {
    const TPoint p = RandomPointIn(b);
    if (PointInPolygon(polygon, p) && PointInRect(r, p)) points.push_back(p);
  }
}

TPoint PolygonCenter(const TPoints& points) {
  if (points.empty()) return {0, 0};
  int64_t sumX = 0;
  int64_t sumY = 0;
  for (const TPoint& p : points) sumX += p.X, sumY += p.Y;
  const double count = static_cast<double>(points.size());
  return {RoundToInt32(static_cast<double>(sumX) / count), RoundToInt32(static_cast<double>(sumY) / count)};
}
