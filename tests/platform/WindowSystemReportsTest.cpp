// The window on an X server of the test's own, asked through SDL's own connection about windows
// that are gone and about things that never were. The handler in place before the window was
// made records what it is handed; in the program that handler is Xlib's, which ends it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/WindowSystemReports.h"
#include "support/EnvironmentScope.h"
#include "support/VirtualScreen.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the project's names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

VirtualScreen& OwnScreen() {
  static VirtualScreen screen(640, 480);
  return screen;
}

std::vector<int> HandedOn;  // error codes
int RecordHandedOn(Display*, XErrorEvent* event) {
  HandedOn.push_back(event->error_code);
  return 0;
}

// windowCount program windows on the screen, made after the recorder was put in place.
class WindowsOnTheScreen {
public:
  explicit WindowsOnTheScreen(int windowCount) {
    FEnvironment.Set("SDL_VIDEODRIVER", "x11");
    HandedOn.clear();
    FBefore = XSetErrorHandler(RecordHandedOn);
    for (int i = 0; i < windowCount; ++i) FWindows.push_back(std::make_unique<plat::Window>("reports", 200, 100));
    plat::SetWindowSystemReportHandler([this](const std::string& text) { FReports.push_back(text); });
  }
  ~WindowsOnTheScreen() {
    plat::SetWindowSystemReportHandler(nullptr);
    FWindows.clear();
    XSetErrorHandler(FBefore);
  }
  WindowsOnTheScreen(const WindowsOnTheScreen&) = delete;
  WindowsOnTheScreen& operator=(const WindowsOnTheScreen&) = delete;

  // The connection SDL speaks to the server through; nullptr where SDL is not on X.
  Display* Connection() const {
    SDL_Window* window = SDL_GetWindowFromID(FWindows.front()->Id());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
  }

  // A window made and destroyed again: its id names nothing on the server any more.
  ::Window GoneWindow() const {
    Display* connection = Connection();
    const ::Window window = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(connection, window);
    XSync(connection, False);
    return window;
  }

  const std::vector<std::string>& Reports() const { return FReports; }

private:
  EnvironmentScope FEnvironment;
  XErrorHandler FBefore = nullptr;
  std::vector<std::unique_ptr<plat::Window>> FWindows;
  std::vector<std::string> FReports;
};

struct GoneWindowRequest {
  const char* Request;
  std::function<void(Display*, ::Window)> Ask;
};

}  // namespace

// SDL, waiting for a switch to full screen to land, asked the server about the window manager's
// frame just after the manager had destroyed it, and Xlib's handler ended the game.
TEST(WindowSystemReports, ARequestAboutAGoneWindowIsReportedAndTheProgramGoesOn) {
  ASSERT_EQ(OwnScreen().Error(), "");
  const GoneWindowRequest requests[] = {
      {"X_TranslateCoords",
       [](Display* connection, ::Window gone) {
         int x = 0, y = 0;
         ::Window child = 0;
         XTranslateCoordinates(connection, gone, DefaultRootWindow(connection), 0, 0, &x, &y, &child);
       }},
      // A request that takes any drawable calls a gone window BadDrawable.
      {"X_GetGeometry",
       [](Display* connection, ::Window gone) {
         ::Window root = 0;
         int x = 0, y = 0;
         unsigned width = 0, height = 0, border = 0, depth = 0;
         XGetGeometry(connection, gone, &root, &x, &y, &width, &height, &border, &depth);
       }},
      {"X_GetWindowAttributes",
       [](Display* connection, ::Window gone) {
         XWindowAttributes attributes;
         XGetWindowAttributes(connection, gone, &attributes);
       }},
  };
  for (const GoneWindowRequest& request : requests) {
    SCOPED_TRACE(request.Request);
    WindowsOnTheScreen screen(1);
    ASSERT_NE(screen.Connection(), nullptr);
    const ::Window gone = screen.GoneWindow();
    request.Ask(screen.Connection(), gone);
    XSync(screen.Connection(), False);
    EXPECT_TRUE(HandedOn.empty()) << "handed on error " << HandedOn.front();
    ASSERT_EQ(screen.Reports().size(), 1u);
    const std::string& report = screen.Reports().front();
    EXPECT_NE(report.find(request.Request), std::string::npos) << report;
    char goneId[24];
    std::snprintf(goneId, sizeof goneId, "0x%lx", gone);
    EXPECT_NE(report.find(goneId), std::string::npos) << report;
    EXPECT_NE(report.find("a window that is gone"), std::string::npos) << report;
  }
}

// A refusal that names no gone window ends the program as before, with one window or two: the
// second window's watch must not hand on to itself.
TEST(WindowSystemReports, OtherRefusalsGoOnToTheHandlerBefore) {
  ASSERT_EQ(OwnScreen().Error(), "");
  for (const int windowCount : {1, 2}) {
    SCOPED_TRACE(std::to_string(windowCount) + " windows");
    WindowsOnTheScreen screen(windowCount);
    ASSERT_NE(screen.Connection(), nullptr);
    char* name = XGetAtomName(screen.Connection(), Atom(0x7FFFFFF));
    if (name != nullptr) XFree(name);
    XSync(screen.Connection(), False);
    EXPECT_EQ(HandedOn, std::vector<int>{BadAtom});
    EXPECT_TRUE(screen.Reports().empty()) << screen.Reports().front();
  }
}
