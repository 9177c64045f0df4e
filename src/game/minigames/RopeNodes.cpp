#include <cmath>
#include <cstdint>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"

namespace {

bool RoundsIntoInt32(double value) {
  if (!std::isfinite(value)) return false;
  const double rounded = std::nearbyint(value);
  return rounded >= INT32_MIN && rounded <= INT32_MAX;
}

}  // namespace

void TGame::bezie(TPoint p0, TPoint p1, double t, TPoint p2, TPoint p3, TPoint& result) {
  result = TPoint{};
  const double s = 1 - t;
  const double w0 = s * s * s;
  const double w1 = 3 * t * s * s;
  const double w2 = 3 * t * t * s;
  const double w3 = t * t * t;
  const double x = w0 * p0.X + w1 * p1.X + w2 * p2.X + w3 * p3.X;
  const double y = w0 * p0.Y + w1 * p1.Y + w2 * p2.Y + w3 * p3.Y;
  if (!RoundsIntoInt32(x) || !RoundsIntoInt32(y)) {
    LogEngine().AddError("TGame.bezie(" + FormatFixed(t, 2) + ")");
    return;
  }
  result = TPoint{RoundToInt32(x), RoundToInt32(y)};
}
