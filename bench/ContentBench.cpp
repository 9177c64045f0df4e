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

// What a start-up benchmark runs in: a preference folder of its own, message boxes answered
// silently, and the log the program opens put back to the one it had.
class TStartUpSurroundings {
public:
  TStartUpSurroundings() : FLog(LogEngine().CurrentLog) {
    setenv("APPDATA", FPrefs.Path().c_str(), 1);
    plat::SetMessageBoxHandler([](const std::string&, const std::string&) {});
  }
  ~TStartUpSurroundings() {
    LogEngine().CurrentLog = FLog;
    plat::SetMessageBoxHandler(nullptr);
    unsetenv("APPDATA");
  }
  TStartUpSurroundings(const TStartUpSurroundings&) = delete;
  TStartUpSurroundings& operator=(const TStartUpSurroundings&) = delete;

private:
  TempDir FPrefs;
  TLogFile* FLog;
};

// The program's start-up on the content the build generated, up to its first title frame: the
// window's creation, the title shown and its first frame drawn by the title's handlers, then
// shutdown.
void BM_StartUpToTheTitleOnTheGameContent(benchmark::State& state) {
  const TStartUpSurroundings surroundings;
  for (auto _ : state) {
    TZanGameEngine window(GLOAM_GAME_FOLDER "/", plat::SystemClock());
    window.AudioOpener = [](std::string& error) { return plat::Audio::OpenLoopback(error); };
    window.FormCreate();
    if (window.Terminated()) state.SkipWithError("start-up stopped");
    window.SetFrameTime(plat::SystemClock().GetTick());
    window.ShowTitle(true, true);
    window.InterfaceEngine->UpDateObjects(plat::Tick(window.FrameTime()));
    window.ExecMethod(THandlerKind::TickTimer);
    window.ExecMethod(THandlerKind::DrawMemorySurface);
    window.FormDestroy();
  }
}
BENCHMARK(BM_StartUpToTheTitleOnTheGameContent)->Unit(benchmark::kMillisecond);

// SDL's dummy drivers and OpenAL's null output, unless the environment names others.
void UseSilentDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
}

// The program's own start: the window created, activated and its first frame drawn and shown.
void StartToTheFirstFrame(TZanGameEngine& window, benchmark::State& state) {
  window.FormCreate();
  if (window.Terminated()) state.SkipWithError("start-up stopped");
  window.FormActivate();
  bool done = false;
  window.AppIdle(done);
}

// The same start-up as a player's program runs it, up to its first presented frame: the window,
// the audio device, the content, the renderer and its texture opened by the first activation,
// the splash loaded and its first frame drawn and shown; then shutdown. SDL's dummy drivers and
// OpenAL's null output stand in for the machine's unless the environment names others, so the
// figure holds the libraries' own set-up but no X server's or sound card's.
void BM_StartUpToTheFirstFrameWithDisplayAndSound(benchmark::State& state) {
  UseSilentDrivers();
  const TStartUpSurroundings surroundings;
  for (auto _ : state) {
    TZanGameEngine window(GLOAM_GAME_FOLDER "/", plat::SystemClock());
    StartToTheFirstFrame(window, state);
    if (window.SurfaceEngine == nullptr || window.SurfaceEngine->DisplayDevice() == nullptr)
      state.SkipWithError("no display opened");
    window.FormDestroy();
  }
}
BENCHMARK(BM_StartUpToTheFirstFrameWithDisplayAndSound)->Unit(benchmark::kMillisecond);

// A player's whole start with the splash cut short: the start-up above, then the load that
// follows the splash (language, sounds, pictures, resource groups, logos, words) and the
// title's first frame shown. The splash's and the loading screen's own waits are left out;
// what remains is the work a player waits through besides them.
void BM_StartUpThroughTheLoadToTheTitleWithDisplayAndSound(benchmark::State& state) {
  UseSilentDrivers();
  const TStartUpSurroundings surroundings;
  size_t heldBytes = 0;
  for (auto _ : state) {
    TZanGameEngine window(GLOAM_GAME_FOLDER "/", plat::SystemClock());
    StartToTheFirstFrame(window, state);
    window.RunGameAfterSplash();
    bool done = false;
    window.AppIdle(done);
    if (window.Terminated() || window.InterfaceEngine->GetTopModal() == nullptr) state.SkipWithError("no title shown");
    heldBytes = 0;
    for (const TZanSurface& surface : window.SurfaceEngine->Surfaces) heldBytes += surface.Pixels.size() + surface.Alpha.size();
    window.FormDestroy();
  }
  // The pictures' memory at the title: new memory is filled page by page, a large part of a
  // fresh process's start-up.
  state.counters["surface_MB"] = double(heldBytes) / 1e6;
}
BENCHMARK(BM_StartUpThroughTheLoadToTheTitleWithDisplayAndSound)->Unit(benchmark::kMillisecond);

}  // namespace
