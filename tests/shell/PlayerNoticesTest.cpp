#include <filesystem>

#include "shell/TitleWindowFixture.h"
#include "support/TempDir.h"

namespace {

class PlayerNoticesTest : public TitleWindowTest {
protected:
  void Tick() { Window->ExecMethod(THandlerKind::TickTimer); }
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
  EXPECT_FALSE(Window->NoticeOnScreen);
  EXPECT_TRUE(Window->PendingNotices.empty());
  // Later failures of the same run say nothing more.
  AddPlayer("Cid");
  EXPECT_FALSE(Window->NoticeOnScreen);
  EXPECT_TRUE(Window->PendingNotices.empty());
}

// Two notices wait their turn: the second opens when the first is closed.
TEST_F(PlayerNoticesTest, NoticesShowOneAtATime) {
  Start();
  Window->RunGameStarted = true;
  Window->ShowTitle(true, true);
  Window->TellPlayer("first");
  Window->TellPlayer("second");
  EXPECT_EQ(Caption("WMessageWindow_LText"), "first");
  Call("WMessageWindow_BOK_MouseUp");
  EXPECT_EQ(Top(), "WMessageWindow");
  EXPECT_EQ(Caption("WMessageWindow_LText"), "second");
  Call("WMessageWindow_BOK_MouseUp");
  EXPECT_EQ(Top(), "WTitle");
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
