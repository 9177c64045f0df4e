#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/FileFolder.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shell/ZanGameEngine.h"
#include "support/ShellContent.h"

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

}  // namespace
