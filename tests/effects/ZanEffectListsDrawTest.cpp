#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "EffectListsFixture.h"
#include "core/MemoryStream.h"
#include "core/Random.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using fxtest::EffectFixture;
using fxtest::OneSystem;
using fxtest::SetParam;
using fxtest::TRgb;

namespace {

constexpr int32_t Position = TZanParticleTemplate::ParamPosition;
constexpr int32_t Alpha = TZanParticleTemplate::ParamAlpha;
constexpr int32_t Colour = TZanParticleTemplate::ParamColor;
constexpr int32_t ColourValue = TZanParticleTemplate::ParamColorValue;
constexpr int32_t Frame = TZanParticleTemplate::ParamFrame;
constexpr int32_t Size = TZanParticleTemplate::ParamSize;
constexpr int32_t Extra = 6;  // the first parameter after the standard ones

// A 4 x 4 texture whose alpha grows to the right and whose colour grows downwards.
TRgb Gradient(int32_t x, int32_t y) {
  return TRgb{uint8_t(60 * y + 10), uint8_t(200 - 40 * y), uint8_t(30 * x), uint8_t(60 * x + 60)};
}

// A row of 8 frames 4 x 4 (32 x 4), or a grid 16 x 8 of 4 frames a row: frame k is grey 20 + 25 k.
TRgb Frames(int32_t x, int32_t y, int32_t perRow, int32_t cell) {
  const int32_t frame = (y / cell) * perRow + x / cell;
  const uint8_t grey = uint8_t(20 + 25 * frame);
  return TRgb{grey, grey, grey, 255};
}

// The smallest rectangle of "MemorySurface" holding every pixel that is no longer black.
TRect Painted(const EffectFixture& f) {
  const TZanSurface& s = f.Surface("MemorySurface");
  TRect r{s.Width, s.Height, -1, -1};
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x) {
      const size_t at = size_t(y * s.Width + x) * 3;
      if (s.Pixels[at] == 0 && s.Pixels[at + 1] == 0 && s.Pixels[at + 2] == 0) continue;
      r.Left = std::min(r.Left, x), r.Top = std::min(r.Top, y);
      r.Right = std::max(r.Right, x + 1), r.Bottom = std::max(r.Bottom, y + 1);
    }
  return r;
}

bool Untouched(const EffectFixture& f) { return Painted(f).Right < 0; }

}  // namespace

