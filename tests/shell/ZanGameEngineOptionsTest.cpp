#include <cstdint>
#include <string>
#include <vector>

#include "core/ZanPropertyHolder.h"
#include "shell/MainUnit.h"
#include "platform/Paths.h"
#include "shell/ShellTestSupport.h"

namespace {

std::string OptionsFile(int version, int music, int fullScreen, int bits, int debug) {
  return "<Root CurrentState=\"0\"><State Name=\"Options\"><Version>" + std::to_string(version) +
         "</Version><FromFileFolder>0</FromFileFolder><DebugMode>" + std::to_string(debug) +
         "</DebugMode><TestingMode>0</TestingMode><MusicVolume>" + std::to_string(music) +
         "</MusicVolume><SoundVolume>55</SoundVolume><FullScreenMode>" + std::to_string(fullScreen) +
         "</FullScreenMode><BitsPerPixel>" + std::to_string(bits) + "</BitsPerPixel></State></Root>";
}

// options.cfg as a fresh holder reads it.
std::unique_ptr<TZanPropertyHolder> Reread(const TempDir& dir) {
  auto holder = std::make_unique<TZanPropertyHolder>();
  holder->SetByTemplateFromFile(dir / "OptionsTemplate.xml");
  holder->LoadFromFile(dir / "options.cfg");
  return holder;
}

}  // namespace

class TZanGameEngineOptions : public ShellTest {
protected:
  TZanGameEngine& MakeOptionsWindow(const TempDir& dir) {
    dir.WriteFile("OptionsTemplate.xml", ShellContent::OptionsTemplate(3));
    Window = std::make_unique<TZanGameEngine>(dir.Path(), Clock);
    Window->CurrentPrefDir = dir.Path();
    OptionsHolder = std::make_unique<TZanPropertyHolder>();
    OptionsHolder->SetByTemplateFromFile(dir / "OptionsTemplate.xml");
    return *Window;
  }
  void TearDown() override {
    OptionsHolder.reset();
    ShellTest::TearDown();
  }
};

