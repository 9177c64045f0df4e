// Frames of the debug-mode games on the real surface engine, with pictures made in code,
// compared with golden images byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "support/DebugGamesFixture.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

struct TPixel {
  uint8_t R = 0, G = 0, B = 0, A = 255;
};

class DebugGamesGolden : public ::testing::Test, public DebugGamesFixture {
protected:
  void Paint(const std::string& name, int32_t width, int32_t height, const std::function<TPixel(int32_t, int32_t)>& paint) {
    Surfaces.DeleteSurface(name);
    Surfaces.CreateSurface(name, width, height, "", 0, true, 255);
    TZanSurface& s = *Surfaces.FindSurface(name);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        const TPixel c = paint(x, y);
        const size_t at = static_cast<size_t>(y * width + x) * 3;
        s.Pixels[at] = c.R, s.Pixels[at + 1] = c.G, s.Pixels[at + 2] = c.B;
        s.Alpha[at] = s.Alpha[at + 1] = s.Alpha[at + 2] = c.A;
      }
  }
  // A disc of one colour, transparent outside.
  void Disc(const std::string& name, int32_t size, TPixel colour) {
    Paint(name, size, size, [&](int32_t x, int32_t y) {
      const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
      TPixel c = colour;
      c.A = r < size / 2.0 - 1 ? 255 : 0;
      return c;
    });
  }
  // The cockpit's pictures and a stage with two clouds ahead.
  void BuildCockpit() {
    Paint("Sky.png", 800, 600, [](int32_t, int32_t y) { return TPixel{uint8_t(60 + y / 10), uint8_t(110 + y / 8), 230}; });
    for (int32_t bank : {0, 10}) {  // the other tilts are not drawn here
      const std::string name = bank == 0 ? "Oblaka.png" : std::string("Oblaka") + (bank > 0 ? "+" : "-") +
                                                              std::to_string(std::abs(bank)) + ".png";
      Paint(name, 1563, 700, [bank](int32_t x, int32_t y) {
        const bool cloud = ((x / 60 + (y + x * bank / 40) / 45) % 5) == 0;
        return TPixel{255, 255, 255, uint8_t(cloud && y > 300 ? 160 : 0)};
      });
    }
    Paint("Kabina.png", 800, 370, [](int32_t x, int32_t y) {
      const bool glass = y < 90 && x > 60 && x < 740;
      return TPixel{70, 60, 50, uint8_t(glass ? 0 : 255)};
    });
    Paint("Shturval.png", 520, 140, [](int32_t x, int32_t y) {
      const bool rim = std::abs(std::hypot(x - 260.0, y - 70.0) - 60) < 8 || (y > 64 && y < 76 && x > 160 && x < 360);
      return TPixel{30, 30, 30, uint8_t(rim ? 255 : 0)};
    });
    Paint("StrelkaOtPribora.png", 44, 45, [](int32_t x, int32_t y) {
      return TPixel{230, 40, 40, uint8_t(x >= 20 && x < 24 && y < 22 ? 255 : 0)};
    });
    Disc("IndiaLabel.png", 40, {200, 180, 60});
    Disc("FlightMapPlane.png", 12, {250, 250, 0});
    Disc("Cloud.png", 64, {245, 245, 250});
    Disc("Tower.png", 48, {200, 80, 40});
    WriteStages({{{0, 1000}, {{"Cloud.png", 0, -95, 1}, {"Tower.png", 1, -92, 0}}}});
    At(0);
    Game.StartFly();
  }
  void ExpectGolden(const std::string& name) { ExpectSurfaceGolden(Surfaces, "MemorySurface", name, Out); }

  TempDir Out;
};

}  // namespace

// Banked to the right at rate 10: the clouds tilted, two objects turned with the bank, the
// wheel at -30 degrees and the needle at 20.
TEST_F(DebugGamesGolden, CockpitBankedWithTwoObjects) {
  BuildCockpit();
  Game.FlightTurn = 10;
  Game.Bank = 10;
  At(5000);
  Game.DrawFly("MemorySurface");
  ExpectGolden("flight_cockpit_banked.png");
}

// The distance interlude at 1500 ms: black, the count half way to 27.
TEST_F(DebugGamesGolden, DistanceInterludeHalfWay) {
  BuildCockpit();
  Game.FlyStage = 6;
  Game.StartNextStage();
  At(1500);
  Game.DrawFly("MemorySurface");
  Game.DrawKM("MemorySurface");
  ExpectGolden("flight_interlude.png");
}

// The frame lit around the pointer in the middle; the hidden picture only inside the light.
TEST_F(DebugGamesGolden, FlashlightPointerCentred) {
  Paint("Ramka.jpg", 800, 600, [](int32_t x, int32_t y) {
    const uint8_t v = uint8_t(((x / 40 + y / 40) % 2) * 90 + 60 + (x % 40 < 4 || y % 40 < 4 ? 80 : 0));
    return TPixel{v, v, v, 255};
  });
  // Made before the start, so the start keeps them: the map converted here once.
  Surfaces.CreateSurfaceAsCopy("N_Ramka.jpg", "Ramka.jpg");
  Surfaces.ConvertSurfaceToNormalMap("N_Ramka.jpg");
  Paint("L_Ramka.jpg", 253, 252, [](int32_t x, int32_t y) {
    const double r = std::hypot(x - 126.0, y - 126.0);
    const auto v = uint8_t(r >= 120 ? 0 : std::lround(255 * (1 - r / 120)));
    return TPixel{v, v, v, 255};
  });
  Paint("Butterfly2.png", 710, 470, [](int32_t x, int32_t y) {
    const bool wing = std::abs(std::hypot(x - 355.0, (y - 235.0) * 1.6) - 160) < 40;
    return TPixel{uint8_t(wing ? 230 : 0), uint8_t(wing ? 90 : 0), uint8_t(wing ? 200 : 0), uint8_t(wing ? 255 : 0)};
  });
  TPoint pointer{400, 300};
  Game.Services.MousePos = &pointer;
  Game.StartFlashlight();
  Game.DrawFlashlight("MemorySurface");
  ExpectGolden("flashlight_centred.png");
}
