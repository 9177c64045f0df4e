#include "shell/ScoreWindowsFixture.h"
#include "support/SoundFixtures.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "graphics/ZanSurfaceEngine.h"
#include "platform/Display.h"
#include "platform/Input.h"

namespace {

class OptionsWindowTest : public ScoreWindowsTest {
protected:
  // Sounds.xml with two events of their own volumes and the slider's click, and a looping music.
  void LoadSounds() {
    const std::string tone = BuildWav(ConstantSamples(8000, 1, 22050), 1, 22050);
    for (const char* file : {"creak.wav", "drip.wav", "click.wav", "theme.wav"}) Sounds.WriteFile(file, tone);
    Sounds.WriteFile("Sounds.xml", BuildSoundsXml({{"Creak", "creak.wav", "Volume=\"80\""},
                                                   {"Drip", "drip.wav", "Volume=\"50\""},
                                                   {"Click", "click.wav", "Volume=\"100\""}}));
    SoundEngine->LoadSoundsEventsFromFile("Sounds.xml", Sounds.Path(), true);
    SoundEngine->LoadSoundsOrMusicFromDir("theme.wav", Sounds.Path());
  }
  void TickSound(uint32_t ms) {
    At(Elapsed += ms);
    SoundEngine->TickMusicTimer(Clock.GetTick());
  }
  float Level(const std::string& file) const {
    return SoundEngine->Audio()->Volume(SoundEngine->GetMusicByName(file));
  }
  void MoveSlider(const char* slider, int32_t position) {
    Window->InterfaceEngine->SetObjectProperty(std::string("WOptions_") + slider, "Position", std::to_string(position));
    Call(std::string("WOptions_") + slider + "_Change");
  }

  // Alt+Enter as the window's key handler gets it.
  void AltEnter() {
    uint16_t key = plat::VkReturn;
    Window->FormKeyDown(key, {plat::ssAlt});
  }
  // What the options window shows of the display: full screen ticked, depth box enabled, ticked.
  std::string DisplayBoxes() const {
    return std::string(Flag("WOptions_CBFullScreen", "Checked") ? "full" : "window") +
           (Flag("WOptions_CB32bitColor", "Enabled") ? " enabled" : " greyed") +
           (Flag("WOptions_CB32bitColor", "Checked") ? " 32" : " 16");
  }
  // options.cfg as the next start reads it.
  std::pair<bool, int32_t> SavedDisplay() {
    Window->FullScreenMode = !Window->FullScreenMode;
    Window->BitsPerPixel = 0;
    Window->LoadOptions("");
    return {Window->FullScreenMode, Window->BitsPerPixel};
  }
  // The volumes options.cfg holds.
  std::pair<int32_t, int32_t> Reread() const {
    const std::string file = ReadFileBytes(PrefDir(Content) + "options.cfg");
    const auto value = [&](const std::string& key) {
      const size_t at = file.find("<" + key + ">");
      return at == std::string::npos ? -1 : std::atoi(file.c_str() + at + key.size() + 2);
    };
    return {value("MusicVolume"), value("SoundVolume")};
  }
  int32_t DisplayBits() const {
    const plat::DisplaySurface* primary = Window->SurfaceEngine->PrimarySurface;
    return primary != nullptr ? int32_t(primary->Format.RGBBitCount) : 0;
  }

