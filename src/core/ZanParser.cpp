/*
 * Holds a tree of tags, each with a name, a text, attributes and children, and converts it to and
 * from text. Nodes come either from the heap or from a TZanNodeStore, an arena of growing blocks.
 * Each node records which, and TZanNodeRelease destroys it to match, so every arena node must be
 * gone before the store releases its blocks. Trees are built through AddTag, AddAttribute and
 * AddTagByString and searched through the Get, Find and Select methods. MakeString writes a
 * subtree with tab indentation and CR LF lines, and tag text can carry binary data as hex pairs.
 */
#include "core/ZanParser.h"

#include <algorithm>
#include <array>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanParserInternal.h"
#include "platform/LargeMemory.h"

// Trees from malformed documents can be arbitrarily deep, so nothing here recurses over
// the tree: destruction, copying, search and writing all keep their own stack.

namespace {

template <typename List>
auto ElementAt(const List& list, int32_t index) -> decltype(list.front().get()) {
  // A negative or too-large index gives nullptr instead of failing.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

template <typename List>
void EraseAt(List& list, int32_t index) {
  // An index out of range leaves the list as it is.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  list.erase(list.begin() + index);
}

template <typename List, typename NameOf>
void EraseFirstNamed(List& list, std::string_view name, NameOf nameOf) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return nameOf(*e) == name; });
  // Only the first element with that name is removed.
  if (it != list.end()) list.erase(it);
}

void RemoveFirst(std::string& s, std::string_view what) {
  const size_t at = s.find(what);
  if (at != std::string::npos) s.erase(at, what.size());
}

// name[index]"text": the quoted part is removed first, then the bracketed one.
struct TSelector {
  std::string Name;
  std::string Index;
  std::string Text;
};

TSelector SplitSelector(std::string rest) {
  // Empty parts mean "any" to the selectors below.
  TSelector selector;
  selector.Index = GetStrBetween(rest, "[", "]");
  selector.Text = GetStrBetween(rest, "\"", "\"");
  RemoveFirst(rest, "\"" + selector.Text + "\"");
  RemoveFirst(rest, "[" + selector.Index + "]");
  selector.Name = std::move(rest);
  return selector;
}

// The half-open range of list positions an index text allows: one element when it is a
// valid index, else all of them.
std::pair<size_t, size_t> SelectorRange(std::string_view index, size_t count) {
  // With 5 elements, "2" allows position 2 alone, while "7", "-1" or text that is not a number
  // allow all five.
  const auto value = ParseInt32(index);
  if (value && *value >= 0 && static_cast<size_t>(*value) < count) {
    return {static_cast<size_t>(*value), static_cast<size_t>(*value) + 1};
  }
  return {0, count};
}

// Every character from '0' to 'f' in character order passes, upper- and lower-case hex letters
// among them.
bool InHexPairRange(char c) { return c >= '0' && c <= 'f'; }

// Blocks double from the first size up to the largest, so a small document takes a few
// kilobytes and a large one few blocks, none wasting more than the largest size.
constexpr size_t FirstBlockBytes = size_t{4} << 10;
// Block sizes go 4 KiB, 8 KiB and so on, reaching 8 MiB after eleven doublings.
constexpr size_t LargestBlockBytes = size_t{8} << 20;

}  // namespace

void TZanNodeStore::AddBlock(size_t bytes) {
  // The bytes are left uninitialised until nodes are built in them. Whatever remained of the
  // previous block is not used again.
  FBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
  FNext = FBlocks.back().get();
  FLeft = bytes;
  // Filled at once, in order: a large block is worth a few large pages rather than
  // thousands of small ones.
  plat::AdviseLargePages(FNext, bytes);
}

void TZanNodeStore::Reserve(size_t bytes) {
  // A request that fits the current block changes nothing. Otherwise a block of exactly that size
  // is started, and the growth size is left as it is.
  if (bytes > FLeft) AddBlock(bytes);
}

void* TZanNodeStore::Allocate(size_t bytes, size_t align) {
  // The bytes that keep the next node aligned for its own type; blocks start aligned for any.
  size_t skip = static_cast<size_t>(-reinterpret_cast<uintptr_t>(FNext)) & (align - 1);
  if (skip + bytes > FLeft) {
    // Each new block is twice the last growth size, capped at the largest; a bigger request gets a
    // block of its own size.
    FBlockBytes = FBlockBytes == 0 ? FirstBlockBytes : std::min(LargestBlockBytes, FBlockBytes * 2);
    AddBlock(std::max(bytes, FBlockBytes));
    skip = 0;
  }
  void* at = FNext + skip;
  FNext += skip + bytes;
  FLeft -= skip + bytes;
  return at;
}

