// TZanPropertyHolder: a set of typed named settings and any number of named states, each a
// complete set of values, kept in one XML settings document (options.cfg, Players.dat).
// The holder owns its properties and the document.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SFunctions.h"
#include "core/SettingsCheck.h"
#include "core/ZanHash.h"
#include "core/ZanProperties.h"

class TFileFolder;
class TMemoryStream;
class TZanParser;
class TZanXMLTag;

class TZanPropertyHolder {
public:
  TZanPropertyHolder();
  TZanPropertyHolder(const TZanPropertyHolder&) = delete;
  TZanPropertyHolder& operator=(const TZanPropertyHolder&) = delete;
  ~TZanPropertyHolder();

  // Declaring properties: only while no state has been counted.
  void AddProperty(const std::string& name, int32_t type, const std::string& defaultText);
  int32_t GetPropertyIndex(const std::string& name) const;  // -1 when absent
  bool SetByTemplateFromFile(const std::string& fileName);
  // False when the entry is missing or does not read as a template.
  bool SetByTemplateFromFileFolder(TFileFolder& folder, const std::string& name);
  void SetDefault();

  // Values of the current state by property name; index is the element of an array
  // property, -1 by convention for scalars.
  void SetInteger(const std::string& name, int32_t value, int32_t index);
  int32_t GetInteger(const std::string& name, int32_t index);
  void SetString(const std::string& name, const std::string& value, int32_t index);
  std::string GetString(const std::string& name, int32_t index);
  TIntegers GetIntegerArray(const std::string& name);
  void SetIntegerArray(const std::string& name, const TIntegers& values);

  // States: the children of the document's first tag.
  int32_t FindStateByName(const std::string& name) const;
  std::string FindStateByIndex(int32_t index) const;
  void LoadCurrentState();
  void SaveCurrentState();
  void SaveCurrentStateValueInStates();
  void SavePropertiesInTag(TZanXMLTag& tag) const;
  void SaveDefaultPropertiesInTag(TZanXMLTag& tag) const;
  void SetPropByTag(const TZanXMLTag& tag);

  // Every reader of a settings file reads its values as loading a state does, so that what is
  // shown of a state is what is played from it.
  // The text a state's child gives its property: its own text, or, when it has children (a
  // string array), each child's text followed by CR LF.
  static std::string ValueText(const TZanXMLTag& child);
  // Whether loading a state takes that text whole into the named property; a name that is no
  // property is passed over by loading, so it reads.
  bool ReadsValue(const std::string& name, const std::string& text) const;
  // The named property's value in a state tag as loading that state leaves it, in its text
  // form: each child of that name read in turn, a later one over an earlier, and the property's
  // default when no child of that name reads. nullopt when the name is no property.
  std::optional<std::string> StateValue(const TZanXMLTag& state, const std::string& name) const;
  // The strict reading of a settings document with these properties: a record holding a value
  // the holder cannot read is damaged as well.
  TSettingsCheck CheckText(std::string_view text) const;
  // The new state holds the defaults; the current state stays current unless there was
  // none, in which case the new state becomes current.
  void AddState(const std::string& name);
  // A document without states for a settings file that does not exist yet, so the first
  // AddState finds the root it expects; a loaded document is left as it is.
  void StartDocument();
  void DeleteState(const std::string& name);
  void SelectStateByName(const std::string& name);
  void SelectStateByIndex(int32_t index);
  // Names are matched and stored as UTF-8 bytes; the wide form converts to UTF-8.
  void RenameStateByName(const std::string& oldName, const std::string& newName);
  void RenameStateByName(const std::u16string& oldName, const std::u16string& newName);

  // False when the file is missing or holds no settings document (no root tag).
  bool LoadFromFile(const std::string& fileName);
  // The document from a stream's position to its end, as LoadFromFile reads a file.
  bool LoadFromStream(TMemoryStream& stream);
  // Written through a temporary file, so a failed save leaves the old file whole. False when
  // it failed, with the system's words for why in reason when it is given. The file's name is
  // taken as given, letter case and all (its folders are found as a reader finds them): a
  // file read under another spelling is saved by passing the name it was found by.
  bool SaveToFile(const std::string& fileName, std::string* reason = nullptr);
  // The bytes SaveToFile writes: the document with the current state's values saved into it.
  std::string SavedText();
  // The states as the holder holds them, for a reader of every state: the document's first tag
  // with the current state's values saved into it (they live in the properties until a save,
  // and a file that is not saved keeps older ones). nullptr without a document.
  const TZanXMLTag* StatesAsHeld();

  TZanParser& States() { return *FStates; }
  const std::vector<std::unique_ptr<TZanProperty>>& Properties() const { return FProperties; }
  TZanProperty* FindProperty(const std::string& name) const;

  int32_t Current = -1;
  int32_t StatesCount = 0;  // as counted by the last LoadCurrentState
  int32_t PropertyCount = 0;
  std::string Key;  // scrambling key: never set, so settings files stay plain XML

private:
  TZanXMLTag* FirstTag() const;
  void ReadTemplate(const TZanXMLTag* first, const std::string& prefix, bool warnMissingDefaults);
  void SelectState(int32_t index);
  void SavePropertiesInTag(TZanXMLTag& tag, bool defaults) const;

  std::vector<std::unique_ptr<TZanProperty>> FProperties;
  TZanHash FNameIndex;
  std::unique_ptr<TZanParser> FStates;
};