TEST_F(TZanGameEngineOptions, LoadTable) {
  const struct {
    const char* Name;
    std::string File;  // empty: none
    int32_t Music;
    bool FullScreen;
    int32_t Bits;
    bool FromFileFolder;
    const char* Logged;  // nullptr: nothing but hints
  } cases[] = {
      {"no file", "", 70, false, 32, true, "LoadOptions - create options.cfg"},
      {"same version", OptionsFile(3, 5, 0, 32, 0), 5, false, 32, false, nullptr},
      {"other version", OptionsFile(2, 5, 1, 16, 0), 70, false, 32, true, nullptr},
      // The depth is full screen's, kept while a window runs at 32 bits.
      {"16 bits in a window", OptionsFile(3, 5, 0, 16, 0), 5, false, 16, false, nullptr},
      {"16 bits full screen", OptionsFile(3, 5, 1, 16, 0), 5, true, 16, false, nullptr},
      {"debug code", OptionsFile(3, 5, 0, 32, DebugModeCode), 5, false, 32, false, "Debug Mode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    if (!c.File.empty()) dir.WriteFile("options.cfg", c.File);
    TZanGameEngine& window = MakeOptionsWindow(dir);
    LogCapture log;
    window.LoadOptions("");
    EXPECT_EQ(MusicVolume, c.Music);
    EXPECT_EQ(SoundVolume, c.File.empty() || c.Music == 70 ? 80 : 55);
    EXPECT_EQ(window.FullScreenMode, c.FullScreen);
    EXPECT_EQ(window.BitsPerPixel, c.Bits);
    EXPECT_EQ(window.FromFileFolder, c.FromFileFolder);
    EXPECT_TRUE(log.Contains("TZanGameEngine.LoadOptions () - Done"));
    if (c.Logged != nullptr) {
      EXPECT_TRUE(log.Contains(c.Logged));
    }
    EXPECT_EQ(log.Log().ErrorsCount, 0);
    EXPECT_TRUE(plat::FileExists(dir / "options.cfg"));
  }
}

TEST_F(TZanGameEngineOptions, SavingKeepsTheVersionAndTheFullScreenDepthInAWindow) {
  TempDir dir;
  dir.WriteFile("options.cfg", OptionsFile(3, 5, 0, 16, 0));
  TZanGameEngine& window = MakeOptionsWindow(dir);
  window.LoadOptions("");
  MusicVolume = 12;
  window.DebugMode = DebugModeCode;
  window.SaveOptions();

  const auto reread = Reread(dir);
  EXPECT_EQ(reread->GetInteger("Version", -1), 3);
  EXPECT_EQ(reread->GetInteger("BitsPerPixel", -1), 16);
  EXPECT_EQ(reread->GetInteger("MusicVolume", -1), 12);
  EXPECT_EQ(reread->GetInteger("DebugMode", -1), DebugModeCode);
  EXPECT_EQ(reread->GetInteger("FromFileFolder", -1), 0);
  EXPECT_TRUE(window.DebugModeOn());
  EXPECT_FALSE(window.TestingModeOn());
}

TEST_F(TZanGameEngineOptions, SavingWithoutAFileCreatesItFromTheTemplateFirst) {
  TempDir dir;
  TZanGameEngine& window = MakeOptionsWindow(dir);
  window.FullScreenMode = true;
  window.BitsPerPixel = 16;
  LogCapture log;
  window.SaveOptions();
  EXPECT_TRUE(log.Contains("TZanGameEngine.SaveOptions - Done"));
  EXPECT_FALSE(log.Contains("LoadOptions - create options.cfg"));
  const auto reread = Reread(dir);
  EXPECT_EQ(reread->GetInteger("FullScreenMode", -1), 1);
  EXPECT_EQ(reread->GetInteger("BitsPerPixel", -1), 16);
  EXPECT_EQ(reread->GetInteger("Version", -1), 3);
}

// A damaged options.cfg used to be written back as an empty file, and an empty one stayed
// empty for good: no option and no next player id was ever saved again.
TEST_F(TZanGameEngineOptions, ADamagedFileIsKeptAsideAndMadeAnewFromTheTemplate) {
  std::string random(4096, '\0');
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"random bytes", random},
      {"empty", ""},
      {"cut short", OptionsFile(3, 5, 0, 32, 0).substr(0, 90)},
      // Whole documents with no state a save can go into: every change was lost in silence.
      {"a root without states", "<Root CurrentState=\"0\"/>"},
      {"a lone state as the root", "<State Name=\"Options\" />"},
      {"the current state beyond the states", "<Root CurrentState=\"1\"><State Name=\"Options\"/></Root>"},
      {"no current state", "<Root><State Name=\"Options\"/></Root>"},
      // Read as 3 for 33 and written back so at the start.
      {"a comment inside a value", "<Root CurrentState=\"0\"><State Name=\"Options\"><Version>3</Version>"
                                   "<MusicVolume>3<!-- x -->3</MusicVolume></State></Root>"},
      // A file of megabytes held the start for seconds.
      {"beyond the size limit", std::string(300 * 1024, ' ') + OptionsFile(3, 5, 0, 32, 0)},
      // The options cannot read these and kept the template's 70 in their place, which the
      // start then wrote over the player's value without a word.
      {"a value made only of a tag", "<Root CurrentState=\"0\"><State Name=\"Options\"><Version>3</Version>"
                                     "<MusicVolume><V>33</V></MusicVolume></State></Root>"},
      {"a volume past 32 bits", "<Root CurrentState=\"0\"><State Name=\"Options\"><Version>3</Version>"
                                "<MusicVolume>99999999999</MusicVolume></State></Root>"},
      {"a volume written twice, the first past 32 bits",
       "<Root CurrentState=\"0\"><State Name=\"Options\"><Version>3</Version><MusicVolume>99999999999"
       "</MusicVolume><MusicVolume>20</MusicVolume></State></Root>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.WriteFile("options.cfg", c.Bytes);
    dir.WriteFile("options.cfg.bad", "older");
    TZanGameEngine& window = MakeOptionsWindow(dir);
    LogCapture log;
    window.LoadOptions("");
    EXPECT_EQ(dir.ReadFile("options.cfg.bad"), "older");
    EXPECT_EQ(dir.ReadFile("options.cfg.bad2"), c.Bytes);
    EXPECT_TRUE(log.Contains("TZanGameEngine.LoadOptions - " + dir / "options.cfg does not load; kept as " + dir / "options.cfg.bad2" +
                             ", a new options.cfg is made from the template"));
    EXPECT_EQ(log.Log().WarningsCount, 1);
    EXPECT_EQ(MusicVolume, 70);
    EXPECT_EQ(Reread(dir)->GetInteger("Version", -1), 3);
    ASSERT_EQ(window.PendingNotices.size(), 1u);
    EXPECT_EQ(window.PendingNotices[0],
              "Your options could not be read, so they are back to their defaults. The damaged file is kept as "
              "options.cfg.bad2 in " + dir.Path() + ".");
    // What is saved now lasts.
    MusicVolume = 12;
    window.SaveOptions();
    EXPECT_EQ(Reread(dir)->GetInteger("MusicVolume", -1), 12);
  }
}

