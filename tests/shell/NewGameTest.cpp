/*
 * Tests the title's new-game and continue paths. A fixture opens the title with one player; each
 * test presses buttons through Call, moves the clock with At and ticks the timer, then checks the
 * modal stack, the loading picture, the frame, the game state and the players file read back from
 * disk. An episode starts only on the first tick strictly after its due time, which the log's
 * "StartGame" entry shows.
 */
#include "shell/TitleWindowFixture.h"
#include "game/GameStates.h"
#include "support/LogCapture.h"

namespace {

class NewGameTest : public TitleWindowTest {
protected:
  // Started, on the title, with the player "Ann".
  void StartOnTitle() {
    Start();
    Window->ShowTitle(true, true);
    AddFirstPlayer("Ann");
  }
  std::string LoadingPicture(const std::string& window) const {
    // std::get throws if Picture holds no string, so a missing or non-string value fails the test
    // at once.
    return std::get<std::string>(Window->InterfaceEngine->GetObjectValue(window, "Picture"));
  }
  // The frame already shows the picture.
  bool FrameShows(const std::string& picture) const {
    const TZanSurfaceEngine& surfaces = *Window->SurfaceEngine;
    // True only when both pixel buffers match in size and every byte, so the picture must have
    // been copied whole into the frame.
    return surfaces.FindSurface("MemorySurface")->Pixels == surfaces.FindSurface(picture)->Pixels;
  }
  // Players.dat as written.
  std::unique_ptr<TZanPropertyHolder> Reread() const {
    auto players = std::make_unique<TZanPropertyHolder>();
    // Reads Players.dat from disk, not PlayersHolder in memory, so assertions see only what the
    // save wrote.
    players->SetByTemplateFromFileFolder(*Window->FileFolder, "PlayersTemplate.xml");
    players->LoadFromFile(PlayersFile());
    return players;
  }
};

TEST_F(NewGameTest, ANewGameFromTheTitleStoresTheDifficultyAndStartsThePrologueAfter600Ms) {
  StartOnTitle();
  Call("WTitle_BPlay_MouseUp");
  ASSERT_EQ(Top(), "WDifficultyLevel");
  At(100);
  Call("WDifficultyLevel_BExpert_MouseUp");
  EXPECT_EQ(Reread()->GetInteger("Difficulty", -1), 1);
  EXPECT_EQ(Game->Player.Difficulty, 1);
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
  EXPECT_EQ(Top(), "WLoading");
  EXPECT_EQ(LoadingPicture("WLoading"), "Chapter0.jpg");
  EXPECT_TRUE(FrameShows("Chapter0.jpg"));
  EXPECT_EQ(Game->State, game_state::Title);
  // The difficulty is chosen at 100 ms, so the start is due at 100 + 600 = 700 ms after RunStart.
  EXPECT_EQ(Game->EpisodeStartAt, plat::Tick(RunStart + 700));
  LogCapture log;
  // A tick at exactly 700 ms does not start; the one at 701 ms does.
  At(700);
  Window->ExecMethod(THandlerKind::TickTimer);
  EXPECT_FALSE(log.Contains("StartGame"));
  At(701);
  Window->ExecMethod(THandlerKind::TickTimer);
  EXPECT_TRUE(log.Contains("StartGame"));
  ASSERT_EQ(Game->Playlist.size(), 1u);
  EXPECT_EQ(Game->Playlist.front().FileName, "PreHistory.ogg");
  EXPECT_FALSE(Game->EpisodeStartAt.IsSet());
}

// Whichever window starts it, the new game begins from a cleared record that keeps only the
// win, the id and the difficulty.
TEST_F(NewGameTest, ANewGameOverSavedProgressClearsTheRecord) {
  for (const char* button : {"WPlayNewGame_BPlay_MouseUp", "WOnceMorePlay_BOk_MouseUp"}) {
    SCOPED_TRACE(button);
    // Each button gets a fresh window, so the first pass's saved record cannot leak into the
    // second.
    Window.reset();
    StartOnTitle();
    // The progress goes into the holder first; LoadPlayer then copies it into the game, so the
    // button clears real progress.
    for (const auto& [key, value] : {std::pair{"CurrentEpisod", 3}, {"CurrentLevel", 4}, {"WinGame", 1},
                                     {"Difficulty", 1}, {"TotalCoins", 12}})
      PlayersHolder->SetInteger(key, value, -1);
    PlayersHolder->SetString("CurrentScenes", "s3_1", -1);
    Window->LoadPlayer();
    Call(button);
    const std::unique_ptr<TZanPropertyHolder> saved = Reread();
    EXPECT_EQ(saved->GetInteger("CurrentEpisod", -1), 0);
    EXPECT_EQ(saved->GetString("CurrentScenes", -1), "");
    EXPECT_EQ(saved->GetInteger("TotalCoins", -1), 0);
    EXPECT_EQ(saved->GetInteger("WinGame", -1), 1);
    EXPECT_EQ(saved->GetInteger("Difficulty", -1), 1);
    EXPECT_EQ(saved->GetInteger("Player_id", -1), 1);
    EXPECT_EQ(Game->Player.Episode, 0);
    EXPECT_EQ(Game->CurrentScene, -1);
    EXPECT_EQ(Top(), "WLoading");
  }
}

TEST_F(NewGameTest, ContinuingShowsTheChapterAndStartsTheEpisodeFromTheMapStateAfter1000Ms) {
  StartOnTitle();
  Game->Player.Episode = 3;
  // Continuing at 50 ms puts the start due at 50 + 1000 = 1050 ms; it fires at 1051.
  At(50);
  Call("WTitle_BPlay_MouseUp");
  EXPECT_EQ(Top(), "WLoadingLevel");
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
  EXPECT_EQ(LoadingPicture("WLoadingLevel"), "Chapter3.jpg");
  EXPECT_EQ(std::get<int64_t>(Window->InterfaceEngine->GetObjectValue("WLoadingLevel_LLoading", "Top")), 550);
  EXPECT_TRUE(FrameShows("Chapter3.jpg"));
  EXPECT_EQ(Game->State, game_state::Map);
  EXPECT_EQ(LoadingWindowName, "WLoadingLevel");
  LogCapture log;
  At(1050);
  Window->ExecMethod(THandlerKind::TickTimer);
  EXPECT_FALSE(log.Contains("StartGame"));
  At(1051);
  Window->ExecMethod(THandlerKind::TickTimer);
  EXPECT_TRUE(log.Contains("StartGame"));
  ASSERT_EQ(Game->Playlist.size(), 1u);
  EXPECT_EQ(Game->Playlist.front().FileName, "Level3.ogg");

  // A new game later in the same run uses the window the continue chose.
  Window->ShowTitle(false, false);
  Call("WContinue_BNewGame_MouseUp");
  EXPECT_EQ(Top(), "WPlayNewGame");
  Call("WPlayNewGame_BCancel_MouseUp");
  EXPECT_EQ(Top(), "WTitle");
  // The window comes from LoadingWindowName, kept since the continue; the cleared record brings
  // episode 0 and so Chapter0.jpg.
  Call("WPlayNewGame_BPlay_MouseUp");
  EXPECT_EQ(Top(), "WLoadingLevel");
  EXPECT_EQ(LoadingPicture("WLoadingLevel"), "Chapter0.jpg");
}

TEST_F(NewGameTest, TheMapStateDrawsTheBackgroundUnderTheWindows) {
  StartOnTitle();
  Game->State = game_state::Map;
  // The frame's first pixel can only read 77 if the map state drew the background into it.
  Window->SurfaceEngine->FillSurfaceByValue("BackGround", 77);
  Window->ExecMethod(THandlerKind::DrawMemorySurface);
  EXPECT_EQ(Window->SurfaceEngine->FindSurface("MemorySurface")->Pixels[0], 77);
}

}  // namespace
