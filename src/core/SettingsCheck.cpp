#include "core/SettingsCheck.h"

#include <algorithm>
#include <utility>

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"

namespace {

// Skipped: a comment; Head: a <?...?> head, which the game's reader takes as the start of the
// document, so one is understood only before the root.
enum class TTokenKind { Open, Close, SelfClosed, Text, Skipped, Head, Bad, End };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  size_t Begin = 0;
  size_t End = 0;
  std::string Name;
  bool HasNameAttribute = false;
  std::string NameAttribute;  // as written
  std::optional<int32_t> CurrentState;
  // For Bad, and for Text, Skipped and Head that hold bytes a saved file never holds.
  std::string Problem;
};

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool AllBlank(std::string_view text) {
  for (char c : text)
    if (!IsBlank(c)) return false;
  return true;
}

// UTF-8 without control characters other than TAB, CR and LF: what the writer stores.
bool IsSavedText(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && !IsBlank(static_cast<char>(c))) || c == 0x7F) return false;
      ++i;
      continue;
    }
    const size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (length == 0 || (length == 3 && c > 0xEF) || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// The reader turns every TAB and line break inside a tag into one blank, then decodes entities.
std::string NameAsRead(std::string_view written) {
  std::string name;
  for (size_t i = 0; i < written.size(); ++i) {
    const char c = written[i];
    if (c == '\r' && i + 1 < written.size() && written[i + 1] == '\n') ++i;
    name += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  }
  return DecodeEntities(name);
}

// The reader trims each piece of text before it types it as a name is typed.
std::string TextAsRead(std::string_view written) { return NameAsRead(Trim(written)); }

std::string At(const std::string& what, size_t offset) { return what + " at byte " + std::to_string(offset); }

TToken Bad(std::string_view text, size_t begin, std::string problem, std::string name = {}) {
  TToken token;
  token.Kind = TTokenKind::Bad;
  token.Name = std::move(name);
  token.Begin = begin;
  const size_t next = text.find('<', begin + 1);
  token.End = next == std::string_view::npos ? text.size() : next;
  token.Problem = At(std::move(problem), begin);
  return token;
}

std::string ReadName(std::string_view text, size_t& pos) {
  const size_t begin = pos;
  while (pos < text.size() && IsNameChar(text[pos])) ++pos;
  return std::string(text.substr(begin, pos - begin));
}

// Attributes up to '>' or "/>"; pos ends past it. The game's reader ends a tag at its first '>'
// and keeps the first of two attributes of one name, so neither is understood here.
TToken ReadStartTag(std::string_view text, size_t begin) {
  TToken token;
  token.Begin = begin;
  size_t pos = begin + 1;
  token.Name = ReadName(text, pos);
  if (token.Name.empty()) return Bad(text, begin, "a malformed tag");
  std::vector<std::string> attributes;
  while (true) {
    const size_t before = pos;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size()) return Bad(text, begin, "an unclosed tag <" + token.Name + ">", token.Name);
    if (text[pos] == '>' || text.substr(pos, 2) == "/>") {
      token.Kind = text[pos] == '>' ? TTokenKind::Open : TTokenKind::SelfClosed;
      token.End = pos + (text[pos] == '>' ? 1 : 2);
      return token;
    }
    if (pos == before) return Bad(text, begin, "a malformed tag <" + token.Name + ">", token.Name);
    const std::string attribute = ReadName(text, pos);
    if (attribute.empty() || pos >= text.size() || text[pos] != '=' || pos + 1 >= text.size() || text[pos + 1] != '"')
      return Bad(text, begin, "a malformed attribute in <" + token.Name + ">", token.Name);
    if (std::find(attributes.begin(), attributes.end(), attribute) != attributes.end())
      return Bad(text, begin, "a repeated attribute in <" + token.Name + ">", token.Name);
    attributes.push_back(attribute);
    const size_t valueBegin = pos + 2;
    const size_t valueEnd = text.find_first_of("\"<>", valueBegin);
    if (valueEnd != std::string_view::npos && text[valueEnd] == '>')
      return Bad(text, begin, "a '>' inside an attribute of <" + token.Name + ">", token.Name);
    if (valueEnd == std::string_view::npos || text[valueEnd] != '"')
      return Bad(text, begin, "an unclosed attribute in <" + token.Name + ">", token.Name);
    const std::string_view value = text.substr(valueBegin, valueEnd - valueBegin);
    if (!IsSavedText(value)) return Bad(text, begin, "damaged characters in <" + token.Name + ">", token.Name);
    if (attribute == "Name") {
      token.HasNameAttribute = true;
      token.NameAttribute = std::string(value);
    } else if (attribute == "CurrentState") {
      token.CurrentState = ParseInt32(Trim(value));
    }
    pos = valueEnd + 1;
  }
}

