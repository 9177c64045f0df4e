// Activation and display mode. Focus changes arrive in bursts and in varying order, so each
// becomes a message posted to the window (1224 activate, 1225 deactivate), handled later under
// timing rules that drop repeats. The first activation opens the display and starts the game.
#include <exception>
#include <functional>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr uint32_t ActivateAfterDeactivateMs = 800;
constexpr uint32_t ActivateAfterActivateMs = 100;
constexpr uint32_t DeactivateAfterActivateMs = 500;
// A window manager may answer a switch of display mode by taking the focus from the window and
// giving it back, within a few frames.
constexpr uint32_t ModeSwitchSettleMs = 500;

// More than limit ms since stamp, or no stamp yet. A stamp always lies behind now, so its
// distance counts forward from it: a window left alone for more than 24.8 days still acts.
bool LongerAgoThan(const plat::DueTick& stamp, plat::Tick now, uint32_t limit) {
  return !stamp.IsSet() || plat::ElapsedMs(now, stamp.At()) > limit;
}

std::string ModeText(bool fullScreen) { return fullScreen ? "True" : "False"; }

// The pause lasts while its menu is anywhere on the stack: the options or the main-menu question
// over it are still the pause.
bool PauseMenuOnStack(const TZanInterfaceEngine& widgets) {
  return widgets.OnStack("WGameMenu") || widgets.OnStack("WGameMenuBonus");
}

}  // namespace

void TZanGameEngine::FormActivate() {
  try {
    if (Application != nullptr) Application->PostMessage(WmDirectXActivate, 0, 0);
    if (!FRunGameDone) RunGame();
    LogEngine().AddHint("TZanGameEngine.FormActivate - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.FormActivate");
  }
}

void TZanGameEngine::AppActivate() {
  if (Application != nullptr) Application->PostMessage(WmDirectXActivate, 0, 0);
  LogEngine().AddHint("TZanGameEngine.AppActivate - Done");
}

void TZanGameEngine::AppDeactivate() {
  if (Application != nullptr) Application->PostMessage(WmDirectXDeactivate, 0, 0);
  LogEngine().AddHint("TZanGameEngine.DeAppActivate - Done");
}

void TZanGameEngine::AppMessage(uint32_t message, intptr_t wParam) {
  switch (message) {
    case WmDirectXActivate: WM_DIRECTX_ACTIVATEProc(); break;
    case WmDirectXDeactivate: WM_DIRECTX_DE_ACTIVATEProc(); break;
    case WmActivateApp:
      if ((wParam & 0xFF) != 0 && FullScreenMode && Application != nullptr)
        Application->PostMessage(WmDirectXActivate, 0, 0);
      break;
    case WmClose: LogEngine().AddError("WM_CLOSE"); break;
    case WmQueryEndSession: LogEngine().AddError("WM_QUERYENDSESSION"); break;
    default: break;
  }
}

void TZanGameEngine::WM_DIRECTX_ACTIVATEProc() {
  try {
    const plat::Tick now{GetTickTime()};
    if (!LongerAgoThan(LastDeactivateTime, now, ActivateAfterDeactivateMs) &&
        !LongerAgoThan(LastActivateTime, now, ActivateAfterActivateMs))
      return;
    if (Application != nullptr) Application->SetIdleHandler([this](bool& done) { AppIdle(done); });
    if (SurfaceEngine != nullptr && SurfaceEngine->DisplayDevice() != nullptr)
      SurfaceEngine->DisplayDevice()->RecreateTexture();
    // Also with no window up (the splash screens): a clock left stopped there would stay so, and
    // the next pause's resume would move every stamp by all the time since.
    if (Game != nullptr && (InterfaceEngine == nullptr || !PauseMenuOnStack(*InterfaceEngine))) Game->ReInitTimers();
    if (FullScreenMode && Application != nullptr && !Application->Visible()) {
      Application->Minimize();
      Application->Show();
      Application->Restore();
      if (NeedShow == 0) Application->PostMessage(WmDirectXActivate, 0, 0);
      NeedShow += 1;
      LogEngine().AddHint("NeedShow = " + IntToStr(NeedShow));
    }
    LastActivateTime = now;
    LogEngine().AddHint("WM_DIRECTX_ACTIVATEProc");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.WM_DIRECTX_ACTIVATEProc");
  }
}

