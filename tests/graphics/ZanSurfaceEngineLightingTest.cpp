/*
 * Tests the shader and bump-lighting kernels on small surfaces with known pixels. It covers how
 * CreateShaderOfSurface turns a texture's colours into nine neighbour weights, and how DrawShader
 * mixes the destination's 3 x 3 neighbourhood with those weights and blends by alpha. It also
 * covers what the normal-map conversion makes of a few worked pictures, and which light pixels the
 * two bump kernels fetch. Each test builds its surfaces through the fixture, runs one engine call,
 * compares the result pixel by pixel, and deletes the surfaces it rebuilds.
 */
#include <gtest/gtest.h>

#include <array>

#include "PixelFixture.h"
#include "support/LogCapture.h"

namespace {

class TZanSurfaceEngineLighting : public PixelFixture {
protected:
  // ShaderWeights holds nine planes, each the size of the pixel plane, one per neighbour. The
  // three bytes of a pixel must carry the same weight, so the first stands for all three.
  std::array<uint8_t, 9> Weights(const std::string& name, int32_t x, int32_t y) {
    const TZanSurface& s = S(name);
    const size_t plane = s.Pixels.size();
    std::array<uint8_t, 9> w{};
    for (size_t k = 0; k < 9; ++k) {
      const uint8_t* p = s.ShaderWeights.data() + k * plane + size_t(y * s.Width + x) * 3;
      EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]);
      w[k] = p[0];
    }
    return w;
  }
};

// A colour that changes with position, so the pixels these tests fetch can be told apart.
Pixel Code(int32_t x, int32_t y) { return {uint8_t(x * 7 + y), uint8_t(40 + y * 3), uint8_t(255 - x)}; }

// Red and green at 0, 128 and 255 select the first, centre and last of the nine weights, giving
// that weight all 255. With blue 0 the weight is spread as 28 to each of the nine. When every raw
// weight is 0, the whole 255 goes to the centre.
TEST_F(TZanSurfaceEngineLighting, ShaderWeightsOfTheGridPoints) {
  const struct {
    Pixel Colour;
    std::array<uint8_t, 9> Weights;
  } cases[] = {
      {{128, 128, 0}, {28, 28, 28, 28, 28, 28, 28, 28, 28}},
      {{128, 128, 255}, {0, 0, 0, 0, 255, 0, 0, 0, 0}},
      {{0, 0, 255}, {255, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{255, 255, 255}, {0, 0, 0, 0, 0, 0, 0, 0, 255}},
      {{64, 64, 255}, {0, 0, 0, 0, 255, 0, 0, 0, 0}},  // every raw weight 0
  };
  Make("Tex", 5, 1, [&](int32_t x, int32_t) { return cases[x].Colour; });
  Engine.CreateShaderOfSurface("Tex");
  // ShaderAux gets three bytes per pixel of the 5 x 1 texture.
  EXPECT_EQ(S("Tex").ShaderAux.size(), 5u * 3);
  for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(Weights("Tex", x, 0), cases[x].Weights) << x;
}

TEST_F(TZanSurfaceEngineLighting, ShaderWeightsSumToAbout255) {
  Make("Tex", 16, 16, [](int32_t x, int32_t y) { return Pixel{uint8_t(x * 17), uint8_t(y * 16), uint8_t(x * y)}; });
  Engine.CreateShaderOfSurface("Tex");
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      int32_t sum = 0;
      for (uint8_t w : Weights("Tex", x, y)) sum += w;
      EXPECT_NEAR(sum, 255, 5) << x << "," << y;
    }
}

