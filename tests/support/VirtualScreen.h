// An X server of the test's own: Xvfb on a display number it finds free, with openbox as the
// window manager, and DISPLAY pointing at it while the object lives. The owner stops both.
#pragma once

#include <string>
#include <sys/types.h>

#include "support/EnvironmentScope.h"
#include "support/TempDir.h"

class VirtualScreen {
public:
  // Empty Error() once the server and the window manager are both up.
  VirtualScreen(int width, int height);
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  const std::string& Error() const { return FError; }
  // ":N".
  const std::string& DisplayName() const { return FDisplayName; }

private:
  bool StartServer(int width, int height);
  bool StartWindowManager();

  TempDir FFolder;
  EnvironmentScope FEnvironment;
  std::string FError;
  std::string FDisplayName;
  pid_t FServer = -1;
  pid_t FWindowManager = -1;
};
