// Splitting the translation server's reply into the text files of one language.
#include "game/MainGame.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <string_view>
#include <vector>

#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "platform/Paths.h"

namespace {

constexpr const char* SplitterError = "TGame.SaveToBuildFolder";

using TLines = std::vector<std::string>;

// A section whose lines all go to one file.
struct TSingleFileSection {
  std::string_view StartLine;
  bool StartIsPrefix;  // the start line only begins with StartLine
  std::string_view EndLine;
  bool WritesEndLine;
  bool DecodesEntities;
  bool InInterfaceFolder;  // else the texts folder
  std::string_view FileName;  // empty: the game id + ".li"
};

constexpr TSingleFileSection SingleFileSections[] = {
    {R"(<WordsLNG FileName="WordsLNG.xml">)", false, "</WordsLNG>", false, false, false, "WordsLNG.xml"},
    {R"(<StoryBook FileName="StoryBook.xml">)", false, "</StoryBook>", true, true, false, "StoryBook.xml"},
    {R"(<RSGameConstants FileName="RSGameConstants.txt">)", false, "</RSGameConstants>", false, true, false,
     "RSGameConstants.txt"},
    {R"(<Interface FileName=")", true, "</Interface>", false, false, true, ""},
};

// A section of many files, one a dialog or quest, each named on its start line.
struct TManyFileSection {
  std::string_view OpenLine;
  std::string_view StartMark;  // contained in an entry's start line
  std::string_view EndMark;  // contained in an entry's end line
  std::string_view CloseLine;
  bool ScriptedSceneFolders;  // names without "Level" go to their scripted scene's folder
};

constexpr TManyFileSection DialogSection{"<Dialogs>", "<Dialog ", "</Dialog>", "</Dialogs>", true};
constexpr TManyFileSection QuestSection{"<Quests>", "<Quest ", "</Quest>", "</Quests>", false};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Names in the reply become parts of file and folder names, so a separator, a drive or a ".."
// could send a file anywhere; only plain names are taken.
bool IsPlainName(std::string_view name) {
  if (Contains(name, "..")) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

// The text between the line's first double quote and its first ".txt"; empty when either is
// missing or they come the other way round.
std::string EntryName(std::string_view line) {
  const size_t quote = line.find('"');
  const size_t extension = line.find(".txt");
  if (quote == std::string_view::npos || extension == std::string_view::npos || extension <= quote) return {};
  return std::string(line.substr(quote + 1, extension - quote - 1));
}

// Writes the files of one split; every operation answers false at the first failure, which
// ends the split.
class TBuildFolderWriter {
public:
  TBuildFolderWriter(std::string base, std::string language, std::string gameId)
      : FBase(std::move(base)), FLanguage(std::move(language)), FGameId(std::move(gameId)),
        FTexts(FBase + "Interface/Texts/__" + FLanguage + "/"),
        FInterface(FBase + "Interface/Interface/__" + FLanguage + "/") {}

  bool CreateBase() { return CreateFolder(FBase); }
  bool Split(const TLines& lines) {
    for (const TSingleFileSection& section : SingleFileSections) {
      if (!WriteSingleFileSection(section, lines)) return false;
    }
    return WriteManyFileSection(DialogSection, lines) && WriteManyFileSection(QuestSection, lines);
  }

private:
  bool CreateFolder(const std::string& folder) {
    if (folder == FLastFolder) return true;
    if (!plat::ForceDirectories(folder)) return Failed("cannot create the folder " + folder);
    FLastFolder = folder;
    return true;
  }

  bool WriteFile(const std::string& folder, const std::string& fileName, TLines::const_iterator first,
                 TLines::const_iterator last, bool decode) {
    if (!CreateFolder(folder)) return false;
    std::string bytes;
    for (auto line = first; line != last; ++line) {
      bytes += decode ? DecodeEntities(*line) : *line;
      bytes += "\r\n";
    }
    const std::string path = folder + fileName;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) return Failed("cannot write " + path);
    return true;
  }

  bool WriteSingleFileSection(const TSingleFileSection& section, const TLines& lines) {
    // The last start line before the first end line counts.
    size_t start = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line == section.EndLine) {
        if (start == lines.size()) return true;
        const auto first = lines.begin() + static_cast<ptrdiff_t>(start) + 1;
        const auto last = lines.begin() + static_cast<ptrdiff_t>(i) + (section.WritesEndLine ? 1 : 0);
        const std::string fileName =
            section.FileName.empty() ? FGameId + ".li" : std::string(section.FileName);
        return WriteFile(section.InInterfaceFolder ? FInterface : FTexts, fileName, first, last,
                         section.DecodesEntities);
      }
      if (section.StartIsPrefix ? line.starts_with(section.StartLine) : line == section.StartLine) start = i;
    }
    return true;
  }

  std::string EntryFolder(const TManyFileSection& section, const std::string& name) const {
    if (!section.ScriptedSceneFolders || Contains(name, "Level")) return FTexts;
    // The scripted scene's folder is the dialog's name without its two-letter prefix.
    const std::string scene = name.size() > 2 ? name.substr(2) : std::string();
    return FBase + "History/" + (scene.empty() ? "" : scene + "/") + "__" + FLanguage + "/";
  }

  bool WriteManyFileSection(const TManyFileSection& section, const TLines& lines) {
    auto line = std::find(lines.begin(), lines.end(), section.OpenLine);
    if (line == lines.end()) return true;
    TLines buffer;
    std::string name;
    bool refused = false;
    for (++line; line != lines.end(); ++line) {
      if (Contains(*line, section.StartMark)) {
        buffer.clear();
        name = EntryName(*line);
        refused = !IsPlainName(name);
        if (refused) LogEngine().AddWarning(std::string(SplitterError) + " - refused the name \"" + name + "\"");
      } else if (Contains(*line, section.EndMark)) {
        if (!refused && !WriteFile(EntryFolder(section, name), name + ".txt", buffer.begin(), buffer.end(), false)) {
          return false;
        }
      } else if (*line == section.CloseLine) {
        break;
      } else {
        buffer.push_back(DecodeEntities(*line));
      }
    }
    return true;
  }

  bool Failed(const std::string& what) {
    LogEngine().AddHint(std::string(SplitterError) + " - " + what);
    return false;
  }

  std::string FBase;
  std::string FLanguage;
  std::string FGameId;
  std::string FTexts;
  std::string FInterface;
  std::string FLastFolder;  // created already
};

}  // namespace

void TGame::SaveToBuildFolder(TMemoryStream& stream) {
  try {
    const std::string& prefDir = Services.CurrentPrefDir;
    const std::string& language = Services.LanguageFolder;
    // Without a preference folder the files would land in the current folder, and the
    // language's name is a folder name of its own.
    if (prefDir.empty() || language.empty() || !IsPlainName(language) || language == ".") {
      LogEngine().AddError(SplitterError);
      return;
    }
    const std::string base =
        prefDir + (prefDir.back() == '/' ? "" : "/") + "Translations/" + language + "/";
    TBuildFolderWriter writer(base, language, Services.GameId);
    stream.SetPosition(0);
    const TLines lines = SplitLines(stream.ReadRest());
    if (!writer.CreateBase() || !writer.Split(lines)) LogEngine().AddError(SplitterError);
  } catch (const std::exception&) {
    LogEngine().AddError(SplitterError);
  }
}
