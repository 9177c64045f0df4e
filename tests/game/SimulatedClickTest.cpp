#include <gtest/gtest.h>

#include <algorithm>

#include "game/MainGame.h"
#include "support/ScenePlayFixture.h"

// With an empty hand the click collects the item under the point and the held item comes back;
// otherwise the dispatcher has the held item, and a click on nothing sends it back to the panel.
TEST(TGame_SimulateClick, PutsThePointerBackAndTheHandWhenItEmptiedIt) {
  for (const bool emptyHand : {true, false}) {
    SCOPED_TRACE(emptyHand ? "empty hand" : "item kept");
    ScenePlayFixture f;
    const int32_t s = f.AddScene("a", "<Items><I ItemsID=\"Item_Held\" PictureOnPanel=\"p4.png\"/>"
                                      "<I ItemsID=\"Item_Target\" Picture=\"p16.png\" PicturePos=\"442,172\" "
                                      "PictureOnPanel=\"p4.png\"/></Items>");
    f.Game.CurrentScene = s;
    TLevelItem& held = f.Entry(s, "Item_Held");
    f.Game.Player.Items.push_back(&held);
    f.Game.ItemInHand = &held;
    f.Pointer = {12, 34};
    f.Game.SimulateClick(emptyHand ? TPoint{450, 180} : TPoint{5, 5}, emptyHand);
    EXPECT_EQ(f.Pointer, (TPoint{12, 34}));
    EXPECT_EQ(f.Game.Services.MousePos, &f.Pointer);
    const auto& items = f.Game.Player.Items;
    EXPECT_EQ(std::find(items.begin(), items.end(), &f.Entry(s, "Item_Target")) != items.end(), emptyHand);
    EXPECT_EQ(f.Game.ItemInHand, emptyHand ? &held : nullptr);
  }
  // A game without the shell's pointer clicks on a stand-in and keeps none.
  ScenePlayFixture f;
  f.Game.Services.MousePos = nullptr;
  f.Game.SimulateClick({1, 2}, true);
  EXPECT_EQ(f.Game.Services.MousePos, nullptr);
}