void TZanNodeStore::Release() {
  // Frees memory only. No destructor runs here, so nodes built in these blocks must already be
  // destroyed.
  FBlocks.clear();
  FNext = nullptr;
  FLeft = 0;
  FBlockBytes = 0;
}

void TZanNodeRelease::operator()(TZanXMLTag* tag) const {
  // An arena node is only destroyed; its memory belongs to the store.
  if (tag->FInStore) {
    tag->~TZanXMLTag();
  } else {
    delete tag;
  }
}

void TZanNodeRelease::operator()(TZanParserAttribute* attribute) const {
  if (attribute->FInStore) {
    attribute->~TZanParserAttribute();
  } else {
    delete attribute;
  }
}

std::string TZanParserAttribute::MakeString() const {
  // The name is written as it is; only the value is entity-encoded.
  return " " + FName + "=\"" + EncodeEntities(FValue) + "\"";
}

TZanXMLTag::~TZanXMLTag() { ClearTags(); }

void TZanXMLTag::ClearTags() {
  // Detach every descendant into one flat list so each tag is destroyed childless.
  TTagList pending = std::move(FTags);
  // Clearing after the move makes sure the list is empty.
  FTags.clear();
  while (!pending.empty()) {
    TTagList::value_type tag = std::move(pending.back());
    pending.pop_back();
    for (auto& child : tag->FTags) pending.push_back(std::move(child));
    // The popped tag is destroyed at the end of each pass with no children left, so its own
    // ClearTags has nothing to walk.
    tag->FTags.clear();
  }
}

void TZanXMLTag::ClearAttributes() { FAttributes.clear(); }

TZanParserAttribute* TZanXMLTag::AddAttribute(std::string name, std::string value) {
  return AddAttribute(std::move(name), std::move(value), nullptr);
}

TZanParserAttribute* TZanXMLTag::AddAttribute(std::string name, std::string value, TZanNodeStore* store) {
  TZanParserAttribute* attribute = nullptr;
  if (store != nullptr) {
    attribute = store->Make<TZanParserAttribute>(std::move(name), std::move(value));
    // The mark tells TZanNodeRelease not to delete this node.
    attribute->FInStore = true;
  } else {
    attribute = new TZanParserAttribute(std::move(name), std::move(value));
  }
  FAttributes.push_back(TAttributeList::value_type(attribute));
  return attribute;
}

TZanXMLTag* TZanXMLTag::AddTag(std::string name, std::string text) {
  return AddTag(std::move(name), std::move(text), nullptr);
}

TZanXMLTag* TZanXMLTag::AddTag(std::string name, std::string text, TZanNodeStore* store) {
  TZanXMLTag* tag = nullptr;
  if (store != nullptr) {
    // The new tag's parent is this tag.
    tag = store->Make<TZanXMLTag>(std::move(name), std::move(text), this);
    tag->FInStore = true;
  } else {
    tag = new TZanXMLTag(std::move(name), std::move(text), this);
  }
  FTags.push_back(TTagList::value_type(tag));
  return tag;
}

namespace {

// Hands each name="value" pair of a tag's inner text after its name to emit, raw.
template <typename Emit>
void ForEachAttribute(std::string_view s, size_t at, Emit&& emit) {
  // Each name runs from the end of the previous pair to its '=', blanks included. The value lies
  // between the next two quotes, and a quote inside it cannot be escaped. Scanning stops at the
  // first pair that lacks '=' or either quote: for ' a="1" b="2"' it emits (" a", "1") and (" b",
  // "2").
  while (at < s.size()) {
    const size_t equals = s.find('=', at);
    if (equals == std::string_view::npos) return;
    const size_t open = s.find('"', equals);
    if (open == std::string_view::npos) return;
    const size_t close = s.find('"', open + 1);
    if (close == std::string_view::npos) return;
    emit(s.substr(at, equals - at), s.substr(open + 1, close - open - 1));
    at = close + 1;
  }
}

}  // namespace

TZanXMLTag* TZanXMLTag::AddTagByString(std::string_view s) { return AddTagByString(s, nullptr); }

TZanXMLTag* TZanXMLTag::AddTagByString(std::string_view s, TZanNodeStore* store) {
  TZanXMLTag* tag = AddTag({}, {}, store);
  const size_t blank = s.find(' ');
  // Text without a blank is the name alone, with no attributes.
  if (blank == std::string_view::npos) {
    tag->SetName(std::string(s));
    return tag;
  }
  tag->SetName(std::string(s.substr(0, blank)));
  // Gathered first, so a large document's tags hold no list grown by doubling; a tag with
  // more attributes than the gathering holds is read twice.
  std::array<std::pair<std::string_view, std::string_view>, 16> gathered;
  size_t count = 0;
  ForEachAttribute(s, blank, [&](std::string_view name, std::string_view value) {
    if (count < gathered.size()) gathered[count] = {name, value};
    ++count;
  });
  // Reserved from the full count, so the list is allocated once.
  tag->FAttributes.reserve(count);
  const auto add = [&](std::string_view name, std::string_view value) {
    // Names are trimmed of the blanks ForEachAttribute leaves in them; values are entity-decoded.
    tag->AddAttribute(std::string(Trim(name)), DecodeEntities(value), store);
  };
  if (count <= gathered.size()) {
    for (size_t i = 0; i < count; ++i) add(gathered[i].first, gathered[i].second);
  } else {
    // With more than 16 pairs the array holds only the first 16, so the text is scanned again.
    ForEachAttribute(s, blank, add);
  }
  return tag;
}

