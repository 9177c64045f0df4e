/*
 * Exercises the conversion of the engine's packed three-byte RGB surfaces into display pixels, and
 * the display lifecycle around it. The pure cases fill a target with a marker byte, convert a
 * named picture into it, and check every written pixel and every byte that must stay untouched.
 * They cover 16- and 32-bit formats, row pitches, clipping and extreme positions. The display
 * cases open a real window and run set-up, back-buffer drawing, presentation, texture re-creation
 * and release in that order. They then check the log and the surfaces the engine still holds,
 * after success and after each kind of failed set-up.
 */
#include "graphics/ZanSurfaceEngineDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "graphics/ZanSurfaceEngine.h"
#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"
#include "support/PlainProcessor.h"

namespace {

// Marker byte written into every target, so any byte still equal to it was not touched. Repeated
// across a pixel it reads as 0xAAAA or 0xAAAAAAAA, which UntouchedPixel returns.
constexpr uint8_t Untouched = 0xAA;

// Each format is a bit count followed by the red, green and blue masks.
plat::DisplayPixelFormat Format565() { return {16, 0xF800, 0x07E0, 0x001F}; }
plat::DisplayPixelFormat Format555() { return {16, 0x7C00, 0x03E0, 0x001F}; }
plat::DisplayPixelFormat FormatXrgb() { return {32, 0xFF0000, 0x00FF00, 0x0000FF}; }
plat::DisplayPixelFormat FormatXbgr() { return {32, 0x0000FF, 0x00FF00, 0xFF0000}; }

// Allocates exactly pitch x height bytes, all set to the marker, so the bytes between a row's
// pixels and its pitch can be checked as well.
plat::DisplaySurface MakeTarget(const plat::DisplayPixelFormat& format, int32_t width, int32_t height,
                                int32_t pitch) {
  plat::DisplaySurface s;
  s.Width = width;
  s.Height = height;
  s.Pitch = pitch;
  s.Format = format;
  s.Pixels.assign(size_t(pitch) * size_t(height), Untouched);
  return s;
}

// Steps rows by the pitch rounded down to whole pixels, the same step the conversion uses: pitch
// 1603 at 2 bytes gives 1602, and pitch 3203 at 4 bytes gives 3200. The mask rounding needs the
// pixel size to be a power of two.
uint32_t PixelAt(const plat::DisplaySurface& s, int32_t x, int32_t y) {
  const size_t bytes = s.Format.RGBBitCount / 8;
  const size_t step = size_t(s.Pitch) & ~(bytes - 1);
  uint32_t value = 0;
  std::memcpy(&value, s.Pixels.data() + size_t(y) * step + size_t(x) * bytes, bytes);
  return value;
}

uint32_t UntouchedPixel(const plat::DisplaySurface& s) {
  return s.Format.RGBBitCount == 16 ? 0xAAAAu : 0xAAAAAAAAu;
}

// An engine whose display reports format; "Pic" is width x height with pixel (x, y) =
// (x * 16 + y, 100 + x, 200 + y) unless pixels are given.
struct Fixture {
  // AnalyzePixelFormat reads the format from PrimarySurface, so the local surface is attached only
  // for that call and then detached. The engine keeps the analysed layout but holds no display
  // surface afterwards.
  explicit Fixture(const plat::DisplayPixelFormat& format) : engine(PlainProcessor()) {
    primary.Format = format;
    engine.PrimarySurface = &primary;
    engine.AnalyzePixelFormat();
    engine.PrimarySurface = nullptr;
  }
  // Pixels are three bytes each, in rows of width x 3 with no padding. Values wrap modulo 256
  // through the uint8_t casts, so at x = 16 the first byte is y again.
  void MakePicture(int32_t width, int32_t height) {
    engine.CreateSurface("Pic", width, height, "", 0, false, 0);
    TZanSurface& pic = *engine.FindSurface("Pic");
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        uint8_t* p = &pic.Pixels[size_t(y * width + x) * 3];
        p[0] = uint8_t(x * 16 + y);
        p[1] = uint8_t(100 + x);
        p[2] = uint8_t(200 + y);
      }
  }
  // The 32-bit value the conversion must write for picture pixel (x, y): the first byte goes to
  // bits 16 to 23, the third byte to the lowest byte, and the top byte stays 0.
  uint32_t Xrgb(int32_t x, int32_t y) const {
    return uint32_t(uint8_t(x * 16 + y)) << 16 | uint32_t(uint8_t(100 + x)) << 8 | uint32_t(uint8_t(200 + y));
  }
  plat::DisplaySurface primary;
  TZanSurfaceEngine engine;
};

}  // namespace

