// The episodes on the generated content, in the headless harness: starting the prologue and the
// first chapter (the scenes, their pictures and effects, the grid puzzle cut, the music), the
// first entry of the rowboat's search through its transition, its frame included, and the
// episode's heaviest frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCount.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/minigames/Puzzle2Internal.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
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
  if (Game->State != game_state::MiniGame) state.SkipWithError("the search did not start");
}
BENCHMARK(BM_FirstHiddenObjectEntry)->Iterations(5)->Unit(benchmark::kMillisecond);

// The episode's heaviest frames, each one whole pass of the program's loop (input, ticks, the
// frame drawn, converted and presented) with the kernels the processor offers, reached by
// playing the generated episode as a player does. range(0) is the frame:
//   0 the jetty with its sparkles, 1 the jetty with the inventory open, 2 the boat's search
//   with the glasses on, 3 the panel puzzle with a half half way on its slide onto its other
//   half while the reserve half fades in, 4 "Prolog1" in the rain with its road zooming from
//   1.0 to 2.0 each second (the generated script zooms nothing of its own).
// Reaching a frame plays up to a minute of the episode, so the count of frames is fixed
// rather than found by repeated trials.
enum HeavyFrame : int64_t { Jetty, Inventory, Glasses, PanelJoin, Prolog1 };

bool PlayToTheJetty(EpisodePlayer& player) {
  player.NewPlayer("Ada");
  player.PlayCasual();
  player.Shell().Frames(60);
  player.TakeTheLantern();
  player.PassTheGate();
  return EpisodePlayer::CurrentSceneID() == "s0_2";
}

bool PlayToTheSearch(EpisodePlayer& player) {
  if (!PlayToTheJetty(player)) return false;
  player.HangTheLantern();
  player.EnterTheBoat();
  return Game->State == game_state::MiniGame && player.TopWindow() == "WGame";
}

// The tutorial's messages read and closed.
void CloseMessages(EpisodePlayer& player) {
  for (int32_t i = 0; i < 5 && player.TopWindow() == "WMessageWindow"; ++i) player.ClickWidget("WMessageWindow_BOK");
}

bool PutOnTheGlasses(EpisodePlayer& player) {
  if (!PlayToTheSearch(player)) return false;
  Game->ChangeHORezim();
  CloseMessages(player);
  if (!player.RunUntil([] { return Game->HOMode == 1 && !Game->GlassesSwitchEnd.IsSet(); }, 200, "the glasses on"))
    return false;
  CloseMessages(player);
  return player.TopWindow() == "WGame";
}

// The two halves of one piece pressed one after the other: the second slides into the first's
// cell, where the reserve half fades in.
bool JoinTwoHalves(EpisodePlayer& player) {
  const TPuzzle2& p = Game->Puzzle2;
  const auto half = [&p](int32_t c, int32_t r) { return puzzle2::PieceAt(p, p.Grid[size_t(c)][size_t(r)].Piece); };
  const auto centre = [&p](int32_t c, int32_t r) {
    const TPoint at = puzzle2::CellPosition(p, c, r);
    return TPoint{at.X + p.CellWidth / 2, at.Y + p.CellHeight / 2};
  };
  const int32_t cols = puzzle2::GridCols(p), rows = puzzle2::GridRows(p);
  for (int32_t i = 0; i < cols * rows; ++i)
    for (int32_t j = i + 1; j < cols * rows; ++j) {
      const TPuzzle2Piece* a = half(i / rows, i % rows);
      const TPuzzle2Piece* b = half(j / rows, j % rows);
      if (a == nullptr || b == nullptr || a->Kind == 0 || b->Kind == 0 || a->Kind == b->Kind || a->Group != b->Group)
        continue;
      player.ClickAt(centre(i / rows, i % rows));
      player.ClickAt(centre(j / rows, j % rows));
      return p.Grid[size_t(j / rows)][size_t(j % rows)].Sliding != 0;
    }
  return false;
}

bool OpenThePanelPuzzle(EpisodePlayer& player) {
  if (!PlayToTheSearch(player)) return false;
  player.Shell().Engine().InterfaceEngine->ShowModal("WHOComplete");
  player.ClickWidget("WHOComplete_BOk");
  if (!player.RunUntil([] { return EpisodePlayer::CurrentSceneID() == "s0_2" && Game->State == game_state::GamePlay; }, 400,
                       "back on the jetty"))
    return false;
  player.Shell().Frames(240);
  player.TakeFromInventory("Item_S0_Token");
  player.ClickEntry("s0_2", "Pict_S0_Panel");
  player.Shell().Frames(30);
  player.ClickEntry("s0_2", "Pict_S0_Panel_open");
  if (!player.RunUntil([] { return Game->State == game_state::Puzzle2; }, 200, "the puzzle")) return false;
  // The opening words first; presses meanwhile only hurry them.
  for (int32_t i = 0; i < 20 && Game->SequenceStep >= 1; ++i) {
    player.ClickAt({400, 300});
    player.Shell().Frames(30);
  }
  CloseMessages(player);
  return JoinTwoHalves(player);
}

