#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Numbers.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/EpisodeFixture.h"

namespace {

// A scene of count entries of every kind, with the fields a real scene sets: outlines,
// sparkles, scripts, effects and pictures.
std::string SceneOfEntries(const std::string& id, int32_t count, const std::string& back) {
  std::string pictures, items, zones, perehods, hints, sounds;
  for (int32_t i = 0; i < count; ++i) {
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
  return R"(<Scene ID=")" + id + R"(" Back=")" + back +
         R"("><Effects><E FileName="efTGlow.xml" Pos="1,2"/></Effects><Pictures>)" + pictures + "</Pictures><Items>" + items + "</Items><Zones>" + zones + "</Zones><Perehods>" + perehods +
         "</Perehods><Hints>" + hints + "</Hints><Sounds>" + sounds + "</Sounds></Scene>";
}

// Reloads one slot from the development folder; the first load brings in the pictures and
// templates, as the other scenes of an episode would have.
void BM_LoadSceneLevel(benchmark::State& state) {
  EpisodeFixture f;
  f.WriteTreeFile("Level1_bench.xml", SceneOfEntries("b1", 100, "t1_1.jpg"));
  const int32_t slot = f.LoadScene("Level1_bench.xml", f.EpisodeFolder());
  if (f.Game.Scenes[0].Items.size() != 100) state.SkipWithError("the scene did not load");
  for (auto _ : state) {
    f.Game.LoadSceneLevel(slot, "Level1_bench.xml", f.EpisodeFolder());
    benchmark::DoNotOptimize(f.Game.Scenes[0].Items.data());
  }
}

// The files of a 30-scene episode of 60 entries each, every scene with its own background:
// 800 x 600 JPEGs when big, else 8 x 8 ones.
std::vector<PackedEntry> EpisodeFiles(int32_t episode, bool big) {
  static const std::string bigBackground = [] {
    std::vector<uint8_t> rgb(800 * 600 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>((i / 3 % 800 + i / 2400) * (i % 3 + 1));
    return WriteJpeg(800, 600, rgb);
  }();
  std::vector<PackedEntry> files;
  for (int32_t s = 0; s < 30; ++s) {
    const std::string id = "e" + IntToStr(episode) + "s" + IntToStr(s);
    files.push_back({"Level" + IntToStr(episode) + "_" + id + ".xml", SceneOfEntries(id, 60, id + ".jpg")});
    files.push_back({id + ".jpg", big ? bigBackground : EpisodeFixture::Background()});
  }
  return files;
}

uint64_t SurfaceBytes(const TZanSurfaceEngine& surfaces) {
  uint64_t bytes = 0;
  for (const TZanSurface& s : surfaces.Surfaces) bytes += s.Pixels.size() + s.Alpha.size();
  return bytes;
}

// The episode from the packed file. Argument 0: over itself, so that its pictures and
// templates are already made; 1: unloaded before each load, so that the 800 x 600
// backgrounds are decoded again.
void BM_LoadAllSurfForScene(benchmark::State& state) {
  const bool decode = state.range(0) != 0;
  EpisodeFixture f;
  f.Repack(EpisodeFiles(2, decode));
  f.Effects.AddEffectList("GameHO");
  f.Game.LoadAllSurfForScene(2);
  if (f.Game.Scenes.size() != 30 || f.Game.Scenes[29].Items.size() != 60) state.SkipWithError("the episode did not load");
  for (auto _ : state) {
    if (decode) {
      state.PauseTiming();
      f.Game.ReLoadAllSurfForScene(2);
      state.ResumeTiming();
    }
    f.Game.LoadAllSurfForScene(2);
    benchmark::DoNotOptimize(f.Game.Scenes.data());
  }
}

// Picture memory of one episode of big backgrounds, of a second one loaded over it unfreed,
// as the episode start does, and of the second alone.
void BM_EpisodeOverEpisodeMemory(benchmark::State& state) {
  constexpr double MB = 1024.0 * 1024.0;
  EpisodeFixture f;
  std::vector<PackedEntry> files = EpisodeFiles(0, true);
  const std::vector<PackedEntry> second = EpisodeFiles(2, true);
  files.insert(files.end(), second.begin(), second.end());
  f.Repack(files);
  f.Effects.AddEffectList("GameHO");
  for (auto _ : state) {
    f.Game.LoadAllSurfForScene(2);
    state.counters["MB_second_alone"] = static_cast<double>(SurfaceBytes(f.Surfaces)) / MB;
    f.Game.ReLoadAllSurfForScene(2);
    f.Game.LoadAllSurfForScene(0);
    state.counters["MB_first"] = static_cast<double>(SurfaceBytes(f.Surfaces)) / MB;
    f.Game.LoadAllSurfForScene(2);
    state.counters["MB_second_over_first"] = static_cast<double>(SurfaceBytes(f.Surfaces)) / MB;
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
BENCHMARK(BM_LoadAllSurfForScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpisodeOverEpisodeMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneatePointsInPicture)->Unit(benchmark::kMicrosecond);
