/*
 * Tests for how TZanFont measures and draws text. The Fonts helper loads the test font "Small"
 * into an engine whose Graphic is a RecordingGraphic. Each DrawText call is therefore captured as
 * one DrawCharsCall holding the picture, target, tint, alpha, source rectangles and points. Glyph
 * 0 also marks a code without a glyph: A, listed first, is reported absent by HasChar, yet it is
 * drawn and measured for characters that have no glyph. One test instead routes the drawing to
 * real surfaces and compares the presented frame with a golden PNG.
 */
#include "graphics/ZanFont.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FontFixture.h"
#include "core/MemoryStream.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/LogCapture.h"
#include "support/PictureWriter.h"
#include "support/TempDir.h"

namespace {

// graphic is declared before engine, so it exists when the constructor hands the engine a shared
// copy; Graphic is set before any DrawText can run.
struct Fonts {
  Fonts() {
    engine.Graphic = graphic;
    TMemoryStream stream(TestFontXml());
    engine.LoadFromStream(stream);
  }
  // Dereferences without a check; the test font is always named Small.
  TZanFont& Small() { return *dynamic_cast<TZanFont*>(engine.GetObjectByName("Small")); }

  std::shared_ptr<RecordingGraphic> graphic = std::make_shared<RecordingGraphic>();
  TZanFontEngine engine;
};

}  // namespace

// Glyphs keep the order of the metrics: A 0, B 1, blank 2. HasChar is false for A because index 0
// also means absent. HasFirstChar looks only at the first character and is false on empty text.
TEST(TZanFont, MetricsGiveGlyphsInOrderAndGlyphZeroCountsAsAbsent) {
  Fonts f;
  ASSERT_EQ(f.engine.Count(), 1);
  TZanFont& font = f.Small();
  EXPECT_EQ(font.Height, 8);
  EXPECT_EQ(font.Picture, "SmallPic");
  ASSERT_EQ(font.Glyphs.size(), 3u);
  EXPECT_EQ(font.Glyphs[1].Code, 66);
  EXPECT_EQ(font.Glyphs[1].X, 6);
  EXPECT_EQ(font.Glyphs[1].After, 2);
  EXPECT_EQ(font.GlyphIndex[u'A'], 0);
  EXPECT_EQ(font.GlyphIndex[u'B'], 1);
  EXPECT_EQ(font.GlyphIndex[u' '], 2);
  EXPECT_FALSE(font.HasChar(u'A'));
  EXPECT_TRUE(font.HasChar(u'B'));
  EXPECT_TRUE(font.HasChar(u' '));
  EXPECT_FALSE(font.HasChar(u'C'));
  EXPECT_TRUE(font.HasFirstChar(u"BA"));
  EXPECT_FALSE(font.HasFirstChar(u""));
}

// Width is Before + Width + After per glyph: A is 1 + 5 + 1 = 7, and "A B" is 7 + 3 + 6 = 16. C
// and U+0416 have no glyph, so each measures as glyph 0, 7.
TEST(TZanFont, TextWidthSumsBeforeWidthAndAfter) {
  Fonts f;
  const struct {
    std::u16string Text;
    int32_t Width;
  } cases[] = {{u"", 0}, {u"AB", 13}, {u"A B", 16}, {u"C", 7}, {u"\x0416", 7}};
  for (const auto& c : cases) EXPECT_EQ(f.Small().GetTextWidth(c.Text), c.Width);
}

// Fields run code, X, Y, then three more of which the sixth is After. Missing fields become 0, and
// fields past the sixth are ignored, even the non-numeric "x".
TEST(TZanFont, MetricsFieldsDefaultToZeroAndExtraFieldsAreIgnored) {
  TZanFont font;
  font.SetMetrics("65:1:2,66:1:2:3:4:5:6:x");
  ASSERT_EQ(font.Glyphs.size(), 2u);
  EXPECT_EQ(font.Glyphs[0].Y, 2);
  EXPECT_EQ(font.Glyphs[0].Before, 0);
  EXPECT_EQ(font.Glyphs[0].After, 0);
  EXPECT_EQ(font.Glyphs[1].After, 5);
}

// A second description used to keep codes pointing at glyphs of the first.
TEST(TZanFont, SetMetricsAgainClearsTheIndex) {
  // A second SetMetrics rebuilds both tables: B's slot returns to 0 and only the new glyph
  // remains.
  TZanFont font;
  font.SetMetrics(TestMetrics);
  font.SetMetrics("67:0:0:0:1:0");
  EXPECT_FALSE(font.HasChar(u'B'));
  EXPECT_EQ(font.GlyphIndex[u'B'], 0);
  EXPECT_EQ(font.Glyphs.size(), 1u);
}

