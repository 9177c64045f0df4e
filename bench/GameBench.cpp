#include <benchmark/benchmark.h>

#include <string>

#include "core/Numbers.h"
#include "game/MainGame.h"

namespace {

// An episode of 40 scenes of 60 entries. IDs share long prefixes and mostly their length,
// so comparisons run past the first bytes; entries have all their fields, as loaded ones do.
void BuildEpisode(TGame& game) {
  const char* kinds[] = {"Pict_S", "Item_S", "Zone_S"};
  for (int32_t s = 0; s < 40; ++s) {
    TScene scene;
    scene.ID = "s" + IntToStr(s / 10) + "_" + IntToStr(s % 10);
    for (int32_t e = 0; e < 60; ++e) {
      TLevelItem entry;
      entry.Kind = static_cast<uint8_t>(e % 3);
      entry.ItemsID = kinds[e % 3] + IntToStr(s / 10) + "_" + IntToStr(s % 10) + "_Object" + IntToStr(100 + e);
      entry.ZonesID = "Zone_S" + IntToStr(s) + "_Place" + IntToStr(100 + e);
      entry.Picture = entry.ItemsID + ".png";
      entry.SceneIndex = s;
      entry.EntryIndex = e;
      scene.Items.push_back(std::move(entry));
    }
    game.Scenes.push_back(std::move(scene));
  }
}

// range(0) 1: with the index the episode loader builds.
void BM_GetItemInAnySceneByID(benchmark::State& state, const std::string& id, int32_t expected) {
  TGame game;
  BuildEpisode(game);
  if (state.range(0) != 0) game.IndexSceneEntries();
  for (auto _ : state) {
    TLevelItem* item = nullptr;
    const int32_t index = game.GetItemInAnySceneByID(id, item, 0);
    benchmark::DoNotOptimize(item);
    if (index != expected) state.SkipWithError("wrong entry");
  }
}

}  // namespace

// The last entry of the last scene, and an ID of the same shape that no entry has.
BENCHMARK_CAPTURE(BM_GetItemInAnySceneByID, HitInLastScene, std::string("Zone_S3_9_Object159"), 59)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_GetItemInAnySceneByID, Miss, std::string("Item_S3_9_Object160"), -1)->Arg(0)->Arg(1);