// A volume of 500 or -1 read from options.cfg used to reach the mixer as it was. (One beyond 32
// bits does not read as an option at all: the file is damaged, as the table above has it.)
TEST_F(TZanGameEngineOptions, VolumesOutsideTheirRangeAreClampedWithAWarning) {
  const struct {
    const char* Music;
    const char* Sound;
    int32_t MusicRead;
    int32_t SoundRead;
  } cases[] = {
      {"500", "-1", 100, 0},
      {"2147483647", "-2147483648", 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Music);
    TempDir dir;
    std::string file = OptionsFile(3, 1, 0, 32, 0);
    file.replace(file.find("<MusicVolume>1<"), 15, std::string("<MusicVolume>") + c.Music + "<");
    file.replace(file.find("<SoundVolume>55"), 15, std::string("<SoundVolume>") + c.Sound);
    dir.WriteFile("options.cfg", file);
    TZanGameEngine& window = MakeOptionsWindow(dir);
    LogCapture log;
    window.LoadOptions("");
    EXPECT_EQ(MusicVolume, c.MusicRead);
    EXPECT_EQ(SoundVolume, c.SoundRead);
    EXPECT_TRUE(log.Contains(std::string("TZanGameEngine.LoadOptions - MusicVolume ") + c.Music +
                             " lies outside 0..100; read as 100"));
    EXPECT_TRUE(log.Contains(std::string("TZanGameEngine.LoadOptions - SoundVolume ") + c.Sound +
                             " lies outside 0..100; read as 0"));
    EXPECT_EQ(log.Log().WarningsCount, 2);
    EXPECT_TRUE(window.PendingNotices.empty());
    window.SaveOptions();
    EXPECT_EQ(Reread(dir)->GetInteger("MusicVolume", -1), c.MusicRead);
  }
}

