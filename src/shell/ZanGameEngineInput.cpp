// Input routing: each event is recorded where the state handlers read it, then given to the
// current state's handler and to the interface engine, in an order that differs by event.
// Input reaches the widgets only once the run after the splash screens is more than a second
// old, so the click that ends a splash does not also press a title button.
#include <algorithm>
#include <exception>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Application.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr uint32_t HoldBackMs = 1000;
// A window on a desktop exactly this high loses its title bar's height off the screen, and the
// pointer is stretched back over the whole picture.
constexpr int32_t ShortDesktopHeight = 600;

std::string PointText(int32_t x, int32_t y) { return IntToStr(x) + ", " + IntToStr(y) + ")"; }

// The keys a state acts on for as long as they are held: the flight's arrows steer and speed.
bool StateRepeatsKey(uint8_t state, uint16_t key) {
  return state == game_state::Fly &&
         (key == plat::VkLeft || key == plat::VkRight || key == plat::VkUp || key == plat::VkDown);
}

}  // namespace

// Ticks are compared as the time elapsed since the stamp, so the clock may wrap. A stamp a few
// milliseconds ahead of the last frame (start-up stamps it between frames) is not yet over; once
// over, the hold-back stays over for that stamp, so it does not come back after 24.8 days.
bool TZanGameEngine::HoldBackOver() {
  if (!FFrameTaken) return false;
  if (!RunStartTime.IsSet()) return true;
  if (RunStartTime != FHoldBackStamp) {
    FHoldBackStamp = RunStartTime;
    FHoldBackOver = false;
  }
  if (!FHoldBackOver) {
    FHoldBackOver = plat::TimeSince(FFrameTime, RunStartTime.At()) > int32_t{HoldBackMs};
  }
  return FHoldBackOver;
}

// The demo keeps mouse events from its selection windows.
bool TZanGameEngine::UnderDemoRule() const {
  if (Game->State != game_state::PlayDemo) return false;
  const TZanForm* top = InterfaceEngine->GetTopModal();
  return top != nullptr && top->Name().find("WSelect") != std::string::npos;
}

void TZanGameEngine::FormMouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y,
                                   uint8_t clicks) {
  try {
    MouseButtonPressed = button;
    if (Game == nullptr || InterfaceEngine == nullptr) return;
    DropMousePenaltyLeftBehind();
    // A double click's second press belongs to the window its first went to. The first closed
    // it (the Delete of a question) or opened another: the second would land on the window now
    // under the pointer, unseen, and pick a row there or find a thing in play.
    if (clicks > 1 && !ClickRunInItsWindow(x, y)) {
      InterfaceEngine->PressTakenElsewhere();
      return;
    }
    // Once a press of the run found, took or used something in play, the run's later presses reach
    // no state handler: the thing is gone from under the pointer, and play would take what lay
    // below it, or count a miss in a search. A puzzle's moves leave the run open: a double click
    // there is two moves. The widgets hear the press as ever.
    const bool playDone = clicks > 1 && FClickRun.PlayActed && FClickRun.Button == button;
    FClickRun = ClickRunAt(x, y);
    FClickRun.Button = button;
    Game->PassMouseToWidgets = 1;
    const uint32_t stackBefore = InterfaceEngine->StackChanges();
    Game->PressActed = false;
    if (!playDone) ExecMethod(THandlerKind::MouseDown);
    FClickRun.PlayActed = playDone || Game->PressActed;
    // A press the state's handler answered by opening or closing a window was the handler's
    // alone: the window now on top was not there to take it, and its release must not click.
    const bool windowsKept = InterfaceEngine->StackChanges() == stackBefore;
    if (Game->PassMouseToWidgets != 0 && windowsKept && HoldBackOver() && !UnderDemoRule() && RunGameStarted &&
        !Game->MousePenaltyEnd.IsSet())
      InterfaceEngine->MouseDown(button, shift, x, y);
    else
      InterfaceEngine->PressTakenElsewhere();
  } catch (const std::exception&) {
    LogEngine().AddError(" TZanGameEngine.FormMouseDown (..., ..., ..., " + PointText(x, y));
  }
}

