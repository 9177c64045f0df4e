// Published properties: each class describes the properties that can be set and read by
// name (TZanClassInfo, inheriting its parent's), with the text conversions of every kind.
// Class descriptions are static and live for the whole run; the objects are owned elsewhere.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/TextUtils.h"
#include "core/ZanVariant.h"

class TZanObject;

enum class TZanPropKind : uint8_t {
  Integer,      // int32_t
  Byte,         // uint8_t
  Cardinal,     // uint32_t
  Enumeration,  // an enum type or int32_t ordinal, set and read by identifier
  Boolean,      // bool, set and read as "True"/"False"
  String,       // std::string of 8-bit text, kept as given
  UTF8String,   // std::string of UTF-8, kept as given (the setter converts it)
  WideString,   // std::u16string, set from Windows-1251 text
  Float,        // float or double, "." as separator
};

// Getters give and setters take the property's own value in a variant: int64_t for the
// integer kinds and enumeration ordinals, bool, double, std::string or std::u16string.
// A setter returns false when the value does not fit the field's type.
using TZanPropGetter = std::function<TZanVariant(const TZanObject&)>;
using TZanPropSetter = std::function<bool(TZanObject&, const TZanVariant&)>;

struct TZanPropInfo {
  std::string Name;
  TZanPropKind Kind = TZanPropKind::Integer;
  std::vector<std::string> EnumNames;  // identifiers of ordinals 0, 1, ...
  TZanPropGetter Get;                  // empty: write-only
  TZanPropSetter Set;                  // empty: read-only
};

// Sets the property from text by its kind; false, with nothing set, when the text is no value
// of it or the property cannot be written. Integers: blanks around are ignored, then an
// optional sign and decimal digits, or "$" and 1 to 8 hex digits giving a 32-bit pattern (read
// as signed for Integer); the value must lie in the kind's range. Enumerations and Booleans:
// an identifier ignoring ASCII case, blanks around ignored. Floats: blanks ignored, "." only.
bool SetPropFromText(TZanObject& object, const TZanPropInfo& prop, std::string_view text);
// The property's value, enumerations and Booleans as their identifiers; null when the
// property cannot be read.
TZanVariant GetPropValue(const TZanObject& object, const TZanPropInfo& prop);

class TZanClassInfo {
public:
  using TFactory = std::unique_ptr<TZanObject> (*)();

  // parent is nullptr only for the root class; its properties come first, and an own
  // property of the same name (ignoring case) takes the inherited one's place.
  TZanClassInfo(std::string className, const TZanClassInfo* parent, TFactory create,
                std::vector<TZanPropInfo> properties);
  TZanClassInfo(const TZanClassInfo&) = delete;
  TZanClassInfo& operator=(const TZanClassInfo&) = delete;

  const std::string& ClassName() const { return FClassName; }
  const TZanClassInfo* ClassParent() const { return FParent; }
  std::unique_ptr<TZanObject> Create() const;
  // This class or one of its descendants.
  bool InheritsFrom(const TZanClassInfo& other) const;

  const std::vector<TZanPropInfo>& Properties() const { return FProperties; }
  // Ignoring ASCII letter case; nullptr when the class has no such property.
  const TZanPropInfo* FindProperty(std::string_view name) const;

private:
  std::string FClassName;
  const TZanClassInfo* FParent = nullptr;
  TFactory FCreate = nullptr;
  std::vector<TZanPropInfo> FProperties;
  std::unordered_map<std::string, size_t, SameTextHash, SameTextEqual> FIndex;
};

template <class C>
std::unique_ptr<TZanObject> CreateZanObject() {
  return std::make_unique<C>();
}

