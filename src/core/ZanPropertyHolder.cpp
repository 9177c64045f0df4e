/*
 * Keeps a fixed set of named properties and a document of named states, each state a tag whose
 * children store one value per property. Properties come from a template through AddProperty, and
 * only while no state is loaded; FNameIndex maps each name to its position in FProperties.
 * Current, mirrored in the root's CurrentState attribute, names the state whose values the
 * properties hold. Loading applies that state's values over the defaults. Selecting a state first
 * writes the values in memory back into the current state's tag, then changes CurrentState and
 * loads again. Saving serializes the document after the same write-back.
 */
#include "core/ZanPropertyHolder.h"

#include <exception>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace {

// Names used in the states document: each state is a State tag with a Name attribute, and the root
// carries CurrentState.
constexpr const char* StateTagName = "State";
constexpr const char* StateNameAttribute = "Name";
constexpr const char* CurrentStateAttribute = "CurrentState";
constexpr const char* CrLf = "\r\n";

std::string Prefix(const std::string& operation, const std::string& argument) {
  return "TZanPropertyHolder." + operation + " (" + argument + ")";
}

void Warn(const std::string& text) { LogEngine().AddWarning(text); }

// The named property, or nullptr after the warning; the call's text is built only then.
template <class Call>
TZanProperty* PropertyOrWarning(const TZanPropertyHolder& holder, const std::string& name, Call call) {
  TZanProperty* property = holder.FindProperty(name);
  if (property == nullptr) Warn(call() + " Propery not found");
  return property;
}

// An absent attribute and an empty one give the same empty text.
std::string AttributeValue(const TZanXMLTag& tag, const char* name) {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  return attribute == nullptr ? std::string() : attribute->Value();
}

// Removed and added again, so the attribute moves to the end of the list: the states document is
// saved in list order, and its stored form has the changed attribute last.
void ReplaceAttribute(TZanXMLTag& tag, const char* name, std::string value) {
  tag.DeleteAttributeByName(name);
  tag.AddAttribute(name, std::move(value));
}

// The default text of a template entry; string arrays list theirs as children of
// DefaultValues. found tells whether a string array had that child.
std::string TemplateDefault(const TZanXMLTag& entry, int32_t type, bool& found) {
  // The Default attribute's text comes first. For a string array, each child of DefaultValues then
  // adds its text with CRLF after it: children "a" and "b" under an empty Default give
  // "a\r\nb\r\n". Every other kind reports found as true.
  std::string text = AttributeValue(entry, "Default");
  found = true;
  if (type != ptStringArray) return text;
  const TZanXMLTag* values = entry.GetTagByName("DefaultValues");
  found = values != nullptr;
  if (values != nullptr) {
    for (const auto& child : values->Tags()) text.append(child->Text()).append(CrLf);
  }
  return text;
}

}  // namespace

// The holder owns a fresh parser from construction; a root tag comes from a load, StartDocument or
// AddState.
TZanPropertyHolder::TZanPropertyHolder() : FStates(std::make_unique<TZanParser>()) {}

TZanPropertyHolder::~TZanPropertyHolder() = default;

// The root is the document's first tag; every state method treats nullptr here as having no
// document.
TZanXMLTag* TZanPropertyHolder::FirstTag() const { return FStates->GetTag(0); }

// Lookup goes through FNameIndex, so FProperties and the index must change together, as they do in
// AddProperty.
TZanProperty* TZanPropertyHolder::FindProperty(const std::string& name) const {
  const int32_t index = GetPropertyIndex(name);
  return index < 0 ? nullptr : FProperties[static_cast<size_t>(index)].get();
}