// The alpha, tint colour and tint amount a particle draws with, compared with the blit the
// engine makes with those values; an alpha outside 0..1 is clamped before it becomes a byte.
TEST(TZanEffectLists, ParticleAlphaAndTintReachTheBlit) {
  struct Case {
    float alpha;
    TVector colour;
    float colourValue;
    int32_t expectedAlpha;  // -1: nothing is drawn
    uint32_t expectedTint;
    uint8_t expectedAmount;
  };
  const Case cases[] = {
      {0.5f, {255, 128, 0}, 0, 128, 0x0080FF, 0},  // 127.5 rounds to the even 128
      {2.0f, {255, 255, 255}, 0, 255, 0xFFFFFF, 0},
      {300.0f, {255, 255, 255}, 0, -1, 0, 0},  // reset to 0 in the particle
      {-0.1f, {255, 255, 255}, 0, -1, 0, 0},   // a fade overshooting below 0 stays invisible
      {1.0f, {300, 64.9f, 1}, 0.5f, 255, 0x01402C, 128},
      {1.0f, {0, 0, 255}, 1.7f, 255, 0xFF0000, 255},
      {1.0f, {0, 0, 255}, -0.3f, 255, 0xFF0000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    EffectFixture f;
    f.MakeTexture("Grad", 4, 4, Gradient);
    f.AddTemplate("Fx", OneSystem("Grad", 0, 1));
    TZanParticleEffect& effect = f.Run("Fx");
    SetParam(effect, 0, Position, {100, 50, 0});
    SetParam(effect, 0, Alpha, {c.alpha, 0, 0});
    SetParam(effect, 0, Colour, c.colour);
    SetParam(effect, 0, ColourValue, {c.colourValue, 0, 0});
    f.Draw(effect);
    if (c.alpha > 255) {
      EXPECT_EQ(effect.GetParticleSystem(0)->GetParticle(0)->GetAlpha(), 0.0f);
    }
    if (c.expectedAlpha < 0) {
      EXPECT_TRUE(Untouched(f));
      continue;
    }
    f.engine.CreateSurface("Expected", 800, 600, "", 0, false, 0);
    f.engine.FillSurfaceByValue("Expected", 0);
    f.engine.Draw("Grad", "Expected", 98, 48, uint8_t(c.expectedAlpha), c.expectedTint, c.expectedAmount, nullptr,
                  false, 0);
    EXPECT_FALSE(Untouched(f));
    EXPECT_TRUE(f.Surface("Expected").Pixels == f.Surface("MemorySurface").Pixels);
  }
}

// OutputMode mod 100 picks the blit; unknown modes draw nothing.
TEST(TZanEffectLists, OutputModesPickTheirBlit) {
  const double dx = double(100.3f) - 8, dy = double(50.6f) - 4;  // the centre minus half the texture
  const TColor tint = 0x1E140A;
  using Expected = std::function<void(TZanSurfaceEngine&)>;
  const Expected none = [](TZanSurfaceEngine&) {};
  const std::pair<int32_t, Expected> cases[] = {
      {0, [&](TZanSurfaceEngine& e) { e.Draw("Grad", "Expected", 92, 47, 191, tint, 51, nullptr, false, 0); }},
      {1, [&](TZanSurfaceEngine& e) { e.DrawAdd("Grad", "Expected", 92, 47, 191, tint, 51, nullptr, false, 0); }},
      {2, [&](TZanSurfaceEngine& e) { e.DrawShader("Grad", "Expected", 92, 47, 255, nullptr, false, 0); }},
      {102, [&](TZanSurfaceEngine& e) { e.DrawShader("Grad", "Expected", 92, 47, 255, nullptr, false, 0); }},
      {10, [&](TZanSurfaceEngine& e) { e.DrawReal("Grad", "Expected", dx, dy, 191, tint, 51, nullptr, false, 0); }},
      {11, [&](TZanSurfaceEngine& e) { e.DrawRealAdd("Grad", "Expected", dx, dy, 191, tint, 51, nullptr, false, 0); }},
      {4, none},
      {12, none},
      {-1, none},
  };
  for (const auto& [mode, expected] : cases) {
    SCOPED_TRACE(mode);
    EffectFixture f;
    // The shader lights whole groups of eight columns.
    f.MakeTexture("Grad", 16, 8, [](int32_t x, int32_t y) {
      return TRgb{uint8_t(x * 15), uint8_t(y * 30), 90, uint8_t(100 + x * 9)};
    });
    f.engine.CreateShaderOfSurface("Grad");
    f.AddTemplate("Fx", OneSystem("Grad", mode, 1));
    TZanParticleEffect& effect = f.Run("Fx");
    SetParam(effect, 0, Position, {100.3f, 50.6f, 0});
    SetParam(effect, 0, Alpha, {0.75f, 0, 0});
    SetParam(effect, 0, Colour, {10, 20, 30});
    SetParam(effect, 0, ColourValue, {0.2f, 0, 0});
    // A grey ground, since the shader lights what is already there.
    f.engine.FillSurfaceByValue("MemorySurface", 100);
    f.engine.CreateSurface("Expected", 800, 600, "", 0, false, 0);
    f.engine.FillSurfaceByValue("Expected", 100);
    expected(f.engine);
    f.Draw(effect);
    const TSurfacePlane& drawn = f.Surface("MemorySurface").Pixels;
    EXPECT_TRUE(f.Surface("Expected").Pixels == drawn);
    const bool untouched = std::all_of(drawn.begin(), drawn.end(), [](uint8_t v) { return v == 100; });
    EXPECT_EQ(untouched, mode == 4 || mode == 12 || mode == -1);
  }
}

// Frames of a one-row sheet and of a grid, centred on the particle; a frame outside the sheet
// and a FramePerLine below 1 neither read outside the texture nor divide by zero.
TEST(TZanEffectLists, SheetFramesPickTheirCell) {
  struct Case {
    const char* name;
    int32_t width, height, perRow;
    std::string settings;
    float frame;
    float framesPerLine;  // 0: no FramePerLine parameter
    TRect painted;        // empty: nothing drawn
    uint8_t grey;
  };
  const Case cases[] = {
      {"row frame 3", 32, 4, 8, "<FrameCount>8</FrameCount>", 3, 0, {98, 48, 102, 52}, 95},
      {"row frame 7", 32, 4, 8, "<FrameCount>8</FrameCount>", 7, 0, {98, 48, 102, 52}, 195},
      {"row frame 8", 32, 4, 8, "<FrameCount>8</FrameCount>", 8, 0, {}, 0},
      {"row frame -1", 32, 4, 8, "<FrameCount>8</FrameCount>", -1, 0, {}, 0},
      // The grid cell loses its last column and row: 3 x 3 pixels from the 4 x 4 cell.
      {"grid frame 5", 16, 8, 4, "<FrameCount>8</FrameCount>", 5, 4, {98, 48, 101, 51}, 145},
      {"grid frame 9", 16, 8, 4, "<FrameCount>8</FrameCount>", 9, 4, {}, 0},
      {"FramePerLine 0", 32, 4, 8, "<FrameCount>8</FrameCount>", 2, 0.5f, {98, 48, 102, 52}, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectFixture f;
    const int32_t perRow = c.perRow;
    f.MakeTexture("Sheet", c.width, c.height, [perRow](int32_t x, int32_t y) { return Frames(x, y, perRow, 4); });
    const std::string params = c.framesPerLine > 0 ? R"(<Parameter Name="FramePerLine" Dim="1"/>)" : "";
    f.AddTemplate("Fx", OneSystem("Sheet", 0, 1, params, c.settings));
    TZanParticleEffect& effect = f.Run("Fx");
    SetParam(effect, 0, Position, {100, 50, 0});
    SetParam(effect, 0, Frame, {c.frame, 0, 0});
    if (c.framesPerLine > 0) SetParam(effect, 0, Extra, {c.framesPerLine, 0, 0});
    f.Draw(effect);
    const TRect painted = Painted(f);
    if (c.painted.Right == 0) {
      EXPECT_TRUE(Untouched(f));
      continue;
    }
    EXPECT_EQ(painted, c.painted);
    EXPECT_EQ(f.Red(c.painted.Left, c.painted.Top), c.grey);
  }
}

// Rotation and zoom go through the rotation buffer and come out centred on the particle; a
// square that would not fit the buffer draws nothing instead of reaching past it.
TEST(TZanEffectLists, RotatedAndZoomedParticlesStayCentred) {
  struct Case {
    const char* name;
    float zoom;
    float angleRad;
    int32_t side;  // expected size of the painted square, +-2 pixels; 0: nothing drawn
  };
  const Case cases[] = {
      {"half", 0.5f, 0, 50},
      {"double", 2.0f, 0, 200},
      {"quarter turn", 1.0f, float(M_PI / 2), 100},
      {"eighth turn", 1.0f, float(M_PI / 4), 141},
      {"larger than the buffer", 20.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectFixture f;
    f.MakeWhite("Pic", 100, 100);
    f.AddTemplate("Fx", OneSystem("Pic", 0, 1, fxtest::SizeMorph + fxtest::RotationParam));
    TZanParticleEffect& effect = f.Run("Fx");
    SetParam(effect, 0, Position, {400, 300, 0});
    SetParam(effect, 0, Size, {c.zoom, c.zoom, 0});
    SetParam(effect, 0, Extra, {c.angleRad, 0, 0});
    f.Draw(effect);
    if (c.side == 0) {
      EXPECT_TRUE(Untouched(f));
      continue;
    }
    const TRect p = Painted(f);
    EXPECT_NEAR(p.Right - p.Left, c.side, 2);
    EXPECT_NEAR(p.Bottom - p.Top, c.side, 2);
    EXPECT_NEAR((p.Left + p.Right) / 2.0, 400, 1.5);
    EXPECT_NEAR((p.Top + p.Bottom) / 2.0, 300, 1.5);
  }
}

TEST(TZanEffectLists, RotatedSheetFrameTooLargeForTheBufferDrawsNothing) {
  EffectFixture f;
  f.MakeTexture("Sheet", 32, 4, [](int32_t x, int32_t y) { return Frames(x, y, 8, 4); });
  f.AddTemplate("Fx", OneSystem("Sheet", 0, 2, fxtest::SizeMorph + fxtest::RotationParam,
                                "<FrameCount>8</FrameCount>"));
  TZanParticleEffect& effect = f.Run("Fx");
  SetParam(effect, 0, Position, {400, 300, 0});
  SetParam(effect, 0, Size, {300, 300, 0});  // a square of 1698 pixels
  SetParam(effect, 1, Position, {100, 100, 0});
  SetParam(effect, 1, Size, {2, 2, 0});
  SetParam(effect, 1, Frame, {2, 0, 0});
  f.Draw(effect);
  const TRect p = Painted(f);
  EXPECT_NEAR((p.Left + p.Right) / 2.0, 100, 1.5);  // only the second particle shows
  EXPECT_NEAR(p.Right - p.Left, 8, 2);
  EXPECT_EQ(f.Red(100, 100), 70);
}

// A rotated sheet frame whose square misses the target is not turned into the buffer, and the
// picture the buffer still holds from the particle before is not drawn in its place.
TEST(TZanEffectLists, RotatedSheetFrameOffTheTargetDrawsNoOtherPicture) {
  EffectFixture f;
  f.MakeWhite("Sheet", 512, 64);  // 8 frames of 64 x 64: a square of 91
  f.AddTemplate("Fx", OneSystem("Sheet", 0, 2, fxtest::SizeMorph + fxtest::RotationParam,
                                "<FrameCount>8</FrameCount>"));
  TZanParticleEffect& effect = f.Run("Fx");
  SetParam(effect, 0, Position, {100, 100, 0});
  SetParam(effect, 0, Size, {1, 1, 0});
  SetParam(effect, 0, Extra, {float(M_PI / 4), 0, 0});
  // The square tested starts at x 801, right of the target; the picture would start at 788.
  SetParam(effect, 1, Position, {833, 300, 0});
  SetParam(effect, 1, Size, {1, 1, 0});
  f.Draw(effect);
  const TRect p = Painted(f);
  EXPECT_NEAR((p.Left + p.Right) / 2.0, 100, 1.5);
  EXPECT_LT(p.Right, 200);
}

// A particle whose position is not a number is passed over, and starts no segment.
TEST(TZanEffectLists, LineModeJoinsConsecutiveCentres) {
  EffectFixture f;
  f.MakeWhite("Dot", 2, 2);
  f.AddTemplate("Fx", OneSystem("Dot", 3, 4));
  TZanParticleEffect& effect = f.Run("Fx");
  SetParam(effect, 0, Position, {NAN, NAN, 0});
  SetParam(effect, 1, Position, {100, 100, 0});
  SetParam(effect, 2, Position, {200, 100, 0});
  SetParam(effect, 3, Position, {200, 200, 0});
  f.Draw(effect);
  EXPECT_EQ(f.Red(50, 50), 0);
  EXPECT_GT(f.Red(150, 100), 0);
  EXPECT_GT(f.Red(200, 150), 0);
  EXPECT_EQ(f.Red(150, 150), 0);  // no segment from the third back to the first
  EXPECT_EQ(f.Red(100, 150), 0);
}

// Mode 5 lights the previous system's picture; with no particle in that system there is no
// place to draw it, and nothing is read or drawn. As 905 the bump system is also the canvas of
// the others: they draw into the rotation buffer and only the lit copy reaches the target.
// Bump particles far left (rounded to INT32_MIN) once overflowed while the normal map scrolled.
TEST(TZanEffectLists, BumpSystemLightsThePreviousSystemsPicture) {
  struct Case {
    int32_t mode;
    TRect painted;  // with a particle in the previous system
    float bumpX;    // where the bump system's particles are
  };
  // The light system covers (292, 192, 308, 208) centred on its particle; the lit copy has its
  // top-left corner there.
  const Case cases[] = {{5, {292, 192, 316, 216}, 0},
                        {905, {300, 200, 316, 216}, 0},
                        {5, {292, 192, 316, 216}, -2.2e9f},
                        {5, {292, 192, 316, 216}, -1e30f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.bumpX));
    EffectFixture f;
    f.MakeWhite("Light", 16, 16);
    f.MakeTexture("Bump", 8, 8, [](int32_t x, int32_t y) { return TRgb{uint8_t(x * 30), uint8_t(y * 30), 0, 255}; });
    const std::string xml = fxtest::EffectXml(
        "", "", R"(<Particle Name="P"/>)",
        R"(<ParticleSystem Name="A" Template="P"><InitParticles>0</InitParticles><Resource>Light</Resource></ParticleSystem>
           <ParticleSystem Name="B" Template="P"><InitParticles>2</InitParticles><Resource>Bump</Resource>
           <OutputMode>)" +
            std::to_string(c.mode) + "</OutputMode></ParticleSystem>");
    f.AddTemplate("Fx", xml);
    f.fx.CreateSurfacesForEffectFromFiles("Fx", "");  // nothing to load; the companions are made below
    f.engine.CreateSurfaceAsCopy("Bump_BumpTMP", "Light");
    f.engine.CreateSurfaceAsCopy("Bump_BumpCopyTMP", "Light");
    f.engine.CreateSurfaceAsCopy("Bump_Buffer", "Light");
    TZanParticleEffect& effect = f.Run("Fx");
    for (int32_t p = 0; p < 2; ++p) SetParam(effect, p, Position, {c.bumpX, 0, 0}, 1);
    f.Draw(effect);
    EXPECT_TRUE(Untouched(f));

    effect.GetParticleSystem(0)->AddParticles(1, false);
    SetParam(effect, 0, Position, {300, 200, 0});
    f.Draw(effect);
    EXPECT_EQ(Painted(f), c.painted);
    EXPECT_EQ(f.Red(294, 194, RotationBufferName) == 255, c.mode == 905);
  }
}

// Mode 72 clears the next system's alpha once, then opens it under each particle's picture;
// the next system then draws only there.
TEST(TZanEffectLists, AlphaMaskModeCutsTheNextSystemsTexture) {
  EffectFixture f;
  f.MakeWhite("Hole", 4, 4);
  f.MakeWhite("Cloth", 64, 64);
  const std::string xml = fxtest::EffectXml(
      "", "", R"(<Particle Name="P"/>)",
      R"(<ParticleSystem Name="A" Template="P"><InitParticles>2</InitParticles><Resource>Hole</Resource>
         <OutputMode>72</OutputMode></ParticleSystem>
         <ParticleSystem Name="B" Template="P"><InitParticles>1</InitParticles><Resource>Cloth</Resource></ParticleSystem>)");
  f.AddTemplate("Fx", xml);
  TZanParticleEffect& effect = f.Run("Fx");
  SetParam(effect, 0, Position, {10, 10, 0});
  SetParam(effect, 1, Position, {40, 20, 0});
  SetParam(effect, 0, Position, {132, 132, 0}, 1);  // the cloth's top-left corner at (100, 100)
  f.Draw(effect);
  const TZanSurface& cloth = f.Surface("Cloth");
  auto alphaAt = [&](int32_t x, int32_t y) { return cloth.Alpha[size_t(y * 64 + x) * 3]; };
  EXPECT_EQ(alphaAt(8, 8), 255);   // under the first hole (8..12)
  EXPECT_EQ(alphaAt(38, 18), 255);  // under the second
  EXPECT_EQ(alphaAt(20, 20), 0);
  EXPECT_EQ(Painted(f), (TRect{108, 108, 142, 122}));
}

// The mask is reset on the first particle of the system even when no particle has a picture
// (here every frame lies outside the sheet): 72 hides the next texture, 7 shows it whole.
TEST(TZanEffectLists, AlphaMaskIsResetWhenNoParticleHasAPicture) {
  struct Case {
    int32_t mode;
    uint8_t clothAlpha;  // before drawing
    bool clothShows;
  };
  const Case cases[] = {{72, 255, false}, {7, 0, true}, {71, 255, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EffectFixture f;
    f.MakeWhite("Hole", 32, 4);
    const uint8_t alpha = c.clothAlpha;
    f.MakeTexture("Cloth", 64, 64, [alpha](int32_t, int32_t) { return TRgb{255, 255, 255, alpha}; });
    const std::string xml = fxtest::EffectXml(
        "", "", R"(<Particle Name="P"/>)",
        R"(<ParticleSystem Name="A" Template="P"><InitParticles>1</InitParticles><Resource>Hole</Resource>
           <FrameCount>8</FrameCount><OutputMode>)" +
            std::to_string(c.mode) + R"(</OutputMode></ParticleSystem>
           <ParticleSystem Name="B" Template="P"><InitParticles>1</InitParticles><Resource>Cloth</Resource></ParticleSystem>)");
    f.AddTemplate("Fx", xml);
    TZanParticleEffect& effect = f.Run("Fx");
    SetParam(effect, 0, Position, {10, 10, 0});
    SetParam(effect, 0, Frame, {20, 0, 0});
    SetParam(effect, 0, Position, {132, 132, 0}, 1);
    f.Draw(effect);
    EXPECT_EQ(Untouched(f), !c.clothShows);
  }
}

TEST(TZanEffectLists, MissingTexturesAndTargetsAreReported) {
  EffectFixture f;
  f.MakeWhite("Dot", 2, 2);
  const std::string xml = fxtest::EffectXml(
      "", "", R"(<Particle Name="P"/>)",
      R"(<ParticleSystem Name="A" Template="P"><InitParticles>1</InitParticles><Resource>Gone</Resource></ParticleSystem>
         <ParticleSystem Name="B" Template="P"><InitParticles>1</InitParticles><Resource>Dot</Resource></ParticleSystem>)");
  f.AddTemplate("Fx", xml);
  TZanParticleEffect& effect = f.Run("Fx");
  SetParam(effect, 0, Position, {50, 50, 0}, 1);
  LogCapture log;
  f.Draw(effect);
  EXPECT_TRUE(log.Contains("DrawEffectToSurface surface Gone not exist. EffName=I"));
  EXPECT_EQ(f.Red(49, 49), 255);  // the other system still draws
  f.fx.DrawEffect("None", "MemorySurface", 0, 0);
  f.fx.DrawEffect("Fx", "Nowhere", 0, 0);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.DrawEffect(None,MemorySurface) - Effect does not exists!"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.DrawEffect(Fx,Nowhere) - Surface does not exists!"));
}

