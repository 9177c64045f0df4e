// The shipped interface's controls as a player reads them: a button does what its caption says,
// a window opened from the pause window leaves none of it around itself as an empty frame, and
// the hint inside a puzzle speaks of that puzzle.
#include <map>
#include <string>
#include <vector>

#include "core/TextConv.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanLabel.h"
#include "interface/ZanResourceStrings.h"
#include "tools/GameStartFixture.h"

namespace {

class ControlsSayWhatTheyDo : public GameStart {
protected:
  // Started with the language file over the interface file, as the player reads the captions.
  TZanInterfaceEngine& StartAsPlayed() {
    TZanInterfaceEngine& ui = *Start().InterfaceEngine;
    ui.LoadModificatorFromFile(GameFolder + "lng/enu_interface.lng");
    return ui;
  }

  // The window shown alone over the ones under it, then the button's press as its release runs it.
  static void Press(TZanInterfaceEngine& ui, const std::vector<std::string>& stack, const TZanLabel& button) {
    ui.HideModalList();
    for (const std::string& window : stack) ui.ShowModal(window);
    ui.AddScript(button.Name(), button.OnEvent[static_cast<size_t>(TZanEvent::MouseUp)]);
    ui.RunScripts();
  }

  static bool Covers(const TZanForm& over, const TZanForm& under) {
    return over.AbsLeft() <= under.AbsLeft() && over.AbsTop() <= under.AbsTop() &&
           over.AbsLeft() + over.Width() >= under.AbsLeft() + under.Width() &&
           over.AbsTop() + over.Height() >= under.AbsTop() + under.Height();
  }
};

}  // namespace

// The pause window's "Quit" asked "Return to the main menu?", as "Main menu" does.
TEST_F(ControlsSayWhatTheyDo, EveryQuitButtonAsksToLeaveTheGame) {
  TZanInterfaceEngine& ui = StartAsPlayed();
  int32_t quits = 0;
  for (const auto& object : ui.Objects) {
    const auto* button = dynamic_cast<const TZanLabel*>(object.get());
    const TZanForm* window = button != nullptr ? button->ParentForm() : nullptr;
    // The question's own answer ends the program.
    if (window == nullptr || button->Caption() != "Quit" || window->Name() == "WQuit") continue;
    SCOPED_TRACE(button->Name());
    ++quits;
    Press(ui, {window->Name()}, *button);
    EXPECT_EQ(ui.TopModalName(), "WQuit");
  }
  EXPECT_EQ(quits, 1) << "the title's";
}

// The "Main menu" question was a small window inside the pause window, whose empty frame showed
// around it.
TEST_F(ControlsSayWhatTheyDo, EveryWindowThePauseWindowOpensCoversIt) {
  TZanInterfaceEngine& ui = StartAsPlayed();
  const auto* pause = dynamic_cast<const TZanForm*>(ui.GetObjectByName("WGameMenu"));
  ASSERT_NE(pause, nullptr);
  int32_t opened = 0;
  for (const TZanInterfaceObject* child : pause->Children) {
    const auto* button = dynamic_cast<const TZanLabel*>(child);
    if (button == nullptr || !button->Visible() || button->OnEvent[size_t(TZanEvent::MouseUp)].empty()) continue;
    SCOPED_TRACE(button->Name());
    Press(ui, {"WGame", "WGameMenu"}, *button);
    const TZanForm* top = ui.GetTopModal();
    ASSERT_NE(top, nullptr);
    if (top == pause || top->Name() == "WGame") continue;
    ++opened;
    EXPECT_TRUE(Covers(*top, *pause)) << top->Name();
  }
  EXPECT_EQ(opened, 2) << "the options and the main menu's question";
}

// "Main menu" and "Leave chapter" both asked the main menu's question: one way out, shown twice.
TEST_F(ControlsSayWhatTheyDo, ThePauseWindowShowsEachWayOnce) {
  TZanInterfaceEngine& ui = StartAsPlayed();
  const auto* pause = dynamic_cast<const TZanForm*>(ui.GetObjectByName("WGameMenu"));
  ASSERT_NE(pause, nullptr);
  std::map<std::string, std::string> ledTo;  // the window on top after the press, by caption
  for (const TZanInterfaceObject* child : pause->Children) {
    const auto* button = dynamic_cast<const TZanLabel*>(child);
    if (button == nullptr || !button->Visible() || button->OnEvent[size_t(TZanEvent::MouseUp)].empty()) continue;
    SCOPED_TRACE(button->Name());
    Game->State = game_state::Menu;
    Press(ui, {"WGame", "WGameMenu"}, *button);
    const std::string top = ui.TopModalName();
    for (const auto& [caption, before] : ledTo) EXPECT_NE(before, top) << caption << " and " << button->Caption();
    ledTo[button->Caption()] = top;
  }
  EXPECT_EQ(ledTo, (std::map<std::string, std::string>{
                       {"Resume", "WGame"}, {"Options", "WOptions"}, {"Main menu", "WExitToMainMenu"}}));
}

// An unused "Leave chapter" question promised "Your progress is kept" without anything checking
// that it was; the main menu's question is the one the shell words as the saves go.
TEST_F(ControlsSayWhatTheyDo, OnlyTheMainMenuQuestionSpeaksOfKeptProgress) {
  TZanInterfaceEngine& ui = StartAsPlayed();
  std::vector<std::string> promising;
  for (const auto& object : ui.Objects) {
    const auto* label = dynamic_cast<const TZanLabel*>(object.get());
    if (label != nullptr && label->Caption().find("progress is kept") != std::string::npos)
      promising.push_back(label->Name());
  }
  EXPECT_EQ(promising, std::vector<std::string>{"WExitToMainMenu_LText"});
}

// Hint inside the jetty's panel puzzle said "Something is missing here. Look around the jetty."
TEST_F(ControlsSayWhatTheyDo, TheHintInsideTheGridPuzzleSpeaksOfItsPieces) {
  TZanInterfaceEngine& ui = StartAsPlayed();
  Game->State = game_state::Puzzle2;
  Game->PressHint();
  ASSERT_EQ(ui.TopModalName(), "WMessageWindow");
  const std::string advice = Label(ui, "WMessageWindow_LText").Caption();
  EXPECT_NE(advice.find("piece"), std::string::npos) << advice;
  EXPECT_EQ(advice.find("jetty"), std::string::npos) << advice;
}
