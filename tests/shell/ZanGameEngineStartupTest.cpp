#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "core/InternetTranslate.h"
#include "core/ZanPropertyHolder.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Display.h"
#include "platform/LockFile.h"
#include "shell/MainUnit.h"
#include "shell/ShellEntry.h"
#include "platform/Paths.h"
#include "shell/ShellTestSupport.h"
#include "support/TitleContent.h"

namespace {

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FilesWithBytesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename()] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "(not a file)";
  return files;
}

// Where each of texts stands in messages, in the order of texts; -1 when missing.
std::vector<long> Positions(const std::vector<std::string>& messages, const std::vector<std::string>& texts) {
  std::vector<long> positions;
  for (const std::string& text : texts) {
    const auto found = std::find(messages.begin(), messages.end(), text);
    positions.push_back(found == messages.end() ? -1 : found - messages.begin());
  }
  return positions;
}

}  // namespace

class TZanGameEngineStartup : public ShellTest {};

TEST_F(TZanGameEngineStartup, CreatesResourcesInOrderAndKeepsSettingsInThePreferenceFolder) {
  ShellContentOptions options;
  options.GameParams = ShellContent::GameParamsXml("3");
  const std::string end = "</GamePlayParams>";
  options.GameParams.insert(options.GameParams.size() - end.size(),
                            "<HintRestorationTime>4000</HintRestorationTime><SkipRestorationTime>6000</SkipRestorationTime>");
  ShellContent content(options);
  const std::set<std::string> before = FilesIn(content.ExeDir());
  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  ASSERT_FALSE(window.Terminated());
  EXPECT_TRUE(Boxes.empty());

  const std::string prefDir = PrefDir(content);
  EXPECT_EQ(window.CurrentPrefDir, prefDir);
  const std::vector<std::string> steps = {
      "Start", "CurrentPrefDir=" + prefDir, "TZanGameEngine.CreateResources - Start", "Options Init - Done",
      "GameFolder Create " + content.ExeDir() + "game.zxc", "TZanGameEngine.LoadOptions () - Done",
      "TZanGameEngine.SaveOptions - Done", "TZanGameEngine.LoadPlayers - Done",
      "TZanGameEngine.ChangeWindowAccordingDirectDrawMode - Done", "TZanGameEngine.CreateMainSurfaces - Done",
      "SurfaceEngine Init - Done", "Create Main Engine - Done", "LoadInterface - Done", "LoadFonts - Done",
      "TZanGameEngine.CreateResources - Done", "TZanGameEngine.FormCreate - Done"};
  const std::vector<long> positions = Positions(PreferenceLog(), steps);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i]);
    EXPECT_GE(positions[i], 0);
    if (i > 0) {
      EXPECT_GT(positions[i], positions[i - 1]);
    }
  }

  // Everything the window keeps is made, and the game reaches it through its services.
  ASSERT_NE(Game, nullptr);
  EXPECT_EQ(Game->GameName, "Gloamcrest");
  EXPECT_EQ(Game->Shell, &window);
  EXPECT_EQ(Game->Services.SurfaceEngine, window.SurfaceEngine.get());
  EXPECT_EQ(Game->Services.SoundEngine, SoundEngine.get());
  EXPECT_EQ(Game->Services.CurrentPrefDir, prefDir);
  EXPECT_EQ(Game->Services.HintRestorationTime, 4000);
  EXPECT_EQ(Game->Services.SkipRestorationTime, 6000);
  EXPECT_EQ(Game->Services.SoundVolume, &SoundVolume);
  EXPECT_TRUE(window.FromFileFolder);
  EXPECT_EQ(MusicVolume, 70);
  EXPECT_EQ(SoundVolume, 80);
  ASSERT_EQ(MusicPatterns.size(), 2u);
  EXPECT_EQ(MusicPatterns[1].Name, "Episode");
  EXPECT_EQ(MusicPatterns[1].ID, "2");
  EXPECT_EQ(TitleMusic, "Title.ogg");
  EXPECT_EQ(StartPattern, "1");
  EXPECT_EQ(window.Window->Title(), "Gloamcrest: Inkmire");
  EXPECT_EQ(window.LoadingLevelIndex, window.InterfaceEngine->GetObjectIndexByName("WLoadingLevel"));
  EXPECT_GE(window.LoadingLevelIndex, 0);
  EXPECT_NE(window.InterfaceEngine->GetObjectByName("WLoading"), nullptr);
  EXPECT_EQ(window.InterfaceEngine->MainForm, &window.Handlers);
  // The players' and high-score grids are kept; the scene viewer's only under "-c".
  EXPECT_EQ(static_cast<TZanObject*>(window.PlayersGrid), window.InterfaceEngine->GetObjectByName("WChangePlayer_GPlayers"));
  EXPECT_NE(window.PlayersGrid, nullptr);
  EXPECT_EQ(window.HistoryGrid, nullptr);
  EXPECT_NE(window.HighScoreGrid, nullptr);

  TZanSurfaceEngine& surfaces = *window.SurfaceEngine;
  for (const char* name : {"Cursor.png", "MemorySurface", "BackGround", "MemorySurfaceTemp", "Video", "BackGroundProc",
                           "TahomaBold.png", "ZanImpact17.png"})
    EXPECT_GE(surfaces.GetSurfaceIndexByName(name), 0) << name;

  // Settings and the log go to the preference folder; beside the program nothing is added.
  EXPECT_TRUE(plat::FileExists(prefDir + "options.cfg"));
  EXPECT_TRUE(plat::FileExists(prefDir + "Gloamcrest.log"));
  std::set<std::string> after = FilesIn(content.ExeDir());
  after.erase("Log.txt");
  EXPECT_EQ(after, before);

  window.FormDestroy();
  EXPECT_EQ(Game, nullptr);
  EXPECT_EQ(SoundEngine, nullptr);
  EXPECT_EQ(window.SurfaceEngine, nullptr);
  EXPECT_TRUE(window.StateMethodTable.empty());
}

