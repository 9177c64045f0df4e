/*
 * Converts property text into typed variants and back, and builds class descriptions.
 * SetPropFromText parses text by the property's kind through TextToValue, then hands the variant
 * to the setter, which checks the field's range again. GetPropValue reads through the getter and
 * turns enumeration ordinals and Booleans into identifiers. Each TZanClassInfo starts from copies
 * of its parent's property list and name index, then replaces or appends its own properties.
 */
#include "core/ZanClassInfo.h"

#include <optional>

#include "core/Numbers.h"
#include "core/ZanBaseClasses.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"

namespace {

std::optional<uint32_t> ParseHexPattern(std::string_view digits) {
  // More than 8 hex digits cannot fit 32 bits, so such text is refused before shifting.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (const char c : digits) {
    const int32_t digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    // Each digit shifts in four bits, e.g. "1F" gives 0x1F, which is 31.
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

std::optional<int64_t> ParseIntegerText(std::string_view text, TZanPropKind kind) {
  text = Trim(text);
  std::optional<int64_t> value;
  if (!text.empty() && text[0] == '$') {
    const std::optional<uint32_t> pattern = ParseHexPattern(text.substr(1));
    if (!pattern) return std::nullopt;
    // Only Integer reads the pattern as signed, so "$FFFFFFFF" is -1 there. For Byte the same text
    // stays 4294967295 and fails the range check below.
    value = kind == TZanPropKind::Integer ? static_cast<int64_t>(static_cast<int32_t>(*pattern)) : *pattern;
  } else {
    value = ParseInt64(text);
  }
  if (!value) return std::nullopt;
  // Enumerations never get here, so the last branch is the Cardinal range.
  const auto [low, high] = kind == TZanPropKind::Integer ? std::pair<int64_t, int64_t>{INT32_MIN, INT32_MAX}
                           : kind == TZanPropKind::Byte  ? std::pair<int64_t, int64_t>{0, UINT8_MAX}
                                                         : std::pair<int64_t, int64_t>{0, UINT32_MAX};
  if (*value < low || *value > high) return std::nullopt;
  return value;
}

std::optional<int64_t> ParseEnumText(std::string_view text, const std::vector<std::string>& names) {
  text = Trim(text);
  for (size_t i = 0; i < names.size(); ++i) {
    // The ordinal is the position in names, and the first match wins; "true" gives 1 against
    // BooleanNames.
    if (SameText(names[i], text)) return static_cast<int64_t>(i);
  }
  return std::nullopt;
}

const std::vector<std::string> BooleanNames = {"False", "True"};

// The text as the property's own value; null when it is none.
TZanVariant TextToValue(const TZanPropInfo& prop, std::string_view text) {
  std::optional<int64_t> ordinal;
  switch (prop.Kind) {
    case TZanPropKind::Integer:
    case TZanPropKind::Byte:
    case TZanPropKind::Cardinal:
      ordinal = ParseIntegerText(text, prop.Kind);
      break;
    case TZanPropKind::Enumeration:
      ordinal = ParseEnumText(text, prop.EnumNames);
      break;
    case TZanPropKind::Boolean:
      ordinal = ParseEnumText(text, BooleanNames);
      // Booleans are passed on as bool, not as an ordinal, because their setters accept only a
      // bool variant.
      if (ordinal) return *ordinal == 1;
      return {};
    case TZanPropKind::String:
    case TZanPropKind::UTF8String:
      // String and UTF8String keep the text as given, blanks included; WideString converts it from
      // Windows-1251.
      return std::string(text);
    case TZanPropKind::WideString:
      return Cp1251ToUtf16(text);
    case TZanPropKind::Float:
      if (const std::optional<double> value = ParseFloat(Trim(text))) return *value;
      return {};
  }
  // Integers and enumeration ordinals travel as int64_t; text that did not parse gives null.
  if (ordinal) return *ordinal;
  return {};
}

std::string EnumName(const std::vector<std::string>& names, const TZanVariant& ordinal) {
  const int64_t* value = std::get_if<int64_t>(&ordinal);
  if (value == nullptr) return {};
  // An ordinal with no identifier is shown as its number, e.g. 5 with three names gives "5".
  if (*value >= 0 && static_cast<size_t>(*value) < names.size()) return names[static_cast<size_t>(*value)];
  return IntToStr(*value);
}

}  // namespace

bool SetPropFromText(TZanObject& object, const TZanPropInfo& prop, std::string_view text) {
  if (!prop.Set) return false;
  const TZanVariant value = TextToValue(prop, text);
  // A null value never reaches the setter, so text that is no value of the kind leaves the field
  // unchanged.
  return !VarIsNull(value) && prop.Set(object, value);
}

TZanVariant GetPropValue(const TZanObject& object, const TZanPropInfo& prop) {
  if (!prop.Get) return {};
  TZanVariant value = prop.Get(object);
  if (prop.Kind == TZanPropKind::Enumeration) return EnumName(prop.EnumNames, value);
  // Boolean properties built through Prop read a bool, because FitsKind admits only bool for that
  // kind.
  if (prop.Kind == TZanPropKind::Boolean) return std::string(std::get<bool>(value) ? "True" : "False");
  return value;
}

TZanClassInfo::TZanClassInfo(std::string className, const TZanClassInfo* parent, TFactory create,
                             std::vector<TZanPropInfo> properties)
    : FClassName(std::move(className)), FParent(parent), FCreate(create) {
  if (parent != nullptr) {
    // Copying the list and the index together keeps each index entry pointing at the same position
    // in the copied list.
    FProperties = parent->FProperties;
    FIndex = parent->FIndex;
  }
  for (TZanPropInfo& prop : properties) {
    const auto found = FIndex.find(std::string_view(prop.Name));
    if (found != FIndex.end()) {
      // An override keeps the inherited property's position, so inherited properties still come
      // first.
      FProperties[found->second] = std::move(prop);
    } else {
      FIndex.emplace(prop.Name, FProperties.size());
      FProperties.push_back(std::move(prop));
    }
  }
}

std::unique_ptr<TZanObject> TZanClassInfo::Create() const { return FCreate(); }

bool TZanClassInfo::InheritsFrom(const TZanClassInfo& other) const {
  for (const TZanClassInfo* cls = this; cls != nullptr; cls = cls->FParent) {
    // The walk starts at this class, so a class inherits from itself.
    if (cls == &other) return true;
  }
  return false;
}

const TZanPropInfo* TZanClassInfo::FindProperty(std::string_view name) const {
  const auto found = FIndex.find(name);
  return found == FIndex.end() ? nullptr : &FProperties[found->second];
}

