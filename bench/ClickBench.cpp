#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "AllocationCount.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/FakeGameShell.h"

namespace {

// A scene of 100 entries that a click at (400, 300) misses: 50 alpha-tested pictures whose
// rectangles hold the point on a transparent pixel, and 50 zones of 8-point outlines around it.
struct TClickWorld {
  TClickWorld() {
    Surfaces.CreateSurface("ghost.png", 64, 64, "", 0, true, 0);
    TScene scene;
    scene.ID = "b";
    for (int32_t e = 0; e < 100; ++e) {
      TLevelItem entry;
      entry.Visible = entry.Enable = 1;
      if (e % 2 == 0) {
        entry.Kind = 0;
        entry.ItemsID = "Pict_B_Ghost" + std::to_string(e);
        entry.Picture = "ghost.png";
        entry.PicturePos = {370 - e % 7, 270 - e % 5};
        entry.PictureSize = {64, 64};
        entry.ClickOnAlpha = 1;
      } else {
        entry.Kind = 2;
        entry.ItemsID = "Item_B_Key";
        entry.ZonesID = "Zone_B_Ring" + std::to_string(e);
        const double radius = 30 + e % 11;
        for (int32_t k = 0; k < 8; ++k) {
          const double angle = k * 0.785398163;
          entry.Poligon1.push_back({static_cast<int32_t>(330 + radius * std::cos(angle)),
                                    static_cast<int32_t>(300 + radius * std::sin(angle))});
        }
      }
      scene.Items.push_back(std::move(entry));
    }
    Game.Scenes.push_back(std::move(scene));
    Game.CurrentScene = 0;
    Game.State = 1;
    Game.PanelX = 130, Game.PanelY = 597;
    Game.Shell = &Shell;
    Game.Services.SurfaceEngine = &Surfaces;
    Game.Services.MousePos = &Pointer;
  }
  TZanSurfaceEngine Surfaces;
  FakeGameShell Shell;
  TPoint Pointer{400, 300};
  TGame Game;
};

// A click that reaches the entries and takes none of them.
void BM_MouseDownInGameMissingEverything(benchmark::State& state) {
  TClickWorld world;
  for (auto _ : state) benchmark::DoNotOptimize(world.Game.MouseDownInGame());
  if (world.Game.MouseDownInGame()) state.SkipWithError("an entry took the click");
}

// The pointer-over test the scene drawing runs over every entry each frame.
void BM_ClickOnItemOverAScene(benchmark::State& state) {
  TClickWorld world;
  const TLevelItems& items = world.Game.Scenes[0].Items;
  const uint64_t before = AllocationsSoFar();
  int32_t hits = 0;
  for (auto _ : state) {
    for (const TLevelItem& entry : items) hits += world.Game.ClickOnItem(entry, world.Pointer) ? 1 : 0;
  }
  state.counters["allocs"] = static_cast<double>(AllocationsSoFar() - before);
  if (hits != 0) state.SkipWithError("an entry was hit");
}

}  // namespace

BENCHMARK(BM_MouseDownInGameMissingEverything)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickOnItemOverAScene)->Unit(benchmark::kMicrosecond);