// "FullScreenMode" 7 and "BitsPerPixel" 7 or 2^31-1 were taken without a word: the window asked
// for stayed a window, and a colour depth no display opens fell back to 16 bits. Each is read
// as the game writes it, a value it never writes taken as the template's and told.
// "FromFileFolder" 2 or -1 read as 0, the development tree a shipped game lacks: a title with
// no buttons, and 0 written back so that every later start was blank too.
TEST_F(TZanGameEngineOptions, AModeOrDepthTheGameNeverWritesIsTakenAsTheDefaultAndTold) {
  const struct {
    int32_t FullScreen, Bits, FromFileFolder;
    bool FullScreenRead;
    int32_t BitsRead;
    bool FromPackedFile;
    std::vector<std::string> Told;
  } cases[] = {
      {7, 16, 0, false, 16, false, {"\"FullScreenMode\" lies outside 0..1, taken as 0: 7"}},
      {1, 7, 0, true, 32, false, {"\"BitsPerPixel\" is none of 16, 32, taken as 32: 7"}},
      {1, INT32_MAX, 0, true, 32, false, {"\"BitsPerPixel\" is none of 16, 32, taken as 32: 2147483647"}},
      {-1,
       24,
       2,
       false,
       32,
       true,
       {"\"FullScreenMode\" lies outside 0..1, taken as 0: -1", "\"BitsPerPixel\" is none of 16, 32, taken as 32: 24",
        "\"FromFileFolder\" lies outside 0..1, taken as 1: 2"}},
      {0, 32, -1, false, 32, true, {"\"FromFileFolder\" lies outside 0..1, taken as 1: -1"}},
      {1, 16, 0, true, 16, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.FullScreen) + " " + std::to_string(c.Bits));
    TempDir dir;
    std::string file = OptionsFile(3, 5, c.FullScreen, c.Bits, 0);
    file.replace(file.find("<FromFileFolder>0"), 17, "<FromFileFolder>" + std::to_string(c.FromFileFolder));
    dir.WriteFile("options.cfg", file);
    TZanGameEngine& window = MakeOptionsWindow(dir);
    LogCapture log;
    window.LoadOptions("");
    EXPECT_EQ(window.FullScreenMode, c.FullScreenRead);
    EXPECT_EQ(window.BitsPerPixel, c.BitsRead);
    EXPECT_EQ(window.FromFileFolder, c.FromPackedFile);
    for (const std::string& told : c.Told) EXPECT_TRUE(log.Contains("TZanGameEngine.LoadOptions - " + told)) << told;
    EXPECT_EQ(log.Log().WarningsCount, static_cast<int32_t>(c.Told.size())) << ::testing::PrintToString(log.Messages());
    window.SaveOptions();
    EXPECT_EQ(Reread(dir)->GetInteger("FromFileFolder", -1), c.FromPackedFile ? 1 : 0);
  }
}

// options.cfg of another layout that could not be written over was read back as it stood: the
// old layout's values were taken as this one's for the run.
TEST_F(TZanGameEngineOptions, AnotherLayoutThatCannotBeReplacedIsReadAsTheTemplatesDefaults) {
  TempDir dir;
  const std::string older = OptionsFile(2, 5, 1, 16, 0);
  dir.WriteFile("options.cfg", older);
  ASSERT_TRUE(plat::ForceDirectories(dir / "options.cfg.tmp"));
  TZanGameEngine& window = MakeOptionsWindow(dir);
  window.LoadOptions("");
  EXPECT_EQ(MusicVolume, 70);
  EXPECT_FALSE(window.FullScreenMode);
  EXPECT_EQ(window.BitsPerPixel, 32);
  EXPECT_TRUE(window.FromFileFolder);
  EXPECT_EQ(dir.ReadFile("options.cfg"), older);
}

// A damaged options.cfg that could not be set aside was read as far as it went and written
// over, and the player was told nothing.
TEST_F(TZanGameEngineOptions, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  const std::string cases[] = {"garbage \x01", "<Root CurrentState=\"0\"/>"};
  for (const std::string& damaged : cases) {
    SCOPED_TRACE(damaged);
    TempDir dir;
    dir.WriteFile("options.cfg", damaged);
    TakeEverySetAsideName(dir.Path() + "options.cfg");
    TZanGameEngine& window = MakeOptionsWindow(dir);
    LogCapture log;
    window.LoadOptions("");
    EXPECT_EQ(MusicVolume, 70);
    EXPECT_TRUE(
        log.Contains("TZanGameEngine.LoadOptions - " + dir / "options.cfg does not load and cannot be set aside"));
    ASSERT_EQ(window.PendingNotices.size(), 1u);
    EXPECT_EQ(window.PendingNotices[0],
              "Your options could not be read, so they are back to their defaults. The "
              "damaged file could not be set aside, so it is left as it is in " +
                  dir.Path() + " and nothing is saved over it in this run.");
    MusicVolume = 12;
    SoundVolume = 34;
    window.SaveOptions();
    // The options window's Cancel saves and loads again: what the player set stays.
    window.SaveOptions();
    window.LoadOptions("");
    EXPECT_EQ(MusicVolume, 12);
    EXPECT_EQ(SoundVolume, 34);
    EXPECT_EQ(dir.ReadFile("options.cfg"), damaged);
    EXPECT_EQ(window.PendingNotices.size(), 1u);
    EXPECT_FALSE(plat::FileExists(dir / "options.cfg.bad1001"));
  }
}

