#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// Ten lone heads "Item_H0".."Item_H9" and a member of the first and of the last.
struct WindowGame : ScenePlayFixture {
  WindowGame() {
    std::string items = "<Items>";
    for (int32_t k = 0; k < 10; ++k)
      items += "<I ItemsID=\"Item_H" + std::to_string(k) + "\" PictureOnPanel=\"p4.png\" GroupHead=\"True\"/>";
    items += "<I ItemsID=\"Item_M0\" PictureOnPanel=\"p4.png\" Group=\"Item_H0\"/>"
             "<I ItemsID=\"Item_M9\" PictureOnPanel=\"p4.png\" Group=\"Item_H9\"/></Items>";
    scene = AddScene("w", items);
    for (int32_t k = 0; k < 10; ++k) Game.Player.Items.push_back(&Entry(scene, "Item_H" + std::to_string(k)));
    Game.CheckPlayerItemsCount(-1);
  }
  int32_t scene = 0;
};

}  // namespace

TEST(TGame_MoveItemToPanel, AppendsTheEntryAndLaysOutOutsideTheHiddenObjectGame) {
  ScenePlayFixture f;
  f.RegisterEffect("efGlow.xml");
  const int32_t s = f.AddScene("p", "<Items><I ItemsID=\"Item_A\" PictureOnPanel=\"p4.png\" Eff=\"efGlow.xml\" DrawEffect=\"True\"/>"
                                    "<I ItemsID=\"Item_B\" PictureOnPanel=\"p4.png\"/></Items>");
  f.Effects.AddEffectToList("0_efGlow.xml", "Game1_p", "efGlow.xml", plat::Tick(0), 0, 0);
  TGame& g = f.Game;
  g.MoveItemToPanel(s, 0, true);
  TLevelItem& a = f.Entry(s, "Item_A");
  EXPECT_EQ(g.Player.Items, std::vector<TLevelItem*>{&a});
  EXPECT_EQ(a.ArrivalPending, 1);
  EXPECT_EQ(f.Effects.GetEffectFromList("0_efGlow.xml", "Game1_p"), nullptr);
  EXPECT_EQ(a.FlightStart, plat::Tick(f.Shell.Frame + 1000));  // laid out as the new entry

  g.State = game_state::MiniGame;
  g.MoveItemToPanel(s, 1, true);
  EXPECT_EQ(f.Entry(s, "Item_B").Flying, 0);
  EXPECT_EQ(g.Player.Items.size(), 2u);

  LogCapture log;
  g.MoveItemToPanel(s, 9, true);
  EXPECT_TRUE(log.Contains("TGame.MoveItemToPanel(0, 9)"));
  EXPECT_EQ(g.Player.Items.size(), 2u);
}

TEST(TGame_CheckNewItemOnPanel, ScrollsTheWindowToTheNewestEntrysSlot) {
  WindowGame g;
  TGame& game = g.Game;
  const plat::Tick now = g.Shell.Frame;
  TLevelItem& m9 = g.Entry(g.scene, "Item_M9");
  game.Player.Items.push_back(&m9);
  game.CheckNewItemOnPanel();
  EXPECT_EQ(game.PanelFirstSlot, 2);  // slot 9 is the window's last
  EXPECT_EQ(m9.Slot, 9);
  EXPECT_EQ(g.Entry(g.scene, "Item_H8").FlightEnd, plat::Tick(now + 300));
  EXPECT_EQ(m9.FlightStart, plat::Tick(now));
  EXPECT_EQ(m9.FlightEnd, plat::Tick(now + 1000));

  TLevelItem& m0 = g.Entry(g.scene, "Item_M0");
  game.Player.Items.push_back(&m0);
  game.CheckNewItemOnPanel();
  EXPECT_EQ(game.PanelFirstSlot, 0);

  // An entry that owns its slot keeps that slot in view; a window that does not move leaves
  // the flights alone.
  game.Player.Items.resize(10);  // Item_H9 is the newest again
  game.CheckNewItemOnPanel();
  EXPECT_EQ(game.PanelFirstSlot, 2);
  TLevelItem& h0 = g.Entry(g.scene, "Item_H0");
  h0.FlightEnd = plat::Tick(7);
  game.CheckNewItemOnPanel();
  EXPECT_EQ(h0.FlightEnd, plat::Tick(7));
}

TEST(TGame_CheckNewSpaceOnPanel, PullsTheWindowBackBeforeAnItemIsUsed) {
  struct Case {
    int32_t First;
    uint8_t LastUsed;  // the last head is used already
    int32_t After;
  };
  // The last head at slot 9: a window from 2 leaves it at position 7, so one more slot shows.
  const Case cases[] = {{0, 0, 0}, {2, 0, 1}, {1, 0, 1}, {2, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.First << " used " << int(c.LastUsed));
    WindowGame g;
    g.Entry(g.scene, "Item_H9").Kind = c.LastUsed ? 4 : 1;
    g.Game.PanelFirstSlot = c.First;
    g.Game.CheckNewSpaceOnPanel();
    EXPECT_EQ(g.Game.PanelFirstSlot, c.After);
    if (c.First > 0) {
      EXPECT_EQ(g.Entry(g.scene, "Item_H0").FlightEnd, plat::Tick(g.Shell.Frame + 300));
    }
  }
}
