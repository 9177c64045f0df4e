/*
 * Turns SDL's events for one window into the program's own AppEvent queue and hands them to a
 * handler. ProcessMessages polls SDL, Translate appends events to FQueue and Dispatch calls
 * FOnEvent for each, for up to MaxRoundsPerPass rounds, after which the idle handler runs once.
 * Keys are mapped from SDL scancodes to virtual-key codes, with an extra KeyPress for control
 * characters. Mouse buttons are tracked in FButtons, both to capture the mouse while one is held
 * and to fill each event's shift state. Messages from PostMessage travel through SDL's queue as a
 * registered user event and come back as Posted events, and Terminate ends both dispatch and Run.
 */
#include "platform/Application.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <utility>

#include "platform/Display.h"
#include "platform/EndSignals.h"

namespace plat {

namespace {

// A message posted while a pass dispatches is handled by the same pass, as a message loop
// empties its queue before it goes idle; a handler that keeps posting is cut off here.
constexpr int MaxRoundsPerPass = 8;

struct KeyCode {
  SDL_Scancode Scancode;
  uint16_t Vk;
};

// Keys by position, as the virtual-key codes of a US layout name them. Letters, digits, F1-F12
// and the keypad's digits are ranges and are worked out in VirtualKey.
constexpr std::array<KeyCode, 47> KeyTable = {{
    {SDL_SCANCODE_BACKSPACE, VkBack},  {SDL_SCANCODE_TAB, VkTab},
    {SDL_SCANCODE_RETURN, VkReturn},   {SDL_SCANCODE_KP_ENTER, VkReturn},
    {SDL_SCANCODE_LSHIFT, VkShift},    {SDL_SCANCODE_RSHIFT, VkShift},
    {SDL_SCANCODE_LCTRL, VkControl},   {SDL_SCANCODE_RCTRL, VkControl},
    {SDL_SCANCODE_LALT, VkMenu},       {SDL_SCANCODE_RALT, VkMenu},
    {SDL_SCANCODE_PAUSE, 19},          {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, VkEscape},   {SDL_SCANCODE_SPACE, VkSpace},
    {SDL_SCANCODE_PAGEUP, VkPrior},    {SDL_SCANCODE_PAGEDOWN, VkNext},
    {SDL_SCANCODE_END, VkEnd},         {SDL_SCANCODE_HOME, VkHome},
    {SDL_SCANCODE_LEFT, VkLeft},       {SDL_SCANCODE_UP, VkUp},
    {SDL_SCANCODE_RIGHT, VkRight},     {SDL_SCANCODE_DOWN, VkDown},
    {SDL_SCANCODE_PRINTSCREEN, 44},    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, VkDelete},   {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},           {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_MULTIPLY, 106},   {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, VkSubtract}, {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},     {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},        {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},         {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},         {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},   {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},  {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
}};

// 0 for a key the game has no code for.
uint16_t VirtualKey(SDL_Scancode code) {
  // SDL numbers the letter scancodes A to Z in order, so one offset covers them all.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return uint16_t('A' + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return uint16_t('1' + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return '0';
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return uint16_t(VkF1 + (code - SDL_SCANCODE_F1));
  // The keypad digits follow the digit row's pattern; KP_0 and 0 are checked apart, as SDL places
  // them after their 9.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return uint16_t(97 + (code - SDL_SCANCODE_KP_1));
  if (code == SDL_SCANCODE_KP_0) return 96;
  // Everything else is found by a linear search of the table.
  for (const KeyCode& entry : KeyTable)
    if (entry.Scancode == code) return entry.Vk;
  return 0;
}

// The character a key stands for when it types none of its own: Backspace, Tab, Enter,
// Escape and Ctrl+A..Z (1..26). 0 when the key sends none.
char ControlCharacter(uint16_t vk, uint16_t modifiers) {
  // No control character is sent while Alt is held.
  if ((modifiers & KMOD_ALT) != 0) return 0;
  if (vk == VkBack || vk == VkTab || vk == VkReturn || vk == VkEscape) return char(vk);
  // Ctrl with a letter gives its place in the alphabet: Ctrl+A is 1 and Ctrl+Z is 26.
  if ((modifiers & KMOD_CTRL) != 0 && vk >= 'A' && vk <= 'Z') return char(vk - 'A' + 1);
  return 0;
}

TShiftState ModifierShift(uint16_t modifiers) {
  TShiftState shift;
  if ((modifiers & KMOD_SHIFT) != 0) shift.Include(ssShift);
  if ((modifiers & KMOD_ALT) != 0) shift.Include(ssAlt);
  if ((modifiers & KMOD_CTRL) != 0) shift.Include(ssCtrl);
  return shift;
}

bool ButtonOf(uint8_t sdlButton, TMouseButton& button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = TMouseButton::mbLeft; return true;
    case SDL_BUTTON_RIGHT: button = TMouseButton::mbRight; return true;
    case SDL_BUTTON_MIDDLE: button = TMouseButton::mbMiddle; return true;
    default: return false;
  }
}

// One bit per button, at the enum's value.
uint8_t ButtonBit(TMouseButton button) { return uint8_t(1u << uint8_t(button)); }

}  // namespace

