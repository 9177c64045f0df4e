// The event pump: what the application loop reports becomes the window's messages and form
// events, in the order the window receives them.
#include <exception>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"

namespace {

// The typed characters the code page holds; one it cannot hold types nothing, so a name never
// stores a "?" the player did not type.
std::string HeldByTheCodePage(const char* utf8) {
  std::string held;
  for (const char16_t typed : Utf8ToUtf16(utf8)) {
    const std::string byte = Utf16ToCp1251(std::u16string_view(&typed, 1));
    if (byte != "?" || typed == u'?') held += byte;
  }
  return held;
}

}  // namespace

void TZanGameEngine::DispatchEvent(const plat::AppEvent& event) {
  using plat::AppEventKind;
  switch (event.Kind) {
    case AppEventKind::FocusGained:
      if (!FRunGameDone) {
        FormActivate();
      } else if (FAppHooksInstalled) {
        AppActivate();
      }
      break;
    case AppEventKind::FocusLost:
      // The keys held go up where the focus went.
      FKeysDown.clear();
      FLastKeyDown = 0;
      if (FAppHooksInstalled) AppDeactivate();
      break;
    case AppEventKind::Posted:
      if (FAppHooksInstalled) AppMessage(event.Message, event.WParam);
      break;
    case AppEventKind::Shown:
      // The system's application activation, which the window hears of in full screen.
      if (FAppHooksInstalled) AppMessage(WmActivateApp, 1);
      break;
    case AppEventKind::Exposed:
      FormPaint();
      break;
    case AppEventKind::Moved:
      WMMove();
      break;
    case AppEventKind::Close:
      AppMessage(WmClose, 0);
      Terminate(0);
      break;
    case AppEventKind::RenderReset:
      if (SurfaceEngine != nullptr && SurfaceEngine->DisplayDevice() != nullptr)
        SurfaceEngine->DisplayDevice()->RecreateTexture();
      break;
    case AppEventKind::MouseDown:
      FormMouseDown(event.Button, event.Shift, event.X, event.Y, event.Clicks);
      break;
    case AppEventKind::MouseUp:
      FormMouseUp(event.Button, event.Shift, event.X, event.Y);
      break;
    case AppEventKind::MouseMove:
      FormMouseMove(event.Shift, event.X, event.Y);
      break;
    case AppEventKind::DoubleClick:
      FormDblClick(event.X, event.Y);
      break;
    case AppEventKind::MouseWheel: {
      bool handled = false;
      FormMouseWheel(event.Shift, event.WheelDelta, MousePos, handled);
      break;
    }
    case AppEventKind::KeyDown: {
      uint16_t key = event.Key;
      FormKeyDown(key, event.Shift, event.Repeat);
      break;
    }
    case AppEventKind::KeyUp: {
      uint16_t key = event.Key;
      FormKeyUp(key, event.Shift);
      break;
    }
    case AppEventKind::KeyPress: {
      char key = event.Char;
      FormKeyPress(key);
      break;
    }
    case AppEventKind::Text:
      for (char typed : HeldByTheCodePage(event.Text)) FormKeyPress(typed);
      break;
  }
}
