// Benchmarks of the way into a hidden-object scene on its first visit (the shadow picture and
// the framed pictures of ten pieces of 150 x 150) and of an episode start on the test episode.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Numbers.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/ScenePlayFixture.h"

namespace {

constexpr int32_t PieceCount = 10;

// The budget is one click: a frame of 33 ms.
void BM_EnterHiddenObjectSceneFirstVisit(benchmark::State& state) {
  ScenePlayFixture world;
  std::vector<PackedEntry> pieces;
  for (int32_t i = 0; i < PieceCount; ++i) pieces.push_back({"piece" + IntToStr(i) + ".png", EpisodeFixture::HalfOpaquePng(150, 150)});
  world.Repack(pieces);
  world.Surfaces.CreateSurface("BackGround", 800, 600, "", 0, false, 0);
  const int32_t from = world.AddScene("from", "<Perehods><Perehod ItemsID=\"Way\" SceneID=\"ho\" StartMiniGame=\"HO\"/></Perehods>");
  const int32_t ho = world.AddScene("ho", "");
  TGame& game = world.Game;
  for (int32_t i = 0; i < PieceCount; ++i) {
    TMiniGameKontur& piece = game.HOFindList.emplace_back();
    piece.FileName = "piece" + IntToStr(i) + ".png";
    piece.SceneIndex = ho;
    piece.HomeX = 60 * i, piece.HomeY = 40 * i;
  }
  game.Scenes[static_cast<size_t>(from)].Items[0].Enable = 1;
  for (auto _ : state) {
    state.PauseTiming();
    game.CurrentScene = from;
    game.ScenesEntered.clear();
    game.SceneChangeAt = plat::Tick(world.Shell.Frame);
    game.SceneChangeTarget = "ho";
    state.ResumeTiming();
    if (!game.MouseDownOnPerehod()) state.SkipWithError("not entered");
  }
  if (world.Surfaces.GetSurfaceIndexByName("Fpiece9.png") < 0) state.SkipWithError("no frame pictures");
}

void BM_StartGameOfTheTestEpisode(benchmark::State& state) {
  EpisodeFixture world;
  for (auto _ : state) {
    world.Game.StartGame(1);
    if (world.Game.Scenes.size() != 3) state.SkipWithError("not loaded");
  }
}

}  // namespace

BENCHMARK(BM_EnterHiddenObjectSceneFirstVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGameOfTheTestEpisode)->Unit(benchmark::kMillisecond);
