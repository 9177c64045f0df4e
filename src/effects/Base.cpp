#include "effects/Base.h"

#include "core/TextUtils.h"

// Written into the buffer the name already has, so the names set by each constructor of a
// class chain and then by Assign cost one allocation, not one each: every particle copies
// its morphs. assign() copies safely when name views this object's own name.
void TZanBaseObject::SetName(std::string_view name) { FName.assign(name.substr(0, MaxNameLength)); }

void TZanBaseObject::SetDefaultName() {
  FName.assign(ClassName() + 1).append("_Default");
  if (FName.size() > MaxNameLength) FName.resize(MaxNameLength);
}

bool TZanBaseObject::Assign(const TZanBaseObject* source) {
  if (source == nullptr) return false;
  SetName(source->Name());
  return true;
}

TZanBaseObject* TZanStaticCollection::GetItem(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Items[static_cast<size_t>(index)].get();
}

int32_t TZanStaticCollection::Add(std::unique_ptr<TZanBaseObject> item) {
  Items.push_back(std::move(item));
  return Count() - 1;
}

int32_t TZanStaticCollection::IndexOf(std::string_view name) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const auto& item = Items[static_cast<size_t>(i)];
    if (item && SameText(item->Name(), name)) return i;
  }
  return -1;
}

void TZanStaticCollection::Clear() { Items.clear(); }

bool TZanStaticCollection::ForEach(const TForEachCallback& callback) {
  bool result = true;
  for (auto& entry : Items) {
    if (!entry) continue;
    result = callback(entry);
    if (!result) break;
  }
  return result;
}

bool TZanStaticCollection::Assign(const TZanBaseObject* source) {
  // Copying from itself would clear the very items it is about to copy.
  if (source == this) return true;
  if (!TZanBaseObject::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanStaticCollection*>(source);
  if (other == nullptr) return false;
  Clear();
  for (const auto& item : other->Items) {
    if (!item) {
      Add(nullptr);
      continue;
    }
    auto copy = item->NewSameClass();
    if (!copy->Assign(item.get())) {
      Clear();
      return false;
    }
    Add(std::move(copy));
  }
  return true;
}

bool TZanStaticCollection::Init() {
  if (!TZanBaseObject::Init()) return false;
  return ForEach([](std::unique_ptr<TZanBaseObject>& entry) { return entry->Init(); });
}

int32_t CountChar(std::string_view text, char ch) {
  int32_t count = 0;
  for (const char c : text) count += c == ch ? 1 : 0;
  return count;
}

namespace {

std::string_view BetweenOuterBrackets(std::string_view text) {
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  const size_t start = open == std::string_view::npos ? 0 : open + 1;
  const size_t end = close == std::string_view::npos ? text.size() - 1 : close;
  if (end <= start) return {};
  return Trim(text.substr(start, end - start));
}

}  // namespace

std::vector<std::string> SplitString(std::string_view text, std::string_view delim, bool stripBrackets) {
  std::vector<std::string> fields;
  if (text.empty()) return fields;
  if (stripBrackets) text = BetweenOuterBrackets(text);
  if (text.empty() || delim.empty()) {
    if (!text.empty()) fields.emplace_back(text);
    return fields;
  }
  size_t start = 0;
  for (size_t cut = text.find(delim); cut != std::string_view::npos; cut = text.find(delim, start)) {
    fields.emplace_back(text.substr(start, cut - start));
    start = cut + delim.size();
  }
  fields.emplace_back(text.substr(start));
  return fields;
}
