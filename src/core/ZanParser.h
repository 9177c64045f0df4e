// The small forgiving XML tree every document of the system is read and written through,
// and the text routines it shares with scripts and widgets. A tag owns its attributes and
// children; a TZanParser is the root of its own tree and also keeps the document's lines.
// The tags and attributes a parser reads are made in blocks the parser owns (see
// TZanNodeRelease); every other tag and attribute is an ordinary heap object.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TMemoryStream;
class TZanNodeStore;
class TZanParserAttribute;
class TZanXMLTag;

// Frees one element of a tag or attribute list. A node a parser read lives in its parser's
// blocks and is only destroyed here, its memory going with the blocks; any other is deleted.
struct TZanNodeRelease {
  void operator()(TZanXMLTag* tag) const;
  void operator()(TZanParserAttribute* attribute) const;
};

// A document file that cannot be opened or created; the only error the reader raises.
class EZanFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Positions are 1-based; 0 means "not found". An Offset below 1 finds nothing.
int32_t PosEx(std::string_view subStr, std::string_view s, int32_t offset = 1);
// The text between openDelim (searched from offset) and the next closeDelim, which is
// searched from just after openDelim's first character; empty when either is missing.
std::string GetStrBetween(std::string_view s, std::string_view openDelim, std::string_view closeDelim,
                          int32_t offset = 1);
// CR LF pairs, then TABs, become one blank each; a lone CR or LF stays.
std::string LineBreaksToSpaces(std::string_view s);
// Only the five named entities, in a fixed order: "&amp;quot;" decodes to a double quote.
// Numeric character references stay as they are.
std::string DecodeEntities(std::string_view s);
// The same, done in place on the part of s from the given index on.
void DecodeEntitiesInPlace(std::string& s, size_t from);
std::string EncodeEntities(std::string_view s);
// The trimmed text as a number with "." as separator; 0 when it is not one.
double TextToFloat(std::string_view s);

class TZanParserAttribute {
public:
  TZanParserAttribute(std::string name, std::string value) : FName(std::move(name)), FValue(std::move(value)) {}
  TZanParserAttribute(const TZanParserAttribute&) = default;
  TZanParserAttribute& operator=(const TZanParserAttribute&) = default;
  TZanParserAttribute(TZanParserAttribute&&) = default;
  TZanParserAttribute& operator=(TZanParserAttribute&&) = default;

  const std::string& Name() const { return FName; }
  // Stored decoded; MakeString encodes it.
  const std::string& Value() const { return FValue; }
  void SetValue(std::string value) { FValue = std::move(value); }
  // ' name="value"', with a leading blank.
  std::string MakeString() const;

private:
  friend struct TZanNodeRelease;
  friend class TZanXMLTag;

  std::string FName;
  std::string FValue;
  bool FInStore = false;
};

class TZanXMLTag {
public:
  using TTagList = std::vector<std::unique_ptr<TZanXMLTag, TZanNodeRelease>>;
  using TAttributeList = std::vector<std::unique_ptr<TZanParserAttribute, TZanNodeRelease>>;

  explicit TZanXMLTag(std::string name = {}, std::string text = {}, TZanXMLTag* parent = nullptr)
      : FName(std::move(name)), FText(std::move(text)), FParent(parent) {}
  // Children point at their parent, so a tag never moves; Assign makes deep copies.
  TZanXMLTag(const TZanXMLTag&) = delete;
  TZanXMLTag& operator=(const TZanXMLTag&) = delete;
  virtual ~TZanXMLTag();

  const std::string& Name() const { return FName; }
  void SetName(std::string name) { FName = std::move(name); }
  // Stored decoded; MakeString encodes it.
  const std::string& Text() const { return FText; }
  void SetText(std::string text) { FText = std::move(text); }
  // Not owned; nullptr for a root.
  TZanXMLTag* Parent() const { return FParent; }
  const TTagList& Tags() const { return FTags; }
  const TAttributeList& Attributes() const { return FAttributes; }
  int32_t TagCount() const { return static_cast<int32_t>(FTags.size()); }
  int32_t AttributeCount() const { return static_cast<int32_t>(FAttributes.size()); }

