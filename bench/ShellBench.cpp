#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "AllocationCount.h"
#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "core/TextUtils.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanEffectLists.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/FakeClock.h"
#include "support/HintStarsEffect.h"
#include "support/PictureWriter.h"
#include "support/ShellContent.h"
#include "support/TitleContent.h"
#include "support/ShellHarness.h"

namespace {

// A development tree of 10,000 files in 100 folders; the name looked up is range(0): a file
// in the middle of the list, or one that is not there.
void BM_FindFileInList(benchmark::State& state) {
  TZanGameEngine window("/nowhere/", plat::SystemClock());
  for (int32_t folder = 0; folder < 100; ++folder)
    for (int32_t file = 0; file < 100; ++file)
      window.DevTreeFiles.push_back("/game/GameFolder/Data/Pictures/Level" + IntToStr(folder) + "/Picture_s" +
                                    IntToStr(folder) + "_" + IntToStr(file) + ".png");
  const std::string name = state.range(0) != 0 ? "picture_s50_50.PNG" : "Picture_s50_100.png";
  window.FindFileInList(name);  // builds the index once, as start-up's first look-up does
  for (auto _ : state) benchmark::DoNotOptimize(window.FindFileInList(name));
}
BENCHMARK(BM_FindFileInList)->Arg(1)->Arg(0);

// The cursors from the packed file, their doubled forms and the four screen-sized surfaces.
void BM_CreateMainSurfaces(benchmark::State& state) {
  ShellContent content;
  TZanGameEngine window(content.ExeDir(), plat::SystemClock());
  window.ExeDir = content.ExeDir();
  window.FromFileFolder = true;
  window.FileFolder = std::make_unique<TFileFolder>(content.ExeDir() + "game.zxc");
  TLogFile* log = LogEngine().CurrentLog;
  LogEngine().CurrentLog = nullptr;  // the hints are not what is measured
  for (auto _ : state) {
    state.PauseTiming();
    window.SurfaceEngine = std::make_unique<TZanSurfaceEngine>();
    state.ResumeTiming();
    window.CreateMainSurfaces();
  }
  LogEngine().CurrentLog = log;
  state.SetLabel(IntToStr(static_cast<int64_t>(window.SurfaceEngine->Surfaces.size())) + " surfaces");
}
BENCHMARK(BM_CreateMainSurfaces)->Unit(benchmark::kMillisecond);

// The whole start-up and shutdown over the small program folder, without a sound output.
void BM_StartUp(benchmark::State& state) {
  ShellContent content;
  setenv("APPDATA", (content.Root() + "Prefs").c_str(), 1);
  plat::SetMessageBoxHandler([](const std::string&, const std::string&) {});
  TLogFile* log = LogEngine().CurrentLog;
  for (auto _ : state) {
    TZanGameEngine window(content.ExeDir(), plat::SystemClock());
    window.AudioOpener = [](std::string&) { return std::unique_ptr<plat::Audio>(); };
    window.FormCreate();
    if (window.Terminated()) state.SkipWithError("start-up stopped");
    window.FormDestroy();
  }
  LogEngine().CurrentLog = log;
  plat::SetMessageBoxHandler(nullptr);
  unsetenv("APPDATA");
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// A started main window over a program folder, its preferences in a folder beside it; the
// log is left to the window.
class StartedWindow {
public:
  StartedWindow(const std::string& exeDir, const std::string& prefs) : FLog(LogEngine().CurrentLog) {
    setenv("APPDATA", prefs.c_str(), 1);
    plat::SetMessageBoxHandler([](const std::string&, const std::string&) {});
    Window = std::make_unique<TZanGameEngine>(exeDir, Clock);
    Window->AudioOpener = [](std::string&) { return std::unique_ptr<plat::Audio>(); };
    Window->FormCreate();
  }
  ~StartedWindow() {
    Window.reset();
    LogEngine().CurrentLog = FLog;
    plat::SetMessageBoxHandler(nullptr);
    unsetenv("APPDATA");
  }
  StartedWindow(const StartedWindow&) = delete;
  StartedWindow& operator=(const StartedWindow&) = delete;

  FakeClock Clock;
  std::unique_ptr<TZanGameEngine> Window;

private:
  TLogFile* FLog;
};

// One title frame on the generated content: the background copy, the nine title effects
// ticked and drawn, the windows and the loading screen's fade, 750 ms into the run.
void BM_TitleFrame(benchmark::State& state) {
  ShellContent prefs;
  StartedWindow started(GLOAM_GAME_FOLDER "/", prefs.Root() + "Prefs");
  TZanGameEngine& window = *started.Window;
  if (window.Terminated()) return state.SkipWithError("start-up stopped");
  Game->LoadResourcesInGame("ResourcesInGame.xml", "");
  for (const std::string& picture : SplitLines(window.InterfaceEngine->GetPictureNames()))
    if (!picture.empty()) window.LoadSurfFromFileOrFileFolder(picture, "");
  window.LoadSurfFromFileOrFileFolder("Title.jpg", "LoadingTemp");
  window.ShowTitle(true, true);
  TLogFile* log = LogEngine().CurrentLog;
  LogEngine().CurrentLog = nullptr;
  plat::Tick now = started.Clock.GetTick();
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    now += 16;
    started.Clock.SetTick(now);
    window.SetFrameTime(now);
    RunStartTime = now + -750;
    window.ExecMethod(THandlerKind::TickTimer);
    window.ExecMethod(THandlerKind::DrawMemorySurface);
  }
  ReportAllocationsPerFrame(state, before);
  LogEngine().CurrentLog = log;
  state.SetLabel(IntToStr(static_cast<int64_t>(window.EffectLists->GetEffectsInList("Title").size())) + " effects");
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// The current player's progress and Players.dat, written with ten players in it.
void BM_SavePlayer(benchmark::State& state) {
  ShellContent content(TitleContentOptions());
  StartedWindow started(content.ExeDir(), content.Root() + "Prefs");
  TZanGameEngine& window = *started.Window;
  for (int32_t i = 0; i < 10; ++i) {
    PlayersHolder->AddState("Player " + IntToStr(i));
    PlayersHolder->SelectStateByName("Player " + IntToStr(i));
  }
  for (auto _ : state) window.SavePlayer("", false);
}
BENCHMARK(BM_SavePlayer)->Unit(benchmark::kMillisecond);

// The players' list refilled from a hundred players.
void BM_FillPlayersGrid(benchmark::State& state) {
  ShellContent content(TitleContentOptions());
  StartedWindow started(content.ExeDir(), content.Root() + "Prefs");
  TZanGameEngine& window = *started.Window;
  window.PlayersGrid = dynamic_cast<TZanGrid*>(window.InterfaceEngine->GetObjectByName("WChangePlayer_GPlayers"));
  for (int32_t i = 0; i < 100; ++i) PlayersHolder->AddState("Player & " + IntToStr(i));
  PlayersHolder->SelectStateByIndex(50);
  PlayersHolder->SaveCurrentStateValueInStates();
  for (auto _ : state) window.FillPlayersGrid();
  state.SetLabel(IntToStr(static_cast<int64_t>(window.PlayerInfos.size())) + " rows");
}
BENCHMARK(BM_FillPlayersGrid)->Unit(benchmark::kMicrosecond);
// The score table's grid filled with a thousand entries of table 0 on the generated content,
// every tenth with a comment wrapped into grey lines.
void BM_FillHighScores(benchmark::State& state) {
  ShellContent prefs;
  StartedWindow started(GLOAM_GAME_FOLDER "/", prefs.Root() + "Prefs");
  TZanGameEngine& window = *started.Window;
  if (window.Terminated() || window.HighScoreGrid == nullptr) return state.SkipWithError("no score grid");
  window.HighScores.clear();
  for (int32_t i = 0; i < 1000; ++i) {
    const std::string name = "Player & " + IntToStr(i) + (i % 10 == 0 ? "<small>A lantern lit at the jetty</small>" : "");
    window.AddHighScore(name, "", 100000 - i * 7, 0, i, window.HighScores, 0);
  }
  TLogFile* log = LogEngine().CurrentLog;
  LogEngine().CurrentLog = nullptr;
  for (auto _ : state) window.FillHighScores(0, false, -1);
  LogEngine().CurrentLog = log;
  state.SetLabel(IntToStr(window.HighScoreGrid->RowCount()) + " rows");
}
BENCHMARK(BM_FillHighScores)->Unit(benchmark::kMillisecond);

// The local table made from HighScores.dat (20 lines) and a Players.dat of a hundred players.
void BM_MakeHighScores(benchmark::State& state) {
  ShellContent content(TitleContentOptions());
  StartedWindow started(content.ExeDir(), content.Root() + "Prefs");
  TZanGameEngine& window = *started.Window;
  std::string scores, players = "<Root>\r\n";
  for (int32_t i = 0; i < 20; ++i)
    scores += "<High name=\"Saved " + IntToStr(i) + "\" Message=\"\" score=\"" + IntToStr(i * 50) +
              "\" Ultimate=\"0\" Caps=\"\" Id=\"" + IntToStr(i) + "\" Submit=\"0\" />\r\n";
  for (int32_t i = 0; i < 100; ++i)
    players += "<State Name=\"Player " + IntToStr(i) + "\"><CurrentEpisod>1</CurrentEpisod><TotalCoins>" +
               IntToStr(i * 37 % 1000 + 1) + "</TotalCoins><Player_id>" + IntToStr(i) +
               "</Player_id><ShowInHighScores>1</ShowInHighScores><Submit>0</Submit></State>\r\n";
  TMemoryStream(scores).SaveToFile(window.CurrentPrefDir + "HighScores.dat");
  TMemoryStream(players + "</Root>\r\n").SaveToFile(window.CurrentPrefDir + "Players.dat");
  for (auto _ : state) window.MakeHighScores();
  state.SetLabel(IntToStr(static_cast<int64_t>(window.HighScores.size())) + " entries");
}
BENCHMARK(BM_MakeHighScores)->Unit(benchmark::kMillisecond);

// Ten news items, each a cached 64 x 64 picture with a tinted copy, read and given labels on
// the title; the pictures are forgotten between runs, so each run loads them again.
void BM_LoadNEWs(benchmark::State& state) {
  ShellContent prefs;
  StartedWindow started(GLOAM_GAME_FOLDER "/", prefs.Root() + "Prefs");
  TZanGameEngine& window = *started.Window;
  if (window.Terminated()) return state.SkipWithError("start-up stopped");
  const std::string folder = window.CurrentPrefDir + "NEWs/";
  plat::ForceDirectories(folder);
  std::vector<uint8_t> rgb(64 * 64 * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
  for (int32_t i = 0; i < 10; ++i) {
    const std::string picture = "news" + IntToStr(i) + ".png";
    TMemoryStream(WriteRgbPng(64, 64, rgb, std::vector<uint8_t>(64 * 64, 230))).SaveToFile(folder + picture);
    TMemoryStream("<N I=\"" + IntToStr(i) + "\"><P N=\"" + picture + "\" P=\"" + IntToStr(20 + i * 70) +
                  ",500\" T=\"News " + IntToStr(i) + "\" C3=\"$40A0FF\" CP=\"96\" U=\"https://example.org/" +
                  IntToStr(i) + "\"/></N>")
        .SaveToFile(folder + "new" + IntToStr(i) + ".xml");
  }
  TLogFile* log = LogEngine().CurrentLog;
  LogEngine().CurrentLog = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    for (int32_t i = 0; i < 10; ++i)
      for (const std::string& name : {"news" + IntToStr(i) + ".png", "MouseOvernews" + IntToStr(i) + ".png"})
        if (window.SurfaceEngine->GetSurfaceIndexByName(name) >= 0) window.SurfaceEngine->DeleteSurface(name);
    state.ResumeTiming();
    window.LoadNEWs(folder);
    window.CreateLabelForNews();
  }
  LogEngine().CurrentLog = log;
  state.SetLabel(IntToStr(static_cast<int64_t>(window.News.size())) + " items");
}
BENCHMARK(BM_LoadNEWs)->Unit(benchmark::kMillisecond);

// The shell started headless, activated and showing the title state (no handler draws, so
// the frame is the shell's own work: ticks, the cursor, the fade, the conversion and the
// presentation). range(0) is the display depth, range(1) 1 for a scene fade in progress.
struct HeadlessShell {
  explicit HeadlessShell(benchmark::State& state) : Shell(Options(state)) {
    Shell.Focus();
    if (state.range(1) != 0) {
      Game->Fading = 1;
      Game->FadeStart = Shell.Clock().GetTick();
      Game->FadeEnd = Game->FadeStart + 1000000000;
    }
  }
  static ShellHarnessOptions Options(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ShellHarnessOptions options;
    options.FullScreen = state.range(0) == 16;
    options.BitsPerPixel = int32_t(state.range(0));
    return options;
  }
  ShellHarness Shell;
};

void BM_AppIdle(benchmark::State& state) {
  HeadlessShell headless(state);
  TZanGameEngine& engine = headless.Shell.Engine();
  bool done = false;
  for (int i = 0; i < 10; ++i) engine.AppIdle(done);  // warm-up: cursor names, converter tables
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    headless.Shell.Clock().Advance(16);
    engine.AppIdle(done);
  }
  ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_AppIdle)->Args({32, 0})->Args({32, 1})->Args({16, 0})->Args({16, 1})->Unit(benchmark::kMicrosecond);

// The presentation alone (the copy to the primary and SDL's upload and render), to take from
// the frame's figure for the shell's own share.
void BM_PresentFrame(benchmark::State& state) {
  HeadlessShell headless(state);
  TZanSurfaceEngine& surfaces = *headless.Shell.Engine().SurfaceEngine;
  for (auto _ : state) surfaces.DDrawBackToPrimary(state.range(0) == 16 ? 1 : 0);
}
BENCHMARK(BM_PresentFrame)->Args({32, 0})->Args({16, 0})->Unit(benchmark::kMicrosecond);

// One splash frame: an 800 x 600 picture copied to "MemorySurface" and a black veil of about
// half opacity over it, 200 ms into a 400 ms fade-in.
void BM_SplashFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ShellHarness shell;
  shell.Content().WriteBeside("Studio.jpg", ShellContent::LoadingPictureJpeg());
  shell.Content().WriteBeside("AddSplash.xml",
                              "<Splashs><Splash><Picture>Studio.jpg</Picture><Color ColorShow=\"0\" ColorHide=\"0\"/>"
                              "<Time TimeStart=\"400\" TimeShow=\"100\" TimeHide=\"400\"/></Splash></Splashs>");
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  if (engine.Splashes.empty() || engine.Splashes[0].Picture.empty()) return state.SkipWithError("no splash picture");
  engine.SetFrameTime(engine.SplashStart + 200);
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) engine.ExecMethod(THandlerKind::DrawMemorySurface);
  ReportAllocationsPerFrame(state, before);
  state.SetLabel("veil " + IntToStr(SplashVeilAt(engine.Splashes[0], 200).Opacity));
}
BENCHMARK(BM_SplashFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The play screens' frames (tick and draw) on a scene with a few sparkles in its lists:
// range(0) 0 the scene screen, 1 the hidden-object screen with the glasses on (the sepia
// toning under the mask), 2 the menu over the scene.
void BM_PlayScreenFrame(benchmark::State& state) {
  ShellContent content(TitleContentOptions());
  StartedWindow started(content.ExeDir(), content.Root() + "Prefs");
  TZanGameEngine& window = *started.Window;
  TZanSurfaceEngine& surfaces = *window.SurfaceEngine;
  surfaces.CreateSurface("tSpark.png", 8, 8, "", 0, true, 255);
  surfaces.CreateSurface("InventoryPanel.png", 800, 110, "", 0, true, 255);
  surfaces.CreateSurface("HOShadow", 800, 600, "", 0, true, 0);
  surfaces.FillAlphaChannelByValue("HOShadow", 255, nullptr);
  RegisterHintStars(*window.EffectLists, "Stars");
  TScene scene;
  scene.ID = "s0_1";
  Game->Scenes.push_back(std::move(scene));
  Game->CurrentScene = 0;
  plat::Tick now = started.Clock.GetTick();
  for (const char* list : {"Game0_s0_1", "Game1_s0_1", "Game2_s0_1"}) {
    window.EffectLists->AddEffectList(list);
    for (int i = 0; i < 3; ++i) window.EffectLists->AddEffectToList("E" + IntToStr(i), list, "Stars", now, 100 * i, 50);
  }
  window.InterfaceEngine->HideModalList();
  window.InterfaceEngine->ShowModal("WGame");
  Game->State = state.range(0) == 1 ? 25 : 1;
  Game->HOMode = state.range(0) == 1 ? 1 : 0;
  if (state.range(0) == 2) {
    Game->PrevState = Game->State;
    Game->State = 2;
    window.InterfaceEngine->ShowModal("WGameMenu");
  }
  TLogFile* log = LogEngine().CurrentLog;
  LogEngine().CurrentLog = nullptr;  // no log file: the frame is measured, not the disk
  const auto frame = [&] {
    now += 16;
    started.Clock.SetTick(now);
    window.SetFrameTime(now);
    window.ExecMethod(THandlerKind::TickTimer);
    window.ExecMethod(THandlerKind::DrawMemorySurface);
  };
  for (int i = 0; i < 10; ++i) frame();  // warm-up: the scene lists' names, the effects' first particles
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) frame();
  ReportAllocationsPerFrame(state, before);
  LogEngine().CurrentLog = log;
}
BENCHMARK(BM_PlayScreenFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
