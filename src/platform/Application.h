// The application object: SDL's event loop turned into the
// window's messages. A pass drains SDL's queue (messages posted to the application included)
// into one queue, hands the events to the handler one at a time, and then calls the idle
// handler once when one is installed. Mouse and key events arrive already translated into the
// Windows virtual-key codes, shift states and buttons the game's data is written in.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Input.h"

union SDL_Event;

namespace plat {

class Window;

enum class AppEventKind : uint8_t {
  FocusGained,
  FocusLost,
  Posted,       // Message, WParam, LParam
  Shown,        // shown or restored from the task bar
  Exposed,      // the window must be painted again
  Moved,
  Close,        // the user or the system asks the program to end
  RenderReset,  // the display's textures were lost
  MouseDown,    // Button, Shift, X, Y
  MouseUp,
  MouseMove,    // Shift, X, Y
  DoubleClick,  // followed by the MouseDown of the same press, with ssDouble in its Shift
  MouseWheel,   // Shift, WheelDelta (120 a notch, positive away from the user)
  KeyDown,      // Key, Shift, Repeat: a held key comes again, Repeat set
  KeyUp,
  KeyPress,     // Char: one Windows-1251 character, or Backspace, Tab, Enter, Escape, Ctrl+letter
  Text,         // Text: typed UTF-8, for the owner to turn into KeyPress characters
};

struct AppEvent {
  AppEventKind Kind = AppEventKind::Posted;
  uint32_t Message = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  TMouseButton Button = TMouseButton::mbLeft;
  TShiftState Shift;
  int32_t X = 0;  // logical 800 x 600 points
  int32_t Y = 0;
  int32_t WheelDelta = 0;
  uint16_t Key = 0;
  char Char = 0;
  bool Repeat = false;  // KeyDown and its KeyPress: sent again by a key held down, not a new press
  // MouseDown, MouseUp, DoubleClick: the press's place in a run of quick presses on one spot,
  // counted from 1 (2 is a double click's second press).
  uint8_t Clicks = 1;
  char Text[32] = {};  // zero-terminated
};

class Application {
public:
  using EventHandler = std::function<void(const AppEvent&)>;
  // Done := true lets the loop wait for the next event; false calls the handler again at once.
  using IdleHandler = std::function<void(bool& done)>;

  // The window must outlive the application. Events of other windows are dropped.
  explicit Application(Window& window);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void SetEventHandler(EventHandler handler) { FOnEvent = std::move(handler); }
  void SetIdleHandler(IdleHandler handler) { FOnIdle = std::move(handler); }
  bool HasIdleHandler() const { return static_cast<bool>(FOnIdle); }

  // Posts a message to the application's window; it is handled in a later pass, in order.
  void PostMessage(uint32_t message, intptr_t wParam, intptr_t lParam);
  // One pass: every waiting event, then one idle call when a handler is installed.
  void ProcessMessages();
  // Passes until Terminate; without an idle handler (or once it said done) it waits for events.
  void Run();
  void Terminate(int exitCode);
  bool Terminated() const { return FTerminated; }
  int ExitCode() const { return FExitCode; }

  // The application is active while its window has the keyboard focus.
  bool Active() const { return FActive; }
  void Show();
  void Hide();
  void Minimize();
  void Restore();
  void BringToFront();
  bool Visible() const;
  // The system arrow over the window, or none (the game draws its own cursor).
  void ShowSystemCursor(bool show);
  bool SystemCursorShown() const { return FCursorShown; }
  // Moves the pointer to a point of the logical screen, and reads it there.
  void WarpMouse(int32_t x, int32_t y);
  void MousePosition(int32_t& x, int32_t& y) const;
  // Height in pixels of the desktop the window is on; tests may set their own.
  int32_t DesktopHeight() const;
  void SetDesktopHeight(int32_t height) { FDesktopHeight = height; }

  // The SDL window id events must carry, for tests that push events of their own.
  uint32_t WindowId() const;
  // The SDL event type of posted messages.
  static uint32_t PostedEventType();

private:
  void Translate(const SDL_Event& event);
  void TranslateWindowEvent(const SDL_Event& event);
  void TranslateKey(const SDL_Event& event, bool down);
  void TranslateMouseButton(const SDL_Event& event, bool down);
  TShiftState MouseShift() const;
  void Dispatch();

  Window& FWindow;
  EventHandler FOnEvent;
  IdleHandler FOnIdle;
  std::vector<AppEvent> FQueue;
  size_t FNext = 0;
  bool FTerminated = false;
  int FExitCode = 0;
  bool FActive = false;
  bool FCursorShown = true;
  bool FCaptured = false;
  uint16_t FModifiers = 0;  // SDL's modifier bits of the last key event
  uint8_t FButtons = 0;     // bit per TMouseButton held down
  int32_t FDesktopHeight = 0;
  bool FTextInput = false;
};

// Long work on the window's thread (loading the game) sees no events until it ends. This takes
// a request to end the program from the queue when one came meanwhile: the window's close
// button, or SIGTERM, SIGINT or SIGHUP (EndSignals.h). True when there was one.
bool TakeQuitRequest();

}  // namespace plat