void TZanPropertyHolder::AddProperty(const std::string& name, int32_t type, const std::string& defaultText) {
  const std::string prefix = Prefix("AddProperty", name + ", " + IntToStr(type) + ", " + defaultText);
  // Properties can be added only while StatesCount, which LoadCurrentState sets, is zero or below;
  // a loaded document that has states fixes the set.
  if (StatesCount > 0) {
    Warn(prefix + " Unable to add property because states count greater then zero");
    return;
  }
  if (GetPropertyIndex(name) >= 0) {
    Warn(prefix + " Unable to add property because propery with such name already exists");
    return;
  }
  // An unknown type code gives nullptr and is reported instead of stored.
  std::unique_ptr<TZanProperty> property = CreateZanProperty(type, name);
  if (property == nullptr) {
    Warn(prefix + " PropType not correct");
    return;
  }
  // Only Default is set from the text. Value keeps its initial value until SetDefault or a state
  // load. A text that does not convert logs an error and leaves Default as constructed.
  property->SetDefaultValueByString(defaultText);
  // The index recorded is the size before push_back, which is the position the property is about
  // to take.
  FNameIndex.SetValue(name, static_cast<int32_t>(FProperties.size()));
  FProperties.push_back(std::move(property));
  PropertyCount = static_cast<int32_t>(FProperties.size());
}

int32_t TZanPropertyHolder::GetPropertyIndex(const std::string& name) const {
  int32_t bucket = 0;
  int32_t index = 0;
  // Find reports the bucket and the slot within it; the entry's Value there is the position in
  // FProperties.
  if (!FNameIndex.Find(name, bucket, index)) return -1;
  return FNameIndex.Buckets[static_cast<size_t>(bucket)][static_cast<size_t>(index)].Value;
}

// Each child of the template's first tag is one entry. Entries without Type or Name, or with a
// type name PropertyTypeFromName does not know, are skipped silently. A repeated name is refused
// with AddProperty's warning.
void TZanPropertyHolder::ReadTemplate(const TZanXMLTag* first, const std::string& prefix, bool warnMissingDefaults) {
  if (first == nullptr) {
    Warn(prefix + " Tag is nil");
    return;
  }
  for (const auto& entry : first->Tags()) {
    const TZanParserAttribute* typeName = entry->GetAttributeByName("Type");
    const TZanParserAttribute* name = entry->GetAttributeByName("Name");
    if (typeName == nullptr || name == nullptr) continue;
    const int32_t type = PropertyTypeFromName(typeName->Value());
    if (type < 0) continue;
    bool found = true;
    const std::string defaultText = TemplateDefault(*entry, type, found);
    // Only string arrays can lack a default, and only the file variant warns about it.
    if (!found && warnMissingDefaults) Warn(prefix + " Not default value!");
    AddProperty(name->Value(), type, defaultText);
  }
}

bool TZanPropertyHolder::SetByTemplateFromFile(const std::string& fileName) {
  const std::string prefix = Prefix("SetByTemplateFromFile", fileName);
  try {
    // The name goes through plat::ResolvePath before the existence check, and the resolved path is
    // the one read.
    const std::string path = plat::ResolvePath(fileName);
    if (!plat::FileExists(path)) {
      Warn(prefix + " File not Exist");
      return false;
    }
    TMemoryStream stream;
    if (!stream.LoadFromFile(path)) {
      Warn(prefix + "File not correct");
      return true;
    }
    TZanParser document;
    document.LoadFromStream(stream);
    ReadTemplate(document.GetTag(0), prefix, true);
    return true;
  } catch (const std::exception&) {
    LogEngine().AddError(prefix);
    return false;
  }
}

// Unlike the file variant, the result tells whether the template had a root tag, and a string
// array without defaults gives no warning.
bool TZanPropertyHolder::SetByTemplateFromFileFolder(TFileFolder& folder, const std::string& name) {
  const std::string prefix = "TZanPropertyHolder.SetByTemplateFromFileFolder (.., " + name + ")";
  try {
    // GetStream is asked for the file only after FindFile has found its name.
    TMemoryStream* packed = folder.FindFile(name) < 0 ? nullptr : folder.GetStream(name);
    if (packed == nullptr) {
      Warn(prefix + " File not found");
      return false;
    }
    TMemoryStream stream(packed->View());
    TZanParser document;
    document.LoadFromStream(stream);
    ReadTemplate(document.GetTag(0), prefix, false);
    return document.GetTag(0) != nullptr;
  } catch (const std::exception&) {
    LogEngine().AddError(prefix);
    return false;
  }
}

