#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/ZanLogEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shell/ZanGameEngine.h"
#include "support/TempDir.h"

namespace {

// The program's start-up on the content the build generated, up to its first title frame: the
// window's creation, the title shown and its first frame drawn by the title's handlers, then
// shutdown.
void BM_StartUpToTheTitleOnTheGameContent(benchmark::State& state) {
  TempDir prefs;
  setenv("APPDATA", prefs.Path().c_str(), 1);
  plat::SetMessageBoxHandler([](const std::string&, const std::string&) {});
  TLogFile* log = LogEngine().CurrentLog;
  for (auto _ : state) {
    TZanGameEngine window(GLOAM_GAME_FOLDER "/", plat::SystemClock());
    window.AudioOpener = [](std::string& error) { return plat::Audio::OpenLoopback(error); };
    window.FormCreate();
    if (window.Terminated()) state.SkipWithError("start-up stopped");
    window.SetFrameTime(plat::SystemClock().TickMs());
    window.ShowTitle(true, true);
    window.InterfaceEngine->UpDateObjects(window.FrameTime());
    window.ExecMethod(1);
    window.ExecMethod(0);
    window.FormDestroy();
  }
  LogEngine().CurrentLog = log;
  plat::SetMessageBoxHandler(nullptr);
  unsetenv("APPDATA");
}
BENCHMARK(BM_StartUpToTheTitleOnTheGameContent)->Unit(benchmark::kMillisecond);

}  // namespace
