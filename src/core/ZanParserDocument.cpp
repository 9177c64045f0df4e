#include <optional>

#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "platform/Paths.h"

// The reader types the joined text into one line per token and builds the tree from those
// lines. Every search starts where the previous one ended, so reading is linear in the
// size of the text, whatever the document looks like.

namespace {

constexpr char TextLine = '0';
constexpr char ClosingLine = '1';
constexpr char SelfClosingLine = '2';
constexpr char OpeningLine = '3';
constexpr char HeadLine = '4';

std::string TypedLine(char kind, std::string_view data) {
  std::string line;
  line.reserve(data.size() + 1);
  line += kind;
  line += data;
  return line;
}

void AddTextLine(std::vector<std::string>& typed, std::string_view piece) {
  const std::string_view text = Trim(piece);
  if (!text.empty()) typed.push_back(TypedLine(TextLine, DecodeEntities(LineBreaksToSpaces(text))));
}

// The typed line of a tag's inner text D (between "<" and ">"), or nothing for "<>".
std::optional<std::string> ElementLine(std::string_view d) {
  if (d.empty()) return std::nullopt;
  if (d.front() == '/') return TypedLine(ClosingLine, LineBreaksToSpaces(d.substr(1)));
  if (d.back() == '/') return TypedLine(SelfClosingLine, LineBreaksToSpaces(Trim(d.substr(0, d.size() - 1))));
  return TypedLine(OpeningLine, LineBreaksToSpaces(Trim(d)));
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

// The typed lines of a whole text, or nothing when an unterminated comment or head or an
// empty tag makes typing fail.
std::optional<std::vector<std::string>> TypifyText(std::string_view text) {
  constexpr auto npos = std::string_view::npos;
  std::vector<std::string> typed;
  TCloseFinder closeFinder(text);
  size_t position = 0;
  while (position < text.size()) {
    const size_t lt = text.find('<', position);
    if (lt == npos) {
      AddTextLine(typed, text.substr(position));
      break;
    }
    AddTextLine(typed, text.substr(position, lt - position));
    if (text.substr(lt, 4) == "<!--") {
      const size_t end = text.find("-->", lt + 4);
      if (end == npos) return std::nullopt;
      position = end + 3;
    } else if (text.substr(lt, 2) == "<?") {
      const size_t end = text.find("?>", lt + 2);
      if (end == npos) return std::nullopt;
      typed.push_back(TypedLine(HeadLine, LineBreaksToSpaces(text.substr(lt + 2, end - lt - 2))));
      position = end + 2;
    } else {
      const size_t gt = closeFinder.From(lt);
      if (gt == npos) {
        position = lt + 1;
        continue;
      }
      auto line = ElementLine(text.substr(lt + 1, gt - lt - 1));
      if (!line) return std::nullopt;
      typed.push_back(std::move(*line));
      position = gt + 1;
    }
  }
  return typed;
}

}  // namespace

void TZanParser::LoadFromFile(const std::string& fileName) {
  TMemoryStream stream;
  if (!stream.LoadFromFile(plat::ResolvePath(fileName))) {
    throw EZanFileError("Cannot open file \"" + fileName + "\"");
  }
  LoadText(stream.View());
}

void TZanParser::LoadFromStream(TMemoryStream& stream) { LoadText(stream.ReadRest()); }

void TZanParser::LoadText(std::string_view text) {
  // A NUL byte ends a loaded text.
  FLines = SplitLines(text.substr(0, text.find('\0')));
  MakeTypifiedLines();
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
  if (auto typed = TypifyText(LinesText())) FLines = std::move(*typed);
}

void TZanParser::MakeTags() {
  ClearTags();
  ClearAttributes();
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
        break;
      }
      case OpeningLine: current = current->AddTagByString(data); break;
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