void TZanXMLTag::Assign(const TZanXMLTag* source) {
  if (source == nullptr || source == this) return;
  // The copy is made before anything is cleared, since the source may live in this subtree.
  TZanXMLTag copy(source->FName, source->FText);
  // A work list of (source, copy) pairs replaces recursion. The copied nodes are made on the heap,
  // not in any store.
  std::vector<std::pair<const TZanXMLTag*, TZanXMLTag*>> pending{{source, &copy}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    for (const auto& attribute : from->FAttributes) to->AddAttribute(attribute->Name(), attribute->Value());
    for (const auto& child : from->FTags) pending.emplace_back(child.get(), to->AddTag(child->FName, child->FText));
  }
  ClearAttributes();
  ClearTags();
  FName = std::move(copy.FName);
  FText = std::move(copy.FText);
  FAttributes = std::move(copy.FAttributes);
  FTags = std::move(copy.FTags);
  // AddTag pointed the copied children at the local copy, which is destroyed on return; this tag's
  // own parent is unchanged.
  for (auto& child : FTags) child->FParent = this;
}

// Removing a tag destroys its whole subtree.
void TZanXMLTag::DeleteTag(int32_t index) { EraseAt(FTags, index); }

void TZanXMLTag::DeleteAttribute(int32_t index) { EraseAt(FAttributes, index); }

void TZanXMLTag::DeleteTagByName(std::string_view name) {
  EraseFirstNamed(FTags, name, [](const TZanXMLTag& tag) -> const std::string& { return tag.Name(); });
}

void TZanXMLTag::DeleteAttributeByName(std::string_view name) {
  EraseFirstNamed(FAttributes, name, [](const TZanParserAttribute& a) -> const std::string& { return a.Name(); });
}

TZanXMLTag* TZanXMLTag::GetTag(int32_t index) const { return ElementAt(FTags, index); }

TZanParserAttribute* TZanXMLTag::GetAttribute(int32_t index) const { return ElementAt(FAttributes, index); }

// Searches direct children only; FindTagByName searches the whole subtree.
TZanXMLTag* TZanXMLTag::GetTagByName(std::string_view name) const {
  for (const auto& tag : FTags) {
    if (tag->FName == name) return tag.get();
  }
  return nullptr;
}

TZanParserAttribute* TZanXMLTag::GetAttributeByName(std::string_view name) const {
  for (const auto& attribute : FAttributes) {
    if (attribute->Name() == name) return attribute.get();
  }
  return nullptr;
}

TZanXMLTag* TZanXMLTag::FindTagByName(std::string_view name) const {
  std::vector<TZanXMLTag*> pending;
  // Children are pushed in reverse so the first one is visited first: with children A (holding X)
  // and B, the order is A, X, B. The tag itself is never compared.
  for (auto it = FTags.rbegin(); it != FTags.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    TZanXMLTag* tag = pending.back();
    pending.pop_back();
    if (tag->FName == name) return tag;
    for (auto it = tag->FTags.rbegin(); it != tag->FTags.rend(); ++it) pending.push_back(it->get());
  }
  return nullptr;
}

TZanXMLTag* TZanXMLTag::GetLastTag() const {
  // Unlike the other getters, this one throws on an empty list.
  if (FTags.empty()) throw std::out_of_range("TZanXMLTag.GetLastTag: the tag has no children");
  return FTags.back().get();
}

TZanXMLTag* TZanXMLTag::SelectTag(std::string_view selector) const {
  if (FTags.empty()) return nullptr;
  std::string rest(selector);
  // The full selector is name[index]"text"(attribute selector); the parenthesised part is taken
  // out before the rest is split.
  const std::string attributeSelector = GetStrBetween(rest, "(", ")");
  RemoveFirst(rest, "(" + attributeSelector + ")");
  const TSelector wanted = SplitSelector(std::move(rest));
  // "item[2]" checks child 2 alone and returns it if it is named item, while "item" returns the
  // first child named item. An index out of range searches every child.
  const auto [first, last] = SelectorRange(wanted.Index, FTags.size());
  for (size_t i = first; i < last; ++i) {
    const TZanXMLTag& tag = *FTags[i];
    if (!wanted.Name.empty() && tag.FName != wanted.Name) continue;
    if (!wanted.Text.empty() && tag.FText != wanted.Text) continue;
    // The attribute selector must match at least one attribute of the child.
    if (!attributeSelector.empty() && tag.SelectAttribute(attributeSelector) == nullptr) continue;
    return FTags[i].get();
  }
  return nullptr;
}

