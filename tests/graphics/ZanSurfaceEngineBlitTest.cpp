/*
 * Tests the blit and alpha operations of TZanSurfaceEngine on small surfaces built with the Blits
 * helper. Make takes per-pixel functions for colour and, optionally, alpha, and Fill gives a
 * constant. At and AlphaAt read values back. The tests check warnings for missing surfaces or
 * alpha planes, kernel choice by tint and alpha with worked numbers, and edge clipping. They also
 * check DrawReal's screen test, same-size copying, wrapping tiles, corner boxes, positions at the
 * integer limits and bump lighting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BlitFixture.h"
#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"

// Each operation runs twice: once with source "Nope" and existing D, once with existing S and
// destination "Gone". Each run must log exactly one warning naming the missing role.
TEST(TZanSurfaceEngine, BlitsWarnAboutTheFirstMissingSurface) {
  Blits b;
  b.Make("S", 4, 4, Fill(1), Fill(255));
  b.Make("D", 4, 4, Fill(2), Fill(255));
  TZanSurfaceEngine& e = b.Engine;
  const TRect r{0, 0, 2, 2};
  const struct {
    std::function<void(const std::string&, const std::string&)> Call;
    std::string Prefix;
  } ops[] = {
      {[&](auto& s, auto& d) { e.Draw(s, d, 0, 0, 255, 0, 0, nullptr, true, 1); }, "Draw(@,...)"},
      {[&](auto& s, auto& d) { e.DrawAdd(s, d, 0, 0, 9, 0, 0, &r, true, 1); }, "DrawAdd(@,...)"},
      {[&](auto& s, auto& d) { e.DrawReal(s, d, 0.5, 0, 255, 0, 0, nullptr, true, 1); }, "DrawReal(@,...)"},
      {[&](auto& s, auto& d) { e.DrawRealAdd(s, d, 0, 0, 255, 0, 0, nullptr, true, 1); }, "DrawRealAdd(@,...)"},
      {[&](auto& s, auto& d) { e.DrawFlat(s, d, 0, 0, nullptr, true, 1); }, "DrawFlat(@,...)"},
      {[&](auto& s, auto& d) { e.DrawFlatTile(s, d, 1, 1, true, 1); }, "DrawFlatTile(@,...)"},
      {[&](auto& s, auto& d) { e.DrawCorners(s, d, 0, 0, 4, 4, 255, 0, 0, true, 1); }, "DrawCorners(@,...)"},
      {[&](auto& s, auto& d) { e.CopyAlphaChannel(s, d, 0, 0, nullptr); }, "CopyAlphaChannel(@,...)"},
      {[&](auto& s, auto& d) { e.CopyAlphaChannel(s, d, 0, 0, nullptr, 7); }, "CopyAlphaChannel(@,...)"},
      {[&](auto& s, auto& d) { e.DrawFrame(s, d, 0, 0, 0, 64, 128, 255, false); }, "DrawFrame(@,...)"},
      {[&](auto& s, auto& d) { e.MoveBits(s, d); }, "MoveBits(@)"},
      {[&](auto& s, auto& d) { e.BlackAndWhite(s, d); }, "BlackAndWhite(@)"},
      {[&](auto& s, auto& d) { e.BlurAlphaChannel(s, d, 3); }, "BlurAlphaChannel(@,3)"},
  };
  for (const auto& op : ops) {
    for (const bool srcMissing : {true, false}) {
      const std::string src = srcMissing ? "Nope" : "S";
      const std::string dest = srcMissing ? "D" : "Gone";
      std::string call = op.Prefix;
      // Replaces '@' with the two names, giving for example "Draw(Nope,D,...)".
      call.replace(call.find('@'), 1, src + "," + dest);
      const std::string expected =
          "TZanSurfaceEngine." + call + (srcMissing ? " - Src" : " - Dest") + " Surface does not exists!";
      LogCapture log;
      op.Call(src, dest);
      EXPECT_EQ(log.Messages(), std::vector<std::string>{expected});
    }
  }
  // Every call failed, so D keeps its fill of 2.
  EXPECT_EQ(b.At("D", 0, 0), 2) << "nothing was drawn";
}

// With alpha 0 the blends return before looking up surfaces, so the missing "Nope" draws no
// warning.
TEST(TZanSurfaceEngine, ZeroAlphaEndsBlendsBeforeAnyLookup) {
  Blits b;
  b.Make("D", 4, 4, Fill(2), Fill(255));
  LogCapture log;
  b.Engine.Draw("Nope", "D", 0, 0, 0, 0, 0, nullptr, false, 0);
  b.Engine.DrawAdd("Nope", "D", 0, 0, 0, 0, 0, nullptr, false, 0);
  b.Engine.DrawReal("Nope", "D", 0, 0, 0, 0, 0, nullptr, false, 0);
  b.Engine.DrawRealAdd("Nope", "D", 0, 0, 0, 0, 0, nullptr, false, 0);
  EXPECT_EQ(log.Log().WarningsCount, 0);
}

// Each case logs exactly one message naming the surface without alpha. The checks after the loop
// show that no case changed colour, alpha or alpha presence.
TEST(TZanSurfaceEngine, AlphaOperationsWarnWhenAPlaneLacksAlpha) {
  Blits b;
  b.Make("A", 4, 4, Fill(10), Fill(200));
  b.Make("N", 4, 4, Fill(20));
  TZanSurfaceEngine& e = b.Engine;
  const struct {
    std::function<void()> Call;
    std::string Message;
  } cases[] = {
      {[&] { e.Draw("N", "A", 0, 0, 255, 0, 0, nullptr, false, 0); }, "Draw(N,A,...) - Src"},
      {[&] { e.CopyAlphaChannel("A", "N", 0, 0, nullptr); }, "CopyAlphaChannel(A,N,...) - Dest"},
      {[&] { e.BlurAlphaChannel("N", "A", 1); }, "BlurAlphaChannel(N,A,1) - Src"},
      {[&] { e.DrawFrame("A", "N", 0, 0, 0, 64, 128, 255, true); }, "DrawFrame(A,N,...) - Dest"},
      {[&] { e.SwapAlphaChannel("N"); }, "SwapAlphaChannel(N) -"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    c.Call();
    const std::string expected = "TZanSurfaceEngine." + c.Message + " Surface has no alpha channel!";
    EXPECT_EQ(log.Messages(), std::vector<std::string>{expected});
  }
  EXPECT_EQ(b.At("A", 0, 0), 10);
  EXPECT_EQ(b.AlphaAt("A", 0, 0), 200);
  EXPECT_EQ(b.At("N", 0, 0), 20);
  EXPECT_FALSE(e.FindSurface("N")->HasAlpha());
}

// The front ends pick the kernel by tint, then by full alpha; a lower alpha weighs the
// source's alpha by (a * G) >> 8.
TEST(TZanSurfaceEngine, BlendsChooseTheirKernelByTintAndAlpha) {
  // The source is 3 x 3 of 200 at full alpha, drawn at (1, 1) on a 3 x 3 destination of 100 with
  // alpha 7.
  const struct {
    bool Add;
    uint8_t Alpha, TintAmount;
    uint8_t Expected;
  } cases[] = {
      {false, 255, 0, 200},   // exact copy
      {false, 128, 0, 149},   // k = 127: (200 * 127 >> 8) + (100 * 128 >> 8)
      {false, 255, 255, 0},   // tinted fully to black, k = 254: (0 + 1 * 100) >> 8
      {true, 255, 0, 255},    // 100 + (200 * 255 >> 8) saturates
      {true, 128, 0, 199},    // 100 + (200 * 127 >> 8)
      {true, 255, 255, 100},  // tinted to black adds nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "add " << c.Add << " alpha " << int(c.Alpha) << " tint " << int(c.TintAmount));
    Blits b;
    b.Make("S", 3, 3, Fill(200), Fill(255));
    b.Make("D", 3, 3, Fill(100), Fill(7));
    if (c.Add)
      b.Engine.DrawAdd("S", "D", 1, 1, c.Alpha, 0, c.TintAmount, nullptr, false, 0);
    else
      b.Engine.Draw("S", "D", 1, 1, c.Alpha, 0, c.TintAmount, nullptr, false, 0);
    EXPECT_EQ(b.At("D", 1, 1), c.Expected);
    EXPECT_EQ(b.At("D", 0, 0), 100) << "outside the placed picture";
    EXPECT_EQ(b.AlphaAt("D", 1, 1), 7) << "destination alpha is kept";
  }
}

// Source column x holds x + 1. Placed at x -10, its first ten columns are clipped: D column 0 gets
// source column 10 (11), D 89 gets column 99 (100), and D 90 is past the picture.
TEST(TZanSurfaceEngine, DrawClipsAtTheLeftEdge) {
  Blits b;
  b.Make(
      "S", 100, 2, [](int32_t x, int32_t) { return uint8_t(x + 1); }, Fill(255));
  b.Make("D", 120, 2, Fill(0), Fill(255));
  b.Engine.Draw("S", "D", -10, 0, 255, 0, 0, nullptr, true, 1);
  EXPECT_EQ(b.At("D", 0, 0), 11);
  EXPECT_EQ(b.At("D", 89, 1), 100);
  EXPECT_EQ(b.At("D", 90, 0), 0);
}

// D is 1600 wide, yet a picture at x 900 draws nothing while one at 700 does, so the position is
// tested against a narrower logical screen rather than the destination.
TEST(TZanSurfaceEngine, DrawRealTestsThePositionAgainstTheLogicalScreen) {
  Blits b;
  b.Make("S", 8, 8, Fill(200), Fill(255));
  b.Make("D", 1600, 10, Fill(0), Fill(255));
  b.Engine.DrawReal("S", "D", 900, 0, 255, 0, 0, nullptr, false, 0);
  b.Engine.DrawReal("S", "D", 700, 0, 255, 0, 0, nullptr, false, 0);
  EXPECT_EQ(b.At("D", 905, 3), 0);
  // Whole positions weigh only the pixel to the right and below by 255: c = 199, A = 254.
  EXPECT_EQ(b.At("D", 700, 0), 197);
  EXPECT_EQ(b.At("D", 707, 0), 0) << "the last column gives no pixel of its own";
}

// Same receives S's colour, (2, 1) = 2 + 10 * 1 = 12, and keeps its own alpha of 60. Other has a
// different shape and is left untouched without a warning.
TEST(TZanSurfaceEngine, MoveBitsCopiesColourBetweenSurfacesOfOneSize) {
  Blits b;
  b.Make(
      "S", 3, 2, [](int32_t x, int32_t y) { return uint8_t(x + 10 * y); }, Fill(9));
  b.Make("Same", 3, 2, Fill(50), Fill(60));
  b.Make("Other", 2, 3, Fill(50));
  LogCapture log;
  b.Engine.MoveBits("S", "Same");
  b.Engine.MoveBits("S", "Other");
  EXPECT_EQ(b.At("Same", 2, 1), 12);
  EXPECT_EQ(b.AlphaAt("Same", 2, 1), 60);
  EXPECT_EQ(b.At("Other", 1, 2), 50);
  EXPECT_EQ(log.Log().WarningsCount, 0);
}

// A scroll of (1, 2) wraps, so D(x, y) = S((x - 1) mod 4, (y - 2) mod 3). For example, D(0, 0) =
// S(3, 1) = 1 + 3 + 4 = 8.
TEST(TZanSurfaceEngine, DrawFlatTileScrollsWithWrapAround) {
  Blits b;
  const auto code = [](int32_t x, int32_t y) { return uint8_t(1 + x + 4 * y); };
  b.Make("S", 4, 3, code);
  b.Make("D", 4, 3, Fill(0));
  b.Engine.DrawFlatTile("S", "D", 1, 2, false, 0);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(b.At("D", x, y), code((x + 3) % 4, (y + 1) % 3)) << x << "," << y;
}

// The box starts at x 2 with the given width and height 4. Lit columns on row 1 show that odd
// widths are rounded down to even: 1 gives 0, 41 gives 40. The left half comes from the source's
// 100 side and the right from its 200 side.
TEST(TZanSurfaceEngine, DrawCornersFillsAnEvenPartOfTheBox) {
  const struct {
    int32_t Width;
    int32_t Columns;
  } cases[] = {{1, 0}, {41, 40}, {6, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    Blits b;
    b.Make(
        "S", 50, 10, [](int32_t x, int32_t) { return uint8_t(x < 25 ? 100 : 200); }, Fill(255));
    b.Make("D", 60, 10, Fill(0), Fill(255));
    b.Engine.DrawCorners("S", "D", 2, 0, c.Width, 4, 255, 0, 0, false, 0);
    int32_t columns = 0;
    for (int32_t x = 0; x < 60; ++x) columns += b.At("D", x, 1) != 0;
    EXPECT_EQ(columns, c.Columns);
    if (c.Columns > 0) {
      EXPECT_EQ(b.At("D", 2, 3), 100) << "left corners from the source's left edge";
      EXPECT_EQ(b.At("D", 1 + c.Columns, 3), 200) << "right corners from its right edge";
    }
  }
}

// Positions at the ends of the integer range overflowed while the parts were worked out: a
// particle far left reaches DrawFlatTile at INT32_MIN, widget coordinates reach DrawCorners near
// INT32_MAX. Such parts lie outside the destination and draw nothing.
TEST(TZanSurfaceEngine, TilesAndCornersAtTheEndsOfTheIntegerRangeDrawNothing) {
  const struct {
    int32_t X, Y;
  } cases[] = {{INT32_MIN, 0}, {0, INT32_MIN}, {INT32_MIN, INT32_MIN}, {INT32_MAX - 1, 0}, {0, INT32_MAX - 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    Blits b;
    b.Make("S", 4, 3, Fill(90), Fill(255));
    b.Make("D", 4, 3, Fill(0), Fill(255));
    // A tile scrolled by nearly INT32_MAX wraps back onto the destination; only the low end overflowed.
    if (c.X < 0 || c.Y < 0) b.Engine.DrawFlatTile("S", "D", c.X, c.Y, false, 0);
    b.Engine.DrawCorners("S", "D", c.X, c.Y, 4, 4, 255, 0, 0, false, 0);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(b.At("D", x, y), 0) << x << "," << y;
  }
}

// GetSurfaceSize writes width and height into the point, or 0, 0 and a warning for a missing name.
// SwapAlphaChannel exchanges each colour byte with its alpha, turning colour 1 / alpha 2 into 2 /
// 1.
TEST(TZanSurfaceEngine, GetSurfaceSizeAndSwapAlphaChannel) {
  Blits b;
  b.Make("S", 5, 3, Fill(1), Fill(2));
  TPoint size{7, 7};
  b.Engine.GetSurfaceSize("S", size);
  EXPECT_EQ(size, (TPoint{5, 3}));
  {
    LogCapture log;
    b.Engine.GetSurfaceSize("Nope", size);
    EXPECT_EQ(size, (TPoint{0, 0}));
    EXPECT_TRUE(log.Contains("TZanSurfaceEngine.GetSurfaceSize(Nope) - Surface does not exists!"));
    b.Engine.SwapAlphaChannel("Nope");
    EXPECT_TRUE(log.Contains("TZanSurfaceEngine.SwapAlphaChannel(Nope) - Surface does not exists!"));
  }
  b.Engine.SwapAlphaChannel("S");
  EXPECT_EQ(b.At("S", 4, 2), 2);
  EXPECT_EQ(b.AlphaAt("S", 4, 2), 1);
}

// With all three names missing, only Bump is reported, and each later case reports the first
// missing name. Surfaces are checked in argument order, and a lookup stops at the first failure,
// for both forms.
TEST(TZanSurfaceEngine, DrawBumpWarnsInArgumentOrder) {
  Blits b;
  b.Make("B", 2, 2, Fill(0), Fill(255));
  b.Make("L", 2, 2, Fill(0));
  b.Make("D", 2, 2, Fill(0));
  const struct {
    std::string Bump, Light, Dest, Role;
  } cases[] = {{"x", "y", "z", "Bump"}, {"B", "y", "z", "Light"}, {"B", "L", "z", "Dest"}};
  for (const auto& c : cases) {
    for (const bool flat : {false, true}) {
      LogCapture log;
      if (flat)
        b.Engine.DrawBumpFlat(c.Bump, c.Light, c.Dest, 0, 0, 1, 1, nullptr, true, 1);
      else
        b.Engine.DrawBump(c.Bump, c.Light, c.Dest, 0, 0, 1, 1, nullptr, true, 1);
      const std::string expected = std::string("TZanSurfaceEngine.") + (flat ? "DrawBumpFlat(" : "DrawBump(") +
                                   c.Bump + "," + c.Light + "," + c.Dest + ",...) - " + c.Role +
                                   " Surface does not exists!";
      EXPECT_EQ(log.Messages(), std::vector<std::string>{expected});
    }
  }
}

// A flat normal map copies the light picture shifted by the light's position; the masked form
// passes over normal-map pixels whose alpha is below 9.
TEST(TZanSurfaceEngine, DrawBumpCopiesTheLightThroughTheNormalMap) {
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat);
    Blits b;
    b.Make("B", 4, 4, Fill(0), [](int32_t x, int32_t) { return uint8_t(x == 0 ? 8 : 255); });
    b.Make("L", 8, 8, [](int32_t x, int32_t y) { return uint8_t(10 * y + x); });
    b.Make("D", 4, 4, Fill(0));
    // halfW 4, halfH 3: the light's pixel (u + 1, v) lands on (u, v); its row 0 is never fetched.
    if (flat)
      b.Engine.DrawBumpFlat("B", "L", "D", 0, 0, 3, 3, nullptr, true, 1);
    else
      b.Engine.DrawBump("B", "L", "D", 0, 0, 3, 3, nullptr, true, 1);
    // The light's pixel is 10 * y + x, so D(2, 3) takes L(3, 3) = 33, while D(2, 0) stays 0.
    EXPECT_EQ(b.At("D", 2, 3), 33);
    EXPECT_EQ(b.At("D", 2, 0), 0);
    // Bump column 0 has alpha 8, below 9: the masked DrawBump skips it, while DrawBumpFlat still
    // copies L(1, 1) = 11.
    EXPECT_EQ(b.At("D", 0, 1), flat ? 11 : 0);
  }
}