// The translation stub had no test: the window makes the one instance, idle, and frees it.
TEST_F(TZanGameEngineStartup, TheTranslationStubLivesAsLongAsTheWindowAndDoesNothing) {
  ShellContent content;
  TZanGameEngine& window = MakeWindow(content);
  EXPECT_EQ(InternetTranslate, nullptr);
  window.FormCreate();
  ASSERT_NE(InternetTranslate, nullptr);
  EXPECT_EQ(InternetTranslate->Active, 0);
  InternetTranslate->Start();
  InternetTranslate->Stop();
  EXPECT_EQ(InternetTranslate->Active, 0);
  window.FormDestroy();
  EXPECT_EQ(InternetTranslate, nullptr);
}

TEST_F(TZanGameEngineStartup, MissingPackedFileStopsWithExitCodeOneAndSaysSo) {
  ShellContentOptions options;
  options.PackedFile = false;
  ShellContent content(options);
  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  EXPECT_TRUE(window.Terminated());
  EXPECT_EQ(window.ExitCode(), ExitMissingPackedFile);
  const std::string text = content.ExeDir() + "game.zxc - file not exist";
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, "Gloamcrest");
  EXPECT_EQ(Boxes[0].Text, text);
  const std::vector<std::string> log = PreferenceLog();
  EXPECT_NE(std::find(log.begin(), log.end(), text), log.end());
  // Nothing after the packed file is made, and nothing else runs.
  EXPECT_EQ(Game, nullptr);
  EXPECT_EQ(window.SurfaceEngine, nullptr);
  EXPECT_EQ(std::find(log.begin(), log.end(), "TZanGameEngine.FormCreate - Done"), log.end());
  window.FormDestroy();
}

