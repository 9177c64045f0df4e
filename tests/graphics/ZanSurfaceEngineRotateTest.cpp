/*
 * Checks the rotate, roto-zoom and XY-zoom calls of TZanSurfaceEngine through a PixelFixture,
 * whose Make, MakeFlat, S, At and AlphaAt build and read named surfaces. ModelRotate maps every
 * destination pixel back to a 16.16 fixed-point source position one pixel at a time. It is the
 * byte-exact reference that the kernels RotateRectToCanvas, RotateRectBlend and ZoomXYRectToCanvas
 * must match on seeded random cases and on wide unturned ones. The other tests pin worked pixel
 * values, clipping at both surfaces, refusals of tiny, zero or non-finite arguments, and the exact
 * warning texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PixelFixture.h"
#include "graphics/RotateKernels.h"
#include "support/LogCapture.h"

namespace {

// Adds DrawnBox, which lets tests compare the drawn extent of a destination with a worked
// rectangle.
class TZanSurfaceEngineRotate : public PixelFixture {
protected:
  // The smallest rectangle holding every pixel whose alpha is not 0.
  TRect DrawnBox(const std::string& name) {
    const TZanSurface& s = S(name);
    // Starts inverted, with Left = Width and Right = 0, so an all-transparent surface returns it
    // unchanged; tests check Right != 0 to see that something was drawn.
    TRect box{s.Width, s.Height, 0, 0};
    // Right and Bottom are exclusive, hence x + 1 and y + 1.
    for (int32_t y = 0; y < s.Height; ++y)
      for (int32_t x = 0; x < s.Width; ++x)
        if (AlphaAt(name, x, y) != 0) box = {std::min(box.Left, x), std::min(box.Top, y),
                                             std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    return box;
  }
};

// The mapping, sampling and writing done pixel by pixel with every test on every pixel: the
// reference for the kernels, which split rows into runs to skip the tests. With zoom, A and B
// are the zoom steps SX and SY, and without smooth the rows step by whole pixels.
void ModelRotate(const TZanSurface& src, TZanSurface& dest, const TArea64& area, const TRect& r, int64_t A, int64_t B,
                 bool smooth, bool canvas, bool zoom = false) {
  // sW or sH is zero or negative when the rectangle is empty or inverted; readable then rejects
  // every sample, so nothing is drawn.
  const int64_t sW = r.Right - r.Left, sH = r.Bottom - r.Top;
  // Centre of the area in whole pixels, rounded down: a width of 5 gives cx = 2.
  const int64_t cx = area.Width >> 1, cy = area.Height >> 1;
  // Half the size difference in 16.16, which puts the rectangle's centre on the area's centre: a
  // 2-wide source in a 4-wide area gives offX = -65536, one pixel left.
  const int64_t offX = (sW - area.Width) * 65536 / 2, offY = (sH - area.Height) * 65536 / 2;
  // A sample must lie inside both the source rectangle and the source surface, so a rectangle
  // reaching past the surface reads only real pixels.
  const auto readable = [&](int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < sW && y < sH && r.Left + x >= 0 && r.Top + y >= 0 && r.Left + x < src.Width &&
           r.Top + y < src.Height;
  };
  // Both planes hold 3 bytes per pixel, so one offset addresses a pixel's colour and its alpha
  // bytes.
  const auto at = [&](const TZanSurface& s, int64_t x, int64_t y) { return size_t((y * s.Width + x) * 3); };
  for (int64_t y = 0; y < area.Height; ++y)
    for (int64_t x = 0; x < area.Width; ++x) {
      const int64_t dx = area.Left + x, dy = area.Top + y;
      // The area may start off the destination; its pixels outside are skipped here, one by one,
      // rather than clipped beforehand.
      if (dx < 0 || dy < 0 || dx >= dest.Width || dy >= dest.Height) continue;
      uint8_t* d = dest.Pixels.data() + at(dest, dx, dy);
      // Turn about the area centre: A = 65536, B = 0 copies pixel for pixel, A = 32768 doubles the
      // size, and A = 0, B = 65536 turns by 90 degrees.
      int64_t u = A * (x - cx) - B * (y - cy) + cx * 65536 + offX;
      int64_t v = B * (x - cx) + A * (y - cy) + cy * 65536 + offY;
      if (zoom) {
        // Zoom without smooth keeps the smooth row start, (65536 - A) * cx at x = 0, but then
        // steps one whole source pixel per column and one whole row per line.
        u = smooth ? A * (x - cx) + cx * 65536 + offX : 65536 * x + (65536 - A) * cx + offX;
        v = smooth ? B * (y - cy) + cy * 65536 + offY : 65536 * y + offY;
      }
      // Integer source pixel; the low 16 bits left in u and v are the bilinear fractions.
      const int64_t ix = u >> 16, iy = v >> 16;
      int32_t c[3], a;
      if (!smooth) {
        // Nearest mode takes the pixel the position falls in and skips anything outside, leaving
        // the destination untouched.
        if (!readable(ix, iy)) continue;
        const size_t p = at(src, r.Left + ix, r.Top + iy);
        for (int ch = 0; ch < 3; ++ch) c[ch] = src.Pixels[p + ch];
        a = src.Alpha[p];
      } else {
        // Bilinear mode also accepts positions one pixel before the rectangle, so its edge pixels
        // fade in from neighbours lying outside.
        if (ix < -1 || iy < -1 || ix >= sW || iy >= sH) continue;
        // Blends by f / 65536 with a shift that rounds down: lerp(255, 0, 32768) is 127, not 128.
        const auto lerp = [](int32_t p, int32_t q, int64_t f) { return int32_t(p + (((q - p) * f) >> 16)); };
        const auto value = [&](int64_t nx, int64_t ny, int ch) {
          // An outside neighbour contributes the destination's current colour with alpha 0, so
          // edges fade into what is already there.
          if (!readable(nx, ny)) return ch < 3 ? int32_t(d[ch]) : 0;
          const size_t p = at(src, r.Left + nx, r.Top + ny);
          return int32_t(ch < 3 ? src.Pixels[p + ch] : src.Alpha[p]);
        };
        const int64_t fx = u & 0xFFFF, fy = v & 0xFFFF;
        int32_t mixed[4];
        for (int ch = 0; ch < 4; ++ch)
          mixed[ch] = lerp(lerp(value(ix, iy, ch), value(ix + 1, iy, ch), fx),
                           lerp(value(ix, iy + 1, ch), value(ix + 1, iy + 1, ch), fx), fy);
        std::copy(mixed, mixed + 3, c);
        a = mixed[3];
      }
      // A fully transparent result leaves the destination as it was, alpha plane included, even on
      // a canvas.
      if (a == 0) continue;
      for (int ch = 0; ch < 3; ++ch)
        d[ch] = uint8_t(canvas || a == 255 ? c[ch] : (c[ch] * a + d[ch] * (255 - a)) / 256);
      // Only a canvas writes alpha, into all 3 bytes of the pixel.
      if (canvas) std::fill_n(dest.Alpha.data() + at(dest, dx, dy), 3, uint8_t(a));
    }
}

// For the small sizes used here every pixel gets its own colour, so a wrong sample shows as a
// wrong value.
Pixel SourceCode(int32_t x, int32_t y) { return {uint8_t(10 + x), uint8_t(50 + y), uint8_t(x * 16 + y)}; }

// At angle 0 every mode must reproduce the source bytes exactly; a canvas takes the source's alpha
// while a blend leaves Dest's alpha at 0.
TEST_F(TZanSurfaceEngineRotate, AngleZeroCopiesEveryPixelExactly) {
  Make("Src", 7, 5, SourceCode);
  for (bool smooth : {false, true})
    for (bool canvas : {false, true}) {
      SCOPED_TRACE(std::to_string(smooth) + std::to_string(canvas));
      MakeFlat("Dest", 7, 5, {1, 2, 3}, 0);
      Engine.RotateSurface("Src", "Dest", 0, smooth, canvas);
      EXPECT_EQ(S("Dest").Pixels, S("Src").Pixels);
      EXPECT_EQ(AlphaAt("Dest", 3, 2), canvas ? 255 : 0);
      Engine.DeleteSurface("Dest");
    }
}

TEST_F(TZanSurfaceEngineRotate, NinetyDegreesTurnsCounterClockwise) {
  // A 4 x 4 turned by 90 degrees: the destination pixel (x, y) samples (4 - y, x), so the
  // source's right column becomes row 1 and row 0 samples just past the source.
  Make("Src", 4, 4, SourceCode);
  MakeFlat("Dest", 4, 4, {7, 7, 7}, 0);
  Engine.RotateSurface("Src", "Dest", 90, false, false);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(At("Dest", x, y), y == 0 ? (Pixel{7, 7, 7}) : SourceCode(4 - y, x));
    }
}

// Nearest sampling at zoom 0.5: in the mapping A = 131072 and offX = (8 - 4) * 65536 / 2 = 131072,
// so column x reads u = 131072 * x, source column 2x, and rows likewise.
TEST_F(TZanSurfaceEngineRotate, HalfZoomStepsTwoSourcePixels) {
  Make("Src", 8, 8, SourceCode);
  MakeFlat("Dest", 4, 4, {0, 0, 0}, 0);
  Engine.RotoZoomSurface("Src", "Dest", 0, 0.5, false, true);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(At("Dest", x, y), SourceCode(2 * x, 2 * y));
}

// Zooms that are tiny, zero, NaN or tiny on one axis leave every destination byte as it was and
// add no log message, even in the call naming a missing source.
TEST_F(TZanSurfaceEngineRotate, ZoomTooSmallDrawsNothingAndSaysNothing) {
  MakeFlat("Src", 4, 4, {200, 200, 200}, 255);
  MakeFlat("Dest", 9, 9, {1, 1, 1}, 0);
  const TRect whole{0, 0, 4, 4};
  const std::vector<std::function<void()>> calls = {
      [&] { Engine.RotoZoomSurface("Src", "Dest", 0, 0.0009, true, true); },
      [&] { Engine.RotoZoomSurfacePos("Src", "Dest", 0, 0, 0, 0.0, &whole, false, true, false); },
      [&] { Engine.RotoZoomSurfacePos("Src", "Dest", 0, 0, 0, NAN, nullptr, false, true, false); },
      [&] { Engine.ZoomSurfaceXY("Src", "Dest", 0.0009, 1, true, true); },
      [&] { Engine.ZoomSurfaceXY("Src", "Dest", 1, 0.0009, false, false); },
      [&] { Engine.ZoomSurfaceXYPos("Src", "Dest", 0, 0, 1, 0, nullptr, true, true); },
      [&] { Engine.RotoZoomSurface("Missing", "Dest", 0, 0.0009, true, true); },
  };
  LogCapture log;
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    calls[i]();
    EXPECT_EQ(S("Dest").Pixels, TSurfacePlane(9 * 9 * 3, 1));
    EXPECT_EQ(S("Dest").Alpha, TSurfacePlane(9 * 9 * 3, 0));
  }
  EXPECT_TRUE(log.Messages().empty());
}

TEST_F(TZanSurfaceEngineRotate, TinyZoomDrawsNoWrappedCopies) {
  // At this zoom the row position 800 pixels left of the centre is 2^32 away from it: 32-bit
  // positions would wrap there and draw the centre's sample again at column 0.
  MakeFlat("Src", 4, 4, {90, 90, 90}, 255);
  MakeFlat("Dest", 1600, 1, {0, 0, 0}, 0);
  Engine.RotoZoomSurface("Src", "Dest", 0, 1 / 81.92, false, true);
  EXPECT_EQ(AlphaAt("Dest", 800, 0), 255);
  // Only the centre column 800 is drawn.
  EXPECT_EQ(DrawnBox("Dest"), (TRect{800, 0, 801, 1}));
}

TEST_F(TZanSurfaceEngineRotate, CentredSquareKeepsThePictureCentre) {
  // A 100 x 100 picture at (50, 50) turns in the square of side 142 at (29, 29).
  MakeFlat("Src", 100, 100, {30, 60, 90}, 255);
  MakeFlat("Dest", 300, 300, {0, 0, 0}, 0);
  Engine.RotateSurfacePos("Src", "Dest", 50, 50, 0, false, true, true);
  EXPECT_EQ(DrawnBox("Dest"), (TRect{50, 50, 150, 150}));

  MakeFlat("Turned", 300, 300, {0, 0, 0}, 0);
  Engine.RotateSurfacePos("Src", "Turned", 50, 50, 45, true, true, true);
  const TRect box = DrawnBox("Turned");
  // The diagonal of the turned picture is 100 * sqrt(2), about 141.4, so the drawn box spans at
  // least 140 and stays inside the square.
  EXPECT_GE(box.Left, 29);
  EXPECT_GE(box.Top, 29);
  EXPECT_LE(box.Right, 29 + 142);
  EXPECT_LE(box.Bottom, 29 + 142);
  EXPECT_GE(box.Right - box.Left, 140);

  // Without centring the 142 square starts at (50, 50) itself, and the unturned picture sits (142
  // - 100) / 2 = 21 pixels inside it, at 71.
  MakeFlat("Uncentred", 300, 300, {0, 0, 0}, 0);
  Engine.RotateSurfacePos("Src", "Uncentred", 50, 50, 0, false, true, false);
  EXPECT_EQ(DrawnBox("Uncentred"), (TRect{71, 71, 171, 171}));
}

TEST_F(TZanSurfaceEngineRotate, BilinearEdgesFadeIntoTheDestination) {
  // A 2 x 2 picture zoomed twice: column and row 3 sample half outside, where the destination's
  // own colour enters with alpha 0, and the blend divides by 256.
  MakeFlat("Src", 2, 2, {200, 200, 200}, 255);
  MakeFlat("Dest", 4, 4, {40, 40, 40}, 0);
  Engine.RotoZoomSurface("Src", "Dest", 0, 2, true, false);
  // With A = 32768, column 3 gives u = 98304, pixel 1 at fraction one half, mixing 200 with the
  // outside sample (40, alpha 0) to colour 120 and alpha 127, which blends to 79; at (3, 3) both
  // axes mix, to colour 80 and alpha 63, which blends to 49.
  const struct {
    int32_t X, Y;
    uint8_t Value;
  } cases[] = {{0, 0, 200}, {1, 1, 200}, {2, 2, 200}, {3, 0, 79}, {0, 3, 79}, {3, 3, 49}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(At("Dest", c.X, c.Y), (Pixel{c.Value, c.Value, c.Value}));
  }
  // Blending never writes alpha, so the plane stays 0.
  EXPECT_EQ(S("Dest").Alpha, TSurfacePlane(4 * 4 * 3, 0));
}

TEST_F(TZanSurfaceEngineRotate, CanvasKeepsOldPixelsUnderTransparentSamples) {
  // All source alpha is 0 except the three bytes of pixel (0, 0), set to 99.
  Make("Src", 4, 4, SourceCode, 0);
  S("Src").Alpha[0] = S("Src").Alpha[1] = S("Src").Alpha[2] = 99;
  MakeFlat("Dest", 4, 4, {5, 6, 7}, 13);
  Engine.RotateSurface("Src", "Dest", 0, false, true);
  EXPECT_EQ(At("Dest", 0, 0), SourceCode(0, 0));
  EXPECT_EQ(AlphaAt("Dest", 0, 0), 99);
  // The transparent sample is skipped, so the canvas keeps its old colour and alpha 13.
  EXPECT_EQ(At("Dest", 1, 0), (Pixel{5, 6, 7}));
  EXPECT_EQ(AlphaAt("Dest", 1, 0), 13);
}

TEST_F(TZanSurfaceEngineRotate, ZoomXYForms) {
  Make("Src", 4, 4, SourceCode);
  // Canvas without smooth: whole-pixel steps from the zoomed row start, which for twice the
  // width lands on the source's first column.
  MakeFlat("Wide", 8, 4, {0, 0, 0}, 0);
  // Here A = 32768, cx = 4 and offX = -131072, so u = 65536 * x: columns 4 to 7 fall past the
  // 4-wide source and stay untouched black.
  Engine.ZoomSurfaceXY("Src", "Wide", 2, 1, false, true);
  for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(At("Wide", x, 1), x < 4 ? SourceCode(x, 1) : Pixel{}) << x;
  // Blend zooms by ZoomX in both directions.
  MakeFlat("Half", 2, 2, {0, 0, 0}, 0);
  Engine.ZoomSurfaceXY("Src", "Half", 0.5, 3, true, false);
  // With A = B = 131072, pixel (1, 1) lands exactly on source (2, 2) with no fraction, whatever
  // ZoomY says.
  EXPECT_EQ(At("Half", 1, 1), SourceCode(2, 2));
  // The rectangle form draws only on a canvas.
  MakeFlat("Pos", 8, 8, {0, 0, 0}, 0);
  Engine.ZoomSurfaceXYPos("Src", "Pos", 0, 0, 1, 1, nullptr, true, false);
  EXPECT_EQ(S("Pos").Alpha, TSurfacePlane(8 * 8 * 3, 0));
  Engine.ZoomSurfaceXYPos("Src", "Pos", 0, 0, 1, 1, nullptr, true, true);
  EXPECT_EQ(DrawnBox("Pos"), (TRect{1, 1, 5, 5}));
}

TEST_F(TZanSurfaceEngineRotate, AreasOutsideTheSurfacesAreClipped) {
  // The same turn into a small surface and into a large one agrees wherever they overlap.
  Make("Src", 50, 30, SourceCode);
  MakeFlat("Big", 200, 200, {0, 0, 0}, 0);
  MakeFlat("Small", 40, 30, {0, 0, 0}, 0);
  Engine.RotoZoomSurfacePos("Src", "Big", 100, 100, 33, 1.7, nullptr, true, true, true);
  // Small is placed 90 left and 110 up from Big's position, so Small (x, y) must equal Big (x +
  // 90, y + 110).
  Engine.RotoZoomSurfacePos("Src", "Small", 100 - 90, 100 - 110, 33, 1.7, nullptr, true, true, true);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(At("Small", x, y), At("Big", x + 90, y + 110)) << x << "," << y;
  // Right stays 0 only when nothing was drawn, so this confirms the overlap is not empty.
  EXPECT_NE(DrawnBox("Small").Right, 0);

  // A source rectangle reaching past the source reads only the source.
  MakeFlat("Plain", 5, 5, {10, 20, 30}, 255);
  MakeFlat("Out", 64, 64, {0, 0, 0}, 0);
  // Reaches past the 5 x 5 source on every side.
  const TRect beyond{-7, -3, 12, 40};
  Engine.RotoZoomSurfacePos("Plain", "Out", -20, 10, 17, 1.3, &beyond, false, true, false);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x)
      ASSERT_EQ(At("Out", x, y), AlphaAt("Out", x, y) == 255 ? (Pixel{10, 20, 30}) : Pixel()) << x << "," << y;
  EXPECT_NE(DrawnBox("Out").Right, 0);
}

// A caller showing only part of a zoom renders only that part: inside it the bytes of the
// whole call, outside it the destination as it was.
TEST_F(TZanSurfaceEngineRotate, APartGetsTheBytesOfTheWholeCallAndNothingElse) {
  Make("Src", 9, 7, SourceCode);
  // Gives pixel i the alpha i * 37 mod 256 on all three of its bytes, mixing transparent, partial
  // and opaque samples.
  for (uint8_t& b : S("Src").Alpha) b = uint8_t((&b - S("Src").Alpha.data()) / 3 * 37 % 256);
  const auto background = [](int32_t x, int32_t y) { return Pixel{uint8_t(x * 9), uint8_t(y * 11), 200}; };
  // The parts include one reaching off the surface, a single pixel, and one of width 0 that must
  // change nothing.
  const struct {
    double Angle, Zoom;
    bool Smooth, Canvas;
    TRect Part;
  } rows[] = {{0, 1.7, true, true, {3, 2, 11, 9}},      {0, 2.0, false, true, {-5, -5, 4, 30}},
              {30, 1.3, true, false, {10, 0, 40, 40}},  {-75, 0.8, false, false, {1, 1, 2, 2}},
              {12, 2.4, true, true, {0, 0, 20, 16}},    {0, 1.5, true, true, {6, 6, 6, 12}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.Angle) + " " + std::to_string(row.Zoom));
    Make("Whole", 20, 16, background, 5);
    Make("Part", 20, 16, background, 5);
    // Kept so that pixels outside the part can be compared with the untouched state.
    const TZanSurface before = S("Part");
    Engine.RotoZoomSurface("Src", "Whole", row.Angle, row.Zoom, row.Smooth, row.Canvas);
    Engine.RotoZoomSurfacePart("Src", "Part", row.Angle, row.Zoom, row.Smooth, row.Canvas, &row.Part);
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 20; ++x) {
        const bool inside = x >= row.Part.Left && x < row.Part.Right && y >= row.Part.Top && y < row.Part.Bottom;
        const TZanSurface& want = inside ? S("Whole") : before;
        const size_t at = size_t(y * 20 + x) * 3;
        ASSERT_TRUE(std::equal(want.Pixels.begin() + at, want.Pixels.begin() + at + 3, S("Part").Pixels.begin() + at))
            << x << "," << y;
        // Only the first alpha byte of each pixel is compared.
        ASSERT_EQ(want.Alpha[at], S("Part").Alpha[at]) << x << "," << y;
      }
    // Guards against a row whose whole call draws nothing, which would make the comparison say
    // nothing.
    EXPECT_NE(S("Whole").Pixels, before.Pixels);
    Engine.DeleteSurface("Whole");
    Engine.DeleteSurface("Part");
  }
}

TEST_F(TZanSurfaceEngineRotate, KernelsMatchThePixelByPixelMapping) {
  uint32_t seed = 2024;
  // A fixed linear congruential generator, so a failing iteration can be replayed by its index;
  // next(n) lies in [0, n).
  const auto next = [&](int32_t n) { return int32_t(((seed = seed * 134775813 + 1) >> 8) % uint32_t(n)); };
  for (int i = 0; i < 450; ++i) {
    SCOPED_TRACE(i);
    const int32_t sw = 1 + next(12), sh = 1 + next(12);
    Make("Src", sw, sh, [&](int32_t, int32_t) { return Pixel{uint8_t(next(256)), uint8_t(next(256)), 9}; });
    // A third of the alpha values are 0, two ninths 255 and the rest random, covering the skip,
    // copy and blend paths.
    for (uint8_t& b : S("Src").Alpha) b = uint8_t(next(3) == 0 ? 0 : next(3) == 0 ? 255 : next(256));
    Make("Dest", 24, 20, [&](int32_t x, int32_t y) { return Pixel{uint8_t(x * 10), uint8_t(y * 12), 77}; }, 5);
    TZanSurface expected = S("Dest");
    // Areas start up to 15 pixels before the 24 x 20 destination and can reach past its far sides.
    const TArea64 area{next(40) - 15, next(36) - 15, 1 + next(40), 1 + next(40)};
    // Rectangles may start before the source, end up to 3 past it, or be empty or inverted.
    const TRect rect{next(6) - 3, next(6) - 3, next(sw + 6) - 2, next(sh + 6) - 2};
    // A and B span about plus or minus 3 in 16.16, and B is 0 a third of the time, giving unturned
    // cases.
    const int32_t A = next(400000) - 200000, B = next(3) == 0 ? 0 : next(400000) - 200000;
    // Every third case tests the zoom kernel, which draws only on a canvas.
    const bool smooth = next(2) == 1, zoom = i % 3 == 2, canvas = zoom || next(2) == 1;
    if (zoom) {
      // The zoom kernels step by (SX, SY) along the axes; only the canvas form has a rectangle kernel.
      const int32_t SX = std::abs(A), SY = std::abs(B);
      ModelRotate(S("Src"), expected, area, rect, SX, SY, smooth, true, true);
      ZoomXYRectToCanvas(S("Src"), S("Dest"), area, rect, SX, SY, smooth);
    } else {
      ModelRotate(S("Src"), expected, area, rect, A, B, smooth, canvas);
      if (canvas)
        RotateRectToCanvas(S("Src"), S("Dest"), area, rect, A, B, smooth);
      else
        RotateRectBlend(S("Src"), S("Dest"), area, rect, A, B, smooth);
    }
    ASSERT_EQ(S("Dest").Pixels, expected.Pixels) << "smooth " << smooth << " canvas " << canvas << " zoom " << zoom;
    ASSERT_EQ(S("Dest").Alpha, expected.Alpha);
    Engine.DeleteSurface("Src");
    Engine.DeleteSurface("Dest");
  }
}

// Zooms and turns by a half turn (no rotation in between) are drawn in chunks of columns that
// share their rows' mixes: wide areas, magnified and shrunk, flipped, with edges on both sides
// and transparent holes, give the bytes of the pixel-by-pixel mapping.
TEST_F(TZanSurfaceEngineRotate, WideUnturnedBilinearMatchesThePixelByPixelMapping) {
  uint32_t seed = 77;
  const auto next = [&](int32_t n) { return int32_t(((seed = seed * 134775813 + 1) >> 8) % uint32_t(n)); };
  struct Case {
    int32_t SrcWidth, DestWidth, A;
    bool Canvas, Zoom;
  };
  // 32768 and 21000 magnify, 140000 shrinks, -65536 flips at full size and -30000 flips while
  // magnifying; the zoom rows use SY = 40000.
  const Case cases[] = {{400, 600, 32768, true, false},  {300, 700, 21000, false, false},
                        {700, 300, 140000, true, true},  {520, 530, -65536, false, false},
                        {600, 580, -30000, true, false}, {90, 600, 9000, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.SrcWidth) + " to " + std::to_string(c.DestWidth) + " at " + std::to_string(c.A));
    Make("Src", c.SrcWidth, 9, [&](int32_t, int32_t) { return Pixel{uint8_t(next(256)), uint8_t(next(256)), 9}; });
    for (uint8_t& b : S("Src").Alpha) b = uint8_t(next(5) == 0 ? 0 : next(3) == 0 ? 255 : next(256));
    const auto shade = [](int32_t x, int32_t y) { return Pixel{uint8_t(x), uint8_t(y * 12), 77}; };
    Make("Dest", c.DestWidth, 14, shade, 5);
    TZanSurface expected = S("Dest");
    // The area starts 3 columns left and 2 rows above the destination, ends 2 columns short of its
    // right side and 1 row below it, and the rectangle starts one column left of the source.
    const TArea64 area{-3, -2, c.DestWidth + 1, 17};
    const TRect rect{-1, 0, c.SrcWidth, 9};
    if (c.Zoom) {
      ModelRotate(S("Src"), expected, area, rect, c.A, 40000, true, true, true);
      ZoomXYRectToCanvas(S("Src"), S("Dest"), area, rect, c.A, 40000, true);
    } else {
      ModelRotate(S("Src"), expected, area, rect, c.A, 0, true, c.Canvas);
      if (c.Canvas)
        RotateRectToCanvas(S("Src"), S("Dest"), area, rect, c.A, 0, true);
      else
        RotateRectBlend(S("Src"), S("Dest"), area, rect, c.A, 0, true);
    }
    EXPECT_EQ(S("Dest").Pixels, expected.Pixels);
    EXPECT_EQ(S("Dest").Alpha, expected.Alpha);
    Engine.DeleteSurface("Src");
    Engine.DeleteSurface("Dest");
  }
}

TEST_F(TZanSurfaceEngineRotate, ExtremeArgumentsStayInsideTheSurfaces) {
  // Huge zooms, far positions and rectangles reaching across the 32-bit range: every written
  // pixel still carries the source's one colour, and nothing outside the planes is touched.
  MakeFlat("Src", 6, 4, {10, 20, 30}, 255);
  // Far is INT32_MAX and -Far - 1 is INT32_MIN, so positions and the rectangle span the whole
  // 32-bit range.
  constexpr int32_t Far = 2147483647;
  const TRect wide{-Far, -Far, Far, Far};
  const std::vector<std::function<void()>> calls = {
      [&] { Engine.RotoZoomSurfacePos("Src", "Dest", 5, 5, 33, 1e300, nullptr, true, true, true); },
      [&] { Engine.RotoZoomSurfacePos("Src", "Dest", -Far - 1, Far, 10, 1e9, nullptr, true, true, true); },
      [&] { Engine.RotoZoomSurfacePos("Src", "Dest", 3, 3, 71, 0.001, &wide, true, true, true); },
      [&] { Engine.RotoZoomSurfacePos("Src", "Dest", 3, 3, 71, 0.001, &wide, false, false, false); },
      [&] { Engine.RotateSurfacePos("Src", "Dest", Far, -Far - 1, 45, true, true, true); },
      [&] { Engine.ZoomSurfaceXYPos("Src", "Dest", -5, -5, 1e300, 1e-3, &wide, true, true); },
      [&] { Engine.ZoomSurfaceXY("Src", "Dest", 1e300, 1e300, true, true); },
      [&] { Engine.RotoZoomSurface("Src", "Dest", -1e15, 0.001, true, false); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    // Remade for each call so that every call starts from black.
    MakeFlat("Dest", 16, 16, {0, 0, 0}, 0);
    calls[i]();
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) {
        const Pixel p = At("Dest", x, y);
        // A written pixel is the source colour or a fade of it over black, so no channel exceeds
        // the source's and green stays at least red.
        ASSERT_TRUE(p == (Pixel{0, 0, 0}) || (p[0] <= 10 && p[1] <= 20 && p[2] <= 30 && p[1] >= p[0]))
            << x << "," << y;
      }
    Engine.DeleteSurface("Dest");
  }
}

TEST_F(TZanSurfaceEngineRotate, BadSurfacesAndAnglesAreNamedInWarnings) {
  MakeFlat("A", 2, 2, {0, 0, 0}, 255);
  Engine.CreateSurface("NoAlpha", 2, 2, "", 0, false, 0);
  LogCapture log;
  // Each failing call adds exactly one warning, in call order, naming the method and both
  // surfaces; a surface made without alpha is refused as a source, and an infinite angle is
  // refused too.
  Engine.RotateSurface("X", "A", 0, false, false);
  Engine.RotoZoomSurfacePos("A", "Y", 0, 0, 0, 1, nullptr, false, false, false);
  Engine.ZoomSurfaceXYPos("X", "A", 0, 0, 1, 1, nullptr, false, true);
  Engine.RotateSurfacePos("NoAlpha", "A", 0, 0, 0, false, false, false);
  Engine.RotoZoomSurface("A", "A", INFINITY, 1, true, true);
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                "TZanSurfaceEngine.RotateSurface(X,A,...) - Src Surface does not exists!",
                                "TZanSurfaceEngine.RotoZoomSurfacePos(A,Y,...) - Dest Surface does not exists!",
                                "TZanSurfaceEngine.RotoZoomSurface(X,A,...) - Src Surface does not exists!",
                                "TZanSurfaceEngine.RotateSurfacePos(NoAlpha,A,...) - Src Surface has no alpha!",
                                "TZanSurfaceEngine.RotoZoomSurface(A,A,...) - Angle is not a finite number!",
                            }));
}

}  // namespace