// Each shift is the lowest set bit of its mask. The text names the channels from the lowest shift
// upwards, so 565, with blue at 0, green at 5 and red at 11, reads B5G6R5.
TEST(TZanSurfaceEngine, AnalyzePixelFormatReadsShiftsBitsAndText) {
  struct Case {
    plat::DisplayPixelFormat Format;
    int32_t Shifts[3];
    uint8_t Bits[3];
    const char* Text;
  };
  const Case cases[] = {
      {Format565(), {11, 5, 0}, {5, 6, 5}, "B5G6R5"},
      {Format555(), {10, 5, 0}, {5, 5, 5}, "B5G5R5"},
      {FormatXrgb(), {16, 8, 0}, {8, 8, 8}, "B8G8R8"},
      {FormatXbgr(), {0, 8, 16}, {8, 8, 8}, "R8G8B8"},
      // Bit 15 is not examined: red keeps the previous shift (0), tying with blue, and the
      // text is not written.
      {{16, 0x8000, 0x07E0, 0x001F}, {0, 5, 0}, {1, 6, 5}, "before"},
      // A 16-bit count looks at the low 16 bits only.
      {{16, 0x1F800, 0x07E0, 0x001F}, {11, 5, 0}, {5, 6, 5}, "B5G6R5"},
      // Bit 31 is not examined either, and a 32-bit channel always counts 8 bits.
      {{32, 0x80000000, 0x0000F000, 0x0000000F}, {0, 12, 0}, {8, 8, 8}, "before"},
      {{32, 0x3FC00000, 0x003FC000, 0x00003FC0}, {22, 14, 6}, {8, 8, 8}, "B8G8R8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TPixelLayout layout;
    // Preset so that cases where the analysis leaves the text alone can be told apart.
    layout.PixelFormatText = "before";
    AnalyzePixelMasks(c.Format, layout);
    EXPECT_EQ(layout.RedShift, c.Shifts[0]);
    EXPECT_EQ(layout.GreenShift, c.Shifts[1]);
    EXPECT_EQ(layout.BlueShift, c.Shifts[2]);
    EXPECT_EQ(layout.RedBits, c.Bits[0]);
    EXPECT_EQ(layout.GreenBits, c.Bits[1]);
    EXPECT_EQ(layout.BlueBits, c.Bits[2]);
    EXPECT_EQ(layout.PixelFormatText, c.Text);
  }
}

TEST(TZanSurfaceEngine, ConversionPacksEachDisplayFormat) {
  struct Case {
    const char* Name;
    plat::DisplayPixelFormat Format;
    uint32_t Expected[3];  // (255, 128, 0), (16, 8, 248), (1, 2, 3)
  };
  // For 565, (255, 128, 0) packs as 31 << 11 | 32 << 5 | 0 = 0xFC00. (1, 2, 3) loses every bit to
  // the shifts, giving 0.
  const Case cases[] = {
      {"565", Format565(), {0xFC00, 0x105F, 0x0000}},
      {"555", Format555(), {0x7E00, 0x083F, 0x0000}},
      {"XRGB", FormatXrgb(), {0x00FF8000, 0x001008F8, 0x00010203}},
      {"XBGR", FormatXbgr(), {0x000080FF, 0x00F80810, 0x00030201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fixture f(c.Format);
    f.MakePicture(3, 1);
    const uint8_t rgb[] = {255, 128, 0, 16, 8, 248, 1, 2, 3};
    std::memcpy(f.engine.FindSurface("Pic")->Pixels.data(), rgb, sizeof rgb);
    // Four pixels wide while the picture has three, so the fourth pixel must keep the marker.
    plat::DisplaySurface target = MakeTarget(c.Format, 4, 1, 16);
    f.engine.DrawToDDrawSurface("Pic", &target, 0, 0, nullptr);
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(target, x, 0), c.Expected[x]) << x;
    EXPECT_EQ(PixelAt(target, 3, 0), UntouchedPixel(target));
  }
}

// Feeds the same random picture through the general 32-bit packing and the Xrgb-flagged path, and
// requires byte-identical output.
TEST(TZanSurfaceEngine, FixedXrgbPathMatchesTheGeneralFormula) {
  TRandSeedScope seed(11);
  const int32_t width = 37, height = 5;
  std::vector<uint8_t> source(size_t(width * height * 3));
  for (uint8_t& byte : source) byte = uint8_t(Random(256));
  TDisplayPacking general;
  general.BitCount = 32;
  general.RedShift = 16;
  general.GreenShift = 8;
  TDisplayPacking fixed = general;
  fixed.Xrgb = true;
  // The two buffers start with different bytes, 0 and 1. Equal results therefore show that the
  // flagged path writes the top byte of each pixel, which the last check requires to be 0.
  std::vector<uint8_t> a(size_t(width * height * 4), 0), b(a.size(), 1);
  const TRect whole{0, 0, width, height};
  ConvertToDisplay(source.data(), width * 3, whole, a.data(), width * 4, 0, 0, general);
  ConvertToDisplay(source.data(), width * 3, whole, b.data(), width * 4, 0, 0, fixed);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a[(width * height - 1) * 4 + 3], 0);  // the top byte of the last pixel
}

TEST(TZanSurfaceEngine, ConversionStepsRowsByThePitchRoundedDownAndLeavesPadding) {
  struct Case {
    plat::DisplayPixelFormat Format;
    int32_t Pitch;
    size_t RowStep;
  };
  for (const Case& c : {Case{Format565(), 1603, 1602}, Case{FormatXrgb(), 3203, 3200}}) {
    SCOPED_TRACE(c.Pitch);
    Fixture f(c.Format);
    f.MakePicture(800, 2);
    plat::DisplaySurface target = MakeTarget(c.Format, 800, 2, c.Pitch);
    f.engine.DrawToDDrawSurface("Pic", &target, 0, 0, nullptr);
    // For 565 a row holds 1600 bytes, leaving 2 marker bytes before the next 1602-byte step and 4
    // after the second row. For XRGB the 3200-byte row fills its step, and only the 6 bytes after
    // the second row stay unwritten.
    const size_t rowBytes = 800 * c.Format.RGBBitCount / 8;
    for (size_t row = 0; row < 2; ++row) {
      const size_t padding = row * c.RowStep + rowBytes;
      for (size_t i = padding; i < (row + 1) * c.RowStep; ++i) EXPECT_EQ(target.Pixels[i], Untouched) << i;
    }
    for (size_t i = c.RowStep + rowBytes; i < target.Pixels.size(); ++i) EXPECT_EQ(target.Pixels[i], Untouched) << i;
    // Picture pixel (5, 1) is (81, 105, 201), which 565 packs as 10 << 11 | 26 << 5 | 25.
    if (c.Format.RGBBitCount == 32) EXPECT_EQ(PixelAt(target, 799, 1), f.Xrgb(799, 1));
    else EXPECT_EQ(PixelAt(target, 5, 1), uint32_t((81 >> 3) << 11 | (105 >> 2) << 5 | (201 >> 3)));
  }
}

TEST(TZanSurfaceEngine, ConversionClipsPositionsAndSizes) {
  struct Case {
    const char* Name;
    int32_t SrcW, SrcH, DestW, DestH, X, Y;
    TRect SrcRect;
    bool UseRect;
    // Source pixel expected at each destination pixel, or (-1, -1) for untouched.
    int32_t FromX[4][4];
    int32_t FromY[4][4];
  };
  // With X = -1 and Y = -2, the picture's last row lands on row 0, and its columns 1 to 3 land on
  // columns 0 to 2. In the larger-source case, the 5 x 4 picture at X = 1 fills only columns 1 and
  // 2 of the 3 x 2 target. With the inner rectangle, target (1, 1) shows picture (1, 1).
  const Case cases[] = {
      {"negative position", 4, 3, 4, 3, -1, -2, {}, false,
       {{1, 2, 3, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
       {{2, 2, 2, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
      {"source larger than the buffer", 5, 4, 3, 2, 1, 0, {}, false,
       {{-1, 0, 1}, {-1, 0, 1}},
       {{-1, 0, 0}, {-1, 1, 1}}},
      // A rectangle reaching past the picture is cut to the picture, never read beyond it.
      {"rectangle past the picture", 2, 2, 4, 3, 0, 0, {0, 0, 4, 4}, true,
       {{0, 1, -1, -1}, {0, 1, -1, -1}, {-1, -1, -1, -1}},
       {{0, 0, -1, -1}, {1, 1, -1, -1}, {-1, -1, -1, -1}}},
      {"inner rectangle", 4, 3, 4, 3, 1, 1, {1, 1, 3, 2}, true,
       {{-1, -1, -1, -1}, {-1, 1, 2, -1}, {-1, -1, -1, -1}},
       {{-1, -1, -1, -1}, {-1, 1, 1, -1}, {-1, -1, -1, -1}}},
      // The right edge is cut by the whole picture's overhang, so a rectangle that would
      // just reach the edge loses more than it overhangs: here everything.
      {"rectangle reaching the edge", 4, 3, 4, 3, 2, 1, {1, 1, 3, 2}, true,
       {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
       {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
      {"wholly outside", 2, 2, 4, 3, -5, 0, {}, false,
       {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
       {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fixture f(FormatXrgb());
    f.MakePicture(c.SrcW, c.SrcH);
    plat::DisplaySurface target = MakeTarget(FormatXrgb(), c.DestW, c.DestH, c.DestW * 4);
    f.engine.DrawToDDrawSurface("Pic", &target, c.X, c.Y, c.UseRect ? &c.SrcRect : nullptr);
    for (int32_t y = 0; y < c.DestH; ++y)
      for (int32_t x = 0; x < c.DestW; ++x) {
        const int32_t fx = c.FromX[y][x], fy = c.FromY[y][x];
        EXPECT_EQ(PixelAt(target, x, y), fx < 0 ? UntouchedPixel(target) : f.Xrgb(fx, fy)) << x << "," << y;
      }
  }
}

// A position within a picture's width of the 32-bit limits wrapped past the clip, and the
// conversion wrote gigabytes beyond the buffer.
TEST(TZanSurfaceEngine, PositionsNearTheIntegerLimitsConvertNothing) {
  // Each position lies within the picture's 4 x 3 size of an int32_t limit, where adding the size
  // leaves the int32_t range. All 48 target bytes must keep the marker.
  constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
  const TPoint positions[] = {{Max - 1, 0}, {Max, 0}, {0, Max - 1}, {Min, 0}, {Min + 1, 0}, {0, Min}, {Max, Min}};
  for (const TPoint& at : positions) {
    SCOPED_TRACE(std::to_string(at.X) + "," + std::to_string(at.Y));
    Fixture f(FormatXrgb());
    f.MakePicture(4, 3);
    plat::DisplaySurface target = MakeTarget(FormatXrgb(), 4, 3, 16);
    f.engine.DrawToDDrawSurface("Pic", &target, at.X, at.Y, nullptr);
    EXPECT_EQ(target.Pixels, std::vector<uint8_t>(48, Untouched));
  }
}

// An unknown name logs a warning and leaves all 16 target bytes holding the marker.
TEST(TZanSurfaceEngine, ConversionOfAMissingSurfaceWarnsAndWritesNothing) {
  LogCapture log;
  Fixture f(FormatXrgb());
  plat::DisplaySurface target = MakeTarget(FormatXrgb(), 2, 2, 8);
  f.engine.DrawToDDrawSurface("Nope", &target, 0, 0, nullptr);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.DrawToDDrawSurface(Nope,..) - Surface does not exists!"));
  EXPECT_EQ(target.Pixels, std::vector<uint8_t>(16, Untouched));
  // No display set up: the back buffer is absent and nothing happens.
  f.MakePicture(2, 2);
  f.engine.DrawToDDrawBack("Pic", 0, 0, nullptr);
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

// A 24-bit display is analysed, but the conversion writes nothing to its target.
TEST(TZanSurfaceEngine, ConversionWritesNothingForOtherDepths) {
  Fixture f({24, 0xFF0000, 0x00FF00, 0x0000FF});
  f.MakePicture(2, 1);
  plat::DisplaySurface target = MakeTarget({24, 0xFF0000, 0x00FF00, 0x0000FF}, 2, 1, 8);
  f.engine.DrawToDDrawSurface("Pic", &target, 0, 0, nullptr);
  EXPECT_EQ(target.Pixels, std::vector<uint8_t>(8, Untouched));
}

// Flagging the whole 800 x 600 screen with 16 leaves every byte of CellMap at 0.
TEST(TZanSurfaceEngine, CellMapStaysZero) {
  TZanSurfaceEngine engine(PlainProcessor());
  engine.FlagDirtyCells({0, 0, 800, 600}, 16);
  for (uint8_t cell : engine.CellMap) ASSERT_EQ(cell, 0);
}

namespace {

// An engine with an 800 x 600 back buffer size and a filled "MemorySurface".
struct Screen {
  // The frame bytes follow i x 7 modulo 256, so neighbouring bytes always differ and a misplaced
  // copy shows in the pixel check.
  Screen() : engine(PlainProcessor()) {
    engine.BackWidth = 800;
    engine.BackHeight = 600;
    engine.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    TZanSurface& frame = *engine.FindSurface("MemorySurface");
    for (size_t i = 0; i < frame.Pixels.size(); ++i) frame.Pixels[i] = uint8_t(i * 7);
  }
  // Tests that use the window assert Valid() first and print Error() if the window could not be
  // created.
  plat::Window window{"Gloamcrest", 800, 600};
  TZanSurfaceEngine engine;
};

}  // namespace

// Runs a windowed 32-bit set-up and full-screen 16- and 32-bit set-ups through the whole
// lifecycle. The analysed text shows which depth the display ended up with.
TEST(TZanSurfaceEngine, DisplayOpensPresentsAndReleases) {
  struct Case {
    int32_t FullScreen, Bits;
    const char* Text;
    const char* Hint;
  };
  for (const Case& c : {Case{0, 32, "B8G8R8", "TZanSurfaceEngine.InitDirectDraw for windowed mode - Done"},
                        Case{1, 16, "B5G6R5", "TZanSurfaceEngine.InitDirectDraw for full screen - Done"},
                        Case{1, 32, "B8G8R8", "TZanSurfaceEngine.InitDirectDraw for full screen - Done"}}) {
    SCOPED_TRACE(c.Text + std::to_string(c.FullScreen));
    LogCapture log;
    Screen s;
    ASSERT_TRUE(s.window.Valid()) << s.window.Error();
    // Preset so the check below shows that a successful set-up clears the error text.
    std::string error = "stale";
    ASSERT_TRUE(s.engine.InitDirectDraw(&s.window, 800, 600, c.Bits, c.FullScreen, error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(log.Contains(c.Hint));
    // The windowed copy goes to the client area; full screen keeps no window rectangle.
    s.engine.WindowRect = {};
    // WindowRect was cleared just before, so the width checked comes from this call: 800 for the
    // windowed client area, 0 in full screen.
    s.engine.UpdateWindowRect(&s.window, c.FullScreen);
    EXPECT_EQ(s.engine.WindowRect.Right - s.engine.WindowRect.Left, c.FullScreen == 0 ? 800 : 0);
    s.engine.AnalyzePixelFormat();
    EXPECT_EQ(s.engine.PixelFormatText, c.Text);
    s.engine.DrawToDDrawBack("MemorySurface", 0, 0, nullptr);
    s.engine.DDrawBackToPrimary(c.FullScreen);
    ASSERT_NE(s.engine.PrimarySurface, nullptr);
    // Presentation leaves the primary surface byte for byte equal to the back buffer.
    EXPECT_EQ(s.engine.PrimarySurface->Pixels, s.engine.BackSurface->Pixels);
    // (799, 599) of the frame, converted as the display's format says.
    const uint8_t* p = &s.engine.FindSurface("MemorySurface")->Pixels[(599 * 800 + 799) * 3];
    // Packs the frame's last pixel with the same shifts as the ConversionPacksEachDisplayFormat
    // cases: XRGB for 32 bits, 565 for 16.
    const uint32_t expected = c.Bits == 32 ? uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]
                                           : uint32_t(p[0] >> 3) << 11 | uint32_t(p[1] >> 2) << 5 | (p[2] >> 3);
    EXPECT_EQ(PixelAt(*s.engine.PrimarySurface, 799, 599), expected);
    // After the texture is recreated, presenting again must still work. Release then nulls both
    // surfaces.
    EXPECT_TRUE(s.engine.DisplayDevice()->RecreateTexture());
    s.engine.DDrawBackToPrimary(c.FullScreen);
    s.engine.DDrawRelease();
    EXPECT_EQ(s.engine.PrimarySurface, nullptr);
    EXPECT_EQ(s.engine.BackSurface, nullptr);
    EXPECT_TRUE(log.Contains("TZanSurfaceEngine.DDrawRelease - Done"));
    EXPECT_EQ(log.Log().ErrorsCount, 0);
  }
}

// A full-screen set-up whose back buffer cannot be made used to report success with nothing
// to draw on, so the caller's retry at 16 bits never ran.
TEST(TZanSurfaceEngine, FailedSetUpsReturnFalseAndHoldNothing) {
  struct Case {
    const char* Name;
    bool WithWindow;
    int32_t BackWidth, Bits, FullScreen;
    const char* Error;
    const char* ErrorText;
  };
  // A back width of 0 and a 24-bit request each fail with a named error. Without a window,
  // creation itself fails and the error text stays empty.
  const Case cases[] = {
      {"no back buffer", true, 0, 32, 1, "TZanSurfaceEngine.InitDirectDraw - Failed : DDERR_INVALIDPARAMS",
       "DDERR_INVALIDPARAMS"},
      {"24 bits", true, 800, 24, 1, "TZanSurfaceEngine.InitDirectDraw - Failed : DDERR_INVALIDMODE",
       "DDERR_INVALIDMODE"},
      {"window without back buffer", true, 0, 32, 0,
       "TZanSurfaceEngine.InitDirectDraw - Failed : DDERR_INVALIDPARAMS", "DDERR_INVALIDPARAMS"},
      {"no window", false, 800, 32, 0, "TZanSurfaceEngine.InitDirectDraw - Direct Draw Create Failed", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LogCapture log;
    Screen s;
    s.engine.BackWidth = c.BackWidth;
    std::string error;
    EXPECT_FALSE(s.engine.InitDirectDraw(c.WithWindow ? &s.window : nullptr, 800, 600, c.Bits, c.FullScreen, error));
    EXPECT_EQ(error, c.ErrorText);
    EXPECT_TRUE(log.Contains(c.Error));
    // After any failure the engine holds no primary, back buffer or device. The drawing and
    // presentation calls that follow run with nothing to draw on and must simply return.
    EXPECT_EQ(s.engine.PrimarySurface, nullptr);
    EXPECT_EQ(s.engine.BackSurface, nullptr);
    EXPECT_EQ(s.engine.DisplayDevice(), nullptr);
    s.engine.DrawToDDrawBack("MemorySurface", 0, 0, nullptr);
    s.engine.DDrawBackToPrimary(c.FullScreen);
  }
}

TEST(TZanSurfaceEngine, DebugTextIsDrawnOverATransparentBackground) {
  LogCapture log;
  Screen s;
  std::string error;
  // A windowed 32-bit set-up, so each back-buffer pixel is XRGB and the grey fill reads
  // 0x20202020.
  ASSERT_TRUE(s.engine.InitDirectDraw(&s.window, 800, 600, 32, 0, error));
  s.engine.AnalyzePixelFormat();
  plat::DisplaySurface& back = *s.engine.BackSurface;
  // With every byte set to 0x20, any pixel of another value is one the text touched.
  std::fill(back.Pixels.begin(), back.Pixels.end(), uint8_t(0x20));
  // "FPS" and a Cyrillic word in the code page.
  s.engine.OutTextToDDrawSurface(&back, 10, 20, "FPS \xCF\xF0\xE8", 16, 0x0000FF);
  // The text is 16 pixels high at (10, 20), so every inked pixel must lie at x 10 or more, in rows
  // 20 to 35. The colour 0x0000FF shows as red ink, so red sits in its low byte.
  int32_t inked = 0;
  for (int32_t y = 0; y < back.Height; ++y)
    for (int32_t x = 0; x < back.Width; ++x) {
      const uint32_t pixel = PixelAt(back, x, y);
      if (pixel == 0x20202020u) continue;
      ++inked;
      EXPECT_TRUE(x >= 10 && y >= 20 && y < 36) << x << "," << y;
      // Red ink blended over the grey: red rises, green and blue fall alike.
      const uint32_t red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
      EXPECT_GT(red, green);
      EXPECT_EQ(green, blue);
      EXPECT_LE(green, 0x20u);
    }
  EXPECT_GT(inked, 50);
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  // A null surface logs the DC error instead of drawing.
  s.engine.OutTextToDDrawSurface(nullptr, 0, 0, "x", 16, 0);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.OutTextToDDrawSurface() - Error getting DC!"));
}

// The client area is 1000 x 750, 1.25 times the 800 x 600 frame, so presentation must scale in
// both directions.
TEST(TZanSurfaceEngine, WindowedPresentationStretchesTheFrameOverTheClientArea) {
  plat::Window window("Gloamcrest", 1000, 750);
  ASSERT_TRUE(window.Valid()) << window.Error();
  TZanSurfaceEngine engine(PlainProcessor());
  engine.BackWidth = 800;
  engine.BackHeight = 600;
  // Left half red, right half blue, the bottom row green.
  engine.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  TZanSurface& frame = *engine.FindSurface("MemorySurface");
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      uint8_t* p = &frame.Pixels[size_t(y * 800 + x) * 3];
      // Sets one channel of each pixel to 255: green on row 599, red left of column 400, blue from
      // there on. The expected colours take the other two channels as 0.
      p[y == 599 ? 1 : x < 400 ? 0 : 2] = 255;
    }
  std::string error;
  ASSERT_TRUE(engine.InitDirectDraw(&window, 800, 600, 32, 0, error)) << error;
  engine.AnalyzePixelFormat();
  engine.DrawToDDrawBack("MemorySurface", 0, 0, nullptr);
  engine.DDrawBackToPrimary(0);
  std::vector<uint8_t> screen;
  int32_t width = 0, height = 0;
  // The indexing below reads the returned screen as rows of three bytes per pixel with no padding.
  ASSERT_TRUE(engine.DisplayDevice()->ReadScreen(screen, width, height));
  ASSERT_EQ(width, 1000);
  ASSERT_EQ(height, 750);
  // At scale 1.25, screen column 490 maps to frame column 392 (red) and 510 to 408 (blue). Rows
  // 740 and 749 map to frame rows 592 and 599.2, so only the last shows the green bottom row.
  const struct {
    int32_t X, Y;
    uint8_t Rgb[3];
  } cases[] = {
      {0, 0, {255, 0, 0}},     {490, 300, {255, 0, 0}}, {510, 300, {0, 0, 255}},
      {999, 740, {0, 0, 255}}, {999, 749, {0, 255, 0}}, {0, 749, {0, 255, 0}},
  };
  for (const auto& c : cases) {
    const uint8_t* at = &screen[(size_t(c.Y) * 1000 + size_t(c.X)) * 3];
    EXPECT_EQ((std::vector<uint8_t>{at[0], at[1], at[2]}), (std::vector<uint8_t>(c.Rgb, c.Rgb + 3)))
        << c.X << "," << c.Y;
  }
  engine.DDrawRelease();
}
