// Typed settings values: TZanProperty and its six kinds, each with a current value and a
// default, both convertible to and from the text a settings file stores. The property
// holder owns them. Requests that do not fit a kind are harmless no-ops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SFunctions.h"

// Type codes as template files and the holder's AddProperty give them.
enum TZanPropertyType : int32_t {
  ptInteger = 0,
  ptFloat = 1,
  ptString = 2,
  ptIntegerArray = 3,
  ptFloatArray = 4,
  ptStringArray = 5,
};

// The code of a template type name ("INTEGER" ... "STRING_ARRAY"), -1 for any other text.
int32_t PropertyTypeFromName(std::string_view typeName);

class TZanProperty {
public:
  explicit TZanProperty(std::string name) : Name(std::move(name)) {}
  TZanProperty(const TZanProperty&) = delete;
  TZanProperty& operator=(const TZanProperty&) = delete;
  virtual ~TZanProperty() = default;

  virtual void SetValueByString(const std::string& text) = 0;
  virtual void SetDefaultValueByString(const std::string& text) = 0;
  virtual std::string GetValueAsString() const = 0;
  virtual std::string GetDefaultValueAsString() const = 0;
  virtual void SetDefault() = 0;
  virtual TZanPropertyType Type() const = 0;
  // Whether SetValueByString takes the whole text: false where it would log a failure and keep
  // the value, or keep only some elements of an array. Every text a save writes reads.
  virtual bool Reads(const std::string& /*text*/) const { return true; }

  virtual void SetInteger(int32_t /*value*/, int32_t /*index*/) {}
  virtual void SetFloat(double /*value*/, int32_t /*index*/) {}
  virtual void SetString(const std::string& /*value*/, int32_t /*index*/) {}
  virtual void SetIntegerArray(const TIntegers& /*values*/) {}
  virtual void SetFloatArray(const TFloats& /*values*/) {}
  virtual void SetStringArray(const TStrings& /*values*/) {}
  virtual int32_t GetInteger(int32_t /*index*/) const { return -1; }
  virtual double GetFloat(int32_t /*index*/) const { return -1.0; }
  virtual std::string GetString(int32_t /*index*/) const { return {}; }
  // The array kinds give their own array, valid until the property changes.
  virtual const TIntegers& GetIntegerArray() const;
  virtual const TFloats& GetFloatArray() const;
  virtual const TStrings& GetStringArray() const;
  virtual void AddElementToArray(int32_t /*index*/) {}
  virtual void DeleteElementFromArray(int32_t /*index*/) {}

  std::string Name;
};

// A property of the kind with that type code, nullptr for a code outside 0 to 5.
std::unique_ptr<TZanProperty> CreateZanProperty(int32_t type, std::string name);

class TZanIntProperty final : public TZanProperty {
public:
  using TZanProperty::TZanProperty;
  TZanPropertyType Type() const override { return ptInteger; }
  bool Reads(const std::string& text) const override;
  void SetValueByString(const std::string& text) override;
  void SetDefaultValueByString(const std::string& text) override;
  std::string GetValueAsString() const override;
  std::string GetDefaultValueAsString() const override;
  void SetDefault() override { Value = Default; }
  void SetInteger(int32_t value, int32_t /*index*/) override { Value = value; }
  int32_t GetInteger(int32_t /*index*/) const override { return Value; }

  int32_t Value = 0;
  int32_t Default = 0;
};

class TZanFloatProperty final : public TZanProperty {
public:
  using TZanProperty::TZanProperty;
  TZanPropertyType Type() const override { return ptFloat; }
  bool Reads(const std::string& text) const override;
  void SetValueByString(const std::string& text) override;
  void SetDefaultValueByString(const std::string& text) override;
  std::string GetValueAsString() const override;
  std::string GetDefaultValueAsString() const override;
  void SetDefault() override { Value = Default; }
  void SetFloat(double value, int32_t /*index*/) override { Value = value; }
  double GetFloat(int32_t /*index*/) const override { return Value; }

  double Value = 0.0;
  double Default = 0.0;
};

class TZanStringProperty final : public TZanProperty {
public:
  using TZanProperty::TZanProperty;
  TZanPropertyType Type() const override { return ptString; }
  void SetValueByString(const std::string& text) override { Value = text; }
  void SetDefaultValueByString(const std::string& text) override { Default = text; }
  std::string GetValueAsString() const override { return Value; }
  std::string GetDefaultValueAsString() const override { return Default; }
  void SetDefault() override { Value = Default; }
  void SetString(const std::string& value, int32_t /*index*/) override { Value = value; }
  std::string GetString(int32_t /*index*/) const override { return Value; }

  std::string Value;
  std::string Default;
};

// What the three array kinds share: the value and default arrays, and adding an element.
template <typename T>
class TZanArrayProperty : public TZanProperty {
public:
  using TZanProperty::TZanProperty;
  void SetDefault() override { Values = Defaults; }
  // The element at index is doubled (the caller then sets one of them); any other index
  // appends a zero element.
  void AddElementToArray(int32_t index) override {
    if (index < 0 || static_cast<size_t>(index) >= Values.size()) {
      Values.push_back(T{});
      return;
    }
    const T copy = Values[static_cast<size_t>(index)];
    Values.insert(Values.begin() + index, copy);
  }

  std::vector<T> Values;
  std::vector<T> Defaults;
};

class TZanIntArrayProperty final : public TZanArrayProperty<int32_t> {
public:
  using TZanArrayProperty::TZanArrayProperty;
  TZanPropertyType Type() const override { return ptIntegerArray; }
  bool Reads(const std::string& text) const override;
  void SetValueByString(const std::string& text) override;
  void SetDefaultValueByString(const std::string& text) override;
  std::string GetValueAsString() const override;
  std::string GetDefaultValueAsString() const override;
  void SetInteger(int32_t value, int32_t index) override;
  void SetIntegerArray(const TIntegers& values) override { Values = values; }
  int32_t GetInteger(int32_t index) const override;
  const TIntegers& GetIntegerArray() const override { return Values; }
  void DeleteElementFromArray(int32_t index) override;
};

class TZanFloatArrayProperty final : public TZanArrayProperty<double> {
public:
  using TZanArrayProperty::TZanArrayProperty;
  TZanPropertyType Type() const override { return ptFloatArray; }
  bool Reads(const std::string& text) const override;
  void SetValueByString(const std::string& text) override;
  void SetDefaultValueByString(const std::string& text) override;
  std::string GetValueAsString() const override;
  std::string GetDefaultValueAsString() const override;
  void SetFloat(double value, int32_t index) override;
  void SetFloatArray(const TFloats& values) override { Values = values; }
  double GetFloat(int32_t index) const override;
  const TFloats& GetFloatArray() const override { return Values; }
  void DeleteElementFromArray(int32_t index) override;
};

class TZanStringArrayProperty final : public TZanArrayProperty<std::string> {
public:
  using TZanArrayProperty::TZanArrayProperty;
  TZanPropertyType Type() const override { return ptStringArray; }
  void SetValueByString(const std::string& text) override;
  void SetDefaultValueByString(const std::string& text) override;
  std::string GetValueAsString() const override;
  std::string GetDefaultValueAsString() const override;
  void SetString(const std::string& value, int32_t index) override;
  void SetStringArray(const TStrings& values) override { Values = values; }
  std::string GetString(int32_t index) const override;
  const TStrings& GetStringArray() const override { return Values; }
  void DeleteElementFromArray(int32_t index) override;
};
