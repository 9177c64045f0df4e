#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "core/Numbers.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/FakeGameShell.h"
#include "support/HintStarsEffect.h"
#include "support/ScenePlayFixture.h"

namespace {

// A charging hint meter: one fill and two blits of the 86 x 35 meter picture a frame.
void BM_TickHintButtonCharging(benchmark::State& state) {
  TZanSurfaceEngine surfaces;
  for (const char* name : {"PanelHelpButton.png", "PanelHelpButtonGreen.png", "PanelHelpButtonOn.png"})
    surfaces.CreateSurface(name, 86, 35, "", 0, true, 255);
  FakeGameShell shell;
  TGame game;
  game.Shell = &shell;
  game.Services.SurfaceEngine = &surfaces;
  game.CreateSuracesForHintButton();
  const plat::Tick start{4294960000u};  // the charge spans the tick's wrap
  plat::Tick now = start;
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    game.HintChargeStart = start;
    game.TickHintButton(now);
    now = plat::TimeSince(now, start) + 7 > 10000 ? start : now + 7;  // never past the charge time
  }
  state.counters["allocs"] = static_cast<double>(AllocationsSoFar() - before);
  if (game.HintChargeStart != plat::DueTick(start)) state.SkipWithError("the meter did not charge");
}

// A scene of 60 entries of which none is a hint's target: pictures, zones that want items
// nobody holds, items already taken. The graph benchmarks add transitions to it.
TScene QuietScene(const std::string& id) {
  TScene scene;
  scene.ID = id;
  for (int32_t e = 0; e < 60; ++e) {
    TLevelItem entry;
    entry.Kind = static_cast<uint8_t>(e % 3);
    entry.ItemsID = (e % 3 == 2 ? "Item_Wanted" : "Pict_Object") + IntToStr(100 + e);
    entry.ZonesID = "Zone_" + id + "_Place" + IntToStr(100 + e);
    entry.Visible = e % 3 != 1;  // the items are taken
    entry.Enable = 1;
    entry.PictureCorners = {{e, e}, {e + 20, e}, {e + 20, e + 20}, {e, e + 20}};
    scene.Items.push_back(std::move(entry));
  }
  return scene;
}

void AddWay(TScene& scene, const std::string& to) {
  TLevelItem way;
  way.Kind = 3;
  way.ItemsID = scene.ID + "-" + to;
  way.SceneID = to;
  way.Visible = way.Enable = 1;
  way.Poligon1 = {{0, 0}, {50, 0}, {50, 50}};
  scene.Items.push_back(std::move(way));
}

// Scenes "g0" .. "g<count - 1>" with the transitions ways gives each; the last scene holds an
// item to collect.
void BuildGraph(TGame& game, int32_t count, const std::function<std::vector<int32_t>(int32_t)>& ways) {
  for (int32_t s = 0; s < count; ++s) {
    TScene scene = QuietScene("g" + IntToStr(s));
    for (const int32_t to : ways(s)) AddWay(scene, "g" + IntToStr(to));
    game.Scenes.push_back(std::move(scene));
  }
  TLevelItem& target = game.Scenes.back().Items[1];
  target.Visible = 1;
}

// The search on one scene where no rule finds anything, so every rule runs; twenty usable group
// heads are held, which the zones' rule compares with each zone.
void BM_GetItemForHintOn60Entries(benchmark::State& state) {
  TGame game;
  game.Scenes.push_back(QuietScene("s2_2"));
  TScene held = QuietScene("held");
  for (TLevelItem& e : held.Items) e.GroupHead = 1;
  game.Scenes.push_back(std::move(held));
  for (int32_t i = 0; i < 20; ++i) game.Player.Items.push_back(&game.Scenes[1].Items[static_cast<size_t>(3 * i)]);
  for (auto _ : state) {
    int32_t entry = -1;
    TPoint point;
    if (game.GetItemForHint(0, entry, point) != 0) state.SkipWithError("a target was found");
  }
}

// range(0): 0 a binary tree, 1 the tree with ways back and across, 2 six ways from each scene.
void BM_GetItemForHintInAllScnes(benchmark::State& state) {
  TGame game;
  const int64_t shape = state.range(0);
  BuildGraph(game, 40, [shape](int32_t s) {
    std::vector<int32_t> ways;
    if (shape == 2) {
      for (int32_t k = 0; k < 6; ++k) ways.push_back((s * 7 + k * 11 + 3) % 40);
      return ways;
    }
    for (const int32_t child : {2 * s + 1, 2 * s + 2})
      if (child < 40) ways.push_back(child);
    if (shape == 1 && s > 0) ways.push_back((s - 1) / 2), ways.push_back((s + 7) % 40);
    return ways;
  });
  for (auto _ : state) {
    int32_t entry = -1;
    TPoint point;
    if (game.GetItemForHintInAllScnes(0, entry, point) != 1) state.SkipWithError("no way found");
  }
}

// The first way from g0 leads into thirty scenes linked six ways each that never reach the
// target; the second way reaches it through g31. A recursion over every route would try them all.
void BM_FindPathBetweenScenesPastADenseDeadEnd(benchmark::State& state) {
  TGame game;
  BuildGraph(game, 33, [](int32_t s) {
    std::vector<int32_t> ways;
    if (s == 0) return std::vector<int32_t>{1, 31};
    if (s == 31) return std::vector<int32_t>{32};
    if (s <= 30)
      for (int32_t k = 0; k < 6; ++k) ways.push_back(1 + (s * 7 + k * 5) % 30);
    return ways;
  });
  for (auto _ : state) {
    if (game.FindPathBetweenScenes(0, 32, {0}) != 61) state.SkipWithError("wrong way");
  }
}

// A whole press on the scene screen: the search, the stars with their path, the burst, the
// sound and the button. The stars are cleared between presses.
void BM_PressHintInGamePlay(benchmark::State& state) {
  ScenePlayFixture world;
  RegisterHintStars(world.Effects, "efHintStars.xml");
  world.RegisterEffect("efHintStars2.xml");
  world.Interface.AddObject("WGame_BHint", "", "TZanLabel");
  std::string body = "<Items>";
  for (int32_t e = 0; e < 20; ++e)
    body += "<I ItemsID=\"Item_" + IntToStr(e) + "\" Picture=\"p16.png\" PicturePos=\"" + IntToStr(10 * e) + ",40\" Visible=\"" +
            (e == 19 ? "True" : "False") + "\"/>";
  body += "</Items><Zones>";
  for (int32_t e = 0; e < 40; ++e)
    body += "<Z ItemsID=\"Item_Wanted\" ZonesID=\"Zone_" + IntToStr(e) + "\" Poligon1=\"" + ScenePlayFixture::Square(e, e, 9) + "\"/>";
  body += "</Zones>";
  world.Game.CurrentScene = world.AddScene("s", body);
  TEffectList& list = world.Effects.EffectLists[static_cast<size_t>(world.Effects.GetEffectListIndexByName("Game2_s"))];
  for (auto _ : state) {
    world.Game.PressHint();
    state.PauseTiming();
    if (list.Effects.size() != 2) state.SkipWithError("no stars");
    list.Effects.clear();
    world.Sound.Effects.clear();
    world.Shell.Frame += 1;
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_TickHintButtonCharging);
BENCHMARK(BM_GetItemForHintOn60Entries);
BENCHMARK(BM_GetItemForHintInAllScnes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathBetweenScenesPastADenseDeadEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressHintInGamePlay)->Unit(benchmark::kMicrosecond);