// A damaged game.zxc used to start a game without content, and the options it could not read a
// template for were written back empty: volumes and the next player id were lost.
TEST_F(TZanGameEngineStartup, DamagedPackedFileStopsLikeAMissingOneAndLeavesTheOptionsAlone) {
  const std::string options =
      "<Root CurrentState=\"0\"><State Name=\"Options\"><Version>1</Version><MusicVolume>33</MusicVolume>"
      "<Player_id>7</Player_id></State></Root>";
  const struct {
    const char* Name;
    std::function<std::string(const std::string&)> Damage;
    const char* Reason;
  } cases[] = {
      {"empty", [](const std::string&) { return std::string(); }, "not a packed data file"},
      {"a label and little else", [](const std::string& bytes) { return bytes.substr(0, 5); },
       "too short for a packed data file"},
      {"cut to 10 %", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 10); },
       "its directory is cut short"},
      {"zeros", [](const std::string& bytes) { return std::string(bytes.size(), '\0'); }, "not a packed data file"},
      // The directory reads, but not one entry's data is there.
      {"cut after the directory",
       [](const std::string& bytes) {
         const size_t count = static_cast<uint8_t>(bytes[4]) | (static_cast<uint8_t>(bytes[5]) << 8);
         return bytes.substr(0, 8 + 48 * count);
       },
       "OptionsTemplate.xml cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ShellContent content;
    const std::string packed = content.ExeDir() + "game.zxc";
    content.WriteBeside("game.zxc", c.Damage(ReadFileBytes(packed)));
    const std::string prefDir = PrefDir(content);
    WriteFileBytes(prefDir + "options.cfg", options);
    Boxes.clear();
    TZanGameEngine& window = MakeWindow(content);
    window.FormCreate();
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(window.ExitCode(), ExitMissingPackedFile);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text.rfind(packed + " - file damaged: ", 0), 0u) << Boxes[0].Text;
    EXPECT_NE(Boxes[0].Text.find(c.Reason), std::string::npos) << Boxes[0].Text;
    EXPECT_EQ(Game, nullptr);
    EXPECT_EQ(ReadFileBytes(prefDir + "options.cfg"), options);
    window.FormDestroy();
  }
}

// Unnamed forms after an unnamed object took each other as children, and laying the windows out
// at start-up ran until the stack was gone. An empty parent name names no form, so none is
// anyone's child and nothing has to be left out.
TEST_F(TZanGameEngineStartup, AnInterfaceFileWithUnnamedFormsStartsWithNoFormInAnother) {
  ShellContentOptions options = TitleContentOptions();
  for (auto& [name, bytes] : options.PackedFiles) {
    if (name != "Gloamcrest.li") continue;
    bytes.insert(bytes.rfind("</ZanInterface>"), "<o c=\"TZanLabel\"><p n=\"Left\">1</p></o>"
                                                 "<o c=\"TZanForm\"><p n=\"Left\">2</p></o>"
                                                 "<o c=\"TZanForm\"><p n=\"Left\">3</p></o>");
  }
  ShellContent content(options);
  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  EXPECT_FALSE(window.Terminated());
  EXPECT_TRUE(Boxes.empty());
  const std::vector<std::string> log = PreferenceLog();
  EXPECT_EQ(std::find(log.begin(), log.end(), "TZanForm.CollectChildren() -  would contain itself or nest too deep!"),
            log.end());
  window.FormDestroy();
}

TEST_F(TZanGameEngineStartup, EntryReturnsTheStartupCodeAndReadsTheViewerSwitchFirstOnly) {
  ShellContentOptions options;
  options.PackedFile = false;
  ShellContent content(options);
  Environment.Set("APPDATA", (content.Root() + "Prefs").c_str());
  const struct {
    std::vector<std::string> Arguments;
    bool Viewer;
  } cases[] = {{{}, false}, {{"-c"}, true}, {{"-x", "-c"}, false}, {{"-C"}, false}, {{"-c", "more"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments.empty() ? "none" : c.Arguments[0]);
    std::vector<std::string> storage = {"gloamcrest"};
    storage.insert(storage.end(), c.Arguments.begin(), c.Arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    EXPECT_EQ(GameMain(static_cast<int>(argv.size()), argv.data(), content.ExeDir()), ExitMissingPackedFile);
    EXPECT_EQ(HistoryViewerMode, c.Viewer);
  }
  HistoryViewerMode = false;
}

TEST_F(TZanGameEngineStartup, NoPreferenceFolderAndNoWritableProgramFolderStopsWithItsOwnCode) {
  TempDir dir;
  dir.WriteFile("file", "x");
  // A folder cannot be made below a file, and a program folder that does not exist is not writable.
  Environment.Set("APPDATA", (dir.Path() + "file/AppData").c_str());
  TZanGameEngine window(dir.Path() + "missing/", Clock);
  window.FormCreate();
  EXPECT_EQ(window.ExitCode(), ExitNoPreferenceFolder);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].Text.find(dir.Path() + "missing/"), std::string::npos);
  EXPECT_EQ(Game, nullptr);
  window.FormDestroy();
}

