#include "shell/ShellEntry.h"

#include <vector>

#include "platform/Clock.h"
#include "core/ZanLogEngine.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"

int GameMain(int argc, char** argv, const std::string& exeDir) {
  HistoryViewerMode = IsHistoryViewerCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  TZanGameEngine window(exeDir.empty() ? plat::ExecutableFolder() : exeDir, plat::SystemClock());
  plat::SetPresentWaitsForVsync(true);
  window.FormCreate();
  if (!window.Terminated()) {
    if (window.Application != nullptr) {
      // The window manager's focus on the shown window runs the game.
      window.Application->Show();
      window.Application->Run();
    } else {
      LogEngine().AddError("Error in init DirectX mode FullScreen=" + std::string(window.FullScreenMode ? "True" : "False"));
      window.Terminate(ExitNoDisplay);
    }
  }
  // A stopped start-up frees what it had made, as a normal end does.
  window.FormDestroy();
  return window.ExitCode();
}
