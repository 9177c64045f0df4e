/*
 * Tests TZanInterfaceMethods, the drawing interface a TZanSurfaceEngine exposes as
 * GraphicInterface, against real surfaces drawn by the plain kernels. Fixture makes a black 12 x 8
 * "MemorySurface" the default target and a 4 x 2 opaque white "Glyphs" picture. Tests draw through
 * the interface and read back red bytes with Red. They cover the empty-target rule, inclusive
 * glyph rectangles, rectangle outlines, surface replacement, effect calls when no effect exists,
 * and copying alpha under a picture.
 */
#include "graphics/ZanInterfaceMethods.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/LogCapture.h"
#include "support/PlainProcessor.h"

namespace {

// "MemorySurface" 12 x 8, black, as the default target; "Glyphs" 4 x 2, opaque white.
struct Fixture {
  // graphic is declared after engine, so it binds to the engine's interface only once the engine
  // is built.
  Fixture() : engine(PlainProcessor()), graphic(*engine.GraphicInterface) {
    engine.CreateSurface("MemorySurface", 12, 8, "", 0, true, 0);
    engine.FillSurfaceByValue("MemorySurface", 0);
    engine.CreateSurface("Glyphs", 4, 2, "", 0, true, 255);
    engine.FillSurfaceByValue("Glyphs", 255);
    graphic.DefaultTarget = "MemorySurface";
  }
  // Pixels are packed three bytes each, so red sits at (y * Width + x) * 3.
  uint8_t Red(int32_t x, int32_t y, const std::string& name = "MemorySurface") const {
    const TZanSurface& s = *engine.FindSurface(name);
    return s.Pixels[size_t(y * s.Width + x) * 3];
  }
  TZanSurfaceEngine engine;
  TZanInterfaceMethods& graphic;
};

}  // namespace

// With no display made, the interface reports the checked defaults, including an 800 x 600 screen.
TEST(TZanInterfaceMethods, StartsWithTheEnginesDefaults) {
  TZanSurfaceEngine engine(PlainProcessor());
  ASSERT_NE(engine.GraphicInterface, nullptr);
  EXPECT_EQ(engine.GraphicInterface->Engine, &engine);
  EXPECT_EQ(engine.GraphicInterface->DefaultTarget, "");
  EXPECT_FALSE(engine.GraphicInterface->UpdateCells);
  EXPECT_EQ(engine.GraphicInterface->CellFlag, 16);
  int32_t w = 0, h = 0;
  engine.GraphicInterface->GetScreenSize(w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
}

// The 4 x 2 picture placed at (1, 1) covers x 1..4, so (5, 1) stays black.
TEST(TZanInterfaceMethods, AnEmptyTargetMeansTheDefaultTarget) {
  Fixture f;
  f.graphic.Draw("Glyphs", 1, 1, "", 255, nullptr, 0, 0);
  EXPECT_EQ(f.Red(1, 1), 255);
  EXPECT_EQ(f.Red(5, 1), 0);
  f.graphic.Draw("", 6, 1, "", 255, nullptr, 0, 0);  // no picture: nothing, not even a warning
  EXPECT_EQ(f.Red(6, 1), 0);

  LogCapture log;
  // With the default cleared, "" reaches the engine as a surface name and draws a warning.
  f.graphic.DefaultTarget.clear();
  f.graphic.Draw("Glyphs", 1, 1, "", 255, nullptr, 0, 0);
  EXPECT_EQ(log.Log().WarningsCount, 1);  // the engine reports the surface named ""
}

// Each rectangle is inclusive, with right and bottom edges that belong to it, and pairs with the
// point at the same index.
TEST(TZanInterfaceMethods, DrawCharsTakesInclusiveRectanglesAndMatchingPoints) {
  Fixture f;
  // Rectangles and points of different lengths draw nothing.
  f.graphic.DrawChars("Glyphs", {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}}, {{0, 0}, {2, 0}}, "", 0, 0, 255);
  for (int32_t x = 0; x < 12; ++x) EXPECT_EQ(f.Red(x, 0), 0) << x;
  // (0, 0)-(1, 1) inclusive is a 2 x 2 block.
  f.graphic.DrawChars("Glyphs", {{0, 0, 1, 1}, {0, 0, 0, 0}}, {{3, 2}, {9, 6}}, "", 0, 0, 255);
  for (auto [x, y, lit] : {std::tuple{3, 2, true}, {4, 3, true}, {5, 2, false}, {3, 4, false}, {9, 6, true},
                           {10, 6, false}, {9, 7, false}})
    EXPECT_EQ(f.Red(x, y), lit ? 255 : 0) << x << "," << y;
  // A rectangle ending at the integer limit (a font's absurd metrics) draws the picture clipped.
  f.engine.FillSurfaceByValue("MemorySurface", 0);
  // Clipped to the 4 x 2 picture placed at (1, 1), the rectangle lights x 1..4 and y 1..2.
  f.graphic.DrawChars("Glyphs", {{0, 0, INT32_MAX, INT32_MAX}}, {{1, 1}}, "", 0, 0, 255);
  EXPECT_EQ(f.Red(4, 2), 255);
  EXPECT_EQ(f.Red(5, 2), 0);
}

