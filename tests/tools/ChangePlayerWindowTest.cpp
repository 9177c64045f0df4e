// The players window on the content the build generated, as a player uses it: the title's
// Players button and the rows of the list pressed with the mouse.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZanPropertyHolder.h"
#include "core/ZanVariant.h"
#include "interface/ZanForm.h"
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

// Ten players, more than the list shows, the last current.
constexpr char TenPlayers[] =
    "<Players CurrentState=\"9\">"
    "<State Name=\"Ada\"/><State Name=\"Bea\"/><State Name=\"Cal\"/><State Name=\"Dot\"/><State Name=\"Eve\"/>"
    "<State Name=\"Fay\"/><State Name=\"Gus\"/><State Name=\"Hal\"/><State Name=\"Ivy\"/><State Name=\"Jay\"/>"
    "</Players>";

// The game started on the generated content over a preference folder that holds the players.
class ChangePlayerWindow : public ::testing::Test {
protected:
  explicit ChangePlayerWindow(const char* players = TwoPlayers) : Shell{Options(PreferenceRoot(Prefs, players))} {}

  static std::string PreferenceRoot(const TempDir& root, const char* players) {
    const std::string folder = root.Path() + "My Games/Corvidane/Gloamcrest/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "Players.dat", std::ios::binary) << players;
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
  // The title's Players button, once input reaches the widgets.
  void OpenTheList() {
    Shell.Focus();
    ASSERT_TRUE(Reach("WTitle"));
    Shell.Frames(70);  // the input hold-back after activation
    ClickWidget("WTitle_BChangePlayer");
    ASSERT_TRUE(Reach("WChangePlayer"));
  }
  void PressRowOf(const std::string& player) {
    const TZanGrid& grid = *Shell.Engine().PlayersGrid;
    for (int32_t row = 0; row < grid.VisibleRows(); ++row) {
      const int32_t y = grid.AbsTop() + grid.BorderWidth + row * grid.RowsHeight + grid.RowsHeight / 2;
      Shell.Move(grid.AbsLeft() + 40, y);
      Shell.Click(grid.AbsLeft() + 40, y);
      if (PlayersHolder->FindStateByIndex(grid.Position()) == player) return;
    }
    FAIL() << player << " is not on a row shown";
  }

  TempDir Prefs;
  ShellHarness Shell;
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

namespace {

struct ClosingButton {
  const char* Name;
  std::vector<std::string> Before;  // buttons clicked, a player's row ("row Cal") or a name typed ("type Kim")
  const char* Button;               // double clicked: the first click closes its window
  TPoint FromMiddle;                // where on the button: over a row of another player than the one the
                                    // window leaves selected, or over a button of the window under
  const char* Top;                  // the window on top after the double click
  const char* Current;              // the current player once Enter presses the list's Done
};

void PrintTo(const ClosingButton& c, std::ostream* out) { *out << c.Name; }

class PlayersWindowsOverTheList : public ChangePlayerWindow, public ::testing::WithParamInterface<ClosingButton> {
protected:
  PlayersWindowsOverTheList() : ChangePlayerWindow(TenPlayers) {}
};

}  // namespace

// The first click of a double click on the question's Delete deleted the player, and the second
// landed on the list then under the pointer and picked the row there: Done made that player
// current ("Welcome, Ivy" where Jay was). New's, Rename's and "Name taken"'s OK lie over the
// same rows, and "Name taken"'s over New's Cancel. The second press presses nothing.
TEST_P(PlayersWindowsOverTheList, ADoubleClickOnTheButtonThatClosesAWindowPressesNothingUnderIt) {
  const ClosingButton& c = GetParam();
  OpenTheList();
  for (const std::string& step : c.Before) {
    if (step.starts_with("row "))
      PressRowOf(step.substr(4));
    else if (step.starts_with("type "))
      Shell.TypeKeys(step.substr(5));
    else
      ClickWidget(step);
    Shell.Frames(10);
  }
  const auto* button =
      dynamic_cast<const TZanInterfaceObject*>(Shell.Engine().InterfaceEngine->GetObjectByName(c.Button));
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(Top(), button->ParentForm()->Name());
  const TPoint at{button->AbsLeft() + button->Width() / 2 + c.FromMiddle.X,
                  button->AbsTop() + button->Height() / 2 + c.FromMiddle.Y};
  Shell.Move(at.X, at.Y);
  Shell.DoubleClick(at.X, at.Y);
  Shell.Frames(10);
  EXPECT_EQ(Top(), c.Top);
  if (Top() != "WChangePlayer") return;
  Shell.Key(40);  // Enter: Done
  ASSERT_TRUE(Reach("WTitle"));
  EXPECT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), c.Current);
  EXPECT_EQ(Caption("WTitle_LWelcome"), std::string("Welcome, ") + c.Current);
}

INSTANTIATE_TEST_SUITE_P(
    ChangePlayerWindow, PlayersWindowsOverTheList,
    ::testing::Values(
        ClosingButton{"Delete", {"row Cal", "WChangePlayer_BDelete"}, "WDelete_BOk", {0, -6}, "WChangePlayer", "Jay"},
        ClosingButton{"New", {"WChangePlayer_BNew", "type Kim"}, "WNewPlayer_BOk", {0, -6}, "WChangePlayer", "Kim"},
        ClosingButton{"Rename",
                      {"row Cal", "WChangePlayer_BRename", "type Kim"},
                      "WRenamePlayer_BOk",
                      {0, 0},
                      "WChangePlayer",
                      "Kim"},
        ClosingButton{"NameTaken",
                      {"WChangePlayer_BNew", "type Ada", "WNewPlayer_BOk"},
                      "WNameExist_BOk",
                      {40, 0},
                      "WNewPlayer",
                      ""}),
    [](const ::testing::TestParamInfo<ClosingButton>& info) { return std::string(info.param.Name); });
