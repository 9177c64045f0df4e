#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "support/DebugGamesFixture.h"

namespace {

class FlightViewTest : public ::testing::Test, public DebugGamesFixture {
protected:
  // One stage, its goal far north, with a white square picture of that size at (0, 0).
  void FlyTowards(int32_t size, int32_t z = 0) {
    Solid("Ball.png", size, size, 255);
    WriteStages({{{0, 1000}, {{"Ball.png", 0, 0, z}}}});
    At(0);
    Game.StartFly();
    Surfaces.DeleteSurface("Wide");
    Surfaces.CreateSurface("Wide", 1600, 600, "", 0, false, 0);
  }
  // The plane p units from the object, which lies degrees to the right of the nose.
  void PlaneAt(double p, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    Game.PlaneX = static_cast<int32_t>(std::lround(-p * std::sin(a) * 100000));
    Game.PlaneY = static_cast<int32_t>(std::lround(-p * std::cos(a) * 100000));
  }
  struct TDrawn {
    double X = 0;  // the centre of the lit pixels of the row
    int32_t Width = 0;
    uint8_t Peak = 0;
  };
  // The middle of the lit rows of column x.
  double DrawnDown(int32_t x) {
    Surfaces.FillSurfaceByValue("Wide", 0);
    Game.DrawBalls("Wide");
    int32_t first = -1, last = -1;
    for (int32_t y = 0; y < 600; ++y) {
      if (Red("Wide", x, y) < 128) continue;
      if (first < 0) first = y;
      last = y;
    }
    return first < 0 ? -1 : (first + last) / 2.0;
  }
  // What the objects drew onto a black "Wide" along row y.
  TDrawn DrawnAlong(int32_t y) {
    Surfaces.FillSurfaceByValue("Wide", 0);
    Game.DrawBalls("Wide");
    TDrawn d;
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < 1600; ++x) {
      const uint8_t v = Red("Wide", x, y);
      d.Peak = std::max(d.Peak, v);
      if (v < 128) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first >= 0) d.X = (first + last) / 2.0, d.Width = last - first + 1;
    return d;
  }
};

TEST_F(FlightViewTest, AnObjectAheadIsCentredAndTenDegreesOffAbout400PxAside) {
  FlyTowards(40);
  const struct {
    double Degrees;
    double X;
    double Tolerance;
  } cases[] = {{0, 400, 2}, {10, 800, 15}, {-10, 0, 15}, {5, 600, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Degrees);
    PlaneAt(20, c.Degrees);
    const TDrawn d = DrawnAlong(150);
    EXPECT_GT(d.Width, 0);
    EXPECT_NEAR(d.X, c.X, c.Tolerance);
  }
  PlaneAt(20, 11);
  EXPECT_EQ(DrawnAlong(150).Peak, 0);
}

TEST_F(FlightViewTest, ObjectsFadeOverTheLastFiveUnitsOfTheRange) {
  FlyTowards(400);
  const struct {
    double Distance;
    int32_t Peak;
  } cases[] = {{44, 255}, {45, 255}, {47.5, 128}, {49.9, 5}, {50, 0}, {60, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Distance);
    PlaneAt(c.Distance, 0);
    EXPECT_NEAR(DrawnAlong(150).Peak, c.Peak, 4);
  }
}

// Between one and two units the picture grows past its own size into a box twice as big.
TEST_F(FlightViewTest, NearObjectsAreDrawnInADoubledBoxAndNoBiggerThanScaleOne) {
  FlyTowards(40);
  const struct {
    double Distance;
    int32_t Width;
  } cases[] = {{0.5, 40}, {1.0, 40}, {1.5, 53}, {1.9, 42}, {4.0, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Distance);
    PlaneAt(c.Distance, 0);
    EXPECT_NEAR(DrawnAlong(150).Width, c.Width, 2);
  }
}