void TZanGameEngine::WM_DIRECTX_DE_ACTIVATEProc() {
  try {
    const plat::Tick now{GetTickTime()};
    // The switch's own loss of the focus is not the player leaving; whether the focus came
    // back is asked once the switch settled, in either mode.
    if (!LongerAgoThan(ModeSwitchTime, now, ModeSwitchSettleMs)) {
      FocusLossHeld = true;
      LogEngine().AddHint("WM_DIRECTX_DE_ACTIVATEProc - held during the mode switch");
      return;
    }
    // The burst of events while a window is being shown.
    if (!FullScreenMode && !LongerAgoThan(LastActivateTime, now, DeactivateAfterActivateMs - 1)) return;
    if (Application != nullptr) Application->SetIdleHandler(nullptr);
    if (Game != nullptr) Game->StopTimers();
    OpenPauseMenuOnFocusLoss();
    if (SoundEngine != nullptr) SoundEngine->Pause();
    if (Application != nullptr) Application->ShowSystemCursor(true);
    if (FullScreenMode) {
      if (Application != nullptr) Application->Hide();
      NeedShow = 0;
    }
    LastDeactivateTime = now;
    LogEngine().AddHint("WM_DIRECTX_DE_ACTIVATEProc");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.WM_DIRECTX_DE_ACTIVATEProc");
  }
}

void TZanGameEngine::OpenPauseMenuOnFocusLoss() {
  using namespace shell_handlers;
  if (Game == nullptr) return;
  if (Game->State == game_state::GamePlay) {
    CallPublished(*this, SHELL_HANDLER(WGame_BMenu_MouseUp));
  } else if (Game->State == game_state::MiniGame && InterfaceEngine != nullptr) {
    const TZanForm* top = InterfaceEngine->GetTopModal();
    if (top != nullptr && top->Name() == "WMiniGame") {
      CallPublished(*this, SHELL_HANDLER(WMiniGame_BMenu_MouseUp));
    }
  }
}

// A switch the player asked for opens no pause: play goes on in the new mode. A real loss of
// the focus that comes with it still pauses (SettleModeSwitch).
void TZanGameEngine::PostChangeWindowMode() { ExecMethod(THandlerKind::DoPostChangeWindowMode); }

// Posted, as every deactivation is: handled now, it would take the idle handler away from under
// the frame that calls this.
void TZanGameEngine::SettleModeSwitch() {
  if (!FocusLossHeld || !LongerAgoThan(ModeSwitchTime, GetTickTime(), ModeSwitchSettleMs)) return;
  FocusLossHeld = false;
  if (Application != nullptr && !Application->Active()) Application->PostMessage(WmDirectXDeactivate, 0, 0);
}

bool TZanGameEngine::OpenDisplayAt(int32_t bitsPerPixel) {
  if (DisplayModeAvailable && !DisplayModeAvailable(FullScreenMode, bitsPerPixel)) return false;
  std::string error;
  return SurfaceEngine->InitDirectDraw(Window.get(), 800, 600, bitsPerPixel, FullScreenMode ? 1 : 0, error);
}

// The depth of the options first, then 16 bits per pixel.
bool TZanGameEngine::OpenDisplay() {
  SurfaceEngine->BackWidth = 800;
  SurfaceEngine->BackHeight = 600;
  return OpenDisplayAt(BitsPerPixel) || OpenDisplayAt(16);
}

void TZanGameEngine::RunGame() {
  try {
    FRunGameDone = true;
    RunGameStarted = true;
    LoadAndPlayTitleMusic(false);
    if (!OpenDisplay()) {
      SurfaceEngine->DDrawRelease();
      LogEngine().AddError("Error in init DirectX mode FullScreen=" + ModeText(FullScreenMode));
      Terminate(ExitNoDisplay);
      return;
    }
    WM_DIRECTX_ACTIVATEProc();
    if (SurfaceEngine->DisplayDevice() == nullptr) return;
    SurfaceEngine->AnalyzePixelFormat();
    if (SurfaceEngine->GetSurfaceIndexByName("BackGroundProc") >= 0) SurfaceEngine->DeleteSurface("BackGroundProc");
    LoadSurfFromFileOrFileFolder("WLoading.jpg", "");
    LoadSurfFromFileOrFileFolder("LoadingBar.png", "");
    SurfaceEngine->CreateSurface("BackGroundProc", 800, 600, "", 0, true, 255);
    InterfaceEngine->SetObjectProperty("WLoading_PBLoading", "Visible", "False");
    LoadingBarName = "WLoading_LPLoading";
    LoadingWindowName = "WLoading";
    InterfaceEngine->ScreenWidth = 800;
    InterfaceEngine->ScreenHeight = 600;
    InterfaceEngine->ReLayout();
    FAppHooksInstalled = true;
    InterfaceEngine->HideModalList();
    LoadSplash("AddSplash.xml");
    if (Splashes.empty()) {
      RunGameAfterSplash();
    } else {
      Game->State = game_state::Splash;
      SplashIndex = 0;
      SplashStart = GetTickTime();
    }
  } catch (const std::exception&) {
    LogEngine().AddError("RunGame");
  }
}

