#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/ScenePlayFixture.h"

namespace {

// Starts just before the tick wraps, so every slide crosses 2^32.
constexpr plat::Tick SlideStart{4294967200u};

struct PanelGame : ScenePlayFixture {
  PanelGame() {
    scene = AddScene("p", "<Items><I ItemsID=\"Item_A\" PictureOnPanel=\"p16.png\" PicturePos=\"150,575\"/>"
                          "<I ItemsID=\"Item_B\" PictureOnPanel=\"p4.png\" PicturePos=\"220,590\"/></Items>");
    Game.Player.Items = {&Entry(scene, "Item_A"), &Entry(scene, "Item_B")};
  }
  int32_t scene = 0;
};

}  // namespace

TEST(TGame_TickItemsPanel, TheInventoryPanelSlidesOnACubicCurve) {
  struct Row {
    uint32_t Ms;
    int32_t Closing, Opening;
  };
  // Closing starts slowly, opening ends slowly; at 0 ms the slide has not begun.
  const Row rows[] = {{0, 530, 597}, {1, 530, 596}, {175, 538, 538}, {349, 596, 530}, {350, 597, 530}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Ms);
    PanelGame g;
    g.Game.PanelOpen = 1;
    g.Game.PanelY = 530;
    g.Game.CloseItems(SlideStart, true);
    g.Game.TickItemsPanel(SlideStart + row.Ms);
    EXPECT_EQ(g.Game.PanelY, row.Closing);
    if (row.Ms > 0) {
      EXPECT_EQ(g.Widget("WGame_TFTools_TFItems", "Top"), std::to_string(row.Closing));
    }
    EXPECT_EQ(g.Game.PanelCloseStart, plat::DueTick::FromStored(row.Ms == 350 ? 0u : SlideStart.Ms()));

    g.Game.PanelCloseStart = {};
    g.Game.PanelY = 597;
    g.Game.OpenItems(SlideStart);
    g.Game.TickItemsPanel(SlideStart + row.Ms);
    EXPECT_EQ(g.Game.PanelY, row.Opening);
    EXPECT_EQ(g.Game.PanelOpen, row.Ms == 350 ? 1 : 0);
    EXPECT_EQ(g.Game.PanelOpenStart, plat::DueTick::FromStored(row.Ms == 350 ? 0u : SlideStart.Ms()));
  }
}

TEST(TGame_TickItemsPanel, TheHiddenObjectPanelsSlideLinearly) {
  struct Row {
    uint32_t Ms;
    int32_t Closing, Opening;
  };
  const Row rows[] = {{1, 530, 600}, {175, 565, 565}, {349, 600, 530}, {350, 600, 530}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Ms);
    ScenePlayFixture f;
    TGame& g = f.Game;
    g.CloseItems2(SlideStart, true);
    g.OpenItems3(SlideStart, false);
    g.TickItemsPanel(SlideStart + row.Ms);
    EXPECT_EQ(g.HOPanelTop, row.Closing);
    EXPECT_EQ(g.HO2PanelTop, row.Opening);
    EXPECT_EQ(f.Widget("WGame_TFTools_TFHOItems", "Top"), std::to_string(row.Closing));
    EXPECT_EQ(f.Widget("WGame_TFTools_TFHO2", "Top"), std::to_string(row.Opening));
    EXPECT_EQ(g.HOPanelCloseStart, plat::DueTick::FromStored(row.Ms == 350 ? 0u : SlideStart.Ms()));
    EXPECT_EQ(g.HO2PanelOpen, row.Ms == 350 ? 1 : 0);
    EXPECT_EQ(f.SoundEvents(), std::vector<std::string>{"PanelShow"});  // the quiet one plays nothing
  }
}

