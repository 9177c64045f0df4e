#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// A head of two members (one listed, one not), a lone item and a member, all on the panel.
struct HandGame : ScenePlayFixture {
  HandGame() {
    scene = AddScene("p", "<Items>"
                          "<I ItemsID=\"Item_G\" PictureOnPanel=\"p16.png\" GroupHead=\"True\"/>"
                          "<I ItemsID=\"Item_M1\" PictureOnPanel=\"p4.png\" Group=\"Item_G\"/>"
                          "<I ItemsID=\"Item_M2\" PictureOnPanel=\"p4.png\" Group=\"Item_G\"/>"
                          "<I ItemsID=\"Item_L\" PictureOnPanel=\"p7x5.png\" GroupHead=\"True\"/>"
                          "</Items>");
    for (const char* id : {"Item_G", "Item_M1", "Item_L"}) Game.Player.Items.push_back(&Entry(scene, id));
    Game.PanelOpen = 1;
    Game.CheckPlayerItemsCount(-1);
    Game.SolveGroupNForItem(&Entry(scene, "Item_G"));
    for (TLevelItem* e : Game.Player.Items) {  // landed
      e->Flying = 0;
      e->PicturePos = e->FlightTo;
    }
  }
  int32_t scene = 0;
};

}  // namespace

// Taking an item is an act of the press: a double click's second press used to give it back.
TEST(TGame_MouseDownOnInventory, TakesALandedItemWhoseGroupIsComplete) {
  struct Case {
    const char* Clicked;
    bool SecondMemberListed;
    bool MemberFlying;
    const char* Taken;
  };
  const Case cases[] = {{"Item_L", false, false, "Item_L"},
                        {"Item_G", false, false, ""},   // one of two members held
                        {"Item_G", true, true, ""},     // the second still flies in
                        {"Item_G", true, false, "Item_G"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Clicked) + (c.SecondMemberListed ? " both" : "") + (c.MemberFlying ? " flying" : ""));
    HandGame g;
    TLevelItem& clicked = g.Entry(g.scene, c.Clicked);
    if (c.SecondMemberListed) {
      TLevelItem& m2 = g.Entry(g.scene, "Item_M2");
      g.Game.Player.Items.push_back(&m2);
      m2.Flying = c.MemberFlying ? 1 : 0;
    }
    const TPoint home = clicked.PicturePos;
    g.Pointer = {home.X + 3, home.Y + 4};
    g.Game.MouseDownOnInventory();
    EXPECT_EQ(g.Game.PressActed, *c.Taken != 0);
    if (*c.Taken == 0) {
      EXPECT_EQ(g.Game.ItemInHand, nullptr);
      EXPECT_TRUE(g.SoundEvents().empty());
      continue;
    }
    ASSERT_EQ(g.Game.ItemInHand, &clicked);
    const TPoint half{clicked.PanelPictureSize.X / 2, clicked.PanelPictureSize.Y / 2};
    EXPECT_EQ(g.Game.ItemInHandOffsetX, half.X);
    EXPECT_EQ(g.Game.ItemInHandOffsetY, half.Y);
    EXPECT_EQ(clicked.HomePos, home);
    EXPECT_EQ(clicked.PicturePos, (TPoint{g.Pointer.X - half.X, g.Pointer.Y - half.Y}));
    EXPECT_EQ(clicked.FollowsPanel, 0);
    EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"ItemTake"});
  }
}

// Giving an item back is an act of the press: a double click's second press used to take it again.
TEST(TGame_MouseDownOnInventory, MissesOutsideThePicturesAndReturnsAHeldItem) {
  HandGame g;
  TLevelItem& lone = g.Entry(g.scene, "Item_L");
  g.Pointer = {lone.PicturePos.X + 8, lone.PicturePos.Y};  // one past the 7-pixel picture's right edge
  g.Game.MouseDownOnInventory();
  EXPECT_EQ(g.Game.ItemInHand, nullptr);
  EXPECT_FALSE(g.Game.PressActed);
  g.Pointer.X -= 1;
  g.Game.MouseDownOnInventory();
  ASSERT_EQ(g.Game.ItemInHand, &lone);
  g.Game.PanelOpen = 0;
  g.Game.PressActed = false;
  g.Game.MouseDownOnInventory();  // a click with an item held gives it back
  EXPECT_EQ(g.Game.ItemInHand, nullptr);
  EXPECT_TRUE(g.Game.PressActed);
  EXPECT_EQ(lone.FlightTo, lone.HomePos);
  EXPECT_EQ(g.Game.PanelOpenStart, plat::Tick(g.Shell.Frame));
  EXPECT_EQ(g.Game.PanelHolds, std::vector<plat::Tick>{plat::Tick(g.Shell.Frame + 1100)});
}