bool StartProlog1(EpisodePlayer& player) {
  player.NewPlayer("Ada");
  player.ClickWidget("WTitle_BPlay");
  player.ReachWindow("WDifficultyLevel");
  player.ClickWidget("WDifficultyLevel_BCasual");
  if (!player.RunUntil([] { return Game->State == game_state::History && Game->History != nullptr; }, 600, "Prolog1"))
    return false;
  player.Shell().Frames(150);  // the road shown, the rain falling, the first words
  return Game->State == game_state::History;
}

// Keeps what moves at the same point of its way, so every frame measured is alike.
void HoldTheMotion(HeavyFrame frame, uint32_t next) {
  if (frame == PanelJoin) {
    for (auto& column : Game->Puzzle2.Grid)
      for (TGridPie& cell : column) {
        if (cell.Sliding != 0) cell.SlideStart = plat::Tick(next - 150), cell.SlideEnd = plat::Tick(next + 150);
        if (cell.FadeEnd.IsSet()) cell.FadeStart = plat::Tick(next - 250), cell.FadeEnd = plat::Tick(next + 250);
      }
  }
  if (frame == Prolog1 && Game->History != nullptr) {
    for (tPict& pict : Game->History->Pictures)
      if (pict.Name == "Prolog1_Road.jpg" && pict.Kind == 1 && !pict.Zooming) {
        pict.Zooming = true;
        pict.ZoomFrom = 1.0, pict.ZoomTo = 2.0;
        pict.ZoomStart = plat::Tick(next), pict.ZoomEnd = plat::Tick(next + 1000);
      }
  }
}

void BM_HeavyFrame(benchmark::State& state) {
  const auto frame = static_cast<HeavyFrame>(state.range(0));
  EpisodePlayer player(GLOAM_GAME_FOLDER "/", false);
  bool reached = false;
  if (frame == Jetty) reached = PlayToTheJetty(player);
  if (frame == Inventory && PlayToTheJetty(player)) {
    player.Shell().Move(400, 596);
    player.Shell().Frames(60);
    reached = Game->PanelY == Game->PanelOpenTop;
  }
  if (frame == Glasses) reached = PutOnTheGlasses(player);
  if (frame == PanelJoin) reached = OpenThePanelPuzzle(player);
  if (frame == Prolog1) reached = StartProlog1(player);
  if (!reached) return state.SkipWithError(("not reached: " + player.Describe()).c_str());
  ShellHarness& shell = player.Shell();
  for (int32_t i = 0; i < 10; ++i) {
    HoldTheMotion(frame, shell.Clock().TickMs() + ShellHarness::FrameMs);
    shell.Frames(1);
  }
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    HoldTheMotion(frame, shell.Clock().TickMs() + ShellHarness::FrameMs);
    shell.Frames(1);
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
  const std::string scene = EpisodePlayer::CurrentSceneID();
  size_t effects = 0;
  for (const std::string& list : {"Game0_" + scene, "Game1_" + scene, "Game2_" + scene, std::string("Dialog")})
    effects += shell.Engine().EffectLists->GetEffectsInList(list).size();
  state.SetLabel(scene + ", " + std::to_string(effects) + " effects");
}
BENCHMARK(BM_HeavyFrame)->DenseRange(Jetty, Prolog1)->Iterations(300)->Unit(benchmark::kMillisecond);

// A caption shown again on the jetty each frame, in style range(0) (0 a bubble beside a
// character, 1 the top caption's strip, 2 the dialog label), alternating two texts: its
// labels keep what the last one laid out, so once warm a caption costs no allocation.
void BM_CaptionShownAgain(benchmark::State& state) {
  EpisodePlayer player(GLOAM_GAME_FOLDER "/", false);
  if (!PlayToTheJetty(player)) return state.SkipWithError(("not reached: " + player.Describe()).c_str());
  ShellHarness& shell = player.Shell();
  const auto style = static_cast<uint8_t>(state.range(0));
  const std::string texts[] = {"The lantern flickers by the old mill, and the ink seeps closer to the jetty.",
                               "Find the oar before the tide turns: the boat will not wait for long."};
  const int32_t y = style == 0 ? 420 : 0;
  size_t shown = 0;
  const auto showNext = [&] {
    Game->ShowCaption(texts[shown++ % 2], 600, y, 3000, style, 200, true, "");
    shell.Frames(1);
  };
  for (int32_t i = 0; i < 4; ++i) showNext();
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) showNext();
  ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_CaptionShownAgain)->DenseRange(0, 2)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