void TZanGameEngine::FormMouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  try {
    MouseButtonPressed = button;
    if (Game == nullptr || InterfaceEngine == nullptr) return;
    ExecMethod(THandlerKind::MouseUp);
    if (HoldBackOver() && RunGameStarted && !UnderDemoRule()) InterfaceEngine->MouseUp(button, shift, x, y);
    RunGameStarted = true;
  } catch (const std::exception&) {
    LogEngine().AddError(" TZanGameEngine.FormMouseUp (..., ..., ..., " + PointText(x, y));
  }
}

void TZanGameEngine::FormMouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  try {
    MousePos = {x, y};
    if (!FullScreenMode && Application != nullptr && Application->DesktopHeight() == ShortDesktopHeight)
      MousePos.Y = y + RoundToInt32(y * 20 / 600.0);
    PassMouseMove(shift, x, y);
  } catch (const std::exception&) {
    LogEngine().AddError(" TZanGameEngine.FormMouseMove (..., ..., " + PointText(x, y));
  }
}

// The widgets, then the state's handler.
void TZanGameEngine::PassMouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  if (Game == nullptr || InterfaceEngine == nullptr) return;
  DropMousePenaltyLeftBehind();
  if (HoldBackOver() && !UnderDemoRule() && !Game->MousePenaltyEnd.IsSet()) InterfaceEngine->MouseMove(shift, x, y);
  ExecMethod(THandlerKind::MouseMove);
}

void TZanGameEngine::MouseMoveAtPointer() {
  try {
    PassMouseMove({}, MousePos.X, MousePos.Y);
  } catch (const std::exception&) {
    LogEngine().AddError(" TZanGameEngine.MouseMoveAtPointer (" + PointText(MousePos.X, MousePos.Y));
  }
}

void TZanGameEngine::FormMouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePoint, bool& handled) {
  try {
    if (Game == nullptr || InterfaceEngine == nullptr) return;
    ExecMethod(THandlerKind::MouseWheel);
    if (HoldBackOver()) InterfaceEngine->MouseWheel(shift, wheelDelta, MousePos, handled);
  } catch (const std::exception&) {
    LogEngine().AddError(" TZanGameEngine.FormMouseWheel (..., ..., " + IntToStr(wheelDelta) + ", " +
                         PointText(mousePoint.X, mousePoint.Y));
  }
}

void TZanGameEngine::FormKeyDown(uint16_t& key, plat::TShiftState shift, bool repeat) {
  try {
    if (repeat) {
      const auto known =
          std::find_if(FKeysDown.begin(), FKeysDown.end(), [key](const TKeyDown& d) { return d.Key == key; });
      NoteKeyDown(known != FKeysDown.end() ? *known : TKeyDown{key, 0, 0, true});
      RepeatKey(key, shift);
      return;
    }
    NoteKeyDown({key, InterfaceEngine != nullptr ? InterfaceEngine->StackChanges() : 0,
                 Game != nullptr ? Game->State : uint8_t{0}, false});
    PressKey(key, shift);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.FormKeyDown (..., " + IntToStr(key) + ")");
  }
}

void TZanGameEngine::NoteKeyDown(const TKeyDown& down) {
  std::erase_if(FKeysDown, [&down](const TKeyDown& d) { return d.Key == down.Key; });
  FKeysDown.push_back(down);
  FLastKeyDown = down.Key;
}

void TZanGameEngine::PressKey(uint16_t& key, plat::TShiftState shift) {
  const bool toWidgets = HoldBackOver();
  const bool windowTakesKey = toWidgets && InterfaceEngine != nullptr && InterfaceEngine->TopTakesKey(key);
  if (DebugModeOn()) {
    if (key == plat::VkF9) CallHandler(ListingsHandler);
    // An M typed into a name is a letter of the name, not the overlay's switch.
    if ((key == plat::VkM || key == plat::VkSubtract) && !windowTakesKey) DebugOverlay = !DebugOverlay;
  }
  if (key == plat::VkReturn && shift.Contains(plat::ssAlt)) {
    ChangeWindowMode();
    return;
  }
  LastKey = key;
  if (Game == nullptr || InterfaceEngine == nullptr) return;
  if (!windowTakesKey && !StateKeyDownKeepsWindows()) return;
  if (toWidgets) InterfaceEngine->KeyDown(key, shift);
}

