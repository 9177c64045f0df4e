#include <algorithm>
#include <optional>

#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "core/ZanParserInternal.h"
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

// The first c at or after from. A library search pays a call and a set-up each time, which
// outweighs the search itself on short lines and pieces, so the first bytes are looked at here.
size_t FindChar(std::string_view s, char c, size_t from) {
  constexpr size_t nearBytes = 16;
  const size_t near = std::min(s.size(), from + nearBytes);
  for (size_t i = from; i < near; ++i) {
    if (s[i] == c) return i;
  }
  return near == s.size() ? std::string_view::npos : s.find(c, near);
}

// Appends the typed line of a piece of text: every line break and every TAB becomes one blank.
void AppendTypedLine(std::string& out, char kind, std::string_view data, TBreaks breaks) {
  const size_t start = out.size();
  out += kind;
  const bool loneBreaks = breaks == TBreaks::Loaded;
  size_t copied = 0;  // data before this is in out
  for (size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    const bool pair = c == '\r' && i + 1 < data.size() && data[i + 1] == '\n';
    if (!pair && c != '\t' && !(loneBreaks && (c == '\r' || c == '\n'))) continue;
    out.append(data.substr(copied, i - copied));
    out += ' ';
    if (pair) ++i;
    copied = i + 1;
  }
  out.append(data.substr(copied));
  // Text lines are decoded after the blanks are in place.
  if (kind == TextLine && FindChar(data, '&', 0) != std::string_view::npos) DecodeEntitiesInPlace(out, start + 1);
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
    const size_t lt = FindChar(text, '<', position);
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

// A loaded text's typed lines, each ended by an LF: typing leaves no line break inside them.
// The text is made at once at its usual size (every typed line gives up at least the "<" that
// ends or opens it, or a blank), so only texts of tiny pieces between stray "<" grow it.
std::optional<std::string> TypifyLoadedText(std::string_view text) {
  std::string packed;
  packed.reserve(text.size() + 2);
  plat::AdviseLargePages(packed.data(), packed.capacity());
  const bool typedAll = WalkTokens(text, [&](char kind, std::string_view piece) {
    AppendTypedLine(packed, kind, piece, TBreaks::Loaded);
    packed += '\n';
  });
  if (!typedAll) return std::nullopt;
  return packed;
}

// The typed lines of the source lines joined, where a lone CR or LF stays inside a line.
std::optional<std::vector<std::string>> TypifyJoinedText(std::string_view text) {
  std::vector<std::string> lines;
  const bool typedAll = WalkTokens(text, [&](char kind, std::string_view piece) {
    AppendTypedLine(lines.emplace_back(), kind, piece, TBreaks::Joined);
  });
  if (!typedAll) return std::nullopt;
  return lines;
}

// How many children each opening line's tag will get, in the order of the opening lines, and
// the root's: the same walk MakeTags makes, so every list of children is made once at its
// final size.
struct TChildCounts {
  std::vector<uint32_t> Opened;
  uint32_t Root = 0;
  bool Ended = false;  // a surplus closing line ends the building
  // What the store must hold: every tag line's tag and, at most, an attribute per "=".
  size_t Tags = 0;
  size_t Attributes = 0;
};

template <typename ForEachLine>
TChildCounts CountChildren(ForEachLine&& forEachLine) {
  TChildCounts counts;
  std::vector<size_t> open;  // indices into Opened; the root is below the first
  const auto add = [&] { ++(open.empty() ? counts.Root : counts.Opened[open.back()]); };
  forEachLine([&](std::string_view line) {
    if (line.empty() || counts.Ended) return;
    switch (line.front()) {
      case HeadLine:
        counts.Root = 0;
        open.clear();
        break;
      case OpeningLine:
        add();
        open.push_back(counts.Opened.size());
        counts.Opened.push_back(0);
        ++counts.Tags;
        counts.Attributes += static_cast<size_t>(std::count(line.begin(), line.end(), '='));
        break;
      case SelfClosingLine:
        add();
        ++counts.Tags;
        counts.Attributes += static_cast<size_t>(std::count(line.begin(), line.end(), '='));
        break;
      case ClosingLine:
        if (open.empty()) {
          counts.Ended = true;
        } else {
          open.pop_back();
        }
        break;
      default: break;
    }
  });
  return counts;
}

}  // namespace