// Giving an item back in a hidden-object game used to drop the inventory's last element,
// whichever entry that was.
TEST(TGame_ReturnItemToPanel, TheReturnedEntryLeavesTheInventoryInAHiddenObjectGame) {
  struct Case {
    uint8_t State;
    const char* Name;
    bool Leaves;
  };
  const Case cases[] = {{game_state::MiniGame, "", true},
                        {game_state::MiniGame, "pzChangeItem", false},
                        {game_state::GamePlay, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.State) << " '" << c.Name << "'");
    HandGame g;
    TLevelItem& held = g.Entry(g.scene, "Item_M1");
    held.Enable = 0;
    held.PicturePos = {10, 20};
    held.HomePos = {300, 400};
    g.Game.ItemInHand = &held;
    g.Game.State = c.State;
    g.Interface.SetObjectProperty("WGame_TFGlassesSmall_BTakeOnGlasses", "Enabled", "False");
    g.Game.ReturnItemToPanel(c.Name);

    const plat::Tick now = g.Shell.Frame;
    EXPECT_EQ(g.Game.ItemInHand, nullptr);
    EXPECT_EQ(held.FlightFrom, (TPoint{10, 20}));
    EXPECT_EQ(held.FlightTo, (TPoint{300, 400}));
    EXPECT_EQ(held.FlightEnd, plat::Tick(now + 500));
    EXPECT_EQ(held.Flying + held.FlyingToSlot + held.ArrivalPending, 3);
    const std::vector<TLevelItem*> kept = {&g.Entry(g.scene, "Item_G"), &g.Entry(g.scene, "Item_L")};
    const std::vector<TLevelItem*> all = {&g.Entry(g.scene, "Item_G"), &held, &g.Entry(g.scene, "Item_L")};
    EXPECT_EQ(g.Game.Player.Items, c.Leaves ? kept : all);
    EXPECT_EQ(held.Enable, c.Leaves ? 1 : 0);
    EXPECT_EQ(g.Game.PanelHolds, c.Leaves ? std::vector<plat::Tick>{} : std::vector<plat::Tick>{plat::Tick(now + 1100)});
    EXPECT_EQ(g.Widget("WGame_TFGlassesSmall_BTakeOnGlasses", "Enabled"),
              c.State == game_state::MiniGame ? "True" : "False");
  }
}

TEST(TGame_MouseDownOnInventory, TheFolderAndTheLanternHaveTheirOwnRules) {
  ScenePlayFixture f;
  const int32_t s = f.AddScene("s1_5", "<Items>"
                                       "<I ItemsID=\"Item_S1_PapkaQuest\" PictureOnPanel=\"p16.png\" PicturePos=\"200,560\"/>"
                                       "<I ItemsID=\"Item_S1_FonarQuest\" PictureOnPanel=\"p16.png\" PicturePos=\"300,560\"/>"
                                       "<I ItemsID=\"Item_S1_Papka\" PictureOnPanel=\"p4.png\"/></Items><Zones>"
                                       "<Z ItemsID=\"none\" ZonesID=\"Zone_S1_Well1\"><Scripts><A Action=\"ShowCaption\" "
                                       "CaptionID=\"RSTest:Lamp\"/></Scripts></Z></Zones>");
  TGame& g = f.Game;
  g.CurrentScene = s;
  TLevelItem& folder = f.Entry(s, "Item_S1_PapkaQuest");
  TLevelItem& lantern = f.Entry(s, "Item_S1_FonarQuest");
  folder.Slot = 0, lantern.Slot = 1;
  g.Player.Items = {&folder, &lantern};
  LogCapture log;
  f.Pointer = {205, 565};
  g.MouseDownOnInventory();  // without the folder itself in the inventory nothing opens
  EXPECT_EQ(g.FolderItem, nullptr);
  EXPECT_EQ(g.ItemInHand, nullptr);
  EXPECT_FALSE(g.PressActed);
  g.Player.Items.push_back(&f.Entry(s, "Item_S1_Papka"));
  g.MouseDownOnInventory();
  EXPECT_TRUE(g.PressActed);  // a double click's second press would land in the folder opened
  EXPECT_EQ(g.CloseUpKind, 2);
  EXPECT_EQ(g.CloseUpOpen, 1);
  EXPECT_EQ(g.FolderItem, &folder);
  EXPECT_EQ(folder.FlightTo, (TPoint{400, 300}));
  EXPECT_EQ(folder.HomePos, (TPoint{200, 560}));

  f.Pointer = {305, 565};
  g.MouseDownOnInventory();
  EXPECT_EQ(g.ItemInHand, &lantern);
  EXPECT_EQ(g.TopHintDuration, 5000);  // the zone's caption, as a timed top caption
  EXPECT_EQ(g.TopHintShownAt, plat::Tick(f.Shell.Frame));
}
