#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "AllocationCount.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/FakeClock.h"
#include "support/FakeGameShell.h"
#include "support/PlayersTemplate.h"
#include "support/TempDir.h"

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

// Ten players of one file, each with the full progress of the 2,400-entry episode half
// played: entries in mixed states, twenty items held, every scene visited.
struct TProgressWorld {
  TProgressWorld() {
    AddPlayerTemplate(Holder);
    for (int32_t p = 0; p < 10; ++p) Holder.AddState("Player" + IntToStr(p));
    Game.Services.PlayersHolder = &Holder;
    Game.Services.Clock = &Clock;
    Game.Shell = &Shell;
    BuildEpisode(Game);
    Game.ScenesEpisode = Game.Player.Episode = 1;
    for (TScene& scene : Game.Scenes) {
      for (TLevelItem& e : scene.Items) {
        e.Visible = e.EntryIndex % 3 != 0;
        e.Enable = e.EntryIndex % 2;
        e.PicturePos = {e.EntryIndex * 7, e.SceneIndex * 5};
        if (e.Kind == 1 && Game.Player.Items.size() < 20) {
          e.GroupHead = 1;  // a held item without a group is saved only as its own head
          Game.Player.Items.push_back(&e);
        }
      }
      Game.ScenesVisit.push_back(scene.Items[0].SceneIndex);
    }
    for (int32_t p = 9; p >= 0; --p) {
      Holder.SelectStateByIndex(p);
      Game.SavePlayersProgress(0);
    }
  }
  TZanPropertyHolder Holder;
  FakeClock Clock;
  FakeGameShell Shell;
  TGame Game;
};

void BM_SavePlayersProgress(benchmark::State& state) {
  TProgressWorld world;
  for (auto _ : state) world.Game.SavePlayersProgress(0);
  state.counters["ItemsInLevel_bytes"] = static_cast<double>(world.Holder.GetString("ItemsInLevel", -1).size());
}

// The players file as the save writes it, without the file: the document of ten players.
void BM_PlayersFileToMemory(benchmark::State& state) {
  TProgressWorld world;
  size_t bytes = 0;
  for (auto _ : state) {
    world.Holder.SaveCurrentState();
    TMemoryStream stream;
    world.Holder.States().SaveToStream(stream);
    bytes = stream.View().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The same through the atomic replace of the file, synced to the disk.
void BM_PlayersFileSaveToFile(benchmark::State& state) {
  TProgressWorld world;
  TempDir dir;
  for (auto _ : state) world.Holder.SaveToFile(dir / "Players.dat");
}

void BM_LoadPlayersProgress(benchmark::State& state) {
  TProgressWorld world;
  for (auto _ : state) {
    world.Game.LoadPlayersProgress();
    if (world.Game.Player.Items.size() != 20) state.SkipWithError("the inventory did not load");
  }
}

// The item tick's timed toggle: every zone of the episode is compared by its list; the zones
// of one object accept two IDs. No scene is current, so only the flags change.
void BM_SetZoneStar(benchmark::State& state) {
  TGame game;
  BuildEpisode(game);
  game.Scenes[39].Items[59].ItemsID = "Item_S3_9_Object100;Zone_S3_9_Object159";
  game.CurrentScene = -1;
  bool on = false;
  for (auto _ : state) {
    on = !on;
    game.SetZoneStar("Zone_S3_9_Object159", on);
  }
  if (game.Scenes[39].Items[59].ZoneStar != (on ? 1 : 0)) state.SkipWithError("the zone was not reached");
}

// A panel of 30 held entries: ten group heads with two members each, listed as they were
// collected, over the panel widgets the layout shows and hides.
struct TPanelWorld {
  TPanelWorld() {
    TScene scene;
    scene.ID = "s1_1";
    for (int32_t g = 0; g < 10; ++g) {
      const std::string head = "Item_S1_1_Group" + IntToStr(g);
      for (int32_t k = 0; k < 3; ++k) {
        TLevelItem entry;
        entry.Kind = 1;
        entry.ItemsID = k == 0 ? head : head + "_Part" + IntToStr(k);
        entry.Group = k == 0 ? "" : head;
        entry.GroupHead = k == 0;
        entry.Qwest = "Quest" + IntToStr(g / 3);
        entry.Visible = entry.Enable = 1;
        entry.PanelPictureSize = {48 + k, 40 + g};
        entry.ShiftOnPanel = {k * 5 - 5, 0};
        entry.EntryIndex = static_cast<int32_t>(scene.Items.size());
        scene.Items.push_back(std::move(entry));
      }
    }
    Game.Scenes.push_back(std::move(scene));
    // Heads first, each member later, as a player gathers them.
    for (TLevelItem& e : Game.Scenes[0].Items)
      if (e.GroupHead) Game.Player.Items.push_back(&e);
    for (TLevelItem& e : Game.Scenes[0].Items)
      if (!e.GroupHead) Game.Player.Items.push_back(&e);
    for (const char* arrow : {"WGame_TFTools_TFItems_BLeft", "WGame_TFTools_TFItems_BRight"})
      Interface.AddObject(arrow, "", "TZanLabel");
    Interface.AddObject("WGame_TFTools_TFItems", "", "TZanForm");
    Game.Services.InterfaceEngine = &Interface;
    Game.Shell = &Shell;
    Game.PanelOpenTop = 530, Game.PanelClosedTop = 597, Game.PanelY = 597;
    Game.SlotOriginX = 144, Game.SlotOriginY = 567, Game.SlotStep = 64;
    Game.State = 1;
  }
  TZanInterfaceEngine Interface;
  FakeGameShell Shell;
  TGame Game;
};

// The layout every collect, take, return and scroll runs.
void BM_CheckPlayerItemsCount(benchmark::State& state) {
  TPanelWorld world;
  for (auto _ : state) world.Game.CheckPlayerItemsCount(-1);
  if (world.Game.PanelLastFirstSlot != 2) state.SkipWithError("wrong layout");
}

// One frame of the panel's closing slide with every entry flying: the cubic step and the
// frame widget's Top.
void BM_TickItemsPanelDuringASlide(benchmark::State& state) {
  TPanelWorld world;
  TGame& game = world.Game;
  game.CheckPlayerItemsCount(-1);
  plat::Tick now{4000000000u};
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    game.PanelCloseStart = now + -100;
    game.TickItemsPanel(now);
    now += 7;
  }
  state.counters["allocs"] = static_cast<double>(AllocationsSoFar() - before);
  if (game.PanelY <= 530) state.SkipWithError("the panel did not slide");
}

}  // namespace

BENCHMARK(BM_SavePlayersProgress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersFileToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersFileSaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlayersProgress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetZoneStar);
BENCHMARK(BM_CheckPlayerItemsCount);
BENCHMARK(BM_TickItemsPanelDuringASlide);

// The last entry of the last scene, and an ID of the same shape that no entry has.
BENCHMARK_CAPTURE(BM_GetItemInAnySceneByID, HitInLastScene, std::string("Zone_S3_9_Object159"), 59)->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(BM_GetItemInAnySceneByID, Miss, std::string("Item_S3_9_Object160"), -1)->Arg(0)->Arg(1);