TZanParser::TZanParser() : TZanXMLTag("root") {}

// The nodes read into the store go before it does.
TZanParser::~TZanParser() {
  ClearTags();
  ClearAttributes();
}

template <typename Visit>
void TZanParser::ForEachLine(Visit&& visit) const {
  const std::string_view packed = FTypedText;
  for (size_t start = 0; start < packed.size();) {
    const size_t end = FindChar(packed, '\n', start);
    visit(packed.substr(start, end - start));
    start = end + 1;
  }
  for (const auto& line : FLines) visit(std::string_view(line));
}

void TZanParser::UnpackLines() const {
  if (FTypedText.empty()) return;
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(std::count(FTypedText.begin(), FTypedText.end(), '\n')));
  ForEachLine([&](std::string_view line) { lines.emplace_back(line); });
  FLines = std::move(lines);
  FTypedText = {};
}

std::vector<std::string>& TZanParser::Lines() {
  UnpackLines();
  return FLines;
}

const std::vector<std::string>& TZanParser::Lines() const {
  UnpackLines();
  return FLines;
}

void TZanParser::ClearLines() {
  FLines = {};
  FTypedText = {};
}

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
  ClearLines();
  if (auto typed = TypifyLoadedText(text)) {
    FTypedText = std::move(*typed);
  } else {
    FLines = SplitLines(text);
  }
  MakeTags();
}

std::string TZanParser::LinesText() const {
  size_t size = 0;
  ForEachLine([&](std::string_view line) { size += line.size() + 2; });
  std::string text;
  text.reserve(size);
  ForEachLine([&](std::string_view line) {
    text += line;
    text += "\r\n";
  });
  return text;
}

void TZanParser::MakeTypifiedLines() {
  // A failed typing leaves the source lines, which MakeTags then reads as typed lines.
  if (auto typed = TypifyJoinedText(LinesText())) {
    ClearLines();
    FLines = std::move(*typed);
  }
}

void TZanParser::MakeTags() {
  ClearTags();
  ClearAttributes();
  const TChildCounts counts = CountChildren([&](auto&& visit) { ForEachLine(visit); });
  // Nothing made in the store is alive now.
  if (FNodes == nullptr) FNodes = std::make_unique<TZanNodeStore>();
  FNodes->Release();
  FNodes->Reserve(counts.Tags * sizeof(TZanXMLTag) + counts.Attributes * sizeof(TZanParserAttribute));
  TZanNodeStore* const store = FNodes.get();
  size_t opened = 0;
  ReserveTags(counts.Root);
  TZanXMLTag* current = this;
  ForEachLine([&](std::string_view line) {
    if (line.empty() || current == nullptr) return;
    const std::string_view data = line.substr(1);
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
        current = current->AddTagByString(data, store);
        current->ReserveTags(counts.Opened[opened++]);
        break;
      case SelfClosingLine: current->AddTagByString(data, store); break;
      // A surplus closing tag leaves no current tag, which ends the building; what was
      // built stays.
      case ClosingLine: current = current->Parent(); break;
      case TextLine: current->SetText(std::string(data)); break;
      default: break;
    }
  });
}

void TZanParser::MakeLines() {
  std::string text;
  if (Name() == "xml") {
    text = "<?" + Name();
    for (const auto& attribute : Attributes()) text += attribute->MakeString();
    text += "?>\r\n";
  }
  for (const auto& tag : Tags()) text += tag->MakeString(0);
  ClearLines();
  FLines = SplitLines(text);
}

void TZanParser::SaveToStream(TMemoryStream& stream) {
  MakeLines();
  stream.WriteText(LinesText());
}

void TZanParser::SaveToFile(const std::string& fileName) {
  TMemoryStream stream;
  SaveToStream(stream);
  if (!stream.SaveToFile(plat::ResolveFolders(fileName))) {
    throw EZanFileError("Cannot create file \"" + fileName + "\"");
  }
}