TToken NextToken(std::string_view text, size_t pos) {
  TToken token;
  token.Begin = pos;
  if (pos >= text.size()) return token;
  if (text[pos] != '<') {
    const size_t next = text.find('<', pos);
    token.Kind = TTokenKind::Text;
    token.End = next == std::string_view::npos ? text.size() : next;
    if (!IsSavedText(text.substr(pos, token.End - pos))) token.Problem = At("damaged characters", pos);
    return token;
  }
  for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"<?", "?>"}, {"<!--", "-->"}}) {
    if (text.substr(pos, open.size()) != open) continue;
    const size_t end = text.find(close, pos + open.size());
    if (end == std::string_view::npos) return Bad(text, pos, "an unclosed declaration");
    token.Kind = open == "<?" ? TTokenKind::Head : TTokenKind::Skipped;
    token.End = end + close.size();
    if (!IsSavedText(text.substr(pos, token.End - pos))) token.Problem = At("damaged characters", pos);
    return token;
  }
  if (text.substr(pos, 2) != "</") return ReadStartTag(text, pos);
  size_t at = pos + 2;
  token.Name = ReadName(text, at);
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (token.Name.empty() || at >= text.size() || text[at] != '>') return Bad(text, pos, "a malformed closing tag");
  token.Kind = TTokenKind::Close;
  token.End = at + 1;
  return token;
}

class TChecker {
public:
  TChecker(std::string_view text, const TSettingsValueReads& reads) : FText(text), FReads(reads) {}

  TSettingsCheck Run() {
    size_t pos = 0;
    while (true) {
      const TToken token = NextToken(FText, pos);
      if (token.Kind == TTokenKind::End) break;
      pos = token.End;
      if (FStack.empty()) {
        Outside(token);
      } else if (FStack.size() == 1) {
        InRoot(token, pos);
      } else {
        InRecord(token, pos);
      }
    }
    if (!FStack.empty()) Fail(At("the end before </" + FStack.back() + ">", FText.size()));
    return std::move(FResult);
  }

private:
  static constexpr const char* HeadInside = "a head inside the document";

  void Fail(const std::string& problem) {
    if (FResult.Problem.empty()) FResult.Problem = problem;
  }

  void Outside(const TToken& token) {
    if (!token.Problem.empty() && (token.Kind == TTokenKind::Skipped || token.Kind == TTokenKind::Head)) {
      Fail(token.Problem);
      return;
    }
    if (token.Kind == TTokenKind::Head && FResult.HasRoot) {
      Fail(At(HeadInside, token.Begin));
      return;
    }
    if (token.Kind == TTokenKind::Skipped || token.Kind == TTokenKind::Head ||
        (token.Kind == TTokenKind::Text && AllBlank(FText.substr(token.Begin, token.End - token.Begin))))
      return;
    if (FResult.HasRoot || (token.Kind != TTokenKind::Open && token.Kind != TTokenKind::SelfClosed)) {
      Fail(At(FResult.HasRoot ? "text after the root" : "text before the root", token.Begin));
      return;
    }
    FResult.HasRoot = true;
    FResult.RootName = token.Name;
    FResult.CurrentState = token.CurrentState;
    if (token.Kind == TTokenKind::Open) FStack.push_back(token.Name);
  }

  void InRoot(const TToken& token, size_t& pos) {
    switch (token.Kind) {
      case TTokenKind::Skipped:
        if (!token.Problem.empty()) Fail(token.Problem);
        return;
      case TTokenKind::Head: Fail(At(HeadInside, token.Begin)); return;
      case TTokenKind::Text:
        if (!AllBlank(FText.substr(token.Begin, token.End - token.Begin))) Fail(At("text outside a record", token.Begin));
        return;
      case TTokenKind::Close:
        if (token.Name == FStack[0]) FStack.clear();
        else Fail(At("</" + token.Name + "> inside <" + FStack[0] + ">", token.Begin));
        return;
      case TTokenKind::Open:
      case TTokenKind::SelfClosed:
        FRecord = {token.Begin, token.End, FResult.RecordCount++, NameAsRead(token.NameAttribute), {}};
        FRecordName = token.Name;
        FRecordWhole = token.HasNameAttribute && !token.NameAttribute.empty();
        if (!FRecordWhole) Fail(At("a record with no name", token.Begin));
        if (token.Kind == TTokenKind::Open) FStack.push_back(token.Name);
        else if (FRecordWhole) FResult.WholeRecords.push_back(FRecord);
        return;
      default:
        // A record whose start tag is damaged: counted, and skipped like any damaged record.
        ++FResult.RecordCount;
        if (!token.Name.empty()) FRecordName = token.Name;
        FStack.push_back(FRecordName);
        BreakRecord(token.Problem, token.End, pos);
        return;
    }
  }