Application::Application(Window& window) : FWindow(window) {
  // The window brought SDL's events up, and with them SDL's own handlers of the end signals.
  WatchEndSignals();
  FQueue.reserve(64);
  // Text input is on from the start, so typed characters arrive as SDL_TEXTINPUT; the destructor
  // turns it off again.
  SDL_StartTextInput();
  FTextInput = true;
}

Application::~Application() {
  // The destructor undoes what this object changed: the mouse capture, a hidden cursor and text
  // input.
  if (FCaptured) SDL_CaptureMouse(SDL_FALSE);
  if (!FCursorShown) SDL_ShowCursor(SDL_ENABLE);
  if (FTextInput) SDL_StopTextInput();
}

uint32_t Application::PostedEventType() {
  // The type is registered on first use and shared by every Application, so PostMessage and
  // Translate agree on it.
  static const uint32_t type = SDL_RegisterEvents(1);
  return type;
}

uint32_t Application::WindowId() const { return FWindow.Id(); }

void Application::PostMessage(uint32_t message, intptr_t wParam, intptr_t lParam) {
  SDL_Event event{};
  event.type = PostedEventType();
  event.user.windowID = WindowId();
  event.user.code = int32_t(message);
  // The parameters ride in SDL's data pointers, and Translate casts them back to intptr_t.
  event.user.data1 = reinterpret_cast<void*>(wParam);
  event.user.data2 = reinterpret_cast<void*>(lParam);
  SDL_PushEvent(&event);
}

void Application::ProcessMessages() {
  // Each round empties SDL's queue into FQueue and then dispatches it; a round that finds nothing
  // ends the pass early.
  for (int round = 0; round < MaxRoundsPerPass && !FTerminated; ++round) {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event) != 0) {
      any = true;
      Translate(event);
    }
    if (!any) break;
    Dispatch();
  }
  if (FOnIdle && !FTerminated) {
    bool done = false;
    FOnIdle(done);
  }
}

void Application::Run() {
  bool waitFirst = false;
  while (!FTerminated) {
    // SDL_WaitEvent with nullptr blocks until an event arrives without taking it off the queue. It
    // returns 0 on error, and that ends Run.
    if (waitFirst && SDL_WaitEvent(nullptr) == 0) return;
    ProcessMessages();
    // An idle handler that keeps the frames running is called again at once; without one the
    // loop sleeps until something happens.
    waitFirst = !FOnIdle;
  }
}

void Application::Terminate(int exitCode) {
  // Only the first exit code counts; later calls keep it.
  if (!FTerminated) FExitCode = exitCode;
  FTerminated = true;
}

bool TakeQuitRequest() {
  // An end signal or an SDL_QUIT waiting in SDL's queue both count as a request to quit.
  bool asked = EndSignal() != 0;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return asked;
  // Pumped first, so a quit from the system reaches the queue before it is peeked.
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) <= 0) return asked;
  // The quit event is removed, so a later ProcessMessages does not turn it into a Close as well.
  SDL_FlushEvent(SDL_QUIT);
  return true;
}