TZanParserAttribute* TZanXMLTag::SelectAttribute(std::string_view selector) const {
  if (FAttributes.empty()) return nullptr;
  const TSelector wanted = SplitSelector(std::string(selector));
  const auto [first, last] = SelectorRange(wanted.Index, FAttributes.size());
  for (size_t i = first; i < last; ++i) {
    const TZanParserAttribute& attribute = *FAttributes[i];
    if (!wanted.Name.empty() && attribute.Name() != wanted.Name) continue;
    if (!wanted.Text.empty() && attribute.Value() != wanted.Text) continue;
    return FAttributes[i].get();
  }
  return nullptr;
}

void TZanXMLTag::SetTextFromStream(const TMemoryStream* stream) {
  FText.clear();
  if (stream == nullptr) return;
  static constexpr char digits[] = "0123456789ABCDEF";
  // Two upper-case hex digits are written per byte, so byte 60 becomes "3C".
  FText.reserve(stream->Size() * 2);
  for (const char c : stream->View()) {
    const auto byte = static_cast<uint8_t>(c);
    FText += digits[byte >> 4];
    FText += digits[byte & 15];
  }
}

void TZanXMLTag::SaveTextToStream(TMemoryStream& stream) const {
  // The lenient decoding of stored texts is kept as it is: data written with it may rely on it.
  std::string bytes;
  bytes.reserve(FText.size() / 2);
  // Pairs are read from the start, and an odd last character is ignored.
  for (size_t i = 0; i + 1 < FText.size(); i += 2) {
    const char high = FText[i];
    const char low = FText[i + 1];
    // A pair with any character outside '0'..'f' is skipped whole.
    if (!InHexPairRange(high) || !InHexPairRange(low)) continue;
    bytes += static_cast<char>(static_cast<uint8_t>(HexDigitValue(high) * 16 + HexDigitValue(low)));
  }
  stream.WriteText(bytes);
}

namespace {

// A text of 1 to 79 characters (counted before encoding) stays on the tag's own line.
bool IsShortText(const std::string& text) { return !text.empty() && text.size() < 80; }

}  // namespace

std::string TZanXMLTag::MakeString(int32_t indent) const {
  struct TOpenTag {
    const TZanXMLTag* Tag;
    int32_t Indent;
    size_t NextChild;
  };
  std::string out;
  // Each open tag keeps its depth and the next child to write, and stays on the stack until all
  // its children are written.
  std::vector<TOpenTag> open;
  auto writeOpening = [&](const TZanXMLTag& tag, int32_t depth) {
    // A negative indent counts as 0.
    out.append(static_cast<size_t>(std::max(depth, 0)), '\t');
    out += '<';
    out += tag.FName;
    for (const auto& attribute : tag.FAttributes) out += attribute->MakeString();
    if (tag.FTags.empty() && tag.FText.empty()) {
      // A tag with no children and no text closes itself and is never pushed, so it needs no
      // closing step.
      out += " />\r\n";
      return;
    }
    out += '>';
    if (IsShortText(tag.FText)) {
      out += EncodeEntities(tag.FText);
    } else {
      // Long text goes on its own line at the tag's own depth, not one deeper.
      out += "\r\n";
      if (!tag.FText.empty()) {
        out.append(static_cast<size_t>(std::max(depth, 0)), '\t');
        out += EncodeEntities(tag.FText) + "\r\n";
      }
    }
    open.push_back({&tag, depth, 0});
  };
  writeOpening(*this, indent);
  while (!open.empty()) {
    TOpenTag& top = open.back();
    if (top.NextChild < top.Tag->FTags.size()) {
      const TZanXMLTag& child = *top.Tag->FTags[top.NextChild++];
      const int32_t childIndent = top.Indent + 1;
      writeOpening(child, childIndent);  // may reallocate open: top is not used after this
      continue;
    }
    // A tag whose text went inline closes on the same line; any other closes indented at its own
    // depth. For a tag a holding an empty b at indent 0 the output is "<a>\r\n\t<b
    // />\r\n</a>\r\n".
    if (!IsShortText(top.Tag->FText)) out.append(static_cast<size_t>(std::max(top.Indent, 0)), '\t');
    out += "</" + top.Tag->FName + ">\r\n";
    open.pop_back();
  }
  return out;
}