// The window stayed unshown until the whole load was done, so a player saw nothing at all for
// the first part of a second or more.
TEST_F(TZanGameEngineStartup, TheWindowShowsWhileTheContentLoads) {
  ShellContent content;
  TZanGameEngine& window = MakeWindow(content);
  bool shownDuringTheLoad = false;
  // The sound output opens in the middle of the load.
  window.AudioOpener = [&](std::string& error) {
    shownDuringTheLoad = window.Window != nullptr && window.Window->Visible();
    error = "no output in tests";
    return std::unique_ptr<plat::Audio>();
  };
  window.FormCreate();
  ASSERT_FALSE(window.Terminated());
  EXPECT_TRUE(shownDuringTheLoad);
  EXPECT_EQ(window.SurfaceEngine->DisplayDevice(), nullptr);  // the display still opens on activation
  window.FormDestroy();
}

// The rotation buffer, which nothing before the title uses, is made once the first frame is on
// screen instead of holding that frame back; it is the same buffer as before.
TEST_F(TZanGameEngineStartup, TheRotationBufferIsMadeOnceTheFirstFrameIsShown) {
  ShellContent content;
  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  ASSERT_FALSE(window.Terminated());
  window.FormActivate();
  ASSERT_NE(window.SurfaceEngine->DisplayDevice(), nullptr);
  bool done = false;
  window.AppIdle(done);
  EXPECT_EQ(window.SurfaceEngine->FindSurface(RotationBufferName), nullptr);
  window.AppIdle(done);
  const TZanSurface* buffer = window.SurfaceEngine->FindSurface(RotationBufferName);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->Width, 1600);
  EXPECT_EQ(buffer->Height, 1200);
  EXPECT_EQ(buffer->Kind, -2);
  EXPECT_TRUE(buffer->HasAlpha());
  window.FormDestroy();
}

TEST_F(TZanGameEngineStartup, WindowStyleFollowsTheDisplayMode) {
  ShellContent content;
  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  ASSERT_TRUE(window.Window->Valid());
  window.FullScreenMode = true;
  window.ChangeWindowAccordingDirectDrawMode();
  EXPECT_FALSE(window.Window->Bordered());
  EXPECT_TRUE(window.Window->AlwaysOnTop());
  window.FullScreenMode = false;
  window.ChangeWindowAccordingDirectDrawMode();
  EXPECT_TRUE(window.Window->Bordered());
  EXPECT_FALSE(window.Window->AlwaysOnTop());
  EXPECT_TRUE(window.Window->FixedSize());
  const plat::DisplayRect client = window.Window->ClientRectOnScreen();
  EXPECT_EQ(client.Right - client.Left, 800);
  EXPECT_EQ(client.Bottom - client.Top, 600);
}

// SIGTERM during the load used to wait for the whole load (every picture and sound, or a long
// Players.dat) before the program heard it; the load now ends at its next step, having saved
// nothing it had not finished, and the player's files stay whole.
TEST_F(TZanGameEngineStartup, ASigtermDuringTheLoadEndsItAndLeavesThePlayersFilesWhole) {
  ShellContent content;
  const std::string prefDir = PrefDir(content);
  const std::string players =
      "<Root CurrentState=\"0\">\r\n<State Name=\"Ann\"><CurrentEpisod>2</CurrentEpisod><Player_id>3</Player_id></State>\r\n"
      "</Root>\r\n";
  WriteFileBytes(prefDir + "Players.dat", players);
  WriteFileBytes(prefDir + "options.cfg",
                 "<Root CurrentState=\"0\"><State Name=\"Options\"><Version>1</Version><MusicVolume>33</MusicVolume>"
                 "</State></Root>");
  TZanGameEngine& window = MakeWindow(content);
  bool raised = false;
  // The sound output opens in the middle of the load.
  window.AudioOpener = [&](std::string& error) {
    // Without a window the signal would end the test program itself.
    if (window.Window != nullptr && window.Window->Valid()) {
      std::raise(SIGTERM);
      raised = true;
    }
    error = "no output in tests";
    return std::unique_ptr<plat::Audio>();
  };
  window.FormCreate();
  ASSERT_TRUE(raised);
  EXPECT_TRUE(window.Terminated());
  EXPECT_EQ(window.ExitCode(), 0);
  const std::vector<std::string> log = PreferenceLog();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "TZanGameEngine.CreateResources - asked to end while loading; the program ends here"),
            log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "TZanGameEngine.FormCreate - Done"), log.end());
  EXPECT_EQ(ReadFileBytes(prefDir + "Players.dat"), players);
  const std::string options = ReadFileBytes(prefDir + "options.cfg");
  EXPECT_NE(options.find("<MusicVolume>33</MusicVolume>"), std::string::npos) << options;
  window.FormDestroy();
}