  void InRecord(const TToken& token, size_t& pos) {
    switch (token.Kind) {
      case TTokenKind::Head: BreakRecord(At(HeadInside, token.Begin), token.End, pos); return;
      case TTokenKind::Skipped:
        if (!token.Problem.empty()) BreakRecord(token.Problem, token.End, pos);
        else Holds(false, token, pos);
        return;
      case TTokenKind::Text:
        if (!token.Problem.empty()) {
          BreakRecord(token.Problem, token.End, pos);
          return;
        }
        if (FValues.empty()) return;
        FValues.back().Written.append(FText.substr(token.Begin, token.End - token.Begin));
        if (!AllBlank(FText.substr(token.Begin, token.End - token.Begin))) Holds(true, token, pos);
        return;
      case TTokenKind::Open:
        if (!Holds(false, token, pos)) return;
        OpenValue(token.Name, token.Begin);
        FStack.push_back(token.Name);
        return;
      case TTokenKind::SelfClosed:
        if (!Holds(false, token, pos)) return;
        OpenValue(token.Name, token.Begin);
        CloseValue(token, pos);
        return;
      case TTokenKind::Close:
        if (token.Name != FStack.back()) {
          BreakRecord(At("</" + token.Name + "> where </" + FStack.back() + "> belongs", token.Begin), token.End, pos);
          return;
        }
        FStack.pop_back();
        if (FStack.size() >= 2 && !CloseValue(token, pos)) return;
        if (FStack.size() == 1 && FRecordWhole) {
          FRecord.End = token.End;
          FResult.WholeRecords.push_back(FRecord);
        }
        return;
      default: BreakRecord(token.Problem, token.End, pos); return;
    }
  }

  // Notes that the open value holds text, or a comment or a tag; false, the record broken, when
  // it holds both: the game's reader keeps only the last piece of its text then, or only its tags.
  bool Holds(bool text, const TToken& token, size_t& pos) {
    if (FValues.empty()) return true;
    TOpenValue& value = FValues.back();
    (text ? value.HasText : value.HasOther) = true;
    if (!value.HasText || !value.HasOther) return true;
    BreakRecord(At("text beside a comment or a tag in <" + FStack.back() + ">", token.Begin), token.End, pos);
    return false;
  }

  void OpenValue(const std::string& name, size_t begin) {
    FRecord.Values.push_back({static_cast<int32_t>(FValues.size()) + 1, name, {}});
    FValues.push_back({FRecord.Values.size() - 1, begin, {}, false, false});
  }

  // False, the record broken, when the value closed is one of the record's own and the holder
  // does not read it.
  bool CloseValue(const TToken& token, size_t& pos) {
    const TOpenValue closed = FValues.back();
    FRecord.Values[closed.Entry].Text = TextAsRead(closed.Written);
    FValues.pop_back();
    if (!FValues.empty() || !FReads) return true;
    const TSettingsValue& value = FRecord.Values[closed.Entry];
    if (FReads(value.Name, HolderText(closed.Entry))) return true;
    BreakRecord(At("a value that does not read in <" + value.Name + ">", closed.Begin), token.End, pos);
    return false;
  }

  // A value of the record as the holder takes it: its own text, or its tags' texts each
  // followed by CR LF.
  std::string HolderText(size_t entry) const {
    std::string text;
    bool tags = false;
    for (size_t i = entry + 1; i < FRecord.Values.size(); ++i) {
      if (FRecord.Values[i].Depth != 2) continue;
      text.append(FRecord.Values[i].Text).append("\r\n");
      tags = true;
    }
    return tags ? text : FRecord.Values[entry].Text;
  }

  // The rest of a damaged record is skipped up to the next record or the root's end.
  void BreakRecord(const std::string& problem, size_t from, size_t& pos) {
    Fail(problem);
    FRecordWhole = false;
    const size_t record = FText.find("<" + FRecordName, from);
    const size_t rootEnd = FText.find("</" + FStack[0], from);
    const size_t next = std::min(record, rootEnd);
    FStack.resize(1);
    FValues.clear();
    pos = next == std::string_view::npos ? FText.size() : next;
  }

  std::string_view FText;
  const TSettingsValueReads& FReads;
  TSettingsCheck FResult;
  std::vector<std::string> FStack;  // open tags, the root first
  // The values open in the current record, one for each tag of FStack past the record's own.
  struct TOpenValue {
    size_t Entry = 0;     // in FRecord.Values
    size_t Begin = 0;     // of its start tag
    std::string Written;  // its pieces of text, as written
    bool HasText = false;  // not only blanks
    bool HasOther = false;  // a comment or a tag
  };
  std::vector<TOpenValue> FValues;
  TSettingsRecord FRecord;
  std::string FRecordName;
  bool FRecordWhole = false;
};

}  // namespace

TSettingsCheck CheckSettingsText(std::string_view text, const TSettingsValueReads& reads) {
  return TChecker(text, reads).Run();
}