TEST_F(TZanSurfaceEngineLighting, DrawShaderMixesTheBackgroundUnderTheTexture) {
  // Texture 18 x 5 at (4, 2): 16 columns from x = 4 and rows 3 to 5 are drawn.
  const auto background = [](int32_t x, int32_t y) { return Pixel{uint8_t(x * 9 + y), 255, uint8_t(y * 30)}; };
  // Each output channel is (sum of weight x neighbour + 254) >> 8, so a full centre weight maps
  // 255 to 254. With alpha a the result is blended as (s x a + (255 - a) x background) >> 8; here
  // a is 128 and the background's factor is 127.
  const struct {
    const char* Name;
    Pixel Texture;
    uint8_t Alpha;
    std::function<uint8_t(int32_t x, int32_t y, int c)> Expected;
  } cases[] = {
      {"centre", {128, 128, 255}, 255,
       [&](int32_t x, int32_t y, int c) { return uint8_t((255 * background(x, y)[c] + 254) >> 8); }},
      {"top-left", {0, 0, 255}, 255,
       [&](int32_t x, int32_t y, int c) { return uint8_t((255 * background(x - 1, y - 1)[c] + 254) >> 8); }},
      {"half", {128, 128, 255}, 128,
       [&](int32_t x, int32_t y, int c) {
         const int32_t s = (255 * background(x, y)[c] + 254) >> 8;
         return uint8_t((s * 128 + 127 * background(x, y)[c]) >> 8);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeFlat("Tex", 18, 5, c.Texture);
    Engine.CreateShaderOfSurface("Tex");
    Make("Dest", 30, 10, background);
    Engine.DrawShader("Tex", "Dest", 4, 2, c.Alpha, nullptr, true, 1);
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 30; ++x) {
        // The 16 columns are the 18-wide texture's width less two, rounded down to whole groups of
        // eight. Rows 3 to 5 are Y + 1 to Y + Height - 2.
        const bool drawn = x >= 4 && x < 20 && y >= 3 && y <= 5;
        for (int ch = 0; ch < 3; ++ch)
          ASSERT_EQ(At("Dest", x, y)[ch], drawn ? c.Expected(x, y, ch) : background(x, y)[ch])
              << x << "," << y << " channel " << ch;
      }
    // Deleted so that the next case builds both surfaces afresh.
    Engine.DeleteSurface("Tex");
    Engine.DeleteSurface("Dest");
  }
}

TEST_F(TZanSurfaceEngineLighting, DrawShaderDrawsWholeGroupsOfEightColumns) {
  // Equal weights of 28 over bytes of 100 give 99.
  const struct {
    // Drawn columns are Width - 2 rounded down to a multiple of eight, and drawn rows are Height -
    // 2. Width 9 gives 0 columns, 17 gives 8, and height 2 gives no rows. Columns start at X
    // itself.
    int32_t Width, Height, Columns, Rows;
  } cases[] = {{9, 5, 0, 3}, {10, 5, 8, 3}, {17, 5, 8, 3}, {18, 5, 16, 3}, {18, 3, 16, 1}, {18, 2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
    MakeFlat("Tex", c.Width, c.Height, {128, 128, 0});
    Engine.CreateShaderOfSurface("Tex");
    MakeFlat("Dest", 40, 12, Grey(100));
    Engine.DrawShader("Tex", "Dest", 5, 3, 255, nullptr, false, 0);
    int32_t columns = 0, rows = 0;
    // Row 4 is the first drawn row here, and column 5 the first drawn column.
    for (int32_t x = 0; x < 40; ++x) columns += At("Dest", x, 4) == Grey(99);
    for (int32_t y = 0; y < 12; ++y) rows += At("Dest", 5, y) == Grey(99);
    EXPECT_EQ(columns, c.Columns);
    // When no column is drawn, no row can show the value either.
    EXPECT_EQ(rows, c.Columns == 0 ? 0 : c.Rows);
    EXPECT_EQ(At("Dest", 5, 3), Grey(100)) << "the first drawn row is Y + 1";
    Engine.DeleteSurface("Tex");
    Engine.DeleteSurface("Dest");
  }
  MakeFlat("Tex", 18, 5, {128, 128, 0});
  Engine.CreateShaderOfSurface("Tex");
  MakeFlat("Bright", 20, 6, Grey(255));
  Engine.DrawShader("Tex", "Bright", 1, 0, 255, nullptr, false, 0);
  // Nine weights of 28 over 255 give (9 x 28 x 255 + 254) >> 8 = 252.
  EXPECT_EQ(At("Bright", 1, 1), Grey(252));
}

TEST_F(TZanSurfaceEngineLighting, DrawShaderAtTheLeftEdgeReadsOnlyTheDestination) {
  // At X = 0 the left neighbour lies outside the row; the row's first pixel stands in for it.
  MakeFlat("Tex", 10, 3, {0, 0, 255});
  Engine.CreateShaderOfSurface("Tex");
  Make("Dest", 10, 3, [](int32_t x, int32_t y) { return Grey(uint8_t(10 + x + 20 * y)); });
  // The texture takes each pixel from its upper-left neighbour, so row 1 reads row 0. 10 - 2 = 8
  // columns are drawn, which leaves (8, 1) at 10 + 8 + 20 = 38.
  Engine.DrawShader("Tex", "Dest", 0, 0, 255, nullptr, false, 0);
  EXPECT_EQ(At("Dest", 0, 1), Grey(10));  // its left neighbour (0, 0) repeated
  for (int32_t x = 1; x < 8; ++x) EXPECT_EQ(At("Dest", x, 1), Grey(uint8_t(10 + x - 1))) << x;
  EXPECT_EQ(At("Dest", 8, 1), Grey(38));
}

TEST_F(TZanSurfaceEngineLighting, DrawShaderFailures) {
  MakeFlat("Plain", 20, 5, {128, 128, 0});  // never given shader planes
  MakeFlat("Dest", 30, 10, Grey(100));
  LogCapture log;
  // With alpha 0 the call returns before looking up either name and logs nothing. A texture
  // without shader planes draws nothing and also logs nothing.
  Engine.DrawShader("Nope", "Nada", 0, 0, 0, nullptr, false, 0);
  Engine.DrawShader("Plain", "Dest", 2, 2, 255, nullptr, false, 0);
  EXPECT_TRUE(log.Messages().empty());
  EXPECT_EQ(S("Dest").Pixels, TSurfacePlane(30 * 10 * 3, 100));
  Engine.DrawShader("Nope", "Nada", 0, 0, 255, nullptr, false, 0);
  Engine.DrawShader("Plain", "Nada", 0, 0, 255, nullptr, false, 0);
  Engine.CreateShaderOfSurface("Nope");
  Engine.ConvertSurfaceToNormalMap("Nope");
  // The source name is checked before the destination.
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                "TZanSurfaceEngine.DrawShader(Nope,Nada,...) - Src Surface does not exists!",
                                "TZanSurfaceEngine.DrawShader(Plain,Nada,...) - Dest Surface does not exists!",
                                "TZanSurfaceEngine.CreateShaderOfSurface(Nope) - Surface does not exists!",
                                "TZanSurfaceEngine.ConvertSurfaceToNormalMap(Nope) - Surface does not exists!",
                            }));
}

