// The generated episode played with a file of the preference folder that cannot be written: the
// player is told where play next waits for them, the game's own messages keep their OK, and what
// the game holds stays as the player left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "core/TextConv.h"
#include "core/ZanPropertyHolder.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Display.h"
#include "platform/EventInjection.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/TempDir.h"
#include "support/WalkChecks.h"

namespace {

constexpr int32_t ScanEscape = 41;
constexpr int32_t ScanEnter = 40;

// Plays from a new player to the lantern hung on the jetty, then makes every later save fail: the
// save's temporary file cannot be made where a folder of that name is.
void PlayToTheHungLanternUnableToSave(EpisodePlayer& p) {
  p.CompareFrames(false);
  p.NewPlayer("Ada");
  p.PlayCasual();
  p.TakeTheLantern();
  p.PassTheGate();
  p.HangTheLantern();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  std::filesystem::create_directories(p.Shell().PrefDir() + "Players.dat.tmp");
}

// The failed saves of the file are logged; nothing else is.
void ExpectOnlySaveFailuresLogged(EpisodePlayer& p, const std::string& file = "Players.dat") {
  const std::string path = p.Shell().PrefDir() + file;
  std::vector<std::string> problems = EpisodePlayer::Problems();
  std::erase_if(problems, [&](const std::string& line) {
    return line.find("Cannot save " + path + ": ") != std::string::npos ||
           line.find("TZanPropertyHolder.SaveToFile (" + path + ")") != std::string::npos ||
           line.find("TZanGameEngine.SaveHighScore (" + path + ")") != std::string::npos;
  });
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// Leaving for the title closed every window after the failed save, its notice with them: the
// title showed nothing, and the notice's close then took the boat's first tutorial message, which
// no longer led on to the next. With no save failed before, the question promised the progress
// was kept, and the notice said the opposite a moment later.
TEST(SaveFailure, IsToldOnTheTitleAfterLeavingAndTheTutorialStillLeadsOn) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/");
  PlayToTheHungLanternUnableToSave(p);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  TZanGameEngine& window = p.Shell().Engine();
  p.ClickWidget("WGame_BMenu");
  ASSERT_TRUE(p.ReachWindow("WGameMenu"));
  p.ClickWidget("WGameMenu_BAbortLevel");
  ASSERT_TRUE(p.ReachWindow("WExitToMainMenu"));
  EXPECT_NE(p.Caption("WExitToMainMenu_LText").find("could not be saved"), std::string::npos)
      << p.Caption("WExitToMainMenu_LText");
  p.ClickWidget("WExitToMainMenu_BExit");
  ASSERT_TRUE(p.RunUntil([] { return Game->State == game_state::Title; }, 100, "the title"));
  const bool told = p.RunUntil([&] { return p.TopWindow() == "WMessageWindow"; }, 100, "the notice on the title");
  EXPECT_TRUE(window.NoticeOnScreen());
  if (told) {
    EXPECT_NE(p.Caption("WMessageWindow_LText").find("Your progress cannot be saved"), std::string::npos)
        << p.Caption("WMessageWindow_LText");
    p.ClickWidget("WMessageWindow_BOK");
  }
  EXPECT_EQ(p.TopWindow(), "WTitle");
  EXPECT_FALSE(window.NoticeOnScreen());

  p.ClickWidget("WTitle_BPlay");
  const auto onTheJetty = [] { return Game->State == game_state::GamePlay && EpisodePlayer::CurrentSceneID() == "s0_2"; };
  ASSERT_TRUE(p.RunUntil(onTheJetty, 600, "continued on the jetty"));
  p.Shell().Frames(60);
  p.ClickEntry("s0_2", "s0_2-s0_2_1");
  ASSERT_TRUE(p.RunUntil([] { return EpisodePlayer::CurrentSceneID() == "s0_2_1"; }, 300, "the boat's search"));
  ASSERT_TRUE(p.ReachWindow("WMessageWindow"));
  EXPECT_EQ(Game->MessageKey, "Game0_0");
  p.ClickWidget("WMessageWindow_BOK");
  EXPECT_EQ(p.TopWindow(), "WMessageWindow") << p.Describe();
  EXPECT_EQ(Game->MessageKey, "Hint1");
  p.ClickWidget("WMessageWindow_BOK");
  EXPECT_EQ(p.TopWindow(), "WGame") << p.Describe();

  ExpectOnlySaveFailuresLogged(p);
}

// Inside the boat's search, whose entry saves, a failed save's notice waited until the player
// left it; and Escape at the search's messages opened the pause over them.
TEST(SaveFailure, IsToldInsideTheBoatsSearchAfterItsMessagesEachClosedByEscape) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/");
  PlayToTheHungLanternUnableToSave(p);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  TZanGameEngine& window = p.Shell().Engine();
  p.Shell().Frames(60);
  p.ClickEntry("s0_2", "s0_2-s0_2_1");
  ASSERT_TRUE(p.RunUntil([] { return EpisodePlayer::CurrentSceneID() == "s0_2_1"; }, 300, "the boat's search"));
  std::vector<std::string> read;
  while (read.size() < 4 && p.ReachWindow("WMessageWindow") && !window.NoticeOnScreen()) {
    read.push_back(Game->MessageKey);
    p.Key(ScanEscape);
    EXPECT_EQ(Game->State, game_state::MiniGame) << Game->MessageKey;
  }
  EXPECT_EQ(read, (std::vector<std::string>{"Game0_0", "Hint1"}));
  ASSERT_TRUE(window.NoticeOnScreen()) << p.Describe();
  EXPECT_NE(p.Caption("WMessageWindow_LText").find("Your progress cannot be saved"), std::string::npos);
  p.Key(ScanEscape);
  EXPECT_EQ(p.TopWindow(), "WGame") << p.Describe();
  EXPECT_EQ(Game->State, game_state::MiniGame);

