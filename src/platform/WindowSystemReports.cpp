#include "platform/WindowSystemReports.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/SharedLibrary.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names of the headers above.
#include <X11/Xlib.h>

namespace plat {

namespace {

using XErrorFunction = int (*)(::Display*, XErrorEvent*);

// SDL opens Xlib itself when its video starts on X; these are found in that same library, so
// a program that never meets X maps no more of it than SDL does.
struct XlibFunctions {
  decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
  decltype(&XGetErrorText) GetErrorText = nullptr;
  decltype(&XGetErrorDatabaseText) GetErrorDatabaseText = nullptr;
};

// nullptr when the library or one of its functions is missing: reports are then left to SDL.
const XlibFunctions* Xlib() {
  static const XlibFunctions* const xlib = []() -> const XlibFunctions* {
    static XlibFunctions f;
    void* library = OpenSharedLibrary("libX11.so.6");
    const bool found = FindFunction(library, "XSetErrorHandler", f.SetErrorHandler) &&
                       FindFunction(library, "XGetErrorText", f.GetErrorText) &&
                       FindFunction(library, "XGetErrorDatabaseText", f.GetErrorDatabaseText);
    return found ? &f : nullptr;
  }();
  return xlib;
}

WindowSystemReportHandler& Handler() {
  static WindowSystemReportHandler handler;
  return handler;
}

// The handler that was in place before ours: SDL's, which ends in Xlib's. Set before ours is.
XErrorFunction HandedOnTo = nullptr;

// The window manager destroys its frame around a window as it hides, shows or re-decorates it,
// and SDL asks the server about that frame while it waits for a mode change to land: the server
// may read the question after the frame is gone. A request that takes any drawable (a window or
// a pixmap) names a gone window BadDrawable rather than BadWindow.
bool AboutAGoneWindow(const XErrorEvent& event) {
  return event.error_code == BadWindow || event.error_code == BadDrawable;
}

// Xlib's own words for the report, as its default handler prints them.
std::string Describe(::Display* display, const XErrorEvent& event) {
  char error[160] = {};
  char request[160] = {};
  Xlib()->GetErrorText(display, event.error_code, error, sizeof error);
  const std::string code = std::to_string(event.request_code);
  Xlib()->GetErrorDatabaseText(display, "XRequest", code.c_str(), "", request, sizeof request);
  char resource[24] = {};
  std::snprintf(resource, sizeof resource, "0x%lx", event.resourceid);
  const std::string named = request[0] != 0 ? " (" + std::string(request) + ")" : std::string();
  return "The window system refused request " + code + named + " about " + resource + ", a window that is gone: " +
         error + "; the program goes on";
}

void Report(const std::string& text) {
  if (Handler()) {
    Handler()(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// Called by Xlib with its connection locked: no request may be made from here, and nothing may
// be thrown through it.
int OnWindowSystemReport(::Display* display, XErrorEvent* event) {
  if (!AboutAGoneWindow(*event)) return HandedOnTo(display, event);
  try {
    Report(Describe(display, *event));
  } catch (...) {
    // A report that cannot be written is not worth ending the program for either.
  }
  return 0;
}

}  // namespace

void SetWindowSystemReportHandler(WindowSystemReportHandler handler) { Handler() = std::move(handler); }

void WatchWindowSystemReports() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0 || Xlib() == nullptr) return;
  // A second window of the process finds ours in place already; handing on to it would loop.
  const XErrorFunction before = Xlib()->SetErrorHandler(OnWindowSystemReport);
  if (before != OnWindowSystemReport) HandedOnTo = before;
}

}  // namespace plat