// The last system's texture becomes a canvas in the rotation buffer; the other systems draw
// onto it without the effect's offset, and the last system draws the canvas onto the target.
// On a sheet the first particle picks the cell, so a later particle whose own frame lies
// outside the sheet still draws the canvas.
TEST(TZanEffectLists, CanvasModeDrawsTheOtherSystemsIntoTheLastOnesPicture) {
  struct Case {
    const char* name;
    int32_t cardWidth;
    const char* settings;
    int32_t particles;
    TRect painted;
  };
  const Case cases[] = {
      {"one picture", 20, "", 1, {300, 200, 320, 210}},
      {"sheet", 40, "<FrameCount>2</FrameCount>", 2, {300, 200, 370, 210}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectFixture f;
    // Frame 0 is blue, frame 1 blue and green.
    f.MakeTexture("Card", c.cardWidth, 10,
                  [](int32_t x, int32_t) { return TRgb{0, uint8_t(x < 20 ? 0 : 200), 200, 255}; });
    f.MakeWhite("Dot", 2, 2);
    const std::string xml = fxtest::EffectXml(
        "", "", R"(<Particle Name="P"/>)",
        R"(<ParticleSystem Name="A" Template="P"><InitParticles>1</InitParticles><Resource>Dot</Resource></ParticleSystem>
           <ParticleSystem Name="B" Template="P"><InitParticles>)" +
            std::to_string(c.particles) + "</InitParticles><Resource>Card</Resource>" + c.settings +
            "<OutputMode>900</OutputMode></ParticleSystem>");
    f.AddTemplate("Fx", xml);
    f.fx.AddEffectList("L");
    f.fx.AddEffectToList("I", "L", "Fx", plat::Tick(1000), 300, 200);
    TZanParticleEffect& effect = *f.fx.GetEffectFromList("I", "L");
    SetParam(effect, 0, Position, {5, 5, 0});
    SetParam(effect, 0, Position, {10, 5, 0}, 1);
    if (c.particles > 1) {
      SetParam(effect, 1, Position, {60, 5, 0}, 1);
      SetParam(effect, 1, Frame, {5, 0, 0}, 1);
    }
    f.Draw(effect);
    EXPECT_EQ(Painted(f), c.painted);
    EXPECT_EQ(f.Red(304, 204), 255);  // the dot, on the card
    EXPECT_EQ(f.Red(310, 204), 0);
    if (c.particles > 1) {
      EXPECT_EQ(f.Red(354, 204), 255);  // the dot on the second copy of the canvas
      EXPECT_EQ(f.Surface("MemorySurface").Pixels[size_t(204 * 800 + 360) * 3 + 1], 0);  // frame 0, not 1
    }
  }
}