// Copies each property's default into its value; the states document is not touched.
void TZanPropertyHolder::SetDefault() {
  for (const auto& property : FProperties) property->SetDefault();
}

// Scalar kinds ignore index; array kinds check it and warn when it is out of range.
void TZanPropertyHolder::SetInteger(const std::string& name, int32_t value, int32_t index) {
  TZanProperty* property = PropertyOrWarning(*this, name, [&] {
    return Prefix("SetInteger", name + ", " + IntToStr(value) + ", " + IntToStr(index));
  });
  if (property != nullptr) property->SetInteger(value, index);
}

// A missing property gives -1, the same value the base class returns for a kind that holds no
// integer.
int32_t TZanPropertyHolder::GetInteger(const std::string& name, int32_t index) {
  const TZanProperty* property = PropertyOrWarning(*this, name, [&] {
    return Prefix("GetInteger", name + ", " + IntToStr(index));
  });
  return property != nullptr ? property->GetInteger(index) : -1;
}

void TZanPropertyHolder::SetString(const std::string& name, const std::string& value, int32_t index) {
  TZanProperty* property = PropertyOrWarning(*this, name, [&] {
    return Prefix("SetString", name + ", " + value + ", " + IntToStr(index));
  });
  if (property != nullptr) property->SetString(value, index);
}

std::string TZanPropertyHolder::GetString(const std::string& name, int32_t index) {
  const TZanProperty* property = PropertyOrWarning(*this, name, [&] {
    return Prefix("GetString", name + ", " + IntToStr(index));
  });
  return property != nullptr ? property->GetString(index) : std::string();
}

// The result is returned by value, so the caller keeps its copy after the property changes. Kinds
// other than the integer array give the shared empty array.
TIntegers TZanPropertyHolder::GetIntegerArray(const std::string& name) {
  const TZanProperty* property = PropertyOrWarning(*this, name, [&] { return Prefix("GetIntegerArray", name); });
  return property != nullptr ? property->GetIntegerArray() : TIntegers();
}

void TZanPropertyHolder::SetIntegerArray(const std::string& name, const TIntegers& values) {
  TZanProperty* property = PropertyOrWarning(*this, name, [&] { return Prefix("SetIntegerArray", name + ", ... "); });
  if (property != nullptr) property->SetIntegerArray(values);
}

// Searches the root's children in order; the first whose Name attribute equals name wins, and
// children without Name are passed over. Having no root also gives -1.
int32_t TZanPropertyHolder::FindStateByName(const std::string& name) const {
  const TZanXMLTag* first = FirstTag();
  if (first == nullptr) return -1;
  for (int32_t i = 0; i < first->TagCount(); ++i) {
    const TZanParserAttribute* attribute = first->GetTag(i)->GetAttributeByName(StateNameAttribute);
    if (attribute != nullptr && attribute->Value() == name) return i;
  }
  return -1;
}

// A negative index is logged as an error, while one at or past the end is only a warning. A state
// without a Name gives an empty text.
std::string TZanPropertyHolder::FindStateByIndex(int32_t index) const {
  const std::string prefix = Prefix("FindStateByIndex", IntToStr(index));
  const TZanXMLTag* first = FirstTag();
  if (first == nullptr) {
    Warn(prefix + " Tag is nil");
    return {};
  }
  if (index < 0) {
    LogEngine().AddError(prefix);
    return {};
  }
  if (index >= first->TagCount()) {
    Warn(prefix + " Index InCorrect");
    return {};
  }
  return AttributeValue(*first->GetTag(index), StateNameAttribute);
}

