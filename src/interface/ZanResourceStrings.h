// TZanResourceStrings: a named table of localised texts (8-bit keys, wide texts, UTF-8 in
// files), filled from strings files, the interface file or game code. The form manager owns
// tables like widgets; labels that show a key register as its owners and are refreshed when
// the key's text changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZanBaseClasses.h"
#include "core/ZanHash.h"

class TZanLabel;

struct TZanResourceString {
  std::string Key;
  std::u16string Text;
  std::vector<TZanLabel*> Owners;  // not owned; no label twice
};

class TZanResourceStrings : public TZanObject {
public:
  TZanResourceStrings() = default;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // Assign is TZanObject's: the strings are not copied.
  void Clear();
  // -1 when the key is absent. Keys compare exactly.
  int32_t IndexOfKey(std::string_view key) const;
  // Empty when the key is absent.
  std::u16string GetString(std::string_view key) const;
  // Replaces the text of an existing key and refreshes its owners; an unknown key adds nothing.
  void SetString(std::string_view key, const std::u16string& text);
  void AddOwner(std::string_view key, TZanLabel* owner);
  // obj is about to be freed: it is nobody's owner any more.
  void ForgetOwner(const TZanObject* obj);
  const std::vector<TZanResourceString>& Strings() const { return FStrings; }

  // Lines of UTF-8 "key: text"; a key given again replaces its text (with a warning).
  void SetOrAddString(std::string_view value);
  // Every string as "key: text" in UTF-8, lines joined with CR LF; writing it back changes nothing.
  std::string GetAddString() const;
  // Loads a strings file from the packed data file or from disk; "" does nothing.
  void SetAddStringsFromFile(const std::string& value);
  const std::string& AddStringsFromFile() const { return FAddStringsFromFile; }
  // Lines of "key:" and label names separated by ";": each key's owners become those labels.
  void SetAddOwners(std::string_view value);
  std::string GetAddOwners() const;

  bool FromFileFolder = true;  // strings files come from the packed data file, else from disk

private:
  // The index of key, appending an empty string for it when it is absent.
  size_t IndexOrAdd(std::string_view key);
  void UpdateOwners(size_t index);
  bool ReadStringsFile(const std::string& fileName, std::string& text) const;

  std::vector<TZanResourceString> FStrings;
  TZanHash FIndex;  // key to the index in FStrings
  std::string FAddStringsFromFile;
};
