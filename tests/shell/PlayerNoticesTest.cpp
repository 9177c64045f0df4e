#include <filesystem>
#include <functional>

#include "game/GameStates.h"
#include "platform/Application.h"
#include "shell/TitleWindowFixture.h"
#include "support/LogCapture.h"
#include "support/ShellHarness.h"
#include "support/TempDir.h"
#include "support/TitleContent.h"

namespace {

class PlayerNoticesTest : public TitleWindowTest {
protected:
  // As a frame does it: a waiting notice where play waits, then the state's tick.
  void Tick() {
    Window->ShowPendingNotice();
    Window->ExecMethod(THandlerKind::TickTimer);
  }
  // Frames 16 ms apart for ms more of the run.
  void FramesFor(uint32_t ms) {
    for (uint32_t end = Now + ms; Now < end;) {
      Now += 16;
      At(Now);
      Tick();
    }
  }
  // The main window's close button, then the end of the program.
  void CloseAndEnd() {
    plat::AppEvent close;
    close.Kind = plat::AppEventKind::Close;
    Window->DispatchEvent(close);
    Window->FormDestroy();
  }
  uint32_t Now = 0;  // ms of the run since RunStart
  // Started with a player at the title, notices allowed.
  void StartAtTitle() {
    Start();
    AddFirstPlayer("Ann");
    Window->RunGameStarted = true;
    Window->ShowTitle(true, true);
  }
  void EnterPlay() {
    Window->InterfaceEngine->HideModalList();
    Window->InterfaceEngine->ShowModal("WGame");
    Game->State = game_state::GamePlay;
  }
  // The save's temporary file cannot be made where a folder of that name is.
  void BlockSaving() { std::filesystem::create_directories(PlayersFile() + ".tmp"); }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const TZanForm* form : Window->InterfaceEngine->ModalList()) names.push_back(form->Name());
    return names;
  }
  // The game's own message, as the tutorial shows it.
  void ShowGameMessage(const std::string& key) {
    Window->InterfaceEngine->ShowModal("WMessageWindow");
    Type("WMessageWindow_LText", "the game's " + key);
    Game->MessageKey = key;
  }
};

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A save that could not be written used to fail into the log alone: the player played on and
// lost that play without a word.
TEST_F(PlayerNoticesTest, TheFirstFailedSaveOfARunTellsThePlayerOnceAndStandardError) {
  Start();
  // The save's temporary file cannot be made where a folder of that name is.
  std::filesystem::create_directories(PlayersFile() + ".tmp");
  testing::internal::CaptureStderr();
  AddFirstPlayer("Ann");
  AddPlayer("Bob");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(errors, "Cannot save"), 1u) << errors;
  EXPECT_NE(errors.find("Gloamcrest: Inkmire: Cannot save " + PlayersFile() + ": Is a directory"), std::string::npos)
      << errors;
  const std::string told = "Your progress cannot be saved in " + PrefDir(Content) +
                           " (Is a directory). Free some space or allow writing there, or this play will be lost "
                           "when the game ends.";
  ASSERT_EQ(Window->PendingNotices, std::vector<std::string>{told});

  // The title shows it in the game's message window, before the name prompt; OK closes it.
  Window->RunGameStarted = true;
  Window->ShowTitle(true, true);
  Tick();
  EXPECT_EQ(Top(), "WMessageWindow");
  EXPECT_EQ(Caption("WMessageWindow_LText"), told);
  Tick();
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 2u);
  Call("WMessageWindow_BOK_MouseUp");
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_FALSE(Window->NoticeOnScreen());
  EXPECT_TRUE(Window->PendingNotices.empty());
  // Later failures of the same run say nothing more.
  AddPlayer("Cid");
  EXPECT_FALSE(Window->NoticeOnScreen());
  EXPECT_TRUE(Window->PendingNotices.empty());
}

