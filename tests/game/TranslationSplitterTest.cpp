/*
 * Tests TGame::SaveToBuildFolder, which splits one translation reply into separate files under the
 * pref folder. The fixture points the pref folder, language folder and game id into a temporary
 * directory. Split hands the reply over in a memory stream, runs the split, and then reads back
 * every file in the temporary directory. Each test compares that map with the exact files and
 * contents it expects, or checks the warnings and errors that were logged. Between them, the tests
 * cover line ends, markers that are missing or repeated, names that would climb out of the folder,
 * failed writes, and bad settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Deep enough that a name climbing out of Base still lands inside the test's folder, where
// the walk sees it.
const std::string PrefDir = "home/player/games/pref/";
// Every expected path starts here. Texts, below it, is where most sections are expected to land.
const std::string Base = PrefDir + "Translations/ENU/";
const std::string Texts = Base + "Interface/Texts/__ENU/";

// The last line also gets lineEnd, so each joined reply ends with a line end, as the expected file
// contents do.
std::string Join(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// Every file under the folder, by its path relative to it, with its content.
std::map<std::string, std::string> Files(const std::string& folder) {
  // A sorted map lets EXPECT_EQ compare results whatever order the directory walk yields. Keys are
  // relative to the temporary directory, so they begin with PrefDir, as in
  // "home/player/games/pref/Translations/ENU/...".
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Directories are skipped, so a folder that exists but holds no file adds no entry.
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(file), {});
  }
  return files;
}

class TranslationSplitter : public ::testing::Test {
protected:
  TranslationSplitter() {
    // Rooting the pref folder in the temporary directory keeps every write inside it, where Files
    // can see it.
    Game.Services.CurrentPrefDir = Dir / PrefDir;
    Game.Services.LanguageFolder = "ENU";
    Game.Services.GameId = "Gloamcrest";
  }

  // Splits the reply, handed over as the translation download does: read to its end.
  std::map<std::string, std::string> Split(const std::string& reply) {
    TMemoryStream stream(reply);
    // The position is left at the end, as after a download. A split that read only from the
    // current position would find nothing.
    stream.SetPosition(stream.Size());
    Game.SaveToBuildFolder(stream);
    return Files(Dir.Path());
  }

  TempDir Dir;
  LogCapture Log;
  TGame Game;
};

// Covers each section kind once. It also has a stray line between dialogs that no expected file
// contains.
const std::vector<std::string> FullReply = {
    "<Translation>",
    R"(<WordsLNG FileName="WordsLNG.xml">)",
    "<Words>",
    "<w n=\"Key\">Key &amp; lock</w>",
    "</Words>",
    "</WordsLNG>",
    R"(<StoryBook FileName="StoryBook.xml">)",
    "<Book>Tom&apos;s &lt;diary&gt;</Book>",
    "</StoryBook>",
    R"(<RSGameConstants FileName="RSGameConstants.txt">)",
    "Hello=&quot;Hi&quot;",
    "</RSGameConstants>",
    R"(<Interface FileName="Gloamcrest.li">)",
    "<o>&amp;</o>",
    "</Interface>",
    "<Dialogs>",
    R"(<Dialog FileName="d_s1_intro.txt">)",
    "Masha: &lt;whispers&gt;",
    "Victor: Go.",
    "</Dialog>",
    "a line between dialogs",
    R"(<Dialog FileName="LevelHints.txt">)",
    "Look closer &amp; find it.",
    "</Dialog>",
    "</Dialogs>",
    "<Quests>",
    R"(<Quest FileName="q_find_key.txt">)",
    "Find the &quot;key&quot;",
    "</Quest>",
    "</Quests>",
    "</Translation>",
};

// Whatever line end the reply used, every output line ends in CRLF. WordsLNG.xml and the Interface
// file keep &amp; as written, while the other sections decode their entities. StoryBook.xml also
// keeps its own end line. A dialog named d_s1_intro goes to History/s1_intro, while LevelHints and
// the quest go to Texts.
const std::map<std::string, std::string> FullReplyFiles = {
    {Texts + "WordsLNG.xml", "<Words>\r\n<w n=\"Key\">Key &amp; lock</w>\r\n</Words>\r\n"},
    {Texts + "StoryBook.xml", "<Book>Tom's <diary></Book>\r\n</StoryBook>\r\n"},
    {Texts + "RSGameConstants.txt", "Hello=\"Hi\"\r\n"},
    {Base + "Interface/Interface/__ENU/Gloamcrest.li", "<o>&amp;</o>\r\n"},
    {Base + "History/s1_intro/__ENU/d_s1_intro.txt", "Masha: <whispers>\r\nVictor: Go.\r\n"},
    {Texts + "LevelHints.txt", "Look closer & find it.\r\n"},
    {Texts + "q_find_key.txt", "Find the \"key\"\r\n"},
};

}  // namespace

TEST_F(TranslationSplitter, WritesEverySectionWhateverTheLineEnds) {
  for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(testing::PrintToString(lineEnd));
    // Clearing the tree stops files from the previous pass from satisfying this one.
    std::filesystem::remove_all(Dir / "home");
    EXPECT_EQ(Split(Join(FullReply, lineEnd)), FullReplyFiles);
  }
  EXPECT_EQ(Log.Log().ErrorsCount, 0);
  EXPECT_EQ(Log.Log().WarningsCount, 0);
}

TEST_F(TranslationSplitter, ReplyWithoutMarkersCreatesOnlyTheBaseFolder) {
  // A lone "<Words>" is not a section start, so nothing is written. The Base folder is still made
  // but holds no file.
  EXPECT_TRUE(Split("nothing to split\r\n<Words>\r\n").empty());
  EXPECT_TRUE(std::filesystem::is_directory(Dir / Base));
}

TEST_F(TranslationSplitter, SingleFileSectionsTakeTheLastStartBeforeTheFirstEnd) {
  const auto files = Split(Join({
      R"(<WordsLNG FileName="WordsLNG.xml">)", "first", R"(<WordsLNG FileName="WordsLNG.xml">)", "second",
      "</WordsLNG>", "after", "</WordsLNG>",
      // No end line: skipped.
      R"(<RSGameConstants FileName="RSGameConstants.txt">)", "never written",
      // The scan stops at the first end line, so a start after it does not count.
      "</StoryBook>", R"(<StoryBook FileName="StoryBook.xml">)", "late", "</StoryBook>",
  }));
  EXPECT_EQ(files, (std::map<std::string, std::string>{{Texts + "WordsLNG.xml", "second\r\n"}}));
}

TEST_F(TranslationSplitter, DialogEndBeforeAnyStartWritesAnUnnamedFile) {
  const auto files = Split(Join({"<Dialogs>", "orphan &amp; line", "</Dialog>", "</Dialogs>", "ignored"}));
  // With no start line the name is empty, which yields ".txt" directly under History/__ENU.
  EXPECT_EQ(files, (std::map<std::string, std::string>{{Base + "History/__ENU/.txt", "orphan & line\r\n"}}));
}

// Dialog and quest names used to become path parts as they stood, so a reply could write
// files anywhere on the disk.
TEST_F(TranslationSplitter, RefusesNamesThatAreNotPlain) {
  // Covers climbs with either slash, absolute and drive paths, trailing dots, and climbs hidden
  // after the d_ or Level prefixes.
  for (const char* name : {"..\\..\\x", "/etc/x", "a/../../b", "C:\\x", "xx..", "../../../../../../escaped",
                           "d_../../../../../escaped", "d_s1\\..\\..\\..\\..\\..\\escaped",
                           "Level/../../../../../../escaped"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(Dir / "home");
    // A fresh capture per name keeps the counts for each pass. The two expected warnings are one
    // for the dialog name and one for the quest name.
    LogCapture log;
    const std::string dialog = std::string(R"(<Dialog FileName=")") + name + R"(.txt">)";
    const std::string quest = std::string(R"(<Quest FileName=")") + name + R"(.txt">)";
    const auto files = Split(Join({"<Dialogs>", dialog, "refused", "</Dialog>", R"(<Dialog FileName="d_s2.txt">)",
                                   "kept", "</Dialog>", "</Dialogs>", "<Quests>", quest, "refused", "</Quest>",
                                   "</Quests>"}));
    EXPECT_EQ(files, (std::map<std::string, std::string>{{Base + "History/s2/__ENU/d_s2.txt", "kept\r\n"}}));
    EXPECT_TRUE(log.Contains(std::string("TGame.SaveToBuildFolder - refused the name \"") + name + "\""));
    EXPECT_EQ(log.Log().WarningsCount, 2);
    EXPECT_EQ(log.Log().ErrorsCount, 0);
  }
}

TEST_F(TranslationSplitter, FailedWriteStopsTheSplitAndKeepsEarlierFiles) {
  // A plain file where the Interface folder must be created makes that write fail. The three
  // sections before Interface in FullReply are already written, and nothing after it is.
  std::filesystem::create_directories(Dir / (Base + "Interface"));
  Dir.WriteFile(Base + "Interface/Interface", "a file where the interface folder goes");
  const auto files = Split(Join(FullReply));
  EXPECT_EQ(files, (std::map<std::string, std::string>{
                       {Base + "Interface/Interface", "a file where the interface folder goes"},
                       {Texts + "WordsLNG.xml", FullReplyFiles.at(Texts + "WordsLNG.xml")},
                       {Texts + "StoryBook.xml", FullReplyFiles.at(Texts + "StoryBook.xml")},
                       {Texts + "RSGameConstants.txt", FullReplyFiles.at(Texts + "RSGameConstants.txt")},
                   }));
  EXPECT_EQ(Log.Log().ErrorsCount, 1);
  EXPECT_TRUE(Log.Contains("TGame.SaveToBuildFolder"));
}

TEST_F(TranslationSplitter, WritesNothingWithoutAPlaceOfItsOwn) {
  struct Case {
    const char* PrefDir;
    const char* Language;
  };
  // Cases: no pref folder, an empty language, a language that climbs out, and "." as the language.
  // Each must log one error and write nothing.
  for (const Case& c : {Case{"", "ENU"}, Case{"pref/", ""}, Case{"pref/", "../ENU"}, Case{"pref/", "."}}) {
    SCOPED_TRACE(std::string(c.PrefDir) + "|" + c.Language);
    LogCapture log;
    // An empty PrefDir becomes an empty path, not the temporary directory itself.
    Game.Services.CurrentPrefDir = *c.PrefDir ? Dir / c.PrefDir : "";
    Game.Services.LanguageFolder = c.Language;
    EXPECT_TRUE(Split(Join(FullReply)).empty());
    EXPECT_EQ(log.Log().ErrorsCount, 1);
  }
}
