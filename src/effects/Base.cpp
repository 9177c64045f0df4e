#include "effects/Base.h"

#include "core/TextUtils.h"

// Written into the buffer the name already has, so the names set by each constructor of a
// class chain and then by Assign cost one allocation, not one each: every particle copies
// its morphs. assign() copies safely when name views this object's own name.
void TZanBaseObject::SetName(std::string_view name) {
  name = name.substr(0, MaxNameLength);
  if (FHolder != nullptr && !SameText(FName, name)) FHolder->FIndexStale = true;
  FName.assign(name);
}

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
  return FItems[static_cast<size_t>(index)].get();
}

int32_t TZanStaticCollection::Add(std::unique_ptr<TZanBaseObject> item) {
  const int32_t index = Count();
  if (item) {
    item->FHolder = this;
    // emplace keeps an earlier item of the same name.
    if (!FIndexStale) FIndex.emplace(item->Name(), index);
  }
  FItems.push_back(std::move(item));
  return index;
}

int32_t TZanStaticCollection::IndexOf(std::string_view name) const {
  if (FIndexStale) Reindex();
  const auto found = FIndex.find(name);
  return found == FIndex.end() ? -1 : found->second;
}

void TZanStaticCollection::Reindex() const {
  FIndex.clear();
  for (int32_t i = 0; i < Count(); ++i)
    if (const auto& item = FItems[static_cast<size_t>(i)]) FIndex.emplace(item->Name(), i);
  FIndexStale = false;
}

void TZanStaticCollection::Clear() {
  FItems.clear();
  FIndex.clear();
  FIndexStale = false;
}

bool TZanStaticCollection::ForEach(const TForEachCallback& callback) {
  bool result = true;
  for (auto& entry : FItems) {
    if (!entry) continue;
    // The callback may free the item, move it elsewhere or put another in the slot: while it
    // runs the item is not this collection's to hear of, and afterwards the index is rebuilt.
    // A lookup inside the callback rebuilds it early, before a rename the item does not
    // report, so it is marked stale again once the callback is done.
    entry->FHolder = nullptr;
    FIndexStale = true;
    result = callback(entry);
    FIndexStale = true;
    if (entry) entry->FHolder = this;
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
  for (const auto& item : other->FItems) {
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
