/*
 * Tests CombineAlpha, FrameRamp and BlurAlphaPlane directly, and CopyAlphaChannel,
 * BlurAlphaChannel, BlackAndWhite, ChangeRGB and DrawFrame through the Blits fixture. That fixture
 * fills small surfaces pixel by pixel on an engine with the plain kernels and reads back colour
 * bytes and a pixel's alpha (0xEE if its three bytes disagree). Each case runs one operation and
 * checks chosen pixels, including ones that must keep their old values; LogCapture counts the
 * warnings for missing surfaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BlitFixture.h"
#include "core/ZanLogEngine.h"
#include "graphics/ColourKernels.h"
#include "support/LogCapture.h"

// Each case is (mode, source alpha, destination alpha, result). For example, mode 7 gives 0 for a
// non-zero source and keeps destination 200 for source 0, mode 73 keeps source 10 while the
// destination is 249 but keeps the destination from 250 up, and mode 77 gives the larger of the
// two.
TEST(ColourKernels, CombineAlphaPerMode) {
  const struct {
    int32_t Mode;
    uint8_t Sa, Da, Expected;
  } cases[] = {
      {7, 1, 200, 0},    {7, 0, 200, 200},   {71, 55, 1, 200},   {71, 55, 0, 0},  {72, 1, 3, 255}, {72, 0, 3, 3},
      {73, 10, 249, 10}, {73, 10, 250, 250}, {73, 10, 255, 255}, {74, 0, 1, 255}, {74, 9, 0, 0},   {75, 40, 90, 40},
      {75, 40, 0, 0},    {75, 0, 90, 0},     {76, 1, 1, 255},    {76, 0, 90, 90}, {76, 90, 0, 0},  {77, 90, 40, 90},
      {77, 40, 90, 90},  {70, 90, 40, 40},   {0, 255, 1, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CombineAlpha(c.Mode, c.Sa, c.Da), c.Expected)
        << "mode " << c.Mode << " sa " << int(c.Sa) << " da " << int(c.Da);
}

TEST(ColourKernels, FrameRampRisesToThePeakAndFalls) {
  // A 256-entry table rising from 0 at 0 to 255 at 64 and falling to 0 at 128, rounded to nearest:
  // u = 32 gives 255 × 32 / 64 = 127.5, rounded to 128, and u = 1 gives 3.98, rounded to 4. Every
  // entry past 128 is 0.
  const auto ramp = FrameRamp(0, 64, 128, 255);
  const struct {
    int U;
    uint8_t Expected;
  } points[] = {{0, 0}, {32, 128}, {1, 4}, {64, 255}, {96, 128}, {127, 4}, {128, 0}, {200, 0}};
  for (const auto& p : points) EXPECT_EQ(ramp[size_t(p.U)], p.Expected) << p.U;

  // Low = peak: the rising side is the peak alone, without a division by zero.
  const auto point = FrameRamp(10, 10, 10, 77);
  for (int u = 0; u < 256; ++u) EXPECT_EQ(point[size_t(u)], u == 10 ? 77 : 0) << u;
  // When low equals peak the ramp starts at the peak: 100 at 10, halfway down to 50 at 15, and 0
  // below 10.
  const auto step = FrameRamp(10, 10, 20, 100);
  EXPECT_EQ(step[10], 100);
  EXPECT_EQ(step[15], 50);
  EXPECT_EQ(step[9], 0);
}

// Source alpha at (x, y) is 10y + x. Destination (0, 3) gets 22 from source (2, 2) and (0, 4) gets
// 32 from (2, 3), while (1, 3) keeps 3, so columns 1 and 2 of rows 2 and 3 are copied and column 1
// falls off the left edge. The same values are expected with and without the trailing 77.
TEST(TZanSurfaceEngine, CopyAlphaChannelPlacesTheRectangleAndKeepsColour) {
  for (const bool withMode : {false, true}) {
    SCOPED_TRACE(withMode);
    Blits b;
    b.Make("S", 4, 4, Fill(1), [](int32_t x, int32_t y) { return uint8_t(10 * y + x); });
    b.Make("D", 5, 5, Fill(50), Fill(3));
    const TRect r{1, 2, 3, 4};
    if (withMode)
      b.Engine.CopyAlphaChannel("S", "D", -1, 3, &r, 77);
    else
      b.Engine.CopyAlphaChannel("S", "D", -1, 3, &r);
    // X = -1 drops the rectangle's first column; the second lands at column 0.
    EXPECT_EQ(b.AlphaAt("D", 0, 3), 22);
    EXPECT_EQ(b.AlphaAt("D", 0, 4), 32);
    EXPECT_EQ(b.AlphaAt("D", 1, 3), 3);
    EXPECT_EQ(b.AlphaAt("D", 0, 2), 3);
    EXPECT_EQ(b.At("D", 0, 3), 50);
  }
}

TEST(TZanSurfaceEngine, BlurOfASinglePixelSpreadsToItsNeighbours) {
  // One pass sets each byte to the sum of its four clamped neighbours shifted right by 2. For a
  // lone 255, pass 1 gives 63 beside it and 0 on it. Pass 2 gives 4 × 63 >> 2 = 63 on it, 126 >> 2
  // = 31 on the diagonal and 63 >> 2 = 15 two pixels away. At corner (0, 0), clamping counts the
  // pixel twice: 510 >> 2 = 127.
  const auto single = [](int32_t cx, int32_t cy) {
    return [=](int32_t x, int32_t y) { return uint8_t(x == cx && y == cy ? 255 : 0); };
  };
  const struct {
    int32_t Count, CX, CY;
    int32_t X, Y;
    uint8_t Expected;
  } cases[] = {
      {1, 3, 3, 3, 3, 0},   {1, 3, 3, 2, 3, 63}, {1, 3, 3, 3, 4, 63},  {1, 3, 3, 2, 2, 0},
      {2, 3, 3, 3, 3, 63},  {2, 3, 3, 2, 2, 31}, {2, 3, 3, 1, 3, 15},  {2, 3, 3, 2, 3, 0},
      {1, 0, 0, 0, 0, 127}, {1, 0, 0, 1, 0, 63}, {1, 6, 6, 6, 6, 127},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.Count << " at " << c.X << "," << c.Y);
    Blits b;
    b.Make("S", 7, 7, Fill(5), single(c.CX, c.CY));
    b.Make("D", 7, 7, Fill(9), Fill(200));
    b.Engine.BlurAlphaChannel("S", "D", c.Count);
    EXPECT_EQ(b.AlphaAt("D", c.X, c.Y), c.Expected);
    EXPECT_EQ(b.At("D", c.X, c.Y), 9) << "colour is kept";
    // In place gives the same.
    b.Engine.BlurAlphaChannel("S", "S", c.Count);
    EXPECT_EQ(b.AlphaAt("S", c.X, c.Y), c.Expected);
  }
}

// A leftover surface under a scratch name, of another size, is neither reused nor removed.
TEST(TZanSurfaceEngine, BlurIgnoresSurfacesNamedLikeItsScratch) {
  Blits b;
  b.Make("__TempForBlurSrc", 2, 2, Fill(1), Fill(1));
  b.Make("__TempForBlurProc", 2, 2, Fill(1), Fill(1));
  b.Make("S", 12, 9, Fill(0), [](int32_t x, int32_t y) { return uint8_t(x == 11 && y == 8 ? 255 : 0); });
  b.Make("D", 5, 20, Fill(0), Fill(200));
  b.Engine.BlurAlphaChannel("S", "D", 1);
  b.Engine.BlurAlphaChannel("S", "S", 1);
  EXPECT_EQ(b.AlphaAt("S", 11, 8), 127);
  EXPECT_EQ(b.AlphaAt("S", 10, 8), 63);
  // Only the overlap with the source is written: column 4 holds the blurred value 0, and rows from
  // 9 down keep 200.
  EXPECT_EQ(b.AlphaAt("D", 4, 8), 0) << "the blurred corner lies beyond the smaller destination";
  EXPECT_EQ(b.AlphaAt("D", 4, 9), 200) << "rows below the source's height are kept";
  ASSERT_NE(b.Engine.FindSurface("__TempForBlurSrc"), nullptr);
  EXPECT_EQ(b.Engine.FindSurface("__TempForBlurSrc")->Width, 2);
  EXPECT_NE(b.Engine.FindSurface("__TempForBlurProc"), nullptr);
}

// The greyed value is (v × 3) >> 2 in the cases shown: 255 gives 191 and 80 gives 60. Only the
// source's 3 x 2 area of D is written, and alpha keeps its value.
TEST(TZanSurfaceEngine, BlackAndWhiteGreysTheTopLeftCorner) {
  Blits b;
  b.Make("White", 3, 2, Fill(255), Fill(128));
  b.Make("Mixed", 3, 2, [](int32_t x, int32_t) { return uint8_t(x * 40); });
  b.Make("D", 4, 4, Fill(7), Fill(99));
  b.Engine.BlackAndWhite("White", "White");
  EXPECT_EQ(b.At("White", 2, 1, 1), 191);
  EXPECT_EQ(b.AlphaAt("White", 2, 1), 128);
  b.Engine.BlackAndWhite("Mixed", "D");
  EXPECT_EQ(b.At("D", 2, 1, 2), 60);  // (80 * 3) >> 2
  EXPECT_EQ(b.At("D", 3, 1), 7);
  EXPECT_EQ(b.At("D", 0, 2), 7);
  EXPECT_EQ(b.AlphaAt("D", 2, 1), 99);
}

// With an opaque mask, (33, 1) and (1, 35) change to 239, 207, 148, while the pixels on column 0,
// 64 or row 0, 32, and also (5, 36), stay white.
TEST(TZanSurfaceEngine, ChangeRGBLeavesAGridEvery32Pixels) {
  const auto whiteWithMask = [](Blits& b, uint8_t maskAlpha) {
    b.Make("D", 70, 40, Fill(255), Fill(255));
    b.Make("M", 70, 40, Fill(0), Fill(maskAlpha));
  };
  Blits b;
  whiteWithMask(b, 255);
  b.Engine.ChangeRGB("D", 35, 1.0, 0.9, 0.7, "M");
  const struct {
    int32_t X, Y;
    uint8_t R, G, B;
  } cases[] = {{33, 1, 239, 207, 148}, {1, 35, 239, 207, 148}, {64, 5, 255, 255, 255}, {0, 5, 255, 255, 255},
               {5, 32, 255, 255, 255}, {5, 0, 255, 255, 255},  {5, 36, 255, 255, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    EXPECT_EQ(b.At("D", c.X, c.Y, 0), c.R);
    EXPECT_EQ(b.At("D", c.X, c.Y, 1), c.G);
    EXPECT_EQ(b.At("D", c.X, c.Y, 2), c.B);
  }

  // A mask alpha of 254 leaves (33, 1) white where 255 changed it.
  Blits almost;
  whiteWithMask(almost, 254);
  almost.Engine.ChangeRGB("D", 35, 1.0, 0.9, 0.7, "M");
  EXPECT_EQ(almost.At("D", 33, 1), 255);
}

TEST(TZanSurfaceEngine, ChangeRGBStaysInsideBothPlanes) {
  Blits b;
  b.Make("D", 40, 40, Fill(255), Fill(255));
  // The mask pixels map by index onto D's pixels: 100 pixels cover D's rows 0 and 1 (80 pixels)
  // and columns 0 to 19 of row 2, as (19, 2) changed and (20, 2) kept show.
  b.Make("Small", 10, 10, Fill(0), Fill(255));  // 100 pixels: rows 0 to 1 and half of row 2 of D
  {
    LogCapture log;
    b.Engine.ChangeRGB("D", 1000, 1.0, 0.9, 0.7, "Small");
    EXPECT_EQ(log.Log().WarningsCount, 0);
  }
  EXPECT_EQ(b.At("D", 1, 1), 239);
  EXPECT_EQ(b.At("D", 19, 2), 239);
  EXPECT_EQ(b.At("D", 20, 2), 255);
  // A missing destination or a missing mask each logs one warning and changes nothing.
  LogCapture log;
  b.Engine.ChangeRGB("Nope", 10, 1.0, 0.9, 0.7, "Small");
  b.Engine.ChangeRGB("D", 10, 1.0, 0.9, 0.7, "Nope");
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.ChangeRGB(Nope) - Dest Surface does not exists!"));
  EXPECT_EQ(log.Log().WarningsCount, 2);
  EXPECT_EQ(b.At("D", 5, 5), 255);
}

TEST(TZanSurfaceEngine, DrawFrameLightsTheSoftEdge) {
  // A 4 x 1 shape: opaque, transparent, 64 and 32; the frame sits one pixel in from dest's corner.
  const uint8_t shape[] = {255, 0, 64, 32};
  Blits b;
  b.Make("S", 4, 1, Fill(10), [&](int32_t x, int32_t) { return shape[x]; });
  b.Make("D", 8, 4, Fill(1), Fill(77));
  // Blur 0, then ramp low 0, peak 64, high 128 and 255. Frame alpha equals FrameRamp(0, 64, 128,
  // 255) of the shape alpha: 255 gives 0, 0 gives 0, 64 gives 255 and 32 gives 128. Colour byte
  // 0x11 goes to channel 0 and 0x33 to channel 2.
  b.Engine.DrawFrame("S", "D", 0x00332211, 0, 0, 64, 128, 255, false);
  const uint8_t expected[] = {0, 0, 255, 128};
  for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(b.AlphaAt("D", x + 1, 1), expected[x]) << x;
  EXPECT_EQ(b.AlphaAt("D", 0, 0), 0);
  EXPECT_EQ(b.At("D", 5, 2, 0), 0x11);
  EXPECT_EQ(b.At("D", 5, 2, 2), 0x33);
  EXPECT_EQ(b.AlphaAt("D", 6, 0), 77) << "beyond the frame's 6 x 3 pixels dest is kept";
  EXPECT_EQ(b.At("D", 0, 3), 1);

  // With the final flag set, a pixel whose shape alpha is larger gets the shape's alpha and
  // colour; elsewhere it gets the frame colour.
  b.Engine.DrawFrame("S", "D", 0x00332211, 0, 0, 64, 128, 255, true);
  EXPECT_EQ(b.AlphaAt("D", 1, 1), 255) << "the shape's own alpha where it is larger";
  EXPECT_EQ(b.At("D", 1, 1), 10) << "the picture drawn inside its frame";
  EXPECT_EQ(b.At("D", 2, 1), 0x11);

  LogCapture log;
  b.Make("Before", 8, 4, Fill(1), Fill(77));
  // A high below the peak, and low = peak = high, both run without warnings.
  b.Engine.DrawFrame("S", "Before", 0, 0, 100, 150, 120, 255, false);
  b.Engine.DrawFrame("S", "Before", 0, 3, 90, 90, 90, 255, false);
  EXPECT_EQ(b.AlphaAt("Before", 1, 1), 0) << "low = peak = high draws";
  EXPECT_EQ(log.Log().WarningsCount, 0);
}

TEST(TZanSurfaceEngine, DrawFrameBlurGrowsTheFrame) {
  Blits b;
  b.Make("S", 1, 1, Fill(0), Fill(255));
  b.Make("D", 8, 8, Fill(0), Fill(77));
  // Blur 2: a 7 x 7 frame with the pixel at (3, 3). Two passes leave 63 there, 31 on the
  // diagonals, 15 two pixels away and 0 next to it; the ramp falls from 255 at 1 to 0 at 255.
  b.Engine.DrawFrame("S", "D", 0xFFFFFF, 2, 1, 1, 255, 255, false);
  const struct {
    int32_t X, Y;
    uint8_t Expected;
  } cases[] = {{3, 3, 193}, {2, 2, 225}, {3, 1, 241}, {2, 3, 0}, {0, 0, 0}, {6, 6, 0}, {7, 7, 77}};
  for (const auto& c : cases) EXPECT_EQ(b.AlphaAt("D", c.X, c.Y), c.Expected) << c.X << "," << c.Y;
}

// The blur against a byte-by-byte model on odd sizes, so that every row length meets the
// 16-byte inner steps and their tails.
TEST(ColourKernels, BlurFollowsTheFourNeighbourModel) {
  uint32_t seed = 12345;
  // A linear congruential generator whose bits 23 to 30 make each byte.
  const auto next = [&] { return uint8_t((seed = seed * 1103515245u + 12345u) >> 23); };
  for (const int32_t width : {1, 2, 3, 6, 7, 12, 13}) {
    for (const int32_t height : {1, 2, 5}) {
      SCOPED_TRACE(testing::Message() << width << " x " << height);
      TSurfacePlane plane(size_t(width * height * 3));
      for (uint8_t& b : plane) b = next();
      TSurfacePlane model = plane;
      for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads a copy of the previous pass, so no neighbour is read after being updated
        // within the same pass.
        const TSurfacePlane in = model;
        const auto at = [&](int32_t x, int32_t y, int c) {
          x = std::clamp(x, 0, width - 1);
          y = std::clamp(y, 0, height - 1);
          return int(in[size_t((y * width + x) * 3 + c)]);
        };
        for (int32_t y = 0; y < height; ++y)
          for (int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
              model[size_t((y * width + x) * 3 + c)] =
                  uint8_t((at(x - 1, y, c) + at(x + 1, y, c) + at(x, y - 1, c) + at(x, y + 1, c)) >> 2);
      }
      // BlurAlphaPlane must work whatever size the scratch plane arrives with.
      TSurfacePlane scratch(1);  // a leftover of another size
      BlurAlphaPlane(plane, width, height, 2, scratch);
      EXPECT_EQ(plane, model);
    }
  }
}
