// Enter and Escape pressed as a player presses them, on the windows of the content the build
// generated, with each window that can stand on top of play, the pause and the title: the key
// acts on the topmost window that takes it, and on no other.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "interface/ZanLabel.h"
#include "interface/ZanMemo.h"
#include "interface/ZanTextInput.h"
#include "platform/EventInjection.h"
#include "shell/ZanGameEngine.h"
#include "support/ShellHarness.h"

namespace {

constexpr int32_t ScanA = 4, ScanV = 25, ScanEnter = 40, ScanEscape = 41, ScanTab = 43;

ShellHarnessOptions GameOptions() {
  ShellHarnessOptions options;
  options.ProgramFolder = GLOAM_GAME_FOLDER "/";
  return options;
}

class WindowKeys : public ::testing::Test {
protected:
  // A player named at the first prompt, and the run's first second over.
  void SetUp() override {
    Shell.Focus();
    ASSERT_TRUE(Reach("WYourName"));
    Widgets().SetObjectProperty("WYourName_EYourName", "Caption", "Ada");
    ASSERT_TRUE(Shell.Engine().CallHandler("WYourName_BOk_MouseUp"));
    Shell.Frames(70);
  }

  TZanInterfaceEngine& Widgets() { return *Shell.Engine().InterfaceEngine; }
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (const TZanForm* form : Widgets().ModalList()) names.push_back(form->Name());
    return names;
  }
  bool Reach(const std::string& window) {
    for (int32_t frame = 0; frame < 600 && Widgets().TopModalName() != window; ++frame) Shell.Frames(1);
    return Widgets().TopModalName() == window;
  }
  bool Shown(const std::string& widget) { return VarToStr(Widgets().GetObjectValue(widget, "Visible")) == "True"; }
  void ClickWidget(const std::string& name) {
    const auto* widget = dynamic_cast<const TZanInterfaceObject*>(Widgets().GetObjectByName(name));
    ASSERT_NE(widget, nullptr) << name;
    const TPoint at{widget->AbsLeft() + widget->Width() / 2, widget->AbsTop() + widget->Height() / 2};
    Shell.Move(at.X, at.Y);
    Shell.Click(at.X, at.Y);
  }
  // The windows shown bottom first, in state, over play's state when it is the pause.
  void Arrange(uint8_t state, const std::vector<std::string>& stack) {
    Widgets().HideModalList();
    for (const std::string& window : stack) Widgets().ShowModal(window);
    Game->PrevState = game_state::GamePlay;
    Game->State = state;
    Game->MessageKey.clear();
  }

  ShellHarness Shell{GameOptions()};
};

