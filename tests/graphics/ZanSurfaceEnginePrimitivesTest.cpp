/*
 * Checks TZanSurfaceEngine's drawing primitives on small surfaces: rectangle overlap and
 * intersection, blended and additive rectangle fills, anti-aliased lines and polygons, alpha
 * fills, the centre of mass of the alpha plane, and colour fills. The Canvas fixture makes one
 * surface "S" filled with a single byte value. Each test draws on it and reads single colour
 * bytes, so every expected value can be traced by hand. A blend gives (colour * alpha + before *
 * (255 - alpha)) >> 8, and an addition gives before + ((colour * alpha) >> 8), capped at 255. A
 * missing surface, or an alpha operation on a surface without an alpha plane, produces a log line
 * and leaves the surface and the output argument unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/LogCapture.h"
#include "support/PlainProcessor.h"

namespace {

// TColor holds red in the low byte, then green, then blue, as the case comments show: 0x0064C8 is
// red 200, green 100.
constexpr TColor White = 0xFFFFFF;

// An engine with one surface "S" whose colour bytes are all fill.
struct Canvas {
  TZanSurfaceEngine Engine{PlainProcessor()};
  TZanSurface* S = nullptr;
  // The surface gets an alpha plane of 255 unless withAlpha is false; only the colour bytes take
  // the fill value.
  Canvas(int32_t width, int32_t height, uint8_t fill = 0, bool withAlpha = true) {
    Engine.CreateSurface("S", width, height, "", 0, withAlpha, 255);
    S = Engine.FindSurface("S");
    Engine.FillSurfaceByValue("S", fill);
  }
  // Pixels are stored row by row, three bytes each. On a 4-wide surface, (2, 1) channel 2 is byte
  // (1 * 4 + 2) * 3 + 2 = 20.
  uint8_t At(int32_t x, int32_t y, int channel = 0) const {
    return S->Pixels[size_t((y * S->Width + x) * 3 + channel)];
  }
  // Counts the pixels in a row whose first byte differs from the fill; the other channels are not
  // checked.
  int32_t ChangedInRow(int32_t y, uint8_t fill) const {
    int32_t changed = 0;
    for (int32_t x = 0; x < S->Width; ++x) changed += At(x, y) != fill;
    return changed;
  }
};

}  // namespace

// Rectangles are left, top, right, bottom, with right and bottom exclusive. Sharing an edge, such
// as right 10 against left 10, is therefore not an overlap, and the result must be the same with
// the arguments swapped.
TEST(TZanSurfaceEngine, RectsOverlapExcludesTouchingRectangles) {
  const TRect a{0, 0, 10, 10};
  const struct {
    TRect B;
    bool Overlaps;
  } cases[] = {{{9, 9, 20, 20}, true}, {{10, 0, 20, 10}, false}, {{0, 10, 10, 20}, false}, {{-5, -5, 1, 1}, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(TZanSurfaceEngine::RectsOverlap(a, c.B), c.Overlaps);
    EXPECT_EQ(TZanSurfaceEngine::RectsOverlap(c.B, a), c.Overlaps);
  }
  TRect r;
  // The intersection takes the larger left and top and the smaller right and bottom: {max(0,5),
  // max(0,-5), min(10,20), min(10,3)} = {5, 0, 10, 3}. For the disjoint pair below, the same rule
  // gives {5, 5, 2, 2}.
  TZanSurfaceEngine::IntersectRects({0, 0, 10, 10}, {5, -5, 20, 3}, r);
  EXPECT_EQ(r, (TRect{5, 0, 10, 3}));
  TZanSurfaceEngine::IntersectRects({0, 0, 2, 2}, {5, 5, 8, 8}, r);
  EXPECT_EQ(r, (TRect{5, 5, 2, 2})) << "an inverted result is left as it is";
}

// The >> 8 divides by 256 rather than 255, so full white at alpha 255 gives (255 * 255) >> 8 = 254
// over any background. In the last case, red is (200 * 128 + 50 * 127) >> 8 = 31950 >> 8 = 124,
// green is (12800 + 6350) >> 8 = 74, and blue is 6350 >> 8 = 24.
TEST(TZanSurfaceEngine, DrawRectangleBlendsWithShiftBy8) {
  const struct {
    TColor Colour;
    uint8_t Alpha, Before, Red, Green, Blue;
  } cases[] = {
      {0x000000, 255, 180, 0, 0, 0},
      {White, 255, 255, 254, 254, 254},
      {White, 255, 0, 254, 254, 254},
      {0x0064C8, 128, 50, 124, 74, 24},  // red 200, green 100, blue 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("colour " + std::to_string(c.Colour) + " alpha " + std::to_string(c.Alpha));
    Canvas canvas(4, 4, c.Before);
    // {1, 1, 3, 3} covers only columns and rows 1 and 2, so (0, 0) and (3, 2) keep the old value.
    const TRect rect{1, 1, 3, 3};
    canvas.Engine.DrawRectangle("S", &rect, c.Colour, c.Alpha);
    EXPECT_EQ(canvas.At(1, 1, 0), c.Red);
    EXPECT_EQ(canvas.At(2, 2, 1), c.Green);
    EXPECT_EQ(canvas.At(2, 1, 2), c.Blue);
    EXPECT_EQ(canvas.At(0, 0), c.Before);
    EXPECT_EQ(canvas.At(3, 2), c.Before);
    EXPECT_EQ(canvas.S->Alpha[(1 * 4 + 1) * 3], 255) << "the alpha plane is not touched";
  }
}

TEST(TZanSurfaceEngine, DrawRectangleAddSaturates) {
  Canvas canvas(2, 1, 10);
  canvas.S->Pixels[3] = 200;
  const TRect rect{0, 0, 2, 1};
  // Each channel gains (colour * alpha) >> 8: red gains 100 * 128 >> 8 = 50, green gains 255 * 128
  // >> 8 = 127, and blue gains 0. Pixel 1 starts with red 200 and reaches 250.
  canvas.Engine.DrawRectangleAdd("S", &rect, 0x0000FF64, 128);  // red 100, green 255
  EXPECT_EQ(canvas.At(0, 0, 0), 10 + 50);
  EXPECT_EQ(canvas.At(0, 0, 1), 10 + 127);
  EXPECT_EQ(canvas.At(0, 0, 2), 10);
  EXPECT_EQ(canvas.At(1, 0, 0), 250);
  // White at alpha 255 adds 254, and 250 + 254 is capped at 255 instead of wrapping.
  canvas.Engine.DrawRectangleAdd("S", &rect, White, 255);
  EXPECT_EQ(canvas.At(1, 0, 0), 255);
}

TEST(TZanSurfaceEngine, RectangleFillsKeepInsideTheSurface) {
  const TRect partly{-3, 2, 2, 99}, inverted{3, 0, 1, 4};
  const struct {
    const TRect* Rect;
    uint8_t Alpha;
    int32_t Changed;
  } cases[] = {{&partly, 255, 2 * 4}, {&inverted, 255, 0}, {nullptr, 255, 0}, {&partly, 0, 0}};
  for (const auto& c : cases) {
    for (const bool additive : {false, true}) {
      Canvas canvas(5, 6, 100);
      if (additive)
        canvas.Engine.DrawRectangleAdd("S", c.Rect, White, c.Alpha);
      else
        canvas.Engine.DrawRectangle("S", c.Rect, 0, c.Alpha);
      int32_t changed = 0;
      for (int32_t y = 0; y < 6; ++y) changed += canvas.ChangedInRow(y, 100);
      EXPECT_EQ(changed, c.Changed);
    }
  }
}

TEST(TZanSurfaceEngine, PrimitivesWarnAboutMissingSurfaces) {
  LogCapture log;
  TZanSurfaceEngine engine(PlainProcessor());
  const TRect rect{0, 0, 1, 1};
  TPoint center{3, 4};
  engine.DrawRectangle("X", &rect, 0, 1);
  engine.DrawRectangleAdd("X", &rect, 0, 1);
  engine.DrawLine("X", 255, 0, 0, 5, 5, 0);
  engine.DrawLineAdd("X", 255, 0, 0, 5, 5, 0);
  engine.FillSurfaceByValue("X", 0);
  engine.FillAlphaChannelByValue("X", 0, nullptr);
  engine.GetCenterMass("X", center);
  for (const char* text : {"TZanSurfaceEngine.DrawRectangle(X,...) - Surface does not exists!",
                           "TZanSurfaceEngine.DrawRectangleAdd(X,...) - Surface does not exists!",
                           "TZanSurfaceEngine.DrawLine(X,...) - Surface does not exists!",
                           "TZanSurfaceEngine.DrawLineAdd(X,...) - Surface does not exists!",
                           "TZanSurfaceEngine.FillSurfaceByValue(X,..) - Surface does not exists!",
                           "TZanSurfaceEngine.FillAlphaChannelByValue(X,...) - Surface does not exists!",
                           "TZanSurfaceEngine.GetCenterMass(X)"})
    EXPECT_TRUE(log.Contains(text)) << text;
  // Seven calls log seven lines, but only six count as warnings; the GetCenterMass line is not
  // among them. center keeps the value it was given.
  EXPECT_EQ(log.Log().WarningsCount, 6);
  EXPECT_EQ(center, (TPoint{3, 4}));
}

TEST(TZanSurfaceEngine, DrawLineTreatsA45DegreeLineAsSteep) {
  // Steep, the end gaps are measured along y: the first end lights row 2 only, at columns
  // 2 and 3; handled as flat it would light (2, 1) as well.
  Canvas canvas(10, 10);
  // dx and dy are both 4 here, and this tie is handled as steep.
  canvas.Engine.DrawLine("S", 255, 2.3, 2.0, 6.3, 6.0, White);
  const struct {
    int32_t X, Y;
    uint8_t Value;
  } cases[] = {{2, 1, 0}, {2, 2, 88}, {3, 2, 37}, {3, 3, 178}, {4, 3, 75}, {6, 6, 88}, {7, 6, 37}, {7, 7, 0}};
  for (const auto& c : cases) EXPECT_EQ(canvas.At(c.X, c.Y), c.Value) << c.X << "," << c.Y;
}

TEST(TZanSurfaceEngine, DrawLineWeighsEachEndByItsOwnFraction) {
  // The first end weighs 1 - fpart(x1 + 0.5), the second 1 - fpart(x2 - 0.5): ends at x.3
  // weigh 0.2 at both ends, where the textbook second end (fpart(x2 + 0.5)) would give 0.8.
  struct Probe {
    int32_t X, Y;
    uint8_t Value;
  };
  const struct {
    double X1, Y1, X2, Y2;
    std::vector<Probe> Probes;
  } cases[] = {
      {2.3, 3.0, 7.3, 3.0, {{2, 3, 50}, {4, 3, 254}, {7, 3, 50}, {8, 3, 0}, {2, 4, 0}}},
      // Given right to left; a quarter of each column falls on the row below.
      {7.6, 4.25, 1.6, 4.25, {{2, 4, 171}, {2, 5, 56}, {5, 4, 190}, {5, 5, 63}, {8, 4, 171}, {8, 5, 56}, {9, 4, 0}}},
      // Steep: the gaps are measured along y, and the last row of the surface is drawn.
      {3.0, 1.7, 5.0, 8.7, {{3, 2, 186}, {4, 2, 16}, {4, 5, 239}, {5, 6, 57}, {5, 9, 186}, {6, 9, 16}, {3, 1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line from " + std::to_string(c.X1) + "," + std::to_string(c.Y1));
    Canvas canvas(10, 10);
    // Values follow from the weight times alpha, rounded, then the blend. Weight 0.2 gives alpha
    // 51, and (255 * 51) >> 8 = 50. A y of 4.25 splits each column into 0.75 and 0.25, which gives
    // alphas 191 and 64 and bytes 190 and 63.
    canvas.Engine.DrawLine("S", 255, c.X1, c.Y1, c.X2, c.Y2, White);
    for (const Probe& p : c.Probes) EXPECT_EQ(canvas.At(p.X, p.Y), p.Value) << p.X << "," << p.Y;
  }
}

TEST(TZanSurfaceEngine, DrawLineRoundsWeightsHalfToEven) {
  // Weight 0.5 at alpha 101 gives 50.5, which rounds to 50; white on black then gives 49.
  Canvas canvas(10, 10);
  canvas.Engine.DrawLine("S", 101, 2.0, 3.5, 8.0, 3.5, White);
  // y = 3.5 splits every column evenly between rows 3 and 4, so columns 3 to 7 all carry weight
  // 0.5.
  for (int32_t x = 3; x <= 7; ++x) {
    EXPECT_EQ(canvas.At(x, 3), 49) << x;
    EXPECT_EQ(canvas.At(x, 4), 49) << x;
  }
  EXPECT_EQ(canvas.At(9, 3), 0);
}

TEST(TZanSurfaceEngine, DrawLineNeverLightsRowOrColumnZero) {
  Canvas canvas(10, 10, 255);
  canvas.Engine.DrawLine("S", 255, 0, 0, 9, 0, 0);
  canvas.Engine.DrawLine("S", 255, 0, 0, 0, 9, 0);
  // Lines that lie along row 0 and column 0 leave both of them untouched.
  EXPECT_EQ(canvas.ChangedInRow(0, 255), 0);
  for (int32_t y = 0; y < 10; ++y) EXPECT_EQ(canvas.At(0, y), 255) << y;
  canvas.Engine.DrawLine("S", 255, 3, 3, 3, 3, 0);
  EXPECT_EQ(canvas.At(3, 3), 255) << "a line of one point draws nothing";
}

// Lines with far or broken end points, and the additive line's screen bounds on a
// smaller surface, must stay on the surface (run under the asan preset).
TEST(TZanSurfaceEngine, LinesStayOnTheSurface) {
  for (const bool additive : {false, true}) {
    SCOPED_TRACE(additive ? "DrawLineAdd" : "DrawLine");
    Canvas canvas(10, 8);
    const auto draw = [&](double x1, double y1, double x2, double y2) {
      if (additive)
        canvas.Engine.DrawLineAdd("S", 255, x1, y1, x2, y2, White);
      else
        canvas.Engine.DrawLine("S", 255, x1, y1, x2, y2, White);
    };
    draw(-1e8, 7, 1e8, 7);
    // Column 0 is never lit, so a row 10 pixels wide shows 9 changed pixels even for end points
    // far off the surface.
    EXPECT_EQ(canvas.ChangedInRow(7, 0), 9) << "columns 1 to 9 of the last row";
    draw(9, -50, 9, 500);
    // Row 0 is skipped; row 1 gets full white, which is 254.
    EXPECT_EQ(canvas.At(9, 1), 254);
    LogCapture log;
    draw(std::nan(""), 1, 5, 5);
    draw(1, 1, 1e300, 5);
    // A NaN or 1e300 coordinate logs one warning per call.
    EXPECT_EQ(log.Log().WarningsCount, 2);
  }
}

TEST(TZanSurfaceEngine, DrawLineAddAddsWeightedColour) {
  Canvas canvas(10, 10, 100);
  // Red 64 at full weight adds (64 * 255) >> 8 = 63, and green stays unchanged.
  canvas.Engine.DrawLineAdd("S", 255, 2.0, 5.0, 8.0, 5.0, 0x000040);  // red 64
  EXPECT_EQ(canvas.At(4, 5, 0), 100 + 63);
  EXPECT_EQ(canvas.At(4, 5, 1), 100);
  // The line lies exactly on y = 5, so row 6 gets weight 0.
  EXPECT_EQ(canvas.At(4, 6, 0), 100) << "weight 0 adds nothing";
}

TEST(TZanSurfaceEngine, DrawLineAddKeepsToTheScreenOnALargerSurface) {
  // The additive line is bounded by the 800 x 600 screen, the blended one by the surface.
  const struct {
    bool Additive;
    int32_t LastColumn, LastRow;
  } cases[] = {{false, 899, 699}, {true, 799, 599}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Additive ? "DrawLineAdd" : "DrawLine");
    Canvas canvas(900, 700);
    const auto draw = [&](double x1, double y1, double x2, double y2) {
      if (c.Additive)
        canvas.Engine.DrawLineAdd("S", 255, x1, y1, x2, y2, White);
      else
        canvas.Engine.DrawLine("S", 255, x1, y1, x2, y2, White);
    };
    draw(0, 300, 899, 300);
    draw(400, 0, 400, 699);
    // Lighting starts at index 1, since column 0 and row 0 are skipped, so each count equals the
    // last lit index: 899 and 699 for the blend, 799 and 599 for the addition.
    EXPECT_EQ(canvas.ChangedInRow(300, 0), c.LastColumn);
    EXPECT_NE(canvas.At(c.LastColumn, 300), 0);
    int32_t rows = 0;
    for (int32_t y = 0; y < 700; ++y) rows += canvas.At(400, y) != 0;
    EXPECT_EQ(rows, c.LastRow);
    EXPECT_NE(canvas.At(400, c.LastRow), 0);
  }
}

TEST(TZanSurfaceEngine, DrawPoligonClosesThePath) {
  Canvas triangle(12, 12);
  // Three points give two sides, and the path is closed from the last point back to the first.
  // Only the outline is drawn, so (4, 4) inside the triangle stays black.
  triangle.Engine.DrawPoligon("S", {{2, 2}, {8, 2}, {2, 8}}, 255, White);
  EXPECT_NE(triangle.At(5, 2), 0) << "first side";
  EXPECT_NE(triangle.At(5, 5), 0) << "second side";
  EXPECT_NE(triangle.At(2, 5), 0) << "closing side";
  EXPECT_EQ(triangle.At(4, 4), 0);

  Canvas twice(12, 12), once(12, 12), none(12, 12);
  twice.Engine.DrawPoligon("S", {{2, 5}, {9, 5}}, 128, White);
  once.Engine.DrawLine("S", 128, 2, 5, 9, 5, White);
  none.Engine.DrawPoligon("S", {{2, 5}}, 255, White);
  // One pass at alpha 128 gives 255 * 128 >> 8 = 127. A second pass blends over that: (255 * 128 +
  // 127 * 127) >> 8 = 48769 >> 8 = 190.
  EXPECT_EQ(once.At(5, 5), 127);
  EXPECT_EQ(twice.At(5, 5), 190) << "two points draw their segment twice";
  // A single point makes no segment, not even a closing one.
  EXPECT_EQ(none.ChangedInRow(5, 0), 0);
}

TEST(TZanSurfaceEngine, FillAlphaChannelByValueIsCutToTheSurface) {
  Canvas canvas(4, 3);
  const TRect partly{2, -5, 40, 2};
  // {2, -5, 40, 2} is cut to columns 2 and 3, rows 0 and 1: four pixels of three alpha bytes each.
  // Unlike in the rectangle fills, a null rectangle here means the whole surface.
  canvas.Engine.FillAlphaChannelByValue("S", 7, &partly);
  int32_t sevens = 0;
  for (const uint8_t a : canvas.S->Alpha) sevens += a == 7;
  EXPECT_EQ(sevens, 2 * 2 * 3);
  EXPECT_EQ(canvas.S->Alpha[(1 * 4 + 3) * 3 + 2], 7);
  EXPECT_EQ(canvas.S->Alpha[(2 * 4 + 3) * 3], 255);
  canvas.Engine.FillAlphaChannelByValue("S", 9, nullptr);
  EXPECT_EQ(canvas.S->Alpha, TSurfacePlane(4 * 3 * 3, 9));
}

// An alpha operation on a surface without an alpha plane warns and does nothing.
TEST(TZanSurfaceEngine, AlphaOperationsNeedAnAlphaPlane) {
  LogCapture log;
  Canvas canvas(4, 3, 0, false);
  TPoint center{1, 2};
  canvas.Engine.FillAlphaChannelByValue("S", 7, nullptr);
  canvas.Engine.GetCenterMass("S", center);
  // The fill does not create an alpha plane, and GetCenterMass logs its line and leaves center as
  // it was given.
  EXPECT_FALSE(canvas.S->HasAlpha());
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.FillAlphaChannelByValue(S,...) - Surface has no alpha channel!"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.GetCenterMass(S)"));
  EXPECT_EQ(center, (TPoint{1, 2}));
}

TEST(TZanSurfaceEngine, GetCenterMassAveragesOpaquePixelsTruncating) {
  Canvas canvas(10, 10);
  canvas.Engine.FillAlphaChannelByValue("S", 0, nullptr);
  const TRect single{5, 7, 6, 8};
  canvas.Engine.FillAlphaChannelByValue("S", 1, &single);
  TPoint center;
  // Each pixel with non-zero alpha counts once, whatever its alpha value. One pixel at (5, 7)
  // gives (5, 7). Adding (0, 0) at alpha 200 gives (5 / 2, 7 / 2), truncated to (2, 3), not an
  // alpha-weighted mean.
  canvas.Engine.GetCenterMass("S", center);
  EXPECT_EQ(center, (TPoint{5, 7}));
  const TRect second{0, 0, 1, 1};
  canvas.Engine.FillAlphaChannelByValue("S", 200, &second);
  canvas.Engine.GetCenterMass("S", center);
  EXPECT_EQ(center, (TPoint{2, 3}));

  LogCapture log;
  canvas.Engine.FillAlphaChannelByValue("S", 0, nullptr);
  // With no non-zero alpha left there is nothing to average. One error is logged and center keeps
  // its last value.
  canvas.Engine.GetCenterMass("S", center);
  EXPECT_EQ(center, (TPoint{2, 3}));
  EXPECT_EQ(log.Log().ErrorsCount, 1);
}

TEST(TZanSurfaceEngine, FillSurfaceByValueSetsEveryColourByte) {
  Canvas canvas(3, 2, 0);
  canvas.Engine.FillSurfaceByValue("S", 77);
  EXPECT_EQ(canvas.S->Pixels, TSurfacePlane(3 * 2 * 3, 77));
  // Only the colour bytes change; the alpha plane stays at 255.
  EXPECT_EQ(canvas.S->Alpha, TSurfacePlane(3 * 2 * 3, 255));
}
