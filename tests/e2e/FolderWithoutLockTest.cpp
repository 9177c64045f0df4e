// The generated episode started on a preference folder where no lock can be made (a folder
// stands under Gloamcrest.lock): the game starts all the same, says so, and keeps every save
// another copy may have left there or be writing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/ZanPropertyHolder.h"
#include "game/MainGame.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/TempDir.h"

namespace {


std::vector<std::string> PlayerNames() {
  std::vector<std::string> names;
  for (int32_t i = 0; PlayersHolder != nullptr && !PlayersHolder->FindStateByIndex(i).empty(); ++i)
    names.push_back(PlayersHolder->FindStateByIndex(i));
  return names;
}

bool HoldsNoticeOfTheLock(const std::vector<std::string>& notices) {
  return std::any_of(notices.begin(), notices.end(), [](const std::string& text) {
    return text.find("A second copy of the game started on your saved games would not be noticed") != std::string::npos;
  });
}

// Frames until done holds, the notices on the way closed as a player closes them and kept in
// notices; false when it never holds. The notice that no lock can be made waits for the title to
// stand alone.
bool RunClosingNotices(EpisodePlayer& p, std::vector<std::string>& notices, const std::function<bool()>& done,
                       const std::string& what) {
  return p.RunUntil(
      [&] {
        if (p.TopWindow() != "WMessageWindow") return done();
        notices.push_back(p.Caption("WMessageWindow_LText"));
        p.ClickWidget("WMessageWindow_BOK");
        return false;
      },
      2000, what);
}

// The program started again on p's preference folder with a folder under the lock's name.
void StartWithoutTheLock(EpisodePlayer& p) {
  const std::string lock = p.Shell().PrefDir() + "Gloamcrest.lock";
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);
  p.Restart(true);
}

// With no lock to be had, a start settled nothing: Players.dat missing and Players.dat.tmp holding
// the players (a first save cut before its move), the title asked for a new player as a first
// start does, and that player's save removed the only copy of the players.
TEST(FolderWithoutLock, AStartWelcomesThePlayerOfALoneTemporaryPlayersFile) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/");
  p.CompareFrames(false);
  const std::string players = p.Shell().PrefDir() + "Players.dat";
  const std::string saved = EpisodePlayer::SavedPoint("shore");
  std::ofstream(players + ".tmp", std::ios::binary) << saved;
  StartWithoutTheLock(p);
  std::vector<std::string> notices;
  // Asked for no name: the title stands alone, and the notice of the lock shows over it.
  ASSERT_TRUE(RunClosingNotices(
      p, notices,
      [&] { return p.TopWindow() == "WYourName" || (p.TopWindow() == "WTitle" && HoldsNoticeOfTheLock(notices)); },
      "the name window, or the notice of the lock read on the title"));
  p.Shell().Frames(100);
  EXPECT_EQ(p.TopWindow(), "WTitle") << p.Describe();
  EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Ada"});
  EXPECT_EQ(p.Property("WTitle_LWelcome", "Visible"), "True");
  EXPECT_EQ(ReadFileBytes(players), saved);
  EXPECT_EQ(ReadFileBytes(players + ".tmp"), saved);
}

// A new player's first save removed a lone Players.dat.tmp before writing its own: without the
// lock that may be another copy's save just begun or under way, or the only copy of one cut short.
// It stays whole, and the new player is saved through a name of its own.
TEST(FolderWithoutLock, ANewPlayersSaveLeavesAnotherSavesTemporaryPlayersFileWhole) {
  const struct {
    const char* Name;
    std::string Bytes;
    bool BeforeTheStart;
  } cases[] = {
      {"begun by another copy before the start, nothing in it yet", "", true},
      {"written by another copy after the start", EpisodePlayer::SavedPoint("boat"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EpisodePlayer p(GLOAM_GAME_FOLDER "/");
    p.CompareFrames(false);
    const std::string players = p.Shell().PrefDir() + "Players.dat";
    const auto another = [&] { std::ofstream(players + ".tmp", std::ios::binary) << c.Bytes; };
    if (c.BeforeTheStart) another();
    StartWithoutTheLock(p);
    std::vector<std::string> notices;
    ASSERT_TRUE(RunClosingNotices(
        p, notices, [&] { return p.TopWindow() == "WYourName"; }, "the name window"));
    if (!c.BeforeTheStart) another();
    p.Type("Cid");
    p.ClickWidget("WYourName_BOk");
    ASSERT_TRUE(RunClosingNotices(
        p, notices, [&] { return p.TopWindow() == "WTitle" && HoldsNoticeOfTheLock(notices); },
        "the title, the notice of the lock read"));

    EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Cid"});
    EXPECT_NE(ReadFileBytes(players).find("Name=\"Cid\""), std::string::npos) << ReadFileBytes(players);
    EXPECT_TRUE(std::filesystem::is_regular_file(players + ".tmp"));
    EXPECT_EQ(ReadFileBytes(players + ".tmp"), c.Bytes);
    EXPECT_FALSE(std::filesystem::exists(players + ".tmp2"));
    const std::vector<std::string> log = p.Shell().Log();
    const std::string told = "TZanGameEngine - " + players + ".tmp stands beside " + players +
                             ", left by a save that did not end or another copy's save under way: it is left as it "
                             "is, and the save goes through " +
                             players + ".tmp2";
    EXPECT_EQ(std::count(log.begin(), log.end(), told), 1) << ::testing::PrintToString(log);
  }
}

}  // namespace