  void ClearTags();
  void ClearAttributes();
  // Both append without looking for duplicates and return the new element.
  TZanParserAttribute* AddAttribute(std::string name, std::string value);
  TZanXMLTag* AddTag(std::string name, std::string text);
  // Room for that many children, for a loader that knows their number before adding them.
  void ReserveTags(size_t count) { FTags.reserve(count); }
  // Parses a tag's inner text (no "<", ">" or self-closing "/") into a new child, which is
  // appended first and kept with whatever was read when the text is malformed.
  TZanXMLTag* AddTagByString(std::string_view s);
  // Deep copy of name, text, attributes and children; Parent stays. Copying from nullptr or
  // from itself changes nothing, and a source inside this tag's own subtree is safe.
  void Assign(const TZanXMLTag* source);

  // Indices outside 0..Count-1 and missing names do nothing.
  void DeleteTag(int32_t index);
  void DeleteAttribute(int32_t index);
  void DeleteTagByName(std::string_view name);
  void DeleteAttributeByName(std::string_view name);

  // Lookups are exact and case-sensitive and return the first match, nullptr when none.
  TZanXMLTag* GetTag(int32_t index) const;
  TZanParserAttribute* GetAttribute(int32_t index) const;
  TZanXMLTag* GetTagByName(std::string_view name) const;
  TZanParserAttribute* GetAttributeByName(std::string_view name) const;
  // Depth-first pre-order over the subtree below this tag (the tag itself is not tested).
  TZanXMLTag* FindTagByName(std::string_view name) const;
  // Callers only ask when there is a child: an empty list throws std::out_of_range.
  TZanXMLTag* GetLastTag() const;

  // Selector forms: tags name[index]"text"(attribute selector), attributes name[index]"value".
  // Every part is optional; an index outside the list tests all elements.
  TZanXMLTag* SelectTag(std::string_view selector) const;
  TZanParserAttribute* SelectAttribute(std::string_view selector) const;

  // The tag and its subtree as XML text: TAB indentation, CR LF line ends.
  std::string MakeString(int32_t indent) const;

  // Text becomes the stream's whole content (whatever its position) as upper-case
  // hexadecimal; nullptr gives an empty Text.
  void SetTextFromStream(const TMemoryStream* stream);
  // The reverse, written at the stream's position. A final odd character is ignored, a
  // pair with a character outside '0'..'f' is skipped, and a non-digit inside that range
  // counts as -1 (the byte wraps modulo 256).
  void SaveTextToStream(TMemoryStream& stream) const;

private:
  friend struct TZanNodeRelease;
  friend class TZanParser;

  // The same as the public forms, making the new nodes in the store (on the heap when null).
  TZanParserAttribute* AddAttribute(std::string name, std::string value, TZanNodeStore* store);
  TZanXMLTag* AddTag(std::string name, std::string text, TZanNodeStore* store);
  TZanXMLTag* AddTagByString(std::string_view s, TZanNodeStore* store);

  std::string FName;
  std::string FText;
  TZanXMLTag* FParent = nullptr;
  TTagList FTags;
  TAttributeList FAttributes;
  bool FInStore = false;
};

class TZanParser : public TZanXMLTag {
public:
  TZanParser();
  TZanParser(const TZanParser&) = delete;
  TZanParser& operator=(const TZanParser&) = delete;
  ~TZanParser() override;

  // Typed lines after loading (the source lines when typing failed); rendered lines after
  // saving. A loaded document keeps its typed lines packed in one text; the first call
  // here unpacks them.
  std::vector<std::string>& Lines();
  const std::vector<std::string>& Lines() const;
  // Frees the lines, for a caller done with them; the tree stays.
  void ClearLines();

  // Throws EZanFileError when the file cannot be opened; malformed text never throws.
  void LoadFromFile(const std::string& fileName);
  // Reads from the stream's position to its end.
  void LoadFromStream(TMemoryStream& stream);
  void MakeTypifiedLines();
  // Rebuilds the tree from the typed lines; running it twice builds the same tree.
  void MakeTags();
  void MakeLines();
  // Throws EZanFileError when the file cannot be written. The name is written as given, never
  // over a file of another spelling.
  void SaveToFile(const std::string& fileName);
  void SaveToStream(TMemoryStream& stream);

private:
  void LoadText(std::string_view text);
  std::string LinesText() const;
  void UnpackLines() const;
  // Calls visit with each line, packed or not.
  template <typename Visit>
  void ForEachLine(Visit&& visit) const;

  // At most one of the two forms holds lines: FLines, or FTypedText, a loaded text's typed
  // lines each ended by an LF.
  mutable std::vector<std::string> FLines;
  mutable std::string FTypedText;
  // The tags and attributes MakeTags read; released when it reads the lines again.
  std::unique_ptr<TZanNodeStore> FNodes;
};
