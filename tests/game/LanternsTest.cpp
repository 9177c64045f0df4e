#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameStates.h"
#include "support/FrameGolden.h"
#include "support/PuzzleWindowsFixture.h"
#include "support/TempDir.h"

namespace {

// Lanterns 40 x 90: a lantern at centre (x, y) covers x - 20 .. x + 20, y - 45 .. y + 45.
class Lanterns : public ::testing::Test, public PuzzleWindowsFixture {
protected:
  Lanterns() {
    std::vector<PackedEntry> pictures{{"Lanterns_Shadow.png", ColumnPng(800, 600, 200)},
                                      {"Polka.png", SolidPng(50, 10, 90, 60, 30)},
                                      {"Lantern1.png", SolidPng(40, 90, 250, 220, 100)}};
    for (int32_t i = 1; i <= 4; ++i) pictures.push_back({"light" + std::to_string(i) + ".png", SolidPng(60, 60, 255, 255, 255)});
    Repack(pictures);
    S2_2 = AddScene("s2_2",
                    "<Pictures><P ItemsID=\"Pict_S2_2_Polka_2\"/><P ItemsID=\"Pict_S2_2_Wall\"/></Pictures>"
                    "<Items><I ItemsID=\"Item_S2_KeysQuest\"/></Items>"
                    "<Zones><Z ItemsID=\"Item_X\" ZonesID=\"Zone_S2_2_Door_1\"/></Zones>"
                    "<Perehods><P ItemsID=\"s2_2-s2_2_1\" SceneID=\"s2_2_1\" StartMiniGame=\"Lanterns\" Poligon1=\"" +
                        Square(0, 0, 10) + "\"/></Perehods>");
    S2_2_1 = AddScene("s2_2_1", "<Perehods><P ItemsID=\"s2_2_1-s2_2\" SceneID=\"s2_2\" Poligon1=\"" + Square(700, 500, 50) +
                                    "\"/></Perehods>");
    Game.CurrentScene = S2_2_1;
    Game.Services.MouseButton = &Button;
    Game.StartLanterns();
    Interface.HideTopModal();  // the rules
  }

  TLantern& L(size_t i) { return Game.Lanterns[i]; }
  // A left press at (x, y).
  void Click(int32_t x, int32_t y) {
    Press(x, y);
    Button = plat::TMouseButton::mbLeft;
    Game.MouseDownInLanterns();
  }
  void Carry(int32_t x, int32_t y) {
    Press(x, y);
    Game.MouseMoveInLanterns();
  }
  // Lantern i carried so that its top-left corner lies near (x, y), and released there. Not
  // exactly there: a lantern already at a shelf's place, the carried one too, takes the shelf.
  void DropAt(size_t i, int32_t x, int32_t y) {
    Click(L(i).X, L(i).Y);
    Carry(x + 20 + 3, y + 45 + 2);
    Click(x + 20 + 3, y + 45 + 2);
  }