// A height factor lifts the object; banking turns the offsets round the screen's centre line.
TEST_F(FlightViewTest, HeightAndBankMoveTheObject) {
  FlyTowards(400, 1);
  // V = ((100 - 20) / 30)^2 + 80 / 400 = 7.31 rows above the horizon line at 150.
  PlaneAt(20, 0);
  EXPECT_NEAR(DrawnAlong(143).X, 400, 2);
  EXPECT_NEAR(DrawnDown(400), 142.7, 2);
  // Banked 10 degrees, 5 degrees right: H = 198.7, so x = cos(10) H + 400 - sin(10) V = 594.4
  // and y = 150 - (cos(10) V + sin(10) H) = 108.3.
  Game.Bank = 10;
  PlaneAt(20, 5);
  EXPECT_NEAR(DrawnAlong(108).X, 594.4, 2);
  EXPECT_NEAR(DrawnDown(594), 108.3, 2);
}

TEST_F(FlightViewTest, ThePanoramaWrapsWithAOnePixelStripAt76400) {
  FlyTowards(40);
  Solid("Oblaka.png", 1563, 700, 50);
  TZanSurface& clouds = *Surfaces.FindSurface("Oblaka.png");
  for (int32_t y = 0; y < 700; ++y) clouds.Pixels[static_cast<size_t>(y) * 1563 * 3] = 250;
  for (const auto& [offset, x798, x799] : {std::tuple{76300, 50, 50}, std::tuple{76400, 50, 250}}) {
    SCOPED_TRACE(offset);
    Game.SkyOffset = offset;
    Surfaces.FillSurfaceByValue("MemorySurface", 0);
    Game.DrawFly("MemorySurface");
    EXPECT_EQ(Red("MemorySurface", 798, 100), x798);
    EXPECT_EQ(Red("MemorySurface", 799, 100), x799);
  }
}

TEST_F(FlightViewTest, TheBankFollowsTheTurnRateWithin300Ms) {
  FlyTowards(40);
  Game.FlightTurn = 10;
  const struct {
    uint32_t Ms;
    int32_t Bank;
  } frames[] = {{100, 0}, {250, 5}, {400, 10}, {450, 10}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Ms);
    At(f.Ms);
    Game.DrawFly("MemorySurface");
    EXPECT_EQ(Game.Bank, f.Bank);
  }
  EXPECT_FALSE(Game.BankChangeStart.IsSet());
}

// A change of bank that began on the tick 0 read as none begun and began again every frame, so
// the plane never banked; and a pause moved the unset start, so the next change snapped over at
// once.
TEST_F(FlightViewTest, AChangeOfBankBegunOnAnyTickEasesOver300Ms) {
  for (const uint32_t begun : {0u, 0xFFFFFFFFu, 0x20u}) {
    for (const bool afterAPause : {false, true}) {
      SCOPED_TRACE(std::to_string(begun) + (afterAPause ? " after a pause" : ""));
      FlyTowards(40);
      if (afterAPause) {
        Game.StopTimers();
        Clock.SetTick(Clock.TickMs() + 5000);
        Game.ReInitTimers();
      }
      Game.FlightTurn = 10;
      for (const auto& [after, bank] : std::vector<std::pair<uint32_t, int32_t>>{{0, 0}, {60, 2}, {150, 5}, {301, 10}}) {
        SCOPED_TRACE(after);
        Clock.SetTick(begun + after);
        Shell.Frame = plat::Tick(begun + after);
        Game.DrawFly("MemorySurface");
        EXPECT_EQ(Game.Bank, bank);
      }
    }
  }
}

TEST_F(FlightViewTest, PausedTimeStandsStill) {
  FlyTowards(40);
  const auto timeArea = [&] {
    Surfaces.FillSurfaceByValue("MemorySurface", 0);
    Game.DrawFly("MemorySurface");
    std::vector<uint8_t> area;
    for (int32_t y = 5; y < 17; ++y)
      for (int32_t x = 400; x < 520; ++x) area.push_back(Red("MemorySurface", x, y));
    return area;
  };
  Game.Paused = 1;
  Game.PauseStart = Clock.GetTick() + 1000;
  At(2000);
  const std::vector<uint8_t> paused = timeArea();
  At(9000);
  EXPECT_EQ(timeArea(), paused);
  Game.Paused = 0;
  EXPECT_NE(timeArea(), paused);
}

}  // namespace
