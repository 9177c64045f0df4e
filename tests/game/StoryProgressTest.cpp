#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "platform/Audio.h"
#include "sound/ZanSound.h"
#include "support/LogCapture.h"
#include "support/PlayPanels.h"
#include "support/SoundFixtures.h"
#include "StoryFixture.h"

namespace {

TEST(StartHistory, TheScriptTakesTheScreenFromTheDialogWindow) {
  StoryFixture f;
  TGame& g = f.Game;
  g.State = game_state::GamePlay;
  g.FromExtrasMenu = 1;
  f.Interface.ShowModal("WGame");
  f.Effects.AddEffectList("Dialog");
  f.RegisterEffect("efOld.xml");
  f.Effects.AddEffectToList("efOld.xml", "Dialog", "efOld.xml", plat::Tick(0), 0, 0);
  f.Interface.SetObjectProperty("WDialog_BSkip", "Visible", "False");
  f.Interface.SetObjectProperty("WDialog_LMasha", "Visible", "True");
  f.Shell.Frame += 70;
  g.StartHistory("DialogJanna", true);
  ASSERT_NE(g.History, nullptr);
  EXPECT_EQ(g.History->FileName, "DialogJanna.txt");
  EXPECT_EQ(g.History->Actions.size(), 1u);
  EXPECT_EQ(g.History->DueTime, plat::Tick(f.Shell.Frame));
  EXPECT_EQ(g.History->SurfaceEngine, &f.Surfaces);
  EXPECT_EQ(g.State, game_state::History);
  EXPECT_EQ(g.FromExtrasMenu, 0);
  EXPECT_EQ(f.Top(), "WDialog");
  EXPECT_EQ(f.Interface.ModalList().size(), 1u);
  EXPECT_EQ(f.Widget("WDialog_BSkip", "Visible"), "True");
  for (const char* label : {"WDialog_LMasha", "WDialog_LVictor", "WDialog_LDoctor", "WDialog_LDialog1", "WDialog_LDialog2"})
    EXPECT_EQ(f.Widget(label, "Visible"), "False") << label;
  EXPECT_EQ(f.Effects.GetEffectListIndexByName("Dialog") >= 0, true);
  EXPECT_EQ(f.Effects.GetEffectFromList("efOld.xml", "Dialog"), nullptr);

  // The player is attached: its frame tick is the shell's, so it ends at its first tick.
  g.History->Tick(plat::Tick(f.Shell.Frame));
  EXPECT_TRUE(g.History->Finished);
}

// A story started from play hid the scene's window with the task list caught in its slide, the
// inventory hint up or a caption fading; they came back so when play's window showed again.
TEST(StartHistory, AStoryStartedFromPlayPutsAwayEveryPanelOfPlay) {
  StoryFixture f;
  TGame& g = f.Game;
  g.State = game_state::GamePlay;
  f.Interface.ShowModal("WGame");
  play_panels::PutUp(f.Interface, g, plat::Tick(f.Shell.Frame));
  g.StartHistory("DialogJanna", true);
  ASSERT_EQ(g.State, game_state::History);
  play_panels::ExpectPutAway(f.Interface, g);
}

TEST(StartHistory, Prolog1PreloadsThePrologueWhichPlaysWithoutLoadingAgain) {
  StoryFixture f;
  TGame& g = f.Game;
  g.StartHistory("Prolog1", true);
  ASSERT_NE(g.PreHistory, nullptr);
  EXPECT_EQ(g.PreHistory->FileName, "PreHistory.txt");
  EXPECT_EQ(g.History->FileName, "Prolog1.txt");
  g.PreHistory->Actions.clear();  // marks the first preloaded player
  g.StartHistory("Prolog1", true);
  ASSERT_NE(g.PreHistory, nullptr);
  EXPECT_EQ(g.PreHistory->Actions.size(), 1u);
  g.PreHistory->Actions.resize(3);  // marks the second

  f.Shell.Frame += 500;
  g.StartHistory("PreHistory", true);
  EXPECT_EQ(g.History->Actions.size(), 3u);
  EXPECT_EQ(g.PreHistory, nullptr);
  EXPECT_EQ(g.History->DueTime, plat::Tick(f.Shell.Frame));
  EXPECT_EQ(g.State, game_state::History);

  // Without a preloaded player it is read from its file.
  g.StartHistory("PreHistory", true);
  ASSERT_NE(g.History, nullptr);
  EXPECT_EQ(g.History->FileName, "PreHistory.txt");
  EXPECT_EQ(g.History->Actions.size(), 1u);
}

// A name that would lead out of the scripts' folder is refused; a line that does not parse
// plays what came before it; a missing script plays nothing and ends.
TEST(StartHistory, BadNamesAreRefusedAndBrokenScriptsPlayWhatTheyRead) {
  StoryFixture f;
  TGame& g = f.Game;
  g.State = game_state::GamePlay;
  for (const char* name : {"../Final", "a/b", "a\\b", "", ".."}) {
    SCOPED_TRACE(name);
    LogCapture log;
    g.StartHistory(name, true);
    EXPECT_TRUE(log.Contains("TGame.StartHistory(" + std::string(name) + ")"));
    EXPECT_EQ(g.History, nullptr);
    EXPECT_EQ(g.State, game_state::GamePlay);
  }
  {
    LogCapture log;
    g.StartHistory("Bad", true);
    EXPECT_TRUE(log.Contains("TGame.StartHistory(Bad)"));
    ASSERT_NE(g.History, nullptr);
    EXPECT_EQ(g.History->Actions.size(), 1u);
    EXPECT_EQ(g.State, game_state::History);
  }
  g.StartHistory("Missing", true);
  ASSERT_NE(g.History, nullptr);
  EXPECT_EQ(g.History->FileName, "Missing.txt");
  g.History->Tick(plat::Tick(f.Shell.Frame));
  EXPECT_TRUE(g.History->Finished);
}

TEST(StartHistory, ScriptsFromDiskComeFromTheirOwnFolder) {
  StoryFixture f;
  f.Dir.WriteFile("Game/History/Walk/Walk.txt", "Wait(5)\nWait(6)\n");
  f.Game.StartHistory("Walk", false);
  ASSERT_NE(f.Game.History, nullptr);
  EXPECT_EQ(f.Game.History->Actions.size(), 2u);
}

TEST(StartHistory, TheFlightAndTheGardenQueueTheirLoopingSounds) {
  const struct {
    const char* Name;
    const char* Sound;
  } cases[] = {{"History2", "Airplan"}, {"History2_2", "GardenInCity"}, {"Scotland1", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StoryFixture f;
    f.Game.StartHistory(c.Name, true);
    if (c.Sound == nullptr) {
      EXPECT_TRUE(f.SoundEvents().empty());
      continue;
    }
    ASSERT_EQ(f.SoundEvents(), std::vector<std::string>{c.Sound});
    EXPECT_TRUE(f.Sound.Effects[0].Loop);
    EXPECT_EQ(f.Sound.Effects[0].Due, plat::Tick(f.Shell.Frame));
  }
}

// The far shore's dialogue ends on the loading window showing the last frame of the shore.
TEST(EventAfterDialog, Prolog2LeavesTheLastFrameInTheLoadingWindow) {
  StoryFixture f;
  for (const auto& [name, value] : {std::pair{"MemorySurface", uint8_t(90)}, std::pair{"MemorySurfaceTemp", uint8_t(0)}}) {
    if (f.Surfaces.GetSurfaceIndexByName(name) < 0) f.Surfaces.CreateSurface(name, 800, 600, "", 0, false, 0);
    f.Surfaces.FillSurfaceByValue(name, value);
  }
  LogCapture log;
  f.Game.EventAfterDialog("Prolog2.txt");
  const TZanSurface& shown = *f.Surfaces.FindSurface("MemorySurfaceTemp");
  EXPECT_EQ(shown.Pixels.front(), 90);
  EXPECT_EQ(shown.Pixels.back(), 90);
  EXPECT_FALSE(log.Contains("MemorySurfaceTemp")) << ::testing::PrintToString(log.Messages());
}

// The flight's music is read from the packed file when needed and starts from its beginning,
// also when the flight is played again while it sounds.
TEST(StartHistory, History2RestartsTheFlightMusicFromItsBeginning) {
  StoryFixture f;
  std::vector<PackedEntry> files = StoryFixture::Files();
  files.push_back({"PreHistory.ogg", BuildWav(ConstantSamples(8000, 2, 22050 * 2), 2, 22050)});
  f.Repack(files);
  TZanSound sound(f.Clock, f.MusicVolume, f.SoundVolume, [] {},
                  [](std::string& error) { return plat::Audio::OpenLoopback(error); });
  ASSERT_TRUE(sound.Init(0, ""));
  f.Game.Services.SoundEngine = &sound;
  // The game's script outlives this sound engine and gives its sounds back when freed.
  struct LetGo {
    TGame& Game;
    ~LetGo() { Game.Services.SoundEngine = nullptr; }
  } letGo{f.Game};
  const auto play = [&sound](uint32_t ms) {
    std::vector<float> out(size_t{ms} * plat::Audio::OutputRate / 1000 * 2);
    sound.Audio()->Render(out.data(), out.size() / 2);
  };

  f.Game.StartHistory("History2", true);
  const int32_t music = sound.FindMusicByName("PreHistory.ogg");
  ASSERT_GE(music, 0);
  EXPECT_EQ(sound.CurrentMusic, "PreHistory.ogg");
  EXPECT_TRUE(sound.Audio()->IsActive(sound.MusicList[static_cast<size_t>(music)].Handle));
  play(500);
  EXPECT_GT(sound.StreamPosition(music), 0u);

  f.Game.StartHistory("History2", true);
  EXPECT_EQ(sound.FindMusicByName("PreHistory.ogg"), music);  // not loaded twice
  EXPECT_EQ(sound.StreamPosition(music), 0u);
  EXPECT_TRUE(sound.Audio()->IsActive(sound.MusicList[static_cast<size_t>(music)].Handle));
  play(100);
  EXPECT_GT(sound.StreamPosition(music), 0u);
}

}  // namespace
