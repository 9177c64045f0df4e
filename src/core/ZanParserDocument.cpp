#include <algorithm>
#include <optional>

#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "platform/LargeMemory.h"
#include "platform/Paths.h"

// The reader types the text into one line per token and builds the tree from those lines.
// It reads the loaded bytes in place: the source lines, joined with CR LF, only ever turn
// each line break into one blank inside a token, so the joined text is never made, and the
// source lines are split off only when typing fails and they are what is kept. Every search
// starts where the previous one ended, so reading is linear in the size of the text,
// whatever the document looks like.

namespace {

constexpr char TextLine = '0';
constexpr char ClosingLine = '1';
constexpr char SelfClosingLine = '2';
constexpr char OpeningLine = '3';
constexpr char HeadLine = '4';

// How line breaks reach the reader: as CR LF pairs only (the source lines joined, where a
// lone CR or LF inside a line stays as it is), or as the loaded bytes, where a lone CR or LF
// ends a line as CR LF does.
enum class TBreaks { Joined, Loaded };

// The typed line of a piece of text: every line break and every TAB becomes one blank.
std::string TypedLine(char kind, std::string_view data, TBreaks breaks) {
  std::string line;
  line.reserve(data.size() + 1);
  line += kind;
  const bool loneBreaks = breaks == TBreaks::Loaded;
  for (size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') {
      ++i;
      line += ' ';
    } else if (c == '\t' || (loneBreaks && (c == '\r' || c == '\n'))) {
      line += ' ';
    } else {
      line += c;
    }
  }
  return line;
}

// Text lines are decoded after the blanks are in place.
std::string TextTypedLine(std::string_view text, TBreaks breaks) {
  std::string line = TypedLine(TextLine, text, breaks);
  DecodeEntitiesInPlace(line, 1);
  return line;
}

// Finds the next ">" at or after a position. A stray "<" asks again from a later position,
// so the last answer is kept: a text full of "<" and no ">" is still scanned once.
class TCloseFinder {
public:
  explicit TCloseFinder(std::string_view text) : FText(text) {}
  size_t From(size_t position) {
    if (!FSearched || (FFound != std::string_view::npos && FFound < position)) {
      FFound = FText.find('>', position);
      FSearched = true;
    }
    return FFound;
  }

private:
  std::string_view FText;
  size_t FFound = std::string_view::npos;
  bool FSearched = false;
};

// Walks the tokens of a text, handing each typed line's kind and raw piece to emit; false
// when an unterminated comment or head or an empty tag makes typing fail. Pieces of text
// are handed on trimmed and only when not empty.
template <typename Emit>
bool WalkTokens(std::string_view text, Emit&& emit) {
  constexpr auto npos = std::string_view::npos;
  const auto emitText = [&](std::string_view piece) {
    const std::string_view trimmed = Trim(piece);
    if (!trimmed.empty()) emit(TextLine, trimmed);
  };
  TCloseFinder closeFinder(text);
  size_t position = 0;
  while (position < text.size()) {
    const size_t lt = text.find('<', position);
    if (lt == npos) {
      emitText(text.substr(position));
      break;
    }
    emitText(text.substr(position, lt - position));
    if (text.substr(lt, 4) == "<!--") {
      const size_t end = text.find("-->", lt + 4);
      if (end == npos) return false;
      position = end + 3;
    } else if (text.substr(lt, 2) == "<?") {
      const size_t end = text.find("?>", lt + 2);
      if (end == npos) return false;
      emit(HeadLine, text.substr(lt + 2, end - lt - 2));
      position = end + 2;
    } else {
      const size_t gt = closeFinder.From(lt);
      if (gt == npos) {
        position = lt + 1;
        continue;
      }
      const std::string_view d = text.substr(lt + 1, gt - lt - 1);
      if (d.empty()) return false;
      if (d.front() == '/') {
        emit(ClosingLine, d.substr(1));
      } else if (d.back() == '/') {
        emit(SelfClosingLine, Trim(d.substr(0, d.size() - 1)));
      } else {
        emit(OpeningLine, Trim(d));
      }
      position = gt + 1;
    }
  }
  return true;
}

// The typed lines of a whole text, or nothing when typing fails. The lines are counted
// first, so the list is made once at its final size: a text of many short tokens would
// otherwise hold the list twice while it grows.
std::optional<std::vector<std::string>> TypifyText(std::string_view text, TBreaks breaks) {
  size_t count = 0;
  if (!WalkTokens(text, [&](char, std::string_view) { ++count; })) return std::nullopt;
  std::vector<std::string> typed;
  typed.reserve(count);
  // A text with a token every few bytes (stray "<" everywhere) needs a list larger than the
  // input, which the heap maps afresh for every document: page by page, filling it cost more
  // than reading the text.
  plat::AdviseLargePages(typed.data(), count * sizeof(std::string));
  WalkTokens(text, [&](char kind, std::string_view piece) {
    typed.push_back(kind == TextLine ? TextTypedLine(piece, breaks) : TypedLine(kind, piece, breaks));
  });
  return typed;
}