// The display made again in the mode the fields now ask for. One that cannot be opened: undo
// puts the fields back and the display opens as it was; the program ends only when neither opens.
bool TZanGameEngine::ReopenDisplay(const std::function<void()>& undo) {
  ModeSwitchTime = GetTickTime();
  SurfaceEngine->DDrawRelease();
  ChangeWindowAccordingDirectDrawMode();
  if (!OpenDisplay()) {
    LogEngine().AddError("Error in init DirectX mode FullScreen=" + ModeText(FullScreenMode));
    undo();
    ChangeWindowAccordingDirectDrawMode();
    if (!OpenDisplay()) {
      SurfaceEngine->DDrawRelease();
      LogEngine().AddError("Error in init DirectX mode FullScreen=" + ModeText(FullScreenMode));
      Terminate(ExitNoDisplay);
      return false;
    }
  }
  SurfaceEngine->AnalyzePixelFormat();
  if (SurfaceEngine->DisplayDevice() == nullptr) return false;
  // The window is not hidden on its way into full screen: an X window that is hidden loses
  // the focus, that deactivation hides it for good, and it never gets the focus back to be
  // shown again. The full-screen mode needs no re-show to take the screen here.
  if (Application != nullptr) Application->PostMessage(WmDirectXActivate, 0, 0);
  return true;
}

void TZanGameEngine::ChangeWindowMode() {
  try {
    if (SurfaceEngine == nullptr) return;
    FullScreenMode = !FullScreenMode;
    const bool opened = ReopenDisplay([this] { FullScreenMode = !FullScreenMode; });
    // An open options window shows the mode now in force, so that its OK does not switch back.
    shell_handlers::ShowDisplayModeInOptions(*this);
    if (!opened) return;
    PostChangeWindowMode();
    SaveOptions();
    LogEngine().AddHint("TZanGameEngine.ChangeWindowMode - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.ChangeWindowMode");
  }
}

// A window always runs at 32 bits: there the depth waits for the next opening in full screen.
void TZanGameEngine::ChangeColourDepth(int32_t bitsPerPixel) {
  try {
    if (bitsPerPixel == BitsPerPixel) return;
    const int32_t before = BitsPerPixel;
    BitsPerPixel = bitsPerPixel;
    if (!FullScreenMode || SurfaceEngine == nullptr || SurfaceEngine->DisplayDevice() == nullptr) return;
    if (!ReopenDisplay([this, before] { BitsPerPixel = before; })) return;
    if (BitsPerPixel != bitsPerPixel)
      LogEngine().AddWarning("TZanGameEngine.ChangeColourDepth - " + IntToStr(bitsPerPixel) +
                             " bits per pixel do not open; the display stays at " + IntToStr(BitsPerPixel));
    LogEngine().AddHint("TZanGameEngine.ChangeColourDepth - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.ChangeColourDepth");
  }
}

void TZanGameEngine::WMMove() {
  if (SurfaceEngine != nullptr) SurfaceEngine->UpdateWindowRect(Window.get(), FullScreenMode ? 1 : 0);
}

// One extra frame on every paint message, once there is a display to paint.
void TZanGameEngine::FormPaint() {
  try {
    if (SurfaceEngine == nullptr || SurfaceEngine->DisplayDevice() == nullptr) return;
    DrawToMemorySurface(true);
    PresentMemorySurface();
    SurfaceEngine->DDrawBackToPrimary(FullScreenMode ? 1 : 0);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.FormPaint");
  }
}
