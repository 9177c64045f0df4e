#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shell/ZanGameEngine.h"
#include "support/TempDir.h"

namespace {

// The program's start-up on the content the build generated, up to its first title frame: the
// window's creation, the title picture and the title window drawn over it, then shutdown. The
// title's own screen comes with the title handlers; until then the frame is made here as they
// will make it.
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
    window.LoadSurfFromFileOrFileFolder("Title.jpg", "");
    window.SurfaceEngine->MoveBits("Title.jpg", "MemorySurface");
    window.InterfaceEngine->ShowModal("WTitle");
    window.InterfaceEngine->UpDateObjects(plat::SystemClock().TickMs());
    window.InterfaceEngine->Draw();
    window.FormDestroy();
  }
  LogEngine().CurrentLog = log;
  plat::SetMessageBoxHandler(nullptr);
  unsetenv("APPDATA");
}
BENCHMARK(BM_StartUpToTheTitleOnTheGameContent)->Unit(benchmark::kMillisecond);

}  // namespace