  TempDir Sounds;
  uint32_t Elapsed = 0;
};

TEST_F(OptionsWindowTest, OpeningShowsTheSettingsAndTheDepthBoxOnlyInFullScreen) {
  struct Case {
    bool FullScreen;
    int32_t Bits;
    bool DepthEnabled, DepthChecked;
  };
  for (const Case& c : {Case{false, 32, false, true}, Case{true, 32, true, true}, Case{true, 16, true, false}}) {
    SCOPED_TRACE(std::to_string(c.FullScreen) + " " + std::to_string(c.Bits));
    Start();
    Window->FullScreenMode = c.FullScreen;
    Window->BitsPerPixel = c.Bits;
    MusicVolume = 35;
    SoundVolume = 45;
    Call("WTitle_BOptions_MouseUp");
    EXPECT_EQ(Top(), "WOptions");
    EXPECT_EQ(Window->SavedMusicVolume, 35);
    EXPECT_EQ(Window->SavedSoundVolume, 45);
    EXPECT_EQ(Game->OptionsFullScreen, c.FullScreen ? 1 : 0);
    EXPECT_EQ(Game->OptionsBitsPerPixel, c.Bits);
    EXPECT_EQ(Int("WOptions_SMusicVolume", "Position"), 35);
    EXPECT_EQ(Int("WOptions_SSoundVolume", "Position"), 45);
    EXPECT_EQ(Flag("WOptions_CB32bitColor", "Enabled"), c.DepthEnabled);
    EXPECT_EQ(Flag("WOptions_CB32bitColor", "Checked"), c.DepthChecked);
    EXPECT_EQ(Flag("WOptions_CBFullScreen", "Checked"), c.FullScreen);
    EXPECT_TRUE(Flag("WOptions_CBHintsOff", "Checked"));
    // The boxes record the choices only.
    Window->InterfaceEngine->SetObjectProperty("WOptions_CB32bitColor", "Checked", c.DepthChecked ? "False" : "True");
    Call("WOptions_CB32bitColor_MouseUp");
    EXPECT_EQ(Game->OptionsBitsPerPixel, c.DepthChecked ? 16 : 32);
    EXPECT_EQ(Window->BitsPerPixel, c.Bits);
    Window.reset();
  }
}

// The hints box could be unticked though nothing reads it: it opens ticked and greyed, in a
// window and in full screen, whatever the last opening left.
TEST_F(OptionsWindowTest, TheHintsBoxOpensTickedAndGreyed) {
  for (const bool fullScreen : {false, true}) {
    SCOPED_TRACE(fullScreen ? "full screen" : "window");
    Start();
    Window->FullScreenMode = fullScreen;
    Window->InterfaceEngine->SetObjectProperty("WOptions_CBHintsOff", "Checked", "False");
    Call("WTitle_BOptions_MouseUp");
    EXPECT_TRUE(Flag("WOptions_CBHintsOff", "Checked"));
    EXPECT_FALSE(Flag("WOptions_CBHintsOff", "Enabled"));
    Window.reset();
  }
}

// Each sound keeps its own share of the option: 80 and 50 at 100 % play at 0.40 and 0.25
// once the slider is at 50 %, and the click is queued so the player hears the level.
TEST_F(OptionsWindowTest, TheSlidersChangeWhatPlaysAtOnce) {
  StartWithSound();
  ASSERT_NE(SoundEngine->Audio(), nullptr);
  LoadSounds();
  MusicVolume = 80;
  SoundVolume = 100;
  SoundEngine->PlayMusic("theme.wav", MusicVolume, SoundVolume, 1, true, 0, -1);
  SoundEngine->AddSoundEffect("Creak", 100, {}, true, 0, 0, 0, 0, 0, -1);
  SoundEngine->AddSoundEffect("Drip", 100, {}, true, 0, 0, 0, 0, 0, -1);
  TickSound(16);
  EXPECT_FLOAT_EQ(Level("theme.wav"), 0.80f);
  EXPECT_FLOAT_EQ(Level("creak.wav"), 0.80f);
  Call("WTitle_BOptions_MouseUp");

  MoveSlider("SMusicVolume", 30);
  EXPECT_EQ(MusicVolume, 30);
  EXPECT_FLOAT_EQ(Level("theme.wav"), 0.30f);

  SoundEngine->Effects.clear();
  MoveSlider("SSoundVolume", 50);
  EXPECT_EQ(SoundVolume, 50);
  EXPECT_FLOAT_EQ(Level("creak.wav"), 0.40f);
  EXPECT_FLOAT_EQ(Level("drip.wav"), 0.25f);
  ASSERT_EQ(SoundEngine->Effects.size(), 1u);
  EXPECT_EQ(SoundEngine->Effects[0].Event, "Click");
  EXPECT_EQ(SoundEngine->Effects[0].Volume, 50);
  EXPECT_FALSE(SoundEngine->Effects[0].Loop);
  EXPECT_EQ(Level("theme.wav"), 0.30f);  // the music stays where its own slider put it
}

TEST_F(OptionsWindowTest, CancelRestoresReappliesAndWritesTheVolumes) {
  StartWithSound();
  LoadSounds();
  MusicVolume = 55;
  SoundVolume = 64;
  Window->SaveOptions();
  SoundEngine->PlayMusic("theme.wav", MusicVolume, SoundVolume, 1, true, 0, -1);
  SoundEngine->AddSoundEffect("Creak", 100, {}, true, 0, 0, 0, 0, 0, -1);
  TickSound(16);
  Call("WTitle_BOptions_MouseUp");
  MoveSlider("SMusicVolume", 10);
  MoveSlider("SSoundVolume", 20);
  SoundEngine->Effects.clear();
  Call("WOptions_BCancel_MouseUp");
  EXPECT_EQ(MusicVolume, 55);
  EXPECT_EQ(SoundVolume, 64);
  EXPECT_FLOAT_EQ(Level("theme.wav"), 0.55f);
  EXPECT_FLOAT_EQ(Level("creak.wav"), 0.51f);  // 80 x 64 / 100 = 51.2, a whole percent
  EXPECT_TRUE(SoundEngine->Effects.empty());   // no click
  MusicVolume = SoundVolume = 0;
  Window->LoadOptions("");
  EXPECT_EQ(MusicVolume, 55);
  EXPECT_EQ(SoundVolume, 64);
}

TEST_F(OptionsWindowTest, OkSwitchesTheDisplayOnceWhenTheBoxChanged) {
  for (const bool boxChanged : {false, true}) {
    SCOPED_TRACE(boxChanged);
    Start();
    int32_t opened = 0;
    Window->DisplayModeAvailable = [&opened](bool, int32_t) {
      ++opened;
      return true;
    };
    Call("WTitle_BOptions_MouseUp");
    if (boxChanged) {
      Window->InterfaceEngine->SetObjectProperty("WOptions_CBFullScreen", "Checked", "True");
      Call("WOptions_CBFullScreen_MouseUp");
    }
    Call("WOptions_BOk_MouseUp");
    EXPECT_EQ(opened, boxChanged ? 1 : 0);
    EXPECT_EQ(Window->FullScreenMode, boxChanged);
    Window->FullScreenMode = !boxChanged;
    Window->LoadOptions("");
    EXPECT_EQ(Window->FullScreenMode, boxChanged);  // saved after the switch
    Window.reset();
  }
}

// Alt+Enter with the window open left its boxes showing the mode it opened in, and its OK then
// switched the display back and wrote that mode to options.cfg.
TEST_F(OptionsWindowTest, ASwitchWhileTheWindowIsOpenIsShownAndKeptByOk) {
  struct Case {
    const char* Opener;
    bool FullScreen;
    int32_t Bits;
    const char* AfterSwitch;
  };
  for (const Case& c : {Case{"WTitle_BOptions_MouseUp", false, 32, "full enabled 32"},
                        Case{"WGameMenu_BOptions_MouseUp", false, 32, "full enabled 32"},
                        Case{"WTitle_BOptions_MouseUp", true, 32, "window greyed 32"},
                        Case{"WGameMenu_BOptions_MouseUp", true, 16, "window greyed 16"},
                        // Back in full screen after a run at 16 bits there and a window since.
                        Case{"WTitle_BOptions_MouseUp", false, 16, "full enabled 16"}}) {
    SCOPED_TRACE(std::string(c.Opener) + (c.FullScreen ? " from full screen at " : " from a window at ") +
                 std::to_string(c.Bits));
    Start();
    Window->FullScreenMode = c.FullScreen;
    Window->BitsPerPixel = c.Bits;
    Call(c.Opener);
    ASSERT_EQ(Top(), "WOptions");
    AltEnter();
    ASSERT_EQ(Window->FullScreenMode, !c.FullScreen);
    EXPECT_EQ(DisplayBoxes(), c.AfterSwitch);
    int32_t opened = 0;
    Window->DisplayModeAvailable = [&opened](bool, int32_t) {
      ++opened;
      return true;
    };
    Call("WOptions_BOk_MouseUp");
    EXPECT_EQ(opened, 0) << "OK with nothing changed made the display again";
    EXPECT_EQ(Window->FullScreenMode, !c.FullScreen);
    EXPECT_EQ(Window->BitsPerPixel, c.Bits);
    EXPECT_EQ(SavedDisplay().first, !c.FullScreen);
    Window.reset();
  }
}

// A full screen that would not open sent the display back to the window, but the box still said
// full screen, so OK tried the switch a second time and failed again.
TEST_F(OptionsWindowTest, OkTriesAFullScreenThatCannotOpenOnceAndShowsTheWindow) {
  Start();
  Window->FullScreenMode = false;
  std::vector<std::pair<bool, int32_t>> tried;
  Window->DisplayModeAvailable = [&tried](bool fullScreen, int32_t bits) {
    tried.emplace_back(fullScreen, bits);
    return !fullScreen;
  };
  Call("WTitle_BOptions_MouseUp");
  Window->InterfaceEngine->SetObjectProperty("WOptions_CBFullScreen", "Checked", "True");
  Call("WOptions_CBFullScreen_MouseUp");
  Call("WOptions_BOk_MouseUp");
  EXPECT_EQ(tried, (std::vector<std::pair<bool, int32_t>>{{true, 32}, {true, 16}, {false, 32}}));
  EXPECT_FALSE(Window->FullScreenMode);
  Call("WTitle_BOptions_MouseUp");
  EXPECT_EQ(DisplayBoxes(), "window greyed 32");
}

// The depth box took the click, but OK dropped it: options.cfg kept 32 and the box came back
// ticked. Cancel undoes only the volumes, so it leaves the depth as it was.
TEST_F(OptionsWindowTest, TheDepthChosenInFullScreenOpensTheDisplayAndIsKept) {
  struct Case {
    int32_t From, Chosen;
    const char* Button;
    bool SixteenOpens;
    int32_t Kept;
  };
  for (const Case& c : {Case{32, 16, "WOptions_BOk_MouseUp", true, 16},
                        Case{16, 32, "WOptions_BOk_MouseUp", true, 32},
                        Case{32, 16, "WOptions_BCancel_MouseUp", true, 32},
                        // A depth that cannot be had leaves the one in force, on screen and in the file.
                        Case{32, 16, "WOptions_BOk_MouseUp", false, 32}}) {
    SCOPED_TRACE(std::to_string(c.From) + " to " + std::to_string(c.Chosen) + " by " + c.Button +
                 (c.SixteenOpens ? "" : ", 16 refused"));
    Start();
    Window->FullScreenMode = false;
    Window->BitsPerPixel = c.From;
    AltEnter();
    ASSERT_TRUE(Window->FullScreenMode);
    ASSERT_EQ(DisplayBits(), c.From);
    Call("WTitle_BOptions_MouseUp");
    Window->InterfaceEngine->SetObjectProperty("WOptions_CB32bitColor", "Checked", c.Chosen == 32 ? "True" : "False");
    Call("WOptions_CB32bitColor_MouseUp");
    Window->DisplayModeAvailable = [&c](bool, int32_t bits) { return bits != 16 || c.SixteenOpens; };
    Call(c.Button);
    EXPECT_TRUE(Window->FullScreenMode);
    EXPECT_EQ(Window->BitsPerPixel, c.Kept);
    EXPECT_EQ(DisplayBits(), c.Kept);
    EXPECT_EQ(PreferenceLogContains("16 bits per pixel do not open; the display stays at 32"), !c.SixteenOpens);
    Call("WTitle_BOptions_MouseUp");
    EXPECT_EQ(DisplayBoxes(), "full enabled " + std::to_string(c.Kept));
    EXPECT_EQ(SavedDisplay(), std::make_pair(true, c.Kept));
    Window.reset();
  }
}

// A window runs at 32 bits, and the next start in a window read and wrote 32 over the depth the
// player chose for full screen: back in full screen the choice was gone.
TEST_F(OptionsWindowTest, TheDepthChosenForFullScreenOutlastsASittingInAWindow) {
  Start();
  Window->FullScreenMode = false;
  Window->BitsPerPixel = 16;
  AltEnter();
  ASSERT_TRUE(Window->FullScreenMode);
  EXPECT_EQ(DisplayBits(), 16);
  AltEnter();
  ASSERT_FALSE(Window->FullScreenMode);
  EXPECT_EQ(DisplayBits(), 32) << "a window runs at 32 bits";
  EXPECT_EQ(SavedDisplay(), std::make_pair(false, 16)) << "the next start in a window";
  Window->FullScreenMode = false;
  AltEnter();
  EXPECT_EQ(DisplayBits(), 16) << "full screen again at the depth chosen for it";
}

// A display switch while the options window was open wrote the volumes the sliders were only
// trying: a program ended before OK or Cancel started again at volumes nobody confirmed.
TEST_F(OptionsWindowTest, ADisplaySwitchWhileTheSlidersTryVolumesSavesTheConfirmedOnes) {
  for (const char* button : {"WOptions_BOk_MouseUp", "WOptions_BCancel_MouseUp"}) {
    SCOPED_TRACE(button);
    Start();
    const int32_t music = MusicVolume, sound = SoundVolume;
    Call("WTitle_BOptions_MouseUp");
    MoveSlider("SMusicVolume", 10);
    MoveSlider("SSoundVolume", 20);
    AltEnter();
    const auto saved = Reread();
    EXPECT_EQ(saved.first, music);
    EXPECT_EQ(saved.second, sound);
    Call(button);
    const bool kept = std::string(button) == "WOptions_BOk_MouseUp";
    EXPECT_EQ(Reread(), std::make_pair(kept ? 10 : music, kept ? 20 : sound));
    Window.reset();
  }
}

}  // namespace