void TZanPropertyHolder::LoadCurrentState() {
  TZanXMLTag* first = FirstTag();
  if (first == nullptr) {
    Warn("TZanPropertyHolder.LoadCurrentState Tag is nil");
    return;
  }
  // An absent CurrentState keeps Current as it is. A text that ParseInt32 does not take after Trim
  // logs an error and returns before StatesCount or any value changes.
  if (const TZanParserAttribute* attribute = first->GetAttributeByName(CurrentStateAttribute)) {
    const auto current = ParseInt32(Trim(attribute->Value()));
    if (!current) {
      LogEngine().AddError("TZanPropertyHolder.LoadCurrentState");
      return;
    }
    Current = *current;
  }
  // This is where StatesCount follows the root's child count, and AddProperty reads it to see
  // whether states exist.
  StatesCount = first->TagCount();
  // When Current is out of range, which includes an empty root, the properties keep whatever
  // values they had.
  if (Current < 0 || Current >= StatesCount) {
    Warn("TZanPropertyHolder.LoadCurrentState Incorrect CurrentState" + IntToStr(Current));
    return;
  }
  // A value the state does not hold reads as its default, never as the value of the state
  // current before, which the next save would write into this one.
  SetDefault();
  SetPropByTag(*first->GetTag(Current));
}

// Having no root means there is nothing to save, and this returns without a warning.
void TZanPropertyHolder::SaveCurrentState() {
  TZanXMLTag* first = FirstTag();
  if (first == nullptr) return;
  if (Current < 0 || Current >= first->TagCount()) {
    Warn("TZanPropertyHolder.SaveCurrentState Incorrect CurrentState" + IntToStr(Current));
    return;
  }
  // Rewrites the whole state tag from the properties in memory, dropping any child the state held
  // under a name that is not a property.
  SavePropertiesInTag(*first->GetTag(Current));
}

// After Current is written into the root, the reload applies the state at Current over the
// defaults and refreshes StatesCount.
void TZanPropertyHolder::SaveCurrentStateValueInStates() {
  TZanXMLTag* first = FirstTag();
  if (first == nullptr) {
    Warn("TZanPropertyHolder.SaveCurrentStateValueInStates Tag is nil");
    return;
  }
  ReplaceAttribute(*first, CurrentStateAttribute, IntToStr(Current));
  LoadCurrentState();
}

// ClearTags runs first, so the tag ends with exactly one child per property, in FProperties order.
// A string array gets one child per element, named by the property name and the index: "Paths"
// holding "a" and "b" becomes Paths with children Paths0 "a" and Paths1 "b".
void TZanPropertyHolder::SavePropertiesInTag(TZanXMLTag& tag, bool defaults) const {
  tag.ClearTags();
  for (const auto& property : FProperties) {
    const auto* strings = dynamic_cast<const TZanStringArrayProperty*>(property.get());
    if (strings == nullptr) {
      tag.AddTag(property->Name, defaults ? property->GetDefaultValueAsString() : property->GetValueAsString());
      continue;
    }
    TZanXMLTag* holder = tag.AddTag(property->Name, "");
    const TStrings& elements = defaults ? strings->Defaults : strings->Values;
    for (size_t i = 0; i < elements.size(); ++i) holder->AddTag(property->Name + UIntToStr(i), elements[i]);
  }
}

void TZanPropertyHolder::SavePropertiesInTag(TZanXMLTag& tag) const { SavePropertiesInTag(tag, false); }

void TZanPropertyHolder::SaveDefaultPropertiesInTag(TZanXMLTag& tag) const { SavePropertiesInTag(tag, true); }

// The inverse of SavePropertiesInTag for both forms. A child without children gives its own text;
// otherwise each element's text gets CRLF after it, whatever the elements are named. Paths0 "a"
// and Paths1 "b" give "a\r\nb\r\n".
std::string TZanPropertyHolder::ValueText(const TZanXMLTag& child) {
  if (child.TagCount() == 0) return child.Text();
  std::string text;
  for (const auto& element : child.Tags()) text.append(element->Text()).append(CrLf);
  return text;
}