// A volume written twice played and was saved as the first, where the options read the later.
TEST_F(TZanGameEngineOptions, AVolumeWrittenTwiceIsTheLaterOne) {
  const struct {
    const char* First;
    const char* Later;
    int32_t Read;
  } cases[] = {{"10", "20", 20}, {"20", "500", 100}, {"500", "20", 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.First) + " then " + c.Later);
    TempDir dir;
    std::string file = OptionsFile(3, 5, 0, 32, 0);
    file.replace(file.find("<SoundVolume>55</SoundVolume>"), 29,
                 std::string("<SoundVolume>") + c.First + "</SoundVolume><SoundVolume>" + c.Later + "</SoundVolume>");
    dir.WriteFile("options.cfg", file);
    TZanGameEngine& window = MakeOptionsWindow(dir);
    window.LoadOptions("");
    EXPECT_EQ(SoundVolume, c.Read);
    window.SaveOptions();
    EXPECT_EQ(Reread(dir)->GetInteger("SoundVolume", -1), c.Read);
  }
}

// With options.cfg and Options.cfg side by side, the first was checked and the second read: a
// damaged Options.cfg read unchecked, a whole one in place of the file checked and saved.
TEST_F(TZanGameEngineOptions, TheFileCheckedIsTheFileRead) {
  for (const std::string& other : {OptionsFile(3, 9, 1, 16, 0), std::string("<Root CurrentState=\"0\"><State")}) {
    SCOPED_TRACE(other);
    TempDir dir;
    dir.WriteFile("options.cfg", OptionsFile(3, 5, 0, 32, 0));
    dir.WriteFile("Options.cfg", other);
    TZanGameEngine& window = MakeOptionsWindow(dir);
    window.LoadOptions("");
    EXPECT_EQ(MusicVolume, 5);
    EXPECT_EQ(SoundVolume, 55);
    EXPECT_FALSE(window.FullScreenMode);
    EXPECT_EQ(dir.ReadFile("Options.cfg"), other);
  }
}

// A damaged options.cfg was set aside and then the defaults were written over an Options.cfg
// beside it: the save looked its file up letter case ignored once the file read had moved.
TEST_F(TZanGameEngineOptions, ASaveWritesTheFileItReadAndNoOtherSpelling) {
  const std::string other = OptionsFile(3, 9, 0, 32, 0);
  const struct {
    const char* Name;
    std::string Bytes;  // of options.cfg
    int32_t Music;
  } cases[] = {
      {"damaged", "<Root CurrentState=\"0\"><State", 70},
      {"whole", OptionsFile(3, 5, 0, 32, 0), 5},
      {"of another version", OptionsFile(2, 5, 0, 32, 0), 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.WriteFile("options.cfg", c.Bytes);
    dir.WriteFile("Options.cfg", other);
    TZanGameEngine& window = MakeOptionsWindow(dir);
    window.LoadOptions("");
    EXPECT_EQ(MusicVolume, c.Music);
    EXPECT_EQ(Reread(dir)->GetInteger("MusicVolume", -1), c.Music);
    MusicVolume = 12;
    window.SaveOptions();
    window.LoadOptions("");
    EXPECT_EQ(MusicVolume, 12);
    EXPECT_EQ(Reread(dir)->GetInteger("MusicVolume", -1), 12);
    EXPECT_EQ(dir.ReadFile("Options.cfg"), other);
  }
}

// Read under the only spelling there is, the options are saved under that spelling: no second
// file is made beside it.
TEST_F(TZanGameEngineOptions, OptionsReadUnderAnotherSpellingAreSavedUnderIt) {
  TempDir dir;
  dir.WriteFile("Options.cfg", OptionsFile(3, 9, 0, 32, 0));
  TZanGameEngine& window = MakeOptionsWindow(dir);
  window.LoadOptions("");
  EXPECT_EQ(MusicVolume, 9);
  MusicVolume = 12;
  window.SaveOptions();
  EXPECT_FALSE(plat::FileExists(dir / "options.cfg"));
  EXPECT_NE(dir.ReadFile("Options.cfg").find("<MusicVolume>12</MusicVolume>"), std::string::npos);
}