// Trace: the pen starts at 10, and each glyph is placed at pen + Before, after which the pen moves
// by Before + Width + After + spacing. A goes at 11 and the pen moves to 10 + 7 + 2 = 19. C, drawn
// as A, goes at 20 and the pen moves to 28. B has Before 0 and goes at 28.
TEST(TZanFont, DrawTextPlacesGlyphsWithSpacingInOneCall) {
  Fonts f;
  // C has no glyph of its own and is drawn as glyph 0, the A.
  f.Small().DrawText(10, 20, 0x123456, 200, u"ACB", "Target", 0, 77, 2);
  ASSERT_EQ(f.graphic->Calls.size(), 1u);
  const DrawCharsCall& call = f.graphic->Calls[0];
  EXPECT_EQ(call.Picture, "SmallPic");
  EXPECT_EQ(call.Target, "Target");
  EXPECT_EQ(call.TintColour, 0x123456u);
  EXPECT_EQ(call.TintAmount, 77);
  EXPECT_EQ(call.Alpha, 200);
  // Inclusive source rectangles of the full font height.
  EXPECT_EQ(call.Rects, (TRects{{0, 0, 4, 7}, {0, 0, 4, 7}, {6, 0, 9, 7}}));
  EXPECT_EQ(call.Points, (TPoints{{11, 20}, {20, 20}, {28, 20}}));
}

// No call is made for empty text, blanks only, or one lone glyph-less character. With MaxWidth,
// glyphs stop at the first one that would pass it: "AB" at 10 keeps A (7) but not B (13). At 5 the
// call is still made with no rectangles. MaxWidth 0 sets no limit.
TEST(TZanFont, DrawTextSkipsBlankAndLoneAbsentCharacters) {
  const struct {
    std::u16string Text;
    int32_t MaxWidth;
    size_t Glyphs;  // 0 with Drawn false: no call at all
    bool Drawn;
    int32_t Spacing = 0;
  } cases[] = {
      {u"", 0, 0, false},     {u" \t ", 0, 0, false}, {u"C", 0, 0, false},
      {u"A", 0, 0, false},    // A is glyph 0, so it counts as absent
      {u"0", 0, 1, true},     {u" C", 0, 2, true},    // the first character is the blank
      {u"ACB", 0, 3, true},   {u"AB", 10, 1, true},   {u"AB", 13, 2, true},
      {u"AB", 5, 0, true},    {u"B", 0, 1, true},
      {u"AB", 13, 2, true, 5},  // the spacing does not count against MaxWidth
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Text.begin(), c.Text.end()) + " / " + std::to_string(c.MaxWidth));
    Fonts f;
    f.Small().DrawText(0, 0, 0, 255, c.Text, "", c.MaxWidth, 0, c.Spacing);
    ASSERT_EQ(f.graphic->Calls.size(), c.Drawn ? 1u : 0u);
    if (c.Drawn) {
      EXPECT_EQ(f.graphic->Calls[0].Rects.size(), c.Glyphs);
    }
  }
}

// The fixed 3,000-entry work table used to overflow on longer texts.
TEST(TZanFont, DrawTextOfALongTextDrawsEveryGlyph) {
  // B advances 4 + 2 = 6, so from x 0 the 5000th B lands at 4999 * 6.
  Fonts f;
  const std::u16string text(5000, u'B');
  f.Small().DrawText(0, 0, 0, 255, text, "", 0, 0, 0);
  ASSERT_EQ(f.graphic->Calls.size(), 1u);
  EXPECT_EQ(f.graphic->Calls[0].Points.size(), 5000u);
  EXPECT_EQ(f.graphic->Calls[0].Points.back().X, 4999 * 6);
}

// A font without glyphs used to read glyph 0 out of range.
TEST(TZanFont, AFontWithoutGlyphsMeasuresZeroAndDrawsNothing) {
  // Added to the engine so its draws would reach the recording graphic; with no glyphs, width is
  // 0, nothing is recorded and no code is found.
  Fonts f;
  auto bare = std::make_unique<TZanFont>();
  TZanFont& font = *bare;
  f.engine.AddObject(std::move(bare));
  EXPECT_EQ(font.GetTextWidth(u"AB"), 0);
  font.DrawText(0, 0, 0, 255, u"AB", "", 0, 0, 0);
  EXPECT_TRUE(f.graphic->Calls.empty());
  EXPECT_FALSE(font.HasChar(u'A'));
}

namespace {

// The test font's picture: A a 5-column opaque block, B a 4-column block at alpha 160, both
// shaded by position so a misplaced glyph shows; everything else transparent.
std::string SmallFontPng() {
  std::vector<uint8_t> rgb, alpha;
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      rgb.insert(rgb.end(), {uint8_t(x * 15), uint8_t(y * 30), uint8_t(255 - x * 15)});
      // A's rectangle reaches row 7, but its columns 0..4 are opaque only in rows 0..6; B's
      // columns 6..9 are 160 in every row.
      alpha.push_back(x <= 4 && y < 7 ? 255 : (x >= 6 && x <= 9 ? 160 : 0));
    }
  return WriteRgbPng(16, 8, rgb, alpha);
}

}  // namespace