// One frame with effects in modes 0, 1 and 10 and a rotated one, under a fixed seed.
TEST(TZanEffectLists, FrameOfSeveralEffectsMatchesTheGoldenImage) {
  TRandSeedScope seed(20260601);
  EffectFixture f;
  f.MakeTexture("Glow", 16, 16, [](int32_t x, int32_t y) {
    const int32_t d = std::abs(2 * x - 15) + std::abs(2 * y - 15);
    return TRgb{255, uint8_t(120 + 4 * x), uint8_t(40 + 8 * y), uint8_t(std::max(0, 255 - 8 * d))};
  });
  f.MakeTexture("Tile", 24, 12, [](int32_t x, int32_t y) {
    return TRgb{uint8_t(x * 10), uint8_t(200 - y * 12), uint8_t((x ^ y) * 9), 255};
  });
  f.AddTemplate("Mode0", OneSystem("Glow", 0, 12));
  f.AddTemplate("Mode1", OneSystem("Glow", 1, 12));
  f.AddTemplate("Mode10", OneSystem("Glow", 10, 12));
  f.AddTemplate("Turned", OneSystem("Tile", 0, 6, fxtest::SizeMorph + fxtest::RotationParam));
  f.fx.AddEffectList("Frame");
  const char* const keys[] = {"Mode0", "Mode1", "Mode10", "Turned"};
  for (int32_t k = 0; k < 4; ++k) f.fx.AddEffectToList(keys[k], "Frame", keys[k], plat::Tick(1000), 0, 0);
  for (int32_t k = 0; k < 4; ++k) {
    TZanParticleEffect& effect = *f.fx.GetEffectFromList(keys[k], "Frame");
    for (int32_t p = 0; p < effect.GetParticleSystem(0)->GetParticleCount(); ++p) {
      const float x = float(40 + 180 * (k % 2) + 23.37 * p), y = float(40 + 110 * (k / 2) + 13.61 * p);
      SetParam(effect, p, Position, {x, y, 0});
      SetParam(effect, p, Alpha, {0.3f + 0.06f * float(p), 0, 0});
      SetParam(effect, p, Colour, {float(40 * p), 90, float(255 - 20 * p)});
      SetParam(effect, p, ColourValue, {0.1f * float(p % 4), 0, 0});
      if (k == 3) {
        SetParam(effect, p, Size, {0.6f + 0.2f * float(p), 0.6f + 0.2f * float(p), 0});
        SetParam(effect, p, Extra, {0.45f * float(p), 0, 0});
      }
    }
  }
  f.engine.CreateSurface("Small", 400, 260, "", 0, false, 0);
  f.engine.FillSurfaceByValue("Small", 24);
  f.fx.DrawEffectList("Frame", "Small", plat::Tick(1001), 0, 0);
  TempDir dir;
  TMemoryStream png;
  f.engine.SaveSurfaceAsPNGToStream("Small", png);
  dir.WriteFile("effects.png", std::string(png.View()));
  TMemoryStream golden;
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/effect_frame.png"));
  EXPECT_TRUE(png.View() == golden.View()) << "see " << dir / "effects.png";
}

