#include <benchmark/benchmark.h>

#include <string>

#include "core/Numbers.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/EpisodeFixture.h"

namespace {

// A scene of 100 entries of every kind, with the fields a real scene sets: outlines, sparkles,
// scripts, effects and pictures.
std::string HundredEntryScene() {
  std::string pictures, items, zones, perehods, hints, sounds;
  for (int32_t i = 0; i < 100; ++i) {
    const std::string n = IntToStr(i);
    const std::string at = IntToStr(10 + i * 7) + "," + IntToStr(20 + i * 5);
    const std::string box = "(" + IntToStr(i * 7) + ",100)(" + IntToStr(i * 7 + 90) + ",100)(" + IntToStr(i * 7 + 90) +
                            ",190)(" + IntToStr(i * 7) + ",190)";
    const std::string script = R"(<Scripts><A Action="ShowCaption" CaptionPos="10,10" Time="500"/>)"
                               R"(<A Action="SetVisible" ItemID="Pict_)" + n + R"(" Value="False"/></Scripts>)";
    switch (i % 10) {
      case 0: case 1:
        pictures += R"(<P ItemsID="Pict_)" + n + R"(" Picture="t1_1_lamp.png" PicturePos=")" + at +
                    R"(" ClickOnAlpha="True" Visible="False"/>)";
        break;
      case 2: case 3: case 4:
        items += R"(<I ItemsID="Item_)" + n + R"(" Picture="t1_1_key.png" PicturePos=")" + at +
                 R"(" StarsEffect="True" Eff="efTGlow.xml" EffPos=")" + at + R"(" Qwest="Q">)" + script + "</I>";
        break;
      case 5: case 6:
        zones += R"(<Z ItemsID="Item_)" + n + R"(" ZonesID="Zone_)" + n + R"(" Poligon1=")" + box +
                 R"(" StarsEffect="True">)" + script + "</Z>";
        break;
      case 7:
        perehods += R"(<T ItemsID="Perehod_)" + n + R"(" SceneID="t1_2" EffType="Up" Eff="efTDoor.xml" Poligon1=")" +
                    box + R"("/>)";
        break;
      case 8:
        hints += R"(<H ItemsID="Hint_)" + n + R"(" HintTime="3000" HintTimeDur="2000" HintPicture="t1_1_hint.png"/>)";
        break;
      default:
        sounds += R"(<S ItemsID="Sound_)" + n + R"(" Sound="Wind" Periodic="True" PeriodicLength="5000" Volume="80"/>)";
    }
  }
  return R"(<Scene ID="b1" Back="t1_1.jpg"><Effects><E FileName="efTGlow.xml" Pos="1,2"/></Effects><Pictures>)" +
         pictures + "</Pictures><Items>" + items + "</Items><Zones>" + zones + "</Zones><Perehods>" + perehods +
         "</Perehods><Hints>" + hints + "</Hints><Sounds>" + sounds + "</Sounds></Scene>";
}

// Reloads one slot from the development folder; the first load brings in the pictures and
// templates, as the other scenes of an episode would have.
void BM_LoadSceneLevel(benchmark::State& state) {
  EpisodeFixture f;
  f.WriteTreeFile("Level1_bench.xml", HundredEntryScene());
  const int32_t slot = f.LoadScene("Level1_bench.xml", f.EpisodeFolder());
  if (f.Game.Scenes[0].Items.size() != 100) state.SkipWithError("the scene did not load");
  for (auto _ : state) {
    f.Game.LoadSceneLevel(slot, "Level1_bench.xml", f.EpisodeFolder());
    benchmark::DoNotOptimize(f.Game.Scenes[0].Items.data());
  }
}

// 20 points in a 200 x 200 picture of which one pixel in ten is opaque.
void BM_GeneatePointsInPicture(benchmark::State& state) {
  TZanSurfaceEngine surfaces{TCPUInfo{}};
  surfaces.CreateSurface("Sparse", 200, 200, "", 0, true, 0);
  TZanSurface& s = *surfaces.FindSurface("Sparse");
  for (size_t pixel = 0; pixel < 200 * 200; pixel += 10) s.Alpha[pixel * 3] = 255;
  TGame game;
  game.Services.SurfaceEngine = &surfaces;
  for (auto _ : state) {
    const TPoints points = game.GeneatePointsInPicture("Sparse", 20, {5, 5}, {0, 0, 199, 199});
    if (points.size() != 20) state.SkipWithError("points missing");
  }
}

}  // namespace

BENCHMARK(BM_LoadSceneLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneatePointsInPicture)->Unit(benchmark::kMicrosecond);