// Escape at a message in a scene opened the pause over it, and the Escape that closed the pause
// closed the message too; in the hidden-object screen the same with "Well found!".
TEST_F(WindowKeys, GoToTheTopmostWindowThatTakesThem) {
  struct Case {
    const char* name;
    uint8_t state;
    std::vector<std::string> stack;
    int32_t scancode;
    std::vector<std::string> after;
    uint8_t stateAfter;
  };
  using namespace game_state;
  const std::vector<std::string> scene{"WGame"}, message{"WGame", "WMessageWindow"}, pause{"WGame", "WGameMenu"};
  const std::vector<std::string> pauseOverMessage{"WGame", "WMessageWindow", "WGameMenu"};
  const std::vector<std::string> question{"WGame", "WGameMenu", "WExitToMainMenu"};
  const std::vector<std::string> options{"WGame", "WGameMenu", "WOptions"};
  const Case cases[] = {
      {"Escape at a message", GamePlay, message, ScanEscape, scene, GamePlay},
      {"Enter at a message", GamePlay, message, ScanEnter, scene, GamePlay},
      {"Escape at a message in the hidden-object screen", MiniGame, message, ScanEscape, scene, MiniGame},
      {"Escape at a new task", GamePlay, {"WGame", "WNewTask"}, ScanEscape, scene, GamePlay},
      {"Escape at the bare scene", GamePlay, scene, ScanEscape, pause, Menu},
      {"Escape at the pause", Menu, pause, ScanEscape, scene, GamePlay},
      {"Escape at the pause over a message", Menu, pauseOverMessage, ScanEscape, message, GamePlay},
      {"Escape at the main menu question", Menu, question, ScanEscape, scene, GamePlay},
      {"Escape at the options over the pause", Menu, options, ScanEscape, pause, Menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(c.state, c.stack);
    Shell.Key(c.scancode);
    EXPECT_EQ(Stack(), c.after);
    EXPECT_EQ(Game->State, c.stateAfter);
  }
}

// At "The score service cannot be reached." the notice's Back and the screen's OK both took
// Enter and Escape, and the OK closed the whole High scores screen under the notice.
TEST_F(WindowKeys, AtTheScoreServicesNoticeCloseTheNoticeAlone) {
  for (int32_t scancode : {ScanEscape, ScanEnter}) {
    SCOPED_TRACE(scancode);
    Arrange(game_state::Title, {"WTitle"});
    ClickWidget("WTitle_BHighScores");
    ASSERT_EQ(Widgets().TopModalName(), "WHighScores");
    ClickWidget("WHighScores_TFLocal_BViewGlobal");
    ASSERT_TRUE(Shown("WHighScores_TFBadConnect"));
    Shell.Key(scancode);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"WTitle", "WHighScores"}));
    EXPECT_FALSE(Shown("WHighScores_TFBadConnect"));
    EXPECT_TRUE(Shown("WHighScores_TFLocal"));
    // Without the notice the key is the screen's own again.
    Shell.Key(scancode);
    EXPECT_EQ(Stack(), std::vector<std::string>{"WTitle"});
  }
}

// "Delete this player and all of their progress?" took Enter as Delete, and the new game, play
// again and clear scores questions took it as their destroying answer too: a player pressing
// Enter by habit lost a player, a journey or a table. Enter and Escape now keep, and only the
// destroying button destroys.
TEST_F(WindowKeys, AQuestionThatDestroysKeepsOnEnterAndEscape) {
  const struct {
    const char* Window;
    std::vector<std::string> Under;
    const char* Destroys;  // the button
    const char* Handler;   // what it runs
  } questions[] = {
      {"WDelete", {"WTitle", "WChangePlayer"}, "WDelete_BOk", "WDelete_BOk_MouseUp"},
      {"WPlayNewGame", {"WTitle", "WContinue"}, "WPlayNewGame_BPlay", "WPlayNewGame_BPlay_MouseUp"},
      {"WOnceMorePlay", {"WTitle"}, "WOnceMorePlay_BOk", "WOnceMorePlay_BOk_MouseUp"},
      {"WClearHighScores", {"WTitle", "WHighScores"}, "WClearHighScores_BOk", "WClearHighScores_BOk_MouseUp"},
  };
  std::vector<std::string> destroyed;
  for (const auto& question : questions)
    Shell.SetHandler(question.Handler, [&destroyed, name = question.Handler] { destroyed.push_back(name); });
  for (const auto& question : questions) {
    std::vector<std::string> stack = question.Under;
    stack.push_back(question.Window);
    for (const int32_t scancode : {ScanEnter, ScanEscape}) {
      SCOPED_TRACE(std::string(question.Window) + (scancode == ScanEnter ? ", Enter" : ", Escape"));
      Arrange(game_state::Title, stack);
      destroyed.clear();
      Shell.Key(scancode);
      EXPECT_EQ(destroyed, std::vector<std::string>{});
      EXPECT_EQ(Stack(), question.Under);
    }
    SCOPED_TRACE(std::string(question.Window) + ", its own button");
    Arrange(game_state::Title, stack);
    destroyed.clear();
    ClickWidget(question.Destroys);
    EXPECT_EQ(destroyed, std::vector<std::string>{question.Handler});
  }
}

