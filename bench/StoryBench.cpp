#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "core/Numbers.h"
#include "effects/ZanEffectLists.h"
#include "game/GameServices.h"
#include "game/MainGame.h"
#include "game/story/ZanHistory.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/CaptionFixture.h"
#include "support/FakeGameShell.h"

namespace {

constexpr uint32_t Start = 4294960000u;  // the frames cross the tick's wrap

tPict Entry(const std::string& name, int32_t size, int32_t height) {
  tPict pict;
  pict.Kind = 1;
  pict.Name = name;
  pict.ZoomSurface = "Zoom_" + name;
  pict.Visible = true;
  pict.SubPixel = true;
  pict.Width = size;
  pict.Height = height;
  return pict;
}

// One frame of a script: an 800 x 600 picture zooming from 1.0 to 2.0 over a second under
// three 200 x 200 pictures moving across the screen, at 60 frames a second.
void BM_HistoryDrawZoomAndThreeMoves(benchmark::State& state) {
  TZanSurfaceEngine surfaces;
  TZanEffectLists effects(surfaces);
  FakeGameShell shell;
  TGameServices services;
  services.SurfaceEngine = &surfaces;
  services.EffectLists = &effects;
  surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  surfaces.CreateSurface("Back.png", 800, 600, "", 0, true, 255);
  surfaces.FillSurfaceByValue("Back.png", 90);
  TZanHistory player;
  player.Attach(services, shell);
  tPict& back = player.Pictures.emplace_back(Entry("Back.png", 800, 600));
  back.ZoomFrom = 1.0;
  back.ZoomTo = 2.0;
  for (int32_t i = 0; i < 3; ++i) {
    const std::string name = "Moving" + IntToStr(i) + ".png";
    surfaces.CreateSurface(name, 200, 200, "", 0, true, 160);
    tPict& moving = player.Pictures.emplace_back(Entry(name, 200, 200));
    moving.MoveFromX = -200 + 100 * i;
    moving.MoveFromY = 50 + 150 * i;
    moving.MoveToX = 800;
    moving.MoveToY = 400 - 100 * i;
  }
  uint32_t now = Start;
  uint64_t allocations = 0;
  for (auto _ : state) {
    if ((now - Start) % 1000 == 0) {  // the next second's animations
      state.PauseTiming();
      for (tPict& pict : player.Pictures) {
        pict.Zooming = &pict == &player.Pictures[0];
        pict.Moving = !pict.Zooming;
        pict.ZoomStart = pict.MoveStart = now;
        pict.ZoomEnd = pict.MoveEnd = now + 1000;
      }
      state.ResumeTiming();
    }
    shell.Frame = now;
    const uint64_t before = AllocationsSoFar();
    player.Draw("MemorySurface");
    allocations += AllocationsSoFar() - before;
    now += 20;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
// Five whole seconds, so every zoom factor from 1.0 to 2.0 counts alike: left to choose, the
// library stops within the first second, where the zoomed picture is smallest.
BENCHMARK(BM_HistoryDrawZoomAndThreeMoves)->Unit(benchmark::kMillisecond)->Iterations(250);

// Loading a script of 1000 lines of every kind from the packed file.
void BM_HistoryLoad1000Lines(benchmark::State& state) {
  CaptionFixture f;
  std::string script = "TextPlace(Box, 100, 400, 600, 0, p4.png)\r\n";
  const char* lines[] = {"Show(p4.png, 10, 20, 0)",  "Move(p4.png, *, *, 400, 300, 1000, 1)",
                         "Size(p4.png, 1.0, 2.0, 1000)", "Alpha(p4.png, 1.0, 0.5, 1000)",
                         "Text(RSTest:Lamp, Box, *, *, *, 120)", "Wait(2000)", "// a note",
                         "HideText()",                "Play(Thunder, 0)", "BringToFront(p4.png)"};
  for (int i = 1; i < 1000; ++i) script += std::string(lines[i % 10]) + "\r\n";
  f.Repack({{"Bench.txt", script}});
  for (auto _ : state) {
    TZanHistory player;
    player.Attach(f.Game.Services, f.Shell);
    player.LoadFromFile("History\\Bench\\Bench.txt", true);
    benchmark::DoNotOptimize(player.Actions.data());
    if (player.Actions.size() != 900u) state.SkipWithError("the script did not load");
  }
}
BENCHMARK(BM_HistoryLoad1000Lines)->Unit(benchmark::kMicrosecond);

// The task list of 30 quests the player holds.
void BM_FillTaskLabel30(benchmark::State& state) {
  CaptionFixture f;
  std::string texts;
  for (int i = 0; i < 30; ++i) texts += "Quest" + IntToStr(i) + ": Find the thing number " + IntToStr(i) + "\r\n";
  f.AddStrings("RSQuests", texts);
  f.Game.TaskListLabel = f.Interface.GetObjectIndexByName("WGame_ELTasks");
  std::vector<TLevelItem> items(30);
  for (int i = 0; i < 30; ++i) {
    items[i].GroupHead = 1;
    items[i].Kind = 1;
    items[i].QuestCaption1 = "RSQuests";
    items[i].QuestCaption2 = "Quest" + IntToStr(i);
    f.Game.Player.Items.push_back(&items[i]);
  }
  for (auto _ : state)
    if (!f.Game.FillTaskLabel()) state.SkipWithError("no task list");
}
BENCHMARK(BM_FillTaskLabel30)->Unit(benchmark::kMicrosecond);

}  // namespace
