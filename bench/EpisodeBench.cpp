// The episodes on the generated content, in the headless harness: starting the prologue and the
// first chapter (the scenes, their pictures and effects, the grid puzzle cut, the music), and the
// first entry of the rowboat's search through its transition, its frame included.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/ZanGameEngine.h"
#include "support/ShellHarness.h"

namespace {

constexpr int32_t ScancodeReturn = 40;

bool TopIs(ShellHarness& shell, const std::string& name) {
  const TZanForm* top = shell.Engine().InterfaceEngine->GetTopModal();
  return top != nullptr && top->Name() == name;
}

// Started over the generated folder with a new player named, the title up.
std::unique_ptr<ShellHarness> PlayerAtTheTitle() {
  ShellHarnessOptions options;
  options.ProgramFolder = GLOAM_GAME_FOLDER "/";
  auto shell = std::make_unique<ShellHarness>(options);
  shell->Focus();
  for (int32_t i = 0; i < 2000 && !TopIs(*shell, "WYourName"); ++i) shell->Frames(1);
  shell->Type("Ada");
  shell->Key(ScancodeReturn);
  for (int32_t i = 0; i < 2000 && !TopIs(*shell, "WTitle"); ++i) shell->Frames(1);
  return shell;
}

// StartGame(range(0)): 0 the prologue, 1 the first chapter.
void BM_StartGame(benchmark::State& state) {
  const std::unique_ptr<ShellHarness> shell = PlayerAtTheTitle();
  if (!TopIs(*shell, "WTitle")) return state.SkipWithError("no title");
  const auto episode = static_cast<int32_t>(state.range(0));
  TLogFile* log = LogEngine().CurrentLog;
  LogEngine().CurrentLog = nullptr;  // the hints are not what is measured
  for (auto _ : state) Game->StartGame(episode);
  LogEngine().CurrentLog = log;
  state.SetLabel(std::to_string(Game->Scenes.size()) + " scenes");
}
BENCHMARK(BM_StartGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The press on the lit boat and the frame that shows its search: the goal panel filled, the
// silhouette pieces prepared for the first visit. Each entry starts from a fresh prologue.
void BM_FirstHiddenObjectEntry(benchmark::State& state) {
  const std::unique_ptr<ShellHarness> shell = PlayerAtTheTitle();
  if (!TopIs(*shell, "WTitle")) return state.SkipWithError("no title");
  TLogFile* log = LogEngine().CurrentLog;
  LogEngine().CurrentLog = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    Game->StartGame(0);
    shell->Frames(30);
    Game->ShowScene(Game->GetSceneByID("s0_2"), false);
    TLevelItem* boat = nullptr;
    Game->GetItemInSceneByID("s0_2", "s0_2-s0_2_1", boat, 0);
    if (boat != nullptr) boat->Visible = 1;
    shell->Frames(30);
    shell->Move(600, 420);
    shell->Frames(1);
    state.ResumeTiming();
    shell->Click(600, 420);
    shell->Frames(1);
  }
  LogEngine().CurrentLog = log;
  if (Game->State != StateMiniGame) state.SkipWithError("the search did not start");
}
BENCHMARK(BM_FirstHiddenObjectEntry)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