// A name that no property has counts as read, since SetPropByTag passes such children over.
bool TZanPropertyHolder::ReadsValue(const std::string& name, const std::string& text) const {
  const TZanProperty* property = FindProperty(name);
  return property == nullptr || property->Reads(text);
}

// Nothing in the holder changes. A fresh property of the same kind takes the default through its
// text form, then takes every child with this name in order, later ones overwriting earlier ones
// and texts Reads rejects skipped. The result is nullopt only for an unknown name.
std::optional<std::string> TZanPropertyHolder::StateValue(const TZanXMLTag& state, const std::string& name) const {
  const TZanProperty* property = FindProperty(name);
  if (property == nullptr) return std::nullopt;
  // Loading a state sets every property to its default first, so a value the state does not
  // hold is played as the default.
  const std::unique_ptr<TZanProperty> read = CreateZanProperty(property->Type(), name);
  read->SetDefaultValueByString(property->GetDefaultValueAsString());
  read->SetDefault();
  for (const auto& child : state.Tags()) {
    if (child->Name() != name) continue;
    const std::string text = ValueText(*child);
    if (property->Reads(text)) read->SetValueByString(text);
  }
  // The property's own text form, as the value read gives it back.
  return read->GetValueAsString();
}

// CheckSettingsText hands each name and value it finds to ReadsValue to be judged.
TSettingsCheck TZanPropertyHolder::CheckText(std::string_view text) const {
  return CheckSettingsText(text, [this](const std::string& name, const std::string& value) {
    return ReadsValue(name, value);
  });
}