void Application::Dispatch() {
  // A handler may post more; those wait in SDL's queue for the next round.
  for (FNext = 0; FNext < FQueue.size() && !FTerminated; ++FNext)
    if (FOnEvent) FOnEvent(FQueue[FNext]);
  // When a handler calls Terminate, the loop stops and the events not yet dispatched are dropped
  // here.
  FQueue.clear();
  FNext = 0;
}

void Application::Translate(const SDL_Event& event) {
  const uint32_t id = WindowId();
  AppEvent out;
  switch (event.type) {
    case SDL_QUIT:
      out.Kind = AppEventKind::Close;
      // A quit request reaches the handler as a Close, the same as the window's close event.
      FQueue.push_back(out);
      return;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == id) TranslateWindowEvent(event);
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      out.Kind = AppEventKind::RenderReset;
      FQueue.push_back(out);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key events with windowID 0 are also accepted as this window's.
      if (event.key.windowID == id || event.key.windowID == 0) TranslateKey(event, event.type == SDL_KEYDOWN);
      return;
    case SDL_TEXTINPUT:
      if (event.text.windowID != id && event.text.windowID != 0) return;
      out.Kind = AppEventKind::Text;
      std::memcpy(out.Text, event.text.text, sizeof(out.Text));
      // The last byte is set to zero in any case, so the copied text is always terminated.
      out.Text[sizeof(out.Text) - 1] = '\0';
      FQueue.push_back(out);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Presses that SDL makes from touches are skipped, as are those of other windows.
      if (event.button.windowID == id && event.button.which != SDL_TOUCH_MOUSEID)
        TranslateMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.windowID != id || event.motion.which == SDL_TOUCH_MOUSEID) return;
      out.Kind = AppEventKind::MouseMove;
      out.Shift = MouseShift();
      out.X = event.motion.x;
      out.Y = event.motion.y;
      FQueue.push_back(out);
      return;
    case SDL_MOUSEWHEEL:
      // A turn that is purely horizontal (y of 0) is dropped.
      if (event.wheel.windowID != id || event.wheel.y == 0) return;
      out.Kind = AppEventKind::MouseWheel;
      out.Shift = MouseShift();
      // Each notch is worth WheelDelta, made negative for a flipped wheel: 2 notches on a flipped
      // wheel give -2 x WheelDelta.
      out.WheelDelta = event.wheel.y * WheelDelta * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
      FQueue.push_back(out);
      return;
    default:
      if (event.type == PostedEventType() && event.user.windowID == id) {
        out.Kind = AppEventKind::Posted;
        out.Message = uint32_t(event.user.code);
        out.WParam = reinterpret_cast<intptr_t>(event.user.data1);
        out.LParam = reinterpret_cast<intptr_t>(event.user.data2);
        FQueue.push_back(out);
      }
      return;
  }
}

void Application::TranslateWindowEvent(const SDL_Event& event) {
  AppEvent out;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      FActive = true;
      out.Kind = AppEventKind::FocusGained;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      FActive = false;
      // Losing the focus forgets the held buttons and releases the capture, since their button-up
      // may go to another window.
      FButtons = 0;
      if (FCaptured) SDL_CaptureMouse(SDL_FALSE);
      FCaptured = false;
      out.Kind = AppEventKind::FocusLost;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    // Restoring the window counts as showing it.
    case SDL_WINDOWEVENT_RESTORED:
      out.Kind = AppEventKind::Shown;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      out.Kind = AppEventKind::Exposed;
      break;
    case SDL_WINDOWEVENT_MOVED:
      out.Kind = AppEventKind::Moved;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.Kind = AppEventKind::Close;
      break;
    default:
      // Other window events make no AppEvent.
      return;
  }
  FQueue.push_back(out);
}

