/*
 * Builds SDL events by hand and pushes them onto SDL's queue, each marked with the window's id, so
 * the application loop reads them as if the system had sent them. Mouse points arrive in logical
 * screen coordinates and are turned into window points first, because SDL maps a window point back
 * onto the logical screen when it delivers the event. Every field not set here stays zero from the
 * event's value initialisation.
 */
#include "platform/EventInjection.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/Display.h"

namespace plat {

namespace {

// Left is also the answer for any value outside the three named buttons.
uint8_t SdlButton(TMouseButton button) {
  switch (button) {
    case TMouseButton::mbRight: return SDL_BUTTON_RIGHT;
    case TMouseButton::mbMiddle: return SDL_BUTTON_MIDDLE;
    case TMouseButton::mbLeft: break;
  }
  return SDL_BUTTON_LEFT;
}

}  // namespace

// The key code comes from the scancode through SDL's current keyboard layout, so scancode 4 gives
// 'a' on a US layout; the modifier bits are stored as given.
void InjectKey(const Window& window, int32_t scancode, bool down, uint16_t modifiers, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = window.Id();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = SDL_Scancode(scancode);
  event.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(scancode));
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

void InjectText(const Window& window, const std::string& utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = window.Id();
  // At most 31 bytes are copied, so the zeroed event keeps its terminating zero; longer text is
  // cut, possibly inside a character.
  std::memcpy(event.text.text, utf8.data(), std::min(utf8.size(), sizeof(event.text.text) - 1));
  SDL_PushEvent(&event);
}

void InjectMouseButton(const Window& window, TMouseButton button, bool down, int32_t x, int32_t y, uint8_t clicks) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window.Id();
  event.button.button = SdlButton(button);
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  window.LogicalToWindow(x, y);  // SDL maps the window's points back onto the logical screen
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

// Only the position is set; relative motion and the held-button state stay zero.
void InjectMouseMove(const Window& window, int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window.Id();
  window.LogicalToWindow(x, y);
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

// Notches go in as they are (not times WheelDelta), on the vertical axis only.
void InjectWheel(const Window& window, int32_t notches) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = window.Id();
  event.wheel.y = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}

void InjectWindowEvent(const Window& window, InjectedWindowEvent kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window.Id();
  switch (kind) {
    case InjectedWindowEvent::FocusGained: event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case InjectedWindowEvent::FocusLost: event.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case InjectedWindowEvent::Shown: event.window.event = SDL_WINDOWEVENT_SHOWN; break;
    case InjectedWindowEvent::Exposed: event.window.event = SDL_WINDOWEVENT_EXPOSED; break;
    case InjectedWindowEvent::Moved: event.window.event = SDL_WINDOWEVENT_MOVED; break;
    case InjectedWindowEvent::Close: event.window.event = SDL_WINDOWEVENT_CLOSE; break;
  }
  SDL_PushEvent(&event);
}

// No window id: the reset concerns the renderer, not one window.
void InjectRenderReset() {
  SDL_Event event{};
  event.type = SDL_RENDER_TARGETS_RESET;
  SDL_PushEvent(&event);
}

}  // namespace plat