  // The pause's way out no longer promises the progress is kept; Escape stays.
  p.ClickWidget("WGame_BMenu");
  ASSERT_TRUE(p.ReachWindow("WGameMenu"));
  p.ClickWidget("WGameMenu_BAbortLevel");
  ASSERT_TRUE(p.ReachWindow("WExitToMainMenu"));
  EXPECT_NE(p.Caption("WExitToMainMenu_LText").find("could not be saved"), std::string::npos)
      << p.Caption("WExitToMainMenu_LText");
  p.Key(ScanEscape);
  EXPECT_EQ(p.TopWindow(), "WGame") << p.Describe();
  EXPECT_EQ(Game->State, game_state::MiniGame);
  ExpectOnlySaveFailuresLogged(p);
}

// The options window's Cancel read the options back from the file its save could not write: the
// screen was full while the game took itself to be in a window, and the next Alt+Enter then
// switched to the full screen already there, doing nothing a player could see.
TEST(SaveFailure, OptionsCancelKeepsTheDisplayModeInForceAndAltEnterStillSwitches) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/");
  p.CompareFrames(false);
  p.NewPlayer("Ada");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  TZanGameEngine& window = p.Shell().Engine();
  ASSERT_FALSE(window.FullScreenMode);
  std::filesystem::create_directories(p.Shell().PrefDir() + "options.cfg.tmp");
  const auto altEnter = [&] {
    p.Shell().KeyDown(ScanEnter, plat::InjectAlt);
    p.Shell().KeyUp(ScanEnter, plat::InjectAlt);
    p.Shell().Frames(2);
  };
  // What the screen shows: a full screen has no border.
  const auto screenIsFull = [&] { return !window.Window->Bordered(); };

  p.ClickWidget("WTitle_BOptions");
  ASSERT_TRUE(p.ReachWindow("WOptions"));
  altEnter();
  ASSERT_TRUE(window.FullScreenMode);
  ASSERT_TRUE(screenIsFull());
  p.ClickWidget("WOptions_BCancel");
  ASSERT_NE(p.TopWindow(), "WOptions");
  EXPECT_TRUE(window.FullScreenMode) << "the game takes itself to be in a window on a full screen";
  EXPECT_TRUE(screenIsFull());
  altEnter();
  EXPECT_FALSE(window.FullScreenMode);
  EXPECT_FALSE(screenIsFull()) << "Alt+Enter left the full screen as it was";
}

