// Events put into SDL's queue as the system would send them to a window, for the headless
// harness and scripted play: a pass of the application loop then finds them like any other.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Input.h"

namespace plat {

class Window;

// Modifier bits of an injected key, as SDL keeps them.
constexpr uint16_t InjectShift = 0x0001;
constexpr uint16_t InjectCtrl = 0x0040;
constexpr uint16_t InjectAlt = 0x0100;

enum class InjectedWindowEvent : uint8_t { FocusGained, FocusLost, Shown, Exposed, Moved, Close };

// A key by its USB usage id (SDL's scancode numbers: A is 4, 1 is 30, Enter 40, F1 58).
void InjectKey(const Window& window, int32_t scancode, bool down, uint16_t modifiers = 0, bool repeat = false);
// Typed text, UTF-8, at most 31 bytes an event.
void InjectText(const Window& window, const std::string& utf8);
// Points are points of the logical screen, in a window and in full screen alike. clicks 2 makes
// the press the second of a double click.
void InjectMouseButton(const Window& window, TMouseButton button, bool down, int32_t x, int32_t y,
                       uint8_t clicks = 1);
void InjectMouseMove(const Window& window, int32_t x, int32_t y);
// Notches of the wheel, positive away from the user.
void InjectWheel(const Window& window, int32_t notches);
void InjectWindowEvent(const Window& window, InjectedWindowEvent event);
// The renderer lost its textures.
void InjectRenderReset();

}  // namespace plat
