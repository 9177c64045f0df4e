#include <exception>

#include "core/ZanLogEngine.h"
#include "platform/Display.h"
#include "shell/ZanGameEngine.h"

// Full screen: a bare window above the others. A window: title bar with the system menu and
// minimise only, a fixed border, at (WindowLeft, WindowTop) with an 800 x 600 client area.
void TZanGameEngine::ChangeWindowAccordingDirectDrawMode() {
  try {
    if (Window == nullptr) return;
    if (FullScreenMode) {
      Window->SetBordered(false);
      Window->SetAlwaysOnTop(true);
    } else {
      Window->SetBordered(true);
      Window->SetFixedSize(true);
      Window->SetAlwaysOnTop(false);
      Window->SetPosition(WindowLeft, WindowTop);
      Window->SetClientSize(800, 600);
    }
    LogEngine().AddHint("TZanGameEngine.ChangeWindowAccordingDirectDrawMode - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.ChangeWindowAccordingDirectDrawMode");
  }
}
