/*
 * Tests turning 16-bit 5-6-5 surfaces into RGB bytes and PNG files, and drives a real window
 * through the display's set-up, presentation and screen read-back. Surface16 packs words into a
 * surface with a padded pitch, which the first two tests read back. The remaining tests call
 * Create, a mode setter and CreatePrimary before CreateBackBuffer and Present.
 */
#include "platform/Display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/PngCodec.h"
#include "support/TempDir.h"

namespace {

// Lays out the words row by row, width words to a row. The height is the word count divided by
// width, so a partial last row is dropped.
plat::DisplaySurface Surface16(const std::vector<uint16_t>& words, int32_t width) {
  plat::DisplaySurface s;
  s.Width = width;
  s.Height = int32_t(words.size()) / width;
  s.Pitch = width * 2 + 2;  // a padded pitch must be honoured
  s.Format = {16, 0xF800, 0x07E0, 0x001F};
  // Every byte starts as 0xEE, so padding that is read by mistake shows up as wrong pixels.
  s.Pixels.assign(size_t(s.Pitch) * size_t(s.Height), 0xEE);
  // Word i goes to row i / width and column i % width: with width 3 and pitch 8, word 4 lands at
  // byte 8 + 2 = 10.
  for (size_t i = 0; i < words.size(); ++i)
    std::memcpy(&s.Pixels[(i / size_t(width)) * size_t(s.Pitch) + (i % size_t(width)) * 2], &words[i], 2);
  return s;
}

}  // namespace

TEST(Display, SurfaceToRgbWidensChannelsSoFullStaysFull) {
  const plat::DisplaySurface s = Surface16({0xFFFF, 0xF800, 0x07E0, 0x0841, 0x0000, 0x8410}, 3);
  // The expected bytes match copying each channel's top bits into its low bits: red 16 of 31 gives
  // 16 << 3 | 16 >> 2 = 132, green 32 of 63 gives 32 << 2 | 32 >> 4 = 130, and 31 gives 248 | 7 =
  // 255.
  const std::vector<uint8_t> expected = {255, 255, 255, 255, 0, 0,   0, 255, 0,
                                         8,   8,   8,   0,   0, 0, 132, 130, 132};
  EXPECT_EQ(plat::DisplaySurfaceToRgb(s), expected);
  plat::DisplaySurface other = s;
  // A 24-bit count is refused with an empty result.
  other.Format.RGBBitCount = 24;
  EXPECT_TRUE(plat::DisplaySurfaceToRgb(other).empty());
}

TEST(Display, SavedPngHoldsTheSurfacesPixels) {
  TempDir dir;
  const plat::DisplaySurface s = Surface16({0xFFFF, 0xF800, 0x07E0, 0x0841, 0x0000, 0x8410}, 3);
  ASSERT_TRUE(plat::SaveDisplaySurfacePng(s, dir / "frame.png"));
  const std::string bytes = dir.ReadFile("frame.png");
  const plat::PngImage image = plat::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  EXPECT_EQ(image.Width, 3);
  EXPECT_EQ(image.Height, 2);
  EXPECT_EQ(image.Rgb, plat::DisplaySurfaceToRgb(s));
  EXPECT_FALSE(plat::SaveDisplaySurfacePng(s, dir / "missing-folder/frame.png"));
}