void Application::TranslateKey(const SDL_Event& event, bool down) {
  // Stored for the mouse events, which take their modifiers from the last key event.
  FModifiers = event.key.keysym.mod;
  const uint16_t vk = VirtualKey(event.key.keysym.scancode);
  // A key without a code gives no event at all, neither down nor up.
  if (vk == 0) return;
  AppEvent out;
  out.Kind = down ? AppEventKind::KeyDown : AppEventKind::KeyUp;
  out.Key = vk;
  out.Shift = ModifierShift(FModifiers);
  out.Repeat = down && event.key.repeat != 0;
  FQueue.push_back(out);
  if (!down) return;
  // A KeyPress follows the KeyDown for keys that carry a control character; Ctrl+C gives character
  // 3.
  if (const char typed = ControlCharacter(vk, FModifiers); typed != 0) {
    out.Kind = AppEventKind::KeyPress;
    out.Char = typed;
    FQueue.push_back(out);
  }
}

void Application::TranslateMouseButton(const SDL_Event& event, bool down) {
  TMouseButton button;
  // Buttons other than left, right and middle are ignored.
  if (!ButtonOf(event.button.button, button)) return;
  if (down) {
    FButtons = uint8_t(FButtons | ButtonBit(button));
  } else {
    FButtons = uint8_t(FButtons & ~ButtonBit(button));
  }
  // The pointer stays with the window while a button is held, so a drag that leaves the window
// still ends with its button-up there.
  const bool capture = FButtons != 0;
  // SDL is only called when the capture state changes.
  if (capture != FCaptured) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
  FCaptured = capture;
  AppEvent out;
  out.Button = button;
  out.Shift = MouseShift();
  out.X = event.button.x;
  out.Y = event.button.y;
  out.Clicks = event.button.clicks;
  // Even click counts count as doubles: clicks 2 and 4 give a DoubleClick, but 3 does not.
  const bool isDouble = down && event.button.clicks >= 2 && event.button.clicks % 2 == 0;
  if (isDouble) {
    out.Kind = AppEventKind::DoubleClick;
    FQueue.push_back(out);
    // The DoubleClick goes first, and the MouseDown that follows it carries ssDouble.
    out.Shift.Include(ssDouble);
  }
  out.Kind = down ? AppEventKind::MouseDown : AppEventKind::MouseUp;
  FQueue.push_back(out);
}

// The modifiers of the last key event (SDL's own state misses events a test pushes) and the
// buttons held, which every mouse event carries in its shift state.
TShiftState Application::MouseShift() const {
  // SDL's own modifier state is ORed in, so a modifier that was held before any key event still
  // counts.
  TShiftState shift = ModifierShift(uint16_t(FModifiers | SDL_GetModState()));
  if ((FButtons & ButtonBit(TMouseButton::mbLeft)) != 0) shift.Include(ssLeft);
  if ((FButtons & ButtonBit(TMouseButton::mbRight)) != 0) shift.Include(ssRight);
  if ((FButtons & ButtonBit(TMouseButton::mbMiddle)) != 0) shift.Include(ssMiddle);
  return shift;
}

void Application::Show() { FWindow.Show(); }

void Application::Hide() { FWindow.Hide(); }

void Application::Minimize() { FWindow.Minimize(); }

void Application::Restore() { FWindow.Restore(); }

void Application::BringToFront() { FWindow.Raise(); }

bool Application::Visible() const { return FWindow.Visible(); }

void Application::ShowSystemCursor(bool show) {
  // Repeated calls with the same value do nothing.
  if (show == FCursorShown) return;
  FCursorShown = show;
  // The default cursor is set again before the cursor is shown.
  if (show) SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void Application::WarpMouse(int32_t x, int32_t y) { FWindow.WarpMouse(x, y); }

void Application::MousePosition(int32_t& x, int32_t& y) const { FWindow.MousePosition(x, y); }

// A stored height above 0 wins; otherwise the window's desktop height is used.
int32_t Application::DesktopHeight() const { return FDesktopHeight > 0 ? FDesktopHeight : FWindow.DesktopHeight(); }

}  // namespace plat