// Clear's save of HighScores.dat failed and the next table shown read the file back: the rows
// just cleared came back, and the player heard nothing, or that their progress was not saved.
TEST(SaveFailure, AClearedScoreTableStaysClearedAndTheScoresAreToldUnsaved) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/");
  p.CompareFrames(false);
  p.NewPlayer("Ada");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  TZanGameEngine& window = p.Shell().Engine();
  const std::string scores = p.Shell().PrefDir() + "HighScores.dat";
  std::ofstream(scores, std::ios::binary)
      << "<High name=\"Old\" Message=\"\" score=\"300\" Ultimate=\"0\" Caps=\"\" Id=\"1\" Submit=\"0\" />\r\n"
         "<High name=\"Kept\" Message=\"\" score=\"200\" Ultimate=\"1\" Caps=\"\" Id=\"2\" Submit=\"0\" />\r\n";
  std::filesystem::create_directories(scores + ".tmp");
  // The name in the grid's first row.
  const auto firstName = [&] {
    const TCells& cells = window.HighScoreGrid->Cells();
    return cells.size() > 1 ? Utf16ToUtf8(cells[1].Text) : std::string("<no rows>");
  };

  p.ClickWidget("WTitle_BHighScores");
  ASSERT_TRUE(p.ReachWindow("WHighScores"));
  ASSERT_EQ(firstName(), " Old");
  p.ClickWidget("WHighScores_BClear");
  ASSERT_TRUE(p.ReachWindow("WClearHighScores"));
  p.ClickWidget("WClearHighScores_BOk");
  ASSERT_EQ(p.TopWindow(), "WHighScores") << p.Describe();
  EXPECT_EQ(firstName(), "----------------------");
  p.ClickWidget("WHighScores_BRight");
  EXPECT_EQ(firstName(), " Kept");
  p.ClickWidget("WHighScores_BLeft");
  EXPECT_EQ(firstName(), "----------------------") << "the cleared table came back from the file";

  p.ClickWidget("WHighScores_BOk");
  ASSERT_TRUE(p.ReachWindow("WMessageWindow", 100));
  EXPECT_TRUE(window.NoticeOnScreen());
  EXPECT_EQ(p.Caption("WMessageWindow_LText").find("The high scores cannot be saved in "), 0u)
      << p.Caption("WMessageWindow_LText");
  p.ClickWidget("WMessageWindow_BOK");
  EXPECT_EQ(p.TopWindow(), "WTitle");
  p.ClickWidget("WTitle_BHighScores");
  ASSERT_TRUE(p.ReachWindow("WHighScores"));
  EXPECT_EQ(firstName(), "----------------------");
  ExpectOnlySaveFailuresLogged(p, "HighScores.dat");
}

// With a HighScores.dat the game could not read, the table showed no word of it and the player's
// Clear wrote the table over the file: every score it held was lost.
TEST(SaveFailure, ClearLeavesAScoreFileThatCannotBeReadAsItIsAndThePlayerIsTold) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/");
  p.CompareFrames(false);
  p.NewPlayer("Ada");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // Coins put the player in the table, so that Clear has a row to clear.
  PlayersHolder->SetInteger("TotalCoins", 100, -1);
  const std::string scores = p.Shell().PrefDir() + "HighScores.dat";
  // Reading the process's own memory from its start fails as a damaged disk does.
  std::filesystem::create_symlink("/proc/self/mem", scores);

  p.ClickWidget("WTitle_BHighScores");
  ASSERT_TRUE(p.ReachWindow("WHighScores"));
  p.ClickWidget("WHighScores_BClear");
  ASSERT_TRUE(p.ReachWindow("WClearHighScores"));
  p.ClickWidget("WClearHighScores_BOk");
  ASSERT_EQ(p.TopWindow(), "WHighScores") << p.Describe();
  EXPECT_TRUE(std::filesystem::is_symlink(scores)) << "Clear wrote over the file";
  EXPECT_FALSE(std::filesystem::exists(scores + ".tmp"));

  p.ClickWidget("WHighScores_BOk");
  ASSERT_TRUE(p.ReachWindow("WMessageWindow", 100));
  EXPECT_EQ(p.Caption("WMessageWindow_LText").find("Your high scores could not be read (Input/output error)"), 0u)
      << p.Caption("WMessageWindow_LText");
  p.ClickWidget("WMessageWindow_BOK");
  EXPECT_EQ(p.TopWindow(), "WTitle");
  EXPECT_TRUE(p.Shell().Engine().PendingNotices.empty());
}

// A preference folder as deep as a long user name makes it: with the temporary root and "My
// Games/Corvidane/Gloamcrest/" it names some 95 characters.
constexpr const char* DeepBelowRoot = "home/alexandra.konstantinopoulou-whitfield/.config/";

