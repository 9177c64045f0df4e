// The debug-mode games' frames: the cockpit view with 20 sky objects in range, and the
// flashlight view over 800 x 600 pictures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "AllocationCount.h"
#include "core/Numbers.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/FakeGameShell.h"

namespace {

// The shared stage for the debug-game frames: the shell, the surface engine and the pointer are
// wired into the game, and an 800 x 600 MemorySurface is made as the frame target.
struct TDebugGameBench {
  TDebugGameBench() {
    shell.Surfaces = &surfaces;
    game.Shell = &shell;
    game.Services.SurfaceEngine = &surfaces;
    game.Services.MousePos = &pointer;
    Picture("MemorySurface", 800, 600, 0);
  }
  // Creates the named surface at the given size and fills every byte with grey.
  void Picture(const std::string& name, int32_t width, int32_t height, uint8_t grey) {
    surfaces.CreateSurface(name, width, height, "", 0, true, 255);
    surfaces.FillSurfaceByValue(name, grey);
  }

  TZanSurfaceEngine surfaces;
  FakeGameShell shell;
  TGame game;
  TPoint pointer{400, 300};
};

void BM_DrawFly20Objects(benchmark::State& state) {
  TDebugGameBench b;
  TGame& g = b.game;
  b.Picture("Sky.png", 800, 600, 120);
  g.CloudPicture = "Oblaka";
  b.Picture("Oblaka+5.png", 1563, 700, 200);
  b.Picture("Kabina.png", 800, 370, 60);
  b.Picture("Shturval1.png", 520, 480, 90);
  b.Picture("Shturval2.png", 520, 480, 0);
  b.Picture("StrelkaOtPribora.png", 44, 45, 250);
  b.Picture("StrelkaOtPribora2.png", 44, 45, 0);
  b.Picture("IndiaLabel.png", 150, 40, 30);
  b.Picture("FlightMapPlane.png", 12, 12, 250);
  for (int32_t i = 0; i < 20; ++i) {
    TFlyBall ball;
    ball.Name = "Cloud" + IntToStr(i) + ".png";
    ball.HalfPicture = ball.Name + "_small", ball.QuarterPicture = ball.Name + "_small_4";
    ball.X = i % 5 - 2, ball.Y = -95 + 2 * i, ball.Z = i % 3;
    ball.Width = ball.Height = 160;
    ball.HalfWidth = ball.HalfHeight = 80;
    ball.QuarterWidth = ball.QuarterHeight = 40;
    b.Picture(ball.Name, 160, 160, 230);
    b.Picture(ball.HalfPicture, 80, 80, 230);
    b.Picture(ball.QuarterPicture, 40, 40, 230);
    g.FlyBalls.push_back(ball);
  }
  // The check after the loop expects PlaneY and FlyStage to be unchanged, so every timed frame
  // draws the same stationary scene.
  g.PlaneX = 0, g.PlaneY = -10000000, g.Heading = 0;
  g.StageGoalX = 0, g.StageGoalY = 1000, g.ClosestApproach = 1000;
  g.ViewRange = 50, g.SkyOffset = 70000, g.SkyTop = 100;
  g.Bank = g.FlightTurn = 5;  // banked: every object turns
  g.DrawFly("MemorySurface");  // the first frame makes the objects' buffer
  // Counting starts after the first frame, so the buffer it made is left out of allocs/frame.
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    b.shell.Frame += 16;
    g.DrawFly("MemorySurface");
  }
  ReportAllocationsPerFrame(state, before);
  if (g.FlyStage != 0 || g.PlaneY != -10000000) state.SkipWithError("the stage moved on");
}
BENCHMARK(BM_DrawFly20Objects)->Unit(benchmark::kMillisecond);

void BM_DrawFlashlight(benchmark::State& state) {
  TDebugGameBench b;
  TGame& g = b.game;
  g.FlashlightBackground = "Ramka.jpg";
  b.Picture("Ramka.jpg", 800, 600, 100);
  b.Picture("N_Ramka.jpg", 800, 600, 100);
  // Converted once, before timing, so the conversion itself is not measured.
  b.surfaces.ConvertSurfaceToNormalMap("N_Ramka.jpg");
  b.Picture("L_Ramka.jpg", 253, 252, 200);
  b.Picture("B_Ramka.jpg", 800, 600, 0);
  b.Picture("L2_Ramka.jpg", 253, 252, 0);
  b.Picture("Butterfly2.png", 710, 536, 180);
  // Allocations are counted from here; the set-up above is left out.
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    // The pointer alternates between x = 400 and x = 420, so consecutive frames differ in pointer
    // position.
    b.pointer.X = b.pointer.X == 400 ? 420 : 400;
    g.DrawFlashlight("MemorySurface");
  }
  ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_DrawFlashlight)->Unit(benchmark::kMillisecond);

}  // namespace