namespace ZanPropDetail {

template <class C, class T, class Getter>
struct ValueType {
  using type = T;
};
template <class C, class Getter>
struct ValueType<C, void, Getter> {
  using type = std::decay_t<std::invoke_result_t<Getter, const C&>>;
};

template <class V>
constexpr bool FitsKind(TZanPropKind kind) {
  switch (kind) {
    case TZanPropKind::Integer: return std::is_same_v<V, int32_t>;
    case TZanPropKind::Byte: return std::is_same_v<V, uint8_t>;
    case TZanPropKind::Cardinal: return std::is_same_v<V, uint32_t>;
    case TZanPropKind::Enumeration: return std::is_enum_v<V> || std::is_same_v<V, int32_t>;
    case TZanPropKind::Boolean: return std::is_same_v<V, bool>;
    case TZanPropKind::String:
    case TZanPropKind::UTF8String: return std::is_same_v<V, std::string>;
    case TZanPropKind::WideString: return std::is_same_v<V, std::u16string>;
    case TZanPropKind::Float: return std::is_floating_point_v<V>;
  }
  return false;
}

template <class V>
TZanVariant ToVariant(const V& value) {
  if constexpr (std::is_same_v<V, bool>) {
    return value;
  } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
    return static_cast<int64_t>(value);
  } else if constexpr (std::is_floating_point_v<V>) {
    return static_cast<double>(value);
  } else {
    return value;
  }
}

// False when the variant does not hold a value of V's range.
template <class V>
bool FromVariant(const TZanVariant& variant, V& value) {
  if constexpr (std::is_same_v<V, bool>) {
    const bool* v = std::get_if<bool>(&variant);
    if (v != nullptr) value = *v;
    return v != nullptr;
  } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
    using TInt = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
    const int64_t* v = std::get_if<int64_t>(&variant);
    if (v == nullptr || !std::in_range<TInt>(*v)) return false;
    value = static_cast<V>(static_cast<TInt>(*v));
    return true;
  } else if constexpr (std::is_floating_point_v<V>) {
    const double* v = std::get_if<double>(&variant);
    if (v == nullptr || !(*v >= std::numeric_limits<V>::lowest() && *v <= std::numeric_limits<V>::max())) return false;
    value = static_cast<V>(*v);
    return true;
  } else {
    const V* v = std::get_if<V>(&variant);
    if (v != nullptr) value = *v;
    return v != nullptr;
  }
}

}  // namespace ZanPropDetail

// Describes one published property of class C. Getter and setter are member functions of C,
// callables taking C, or nullptr for a write-only or read-only property; give T when there is
// no getter to take the value type from. Setters run as given, side effects included.
template <class C, class T = void, class Getter, class Setter>
TZanPropInfo Prop(std::string name, TZanPropKind kind, Getter get, Setter set,
                  std::vector<std::string> enumNames = {}) {
  using V = typename ZanPropDetail::ValueType<C, T, Getter>::type;
  if (!ZanPropDetail::FitsKind<V>(kind)) throw std::logic_error("property " + name + ": type does not fit its kind");
  TZanPropInfo info{std::move(name), kind, std::move(enumNames), {}, {}};
  if constexpr (!std::is_null_pointer_v<Getter>) {
    info.Get = [get](const TZanObject& object) {
      return ZanPropDetail::ToVariant<V>(std::invoke(get, static_cast<const C&>(object)));
    };
  }
  if constexpr (!std::is_null_pointer_v<Setter>) {
    info.Set = [set](TZanObject& object, const TZanVariant& variant) {
      V value{};
      if (!ZanPropDetail::FromVariant<V>(variant, value)) return false;
      std::invoke(set, static_cast<C&>(object), std::move(value));
      return true;
    };
  }
  return info;
}

// A property read and written straight from a field of C.
template <class C, class T>
  requires std::is_object_v<T>
TZanPropInfo Prop(std::string name, TZanPropKind kind, T C::*field, std::vector<std::string> enumNames = {}) {
  return Prop<C, T>(
      std::move(name), kind, [field](const C& object) { return object.*field; },
      [field](C& object, T value) { object.*field = std::move(value); }, std::move(enumNames));
}