// A second copy of the game on one preference folder wrote its stale players over a player the
// first had made and saved since, and both wrote one log. The other copy's lock stops the start
// before any file of the folder is read or written, and the player is told why.
TEST_F(TZanGameEngineStartup, AStartOnAFolderAnotherCopyHoldsStopsAndTouchesNothing) {
  ShellContent content;
  const std::string prefDir = PrefDir(content);
  WriteFileBytes(prefDir + "Players.dat", "<Root CurrentState=\"0\">\r\n<State Name=\"Ada\"/>\r\n</Root>\r\n");
  WriteFileBytes(prefDir + "options.cfg", "<Root CurrentState=\"0\"><State Name=\"Options\"/></Root>");
  WriteFileBytes(prefDir + "Gloamcrest.log", "the other copy's log\r\n");
  plat::LockFile otherCopy;
  std::string error;
  ASSERT_EQ(otherCopy.Take(prefDir + "Gloamcrest.lock", error), plat::LockResult::Taken) << error;
  const std::map<std::string, std::string> before = FilesWithBytesIn(prefDir);
  const std::set<std::string> programFolder = FilesIn(content.ExeDir());

  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  EXPECT_TRUE(window.Terminated());
  EXPECT_EQ(window.ExitCode(), ExitAlreadyRunning);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, "Gloamcrest");
  EXPECT_EQ(Boxes[0].Text, "Gloamcrest is already running with the options and saved games in " + prefDir +
                               " (process " + std::to_string(::getpid()) +
                               "). Only one copy can use them at a time: close it before starting another.");
  EXPECT_EQ(Game, nullptr);
  window.FormDestroy();
  Window.reset();
  EXPECT_EQ(FilesWithBytesIn(prefDir), before);
  EXPECT_EQ(FilesIn(content.ExeDir()), programFolder);

  otherCopy.Release();
  MakeWindow(content).FormCreate();
  EXPECT_FALSE(Window->Terminated());
  EXPECT_EQ(Boxes.size(), 1u);
  Window->FormDestroy();
}

// A copy ended without its shutdown (killed, or a test's restart that stands for it) must not
// keep the next start on its folder out.
TEST_F(TZanGameEngineStartup, AWindowEndedWithoutItsShutdownLeavesTheFolderToTheNextStart) {
  ShellContent content;
  MakeWindow(content).FormCreate();
  ASSERT_FALSE(Window->Terminated());
  Window.reset();
  MakeWindow(content).FormCreate();
  EXPECT_FALSE(Window->Terminated());
  EXPECT_TRUE(Boxes.empty());
  Window->FormDestroy();
}

// An odd entry under the lock's name in a folder the game writes (a folder, a link, a pipe, a
// second name of another file) let two copies run on one players file with only a log line to
// say so, and a second name of the player's own file had that file cut to the game's process id.
// The game starts as it always did, touches nothing of the entry, and tells the player once, on
// screen and on standard error.
TEST_F(TZanGameEngineStartup, AnOddEntryWhereTheLockGoesIsLeftAloneAndThePlayerIsTold) {
  const struct {
    const char* Name;
    std::function<void(const std::string& lock)> Make;
    const char* Why;
  } cases[] = {
      {"a folder", [](const std::string& lock) { ASSERT_TRUE(plat::ForceDirectories(lock)); }, "Is a directory"},
      {"a link", [](const std::string& lock) { ASSERT_EQ(::symlink("/nowhere", lock.c_str()), 0); },
       "Too many levels of symbolic links"},
      {"a pipe", [](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, "not a plain file"},
      {"a second name of another file",
       [](const std::string& lock) {
         WriteFileBytes(lock + "-notes.txt", "the player's notes");
         ASSERT_EQ(::link((lock + "-notes.txt").c_str(), lock.c_str()), 0);
       },
       "another file shares its data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ShellContent content;
    const std::string prefDir = PrefDir(content);
    const std::string lock = prefDir + "Gloamcrest.lock";
    ASSERT_TRUE(plat::ForceDirectories(prefDir));
    c.Make(lock);
    testing::internal::CaptureStderr();
    TZanGameEngine& window = MakeWindow(content);
    window.FormCreate();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(window.Terminated());
    EXPECT_TRUE(Boxes.empty());
    const std::string problem = "no lock can be made as " + lock + " (" + c.Why +
                                "): another copy of the game started on this folder would not be noticed";
    const std::vector<std::string> log = PreferenceLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "TZanGameEngine.FormCreate - " + problem), log.end())
        << ::testing::PrintToString(log);
    EXPECT_EQ(errors, "Gloamcrest: Inkmire: " + problem + "\n");
    EXPECT_EQ(window.PendingNotices,
              std::vector<std::string>{"A second copy of the game started on your saved games would not be "
                                       "noticed: Gloamcrest.lock in " + prefDir + " cannot be used (" + c.Why +
                                       "). Remove it, or play one copy at a time."});
    if (plat::FileExists(lock + "-notes.txt")) {
      EXPECT_EQ(ReadFileBytes(lock), "the player's notes");
    }
    window.PendingNotices.clear();
    window.FormDestroy();
    Window.reset();
  }
}

