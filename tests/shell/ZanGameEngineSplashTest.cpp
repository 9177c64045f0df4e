/*
 * Tests the splash sequence in the shell and the game start that follows it. They cover the veil
 * colour and opacity over time, how AddSplash.xml is read, how presses and keys cut a splash
 * short, how out-of-range times are clamped, a golden frame taken mid-fade, and the order of the
 * loading steps up to "Run". A ShellHarness supplies the content files, the clock, the frames and
 * the log. The helpers build a test picture and splash XML, and check that log messages come in
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "sound/ZanSound.h"
#include "support/PictureWriter.h"
#include "support/ShellHarness.h"
#include "support/FileBytes.h"

namespace {

constexpr int32_t ScanLetterA = 4;

// A 800 x 600 picture: warm bands.
std::string SplashPng() {
  // Three bytes per pixel, RGB: 800 * 600 * 3 = 1,440,000 bytes, sized in size_t.
  std::vector<uint8_t> rgb(size_t(800) * 600 * 3);
  for (size_t y = 0; y < 600; ++y)
    for (size_t x = 0; x < 800; ++x) {
      uint8_t* p = &rgb[(y * 800 + x) * 3];
      // Red switches between 180 and 240 every 40 columns, since (x / 40) % 2 is 0 or 1; for
      // example x = 45 gives 180 + 60 = 240.
      p[0] = uint8_t(180 + (x / 40) % 2 * 60);
      // Green climbs one step every 8 rows, from 90 at the top to 90 + 599 / 8 = 164 at the
      // bottom, so it never wraps past 255.
      p[1] = uint8_t(90 + y / 8);
      p[2] = 40;
    }
  return WriteRgbPng(800, 600, rgb);
}

std::string SplashEntry(const std::string& picture, const std::string& colour, const std::string& stop,
                        const std::string& time) {
  // The Picture element is left out when no name is given; colour, stop and time are raw XML
  // fragments inserted as they are, so an empty string leaves that element out.
  return "<Splash>" + (picture.empty() ? "" : "<Picture>" + picture + "</Picture>") + colour + stop + time +
         "</Splash>";
}

// Messages of the log in the order given, each found after the one before.
bool InOrder(const std::vector<std::string>& log, const std::vector<std::string>& texts) {
  // Each search starts just past the previous match, so a text listed twice needs two separate log
  // entries; an empty list of texts is always in order.
  auto at = log.begin();
  for (const std::string& text : texts) {
    at = std::find(at, log.end(), text);
    if (at == log.end()) return false;
    ++at;
  }
  return true;
}

std::vector<std::string> LoadingSteps(const std::vector<int>& percents) {
  std::vector<std::string> steps;
  // The trailing space is part of the logged message and must match exactly.
  for (int percent : percents) steps.push_back("LoadSceneTimerProc(" + std::to_string(percent) + ") ");
  return steps;
}

}  // namespace

TEST(ShellSplashVeil, FadesInHoldsAndFadesOut) {
  TSplash splash;
  splash.ColorShow = 0x0000FF;
  splash.ColorHide = 0xFFFFFF;
  splash.TimeStart = 100;
  splash.TimeShow = 200;
  splash.TimeHide = 100;
  struct Case {
    int64_t Elapsed;
    int32_t Colour;
    uint8_t Opacity;
  };
  // With a 100 ms fade-in, the veil goes from fully opaque ColorShow to clear: at 50 ms, 255 * 50
  // / 100 = 127.5 rounds to 128, and at 99 ms, 2.55 rounds to 3. It stays clear through the 200 ms
  // hold up to 300, then fades to ColorHide, reaching 255 at 400 and staying there.
  const Case cases[] = {{0, 0x0000FF, 255}, {50, 0x0000FF, 128}, {99, 0x0000FF, 3},    {100, 0, 0},
                        {300, 0, 0},        {350, 0xFFFFFF, 128}, {400, 0xFFFFFF, 255}, {900, 0xFFFFFF, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Elapsed);
    const TSplashVeil veil = SplashVeilAt(splash, c.Elapsed);
    EXPECT_EQ(veil.Opacity, c.Opacity);
    // A clear veil draws nothing, so its colour is checked only when the opacity is not zero.
    if (c.Opacity != 0) {
      EXPECT_EQ(veil.Colour, c.Colour);
    }
  }
  // No fade-in: the picture at once; no fade-out: gone at once.
  splash.TimeStart = 0;
  splash.TimeHide = 0;
  // With no fade-in, the picture is unveiled from the very first tick.
  EXPECT_EQ(SplashVeilAt(splash, 0).Opacity, 0);
  EXPECT_EQ(SplashVeilAt(splash, 201).Opacity, 0);
}

// A splash whose picture file was missing lost the picture's name along with its surface.
TEST(ShellSplash, TheFileGivesSplashesAndAKeyJumpsToTheFadeOutOnce) {
  ShellHarness shell;
  const std::string time = R"(<Time TimeStart="100" TimeShow="200" TimeHide="100"/>)";
  shell.Content().WriteBeside("Pictures/Deep/First.png", SplashPng());
  shell.Content().WriteBeside(
      "AddSplash.xml",
      "<Root><Any><Splashs>" +
          SplashEntry("First.png", R"(<Color ColorShow="255" ColorHide="16777215"/>)",
                      R"(<Stop MouseDown="False" KeyDown="true"/>)", time) +
          SplashEntry("Missing.png", "", "", time) + "</Splashs></Any></Root>");
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  ASSERT_EQ(engine.Splashes.size(), 2u);
  EXPECT_EQ(engine.Splashes[0].Picture, "First.png");
  // The picture under Pictures/Deep is registered by its bare file name.
  EXPECT_GE(engine.SurfaceEngine->GetSurfaceIndexByName("First.png"), 0);
  EXPECT_EQ(engine.Splashes[1].Picture, "Missing.png");
  // The missing file keeps its name in the splash but has no surface.
  EXPECT_EQ(engine.SurfaceEngine->GetSurfaceIndexByName("Missing.png"), -1);
  EXPECT_TRUE(engine.Splashes[0].StopOnKeyDown);
  EXPECT_FALSE(engine.Splashes[0].StopOnMouseDown);
  EXPECT_EQ(engine.Splashes[0].ColorHide, 16777215);
  EXPECT_EQ(Game->State, game_state::Splash);
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.LoadSplash (AddSplash.xml) - Done"));

  // A press does nothing for this splash; a key in the fade-in starts the fade-out now.
  shell.Frames(2);
  shell.Press(10, 10);
  // StopOnMouseDown is false, so the press leaves SplashStart where it was, 32 ms behind the tick
  // the two frames reached.
  EXPECT_EQ(engine.SplashStart, shell.Clock().GetTick() + -32);
  shell.KeyDown(ScanLetterA);
  // The key moves SplashStart back by TimeStart + TimeShow = 100 + 200 = 300, so the elapsed time
  // lands at the start of the fade-out.
  EXPECT_EQ(engine.SplashStart, shell.Clock().GetTick() + -300);
  // The key stop is used up once it is taken, which is why the second key below leaves SplashStart
  // where it is.
  EXPECT_FALSE(engine.Splashes[0].StopOnKeyDown);
  const plat::Tick jumped = engine.SplashStart;
  shell.KeyDown(ScanLetterA);
  EXPECT_EQ(engine.SplashStart, jumped);
  // The fade-out runs its full length, then the next splash.
  shell.Frames(6);
  EXPECT_EQ(engine.SplashIndex, 0);
  shell.Frames(1);
  EXPECT_EQ(engine.SplashIndex, 1);
  const size_t lines = shell.Log().size();
  shell.Frames(3);
  // A splash without a surface logs nothing while it is shown.
  EXPECT_EQ(shell.Log().size(), lines) << "the missing picture is not drawn, so nothing is logged";
}

TEST(ShellSplash, ABadNumberEndsTheReadingAndTheRestPassInATickEach) {
  ShellHarness shell;
  const std::string time = R"(<Time TimeStart="0" TimeShow="5000" TimeHide="0"/>)";
  // "red" is not a number, so reading stops at the second splash's colour; that splash and the one
  // after it keep a TimeShow of 0.
  shell.Content().WriteBeside("AddSplash.xml", "<Splashs>" + SplashEntry("", "", "", time) +
                                                   SplashEntry("", R"(<Color ColorShow="red"/>)", "", time) +
                                                   SplashEntry("", "", "", time) + "</Splashs>");
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.LoadSplash (AddSplash.xml)"));
  ASSERT_EQ(engine.Splashes.size(), 3u);
  EXPECT_EQ(engine.Splashes[0].TimeShow, 5000);
  EXPECT_EQ(engine.Splashes[1].TimeShow, 0);
  EXPECT_EQ(engine.Splashes[2].TimeShow, 0);
  // 5001 ms is just past the first splash's 0 + 5000 + 0.
  shell.Clock().Advance(5001);
  shell.Frames(1);
  EXPECT_EQ(engine.SplashIndex, 1);
  shell.Frames(2);
  // Each zero-length splash lasts one frame, and an index of 3 is past the end of the three
  // splashes.
  EXPECT_EQ(engine.SplashIndex, 3);
  shell.Frames(1);
  EXPECT_EQ(Game->State, game_state::Title);
  EXPECT_TRUE(shell.LogContains("Run"));
}

// A fade-in and hold of 2^31 ms or more put a key's jump to the fade-out past what the clock
// can tell apart: the splash read as just begun and no key could cut it.
TEST(ShellSplash, TimesPastADayAreReadAsADaySoAKeyStillCutsTheSplash) {
  ShellHarness shell;
  shell.Content().WriteBeside("AddSplash.xml",
                              "<Splashs>" +
                                  SplashEntry("", "", R"(<Stop KeyDown="True"/>)",
                                              R"(<Time TimeStart="100" TimeShow="2147483548" TimeHide="-5"/>)") +
                                  "</Splashs>");
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  ASSERT_EQ(engine.Splashes.size(), 1u);
  // 86,400,000 ms is 24 * 60 * 60 * 1000, one day.
  EXPECT_EQ(engine.Splashes[0].TimeShow, 86400000);
  EXPECT_EQ(engine.Splashes[0].TimeHide, 0);
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.LoadSplash TimeShow 2147483548 read as 86400000"));
  shell.Frames(2);
  shell.KeyDown(ScanLetterA);
  shell.Frames(1);
  // With TimeHide clamped to 0, the key's jump ends the splash on the next frame.
  EXPECT_EQ(engine.SplashIndex, 1);
}

TEST(ShellSplash, WithoutSplashsTheRunFollowsAtOnce) {
  ShellHarness shell;
  // A Splash that is not inside Splashs is not read.
  shell.Content().WriteBeside("AddSplash.xml", "<Other><Splash/></Other>");
  shell.Focus();
  EXPECT_TRUE(shell.Engine().Splashes.empty());
  EXPECT_TRUE(shell.LogContains("Run"));
}

TEST(ShellSplash, GoldenSplashMidFade) {
  ShellHarness shell;
  shell.Content().WriteBeside("Studio.png", SplashPng());
  shell.Content().WriteBeside("AddSplash.xml",
                              "<Splashs>" +
                                  SplashEntry("Studio.png", R"(<Color ColorShow="0" ColorHide="16777215"/>)", "",
                                              R"(<Time TimeStart="400" TimeShow="100" TimeHide="400"/>)") +
                                  "</Splashs>");
  shell.Focus();
  // 150 ms into a 400 ms fade-in from black, the veil is partly opaque.
  shell.Clock().Advance(150);
  shell.Pass();
  const std::string actual = ::testing::TempDir() + "shell_splash_fade.png";
  ASSERT_TRUE(shell.SavePresentedFrame(actual));
  const std::string golden = ReadBytes(std::string(GLOAM_FIXTURES_DIR) + "/golden/shell_splash_fade.png");
  ASSERT_FALSE(golden.empty()) << "no golden picture; this frame is " << actual;
  // The frame must match the golden picture byte for byte.
  EXPECT_TRUE(ReadBytes(actual) == golden) << "see " << actual;
}

TEST(ShellRunAfterSplash, LoadsInOrderShowsTheTitleAndStampsTheRun) {
  ShellHarness shell;
  shell.Focus();
  const std::vector<std::string> log = shell.Log();
  // The default content has no splashes, so the run starts during Focus and logs every loading
  // step.
  EXPECT_TRUE(InOrder(log, LoadingSteps({10, 15, 30, 40, 50, 85, 90, 95, 100})));
  EXPECT_TRUE(InOrder(log, {"Init Sounds - Done", "LoadSceneTimerProc(100) ", "Run"}));
  TZanGameEngine& engine = shell.Engine();
  EXPECT_GE(engine.SurfaceEngine->GetSurfaceIndexByName("LoadingTemp"), 0);
  EXPECT_EQ(engine.SurfaceEngine->GetSurfaceIndexByName("BackGroundProc"), -1);
  EXPECT_EQ(Game->State, game_state::Title);
  // The run is stamped with the clock's tick at the moment it starts.
  EXPECT_EQ(RunStartTime, plat::Tick(shell.Clock().TickMs()));
  // The three tables of the packed file were read: the sound event, both resource groups with
  // the pictures of every scene and of the title, and the word.
  EXPECT_EQ(SoundEngine->GetEventSoundName("Click"), "Click.ogg");
  EXPECT_EQ(SoundEngine->GetEventSoundVolume("Click", "Volume"), 60);
  ASSERT_EQ(Game->ResourceGroups.size(), 2u);
  EXPECT_EQ(Game->ResourceGroups[1].Name, "ForTitle");
  EXPECT_GE(engine.SurfaceEngine->GetSurfaceIndexByName("Ornament.png"), 0);
  EXPECT_GE(engine.SurfaceEngine->GetSurfaceIndexByName("TitleLeaf.png"), 0);
  TZanXMLTag* word = nullptr;
  std::u16string text;
  Game->FindLetterFromWordsLNG("ho1", "Hidden", "Key", word, text);
  EXPECT_EQ(text, u"Old key");
}

TEST(ShellRunAfterSplash, AfterTheLastSplashTheTickRunsIt) {
  ShellHarness shell;
  shell.Content().WriteBeside("AddSplash.xml", "<Splashs><Splash/></Splashs>");
  shell.Focus();
  EXPECT_FALSE(shell.LogContains("Run"));
  // The run is started by the frame after the last splash, and adds a loading step at 1% before
  // the usual ones.
  shell.Frames(2);
  EXPECT_TRUE(InOrder(shell.Log(), LoadingSteps({1, 10, 15, 30, 40, 50, 85, 90, 95, 100})));
  EXPECT_TRUE(shell.LogContains("Run"));
  EXPECT_EQ(Game->State, game_state::Title);
}

// A blank line at a quarter, half or three quarters of the list skipped that step of the bar.
TEST(ShellRunAfterSplash, BlankLinesAtTheQuarterMarksStillMoveTheBar) {
  ShellHarness shell;
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  ASSERT_TRUE(engine.FromFileFolder);
  const size_t before = shell.Log().size();
  // Blank lines are mixed in among the names; the log is checked for the 30, 40 and 50 steps.
  engine.CreateSurfaceFromFileOrFileFolderByString("Ornament.png\n\nTitleLeaf.png\n\n", true);
  const std::vector<std::string> log = shell.Log();
  // Only log lines added since `before` are searched, so the steps logged at start-up cannot count
  // as a match.
  EXPECT_TRUE(InOrder({log.begin() + std::ptrdiff_t(before), log.end()}, LoadingSteps({30, 40, 50})))
      << ::testing::PrintToString(log);
}

TEST(ShellRunAfterSplash, AFailureEndsTheProgramAndDoesNotRunAgain) {
  ShellHarness shell;
  shell.Content().WriteBeside("AddSplash.xml", "<Splashs><Splash/></Splashs>");
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  TGame* game = Game;
  Game = nullptr;  // the run finds no game
  // Set past the single splash so the run counts as due.
  engine.SplashIndex = 1;
  engine.RunGameAfterSplash();
  EXPECT_TRUE(engine.Terminated());
  EXPECT_EQ(engine.ExitCode(), ExitStartupFailed);
  ASSERT_EQ(shell.Boxes().size(), 1u);
  Game = game;
  // After a failure, a second call neither runs the game nor logs "Run".
  engine.RunGameAfterSplash();
  EXPECT_FALSE(shell.LogContains("Run"));
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.RunGameAfterSplash"));
}

TEST(ShellRunAfterSplash, TheSceneViewerSkipsTitleAndPreload) {
  // HistoryViewerMode is global and is reset after the block, once the harness has been torn down.
  HistoryViewerMode = true;
  {
    ShellHarness shell;
    // One scene folder, so the viewer's grid shows one row, and that row is selected.
    ASSERT_TRUE(plat::ForceDirectories(shell.Content().ExeDir() + "History/Scene1"));
    shell.Focus();
    EXPECT_FALSE(shell.LogContains("LoadSceneTimerProc(30) "));
    TZanGrid* list = shell.Engine().HistoryGrid;
    ASSERT_NE(list, nullptr);
    std::string selected;
    list->GetSelectedText(selected);
    EXPECT_EQ(list->RowCount(), 1);
    EXPECT_EQ(selected, "Scene1");
    const TZanForm* top = shell.Engine().InterfaceEngine->GetTopModal();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name(), "WSelectHistory");
    EXPECT_EQ(Game->State, game_state::Title);
    EXPECT_EQ(shell.Engine().SurfaceEngine->GetSurfaceIndexByName("Ornament.png"), -1);
  }
  HistoryViewerMode = false;
}
