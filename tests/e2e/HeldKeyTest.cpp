// A key held down in the generated game: its repeats serve only the window its down reached, and
// only what repeating means there, however long the player leans on it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/ZanPropertyHolder.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/FileBytes.h"
#include "support/Walker.h"

namespace {

// About a second of a held key: the keyboard's delay, then its repeats.
constexpr int32_t RepeatsInASecond = 15;

struct HeldEnterCase {
  const char* Name;
  // From the players list, with Ada and Bea (current) in it, to the window Enter is held at.
  std::function<void(EpisodePlayer&)> Open;
  const char* Window;
  const char* Plays;  // the player current once the window is answered, in the game and the file
};

void PrintTo(const HeldEnterCase& c, std::ostream* out) { *out << c.Name; }

void ChooseRow(EpisodePlayer& p, int32_t row) {
  const auto* grid = dynamic_cast<const TZanInterfaceObject*>(
      p.Shell().Engine().InterfaceEngine->GetObjectByName("WChangePlayer_GPlayers"));
  ASSERT_NE(grid, nullptr);
  p.ClickAt(*Walker::PressPoint(*grid, row));
}

void OpenWith(EpisodePlayer& p, const std::string& button, const std::string& window, const std::string& name) {
  p.ClickWidget(button);
  ASSERT_TRUE(p.ReachWindow(window));
  if (!name.empty()) p.Type(name);
}

// The player Players.dat names current.
std::string CurrentInFile(const std::string& path) {
  TZanPropertyHolder file;
  file.LoadFromFile(path);
  return file.FindStateByIndex(file.Current);
}

const HeldEnterCase HeldEnterCases[] = {
    {"Keep", [](EpisodePlayer& p) { ChooseRow(p, 0), OpenWith(p, "WChangePlayer_BDelete", "WDelete", ""); }, "WDelete",
     "Bea"},
    {"NewsOk", [](EpisodePlayer& p) { OpenWith(p, "WChangePlayer_BNew", "WNewPlayer", "Cy"); }, "WNewPlayer", "Cy"},
    {"RenamesOk",
     [](EpisodePlayer& p) { ChooseRow(p, 0), OpenWith(p, "WChangePlayer_BRename", "WRenamePlayer", "Dee"); },
     "WRenamePlayer", "Bea"},
};

class HeldEnter : public ::testing::TestWithParam<HeldEnterCase> {};

// Enter held at a window over the players list answered the window with its down, and its
// repeats went on to press the list's Done: the player only pointed at became current and was
// written to Players.dat, and the list closed under the player's hand.
TEST_P(HeldEnter, AnswersItsWindowAndLeavesTheListUnder) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/", false);
  p.NewPlayer("Ada");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  p.Shell().Frames(60);
  OpenWith(p, "WTitle_BChangePlayer", "WChangePlayer", "");
  OpenWith(p, "WChangePlayer_BNew", "WNewPlayer", "Bea");
  p.Key(EpisodePlayer::ScancodeReturn);
  ASSERT_TRUE(p.ReachWindow("WChangePlayer"));
  ASSERT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), "Bea");
  GetParam().Open(p);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_EQ(p.TopWindow(), GetParam().Window);
  const std::string playersFile = p.Shell().PrefDir() + "Players.dat";
  const std::string before = ReadBytes(playersFile);

  p.Shell().HoldKey(EpisodePlayer::ScancodeReturn, RepeatsInASecond);
  p.Shell().Frames(10);

  EXPECT_EQ(p.TopWindow(), "WChangePlayer") << p.Describe();
  EXPECT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), GetParam().Plays);
  EXPECT_EQ(CurrentInFile(playersFile), GetParam().Plays);
  // Kept is kept: nothing is written for it.
  if (GetParam().Window == std::string("WDelete")) {
    EXPECT_TRUE(ReadBytes(playersFile) == before) << "Players.dat was written";
  }
}

INSTANTIATE_TEST_SUITE_P(HeldKey, HeldEnter, ::testing::ValuesIn(HeldEnterCases),
                         [](const ::testing::TestParamInfo<HeldEnterCase>& info) { return info.param.Name; });

}  // namespace