// A start removed every *.tmp file of the preference and news folders, the player's own among
// them, and the temporary file of a save whose own file was missing, which held the only copy of
// what was saved: the players list came up empty. A start touches only the temporary files of
// the game's own files, by their names: removed where their file stands, taken in its place where
// it is missing (for its reader to check), removed for a file made again from what the game holds.
TEST_F(TZanGameEngineStartup, AStartSettlesOnlyTheTemporaryFilesOfItsOwnSaves) {
  ShellContent content;
  const std::string prefDir = PrefDir(content);
  const std::string ada = "<Root CurrentState=\"0\">\r\n<State Name=\"Ada\"/>\r\n</Root>\r\n";
  const std::string cut = "<Root CurrentState=\"0\"><Sta";
  const std::string score =
      "<High name=\"Ann\" Message=\"\" score=\"5\" Ultimate=\"0\" Caps=\"\" Id=\"1\" Submit=\"0\" />\r\n";
  const std::map<std::string, std::string> before = {
      {"Players.dat.tmp", ada},                  // alone: taken
      {"HIGHSCORES.dat.tmp", score},             // alone, in the spelling it was found by: taken
      {"options.cfg.tmp", cut},                  // alone: taken, then set aside by its reader
      {"CurrentSurfaces.log.tmp", "a listing"},  // made again on request: removed
      {"NEWs/new1.xml", "<N I=\"1\"/>"},
      {"NEWs/new1.xml.tmp", "<N I=\"1\"><P"},  // beside its file: removed
      {"NEWs/new2.xml.tmp", "<N I=\"2\"/>"},   // alone: taken
      {"NEWs/dot.png.tmp", "a cut picture"},   // cached from its item: removed
      {"notes.tmp", "the player's notes"},     // none of the game's
      {"Players.dat.TMP", "not a save's"},
      {"kept.tmp/inside", "x"}};
  for (const auto& [name, bytes] : before) WriteFileBytes(prefDir + name, bytes);
  ASSERT_EQ(::symlink((prefDir + "notes.tmp").c_str(), (prefDir + "CurrentMusicAndSounds.log.tmp").c_str()), 0);

  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  ASSERT_FALSE(window.Terminated());
  const std::string left = ", left by a save that did not end";
  const std::vector<std::string> expected = {
      "removed " + prefDir + "CurrentSurfaces.log.tmp" + left,
      prefDir + "HIGHSCORES.dat.tmp" + left + ", is taken as " + prefDir + "HIGHSCORES.dat, which was missing",
      prefDir + "Players.dat.tmp" + left + ", is taken as " + prefDir + "Players.dat, which was missing",
      prefDir + "options.cfg.tmp" + left + ", is taken as " + prefDir + "options.cfg, which was missing",
      "removed " + prefDir + "NEWs/dot.png.tmp" + left,
      "removed " + prefDir + "NEWs/new1.xml.tmp" + left,
      prefDir + "NEWs/new2.xml.tmp" + left + ", is taken as " + prefDir + "NEWs/new2.xml, which was missing"};
  std::vector<std::string> settled;
  for (const std::string& line : PreferenceLog())
    if (line.find(left) != std::string::npos) settled.push_back(line.substr(line.find(" - ") + 3));
  EXPECT_EQ(settled, expected);

  std::map<std::string, std::string> after = FilesWithBytesIn(prefDir);
  for (const char* made : {"Gloamcrest.log", "Gloamcrest.lock", "options.cfg", "NEWs"}) after.erase(made);
  EXPECT_EQ(after, (std::map<std::string, std::string>{{"HIGHSCORES.dat", score},
                                                       {"Players.dat", ada},
                                                       {"Players.dat.TMP", "not a save's"},
                                                       {"kept.tmp", "(not a file)"},
                                                       {"notes.tmp", "the player's notes"},
                                                       {"options.cfg.bad", cut},
                                                       {"CurrentMusicAndSounds.log.tmp", "the player's notes"}}));
  EXPECT_EQ(FilesWithBytesIn(prefDir + "NEWs"),
            (std::map<std::string, std::string>{{"new1.xml", "<N I=\"1\"/>"}, {"new2.xml", "<N I=\"2\"/>"}}));
  EXPECT_EQ(PlayersHolder->FindStateByIndex(0), "Ada");
  window.FormDestroy();
}

