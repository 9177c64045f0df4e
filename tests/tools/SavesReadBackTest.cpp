// What the game writes into Players.dat and options.cfg on the content the build generated,
// read back by every reader of those files: the start's strict reading, the progress, the
// players list, the score table, the title, the score window and the options. A value the game
// writes itself must never be refused by its own readers, and the progress reads back as the
// game held it when it saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/FileFolder.h"
#include "core/SettingsCheck.h"
#include "core/ZanPropertyHolder.h"
#include "game/MainGame.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/scene/PlayerProgressKeys.h"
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

// The progress a save holds, as the game holds it: the inventory in order, the scenes complete
// and the story's saved fields.
std::string ProgressHeld() {
  std::string held = "items:";
  for (const TLevelItem* item : Game->Player.Items) held += " " + item->ItemsID;
  held += "; complete:";
  for (const int32_t scene : std::set<int32_t>(Game->ScenesComplete.begin(), Game->ScenesComplete.end()))
    held += " " + std::to_string(scene);
  for (const player_progress::THeaderKey& key : player_progress::HeaderKeys) {
    if (key.Flag != nullptr) held += std::string("; ") + key.Key + " " + std::to_string(Game->*key.Flag);
    if (key.Integer != nullptr) held += std::string("; ") + key.Key + " " + std::to_string(Game->*key.Integer);
  }
  return held + "; MashaDead " + std::to_string(Game->MashaDead);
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

  // Both files as the game last wrote them: whole by the strict reading, every reader takes
  // each value without a warning (a refused value is told as one) or an error, and the progress
  // reads back as the game held it.
  void ExpectReadBackWithoutAWord() {
    TZanGameEngine& window = Window();
    EXPECT_TRUE(PlayersHolder->CheckText(ReadBytes(window.CurrentPrefDir + "Players.dat")).Whole());
    EXPECT_TRUE(OptionsHolder->CheckText(ReadBytes(window.CurrentPrefDir + "options.cfg")).Whole());
    const std::string saved = ProgressHeld();
    const struct {
      const char* Name;
      std::function<void()> Read;
    } readers[] = {
        {"the start's reading", [&] { window.LoadPlayersFile(); }},
        {"the progress", [&] { window.LoadPlayer(); }},
        {"the players list", [&] { window.FillPlayersGrid(); }},
        {"the score table", [&] { window.MakeHighScores(); }},
        {"the title", [&] { window.UpdateTitleForPlayer(); }},
        {"the options", [&] { window.LoadOptions(""); }},
    };
    for (const auto& reader : readers) {
      LogCapture log;
      reader.Read();
      EXPECT_EQ(Problems(log), std::vector<std::string>{}) << reader.Name;
    }
    EXPECT_EQ(ProgressHeld(), saved);
  }

  // What a player does in a scene that the game saves: takes the things lying there, solves it,
  // and the story sets its flags, at their highest values.
  void TakeWhatLiesIn(int32_t scene) {
    std::vector<TLevelItem>& entries = Game->Scenes[size_t(scene)].Items;
    for (size_t k = 0; k < entries.size(); ++k) {
      if (entries[k].Kind != 1 || entries[k].Visible == 0 || entries[k].Enable == 0) continue;
      Game->MoveItemToPanel(scene, int32_t(k), false);
      entries[k].Enable = 0;
      ++Taken;
    }
  }
  // As a won search or puzzle leaves it: complete, its rewards in the inventory.
  void Solve(int32_t scene) {
    minigame::MarkSceneComplete(*Game, scene);
    for (const int32_t reward : Game->Scenes[size_t(scene)].ShowAfterHOItems) {
      Game->MoveItemToPanel(scene, reward, false);
      Game->Scenes[size_t(scene)].Items[size_t(reward)].Visible = 1;
      ++Taken;
    }
  }
  static void SetTheStorysFlags() {
    for (const player_progress::THeaderKey& key : player_progress::HeaderKeys)
      if (key.Flag != nullptr) Game->*key.Flag = 1;
    Game->Puzzle3Complete = 2;
    Game->Item_S3_8_Books_Page = TGame::LastBookPage;
    Game->MashaDead = 1;
    for (const char* flag : {"ShowVideoFilm", "WinGame", "Submit"}) PlayersHolder->SetInteger(flag, 1, -1);
  }

  EpisodePlayer Player;
  int32_t Taken = 0;  // things taken into the inventory
};

// Every scene of every episode of the content saves on entry, once its things are taken, once
// it is solved and once the story set its flags; each save reads back whole by every reader,
// and the next start and the score window read the last. The options read back in every display
// mode the options window offers.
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
      const int32_t index = int32_t(scene);
      const struct {
        const char* Name;
        std::function<void()> Do;
      } moments[] = {
          {"entered", [&] { Game->ShowScene(index, false); }},
          {"its things taken", [&] { TakeWhatLiesIn(index); }},
          {"solved", [&] { Solve(index); }},
          {"the story's flags set", [&] { SetTheStorysFlags(); }},
      };
      for (const auto& moment : moments) {
        SCOPED_TRACE(Game->Scenes[scene].ID + ", " + moment.Name);
        moment.Do();
        // Entering saves by itself.
        if (&moment != &moments[0]) Window().SavePlayer("0", false);
        ExpectReadBackWithoutAWord();
        EXPECT_EQ(Game->Player.Episode, episode);
      }
    }
  }
  EXPECT_GT(Taken, 0);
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
  // The start's readers (the next player id among them) and the score window's.
  Player.Restart();
  ASSERT_TRUE(Player.ReachWindow("WTitle"));
  Player.Shell().Frames(70);  // the title takes clicks a second after it shows
  Player.ClickWidget("WTitle_BHighScores");
  ASSERT_TRUE(Player.ReachWindow("WHighScores"));
  EXPECT_EQ(EpisodePlayer::Problems(), std::vector<std::string>{});
}

}  // namespace
