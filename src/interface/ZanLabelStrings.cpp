// The label's captions built from string tables: its sources, the placeholders of its format
// caption, and the tables it has to forget.
#include <algorithm>
#include <exception>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanResourceStrings.h"

namespace {

// "[" then an optional table digit ("1" to "9" pick tables 0 to 8, ":" table 9) then the key
// up to "]".
constexpr size_t TableOf(char16_t ch) { return ch >= u'1' && ch <= u':' ? static_cast<size_t>(ch - u'1') : SIZE_MAX; }

}  // namespace

void TZanLabel::SetSourceName(const std::string& value) {
  try {
    FSources.clear();
    FSourcesList.clear();
    TZanEngine* engine = TZanObject::GetEngine();
    size_t start = 0;
    while (start <= value.size()) {
      const size_t end = std::min(value.find(';', start), value.size());
      const std::string name = value.substr(start, end - start);
      start = end + 1;
      // A trailing ";" names nothing.
      if (name.empty()) continue;
      if (name == Name()) {
        LogEngine().AddError("Exception error in [TZanLabel.SetSourceName]" + name + "have not be Source!");
        continue;
      }
      // Only a string table can be a source; anything else is as good as missing.
      auto* table = engine != nullptr ? dynamic_cast<TZanResourceStrings*>(engine->GetObjectByName(name)) : nullptr;
      if (table == nullptr) {
        LogEngine().AddError("Exception error in [TZanLabel.SetSourceName (ObjectName:\"" + Name() + "\")] " + name +
                             " not found!");
        continue;
      }
      FSources.push_back(table);
      FSourcesList += (FSourcesList.empty() ? "" : ";") + name;
    }
    UpdateCaption();
  } catch (const std::exception&) {
    LogEngine().AddError("Exception error in [TZanLabel.SetSourceName]");
  }
}

void TZanLabel::UpdateCaption() {
  try {
    if (FSources.empty() || FFormatCaption.empty()) return;
    const std::u16string& format = FFormatCaption;
    std::u16string result;
    size_t i = 0;
    while (i < format.size()) {
      if (format[i] != u'[' || i + 2 >= format.size()) {
        result += format[i++];
        continue;
      }
      size_t keyStart = i + 1;
      size_t table = TableOf(format[keyStart]);
      if (table == SIZE_MAX) {
        table = 0;
      } else {
        ++keyStart;
      }
      const size_t close = format.find(u']', keyStart);
      // Without its "]" the placeholder is plain text, and so is the rest.
      if (close == std::u16string::npos) {
        result.append(format, i, std::u16string::npos);
        break;
      }
      if (table < FSources.size()) {
        const std::string key = Utf16ToCp1251(std::u16string_view(format).substr(keyStart, close - keyStart));
        result += FSources[table]->GetString(key);
        FSources[table]->AddOwner(key, this);
      }
      i = close + 1;
    }
    SetCaption(Utf16ToUtf8(result));
  } catch (const std::exception&) {
    LogEngine().AddError("Exception error in [TZanLabel.UpdateCaption]");
  }
}

std::string TZanLabel::FormatCaption() const { return Utf16ToUtf8(FFormatCaption); }

void TZanLabel::SetFormatCaption(const std::string& value) {
  try {
    FFormatCaption = Utf8ToUtf16(value);
    UpdateCaption();
  } catch (const std::exception&) {
    LogEngine().AddError("Exception error in [TZanLabel.SetFormatCaption]");
  }
}

void TZanLabel::ForgetObject(const TZanObject* obj) {
  TZanInterfaceObject::ForgetObject(obj);
  if (std::find(FSources.begin(), FSources.end(), obj) == FSources.end()) return;
  std::erase(FSources, obj);
  FSourcesList.clear();
  for (const TZanResourceStrings* source : FSources) FSourcesList += (FSourcesList.empty() ? "" : ";") + source->Name();
}