// A news folder that is a link leads to a folder that is not the game's: nothing in it is touched.
TEST_F(TZanGameEngineStartup, AStartNeverSettlesANewsFolderThatIsALink) {
  ShellContent content;
  const std::string prefDir = PrefDir(content);
  const std::string elsewhere = content.Root() + "Elsewhere/";
  WriteFileBytes(elsewhere + "new1.xml", "<N I=\"1\"/>");
  WriteFileBytes(elsewhere + "new1.xml.tmp", "another program's");
  WriteFileBytes(elsewhere + "new2.xml.tmp", "another program's");
  ASSERT_TRUE(plat::ForceDirectories(prefDir));
  ASSERT_EQ(::symlink(elsewhere.c_str(), (prefDir + "NEWs").c_str()), 0);
  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  ASSERT_FALSE(window.Terminated());
  EXPECT_EQ(FilesWithBytesIn(elsewhere), (std::map<std::string, std::string>{{"new1.xml", "<N I=\"1\"/>"},
                                                                             {"new1.xml.tmp", "another program's"},
                                                                             {"new2.xml.tmp", "another program's"}}));
  window.FormDestroy();
}

// A start without the folder's lock settled nothing: Players.dat missing and Players.dat.tmp
// holding the only copy of the players (a first save cut short), the players were not read, and the
// first save of a new player removed that file. Without the lock another copy may be in the
// middle of a save, so nothing is removed; but a missing file of the game's own is taken from its
// temporary file, which keeps its own name as well, and an empty one is left for the copy that
// may just have begun it.
TEST_F(TZanGameEngineStartup, AStartWithoutTheLockTakesAMissingFileFromItsTemporaryFileAndRemovesNothing) {
  ShellContent content;
  const std::string prefDir = PrefDir(content);
  ASSERT_TRUE(plat::ForceDirectories(prefDir + "Gloamcrest.lock"));
  const std::string ada = "<Root CurrentState=\"0\">\r\n<State Name=\"Ada\"/>\r\n</Root>\r\n";
  const std::map<std::string, std::string> before = {
      {"Players.dat.tmp", ada},                  // alone: taken
      {"options.cfg.tmp", ""},                   // alone, nothing in it yet: left
      {"CurrentSurfaces.log.tmp", "a listing"},  // made again on request: left
      {"NEWs/new1.xml", "<N I=\"1\"/>"},
      {"NEWs/new1.xml.tmp", "<N I=\"1\"><P"},  // beside its file: left
      {"NEWs/new2.xml.tmp", "<N I=\"2\"/>"}};  // alone: taken
  for (const auto& [name, bytes] : before) WriteFileBytes(prefDir + name, bytes);

  TZanGameEngine& window = MakeWindow(content);
  window.FormCreate();
  ASSERT_FALSE(window.Terminated());
  const std::string left = ", left by a save that did not end";
  const std::string mayBeAnother = left + " or by another copy's save under way, ";
  const std::string kept =
      "; without the folder's lock it keeps its own name as well, in case another copy is "
      "still writing it";
  const std::vector<std::string> expected = {
      prefDir + "CurrentSurfaces.log.tmp" + mayBeAnother + "is left as it is beside " + prefDir +
          "CurrentSurfaces.log: without the folder's lock nothing is removed",
      prefDir + "Players.dat.tmp" + left + ", is taken as " + prefDir + "Players.dat, which was missing" + kept,
      prefDir + "options.cfg.tmp" + mayBeAnother + "holds nothing to read yet and is left as it is: without the " +
          "folder's lock nothing is removed, and " + prefDir + "options.cfg stays missing",
      prefDir + "NEWs/new1.xml.tmp" + mayBeAnother + "is left as it is beside " + prefDir +
          "NEWs/new1.xml: without the folder's lock nothing is removed",
      prefDir + "NEWs/new2.xml.tmp" + left + ", is taken as " + prefDir + "NEWs/new2.xml, which was missing" + kept};
  std::vector<std::string> settled;
  for (const std::string& line : PreferenceLog())
    if (line.starts_with("TZanGameEngine.FormCreate - ") && line.find(left) != std::string::npos)
      settled.push_back(line.substr(line.find(" - ") + 3));
  EXPECT_EQ(settled, expected);
  EXPECT_EQ(PlayersHolder->FindStateByIndex(0), "Ada");

  // The options made at the start went round the empty temporary file, which stays as it was.
  std::map<std::string, std::string> after = FilesWithBytesIn(prefDir);
  EXPECT_NE(after["options.cfg"].find("Options"), std::string::npos);
  for (const char* made : {"Gloamcrest.log", "Gloamcrest.lock", "options.cfg", "NEWs"}) after.erase(made);
  EXPECT_EQ(after, (std::map<std::string, std::string>{{"CurrentSurfaces.log.tmp", "a listing"},
                                                       {"Players.dat", ada},
                                                       {"Players.dat.tmp", ada},
                                                       {"options.cfg.tmp", ""}}));
  EXPECT_EQ(FilesWithBytesIn(prefDir + "NEWs"), (std::map<std::string, std::string>{{"new1.xml", "<N I=\"1\"/>"},
                                                                                    {"new1.xml.tmp", "<N I=\"1\"><P"},
                                                                                    {"new2.xml", "<N I=\"2\"/>"},
                                                                                    {"new2.xml.tmp", "<N I=\"2\"/>"}}));
  const std::vector<std::string> log = PreferenceLog();
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "TZanGameEngine - " + prefDir + "options.cfg.tmp stands beside " + prefDir +
                           "options.cfg, left by a save that did not end or another copy's save under way: it is "
                           "left as it is, and the save goes through " +
                           prefDir + "options.cfg.tmp2"),
            1)
      << ::testing::PrintToString(log);
  window.PendingNotices.clear();
  window.FormDestroy();
}