// The picture is loaded as surface SmallPic and drawn into a 64 x 24 memory surface filled with
// 60. The first line is untinted with spacing 1. The second is tinted by 0x00FFFF at amount 128
// and drawn at alpha 128. The memory surface is then presented through a window's display, saved
// as PNG and compared with the golden file.
TEST(TZanFont, PresentedTextMatchesTheGoldenImage) {
  TempDir dir;
  dir.WriteFile("SmallPic.png", SmallFontPng());
  plat::Window window("Gloamcrest", 64, 24);  // outlives the display made on it
  TZanSurfaceEngine screen(TCPUInfo{});
  ASSERT_TRUE(screen.CreateSurfaceByPNGFromFile("SmallPic", dir / "SmallPic.png"));
  screen.CreateSurface("MemorySurface", 64, 24, "", 0, false, 0);
  screen.FillSurfaceByValue("MemorySurface", 60);
  // DrawText passes an empty target, so glyphs go to the interface's DefaultTarget.
  screen.GraphicInterface->DefaultTarget = "MemorySurface";
  Fonts f;
  // Replaces the recording graphic so the glyphs reach the screen engine's surfaces.
  f.engine.Graphic = screen.GraphicInterface;
  f.Small().DrawText(2, 2, 0, 255, u"AB BA", "", 0, 0, 1);
  f.Small().DrawText(3, 13, 0x00FFFF, 128, u"BAAB", "", 0, 128, 0);

  // The back buffer size is set to the memory surface's size before the display is made; the later
  // steps copy that surface to the back buffer and then to the primary surface that is saved.
  screen.BackWidth = 64;
  screen.BackHeight = 24;
  std::string error;
  ASSERT_TRUE(screen.InitDirectDraw(&window, 64, 24, 32, 0, error)) << error;
  screen.AnalyzePixelFormat();
  screen.DrawToDDrawBack("MemorySurface", 0, 0, nullptr);
  screen.DDrawBackToPrimary(0);
  ASSERT_TRUE(plat::SaveDisplaySurfacePng(*screen.PrimarySurface, dir / "frame.png"));
  TMemoryStream golden;
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/font_text.png"));
  // Compares the PNG files byte for byte; a failure names the saved frame for inspection.
  EXPECT_TRUE(dir.ReadFile("frame.png") == golden.View()) << "see " << dir / "frame.png";
}

// Huge metrics from a damaged description used to overflow the width sums.
TEST(TZanFont, HugeMetricsHoldWidthsAndGlyphRectanglesAtTheIntegerLimits) {
  TZanFontEngine engine;
  auto graphic = std::make_shared<RecordingGraphic>();
  engine.Graphic = graphic;
  // B has X, Before, Width and After of 2e9. C has X 0 and Y, Before, Width and After of -2e9.
  // Height is 2e9.
  TMemoryStream stream("<ZanFont Name=\"F\" Height=\"2000000000\" Metrics=\"66:2000000000:0:2000000000:"
                       "2000000000:2000000000,67:0:-2000000000:-2000000000:-2000000000:-2000000000\"/>");
  engine.LoadFromStream(stream);
  auto& font = *dynamic_cast<TZanFont*>(engine.GetObjectByName("F"));
  // "BB" sums 12e9 and holds at INT32_MAX; "CC" sums -12e9 and holds at INT32_MIN.
  EXPECT_EQ(font.GetTextWidth(u"BB"), INT32_MAX);
  EXPECT_EQ(font.GetTextWidth(u"CC"), INT32_MIN);
  font.DrawText(2000000000, 0, 0, 255, u"BC", "", 0, 0, 0);
  ASSERT_EQ(graphic->Calls.size(), 1u);
  // Right and bottom edges are X + Width - 1 and Y + Height - 1, held at the limits. B's right
  // edge 4e9 - 1 holds at INT32_MAX, and C's is 0 - 2e9 - 1. B's point 2e9 + 2e9 holds at
  // INT32_MAX, and the pen stays there, so C lands at INT32_MAX - 2e9.
  EXPECT_EQ(graphic->Calls[0].Rects,
            (TRects{{2000000000, 0, INT32_MAX, 1999999999}, {0, -2000000000, -2000000001, -1}}));
  EXPECT_EQ(graphic->Calls[0].Points, (TPoints{{INT32_MAX, 0}, {INT32_MAX - 2000000000, 0}}));
  // Even at a width of 10, wrapping must keep both B's.
  const std::u16string wrapped = engine.WrapText("F", 10, u"B B");
  EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), u'B'), 2);
}
