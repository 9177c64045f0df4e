#include <array>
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

const std::string* Attribute(const TZanXMLTag& tag, std::string_view name) {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  return attribute ? &attribute->Value() : nullptr;
}

}  // namespace

namespace scene_file {

// The system's integer reader: leading blanks, a sign, decimal or hexadecimal digits.
int32_t IntegerValue(std::string_view text) {
  const TValResult result = ValToIntChecked(text);
  if (result.Code != 0) throw ESceneValueError("'" + std::string(text) + "' is not a valid integer value");
  return result.Value;
}

bool BooleanValue(std::string_view text) {
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  if (const TValResult result = ValToIntChecked(text); result.Code == 0) return result.Value != 0;
  if (const auto number = ParseFloat(Trim(text))) return *number != 0;
  throw ESceneValueError("'" + std::string(text) + "' is not a valid boolean value");
}

uint8_t ActionCode(std::string_view name) {
  for (size_t i = 0; i < ActionNames.size(); ++i) {
    if (ActionNames[i] == name) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

bool ReadText(const TZanXMLTag& tag, std::string_view name, std::string& field) {
  const std::string* value = Attribute(tag, name);
  if (value) field = *value;
  return value != nullptr;
}

bool ReadInteger(const TZanXMLTag& tag, std::string_view name, int32_t& field) {
  const std::string* value = Attribute(tag, name);
  if (value) field = IntegerValue(*value);
  return value != nullptr;
}

bool ReadByte(const TZanXMLTag& tag, std::string_view name, uint8_t& field) {
  const std::string* value = Attribute(tag, name);
  if (value) field = static_cast<uint8_t>(IntegerValue(*value));
  return value != nullptr;
}

bool ReadBoolean(const TZanXMLTag& tag, std::string_view name, uint8_t& field) {
  const std::string* value = Attribute(tag, name);
  if (value) field = BooleanValue(*value) ? 1 : 0;
  return value != nullptr;
}

bool ReadPoint(const TZanXMLTag& tag, std::string_view name, TPoint& field) {
  const std::string* value = Attribute(tag, name);
  if (value) field = StrToPoint(*value);
  return value != nullptr;
}

bool ReadPoints(const TZanXMLTag& tag, std::string_view name, TPoints& field) {
  const std::string* value = Attribute(tag, name);
  if (value) field = StrToPoints(*value);
  return value != nullptr;
}

bool ReadRect(const TZanXMLTag& tag, std::string_view name, TRect& field) {
  const std::string* value = Attribute(tag, name);
  if (value) field = StrToRect(*value);
  return value != nullptr;
}

bool ReadIntegers(const TZanXMLTag& tag, std::string_view name, TIntegers& field) {
  const std::string* value = Attribute(tag, name);
  if (value) field = StrToIntegers(*value);
  return value != nullptr;
}

}  // namespace scene_file
