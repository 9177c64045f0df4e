#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/SceneEntryFixture.h"

namespace {

// A scene of 60 entries as a player finds it half done: 20 items with a sparkle each and an
// effect, 20 pictures and 20 zones with three sparkles each, all showing; the screen surfaces
// at 800 x 600, and a composed frame that copies a whole screen into "MemorySurface". The hints
// the effect lists write are not what is measured, so no log is open.
struct TEntryWorld : SceneEntryFixture {
  TEntryWorld() {
    for (const char* name : {"BackGround", "MemorySurface", "MemorySurfaceTemp", "Frame"}) {
      Surfaces.DeleteSurface(name);
      Surfaces.CreateSurface(name, 800, 600, "", 0, false, 0);
    }
    std::string items, pictures, zones;
    for (int32_t i = 0; i < 20; ++i) {
      const std::string n = IntToStr(i);
      items += "<I ItemsID=\"Item_B" + n + "\" DrawEffect=\"True\" Eff=\"efTGlow.xml\" EffPos=\"" + n + ",5\"/>";
      pictures += "<P ItemsID=\"Pict_B" + n + "\"/>";
      zones += "<Z ItemsID=\"Zone_B" + n + "\" ZonesID=\"Zone_B" + n + "\" ZoneStar=\"True\"/>";
    }
    scene = AddScene("b1_1", "<Items>" + items + "</Items><Pictures>" + pictures + "</Pictures><Zones>" + zones +
                                 "</Zones>");
    for (TLevelItem& e : Game.Scenes[static_cast<size_t>(scene)].Items)
      GiveSparkles(e, "Game1_b1_1", e.Kind == 1 ? 1 : 3);
    LogEngine().CurrentLog = nullptr;
  }
  ~TEntryWorld() { LogEngine().CurrentLog = &Log.Log(); }
  TEntryWorld(const TEntryWorld&) = delete;
  TEntryWorld& operator=(const TEntryWorld&) = delete;

  int32_t scene = 0;
};

// Entering the scene again without a fade; the save is the shell's and measured apart
// (BM_SavePlayer).
void BM_ShowScene(benchmark::State& state) {
  TEntryWorld world;
  for (auto _ : state) {
    world.Game.ShowScene(world.scene, false);
    world.Shell.SavePlayerCalls.clear();
  }
  if (world.Game.CurrentScene != world.scene || world.Effects.GetEffectsInList("Game1_b1_1").size() < 100)
    state.SkipWithError("the scene was not entered");
}
BENCHMARK(BM_ShowScene)->Unit(benchmark::kMicrosecond);

// The ropes of "s2_8" with an amulet at the first rope's end, so that all 100 layouts are made.
void BM_LayOutRopes(benchmark::State& state) {
  TEntryWorld world;
  std::string zones;
  for (int32_t i = 1; i <= 12; ++i) {
    const int32_t rope = (i - 1) / 2;
    zones += "<Z ItemsID=\"C" + IntToStr(i) + "\" ZonesID=\"Zone_S2_8_Cannon" + IntToStr(i) + "\" PicturePos=\"" +
             (i % 2 != 0 ? "0," : "600,") + IntToStr(90 * rope) + "\"/>";
  }
  std::string amulets = "<P ItemsID=\"Pict_S2_8_Amulet0\" EffPos=\"12,12\"/>";
  for (int32_t i = 1; i < 9; ++i)
    amulets += "<P ItemsID=\"Pict_S2_8_Amulet" + IntToStr(i) + "\" EffPos=\"" + IntToStr(70 * i) + ",590\"/>";
  const int32_t scene = world.AddScene("s2_8", "<Zones>" + zones + "</Zones><Pictures>" + amulets + "</Pictures>");
  for (TLevelItem& e : world.Game.Scenes[static_cast<size_t>(scene)].Items)
    if (e.Kind == 2) e.NodePoints = {0, 45, 90, 135, 180, 225, 270, 315};
  world.Game.CurrentScene = scene;
  world.Game.NodeLength = 200;
  for (auto _ : state) world.Game.LayOutRopes();
  if (world.Entry(scene, "Pict_S2_8_Amulet0").Visible == 0) state.SkipWithError("no amulet lit");
}
BENCHMARK(BM_LayOutRopes)->Unit(benchmark::kMillisecond);

}  // namespace
