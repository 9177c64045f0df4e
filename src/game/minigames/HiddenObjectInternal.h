// What the hidden-object screen's files share: the panels' label names and colours.
#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"
#include "graphics/Colour.h"

class TGame;
class TZanInterfaceObject;

namespace hidden_object {

inline constexpr int32_t LabelCount = 13;
inline constexpr int32_t ListedGoals = 12;  // L13 is the count line's, or one goal too many
inline constexpr TColor GoalColour = 8454143;  // red 255, green 255, blue 128
inline constexpr TColor LockedGoalColour = 16777215;
inline constexpr const char* GoalPanel = "WGame_TFTools_TFHOItems";
inline constexpr const char* PiecePanel = "WGame_TFTools_TFHO2";

// "WGame_TFTools_TFHOItems_L" + n and "WGame_TFTools_TFHO2_L" + n for n = 0 .. 13, made once so
// the drawing never builds a name.
const std::string& GoalLabel(int32_t n);
const std::string& PieceLabel(int32_t n);

// The widget of that name, null when it or the interface engine is missing.
TZanInterfaceObject* Widget(const TGame& game, const std::string& name);

// The first letter upper-cased through the code page's table; a letter outside the code page
// stays.
std::u16string WithCapital(std::u16string text);

// The count line of the screen "s2_9": how many of its twenty objects are found.
std::string CountLine(const TGame& game);

// The click of the glasses mode, before any finding: a piece is picked up, dropped or placed.
// False when the click picked nothing up and goes on to the finding.
bool ClickWithGlasses(TGame& game, TPoint at, plat::Tick now);

}  // namespace hidden_object
