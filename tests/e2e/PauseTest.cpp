// The pause on the generated game, opened by its Menu button and left by every way a player has,
// through the windows over it and the display switch and focus changes under them: play's clock
// holds still for as long as the pause is anywhere on screen, and what play armed to come later
// waits for play when the pause leads to the title.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/TextConv.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/story/ZanHistory.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanMemo.h"
#include "platform/EventInjection.h"
#include "platform/Tick.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"

namespace {

constexpr int32_t ScanReturn = 40;
constexpr uint32_t PausedMs = 4000;  // spent in each pause, half before its gesture, half after

// What play's clock has counted since the flight and the scene began: the flight's own reading,
// stopped at the pause's start while the clock is paused, and the scene's age, which its timed
// hints count from.
struct PlayClock {
  int64_t FlightMs = 0;
  int64_t SceneMs = 0;
};

PlayClock ReadPlayClock(EpisodePlayer& p) {
  const plat::Tick now(p.Shell().Clock().TickMs());
  const plat::Tick flightEnd = Game->Paused != 0 ? Game->PauseStart : now;
  return {plat::ElapsedMs(flightEnd, Game->FlightStart), plat::ElapsedMs(now, Game->SceneEnterTime.At())};
}

// Half the pause, then the gesture, then the other half, the frames running as they do on
// screen (none while the window has no focus).
void SpendThePause(EpisodePlayer& p, const std::function<void()>& gesture) {
  p.Shell().Frames(PausedMs / 2 / ShellHarness::FrameMs);
  gesture();
  p.Shell().Frames(PausedMs / 2 / ShellHarness::FrameMs);
}

void LoseAndRegainTheFocus(EpisodePlayer& p) {
  p.Shell().Blur();
  p.Shell().Frames(60);
  p.Shell().Focus();
}

void SwitchTheDisplay(EpisodePlayer& p) { p.Shell().KeyDown(ScanReturn, plat::InjectAlt); }

// The focus went while the options lay over the pause, or the player switched the display there
// (the switch's own activation): the clock ran again under the pause, and whatever counted from
// play's clock jumped ahead by the rest of the pause at Resume. The pause's other windows and
// ways out are the table's other rows.
TEST(Pause, HoldsPlaysClockWhileItsMenuLiesAnywhereUnderTheTopWindow) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/", false);
  p.CompareFrames(false);
  p.NewPlayer("Ada");
  p.PlayCasual();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const struct {
    const char* Way;
    std::function<void()> InThePause;  // from "WGameMenu" on top back to play
  } ways[] = {
      {"Options, the display switched there, OK, Resume",
       [&] {
         p.ClickWidget("WGameMenu_BOptions");
         SpendThePause(p, [&] { SwitchTheDisplay(p); });
         p.ClickWidget("WOptions_BOk");
         p.ClickWidget("WGameMenu_BResume");
       }},
      {"Options, the focus lost and regained there, Cancel, Resume",
       [&] {
         p.ClickWidget("WGameMenu_BOptions");
         SpendThePause(p, [&] { LoseAndRegainTheFocus(p); });
         p.ClickWidget("WOptions_BCancel");
         p.ClickWidget("WGameMenu_BResume");
       }},
      {"Options closed by OK with the display mode changed, Resume",
       [&] {
         p.ClickWidget("WGameMenu_BOptions");
         SpendThePause(p, [&] { p.ClickWidget("WOptions_CBFullScreen"); });
         p.ClickWidget("WOptions_BOk");
         p.Shell().Frames(60);
         p.ClickWidget("WGameMenu_BResume");
       }},
      {"Main menu, the focus lost and regained at the question, Stay",
       [&] {
         p.ClickWidget("WGameMenu_BAbortLevel");
         SpendThePause(p, [&] { LoseAndRegainTheFocus(p); });
         p.ClickWidget("WExitToMainMenu_BContinue");
       }},
      {"Main menu, the display switched at the question, Stay",
       [&] {
         p.ClickWidget("WGameMenu_BAbortLevel");
         SpendThePause(p, [&] { SwitchTheDisplay(p); });
         p.ClickWidget("WExitToMainMenu_BContinue");
       }},
      {"the focus lost and regained over the pause itself, Resume",
       [&] {
         SpendThePause(p, [&] { LoseAndRegainTheFocus(p); });
         p.ClickWidget("WGameMenu_BResume");
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    p.Shell().Frames(120);  // the last switch of the display settled
    Game->FlightStart = plat::Tick(p.Shell().Clock().TickMs());
    const PlayClock before = ReadPlayClock(p);
    p.ClickWidget("WGame_BMenu");
    ASSERT_EQ(p.TopWindow(), "WGameMenu") << p.Describe();
    way.InThePause();
    ASSERT_EQ(Game->State, game_state::GamePlay) << p.Describe();
    ASSERT_EQ(p.TopWindow(), "WGame") << p.Describe();
    // The clicks' own frames in play count; the pause's seconds do not.
    const PlayClock after = ReadPlayClock(p);
    EXPECT_LT(after.FlightMs, 500) << "the flight";
    EXPECT_LT(after.SceneMs - before.SceneMs, 500) << "the scene's age";
  }
}


std::string StoryPlaying() { return Game->History != nullptr ? Game->History->FileName : std::string(); }

// The far shore's story, due four seconds after the shore is entered, started at the title when
// the player had left for it sooner: over the comment being typed into the score window, which it
// closed, and on into chapter one. It waits for the shore, whose entry brings it again.
TEST(Pause, AStoryPlayArmedWaitsForPlayWhenThePauseLeadsToTheTitle) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/", false);
  p.CompareFrames(false);
  p.StartFrom(EpisodePlayer::SavedPoint("shore"));
  ASSERT_TRUE(p.ReachWindow("WTitle"));
  p.Shell().Frames(70);
  p.ClickWidget("WTitle_BPlay");
  ASSERT_TRUE(p.RunUntil([] { return Game->State == game_state::GamePlay; }, 600, "the far shore"));
  ASSERT_EQ(EpisodePlayer::CurrentSceneID(), "s0_3");
  ASSERT_TRUE(Game->PendingHistoryAt.IsSet()) << "the shore arms no story";
  for (const char* button : {"WGame_BMenu", "WGameMenu_BAbortLevel", "WExitToMainMenu_BExit", "WTitle_BHighScores",
                             "WHighScores_TFLocal_BSubmit", "WPlayerComments_Memo5"})
    p.ClickWidget(button);
  ASSERT_EQ(p.TopWindow(), "WPlayerComments") << p.Describe();
  ASSERT_EQ(StoryPlaying(), "") << "the story came before the player left";
  p.Type("Misty");
  p.Shell().Frames(6000 / ShellHarness::FrameMs);
  EXPECT_EQ(Game->State, game_state::Title) << p.Describe();
  EXPECT_EQ(p.TopWindow(), "WPlayerComments");
  const auto* memo =
      dynamic_cast<const TZanMemo*>(p.Shell().Engine().InterfaceEngine->GetObjectByName("WPlayerComments_Memo5"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(Utf16ToUtf8(memo->Text()), "Misty");

  // Nor on the bare title.
  p.ClickWidget("WPlayerComments_BCancel");
  p.ClickWidget("WHighScores_BOk");
  ASSERT_EQ(p.TopWindow(), "WTitle");
  p.Shell().Frames(6000 / ShellHarness::FrameMs);
  EXPECT_EQ(Game->State, game_state::Title) << p.Describe();
  EXPECT_EQ(StoryPlaying(), "");

  // Back on the shore, its story comes as it does on every entry.
  p.ClickWidget("WTitle_BPlay");
  ASSERT_TRUE(p.RunUntil([] { return Game->State == game_state::GamePlay; }, 600, "the far shore again"));
  EXPECT_TRUE(
      p.RunUntil([] { return StoryPlaying() == "Prolog2.txt"; }, 4500 / ShellHarness::FrameMs, "the shore's story"));
}

// The panel's grid says its rules as it opens. Left with the grid for the title before they were
// through, they were said again once the game went on, over the jetty, where no grid is.
TEST(Pause, TheGridsWordsLeftForTheTitleAreNotSaidAgainOverTheScene) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/", false);
  p.CompareFrames(false);
  p.StartFrom(EpisodePlayer::SavedPoint("panel"));
  ASSERT_TRUE(p.ReachWindow("WTitle"));
  p.Shell().Frames(70);
  p.ClickWidget("WTitle_BPlay");
  ASSERT_TRUE(p.RunUntil([] { return Game->State == game_state::GamePlay; }, 600, "the jetty"));
  ASSERT_NO_FATAL_FAILURE(p.TakeFromInventory("Item_S0_Token"));
  p.ClickEntry("s0_2", "Zone_S0_2_Panel");
  p.Shell().Frames(30);
  p.ClickEntry("s0_2", "Pict_S0_Panel_open");
  ASSERT_TRUE(p.RunUntil([] { return Game->State == game_state::Puzzle2; }, 200, "the panel's grid"));
  ASSERT_GT(Game->SequenceStep, 0) << "the grid says nothing";
  for (const char* button : {"WGame_BMenu", "WGameMenu_BAbortLevel", "WExitToMainMenu_BExit"}) p.ClickWidget(button);
  ASSERT_EQ(p.TopWindow(), "WTitle") << p.Describe();
  p.ClickWidget("WTitle_BPlay");
  ASSERT_TRUE(p.RunUntil([] { return Game->State == game_state::GamePlay; }, 600, "the jetty again"));
  for (int32_t frame = 0; frame < 3000 / int32_t(ShellHarness::FrameMs); ++frame) {
    p.Shell().Frames(1);
    ASSERT_EQ(p.Property("WGame_Dialog1", "Visible"), "False") << "words over the jetty, frame " << frame;
  }
  EXPECT_EQ(Game->SequenceStep, 0);
}

}  // namespace
