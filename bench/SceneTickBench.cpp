#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCount.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/CaptionFixture.h"

namespace {

// An episode of 30 scenes of 60 entries with their toggles and flights at rest but for ten
// entries flying into the panel, the caption widgets and a test font; nothing is due.
struct TTickWorld : CaptionFixture {
  TTickWorld() {
    for (int32_t s = 0; s < 30; ++s) {
      TScene scene;
      scene.ID = "s" + IntToStr(s / 10) + "_" + IntToStr(s % 10);
      for (int32_t e = 0; e < 60; ++e) {
        TLevelItem entry;
        entry.Kind = static_cast<uint8_t>(e % 4);
        entry.ItemsID = "Item_S" + scene.ID + "_Object" + IntToStr(100 + e);
        entry.Visible = 1;
        entry.SceneIndex = s;
        entry.EntryIndex = e;
        scene.Items.push_back(std::move(entry));
      }
      Game.Scenes.push_back(std::move(scene));
    }
    for (int32_t f = 0; f < 10; ++f) {
      TLevelItem& e = Game.Scenes[static_cast<size_t>(f)].Items[1];
      e.Flying = 1;
      e.FlightStart = Now + -1000;
      e.FlightEnd = Now + 100000;
      e.FlightFrom = {100 * f, 200};
      e.FlightTo = {144 + 64 * f, 570};
      e.ArrivalPending = static_cast<uint8_t>(f % 2);
      e.HintText = u"A key of brass";
      Game.Player.Items.push_back(&e);
    }
    Game.CurrentScene = 3;
    Game.SceneEnterTime = Now + -5000;
    Game.PanelHoverSlot = -1;
    Game.CaptionLabel = Interface.GetObjectIndexByName("WGame_Dialog1");
    Shell.Frame = Now;
    Pointer = {400, 300};
  }
  static constexpr plat::Tick Now{4000000000u};
};

// What the tick logs about the bench's bare scenes goes nowhere, so the figure is the tick's own
// (the texts are still built, and counted).
void TickFrames(benchmark::State& state, TTickWorld& world) {
  TGame& game = world.Game;
  game.TickGame(TTickWorld::Now);  // what the first frame sets up
  TLogFile* log = LogEngine().CurrentLog;
  LogEngine().CurrentLog = nullptr;
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) game.TickGame(TTickWorld::Now);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationsSoFar() - before),
                                                benchmark::Counter::kAvgIterations);
  LogEngine().CurrentLog = log;
}

// A frame of the scene screen with nothing due: the walk over every entry of the episode and
// ten flights.
void BM_TickGameNothingDue(benchmark::State& state) {
  TTickWorld world;
  TickFrames(state, world);
  if (world.Game.Scenes[0].Items[1].Flying == 0) state.SkipWithError("the flight ended");
}

// The item tick alone: no allocation.
void BM_TickItemsNothingDue(benchmark::State& state) {
  TTickWorld world;
  TGame& game = world.Game;
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) game.TickItems(TTickWorld::Now);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationsSoFar() - before),
                                                benchmark::Counter::kAvgIterations);
}

// The same with an inventory entry under the pointer: its hint label is set again each frame.
void BM_TickGameHoveringAnEntry(benchmark::State& state) {
  TTickWorld world;
  world.Game.PanelHoverSlot = 4;
  TickFrames(state, world);
  if (world.Widget("WGame_ELHint", "Visible") != "True") state.SkipWithError("no hint");
}

// A talk bubble of 60 characters beside a character.
void BM_ShowCaptionBubble(benchmark::State& state) {
  TTickWorld world;
  const std::string text = "Somebody has been here before us, and not very long ago, too.";
  for (auto _ : state) world.Game.ShowCaption(text, 300, 400, 4000, 0, 300, true, "");
  if (world.Widget("WGame_Dialog1", "Picture") != "TalkBubbleLeft.png") state.SkipWithError("no bubble");
}

// A quest group of five collected inside a click: the message queued and five trails started.
void BM_CheckAddItemsCountOfFive(benchmark::State& state) {
  TTickWorld world;
  TGame& game = world.Game;
  world.RegisterEffect("efPokaz_QuestQuery.xml");
  world.RegisterTrailEffect("efQuestQueryToPanel.xml");
  world.Effects.AddEffectList("Game2_s0_3");
  for (auto _ : state) {
    world.Shell.Frame += 1;  // new instance names each time
    game.CheckAddItemsCount("RSTest", "Lamp", 5);
    state.PauseTiming();
    world.Effects.DeleteEffectList("Game2_s0_3");
    world.Effects.AddEffectList("Game2_s0_3");
    game.DelayedCaptions.clear();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_TickGameNothingDue);
BENCHMARK(BM_TickItemsNothingDue);
BENCHMARK(BM_TickGameHoveringAnEntry);
BENCHMARK(BM_ShowCaptionBubble);
BENCHMARK(BM_CheckAddItemsCountOfFive);
