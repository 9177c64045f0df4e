/*
 * Keeps a list of keyed wide texts with a hash index from each key to its list position, and tells
 * registered labels to update their captions when a key's text is written. Text comes in as UTF-8
 * "key: text" lines, set directly or read from a file in the engine's file folder or on disk, and
 * keys are stored in an 8-bit code page. Owners come from "key:name;name" lines and are resolved
 * by object name through the engine. FStrings and FIndex change together: IndexOrAdd is the only
 * place that appends, and Clear empties both.
 */
#include "interface/ZanResourceStrings.h"

#include <algorithm>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "platform/Paths.h"

namespace {

using R = TZanResourceStrings;

// Stripped from the front of a loaded file before its lines are parsed.
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The position of a line's first ":" when it splits the line into a key and the rest; a line
// without one, or starting with it, holds no entry.
template <class TChar>
size_t KeyEnd(std::basic_string_view<TChar> line) {
  // For "Title: Hi" this is 5; a line with no ":" already gives npos from find.
  const size_t colon = line.find(TChar(':'));
  return colon == 0 ? std::basic_string_view<TChar>::npos : colon;
}

}  // namespace

const TZanClassInfo& TZanResourceStrings::StaticClass() {
  using K = TZanPropKind;
  // The lambdas hand the property's std::string to setters that take a std::string_view.
  static const TZanClassInfo info(
      "TZanResourceStrings", &TZanObject::StaticClass(), &CreateZanObject<R>,
      {
          Prop<R>("AddString", K::UTF8String, &R::GetAddString,
                  [](R& table, const std::string& value) { table.SetOrAddString(value); }),
          Prop<R>("AddStringsFromFile", K::String, &R::AddStringsFromFile, &R::SetAddStringsFromFile),
          Prop<R>("AddOwners", K::String, &R::GetAddOwners,
                  [](R& table, const std::string& value) { table.SetAddOwners(value); }),
          Prop<R>("FromFileFolder", K::Boolean, &R::FromFileFolder),
      });
  return info;
}

void TZanResourceStrings::Clear() {
  FStrings.clear();
  FIndex.Clear();
}

int32_t TZanResourceStrings::IndexOfKey(std::string_view key) const {
  int32_t bucket = 0;
  int32_t index = 0;
  // The empty check skips the hash lookup; the hash entry's Value is the position in FStrings.
  if (FStrings.empty() || !FIndex.Find(key, bucket, index)) return -1;
  return FIndex.Buckets[bucket][index].Value;
}

std::u16string TZanResourceStrings::GetString(std::string_view key) const {
  const int32_t index = IndexOfKey(key);
  return index < 0 ? std::u16string() : FStrings[index].Text;
}

void TZanResourceStrings::SetString(std::string_view key, const std::u16string& text) {
  const int32_t index = IndexOfKey(key);
  if (index < 0) return;
  FStrings[index].Text = text;
  UpdateOwners(index);
}

void TZanResourceStrings::AddOwner(std::string_view key, TZanLabel* owner) {
  const int32_t index = IndexOfKey(key);
  if (index < 0 || owner == nullptr) return;
  std::vector<TZanLabel*>& owners = FStrings[index].Owners;
  // A label already listed is not added again, so it is refreshed once per change.
  if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
}

void TZanResourceStrings::ForgetOwner(const TZanObject* obj) {
  // Erased by address from every entry, since one label may own several keys.
  for (TZanResourceString& entry : FStrings) {
    std::erase_if(entry.Owners, [obj](const TZanLabel* owner) { return owner == obj; });
  }
}

size_t TZanResourceStrings::IndexOrAdd(std::string_view key) {
  const int32_t found = IndexOfKey(key);
  if (found >= 0) return static_cast<size_t>(found);
  FStrings.push_back({std::string(key), {}, {}});
  // The hash maps the key to the position just appended, size - 1.
  FIndex.SetValue(key, static_cast<int32_t>(FStrings.size() - 1));
  return FStrings.size() - 1;
}

// A refreshed label may register itself again or read other keys; it never adds strings, but
// the owners are walked on a copy so that nothing it does can pull the list from under us.
void TZanResourceStrings::UpdateOwners(size_t index) {
  const std::vector<TZanLabel*> owners = FStrings[index].Owners;
  for (TZanLabel* owner : owners) owner->UpdateCaption();
}