// Whatever window a button sits in, a key never presses one that destroys what the player owns.
TEST_F(WindowKeys, NoKeyPressesAButtonThatDestroys) {
  const char* const destroying[] = {"WDelete_BOk_MouseUp", "WPlayNewGame_BPlay_MouseUp", "WOnceMorePlay_BOk_MouseUp",
                                    "WClearHighScores_BOk_MouseUp"};
  int32_t found = 0;
  for (const auto& object : Widgets().Objects) {
    const auto* label = dynamic_cast<const TZanLabel*>(object.get());
    if (label == nullptr) continue;
    const std::string& script = label->OnEvent[size_t(TZanEvent::MouseUp)];
    for (const char* handler : destroying) {
      if (script.find(std::string("\"") + handler + "\"") == std::string::npos) continue;
      ++found;
      EXPECT_TRUE(label->HotKeys().empty()) << label->Name() << " runs " << handler << " on a key";
    }
  }
  EXPECT_EQ(found, int32_t(std::size(destroying))) << "each destroying answer has its button";
}

namespace {

TZanForm* WindowOf(const TZanInterfaceObject& widget) {
  TZanForm* window = widget.ParentForm();
  while (window != nullptr && window->ParentForm() != nullptr) window = window->ParentForm();
  return window;
}

}  // namespace

// In "Share your score", Enter typed into "A word for the others" broke the line and pressed
// Send as well, and a letter typed into any name went to the game's own handler too. Each text
// field of each window, focused, is pressed every key the window might claim: a key the field
// acts on is the field's alone (no button's hot key, not the game's handler); any other key acts
// once, as before (Enter in a name still confirms).
TEST_F(WindowKeys, AKeyTypedIntoAFieldActsOnTheFieldAlone) {
  struct Press {
    const char* name;
    int32_t scancode;
    uint16_t modifiers;
    const char* text;   // what the key types, as the desktop sends it
    bool nameTakes;     // a single-line field
    bool commentTakes;  // a memo
  };
  const Press presses[] = {
      {"Enter", ScanEnter, 0, "", false, true},
      {"Escape", ScanEscape, 0, "", false, false},
      {"Tab", ScanTab, 0, "", false, false},
      {"a letter", ScanA, 0, "a", true, true},
      {"Ctrl+A", ScanA, plat::InjectCtrl, "", true, true},
      {"Ctrl+V", ScanV, plat::InjectCtrl, "", true, true},
  };
  std::vector<TZanTextInput*> fields;
  for (const auto& object : Widgets().Objects) {
    if (auto* field = dynamic_cast<TZanTextInput*>(object.get())) fields.push_back(field);
  }
  ASSERT_FALSE(fields.empty());
  ASSERT_NE(Widgets().GetObjectByName("WPlayerComments_Memo5"), nullptr);

  int32_t gameHandler = 0;
  Shell.SetHandler("_KeyDown_Title", [&] { ++gameHandler; });
  // Each button's press is counted in place of its action, so every press starts from the same
  // window.
  std::vector<std::string> pressed;
  for (const auto& object : Widgets().Objects) {
    auto* label = dynamic_cast<TZanLabel*>(object.get());
    if (label == nullptr || label->HotKeys().empty()) continue;
    const std::string spy = "Spy_" + label->Name();
    label->OnEvent[size_t(TZanEvent::MouseUp)] = "ExecMethod Method=\"" + spy + "\";";
    Shell.SetHandler(spy, [&pressed, name = label->Name()] { pressed.push_back(name); });
  }

  for (TZanTextInput* field : fields) {
    TZanForm* window = WindowOf(*field);
    ASSERT_NE(window, nullptr) << field->Name();
    const bool memo = dynamic_cast<const TZanMemo*>(field) != nullptr;
    for (const Press& press : presses) {
      SCOPED_TRACE(field->Name() + ", " + press.name);
      Arrange(game_state::Title, {"WTitle", window->Name()});
      for (TZanFocusedObject* entry : field->ParentForm()->TabList) {
        if (entry != nullptr) entry->SetFocused(false);
      }
      field->SetFocused(true);
      const std::vector<std::string> stack = Stack();
      gameHandler = 0;
      pressed.clear();

      Shell.KeyDown(press.scancode, press.modifiers);
      if (*press.text != 0) Shell.Type(press.text);
      Shell.KeyUp(press.scancode, press.modifiers);

      EXPECT_EQ(Stack(), stack);
      const bool focusMoved = !field->Focused();
      if (memo ? press.commentTakes : press.nameTakes) {
        EXPECT_EQ(pressed, std::vector<std::string>{});
        EXPECT_EQ(gameHandler, 0);
        EXPECT_FALSE(focusMoved);
      } else {
        EXPECT_EQ(int32_t(pressed.size()) + gameHandler + int32_t(focusMoved), 1)
            << "buttons " << pressed.size() << ", game " << gameHandler << ", focus moved " << focusMoved;
      }
    }
  }
}