// A notice naming a deep preference folder wrapped to eight or nine lines and ran out of its box
// down to the OK button; the scores' text, longer still, further. Each notice that names the folder
// (a save that failed, a damaged file set aside or kept, the folder's lock) lies inside its box.
TEST(SaveFailure, EveryNoticeNamingADeepFolderFitsItsBox) {
  const auto block = [](EpisodePlayer& p, const std::string& file) {
    std::filesystem::create_directories(p.Shell().PrefDir() + file + ".tmp");
  };
  const std::string damagedPlayers = "<Root CurrentState=\"0\"><State Name=\"Ann\"><TotalCoins>5</TotalCoins></State>"
                                     "<State Name=\"Bob\"><TotalCoins>1</State></Root>";
  const std::string droppedScore =
      "<High name=\"Bob\" Message=\"\" score=\"x\" Ultimate=\"0\" Caps=\"\" Id=\"8\" Submit=\"0\" />\r\n";
  const struct {
    const char* Name;
    std::function<void(EpisodePlayer&)> Before;  // at the title, before a start again when Restart
    bool Restart;
    std::function<void(TZanGameEngine&)> Save;
  } cases[] = {
      {"options not saved", [&](EpisodePlayer& p) { block(p, "options.cfg"); }, false,
       [](TZanGameEngine& w) { w.SaveOptions(); }},
      {"progress not saved", [&](EpisodePlayer& p) { block(p, "Players.dat"); }, false,
       [](TZanGameEngine& w) { w.SavePlayersFile(); }},
      {"scores not saved", [&](EpisodePlayer& p) { block(p, "HighScores.dat"); }, false,
       [](TZanGameEngine& w) { w.SaveHighScore(w.CurrentPrefDir + "HighScores.dat"); }},
      {"scores' unread lines kept aside",
       [&](EpisodePlayer& p) { WriteFileBytes(p.Shell().PrefDir() + "HighScores.dat", droppedScore); }, false,
       [](TZanGameEngine& w) { w.SaveHighScore(w.CurrentPrefDir + "HighScores.dat"); }},
      {"unreadable scores kept",
       [&](EpisodePlayer& p) { std::filesystem::create_directories(p.Shell().PrefDir() + "HighScores.dat"); }, false,
       [](TZanGameEngine& w) { w.SaveHighScore(w.CurrentPrefDir + "HighScores.dat"); }},
      {"damaged players kept",
       [&](EpisodePlayer& p) {
         WriteFileBytes(p.Shell().PrefDir() + "Players.dat", damagedPlayers);
         TakeEverySetAsideName(p.Shell().PrefDir() + "Players.dat");
       },
       true, nullptr},
      {"damaged options kept",
       [&](EpisodePlayer& p) {
         WriteFileBytes(p.Shell().PrefDir() + "options.cfg", "<Root><State");
         TakeEverySetAsideName(p.Shell().PrefDir() + "options.cfg");
       },
       true, nullptr},
      {"no lock",
       [](EpisodePlayer& p) {
         std::filesystem::remove(p.Shell().PrefDir() + "Gloamcrest.lock");
         std::filesystem::create_directories(p.Shell().PrefDir() + "Gloamcrest.lock");
       },
       true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EpisodePlayer p(GLOAM_GAME_FOLDER "/", true, ShellHarnessOptions().StartTick, DeepBelowRoot);
    p.CompareFrames(false);
    p.NewPlayer("Ada");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string folder = p.Shell().PrefDir();
    ASSERT_GE(folder.size(), 90u) << folder;
    c.Before(p);
    if (c.Restart) p.Restart();
    TZanGameEngine& window = p.Shell().Engine();
    if (c.Save) c.Save(window);
    ASSERT_TRUE(p.RunUntil([&] { return window.NoticeOnScreen(); }, 2000, "the notice")) << p.Describe();
    const std::string shown = p.Caption("WMessageWindow_LText");
    // The folder's end, which names the game's own, stays whole.
    EXPECT_NE(shown.find("Corvidane/Gloamcrest/"), std::string::npos) << shown;
    const auto& notice = dynamic_cast<const TZanForm&>(*window.InterfaceEngine->GetObjectByName("WMessageWindow"));
    const std::vector<std::string> outside = WalkChecks::CaptionsOutside(notice, *window.SurfaceEngine);
    EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
    // Taken away before it could be read, it waits again as told, the folder whole.
    window.WithdrawShownNotice();
    ASSERT_EQ(window.PendingNotices.size(), 1u);
    EXPECT_NE(window.PendingNotices[0].find(folder), std::string::npos) << window.PendingNotices[0];
    window.PendingNotices.clear();
  }
}

}  // namespace