  plat::TMouseButton Button = plat::TMouseButton::mbLeft;
  int32_t S2_2 = -1, S2_2_1 = -1;
};

TEST_F(Lanterns, StartHangsFourLanternsOnTheRailBelowTheRules) {
  EXPECT_EQ(Game.State, game_state::Lanterns);
  ASSERT_EQ(Game.Lanterns.size(), 4u);
  ASSERT_EQ(Game.LanternSlots.size(), 4u);
  EXPECT_EQ(Game.LanternSlots[3], (TPoint{80, 460}));
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(L(i).X, 214 + 104 * static_cast<int32_t>(i));
    EXPECT_EQ(L(i).Y, 60);
    EXPECT_EQ(L(i).Light, "light" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(L(i).Width, 40);
    EXPECT_EQ(L(i).LightWidth, 60);
  }
  EXPECT_EQ(L(1).LightOffsetX, 152);
  EXPECT_EQ(Game.HeldLantern, -1);
  EXPECT_NE(Effects.GetEffectListIndexByName("Lanterns"), -1);
  // The rules were on top: a press then was nobody's.
  Interface.ShowModal("WMessageWindow");
  EXPECT_EQ(Widget("WMessageWindow_LText", "Caption"), "Put each lantern on its shelf");
  Click(L(0).X, L(0).Y);
  EXPECT_EQ(Game.HeldLantern, -1);
}

TEST_F(Lanterns, APickedLanternFollowsThePointerAndTheFirstShelfInReachTakesIt) {
  Click(L(1).X - 5, L(1).Y + 10);
  EXPECT_EQ(Game.HeldLantern, 1);
  EXPECT_EQ(Game.GrabOffsetX, 15);
  EXPECT_EQ(Game.GrabOffsetY, 55);
  Carry(400, 400);
  EXPECT_EQ(L(1).X, 400 - 15 + 20);
  EXPECT_EQ(L(1).Y, 400 - 55 + 45);
  // Shelf 1 at (530, 460): its anchor is (555, 398); 49 pixels away reaches, 50 does not.
  Carry(555 + 49 + 15, 398 + 55);
  Click(555 + 49 + 15, 398 + 55);
  EXPECT_EQ(L(1).X, 555 + 20);
  EXPECT_EQ(L(1).Y, 398 + 45);
  EXPECT_EQ(Game.HeldLantern, -1);
  EXPECT_EQ(Game.Player.LanternsSolved, 0);
  Click(L(2).X, L(2).Y);
  Carry(555 + 50 + 20, 398 + 45);
  Click(555 + 50 + 20, 398 + 45);
  EXPECT_EQ(Game.HeldLantern, 2);
  // Dropped on the taken shelf it stays on the pointer; the right button puts it back.
  Carry(555 + 3 + 20, 398 + 45);
  Click(555 + 3 + 20, 398 + 45);
  EXPECT_EQ(Game.HeldLantern, 2);
  Button = plat::TMouseButton::mbRight;
  Game.MouseDownInLanterns();
  EXPECT_EQ(Game.HeldLantern, -1);
  EXPECT_EQ(L(2).X, 422);
  EXPECT_EQ(L(2).Y, 60);
}

// A lantern off the rail lights the overlay round it, even on a wrong shelf.
TEST_F(Lanterns, ALanternOnAWrongShelfStaysThereAndShines) {
  const TLantern& l = L(1);
  // Shelf 2's lantern corner is (309, 398); lantern 1's light then starts at (157, 208).
  const int32_t x = 309 - l.LightOffsetX + 10, y = 398 - l.LightOffsetY + 10;
  EXPECT_EQ(AlphaAt("Lanterns_Shadow.png_T", x, y), 200);
  DropAt(1, 284 + 25, 460 - 62);
  EXPECT_EQ(l.X, 284 + 25 + 20);
  EXPECT_EQ(Game.Player.LanternsSolved, 0);
  EXPECT_LT(AlphaAt("Lanterns_Shadow.png_T", x, y), 200);
  EXPECT_EQ(AlphaAt("Lanterns_Shadow.png_T", x - 20, y), 200);
  // Picked up again, its light leaves the shelf: the overlay is rebuilt from the dark picture.
  Click(l.X, l.Y);
  ASSERT_EQ(Game.HeldLantern, 1);
  EXPECT_EQ(AlphaAt("Lanterns_Shadow.png_T", x, y), 200);
}

// Released out of every shelf's reach near the rail it hangs back at y 60; elsewhere it stays
// on the pointer.
TEST_F(Lanterns, TheRailTakesALanternBackOnlyInsideItsBand) {
  const struct {
    int32_t X, Y;
    bool Hangs;
  } rows[] = {{61, 139, true}, {704, 139, true}, {60, 139, false}, {705, 139, false}, {300, 140, false}, {300, -50, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.X) + "," + std::to_string(row.Y));
    Click(L(3).X, L(3).Y);
    ASSERT_EQ(Game.HeldLantern, 3);
    Carry(row.X, row.Y);  // the grip is the centre
    Click(row.X, row.Y);
    EXPECT_EQ(Game.HeldLantern, row.Hangs ? -1 : 3);
    if (row.Hangs) {
      EXPECT_EQ(L(3).Y, 60);
      EXPECT_EQ(L(3).X, row.X);
    }
    Game.HeldLantern = -1;
  }
}

