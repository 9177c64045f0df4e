/*
 * Converts attribute text from scene-file XML tags into typed fields. Each Read function hands
 * ReadAs a converter: IntegerValue, BooleanValue, a string copy, or a parser from StrToPoint,
 * StrToPoints, StrToRect or StrToIntegers. The point, rect and coordinate readers also pass their
 * values through PointInReach or CoordinateInReach. ActionCode maps a script action's name to its
 * number.
 */
#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "game/scene/SceneFileInternal.h"

namespace {

// The action names by code, from 1.
constexpr std::array<std::string_view, 17> ActionNames = {
    "ShowCaption", "ChangeVisible", "ChangeVisibleHO", "ChangeEnable", "StartMiniGame", "ShowScene",
    "RunEffect",   "DropEffect",    "ChangeItem",      "SceneComplete", "MoveItem",     "SetVisible",
    "SetEnable",   "PlaySound",     "SetStar",         "MoveToPanel",   "SaveGame"};

// Changes field only when the tag has the attribute, and says whether it had. A value refused
// stops the load with the attribute and the value named, for the log line to say what to mend.
template <class T, class Convert>
bool ReadAs(const TZanXMLTag& tag, std::string_view name, T& field, Convert convert) {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  if (attribute == nullptr) return false;
  try {
    field = convert(attribute->Value());
  } catch (const std::exception& error) {
    // Whatever the converter throws becomes one error of the form name="value": reason, so the
    // message names both the attribute and the text that failed.
    throw ESceneValueError(std::string(name) + "=\"" + attribute->Value() + "\": " + error.what());
  }
  return true;
}

}  // namespace

namespace scene_file {

// The system's integer reader: leading blanks, a sign, decimal or hexadecimal digits.
int32_t IntegerValue(std::string_view text) {
  const TValResult result = ValToIntChecked(text);
  // A nonzero Code means the reader refused the text; its Value is not used then.
  if (result.Code != 0) throw ESceneValueError("'" + std::string(text) + "' is not a valid integer value");
  return result.Value;
}

bool BooleanValue(std::string_view text) {
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  // The tests run in order. Words are matched through SameText, then integers are tried, so "0"
  // gives false and "0x10" gives true. Last, the trimmed text is parsed as a float, so " 0.0 "
  // gives false and "0.5" gives true.
  if (const TValResult result = ValToIntChecked(text); result.Code == 0) return result.Value != 0;
  if (const auto number = ParseFloat(Trim(text))) return *number != 0;
  throw ESceneValueError("'" + std::string(text) + "' is not a valid boolean value");
}

uint8_t ActionCode(std::string_view name) {
  for (size_t i = 0; i < ActionNames.size(); ++i) {
    // The code is the position plus one, so "ShowCaption" gives 1 and "SaveGame" gives 17. The
    // comparison is exact, and any other name gives 0.
    if (ActionNames[i] == name) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

bool ReadText(const TZanXMLTag& tag, std::string_view name, std::string& field) {
  // The value is copied unchanged and cannot fail, so this returns false only when the attribute
  // is absent.
  return ReadAs(tag, name, field, [](const std::string& value) { return value; });
}
bool ReadInteger(const TZanXMLTag& tag, std::string_view name, int32_t& field) {
  return ReadAs(tag, name, field, IntegerValue);
}
bool ReadByte(const TZanXMLTag& tag, std::string_view name, uint8_t& field) {
  return ReadAs(tag, name, field, [](const std::string& value) { return static_cast<uint8_t>(IntegerValue(value)); });
}
bool ReadBoolean(const TZanXMLTag& tag, std::string_view name, uint8_t& field) {
  return ReadAs(tag, name, field, [](const std::string& value) -> uint8_t { return BooleanValue(value) ? 1 : 0; });
}
bool ReadPoint(const TZanXMLTag& tag, std::string_view name, TPoint& field) {
  return ReadAs(tag, name, field, [](const std::string& value) { return PointInReach(StrToPoint(value)); });
}
bool ReadPoints(const TZanXMLTag& tag, std::string_view name, TPoints& field) {
  return ReadAs(tag, name, field, [](const std::string& value) {
    TPoints points = StrToPoints(value);
    // Each point goes through PointInReach; its result is dropped, and the list is returned as
    // StrToPoints built it.
    for (const TPoint& point : points) PointInReach(point);
    return points;
  });
}
bool ReadRect(const TZanXMLTag& tag, std::string_view name, TRect& field) {
  return ReadAs(tag, name, field, [](const std::string& value) {
    const TRect rect = StrToRect(value);
    // Only the two corners go through PointInReach, the top-left and the bottom-right.
    PointInReach({rect.Left, rect.Top});
    PointInReach({rect.Right, rect.Bottom});
    return rect;
  });
}
bool ReadCoordinate(const TZanXMLTag& tag, std::string_view name, int32_t& field) {
  return ReadAs(tag, name, field, [](const std::string& value) { return CoordinateInReach(IntegerValue(value)); });
}
bool ReadIntegers(const TZanXMLTag& tag, std::string_view name, TIntegers& field) {
  return ReadAs(tag, name, field, StrToIntegers);
}

}  // namespace scene_file
