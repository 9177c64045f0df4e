// The generated episode played from the program's start as a player plays it, as far as the
// game goes: every step reaches its state with nothing wrong in the log, and the frames a
// player sees on the way are the reviewed ones.
#include <gtest/gtest.h>

#include "game/MainGame.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"

namespace {

TEST(Episode, ThePrologueFromTheTitleToTheBoatsSearch) {
  EpisodePlayer player(GLOAM_GAME_FOLDER "/");

  player.NewPlayer("Ada");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  player.Shell().Frames(60);
  player.Frame("title");

  player.PlayCasual();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(EpisodePlayer::CurrentSceneID(), "s0_1");
  player.Shell().Frames(120);
  player.Frame("s0_1");

  player.TakeTheLantern();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(Game->Player.Items[0]->ItemsID, "Item_S0_Lantern");

  player.PassTheGate();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  player.HangTheLantern();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // Used, it stays in the inventory's record as a used item.
  ASSERT_EQ(Game->Player.Items.size(), 1u);
  EXPECT_EQ(Game->Player.Items[0]->Kind, 4);
  EXPECT_EQ(Game->ItemInHand, nullptr);
  EXPECT_EQ(EpisodePlayer::Entry("s0_2", "s0_2-s0_2_1")->Visible, 1);
  player.Frame("jetty_lit");

  player.EnterTheBoat();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(Game->State, StateMiniGame);
  EXPECT_TRUE(EpisodePlayer::Problems().empty()) << ::testing::PrintToString(EpisodePlayer::Problems());
}

}  // namespace