TEST(Display, SetUpStepsRefuseBadRequests) {
  plat::Window window("Gloamcrest", 320, 200);
  ASSERT_TRUE(window.Valid()) << window.Error();
  plat::Display display(&window);
  std::string error;
  EXPECT_EQ(display.CreatePrimary(320, 200, error), nullptr);  // nothing created yet
  EXPECT_EQ(error, "DDERR_NOTINITIALIZED");
  ASSERT_TRUE(display.Create(error)) << error;
  ASSERT_TRUE(display.SetWindowed(error)) << error;
  EXPECT_EQ(display.CreateBackBuffer(320, 200, error), nullptr);  // the primary comes first
  EXPECT_EQ(error, "DDERR_NOTFOUND");
  EXPECT_FALSE(display.Present(nullptr));
  ASSERT_NE(display.CreatePrimary(320, 200, error), nullptr) << error;
  EXPECT_EQ(display.CreateBackBuffer(320, -1, error), nullptr);
  EXPECT_EQ(display.CreateBackBuffer(100000, 200, error), nullptr);
  plat::DisplaySurface* back = display.CreateBackBuffer(320, 200, error);
  ASSERT_NE(back, nullptr);
  // Windowed, the back buffer holds 4 bytes a pixel with no padding: 320 × 4 = 1280.
  EXPECT_EQ(back->Pitch, 1280);
  EXPECT_EQ(back->Pixels.size(), 1280u * 200);
  const plat::DisplayRect client = window.ClientRectOnScreen();
  EXPECT_EQ(client.Right - client.Left, 320);
  EXPECT_TRUE(display.Present(&client));
  EXPECT_FALSE(display.DrawText(*back, 0, 0, "x", 0, 255, 255, 255));  // no font of height 0
}

// The software renderer claimed the vsync the program asked for and never waited for it, so
// the program drew a thousand frames a second on a core of its own.
TEST(Display, ASoftwareRendererIsPacedByTheClockOnlyWhenTheProgramAsksForVsync) {
  plat::Window window("Gloamcrest", 64, 64);
  ASSERT_TRUE(window.Valid()) << window.Error();
  for (const bool vsync : {true, false}) {
    SCOPED_TRACE(vsync);
    plat::SetPresentWaitsForVsync(vsync);
    plat::Display display(&window);
    std::string error;
    const bool created = display.Create(error);
    // Vsync is reset before the assert, so a failed Create cannot leave the global request set for
    // later cases or tests; PacesPresentations still reflects the value that was set when Create
    // ran.
    plat::SetPresentWaitsForVsync(false);
    ASSERT_TRUE(created) << error;
    EXPECT_EQ(display.PacesPresentations(), vsync);
  }
}

// A 16-bit frame reaches the screen widened as SDL's own converter widens it (channel times
// 255 over its largest value, rounded down), whichever way the frame is handed to the renderer.
TEST(Display, SixteenBitFrameShowsAsSdlWidensIt) {
  plat::Window window("Gloamcrest", 64, 64);
  ASSERT_TRUE(window.Valid()) << window.Error();
  plat::Display display(&window);
  std::string error;
  ASSERT_TRUE(display.Create(error)) << error;
  // A 16-bit full-screen mode makes the back buffer hold 5-6-5 words of two bytes each, which the
  // fill below writes.
  ASSERT_TRUE(display.SetFullScreen(64, 64, 16, error)) << error;
  ASSERT_NE(display.CreatePrimary(64, 64, error), nullptr) << error;
  plat::DisplaySurface* back = display.CreateBackBuffer(64, 64, error);
  ASSERT_NE(back, nullptr) << error;
  const struct {
    uint16_t Value;
    uint8_t Shown[3];
  } cases[] = {{0x0000, {0, 0, 0}},      {0xFFFF, {255, 255, 255}}, {0xF800, {255, 0, 0}},
               {0x07E0, {0, 255, 0}},    {0x001F, {0, 0, 255}},     {0x0841, {8, 8, 8}},
               {0x8410, {131, 129, 131}}, {0x222A, {32, 68, 82}},   {0x7BEF, {123, 125, 123}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x) std::memcpy(&back->Pixels[size_t(y) * size_t(back->Pitch) + size_t(x) * 2], &c.Value, 2);
    ASSERT_TRUE(display.Present(nullptr));
    std::vector<uint8_t> rgb;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(display.ReadScreen(rgb, width, height));
    // Only the centre pixel is compared, at ((height / 2) · width + width / 2) · 3 in the RGB read
    // back.
    const uint8_t* centre = &rgb[(size_t(height / 2) * size_t(width) + size_t(width / 2)) * 3];
    EXPECT_EQ(std::vector<uint8_t>(centre, centre + 3), std::vector<uint8_t>(c.Shown, c.Shown + 3));
  }
}