// A held key sends its press again and again; a repeat serves only what repeating means, in the
// window its down reached: the focused field's typing, caret and deletions, a list's arrows, the
// flight's steering. It presses no button, switches nothing (the display, the debug overlay),
// and once its down opened or closed a window, or changed the state, it reaches nothing at all:
// Enter held at a question would otherwise press the default button of the window under it.
void TZanGameEngine::RepeatKey(uint16_t& key, plat::TShiftState shift) {
  if (!KeyInItsWindow(key) || (key == plat::VkReturn && shift.Contains(plat::ssAlt))) return;
  LastKey = key;
  if (Game == nullptr || InterfaceEngine == nullptr) return;
  if (HoldBackOver() && InterfaceEngine->TopTakesKey(key)) {
    InterfaceEngine->KeyRepeat(key, shift);
  } else if (StateRepeatsKey(Game->State, key)) {
    ExecMethod(THandlerKind::KeyDown);
  }
}

bool TZanGameEngine::KeyInItsWindow(uint16_t key) const {
  const auto down = std::find_if(FKeysDown.begin(), FKeysDown.end(), [key](const TKeyDown& d) { return d.Key == key; });
  return down != FKeysDown.end() && !down->Elsewhere && InterfaceEngine != nullptr && Game != nullptr &&
         InterfaceEngine->StackChanges() == down->StackChanges && Game->State == down->State;
}

// A key acts on one window. The window on top gets it alone when it takes it (Escape at a
// message closes the message, it does not open the pause over it); otherwise the state's
// handler has it, and a window that handler opened or closed with it is not handed the same
// key again (the Escape that closes the pause would close the message under it too), even one
// closed and shown again.
bool TZanGameEngine::StateKeyDownKeepsWindows() {
  const uint32_t stackBefore = InterfaceEngine->StackChanges();
  ExecMethod(THandlerKind::KeyDown);
  return InterfaceEngine != nullptr && InterfaceEngine->StackChanges() == stackBefore;
}

void TZanGameEngine::FormKeyPress(char& key) {
  try {
    // What a key types goes where its down went, or nowhere. The key that types is the last to
    // go down; once it is up, what comes is its text sent late or text of no key, which a key
    // held since an earlier window does not own.
    const bool typingKeyHeld = std::any_of(FKeysDown.begin(), FKeysDown.end(),
                                           [this](const TKeyDown& down) { return down.Key == FLastKeyDown; });
    if (typingKeyHeld && !KeyInItsWindow(FLastKeyDown)) return;
    if (InterfaceEngine != nullptr) InterfaceEngine->KeyPress(key);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.FormKeyPress");
  }
}

TZanGameEngine::TClickRun TZanGameEngine::ClickRunAt(int32_t x, int32_t y) const {
  if (InterfaceEngine == nullptr || Game == nullptr) return {};
  return {InterfaceEngine->StackChanges(), Game->State, InterfaceEngine->PanelAt(x, y)};
}

// The first click closed the window (or the panel in it) its press went to, or opened another
// over it, or ended the state.
bool TZanGameEngine::ClickRunInItsWindow(int32_t x, int32_t y) const {
  const TClickRun now = ClickRunAt(x, y);
  return InterfaceEngine != nullptr && Game != nullptr && now.StackChanges == FClickRun.StackChanges &&
         now.State == FClickRun.State && now.Panel == FClickRun.Panel;
}

// A release belongs to the window and state its key went down in.
void TZanGameEngine::FormKeyUp(uint16_t& key, plat::TShiftState) {
  const bool inItsWindow = KeyInItsWindow(key);
  std::erase_if(FKeysDown, [key](const TKeyDown& down) { return down.Key == key; });
  if (inItsWindow) ExecMethod(THandlerKind::KeyUp);
}

// The double click comes just before its second press, and goes where that press goes.
void TZanGameEngine::FormDblClick(int32_t x, int32_t y) {
  try {
    if (!ClickRunInItsWindow(x, y)) return;
    ExecMethod(THandlerKind::FormDblClick);
  } catch (const std::exception&) {
    LogEngine().AddError(" TZanGameEngine.FormDblClick");
  }
}
