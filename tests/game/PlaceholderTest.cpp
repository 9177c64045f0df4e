#include <gtest/gtest.h>

#include "game/MainGame.h"
#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"

// Operations not built yet name themselves and their arguments and answer the neutral result.
TEST(TGame, PlaceholdersLogTheirCallAndAnswerNeutrally) {
  LogCapture log;
  TGame game;
  TLevelItem used;
  used.ItemsID = "Item_S0_Key";

  game.Check_s1_8(&used);
  game.CheckLeo_s2_0_1(nullptr);
  EXPECT_EQ(game.GetRandomBlurUnderMouse(), -1);

  for (const char* line : {"TGame.Check_s1_8(Item_S0_Key) - not built yet",
                           "TGame.CheckLeo_s2_0_1(nil) - not built yet",
                           "TGame.GetRandomBlurUnderMouse() - not built yet"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);
  EXPECT_EQ(game.State, 0);
}