TEST_F(Lanterns, EveryLanternOnItsOwnShelfSolvesAndTheSceneChangesAfter2500ms) {
  for (size_t i = 0; i < 4; ++i) DropAt(i, Game.LanternSlots[i].X + 25, Game.LanternSlots[i].Y - 62);
  EXPECT_EQ(Game.Player.LanternsSolved, 1);
  EXPECT_EQ(Entry(S2_2, "Pict_S2_2_Polka_2").Visible, 1);
  EXPECT_EQ(Entry(S2_2, "Pict_S2_2_Wall").Visible, 1);
  EXPECT_EQ(Entry(S2_2, "s2_2-s2_2_1").Enable, 0);
  EXPECT_TRUE(Entry(S2_2, "s2_2-s2_2_1").Poligon1.empty());
  EXPECT_EQ(Entry(S2_2, "Item_S2_KeysQuest").Enable, 1);
  EXPECT_EQ(Entry(S2_2, "Item_X").Visible, 1);
  EXPECT_EQ(EffectsIn("Lanterns"), std::vector<std::string>{"efs2_2_Scheme.xml"});
  EXPECT_EQ(SoundEvents().back(), "Quest1_OSStarted");
  EXPECT_EQ(Game.SceneChangeTarget, "s2_2");
  EXPECT_EQ(Game.SceneChangeAt, plat::Tick(Now() + 2500));

  // Solved, a press picks up nothing and goes to the transitions, where the pending move leaves.
  Click(L(0).X, L(0).Y);
  EXPECT_EQ(Game.HeldLantern, -1);
  EXPECT_EQ(Game.State, game_state::GamePlay);
  EXPECT_EQ(Game.CurrentScene, S2_2);
  EXPECT_EQ(Game.Scenes[static_cast<size_t>(S2_2_1)].Complete, 1);
}

TEST_F(Lanterns, LanternsKeepTheirPlacesAcrossVisits) {
  DropAt(2, 660 + 25, 220 - 62);
  const TPoint placed{L(2).X, L(2).Y};
  Game.State = game_state::GamePlay;
  Game.StartLanterns();
  EXPECT_EQ(Game.Lanterns.size(), 4u);
  EXPECT_EQ((TPoint{L(2).X, L(2).Y}), placed);
}

TEST_F(Lanterns, DrawingHighlightsTheLanternUnderThePointerAndTheHeldOneWithItsLight) {
  Press(L(0).X, L(0).Y);
  Game.DrawLanterns("Target");
  const uint32_t lit = Colour("Target", L(0).X, L(0).Y), plain = Colour("Target", L(1).X, L(1).Y);
  EXPECT_NE(lit, plain);
  EXPECT_EQ(plain, 0xFADC64u);
  Click(L(0).X, L(0).Y);
  Game.DrawLanterns("Target");
  EXPECT_EQ(Colour("Target", L(0).X, L(0).Y), plain);
}

// One lantern on its shelf lighting the shadow, one carried with its light, the other two on the
// rail.
TEST_F(Lanterns, GoldenFrameWithALanternOnAShelfAndOneCarried) {
  DropAt(2, 660 + 25, 220 - 62);
  Click(L(0).X, L(0).Y);
  Carry(700, 420);  // its light falls far to the left
  Surfaces.FillSurfaceByValue("Target", 40);
  Game.DrawLanterns("Target");
  TempDir out;
  ExpectSurfaceGolden(Surfaces, "Target", "lanterns_one_placed.png", out);
}

}  // namespace