// Red and green are 200 and 100 in every case, so the differences between the results come from
// blue alone. The alpha plane must come through the conversion unchanged.
TEST_F(TZanSurfaceEngineLighting, NormalMapsOfTheWorkedPictures) {
  const struct {
    const char* Name;
    int32_t Width, Height;
    std::function<uint8_t(int32_t, int32_t)> Blue;
    std::vector<std::pair<TPoint, Pixel>> NonZero;  // every other pixel becomes (0, 0, 0)
  } cases[] = {
      {"uniform", 5, 3, [](int32_t, int32_t) { return uint8_t(77); },
       {{{0, 0}, {0, 0, 3}}, {{4, 0}, {0, 0, 3}}, {{4, 1}, {0, 0, 3}}}},
      {"ramp", 4, 3, [](int32_t x, int32_t) { return uint8_t(10 * x); },
       {{{0, 0}, {0, 0, 2}}, {{1, 1}, {236, 0, 1}}, {{2, 1}, {236, 0, 0}}, {{3, 1}, {0, 0, 2}}}},
      {"step", 3, 3, [](int32_t x, int32_t y) { return uint8_t(y == 1 && x == 2 ? 128 : 0); },
       {{{0, 0}, {0, 0, 1}}, {{1, 1}, {129, 0, 0}}, {{2, 1}, {0, 0, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Make("Map", c.Width, c.Height, [&](int32_t x, int32_t y) { return Pixel{200, 100, c.Blue(x, y)}; });
    const TSurfacePlane alpha = S("Map").Alpha;
    Engine.ConvertSurfaceToNormalMap("Map");
    for (int32_t y = 0; y < c.Height; ++y)
      for (int32_t x = 0; x < c.Width; ++x) {
        Pixel expected{};
        for (const auto& [at, p] : c.NonZero)
          if (at == TPoint{x, y}) expected = p;
        EXPECT_EQ(At("Map", x, y), expected) << x << "," << y;
      }
    EXPECT_EQ(S("Map").Alpha, alpha);
    Engine.DeleteSurface("Map");
  }
}

TEST_F(TZanSurfaceEngineLighting, BumpRowsFetchDisplacedLightPixels) {
  // A 1 x 1 normal map at (1, 1) with the light placed so that (sx, sy) = (nx, ny + Shift).
  const struct {
    // A pixel is drawn only when the displaced fetch lands in columns 1 to width - 1 and rows 1 to
    // height - 2 of the light. On the 8 x 6 light, nx 0, 8 and -3 miss, and so do ny 0 and 5.
    // Alpha 8 stops the bump kernel but not the flat one, alpha 9 lets both draw, and a map
    // without alpha draws in both.
    int8_t Nx, Ny;
    int32_t Alpha;  // -1: the normal map has no alpha plane
    int32_t LightHeight, Shift;
    bool Bump, Flat;  // whether each kernel draws
  } cases[] = {
      {3, 2, 255, 6, 0, true, true},   {0, 2, 255, 6, 0, false, false},  {7, 2, 255, 6, 0, true, true},
      {8, 2, 255, 6, 0, false, false}, {3, 0, 255, 6, 0, false, false},  {3, 4, 255, 6, 0, true, true},
      {3, 5, 255, 6, 0, false, false}, {-3, 2, 255, 6, 0, false, false}, {3, 2, 8, 6, 0, false, true},
      {3, 2, 9, 6, 0, true, true},     {3, 50, 255, 700, 600, true, true}, {3, 2, -1, 6, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Nx) + "," + std::to_string(c.Ny) + " alpha " + std::to_string(c.Alpha));
    // Light pixel (x, y) stores x, the low byte of y and the high byte of y, so even the 700-row
    // light identifies the fetched row.
    Make("Light", 8, c.LightHeight, [](int32_t x, int32_t y) {
      return Pixel{uint8_t(x), uint8_t(y), uint8_t(y >> 8)};
    });
    Make("Map", 1, 1, [&](int32_t, int32_t) { return Pixel{uint8_t(c.Nx), uint8_t(c.Ny), 0}; }, 255, c.Alpha >= 0);
    // The single pixel's alpha plane holds three bytes, all set to the case's alpha.
    if (c.Alpha >= 0) S("Map").Alpha.assign(3, uint8_t(c.Alpha));
    // lightX = X + 4 puts the fetch column at nx. lightY is lowered by Shift, so the fetched row
    // becomes ny + Shift, for example row 650 of the 700-row light.
    const int32_t lightX = 1 + 4;
    const int32_t lightY = 1 + (c.LightHeight - 1) / 2 - c.Shift;
    const int32_t sy = c.Ny + c.Shift;
    const Pixel fetched{uint8_t(c.Nx), uint8_t(sy), uint8_t(sy >> 8)};
    for (bool flat : {false, true}) {
      MakeFlat("Dest", 3, 3, Grey(222));
      if (flat)
        Engine.DrawBumpFlatRectToCanvas(S("Map"), S("Light"), S("Dest"), 1, 1, lightX, lightY, {0, 0, 1, 1});
      else
        Engine.DrawBumpRectToCanvas(S("Map"), S("Light"), S("Dest"), 1, 1, lightX, lightY, {0, 0, 1, 1});
      EXPECT_EQ(At("Dest", 1, 1), (flat ? c.Flat : c.Bump) ? fetched : Grey(222)) << (flat ? "flat" : "bump");
      // Pixel (0, 0) lies outside the map's placement and must stay grey.
      EXPECT_EQ(At("Dest", 0, 0), Grey(222));
      Engine.DeleteSurface("Dest");
    }
    Engine.DeleteSurface("Light");
    Engine.DeleteSurface("Map");
  }
}

TEST_F(TZanSurfaceEngineLighting, FlatNormalMapCopiesTheLightOneToOne) {
  // X = LightX - halfW and Y = LightY - halfH: column 0, row 0 and the last row are not fetched.
  Make("Light", 6, 5, Code);
  MakeFlat("Map", 6, 5, {0, 0, 0});
  MakeFlat("Dest", 6, 5, Grey(1));
  // A normal map of all zeros displaces nothing, so each drawn pixel copies the light pixel at its
  // own position.
  Engine.DrawBumpRectToCanvas(S("Map"), S("Light"), S("Dest"), 0, 0, 3, 2, {0, 0, 6, 5});
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 6; ++x)
      EXPECT_EQ(At("Dest", x, y), x >= 1 && y >= 1 && y <= 3 ? Code(x, y) : Grey(1)) << x << "," << y;
}

TEST_F(TZanSurfaceEngineLighting, BumpBeyondTheDestinationIsClipped) {
  // A 6 x 5 normal map at (2, 1) on a 4 x 4 destination: only columns 2, 3 and rows 1 to 3 lie
  // inside; nothing wraps into the next row or past the plane.
  Make("Light", 20, 20, Code);
  MakeFlat("Map", 6, 5, {0, 0, 0});
  MakeFlat("Dest", 4, 4, Grey(1));
  // The light is 20 x 20, so these fetches stay inside it, and only the destination's edges and
  // the excluded light row cut the drawing.
  Engine.DrawBumpFlatRectToCanvas(S("Map"), S("Light"), S("Dest"), 2, 1, 10, 10, {0, 0, 6, 5});
  // sx = 2 + u - 10 + 10 = X + u, sy = 1 + v - 10 + 9 = v.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      const bool drawn = x >= 2 && y >= 2;  // y = 1 fetches the light's row 0
      EXPECT_EQ(At("Dest", x, y), drawn ? Code(x, y - 1) : Grey(1)) << x << "," << y;
    }
}

}  // namespace
