// Helpers shared by the units of the interface toolkit; no other folder includes this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/ZanClassInfo.h"

class TZanFont;
class TZanInterfaceEngine;

namespace ZanInterfaceDetail {

// Sums of widget coordinates wrap to 32 bits, as 32-bit integer positions do: numbers from a
// damaged interface file must not make the arithmetic undefined.
constexpr int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
// A slider's step past the Integer range stops at its end instead of wrapping to the other.
constexpr int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

// A string property whose writer reads a text and answers false when the text is malformed,
// so that a set by name reports the failure.
template <class C, class Getter>
TZanPropInfo TextProp(std::string name, Getter get, bool (C::*set)(std::string_view),
                      TZanPropKind kind = TZanPropKind::String) {
  TZanPropInfo info = Prop<C>(std::move(name), kind, get, nullptr);
  info.Set = [set](TZanObject& object, const TZanVariant& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr && (static_cast<C&>(object).*set)(*text);
  };
  return info;
}

// Appends the names of a CR LF list to names, dropping empty ones and those already there.
void AddUniqueLines(std::vector<std::string>& names, std::string_view list);
std::string JoinLines(const std::vector<std::string>& names);

// A decimal Integer with blanks around it allowed, as the widgets' texts write numbers.
std::optional<int32_t> DecimalOf(std::string_view text);

// The font engine's font of that name; nullptr without an engine, a font engine or such a font.
TZanFont* FontNamed(const TZanInterfaceEngine* engine, const std::string& name);

// The object of that name in the widget's engine, as a LinkedObjectName finds it; nullptr
// without an engine or such an object.
TZanObject* LinkTarget(const TZanObject& widget, const std::string& name);

// Entries each ended by ";" outside double quotes (a '"' toggles quoting and stays in the
// entry); text after the last such ";" is no entry.
std::vector<std::string_view> SplitEntries(std::string_view text);

}  // namespace ZanInterfaceDetail