TEST(TGame_CloseItems, TheEntriesMoveWithThePanelAndKeepOpenRefuses) {
  PanelGame g;
  TGame& game = g.Game;
  TLevelItem& a = g.Entry(g.scene, "Item_A");
  TLevelItem& b = g.Entry(g.scene, "Item_B");
  a.Flying = 1;
  a.FlightTo = {150, 500};
  game.PanelOpen = 1;
  game.PanelKeepOpenUntil = plat::Tick(SlideStart + 3500);
  game.CloseItems(SlideStart + 3499, false);
  EXPECT_FALSE(game.PanelCloseStart.IsSet());
  game.CloseItems(SlideStart + 3500, false);
  EXPECT_EQ(game.PanelCloseStart, plat::Tick(SlideStart + 3500));
  EXPECT_EQ(game.PanelOpen, 0);
  EXPECT_EQ(a.FlightTo, (TPoint{150, 567}));  // a flight under way lands lower
  EXPECT_EQ(b.Flying, 1);  // a resting entry slides down by itself
  EXPECT_EQ(b.FlightFrom, (TPoint{220, 590}));
  EXPECT_EQ(b.FlightTo, (TPoint{220, 657}));
  EXPECT_EQ(b.FlightEnd, plat::Tick(SlideStart + 3500 + 350));
  EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"PanelShow"});

  // Outside the scene states the end of the slide comes back every frame, and no new slide
  // starts until the panel opens.
  game.State = game_state::Map;
  game.TickItemsPanel(SlideStart + 4000);
  game.TickItemsPanel(SlideStart + 4100);
  EXPECT_EQ(game.PanelCloseStart, plat::Tick(SlideStart + 3500));
  EXPECT_EQ(game.PanelY, 597);
  EXPECT_EQ(a.FlightTo.Y, 597 + 37 - 8);  // the snap puts a flying picture's centre on the panel's line
  game.CloseItems(SlideStart + 4200, false);
  EXPECT_EQ(game.PanelCloseStart, plat::Tick(SlideStart + 3500));
  game.OpenItems(SlideStart + 4300);
  EXPECT_FALSE(game.PanelCloseStart.IsSet());
  EXPECT_EQ(a.FlightTo.Y, 597 + 37 - 8 - 67);
  a.FlightTo.Y = 400;
  game.State = game_state::GamePlay;
  game.TickItemsPanel(SlideStart + 4300 + 350);
  EXPECT_EQ(a.FlightTo.Y, 530 + 37 - 8);

  // In a hidden-object game the panel stays, but for the close-up of s1_7_1.
  game.State = game_state::MiniGame;
  game.CloseItems(SlideStart + 5000, false);
  EXPECT_FALSE(game.PanelCloseStart.IsSet());
}

TEST(TGame_TickItemsPanel, OneHoldEndsAFrameAndClosesOnlyBelowThePointer) {
  PanelGame g;
  TGame& game = g.Game;
  game.PanelOpen = 1;
  game.PanelY = 530;
  game.PanelHolds = {plat::Tick(SlideStart + 100), plat::Tick(SlideStart + 200), plat::Tick(SlideStart + 5000)};
  g.Pointer = {300, 520};  // on the panel: the hold ends, the panel stays
  game.TickItemsPanel(SlideStart + 300);
  EXPECT_EQ(game.PanelHolds, (std::vector<plat::Tick>{plat::Tick(SlideStart + 200), plat::Tick(SlideStart + 5000)}));
  EXPECT_FALSE(game.PanelCloseStart.IsSet());
  g.Pointer = {300, 519};
  game.PanelKeepOpenUntil = plat::Tick(SlideStart + 400);  // nothing ends before it has passed
  game.TickItemsPanel(SlideStart + 400);
  EXPECT_EQ(game.PanelHolds.size(), 2u);
  game.TickItemsPanel(SlideStart + 401);
  EXPECT_EQ(game.PanelHolds, std::vector<plat::Tick>{plat::Tick(SlideStart + 5000)});
  EXPECT_EQ(game.PanelCloseStart, plat::Tick(SlideStart + 401));
  game.TickItemsPanel(SlideStart + 402);
  EXPECT_EQ(game.PanelHolds.size(), 1u);
}
