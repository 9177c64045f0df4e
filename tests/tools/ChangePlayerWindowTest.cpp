// The players window on the content the build generated, as a player uses it: the title's
// Players button and the rows of the list pressed with the mouse.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/ZanPropertyHolder.h"
#include "core/ZanVariant.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/ShellHarness.h"
#include "support/TempDir.h"

namespace {

// A player who finished the prologue, current, and a new one with a Cyrillic name.
constexpr char TwoPlayers[] =
    "<Players CurrentState=\"0\">"
    "<State Name=\"Ada\"><CurrentEpisod>1</CurrentEpisod><CurrentLevel>0</CurrentLevel><TotalCoins>40</TotalCoins></State>"
    "<State Name=\"\xD0\x97\xD0\xBE\xD1\x8F\"><CurrentEpisod>0</CurrentEpisod><CurrentLevel>0</CurrentLevel></State>"
    "</Players>";

// The game started on the generated content over a preference folder that holds the players.
class ChangePlayerWindow : public ::testing::Test {
protected:
  static std::string PreferenceRoot(const TempDir& root) {
    const std::string folder = root.Path() + "My Games/Corvidane/Gloamcrest/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "Players.dat", std::ios::binary) << TwoPlayers;
    return root.Path();
  }
  static ShellHarnessOptions Options(const std::string& preferenceRoot) {
    ShellHarnessOptions options;
    options.ProgramFolder = GLOAM_GAME_FOLDER "/";
    options.PreferenceRoot = preferenceRoot;
    options.LoopbackAudio = true;
    return options;
  }

  std::string Top() { return Shell.Engine().InterfaceEngine->TopModalName(); }
  bool Reach(const std::string& window) {
    for (int32_t frame = 0; frame < 2000 && Top() != window; ++frame) Shell.Frames(1);
    return Top() == window;
  }
  std::string Caption(const std::string& widget) {
    return VarToStr(Shell.Engine().InterfaceEngine->GetObjectValue(widget, "Caption"));
  }
  void ClickWidget(const std::string& name) {
    const auto* widget = dynamic_cast<const TZanInterfaceObject*>(Shell.Engine().InterfaceEngine->GetObjectByName(name));
    ASSERT_NE(widget, nullptr) << name;
    const TPoint at{widget->AbsLeft() + widget->Width() / 2, widget->AbsTop() + widget->Height() / 2};
    Shell.Move(at.X, at.Y);
    Shell.Click(at.X, at.Y);
  }

  TempDir Prefs;
  ShellHarness Shell{Options(PreferenceRoot(Prefs))};
};

}  // namespace

// A press on another row of the list left its chapter and coins at the player selected before:
// the list had no slider, the one that tells the game a row was picked.
TEST_F(ChangePlayerWindow, APressOnEachRowShowsThatPlayersChapterAndCoins) {
  Shell.Focus();
  ASSERT_TRUE(Reach("WTitle"));
  Shell.Frames(70);  // the input hold-back after activation
  ClickWidget("WTitle_BChangePlayer");
  ASSERT_TRUE(Reach("WChangePlayer"));
  EXPECT_EQ(Caption("WChangePlayer_LLevelCount"), "1-1");
  EXPECT_EQ(Caption("WChangePlayer_LMoneyCount"), "40");

  const TZanGrid* grid = Shell.Engine().PlayersGrid;
  ASSERT_NE(grid, nullptr);
  // Held down first, then pressed and let go, twice on the same row.
  const struct {
    int32_t Row;
    bool Held;
    const char* Chapter;
    const char* Coins;
  } presses[] = {{1, true, "0-1", "0"}, {0, false, "1-1", "40"}, {0, false, "1-1", "40"}, {1, false, "0-1", "0"}};
  for (const auto& press : presses) {
    SCOPED_TRACE("row " + std::to_string(press.Row) + (press.Held ? ", held" : ""));
    const TPoint at{grid->AbsLeft() + grid->Width() / 2,
                    grid->AbsTop() + grid->BorderWidth + press.Row * grid->RowsHeight + grid->RowsHeight / 2};
    Shell.Move(at.X, at.Y);
    Shell.Press(at.X, at.Y);
    EXPECT_EQ(grid->Position(), press.Row);
    EXPECT_EQ(Caption("WChangePlayer_LLevelCount"), press.Chapter);
    EXPECT_EQ(Caption("WChangePlayer_LMoneyCount"), press.Coins);
    if (press.Held) Shell.Frames(30);
    Shell.Release(at.X, at.Y);
    EXPECT_EQ(Caption("WChangePlayer_LLevelCount"), press.Chapter);
  }
  EXPECT_EQ(Top(), "WChangePlayer");
  // A double click still makes the row's player current and closes the window.
  const int32_t secondRowY = grid->AbsTop() + grid->BorderWidth + grid->RowsHeight * 3 / 2;
  Shell.Move(grid->AbsLeft() + 40, secondRowY);
  Shell.DoubleClick(grid->AbsLeft() + 40, secondRowY);
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_EQ(PlayersHolder->Current, 1);
}
