/*
 * Checks three things: reading GameParams.xml, the preference log's filtering under
 * DetalizationMode 0, and ChoosePreferenceFolder. The params table feeds plain and scrambled
 * documents, wrong roots, broken XML and bad values to LoadGameParams. It then compares the main
 * unit's globals with either the file's values or the defaults 2, 10000, 10000 and 60000.
 * ChoosePreferenceFolder is given a lookup function in place of the environment. Each row sets the
 * static pointers that function reads, then checks the folder returned, the failure path and,
 * where several spellings stand, the reason reported for the choice.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/ZanCrypt.h"
#include "shell/MainUnit.h"
#include "platform/Paths.h"
#include "shell/ShellTestSupport.h"
#include "support/TempDir.h"

namespace {

// Runs the text through CryptStream with ShellScrambleKey into a memory stream and returns its
// bytes. The table uses this to check that the scrambled form of a document reads the same as the
// plain one.
std::string Scrambled(const std::string& text) {
  TMemoryStream source(text), dest;
  CryptStream(source, dest, ShellScrambleKey);
  return std::string(reinterpret_cast<const char*>(dest.Memory()), dest.Size());
}

// Every value here differs from its default, so a row that reads this document proves each field
// was taken from the file.
const std::string Full =
    "<GamePlayParams><MusicInTitle StartPattern=\"7\">T.ogg</MusicInTitle><DetalizationMode>1</DetalizationMode>"
    "<HintRestorationTime>500</HintRestorationTime><SkipRestorationTime>700</SkipRestorationTime>"
    "<AutomaticHintRestorationTime>900</AutomaticHintRestorationTime></GamePlayParams>";

}  // namespace

class TZanGameEngineParams : public ShellTest {};

// A wrong root, broken XML, a missing file or a restoration time of 0 all leave the defaults in
// place, and none of them logs a warning. A detail level of 0 is kept. A bad detail value such as
// 2x is logged and left at 2, while the file's other values, such as Skip 3, are still read.
TEST_F(TZanGameEngineParams, GameParamsFileTable) {
  const struct {
    const char* Name;
    std::string Bytes;  // empty: no file
    std::string Music;
    int32_t Detail;
    int32_t Hint;
    int32_t Skip;
    int32_t Automatic;
    const char* Logged;  // a warning or error, or nullptr
  } cases[] = {
      {"plain", Full, "T.ogg", 1, 500, 700, 900, nullptr},
      {"scrambled", Scrambled(Full), "T.ogg", 1, 500, 700, 900, nullptr},
      {"other root", "<Params><HintRestorationTime>5</HintRestorationTime></Params>", "", 2, 10000, 10000, 60000,
       nullptr},
      {"malformed", "<GamePlayParams><HintRestorationTime>5</Hint", "", 2, 10000, 10000, 60000, nullptr},
      {"missing", "", "", 2, 10000, 10000, 60000, nullptr},
      {"time 0", "<GamePlayParams><HintRestorationTime>0</HintRestorationTime></GamePlayParams>", "", 2, 10000,
       10000, 60000, nullptr},
      {"detail 0", "<GamePlayParams><DetalizationMode>0</DetalizationMode></GamePlayParams>", "", 0, 10000, 10000,
       60000, nullptr},
      {"detail 2x", "<GamePlayParams><DetalizationMode>2x</DetalizationMode><SkipRestorationTime>3</SkipRestorationTime></GamePlayParams>",
       "", 2, 10000, 3, 60000, "TZanGameEngine.LoadGameParams (GP) - DetalizationMode is not a whole number from 0 to 255: 2x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    if (!c.Bytes.empty()) dir.WriteFile("GameParams.xml", c.Bytes);
    // The results live in globals shared across rows, so each row starts from their defaults.
    ResetMainUnitVariables();
    LogCapture log;
    TZanGameEngine window(dir.Path(), Clock);
    // The file is written as GameParams.xml but opened as gameparams.XML, so the lookup must
    // ignore letter case. A missing file is asked for by its exact name.
    window.LoadGameParams(c.Bytes.empty() ? dir / "GameParams.xml" : dir / "gameparams.XML");
    EXPECT_EQ(TitleMusic, c.Music);
    EXPECT_EQ(LogDetalizationMode, c.Detail);
    EXPECT_EQ(HintRestorationTime, c.Hint);
    EXPECT_EQ(SkipRestorationTime, c.Skip);
    EXPECT_EQ(AutomaticHintRestorationTime, c.Automatic);
    if (c.Logged != nullptr) {
      std::string expected = c.Logged;
      // GP in the expected text stands where the path is printed, as it was passed to
      // LoadGameParams.
      expected.replace(expected.find("GP"), 2, dir / "gameparams.XML");
      EXPECT_TRUE(log.Contains(expected));
    } else {
      EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);
    }
  }
}

// With DetalizationMode 0 taken from the content's params, the warning stays out of the preference
// log and only the message is written.
TEST_F(TZanGameEngineParams, DetalizationModeZeroWritesOnlyPlainMessagesToThePreferenceLog) {
  ShellContentOptions options;
  options.GameParams = ShellContent::GameParamsXml("0");
  ShellContent content(options);
  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  // A terminated window would mean FormCreate stopped before the log was set up.
  ASSERT_FALSE(window.Terminated());
  LogEngine().AddWarning("a warning");
  LogEngine().AddMessage("a message");
  const std::vector<std::string> log = PreferenceLog();
  EXPECT_EQ(log, std::vector<std::string>{"a message"});
}

namespace {

// The environment the preference folder is chosen from, one table row at a time.
struct FakeEnvironment {
  // Lookup answers APPDATA, XDG_DATA_HOME and HOME from these three pointers and null for any
  // other name; each table row sets them before calling.
  static inline const char* AppData = nullptr;
  static inline const char* DataHome = nullptr;
  static inline const char* Home = nullptr;
  static const char* Lookup(const char* name) {
    const std::string key = name;
    return key == "APPDATA" ? AppData : key == "XDG_DATA_HOME" ? DataHome : key == "HOME" ? Home : nullptr;
  }
};

}  // namespace

// APPDATA comes first and adds My Games. XDG_DATA_HOME is used only when absolute, and a relative
// one falls through to HOME/.local/share. An empty APPDATA counts as unset. With nothing set, the
// program folder is used. A folder that cannot be made falls back to the program folder, and the
// path tried is reported in failed. If the program folder is missing too, the result is empty and
// failed names it.
TEST(ChoosePreferenceFolder, FollowsTheEnvironmentAndFallsBackToTheProgramFolder) {
  TempDir dir;
  // A plain file, so file/below can never be made as a folder.
  dir.WriteFile("file", "x");
  const std::string root = dir.Path();
  const std::string appData = root + "AppData";
  const std::string dataHome = root + "data";
  const std::string home = root + "home";
  const std::string blocked = root + "file/below";
  const std::string exeDir = root;
  const struct {
    const char* Name;
    const char* AppData;
    const char* DataHome;
    const char* Home;
    std::string ExeDir;
    std::string Expected;  // empty: none
    std::string Failed;
  } cases[] = {
      {"APPDATA", appData.c_str(), dataHome.c_str(), home.c_str(), exeDir,
       appData + "/My Games/Corvidane/Gloamcrest/", ""},
      {"XDG absolute", nullptr, dataHome.c_str(), home.c_str(), exeDir, dataHome + "/Corvidane/Gloamcrest/", ""},
      {"XDG relative", nullptr, "relative/data", home.c_str(), exeDir, home + "/.local/share/Corvidane/Gloamcrest/",
       ""},
      {"HOME only", "", nullptr, home.c_str(), exeDir, home + "/.local/share/Corvidane/Gloamcrest/", ""},
      {"none", nullptr, nullptr, nullptr, exeDir, exeDir, ""},
      {"unmakeable", blocked.c_str(), nullptr, nullptr, exeDir, exeDir, blocked + "/My Games/Corvidane/Gloamcrest/"},
      {"unmakeable, program folder missing", blocked.c_str(), nullptr, nullptr, root + "missing/", "",
       root + "missing/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeEnvironment::AppData = c.AppData;
    FakeEnvironment::DataHome = c.DataHome;
    FakeEnvironment::Home = c.Home;
    std::string failed;
    const std::string folder = ChoosePreferenceFolder(&FakeEnvironment::Lookup, c.ExeDir, "Corvidane", "Gloamcrest", failed);
    EXPECT_EQ(folder, c.Expected);
    EXPECT_EQ(failed, c.Failed);
    // Only a folder made under the environment is checked for mode 0700; the program folder is not
    // one the call creates.
    if (!folder.empty() && folder != exeDir) {
      struct stat info {};
      ASSERT_EQ(stat(folder.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
  }
}

// A preference folder restored from a disk that ignores letter case as "corvidane/gloamcrest"
// was not found: the game made "Corvidane/Gloamcrest" beside it and started with no player.
// Where several spellings stand, the one holding the players wins, then the program's own
// spelling, then the first listed, and the log says which was taken and why.
// A link to nothing under another spelling was followed as if it were the folder: none could
// be made there, and the game kept its options and saves in the program's folder.
TEST(ChoosePreferenceFolder, FindsTheFolderUnderAnySpellingAndSaysWhichOfSeveralItTakes) {
  // A link to nothing or a plain file under another spelling is passed over, and the program's
  // spelling is made. A link to a real folder is followed: corvidane -> ../elsewhere resolves
  // beside My Games, and the path is returned through the link. Among several spellings, the one
  // holding players wins first, then the program's own spelling, then the first the directory
  // lists.
  const struct {
    const char* Name;
    // Below APPDATA; "+" at the end: it holds Players.dat; " (file)" at the end: a plain file;
    // "link -> target": a symbolic link.
    std::vector<std::string> Folders;
    std::string Taken;
    const char* Why;  // nullptr: one spelling, nothing said
  } cases[] = {
      {"a link to nothing as the game's folder", {"My Games/Corvidane/", "My Games/Corvidane/gloamcrest -> gone"},
       "My Games/Corvidane/Gloamcrest/", nullptr},
      {"a link to nothing as the studio's folder", {"My Games/", "My Games/corvidane -> gone"},
       "My Games/Corvidane/Gloamcrest/", nullptr},
      {"a file as the game's folder", {"My Games/Corvidane/", "My Games/Corvidane/gloamcrest (file)"},
       "My Games/Corvidane/Gloamcrest/", nullptr},
      {"a link to a folder", {"elsewhere/gloamcrest/+", "My Games/", "My Games/corvidane -> ../elsewhere"},
       "My Games/corvidane/gloamcrest/", nullptr},
      {"none yet", {}, "My Games/Corvidane/Gloamcrest/", nullptr},
      {"restored in lower case", {"my games/corvidane/gloamcrest/+"}, "my games/corvidane/gloamcrest/", nullptr},
      {"the studio's folder only", {"My Games/corvidane/"}, "My Games/corvidane/Gloamcrest/", nullptr},
      {"made anew beside the players",
       {"My Games/Corvidane/Gloamcrest/", "My Games/corvidane/gloamcrest/+"},
       "My Games/corvidane/gloamcrest/",
       "the one holding Players.dat"},
      {"both with players", {"My Games/Corvidane/Gloamcrest/+", "My Games/corvidane/gloamcrest/+"},
       "My Games/Corvidane/Gloamcrest/", "the program's own spelling"},
      {"neither with players", {"My Games/corvidane/gloamcrest/", "My Games/Corvidane/Gloamcrest/"},
       "My Games/Corvidane/Gloamcrest/", "the program's own spelling"},
      {"two others", {"My Games/corvidane/gloamcrest/+", "My Games/CORVIDANE/gloamcrest/+"},
       "My Games/CORVIDANE/gloamcrest/", "the first as the folder lists them"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const std::string appData = dir.Path() + "AppData";
    // Each entry is read as a link, a plain file or a folder, in that order of checks.
    for (std::string folder : c.Folders) {
      if (const size_t arrow = folder.find(" -> "); arrow != std::string::npos) {
        const std::string link = appData + "/" + folder.substr(0, arrow);
        // The link target is relative, so it resolves from the link's own folder.
        ASSERT_EQ(::symlink(folder.substr(arrow + 4).c_str(), link.c_str()), 0) << link;
        continue;
      }
      if (folder.ends_with(" (file)")) {
        // Seven characters is the length of " (file)".
        dir.WriteFile("AppData/" + folder.substr(0, folder.size() - 7), "not a folder");
        continue;
      }
      const bool players = folder.back() == '+';
      if (players) folder.pop_back();
      ASSERT_TRUE(plat::ForceDirectories(appData + "/" + folder));
      // Written as players.DAT, so finding Players.dat must ignore letter case.
      if (players) dir.WriteFile("AppData/" + folder + "players.DAT", "<Root/>");
    }
    FakeEnvironment::AppData = appData.c_str();
    FakeEnvironment::DataHome = nullptr;
    FakeEnvironment::Home = nullptr;
    std::string failed;
    std::string choice;
    const std::string folder =
        ChoosePreferenceFolder(&FakeEnvironment::Lookup, dir.Path(), "Corvidane", "Gloamcrest", failed, &choice);
    EXPECT_EQ(folder, appData + "/" + c.Taken);
    // The folder returned must exist afterwards, whether it was found or made.
    EXPECT_TRUE(plat::DirectoryExists(folder));
    EXPECT_TRUE(failed.empty());
    if (c.Why == nullptr) {
      EXPECT_EQ(choice, "");
    } else {
      // The report names the spellings that stand, then the one taken and why. With a single
      // spelling it stays empty.
      EXPECT_TRUE(choice.starts_with("the preference folder stands as " + appData + "/")) << choice;
      EXPECT_TRUE(choice.ends_with("; " + folder + " is taken, " + c.Why)) << choice;
    }
  }
}
