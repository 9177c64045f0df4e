// Xiaolin Wu's anti-aliased lines, blended and additive, with the engine's own end rules.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// Beyond this no end point means anything on a picture, and floor() of it must still fit.
constexpr double CoordinateLimit = 1e9;

double FPart(double v) { return v - std::floor(v); }
double RFPart(double v) { return 1 - FPart(v); }

struct TLinePlotter {
  TZanSurface& Surface;
  uint8_t Alpha = 0;
  uint32_t Colour[3] = {};
  bool Additive = false;
  bool Steep = false;  // x addresses rows and y columns
  // Pixels are plotted only in columns 1..MaxColumn and rows 1..MaxRow.
  int64_t MaxColumn = 0;
  int64_t MaxRow = 0;

  // The largest x that can still land on the surface.
  int64_t LastX() const { return Steep ? MaxRow : MaxColumn; }

  void Plot(int64_t x, int64_t y, double weight) const {
    const int64_t column = Steep ? y : x, row = Steep ? x : y;
    if (column < 1 || column > MaxColumn || row < 1 || row > MaxRow) return;
    const uint32_t a = uint32_t(std::clamp<int64_t>(RoundHalfEven(Alpha * weight), 0, 255));
    uint8_t* pixel = Surface.Pixels.data() + (size_t(row) * size_t(Surface.Width) + size_t(column)) * 3;
    for (int c = 0; c < 3; ++c) {
      if (Additive)
        pixel[c] = uint8_t(std::min<uint32_t>(255, (Colour[c] * a) / 256 + pixel[c]));
      else
        pixel[c] = uint8_t((Colour[c] * a + (255 - a) * pixel[c]) >> 8);
    }
  }

  void PlotPair(int64_t x, double y, double weight) const {
    const int64_t row = int64_t(std::floor(y));
    Plot(x, row, RFPart(y) * weight);
    Plot(x, row + 1, FPart(y) * weight);
  }
};

void WuLine(TLinePlotter& plotter, double x1, double y1, double x2, double y2) {
  // A 45-degree line counts as steep.
  plotter.Steep = std::fabs(x2 - x1) <= std::fabs(y2 - y1);
  if (plotter.Steep) std::swap(x1, y1), std::swap(x2, y2);
  if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
  const double gradient = (y2 - y1) / (x2 - x1);

  const int64_t xEnd = int64_t(std::floor(x1 + 0.5));
  const double yEnd = y1 + gradient * double(xEnd - x1);
  plotter.PlotPair(xEnd, yEnd, 1 - FPart(x1 + 0.5));
  double interY = yEnd + gradient;

  const int64_t xEnd2 = int64_t(std::floor(x2 + 0.5));
  const double yEnd2 = y2 + gradient * double(xEnd2 - x2);
  plotter.PlotPair(xEnd2, yEnd2, 1 - FPart(x2 - 0.5));

  // Columns (or rows) off the surface are skipped rather than walked, so a line with a far
  // end point costs no more than the part that can be seen.
  int64_t x = xEnd + 1;
  if (x < 0) interY += gradient * double(-x), x = 0;
  const int64_t last = std::min(xEnd2 - 1, plotter.LastX());
  for (; x <= last; ++x, interY += gradient) plotter.PlotPair(x, interY, 1);
}

bool UsableCoordinates(double x1, double y1, double x2, double y2) {
  for (const double v : {x1, y1, x2, y2})
    if (!(std::fabs(v) < CoordinateLimit)) return false;
  return true;
}

struct TLineEnds {
  double X1, Y1, X2, Y2;
};

void DrawWuLine(TZanSurface* surface, const char* operation, const std::string& name, uint8_t alpha,
                const TLineEnds& ends, TColor colour, bool additive) {
  // The call's text is built only for a warning: lines are drawn every frame.
  const auto call = [&] { return std::string("TZanSurfaceEngine.") + operation + "(" + name + ",...)"; };
  if (!surface) {
    LogEngine().AddWarning(call() + " - Surface does not exists!");
    return;
  }
  if (ends.X1 == ends.X2 && ends.Y1 == ends.Y2) return;
  if (!UsableCoordinates(ends.X1, ends.Y1, ends.X2, ends.Y2)) {
    LogEngine().AddWarning(call() + " - Wrong coordinates!");
    return;
  }
  TLinePlotter plotter{*surface, alpha, {colour & 255, (colour >> 8) & 255, (colour >> 16) & 255}, additive};
  plotter.MaxColumn = surface->Width - 1;
  plotter.MaxRow = surface->Height - 1;
  // The additive line stops at the screen's bounds even on a larger surface, since only the
  // screen's part of what it draws on is ever shown, and never passes a smaller surface.
  if (additive) plotter.MaxColumn = std::min<int64_t>(799, plotter.MaxColumn);
  if (additive) plotter.MaxRow = std::min<int64_t>(599, plotter.MaxRow);
  WuLine(plotter, ends.X1, ends.Y1, ends.X2, ends.Y2);
}

}  // namespace

void TZanSurfaceEngine::DrawLine(const std::string& name, uint8_t alpha, double x1, double y1, double x2, double y2,
                                 TColor colour) {
  DrawWuLine(FindSurface(name), "DrawLine", name, alpha, {x1, y1, x2, y2}, colour, false);
}

void TZanSurfaceEngine::DrawLineAdd(const std::string& name, uint8_t alpha, double x1, double y1, double x2,
                                    double y2, TColor colour) {
  DrawWuLine(FindSurface(name), "DrawLineAdd", name, alpha, {x1, y1, x2, y2}, colour, true);
}