// A card flip squeezes the picture vertically without turning it; any other effect with the
// same nearly flat size is rotated at its width's zoom, which ignores the height.
TEST(TZanEffectLists, OnlyACardRotationZoomsTheHeightAlone) {
  for (const std::string name : {"CardRotation", "Test"}) {
    SCOPED_TRACE(name);
    EffectFixture f;
    f.MakeWhite("Pic", 100, 100);
    std::string xml = OneSystem("Pic", 0, 1, fxtest::SizeMorph);
    xml.replace(xml.find("Name=\"Test\""), 11, "Name=\"" + name + "\"");
    f.AddTemplate("Fx", xml);
    TZanParticleEffect& effect = f.Run("Fx");
    SetParam(effect, 0, Position, {400, 300, 0});
    SetParam(effect, 0, Size, {1, 0.005f, 0});
    f.Draw(effect);
    const TRect p = Painted(f);
    EXPECT_NEAR(p.Right - p.Left, 100, 2);
    if (name == "CardRotation") {
      EXPECT_LE(p.Bottom - p.Top, 2);
    } else {
      EXPECT_NEAR(p.Bottom - p.Top, 100, 2);
    }
  }
}

// The rotation square of a picture without frames has an odd side when shrunk and an even one
// when grown, and the particle's place follows the square's widened diagonal: the picture left
// in the buffer's square lands on the target at the particle's position less half the diagonal.
TEST(TZanEffectLists, RotationSquareSideFollowsTheZoomsParity) {
  struct Case {
    float zoom;
    int32_t side;  // of the square whose alpha is cleared in the buffer
    int32_t x, y;  // where the square's top-left corner lands
  };
  const Case cases[] = {
      {0.5f, 71, 365, 265},   // diagonal 70.71: 71 is odd and stays
      {0.8f, 115, 343, 243},  // 113.14: 114 is even, so 115 and a diagonal of 114.14
      {1.0f, 142, 329, 229},  // 141.42: 142 is even and stays
      {2.0f, 284, 258, 158},  // 282.84: 283 is odd, so 284 and a diagonal of 283.84
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    EffectFixture f;
    f.MakeWhite("Pic", 100, 100);
    f.engine.FillAlphaChannelByValue(RotationBufferName, 255, nullptr);
    f.AddTemplate("Fx", OneSystem("Pic", 0, 1, fxtest::SizeMorph));
    TZanParticleEffect& effect = f.Run("Fx");
    SetParam(effect, 0, Position, {400, 300, 0});
    SetParam(effect, 0, Size, {c.zoom, c.zoom, 0});
    f.Draw(effect);
    const TZanSurface& buffer = f.Surface(RotationBufferName);
    const auto alpha = [&](int32_t x, int32_t y) { return buffer.Alpha[size_t(y * buffer.Width + x) * 3]; };
    EXPECT_EQ(alpha(c.side - 1, c.side - 1), 0);
    EXPECT_EQ(alpha(c.side, 0), 255);
    EXPECT_EQ(alpha(0, c.side), 255);
    TRect picture{c.side, c.side, -1, -1};
    for (int32_t y = 0; y < c.side; ++y)
      for (int32_t x = 0; x < c.side; ++x) {
        if (alpha(x, y) == 0) continue;
        picture.Left = std::min(picture.Left, x), picture.Top = std::min(picture.Top, y);
        picture.Right = std::max(picture.Right, x + 1), picture.Bottom = std::max(picture.Bottom, y + 1);
      }
    ASSERT_GT(picture.Right, picture.Left);
    EXPECT_EQ(Painted(f), (TRect{c.x + picture.Left, c.y + picture.Top, c.x + picture.Right, c.y + picture.Bottom}));
  }
}

