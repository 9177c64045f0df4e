// What the game writes into Players.dat and options.cfg on the content the build generated,
// read back by every reader of those files: the progress, the players list, the score table
// and the options. A value the game writes itself must never be refused by its own readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/FileFolder.h"
#include "core/SettingsCheck.h"
#include "core/ZanPropertyHolder.h"
#include "game/MainGame.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/FileBytes.h"
#include "support/LogCapture.h"

namespace {

// The warning and error lines a capture caught.
std::vector<std::string> Problems(const LogCapture& log) {
  std::vector<std::string> problems;
  for (const std::string& line : log.Lines())
    if (line.find(log.Log().WarningLabel) != std::string::npos || line.find(log.Log().ErrorLabel) != std::string::npos)
      problems.push_back(line);
  return problems;
}

class GeneratedGameSaves : public ::testing::Test {
protected:
  GeneratedGameSaves() : Player(GLOAM_GAME_FOLDER "/") { Player.CompareFrames(false); }

  TZanGameEngine& Window() { return Player.Shell().Engine(); }

  // The episodes whose scene files the packed content holds.
  std::vector<int32_t> ContentEpisodes() {
    std::vector<int32_t> episodes;
    for (int32_t episode = 0; episode <= 4; ++episode) {
      const std::string prefix = "Level" + std::to_string(episode) + "_";
      for (const TDirRecord& record : Window().FileFolder->Dir) {
        if (record.Name.starts_with(prefix)) {
          episodes.push_back(episode);
          break;
        }
      }
    }
    return episodes;
  }

  // Both files as the game last wrote them: whole by the strict reading, and every reader takes
  // each value without a warning (a refused value is told as one) or an error.
  void ExpectReadBackWithoutAWord() {
    TZanGameEngine& window = Window();
    EXPECT_TRUE(PlayersHolder->CheckText(ReadBytes(window.CurrentPrefDir + "Players.dat")).Whole());
    EXPECT_TRUE(OptionsHolder->CheckText(ReadBytes(window.CurrentPrefDir + "options.cfg")).Whole());
    LogCapture log;
    window.LoadPlayersFile();
    window.LoadPlayer();
    window.FillPlayersGrid();
    window.MakeHighScores();
    window.LoadOptions("");
    EXPECT_EQ(Problems(log), std::vector<std::string>{});
  }

  EpisodePlayer Player;
};

// Entering a scene saves the player's progress there; each such save, in every scene of every
// episode of the content, and the options in every display mode the options window offers.
TEST_F(GeneratedGameSaves, EveryScenesSaveReadsBackWithNothingRefused) {
  Player.NewPlayer("Ada");
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<int32_t> episodes = ContentEpisodes();
  ASSERT_FALSE(episodes.empty());
  LogCapture play;
  for (const int32_t episode : episodes) {
    // As the story moves a player on: the record names the episode before it starts.
    Game->Player.Episode = episode;
    Window().SavePlayer("", true);
    Game->StartGame(episode);
    ASSERT_EQ(Game->ScenesEpisode, episode);
    for (size_t scene = 0; scene < Game->Scenes.size(); ++scene) {
      SCOPED_TRACE(Game->Scenes[scene].ID);
      Game->ShowScene(static_cast<int32_t>(scene), false);
      ExpectReadBackWithoutAWord();
      EXPECT_EQ(Game->Player.Episode, episode);
    }
  }
  EXPECT_EQ(Problems(play), std::vector<std::string>{});
  const struct {
    bool FullScreen;
    int32_t Bits;
  } modes[] = {{false, 32}, {true, 32}, {true, 16}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(std::to_string(mode.FullScreen) + " " + std::to_string(mode.Bits));
    Window().FullScreenMode = mode.FullScreen;
    Window().BitsPerPixel = mode.Bits;
    Window().SaveOptions();
    ExpectReadBackWithoutAWord();
    EXPECT_EQ(Window().FullScreenMode, mode.FullScreen);
    EXPECT_EQ(Window().BitsPerPixel, mode.Bits);
  }
}

}  // namespace