// Children with no matching property are ignored. A standard exception from a conversion ends the
// loop with an error log, and the properties set before it keep their new values.
void TZanPropertyHolder::SetPropByTag(const TZanXMLTag& tag) {
  try {
    for (const auto& child : tag.Tags()) {
      if (TZanProperty* property = FindProperty(child->Name())) property->SetValueByString(ValueText(*child));
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanPropertyHolder.SetPropByTag");
  }
}

void TZanPropertyHolder::AddState(const std::string& name) {
  const std::string prefix = Prefix("AddState", name);
  // A duplicate name changes nothing; not even the current state is saved.
  if (FindStateByName(name) >= 0) {
    Warn(prefix + " StateName alredy exist");
    return;
  }
  // The first state of a root has no state before it to save, and no cause to warn that the
  // current one is missing.
  if (FirstTag() != nullptr && FirstTag()->TagCount() > 0) SaveCurrentState();
  if (FirstTag() == nullptr) {
    Warn(prefix + " Tag is nil");
    FStates->AddTag("Root", "");
  }
  TZanXMLTag* first = FirstTag();
  // Only a holder without a valid current state moves to the new one; any other current
  // state keeps its place, and callers select the new state by name.
  if (Current < 0 || Current >= first->TagCount()) Current = first->TagCount();
  // The new state is appended at the end of the root, so its index is the old child count.
  TZanXMLTag* state = first->AddTag(StateTagName, "");
  state->AddAttribute(StateNameAttribute, name);
  // The new state starts with every property's default, not with the values in memory.
  SaveDefaultPropertiesInTag(*state);
  // Writes CurrentState and reloads, and StatesCount grows by one. When Current moved to the new
  // state, the properties now hold their defaults; otherwise the current state's saved values are
  // read back. Two states with Current 5 make Current 2, the new state.
  SaveCurrentStateValueInStates();
}

// An existing root and its states are left as they are.
void TZanPropertyHolder::StartDocument() {
  if (FirstTag() == nullptr) FStates->AddTag("Root", "");
}

void TZanPropertyHolder::DeleteState(const std::string& name) {
  const int32_t index = FindStateByName(name);
  if (index < 0) {
    Warn(Prefix("DeleteState", name) + " StateName not found");
    return;
  }
  // The values of the current state are not saved first: deleting it makes the state
  // before it current.
  if (Current >= index) --Current;
  // The attribute is written before the tag goes; the final LoadCurrentState reads the shortened
  // list and refreshes StatesCount.
  SaveCurrentStateValueInStates();
  FirstTag()->DeleteTag(index);
  LoadCurrentState();
}

// The values in memory go into the old state's tag before Current changes, and the new state is
// then loaded over the defaults. There is no range check here: an index outside the states is
// still written to CurrentState, and the reload warns and leaves the values as they were.
void TZanPropertyHolder::SelectState(int32_t index) {
  SaveCurrentState();
  Current = index;
  SaveCurrentStateValueInStates();
}

void TZanPropertyHolder::SelectStateByName(const std::string& name) {
  const int32_t index = FindStateByName(name);
  if (index < 0) {
    Warn(Prefix("SelectStateByName", name) + "StateName not found");
    return;
  }
  SelectState(index);
}

void TZanPropertyHolder::SelectStateByIndex(int32_t index) {
  const std::string prefix = Prefix("SelectStateByIndex", IntToStr(index));
  const TZanXMLTag* first = FirstTag();
  if (first == nullptr) {
    Warn(prefix + " Tag is nil");
    return;
  }
  if (index < 0 || index >= first->TagCount()) {
    Warn(prefix + " StateIndex not correct");
    return;
  }
  SelectState(index);
}

// A name that is not found is ignored without a warning; the renamed state keeps its place and its
// values.
void TZanPropertyHolder::RenameStateByName(const std::string& oldName, const std::string& newName) {
  const int32_t index = FindStateByName(oldName);
  if (index < 0) return;
  ReplaceAttribute(*FirstTag()->GetTag(index), StateNameAttribute, newName);
}

// Both names are converted to UTF-8 and handed to the other overload.
void TZanPropertyHolder::RenameStateByName(const std::u16string& oldName, const std::u16string& newName) {
  RenameStateByName(Utf16ToUtf8(oldName), Utf16ToUtf8(newName));
}

bool TZanPropertyHolder::LoadFromFile(const std::string& fileName) {
  const std::string prefix = Prefix("LoadFromFile", fileName);
  try {
    const std::string path = plat::ResolvePath(fileName);
    if (!plat::FileExists(path)) {
      Warn(prefix + " File not found");
      return false;
    }
    // A malformed file only warns. The current state is then loaded from whatever the parser
    // holds, and the result tells whether that has a root.
    try {
      FStates->LoadFromFile(path);
    } catch (const EZanFileError&) {
      Warn(prefix + " File not correct");
    }
    LoadCurrentState();
    return FirstTag() != nullptr;
  } catch (const std::exception&) {
    // Anything else leaves the holder as it was, without a report.
    return false;
  }
}

// No file checks and no reports here: any standard exception gives false.
bool TZanPropertyHolder::LoadFromStream(TMemoryStream& stream) {
  try {
    FStates->LoadFromStream(stream);
    LoadCurrentState();
    return FirstTag() != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

bool TZanPropertyHolder::SaveToFile(const std::string& fileName, std::string* reason) {
  // This general cause stands unless ReplaceFileContent sets its own; reason is written only when
  // the save fails.
  std::string cause = "the settings could not be written";
  try {
    // SavedText writes the values in memory into the current state before the document is
    // serialized.
    if (plat::ReplaceFileContent(plat::ResolveFolders(fileName), SavedText(), &cause)) return true;
  } catch (const std::exception&) {
  }
  LogEngine().AddError(Prefix("SaveToFile", fileName));
  if (reason != nullptr) *reason = cause;
  return false;
}

// Saves only when Current is valid, so SaveCurrentState's warning is not logged, and returns the
// root, or nullptr when there is none.
const TZanXMLTag* TZanPropertyHolder::StatesAsHeld() {
  const TZanXMLTag* first = FirstTag();
  if (first != nullptr && Current >= 0 && Current < first->TagCount()) SaveCurrentState();
  return first;
}

// When Current is invalid, the warning is logged and the document is serialized without the values
// in memory.
std::string TZanPropertyHolder::SavedText() {
  SaveCurrentState();
  TMemoryStream stream;
  FStates->SaveToStream(stream);
  return std::string(stream.View());
}