// Every failed save told the player their progress could not be saved, options.cfg's too, and
// only the first of a run was told: Players.dat failing after options.cfg went unsaid.
TEST_F(PlayerNoticesTest, EachFileThatCannotBeSavedIsToldOnceARunInItsOwnWords) {
  Start();
  AddFirstPlayer("Ann");
  const std::string dir = PrefDir(Content);
  const std::string middle =
      " cannot be saved in " + dir + " (Is a directory). Free some space or allow writing there, or ";
  const struct {
    const char* file;
    std::function<void()> save;
    std::string told;
  } cases[] = {
      {"options.cfg", [this] { Window->SaveOptions(); },
       "Your options" + middle + "the options you set will be lost when the game ends."},
      {"Players.dat", [this] { Window->SavePlayersFile(); },
       "Your progress" + middle + "this play will be lost when the game ends."},
      {"HighScores.dat", [&] { Window->SaveHighScore(dir + "HighScores.dat"); },
       "The high scores" + middle + "the changes to the score tables will be lost when the game ends."},
  };
  testing::internal::CaptureStderr();
  std::vector<std::string> told;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The save's temporary file cannot be made where a folder of that name is.
    std::filesystem::create_directories(dir + c.file + ".tmp");
    c.save();
    c.save();
    told.push_back(c.told);
    EXPECT_EQ(Window->PendingNotices, told);
  }
  const std::string errors = testing::internal::GetCapturedStderr();
  for (const auto& c : cases)
    EXPECT_EQ(Occurrences(errors, "Cannot save " + dir + c.file + ": Is a directory"), 1u) << c.file << "\n" << errors;
}

// Two notices wait their turn: the second opens when the first is closed.
TEST_F(PlayerNoticesTest, NoticesShowOneAtATime) {
  Start();
  Window->RunGameStarted = true;
  Window->ShowTitle(true, true);
  Window->TellPlayer("first");
  Window->TellPlayer("second");
  Tick();
  EXPECT_EQ(Caption("WMessageWindow_LText"), "first");
  Call("WMessageWindow_BOK_MouseUp");
  EXPECT_EQ(Top(), "WMessageWindow");
  EXPECT_EQ(Caption("WMessageWindow_LText"), "second");
  Call("WMessageWindow_BOK_MouseUp");
  EXPECT_EQ(Top(), "WTitle");
}

