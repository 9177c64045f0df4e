#include "shell/ShellEntry.h"

#include <vector>

#include "platform/Clock.h"
#include "platform/MessageLoop.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"

int GameMain(int argc, char** argv, const std::string& exeDir) {
  HistoryViewerMode = IsHistoryViewerCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  TZanGameEngine window(exeDir.empty() ? plat::ExecutableFolder() : exeDir, plat::SystemClock());
  window.FormCreate();
  if (!window.Terminated()) plat::RunMessageLoop(*window.Window);
  // A stopped start-up frees what it had made, as a normal end does.
  window.FormDestroy();
  return window.ExitCode();
}