// Values no effect file means to give (not numbers, or far beyond the screen) are saturated or
// passed over before they become pixels, frames or bytes: nothing is drawn, nothing is read
// outside a picture.
TEST(TZanEffectLists, UnreasonableParticleValuesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = 1e30f;
  struct Case {
    const char* name;
    int32_t mode;
    std::string settings, params;
    int32_t param;
    TVector value;
  };
  const std::string sheet = "<FrameCount>8</FrameCount>";
  const std::string turned = fxtest::SizeMorph + fxtest::RotationParam;
  const Case cases[] = {
      {"position not a number", 0, "", "", Position, {nan, 50, 0}},
      {"position not a number, sub-pixel", 10, "", "", Position, {100, nan, 0}},
      {"position far right", 0, "", "", Position, {huge, 50, 0}},
      {"position far up, sub-pixel", 10, "", "", Position, {100, -huge, 0}},
      {"alpha not a number", 0, "", "", Alpha, {nan, 0, 0}},
      {"frame far beyond the sheet", 0, sheet, "", Frame, {huge, 0, 0}},
      {"frame far before the sheet", 0, sheet, "", Frame, {-huge, 0, 0}},
      {"zoom far beyond the buffer", 0, "", turned, Size, {huge, huge, 0}},
      {"turned sheet frame far beyond it", 0, sheet, turned, Frame, {huge, 0, 0}},
      {"angle not a number", 0, "", turned, Extra, {nan, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectFixture f;
    f.MakeTexture("Sheet", 32, 4, [](int32_t x, int32_t y) { return Frames(x, y, 8, 4); });
    f.AddTemplate("Fx", OneSystem("Sheet", c.mode, 1, c.params, c.settings));
    TZanParticleEffect& effect = f.Run("Fx");
    SetParam(effect, 0, Position, {100, 50, 0});
    if (c.param == Size) SetParam(effect, 0, Size, {1, 1, 0});
    SetParam(effect, 0, c.param, c.value);
    f.Draw(effect);
    EXPECT_TRUE(Untouched(f));
  }
}
