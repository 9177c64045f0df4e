#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "support/DebugGamesFixture.h"
#include "support/LogCapture.h"

namespace {

class FlashlightTest : public ::testing::Test, public DebugGamesFixture {
protected:
  FlashlightTest() {
    Repack({{"Ramka.jpg", WriteJpeg(64, 48, Relief())},
            {"Flashlight3.png", WriteRgbPng(253, 252, Light(), std::vector<uint8_t>(253 * 252, 255))},
            {"Butterfly2.png", SolidPng(200, 150, 255, 255, 255)}});
    Game.Services.MousePos = &Pointer;
  }
  // Diagonal ridges, so that the normal map has slopes everywhere.
  static std::vector<uint8_t> Relief() {
    std::vector<uint8_t> rgb(64 * 48 * 3);
    for (int32_t y = 0; y < 48; ++y)
      for (int32_t x = 0; x < 64; ++x)
        for (int32_t c = 0; c < 3; ++c) rgb[size_t((y * 64 + x) * 3 + c)] = uint8_t(((x + y) * 16) % 256);
    return rgb;
  }
  // Bright in the middle, dark from 120 px out.
  static std::vector<uint8_t> Light() {
    std::vector<uint8_t> rgb(253 * 252 * 3);
    for (int32_t y = 0; y < 252; ++y)
      for (int32_t x = 0; x < 253; ++x) {
        const double r = std::hypot(x - 126.0, y - 126.0);
        const auto v = uint8_t(r >= 120 ? 0 : std::lround(255 * (1 - r / 120)));
        for (int32_t c = 0; c < 3; ++c) rgb[size_t((y * 253 + x) * 3 + c)] = v;
      }
    return rgb;
  }
  uint8_t HiddenAlpha(int32_t x, int32_t y) const {
    const TZanSurface* s = Surfaces.FindSurface("Butterfly2.png");
    return s->Alpha[(size_t(y) * s->Width + x) * 3];  // alpha planes keep three bytes a pixel
  }

  TPoint Pointer{400, 300};
};

TEST_F(FlashlightTest, StartShowsTheViewInTheGameWindow) {
  Game.StartFlashlight();
  EXPECT_EQ(Game.State, game_state::Flashlight);
  EXPECT_EQ(TopWindow(), "WGame");
  EXPECT_EQ(Widget("WGame_TFFlashlight", "Visible"), "True");
  EXPECT_EQ(Game.FlashlightBackground, "Ramka.jpg");
  EXPECT_GE(Effects.GetEffectListIndexByName("Flashlight"), 0);
  for (const char* name : {"N_Ramka.jpg", "L_Ramka.jpg", "B_Ramka.jpg", "L2_Ramka.jpg"})
    EXPECT_GE(Surfaces.GetSurfaceIndexByName(name), 0) << name;
}

// A second start converted the normal map it had kept from the first start once more.
TEST_F(FlashlightTest, ASecondStartKeepsTheNormalMapOfTheFirst) {
  LogCapture log;
  Game.StartFlashlight();
  const std::vector<uint8_t> normals = Surfaces.FindSurface("N_Ramka.jpg")->Pixels;
  Game.StartFlashlight();
  EXPECT_EQ(Surfaces.FindSurface("N_Ramka.jpg")->Pixels, normals);
  // The conversion's "Start Normal" and "End Normal", once, used to be logged as errors.
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  const std::vector<std::string> messages = log.Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Start Normal"), 1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "End Normal"), 1);
}

// The hidden picture shows only inside the light around the pointer, clipped at its edges.
TEST_F(FlashlightTest, TheHiddenPictureShowsOnlyInTheLightAroundThePointer) {
  Game.StartFlashlight();
  const struct {
    TPoint Pointer;
    TPoint Lit;   // in the hidden picture
    TPoint Dark;  // in the hidden picture
  } cases[] = {{{145, 139}, {100, 75}, {0, 0}}, {{45, 64}, {0, 0}, {150, 120}}, {{700, 500}, {0, 0}, {199, 149}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Pointer.X) + "," + std::to_string(c.Pointer.Y));
    Pointer = c.Pointer;
    Surfaces.FillSurfaceByValue("MemorySurface", 90);
    Game.DrawFlashlight("MemorySurface");
    const bool inside = c.Pointer.X < 400;
    EXPECT_EQ(HiddenAlpha(c.Lit.X, c.Lit.Y) > 240, inside);
    EXPECT_EQ(HiddenAlpha(c.Dark.X, c.Dark.Y), 0);
    EXPECT_EQ(Red("MemorySurface", 45 + c.Dark.X, 64 + c.Dark.Y) < 40, true);
    if (inside) {
      EXPECT_GT(Red("MemorySurface", 45 + c.Lit.X, 64 + c.Lit.Y), 230);
    }
  }
}

}  // namespace