// How many children each opening line's tag will get, in the order of the opening lines, and
// the root's: the same walk MakeTags makes, so every list of children is made once at its
// final size.
struct TChildCounts {
  std::vector<uint32_t> Opened;
  uint32_t Root = 0;
};

TChildCounts CountChildren(const std::vector<std::string>& lines) {
  TChildCounts counts;
  std::vector<size_t> open;  // indices into Opened; the root is below the first
  const auto add = [&] { ++(open.empty() ? counts.Root : counts.Opened[open.back()]); };
  for (const auto& line : lines) {
    if (line.empty()) continue;
    switch (line.front()) {
      case HeadLine:
        counts.Root = 0;
        open.clear();
        break;
      case OpeningLine:
        add();
        open.push_back(counts.Opened.size());
        counts.Opened.push_back(0);
        break;
      case SelfClosingLine: add(); break;
      case ClosingLine:
        if (open.empty()) return counts;
        open.pop_back();
        break;
      default: break;
    }
  }
  return counts;
}

}  // namespace

void TZanParser::LoadFromFile(const std::string& fileName) {
  TMemoryStream stream;
  if (!stream.LoadFromFile(plat::ResolvePath(fileName))) {
    throw EZanFileError("Cannot open file \"" + fileName + "\"");
  }
  LoadText(stream.View());
}

void TZanParser::LoadFromStream(TMemoryStream& stream) {
  const std::string_view view = stream.View();
  const size_t position = std::min(stream.Position(), view.size());
  stream.SetPosition(std::max(stream.Position(), view.size()));
  LoadText(view.substr(position));
}

void TZanParser::LoadText(std::string_view text) {
  // A NUL byte ends a loaded text.
  text = text.substr(0, text.find('\0'));
  // The same as splitting into source lines and typing them, without holding both.
  if (auto typed = TypifyText(text, TBreaks::Loaded)) {
    FLines = std::move(*typed);
  } else {
    FLines = SplitLines(text);
  }
  MakeTags();
}

std::string TZanParser::LinesText() const {
  size_t size = 0;
  for (const auto& line : FLines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : FLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TZanParser::MakeTypifiedLines() {
  // A failed typing leaves the source lines, which MakeTags then reads as typed lines.
  if (auto typed = TypifyText(LinesText(), TBreaks::Joined)) FLines = std::move(*typed);
}

void TZanParser::MakeTags() {
  ClearTags();
  ClearAttributes();
  const TChildCounts counts = CountChildren(FLines);
  size_t opened = 0;
  ReserveTags(counts.Root);
  TZanXMLTag* current = this;
  for (const auto& line : FLines) {
    if (line.empty()) continue;
    const std::string_view data = std::string_view(line).substr(1);
    switch (line.front()) {
      case HeadLine: {
        TZanXMLTag scratch;
        Assign(scratch.AddTagByString(data));
        // The head drops every tag built so far, so the current tag must not stay among them.
        current = this;
        ReserveTags(counts.Root);
        break;
      }
      case OpeningLine:
        current = current->AddTagByString(data);
        current->ReserveTags(counts.Opened[opened++]);
        break;
      case SelfClosingLine: current->AddTagByString(data); break;
      case ClosingLine:
        current = current->Parent();
        // A surplus closing tag ends the building; what was built stays.
        if (current == nullptr) return;
        break;
      case TextLine: current->SetText(std::string(data)); break;
      default: break;
    }
  }
}

void TZanParser::MakeLines() {
  std::string text;
  if (Name() == "xml") {
    text = "<?" + Name();
    for (const auto& attribute : Attributes()) text += attribute->MakeString();
    text += "?>\r\n";
  }
  for (const auto& tag : Tags()) text += tag->MakeString(0);
  FLines = SplitLines(text);
}

void TZanParser::SaveToStream(TMemoryStream& stream) {
  MakeLines();
  stream.WriteText(LinesText());
}

void TZanParser::SaveToFile(const std::string& fileName) {
  TMemoryStream stream;
  SaveToStream(stream);
  if (!stream.SaveToFile(plat::ResolvePath(fileName))) {
    throw EZanFileError("Cannot create file \"" + fileName + "\"");
  }
}
