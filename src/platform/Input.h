// The input values the window's event pump hands to the game and its widgets: modifier and
// button states, mouse buttons and the Windows virtual-key codes the interface data is written in.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace plat {

enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// A set of TShiftStateItem; ssDouble is held on the press of a double click.
class TShiftState {
public:
  constexpr TShiftState() = default;
  constexpr TShiftState(std::initializer_list<TShiftStateItem> items) {
    for (TShiftStateItem item : items) FBits = static_cast<uint8_t>(FBits | Bit(item));
  }

  constexpr bool Contains(TShiftStateItem item) const { return (FBits & Bit(item)) != 0; }
  constexpr void Include(TShiftStateItem item) { FBits = static_cast<uint8_t>(FBits | Bit(item)); }
  constexpr void Exclude(TShiftStateItem item) { FBits = static_cast<uint8_t>(FBits & ~Bit(item)); }
  friend constexpr bool operator==(TShiftState, TShiftState) = default;

private:
  static constexpr uint8_t Bit(TShiftStateItem item) { return static_cast<uint8_t>(1u << item); }
  uint8_t FBits = 0;
};

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Windows virtual-key codes; letters are 65..90 and digits 48..57 by key position.
constexpr uint16_t VkBack = 8;
constexpr uint16_t VkTab = 9;
constexpr uint16_t VkReturn = 13;
constexpr uint16_t VkShift = 16;
constexpr uint16_t VkControl = 17;
constexpr uint16_t VkMenu = 18;  // Alt
constexpr uint16_t VkEscape = 27;
constexpr uint16_t VkSpace = 32;
constexpr uint16_t VkPrior = 33;  // Page Up
constexpr uint16_t VkNext = 34;   // Page Down
constexpr uint16_t VkEnd = 35;
constexpr uint16_t VkHome = 36;
constexpr uint16_t VkLeft = 37;
constexpr uint16_t VkUp = 38;
constexpr uint16_t VkRight = 39;
constexpr uint16_t VkDown = 40;
constexpr uint16_t VkDelete = 46;
constexpr uint16_t VkF1 = 112;  // F1..F12 are 112..123
constexpr uint16_t VkF4 = VkF1 + 3;
constexpr uint16_t VkF7 = VkF1 + 6;
constexpr uint16_t VkF8 = VkF1 + 7;
constexpr uint16_t VkF9 = VkF1 + 8;
constexpr uint16_t VkM = 'M';
constexpr uint16_t VkW = 'W';
constexpr uint16_t VkSubtract = 109;  // keypad minus

// Mouse wheel: one notch is 120, positive when the wheel turns away from the user.
constexpr int32_t WheelDelta = 120;

}  // namespace plat