// A save that failed inside a handler opened its notice at once, and the handler's next step
// closed it: leaving for the title or closing the delete window took the notice away unread,
// while the game went on taking the message window's next OK for the notice's.
TEST_F(PlayerNoticesTest, ANoticeOutlivesTheWindowsClosedAfterTheFailedSave) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::vector<const char*> handlers;
    std::vector<std::string> after;  // the stack once the handlers ran and the frame ticked
  };
  const Case cases[] = {
      {"leaving the game for the title",
       [this] { EnterPlay(); },
       {"WGame_BMenu_MouseUp", "WGameMenu_BQuitGame_MouseUp", "WExitToMainMenu_BExit_MouseUp"},
       {"WTitle", "WMessageWindow"}},
      {"deleting a player",
       [this] {
         Window->InterfaceEngine->ShowModal("WChangePlayer");
         Window->InterfaceEngine->ShowModal("WNewPlayer");
         AddPlayer("Bob");
         Window->FillPlayersGrid();
         SelectRow(1);
         Window->InterfaceEngine->ShowModal("WDelete");
       },
       {"WDelete_BOk_MouseUp"},
       {"WTitle", "WChangePlayer"}},
      {"a save in play", [this] { EnterPlay(); }, {}, {"WGame", "WMessageWindow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window.reset();
    std::filesystem::remove_all(PlayersFile() + ".tmp");
    std::filesystem::remove(PlayersFile());
    StartAtTitle();
    c.arrange();
    BlockSaving();
    if (c.handlers.empty()) Window->SavePlayer("", false);
    for (const char* handler : c.handlers) Call(handler);
    ASSERT_EQ(Window->PendingNotices.size() + (Window->NoticeOnScreen() ? 1 : 0), 1u);
    Tick();
    EXPECT_EQ(Stack(), c.after);
    if (Top() != "WMessageWindow") {
      // The notice waits for the title to be bare again.
      EXPECT_FALSE(Window->NoticeOnScreen());
      Window->InterfaceEngine->HideTopModal();
      Tick();
    }
    EXPECT_EQ(Top(), "WMessageWindow");
    EXPECT_TRUE(Window->NoticeOnScreen());
    EXPECT_NE(Caption("WMessageWindow_LText").find("Your progress cannot be saved"), std::string::npos);
    Call("WMessageWindow_BOK_MouseUp");
    EXPECT_NE(Top(), "WMessageWindow");
    EXPECT_FALSE(Window->NoticeOnScreen());
    EXPECT_TRUE(Window->PendingNotices.empty());
  }
}

// Whatever takes the message window from the notice, the notice is no longer what it shows:
// the game's own message keeps its OK and leads on, and the notice comes back after it.
TEST_F(PlayerNoticesTest, TheGamesMessageKeepsItsOkAndTheNoticeComesBackAfter) {
  struct Case {
    const char* name;
    std::function<void()> takeAway;
  };
  const Case cases[] = {
      {"the game writes over the notice", [this] { ShowGameMessage("Hint2"); }},
      {"the windows are closed, then the game's message opens",
       [this] {
         Window->InterfaceEngine->HideModalList();
         Window->InterfaceEngine->ShowModal("WGame");
         ShowGameMessage("Hint2");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window.reset();
    std::filesystem::remove(PlayersFile());
    StartAtTitle();
    EnterPlay();
    Window->TellPlayer("notice");
    Tick();
    ASSERT_TRUE(Window->NoticeOnScreen());
    c.takeAway();
    EXPECT_FALSE(Window->NoticeOnScreen());
    Call("WMessageWindow_BOK_MouseUp");
    EXPECT_EQ(Game->MessageKey, "Hint3");
    EXPECT_EQ(Top(), "WMessageWindow");
    EXPECT_FALSE(Window->NoticeOnScreen());
    Call("WMessageWindow_BOK_MouseUp");
    EXPECT_EQ(Top(), "WGame");
    Tick();
    EXPECT_EQ(Top(), "WMessageWindow");
    EXPECT_EQ(Caption("WMessageWindow_LText"), "notice");
    EXPECT_TRUE(Window->NoticeOnScreen());
    Call("WMessageWindow_BOK_MouseUp");
    EXPECT_EQ(Top(), "WGame");
    EXPECT_FALSE(Window->NoticeOnScreen());
  }
}

// Showing a notice at the title, and closing it for the next, logged each time that the
// message window was not on the stack, as an error.
TEST_F(PlayerNoticesTest, NoticesAtTheTitleLogNoError) {
  StartAtTitle();
  LogCapture log;
  Window->TellPlayer("first");
  Window->TellPlayer("second");
  for (int shown = 0; shown < 2; ++shown) {
    Tick();
    ASSERT_EQ(Top(), "WMessageWindow");
    Call("WMessageWindow_BOK_MouseUp");
  }
  Tick();
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_EQ(log.Log().ErrorsCount, 0) << ::testing::PrintToString(log.Messages());
}

// A notice still waiting when the game ended (closed during a cut-scene, or right after the save
// that failed) was said only in the log and on standard error: the player never learnt it.
TEST_F(PlayerNoticesTest, NoticesStillWaitingAtTheEndAreShownInOneMessageBox) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::vector<std::string> told;  // each box's text
  };
  const Case cases[] = {
      {"a cut-scene runs", [] { Game->State = game_state::Dialog; }, {"first\n\nsecond"}},
      {"the first is on screen, unread", [this] { Tick(); }, {"first\n\nsecond"}},
      // Five characters take the two seconds' floor to read.
      {"the first stood long enough to be read",
       [this] {
         Tick();
         FramesFor(2000);
       },
       {"second"}},
      {"the first stood as long under the pause",
       [this] {
         Tick();
         Window->InterfaceEngine->ShowModal("WGameMenu");
         FramesFor(2000);
       },
       {"first\n\nsecond"}},
      {"the frames stopped while it stood",
       [this] {
         Tick();
         FramesFor(1000);
         Now += 5000;
         FramesFor(16);
       },
       {"first\n\nsecond"}},
      {"both were closed",
       [this] {
         Tick();
         Call("WMessageWindow_BOK_MouseUp");
         Call("WMessageWindow_BOK_MouseUp");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window.reset();
    Boxes.clear();
    Now = 0;
    StartAtTitle();
    EnterPlay();
    Window->TellPlayer("first");
    Window->TellPlayer("second");
    c.arrange();
    Call("WTitle_BQuit_MouseUp");
    Window->FormDestroy();
    std::vector<std::string> told;
    for (const MessageBoxCall& box : Boxes) {
      EXPECT_EQ(box.Caption, "Gloamcrest");
      told.push_back(box.Text);
    }
    EXPECT_EQ(told, c.told);
  }
}

// A save that failed at the leave for the title showed its notice there; the window closed two
// frames later took it as told, and the player never read it nor had it at the exit.
TEST_F(PlayerNoticesTest, ANoticeClosedWithTheWindowBeforeItCouldBeReadComesAtTheExit) {
  StartAtTitle();
  EnterPlay();
  BlockSaving();
  for (const char* handler : {"WGame_BMenu_MouseUp", "WGameMenu_BAbortLevel_MouseUp", "WExitToMainMenu_BExit_MouseUp"})
    Call(handler);
  FramesFor(32);
  ASSERT_TRUE(Window->NoticeOnScreen());
  ASSERT_EQ(Stack(), (std::vector<std::string>{"WTitle", "WMessageWindow"}));
  CloseAndEnd();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text.find("Your progress cannot be saved in "), 0u) << Boxes[0].Text;
}

// A notice read in full and then written over by the game's own message came back after it, as
// if the player had never seen it.
TEST_F(PlayerNoticesTest, ANoticeThatStoodLongEnoughToBeReadDoesNotComeBack) {
  StartAtTitle();
  EnterPlay();
  const std::string notice(100, 'n');  // six seconds' reading
  Window->TellPlayer(notice);
  for (const uint32_t stood : {5000u, 6000u}) {
    SCOPED_TRACE(stood);
    Tick();
    ASSERT_TRUE(Window->NoticeOnScreen());
    FramesFor(stood);
    ShowGameMessage("Hint3");
    Call("WMessageWindow_BOK_MouseUp");
    FramesFor(32);
    EXPECT_EQ(Window->NoticeOnScreen(), stood < 6000) << "shown again";
    if (Window->NoticeOnScreen()) {
      EXPECT_EQ(Caption("WMessageWindow_LText"), notice);
    }
  }
  CloseAndEnd();
  EXPECT_TRUE(Boxes.empty());
}

// A failed save's notice waited for the bare title or scene: on the hidden-object and puzzle
// screens it stayed unshown until the player left. The frame shows it wherever play waits for
// the player with nothing open over the screen, and never over a cut-scene or a loading screen.
TEST(PlayerNoticesInTheFrame, ShowOnEveryScreenWherePlayWaitsForThePlayer) {
  struct Case {
    const char* name;
    uint8_t state;
    std::vector<const char*> stack;
    bool shown;
  };
  const Case cases[] = {
      {"the title", game_state::Title, {"WTitle"}, true},
      {"a scene", game_state::GamePlay, {"WGame"}, true},
      {"the hidden-object screen", game_state::MiniGame, {"WGame"}, true},
      {"a puzzle in the scene", game_state::Puzzle2, {"WGame"}, true},
      {"the map", game_state::Map, {"WGame"}, true},
      {"the pause over a scene", game_state::GamePlay, {"WGame", "WGameMenu"}, false},
      {"a cut-scene", game_state::Dialog, {"WGame"}, false},
      {"the loading screen", game_state::Map, {"WLoading"}, false},
  };
  ShellHarnessOptions options;
  options.Content = TitleContentOptions();
  ShellHarness shell(options);
  TZanGameEngine& window = shell.Engine();
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  shell.Focus();
  for (int32_t i = 0; i < 400 && widgets.TopModalName() != "WYourName"; ++i) shell.Frames(1);
  ASSERT_EQ(widgets.TopModalName(), "WYourName");
  widgets.SetObjectProperty("WYourName_EYourName", "Caption", "Ada");
  ASSERT_TRUE(window.CallHandler("WYourName_BOk_MouseUp"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widgets.HideModalList();
    for (const char* form : c.stack) widgets.ShowModal(form);
    Game->State = c.state;
    window.TellPlayer("notice");
    shell.Frames(2);
    EXPECT_EQ(window.NoticeOnScreen(), c.shown);
    EXPECT_EQ(widgets.TopModalName(), c.shown ? "WMessageWindow" : c.stack.back());
    if (window.NoticeOnScreen()) {
      ASSERT_TRUE(window.CallHandler("WMessageWindow_BOK_MouseUp"));
    }
    window.PendingNotices.clear();
  }
}

// Creating the first player used to log that the players' document had no root.
TEST_F(PlayerNoticesTest, TheFirstPlayerIsCreatedWithoutAWarning) {
  Start();
  AddFirstPlayer("Ann");
  EXPECT_FALSE(PreferenceLogContains("Tag is nil"));
  EXPECT_FALSE(PreferenceLogContains("Incorrect CurrentState"));
  EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Ann"});
}

}  // namespace