void TZanResourceStrings::SetOrAddString(std::string_view value) {
  for (const std::string& line : SplitLines(value)) {
    // Each line is widened first, so the colon search and the text cut count UTF-16 units.
    const std::u16string wide = Utf8ToUtf16(line);
    const size_t colon = KeyEnd<char16_t>(wide);
    if (colon == std::u16string::npos) continue;
    // Keys are 8-bit texts of the system code page, as the callers that look them up hold them.
    const std::string key = Utf16ToCp1251(std::u16string_view(wide).substr(0, colon));
    if (IndexOfKey(key) >= 0) LogEngine().AddWarning("TZanResourceStrings.SetOrAddString StringIdx <> -1 " + key);
    const size_t index = IndexOrAdd(key);
    // The one character after ":" is the separator, normally a blank.
    FStrings[index].Text = wide.substr(std::min(wide.size(), colon + 2));
    UpdateOwners(index);
  }
}

std::string TZanResourceStrings::GetAddString() const {
  std::string text;
  for (const TZanResourceString& entry : FStrings) {
    if (&entry != &FStrings.front()) text += "\r\n";
    text += Cp1251ToUtf8(entry.Key) + ": " + Utf16ToUtf8(entry.Text);
  }
  return text;
}

bool TZanResourceStrings::ReadStringsFile(const std::string& fileName, std::string& text) const {
  if (FromFileFolder) {
    auto* engine = dynamic_cast<TZanInterfaceEngine*>(GetEngine());
    TFileFolder* folder = engine != nullptr ? engine->FileFolder : nullptr;
    // Without an interface engine, a file folder, or the file in it, the file counts as missing.
    if (folder == nullptr || folder->FindFile(fileName) < 0) return false;
    text = folder->GetStream(fileName)->ReadRest();
    return true;
  }
  const std::string path = plat::ResolvePath(fileName);
  if (!plat::FileExists(path)) return false;
  TMemoryStream stream;
  // A file that exists but cannot be loaded throws instead of returning false.
  if (!stream.LoadFromFile(path)) throw EFileFolderError("Cannot read " + path);
  text = stream.ReadRest();
  return true;
}

void TZanResourceStrings::SetAddStringsFromFile(const std::string& value) {
  if (value.empty()) return;
  // The name is kept before reading, so AddStringsFromFile reports it even when loading fails; an
  // empty value leaves the previous name.
  FAddStringsFromFile = value;
  try {
    std::string text;
    if (!ReadStringsFile(value, text)) {
      LogEngine().AddError("TZanResourceStrings.SetAddStringsFromFile(" + value + ") - File do not exists in folder!");
      return;
    }
    if (text.starts_with(Utf8Bom)) text.erase(0, Utf8Bom.size());
    SetOrAddString(text);
    LogEngine().AddHint("TZanResourceStrings.SetAddStringsFromFile(" + value + ",..) - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanResourceStrings.SetAddStringsFromFile(" + value + ") - Error loading file!");
  }
}

void TZanResourceStrings::SetAddOwners(std::string_view value) {
  TZanEngine* engine = GetEngine();
  for (const std::string& line : SplitLines(value)) {
    const size_t colon = KeyEnd<char>(line);
    if (colon == std::string::npos) continue;
    // An unknown key is created with an empty text, so owners may be named before the strings are
    // loaded; its previous owners are dropped.
    const size_t index = IndexOrAdd(std::string_view(line).substr(0, colon));
    FStrings[index].Owners.clear();
    std::string_view names = std::string_view(line).substr(colon + 1);
    while (!names.empty()) {
      // For "Title:LblA;LblB" names starts as "LblA;LblB": end 4 gives LblA, then "LblB" has no
      // ";" so end is its size and removing the prefix empties names.
      const size_t end = std::min(names.find(';'), names.size());
      const std::string name(names.substr(0, end));
      names.remove_prefix(std::min(end + 1, names.size()));
      // Empty names, as from ";;" or a trailing ";", and names the engine does not know are
      // skipped without a message.
      TZanObject* obj = engine != nullptr && !name.empty() ? engine->GetObjectByName(name) : nullptr;
      if (obj == nullptr) continue;
      auto* label = dynamic_cast<TZanLabel*>(obj);
      if (label == nullptr) {
        LogEngine().AddWarning("TZanResourceStrings.SetAddOwners: " + name + " is no label and cannot own " +
                               FStrings[index].Key);
        continue;
      }
      AddOwner(FStrings[index].Key, label);
      label->UpdateCaption();
    }
  }
}

std::string TZanResourceStrings::GetAddOwners() const {
  std::string text;
  for (const TZanResourceString& entry : FStrings) {
    // Keys without owners are left out; each line has the "key:name;name" form that SetAddOwners
    // reads.
    if (entry.Owners.empty()) continue;
    if (!text.empty()) text += "\r\n";
    text += entry.Key + ":";
    for (size_t i = 0; i < entry.Owners.size(); ++i) {
      if (i > 0) text += ";";
      text += entry.Owners[i]->Name();
    }
  }
  return text;
}
