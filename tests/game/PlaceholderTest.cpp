#include <gtest/gtest.h>

#include "game/MainGame.h"
#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"

// Operations not built yet name themselves and their arguments and answer the neutral result.
TEST(TGame, PlaceholdersLogTheirCallAndAnswerNeutrally) {
  LogCapture log;
  TGame game;

  EXPECT_EQ(game.GetRandomBlurUnderMouse(), -1);

  EXPECT_TRUE(log.Contains("TGame.GetRandomBlurUnderMouse() - not built yet"));
  EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);
  EXPECT_EQ(game.State, 0);
}