// A filled {2, 2, 6, 5} covers x 2..5 and y 2..4, excluding its right and bottom edges, while the
// outline also reaches x 6 and y 5. The interior pixel (4, 3) stays black.
TEST(TZanInterfaceMethods, OutlineReachesOneBeyondTheFilledRectangle) {
  Fixture f;
  f.graphic.DrawRect({2, 2, 6, 5}, true, "", 0x0000FF, 255);
  EXPECT_GT(f.Red(5, 4), 250);
  EXPECT_EQ(f.Red(6, 3), 0);
  EXPECT_EQ(f.Red(3, 5), 0);
  f.engine.FillSurfaceByValue("MemorySurface", 0);
  f.graphic.DrawRect({2, 2, 6, 5}, false, "", 0x0000FF, 255);
  for (auto [x, y] : {std::pair{2, 2}, {6, 2}, {6, 3}, {6, 5}, {4, 5}, {2, 4}})
    EXPECT_GT(f.Red(x, y), 0) << x << "," << y;
  EXPECT_EQ(f.Red(4, 3), 0);
}

// CreateSurface on an existing name gives a new 7 x 3 surface without alpha. GetPictureSize on a
// missing name writes 0 x 0 and logs nothing.
TEST(TZanInterfaceMethods, CreateSurfaceReplacesAndPictureSizeOfAMissingNameIsSilent) {
  Fixture f;
  LogCapture log;
  f.graphic.CreateSurface("Glyphs", 7, 3, "", 0, false, 0);
  int32_t w = -1, h = -1;
  f.graphic.GetPictureSize("Glyphs", w, h);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 3);
  EXPECT_FALSE(f.engine.FindSurface("Glyphs")->HasAlpha());
  f.graphic.GetPictureSize("Missing", w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_TRUE(log.Messages().empty());
}

// With no effect made, UpdateEffect returns false even for an empty name, and restarting or
// drawing stays silent. Only SetResourceForEffect logs.
TEST(TZanInterfaceMethods, EffectOperationsFindNoTemplateYet) {
  Fixture f;
  LogCapture log;
  EXPECT_FALSE(f.graphic.UpdateEffect("Sparkle", plat::Tick(100)));
  EXPECT_FALSE(f.graphic.UpdateEffect("", plat::Tick(100)));
  f.graphic.ReStartEffect("Sparkle", plat::Tick(100));
  f.graphic.DrawEffect("Sparkle", 0, 0);
  EXPECT_TRUE(log.Messages().empty());
  f.graphic.SetResourceForEffect("Sparkle", "Picture", "Star");
  EXPECT_TRUE(
      log.Contains("TZanInterfaceMethods.SetResourceForEffect(Sparkle,Picture,Star) - Effect does not exists!"));
}

// Under the picture's 4 x 2 area at (2, 1), the destination alpha takes the source's 200. x 6 lies
// just right of it and keeps 0.
TEST(TZanInterfaceMethods, DrawWithAlphaGivesDestTheSourceAlphaUnderThePicture) {
  Fixture f;
  f.engine.FillAlphaChannelByValue("Glyphs", 200, nullptr);
  f.graphic.DrawWithAlpha("Glyphs", "MemorySurface", 2, 1, 255, 0, 0);
  const TZanSurface& dest = *f.engine.FindSurface("MemorySurface");
  EXPECT_EQ(dest.Alpha[size_t(1 * 12 + 2) * 3], 200);
  EXPECT_EQ(dest.Alpha[size_t(1 * 12 + 6) * 3], 0);
  EXPECT_GT(f.Red(2, 1), 0);  // the picture blended on top
  EXPECT_EQ(f.Red(6, 1), 0);

  // Without both alpha planes the swaps would put colour where alpha belongs.
  LogCapture log;
  f.engine.CreateSurface("Flat", 2, 2, "", 0, false, 0);
  f.engine.FillSurfaceByValue("Flat", 90);
  // Flat has no alpha plane, so the call changes neither the colour nor the alpha at (8, 4) and
  // logs one message.
  f.graphic.DrawWithAlpha("Flat", "MemorySurface", 8, 4, 255, 0, 0);
  EXPECT_EQ(f.engine.FindSurface("MemorySurface")->Alpha[size_t(4 * 12 + 8) * 3], 0);
  EXPECT_EQ(f.Red(8, 4), 0);
  EXPECT_TRUE(log.Contains(
      "TZanInterfaceMethods.DrawWithAlpha(Flat,MemorySurface) - Surface does not exists or has no alpha channel!"));
}