// The first start's save of options.cfg, cut before it wrote anything, left an empty options.cfg.tmp;
// the next start took it as options.cfg and told the player that their options could not be read
// and were kept as options.cfg.bad, of options they never had. It is removed, and the log says so.
TEST_F(TZanGameEngineStartup, AFirstOptionsSaveCutAtItsStartIsNeverToldAsDamagedOptions) {
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {{"empty", ""}, {"blanks and NUL bytes", std::string("\0\0\0\r\n  ", 7)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ShellContent content;
    const std::string prefDir = PrefDir(content);
    WriteFileBytes(prefDir + "options.cfg.tmp", c.Bytes);
    TZanGameEngine& window = MakeWindow(content);
    window.FormCreate();
    ASSERT_FALSE(window.Terminated());
    EXPECT_TRUE(window.PendingNotices.empty()) << ::testing::PrintToString(window.PendingNotices);
    EXPECT_EQ(FilesIn(prefDir), (std::set<std::string>{"Gloamcrest.lock", "Gloamcrest.log", "options.cfg"}));
    EXPECT_NE(ReadFileBytes(prefDir + "options.cfg").find("Options"), std::string::npos);
    const std::vector<std::string> log = PreferenceLog();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "TZanGameEngine.FormCreate - removed " + prefDir +
                            "options.cfg.tmp, left by a save that did not end before it wrote anything: it holds "
                            "nothing to read, and " +
                            prefDir + "options.cfg stays missing"),
              log.end())
        << ::testing::PrintToString(log);
    EXPECT_NE(std::find(log.begin(), log.end(), "LoadOptions - create options.cfg"), log.end());
    window.FormDestroy();
    Window.reset();
  }
}