// "Share your score" opened again with the caret in "A word for the others" when the last visit
// left it there, so the name the player went on to type landed in the memo. However the last
// visit ended, the window opens as the first time: a letter typed goes after the name.
TEST_F(WindowKeys, TheShareWindowOpensInItsNameField) {
  const struct {
    const char* name;
    const char* leftIn;  // the field the last visit left the caret in
    std::function<void()> close;
  } visits[] = {
      {"memo, Escape", "WPlayerComments_Memo5", [&] { Shell.Key(ScanEscape); }},
      {"memo, Cancel", "WPlayerComments_Memo5", [&] { ClickWidget("WPlayerComments_BCancel"); }},
      {"memo, Send", "WPlayerComments_Memo5", [&] { ClickWidget("WPlayerComments_BOk"); }},
      {"name all selected, Escape", "WPlayerComments_EYourName",
       [&] {
         Shell.Key(ScanA, plat::InjectCtrl);
         Shell.Key(ScanEscape);
       }},
  };
  const auto open = [&] {
    Arrange(game_state::Title, {"WTitle", "WHighScores"});
    ASSERT_TRUE(Shell.Engine().CallHandler("WHighScores_TFLocal_BSubmit_MouseUp"));
    ASSERT_EQ(Widgets().TopModalName(), "WPlayerComments");
  };
  const auto text = [&](const char* field) { return VarToStr(Widgets().GetObjectValue(field, "Caption")); };
  for (const auto& visit : visits) {
    SCOPED_TRACE(visit.name);
    open();
    ClickWidget(visit.leftIn);
    visit.close();
    ASSERT_NE(Widgets().TopModalName(), "WPlayerComments");
    open();
    Shell.KeyDown(ScanA, 0);
    Shell.Type("a");
    Shell.KeyUp(ScanA, 0);
    EXPECT_EQ(text("WPlayerComments_EYourName"), "Adaa");
    EXPECT_EQ(text("WPlayerComments_Memo5"), "");
  }
}

// A greyed or hidden button with a hot key took the key from the game: Escape at a message whose
// OK cannot be pressed goes to the scene, which opens the pause, as if the button were not there.
TEST_F(WindowKeys, AGreyedOrHiddenButtonLeavesItsKeyToTheGame) {
  for (const char* property : {"Enabled", "Visible"}) {
    SCOPED_TRACE(property);
    Arrange(game_state::GamePlay, {"WGame", "WMessageWindow"});
    Widgets().SetObjectProperty("WMessageWindow_BOK", property, "False");
    Shell.Key(ScanEscape);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"WGame", "WMessageWindow", "WGameMenu"}));
    EXPECT_EQ(Game->State, game_state::Menu);
    Widgets().SetObjectProperty("WMessageWindow_BOK", property, "True");
  }
}

}  // namespace
