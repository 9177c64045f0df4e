#include <gtest/gtest.h>

#include "game/MainGame.h"
#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"

// Operations not built yet name themselves and their arguments and answer the neutral result.
TEST(TGame, PlaceholdersLogTheirCallAndAnswerNeutrally) {
  LogCapture log;
  TGame game;

  game.DrawBook("Screen");
  game.AddBookPages("3");

  for (const char* line : {"TGame.DrawBook(Screen) - not built yet", "TGame.AddBookPages(3) - not built yet"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);
  EXPECT_EQ(game.State, 0);
}
