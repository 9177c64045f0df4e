#include <gtest/gtest.h>

#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

TEST(TGame_SimulateClick, PutsPointerAndHandBack) {
  for (const bool emptyHand : {true, false}) {
    SCOPED_TRACE(emptyHand ? "empty hand" : "item kept");
    ScenePlayFixture f;
    const int32_t s = f.AddScene("a", "<Items><I ItemsID=\"Item_Held\"/></Items>");
    TLevelItem& held = f.Entry(s, "Item_Held");
    f.Game.ItemInHand = &held;
    f.Pointer = {12, 34};
    LogCapture log;
    f.Game.SimulateClick({450, 180}, emptyHand);
    EXPECT_TRUE(log.Contains("TGame.MouseDownInGame() - not built yet"));
    EXPECT_EQ(f.Pointer, (TPoint{12, 34}));
    EXPECT_EQ(f.Game.Services.MousePos, &f.Pointer);
    EXPECT_EQ(f.Game.ItemInHand, &held);
  }
  // A game without the shell's pointer clicks on a stand-in and keeps none.
  ScenePlayFixture f;
  f.Game.Services.MousePos = nullptr;
  f.Game.SimulateClick({1, 2}, true);
  EXPECT_EQ(f.Game.Services.MousePos, nullptr);
}
