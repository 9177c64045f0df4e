/*
 * Tests drawing and completing the ropes of scene s2_8 through the Ropes fixture, which builds the
 * scene with nine amulets, the slab, the fish, the rat, two cannon zones and one straight rope.
 * Each test changes ropes or ticks directly, moves the clock with At and then calls Draw, which
 * runs Game.DrawNodes on the fixture's Target. Draw both advances a turning end and decides which
 * amulets are lit and whether the puzzle is complete. The glow tests then read pixels back, and
 * the last test calls CreateAllNodesCompleteEvent on its own to check what solving the puzzle
 * opens and hands out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/FrameGolden.h"
#include "support/InScenePuzzleFixture.h"
#include "support/TempDir.h"

namespace {

// "s2_8" with two cannons, nine amulets along y = 100 from x 120 to 440, the slab, the fish
// and the rat. Rope 0 runs straight from (100, 100) to (500, 100) while end A points right (0)
// and end B left (180); either end may also point down (90).
struct Ropes : InScenePuzzleFixture {
  // The amulets lie on y = 100 from x 120 to 440, so all nine sit on rope 0 between its ends at x
  // 100 and 500. The cannon squares cover (80, 80) to (120, 120) and (480, 80) to (520, 120),
  // around the two ends.
  Ropes() {
    std::string amulets;
    for (int32_t k = 0; k < 9; ++k)
      amulets += "<P ItemsID=\"Pict_S2_8_Amulet" + std::to_string(k + 1) + "\" EffPos=\"" + std::to_string(120 + 40 * k) +
                 ",100\"/>";
    scene = Current(AddScene(
        "s2_8", "<Pictures>" + amulets + "<P ItemsID=\"Pict_S2_8_Plita\" Picture=\"p4.png\" PicturePos=\"300,250\"/></Pictures>"
                "<Items><I ItemsID=\"Item_S2_8_Fish\" Picture=\"p4.png\" PicturePos=\"10,10\"/>"
                "<I ItemsID=\"Item_S2_8_Rat\" Picture=\"p4.png\" PicturePos=\"20,10\"/></Items>"
                "<Zones><Z ItemsID=\"none\" ZonesID=\"Zone_S2_8_Cannon1\" Poligon1=\"" + Square(80, 80, 40) + "\"/>"
                "<Z ItemsID=\"none\" ZonesID=\"Zone_S2_8_Cannon2\" Poligon1=\"" + Square(480, 80, 40) + "\"/></Zones>"));
    // Every item starts shown and enabled, so a test expecting no lit amulets shows that drawing
    // hid them. The fish and the rat are then hidden, so the completion test can see them switched
    // on.
    for (TLevelItem& e : Game.Scenes[static_cast<size_t>(scene)].Items) e.Visible = 1, e.Enable = 1;
    Entry(scene, "Item_S2_8_Fish").Visible = 0, Entry(scene, "Item_S2_8_Fish").Enable = 0;
    Entry(scene, "Item_S2_8_Rat").Visible = 0, Entry(scene, "Item_S2_8_Rat").Enable = 0;
    // NodeLength matches the 200-pixel handles that StraightRope lays out, which the turning test
    // relies on for its handle positions.
    Game.NodeLength = 200;
    Game.Nodes = {StraightRope({100, 100}, {500, 100})};
    // The list is created up front because the completion test looks up its effects by this name.
    Effects.AddEffectList("Game1_s2_8");
  }

  // Builds a four-point rope whose handles sit 200 pixels in from each end along x. With both
  // indices at 0, end A points right (0) and end B points left (180), which makes the rope
  // straight. Samples uses the layout's rule (chord + 200 + 200) / 3 for a 400-pixel rope, which
  // gives 266, whatever a and b are.
  static tNode StraightRope(TPoint a, TPoint b) {
    tNode rope;
    rope.AnglesA = {0, 90};
    rope.AnglesB = {180, 90};
    // With a direction of 1, the next click steps forward through the angle list.
    rope.DirA = rope.DirB = 1;
    rope.Points = {a, {a.X + 200, a.Y}, {b.X - 200, b.Y}, b};
    rope.Samples = (400 + 200 + 200) / 3;
    return rope;
  }

  // Each Visible flag is 0 or 1, so the sum gives the number of lit amulets, from 0 to 9.
  int32_t LitAmulets() {
    int32_t lit = 0;
    for (int32_t k = 1; k <= 9; ++k) lit += Entry(scene, "Pict_S2_8_Amulet" + std::to_string(k)).Visible;
    return lit;
  }

  void Draw() { Game.DrawNodes(Target); }

  int32_t scene = 0;
};

}  // namespace

// End A starts at index 1, pointing down. The click at (100, 100) lands in cannon 1's square, so
// the index steps from 1 to 2. That runs past the two-entry list, so the index bounces back to 0
// and the turn runs from 90 to 0.
TEST(TGame_DrawNodes, AClickedEndTurnsOverHalfASecondAndItsHandleFollows) {
  Ropes f;
  f.Game.Nodes[0].Points[1] = {100, 300};  // end A points down
  f.Game.Nodes[0].IndexA = 1;
  f.Game.Nodes[0].DirA = 1;
  f.Click(100, 100);  // steps past the end of the list and bounces back to 0
  const tNode& rope = f.Game.Nodes[0];
  ASSERT_EQ(rope.IndexA, 0);
  EXPECT_EQ(rope.PrevAngleA, 90);
  struct Step {
    uint32_t Ms;
    int32_t Angle;
    TPoint Handle;
    uint8_t Moving;
  };
  // The turn is linear over 500 ms. At 250 ms the angle is 45, so the handle lies at 100 + 200 cos
  // 45 = 241 on both axes, with the fraction cut off. At 500 ms it reaches (300, 100), and from
  // 501 ms MovingA is cleared.
  for (const Step& s : {Step{0, 90, {100, 300}, 1}, Step{250, 45, {241, 241}, 1}, Step{500, 0, {300, 100}, 1},
                        Step{501, 0, {300, 100}, 0}}) {
    SCOPED_TRACE(s.Ms);
    f.At(s.Ms);
    f.Draw();
    EXPECT_EQ(rope.AngleA, s.Angle);
    EXPECT_EQ(rope.Points[1], s.Handle);
    EXPECT_EQ(rope.MovingA, s.Moving);
    // End B is not turning, so its handle stays 200 pixels in from (500, 100).
    EXPECT_EQ(rope.Points[2], (TPoint{300, 100})) << "a resting end keeps its handle";
  }
}

// A second rope beside the first, the first's end A a quarter of a second into its turn from
// down to right: the ropes drawn with their glowing squares.
TEST(TGame_DrawNodes, GoldenFrameOfARopeTurning) {
  // The same quarter-second turn as the previous test, now beside a slanted second rope, is
  // compared with the stored image ropes_turning.png.
  Ropes f;
  f.Game.Nodes.push_back(Ropes::StraightRope({150, 400}, {650, 250}));
  f.Game.Nodes[0].Points[1] = {100, 300};
  f.Game.Nodes[0].IndexA = 1;
  f.Game.Nodes[0].DirA = 1;
  f.Click(100, 100);
  f.At(250);
  f.Draw();
  TempDir out;
  ExpectSurfaceGolden(f.Surfaces, InScenePuzzleFixture::Target, "ropes_turning.png", out);
}

TEST(TGame_DrawNodes, AmuletsLightOnlyUnderARestingRopeAndAllNineComplete) {
  Ropes f;
  tNode& rope = f.Game.Nodes[0];
  // End B is marked as turning for 500 ms from now. Its angle still resolves to 180, so the rope
  // lies straight while moving.
  rope.MovingB = 1, rope.MoveStartB = plat::Tick(f.Now()), rope.MoveEndB = plat::Tick(f.Now() + 500);
  rope.PrevAngleB = 180;
  f.Draw();
  EXPECT_EQ(f.LitAmulets(), 0) << "met only while turning";
  EXPECT_EQ(f.Game.NodesComplete, 0);

  // Six pixels off the rope is too far for amulet 9 to count once end B has come to rest at 501
  // ms.
  f.Entry(f.scene, "Pict_S2_8_Amulet9").EffPos = {440, 106};  // 6 px off the rope
  f.At(501);
  f.Draw();
  EXPECT_EQ(f.LitAmulets(), 8);
  EXPECT_EQ(f.Game.NodesComplete, 0) << "eight of nine";

  // A second rope, down through amulet 1, reaches amulet 9 alone: nine in all only when
  // amulet 1, near both ropes, counts once.
  f.Entry(f.scene, "Pict_S2_8_Amulet9").EffPos = {120, 200};
  // The vertical rope at x = 120 runs from y 50 to 250, with each handle placed at the far end.
  // Amulet 1 at (120, 100) lies on both ropes and amulet 9 at (120, 200) lies only on this one, so
  // nine are lit only if amulet 1 is counted once.
  tNode down = Ropes::StraightRope({120, 50}, {120, 250});
  down.Points = {{120, 50}, {120, 250}, {120, 50}, {120, 250}};
  down.AnglesA = {90, 0};
  down.AnglesB = {270, 0};
  down.Samples = 200;
  f.Game.Nodes.push_back(down);
  f.At(600);
  f.Draw();
  EXPECT_EQ(f.LitAmulets(), 9);
  EXPECT_EQ(f.Game.NodesComplete, 1);
  // NodesDoneAt takes the tick of the very frame that completed the puzzle.
  EXPECT_EQ(f.Game.NodesDoneAt, plat::Tick(f.Now()));
}

// While NodesComplete is 0, every amulet is hidden on each draw, even with no ropes to light them.
TEST(TGame_DrawNodes, UnsolvedAmuletsAreHiddenEveryFrameEvenWithoutRopes) {
  Ropes f;
  f.Game.Nodes.clear();
  f.Draw();
  EXPECT_EQ(f.LitAmulets(), 0);
  f.Game.NodesComplete = 1;
  for (int32_t k = 1; k <= 9; ++k) f.Entry(f.scene, "Pict_S2_8_Amulet" + std::to_string(k)).Visible = 1;
  f.Draw();
  EXPECT_EQ(f.LitAmulets(), 9) << "the solved puzzle keeps them";
}

// Rope 1 has only two points and no angles, and rope 2 claims end B is moving with an empty angle
// list. Both are passed over without a logged error, and rope 0 alone still lights all nine
// amulets.
TEST(TGame_DrawNodes, RopesTheLayoutLeftIncompleteAreSkipped) {
  Ropes f;
  f.Game.Nodes.resize(3);
  f.Game.Nodes[1].Points = {{1, 1}, {2, 2}};
  f.Game.Nodes[2] = Ropes::StraightRope({0, 0}, {10, 0});
  f.Game.Nodes[2].AnglesB.clear();
  f.Game.Nodes[2].MovingB = 1;
  f.Draw();
  EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
  EXPECT_EQ(f.Game.NodesComplete, 1) << "the good rope still counts";
}

TEST(TGame_DrawNodes, TheGlowRunsAlongTheRopeAndFadesOverASecondAfterTheSolution) {
  Ropes f;
  // A rope of zero length with Samples 0 draws exactly one glow square, centred on (300, 300).
  tNode dot = Ropes::StraightRope({300, 300}, {300, 300});
  dot.Points = {{300, 300}, {300, 300}, {300, 300}, {300, 300}};
  dot.Samples = 0;  // one square at (300, 300)
  f.Game.Nodes = {dot};
  f.Game.NodesComplete = 1;
  struct Frame {
    uint32_t SinceSolved;
    uint32_t Phase;  // (now div 100) mod 10
    int32_t Size;
    uint8_t Intensity;
  };
  // Phase 0 on an ordinary tick, and on the tick 0: there the first two were solved on that very
  // tick and the last two before the wrap.
  const uint32_t ordinary = (f.Now().Ms() / 1000 + 1) * 1000;
  for (const plat::Tick base : {plat::Tick(ordinary), plat::Tick(0u)}) {
    // The half-size is phase + 2, and the intensity falls linearly from 64 to 0 over 1000 ms. That
    // gives 64 at 0 ms, 32 at 500 ms, 16 at 750 ms and nothing at 1000 ms.
    for (const Frame& c : {Frame{0, 0, 2, 64}, Frame{500, 5, 7, 32}, Frame{750, 3, 5, 16}, Frame{1000, 0, 0, 0}}) {
      SCOPED_TRACE(std::to_string(base.Ms()) + " " + std::to_string(c.SinceSolved));
      f.Surfaces.FillSurfaceByValue(Ropes::Target, 0);
      f.Shell.Frame = base + c.Phase * 100;
      // On base 0, subtracting 500 or 750 wraps NodesDoneAt to just below 2^32, so the fade must
      // measure elapsed time across the wrap.
      f.Game.NodesDoneAt = f.Shell.Frame + -int64_t{c.SinceSolved};
      f.Draw();
      // Yellow is red and green at the same intensity with blue 0, packed as 0xRRGG00.
      const uint32_t expected = c.Intensity == 0 ? 0 : (uint32_t{c.Intensity} << 16 | uint32_t{c.Intensity} << 8);
      if (c.Size == 0) {
        EXPECT_EQ(f.Rgb(300, 300), 0u) << "nothing after the fade";
        continue;
      }
      // Only the red byte is compared, within 1, to allow for rounding in the fade.
      EXPECT_NEAR(f.Rgb(300, 300) >> 16, expected >> 16, 1);
      // The square spans from centre - size to centre + size - 1 on each axis, and it ends at
      // centre + size.
      EXPECT_EQ(f.Rgb(300 - c.Size, 300 - c.Size), f.Rgb(300, 300));
      EXPECT_EQ(f.Rgb(300 + c.Size - 1, 300), f.Rgb(300, 300));
      EXPECT_EQ(f.Rgb(300 + c.Size, 300), 0u);
      EXPECT_EQ(f.Rgb(300, 300) & 0xFF, 0u) << "yellow";
    }
  }
}

// A solution on the tick 0 read as "not solved": the ropes went on glowing at full strength.
TEST(TGame_DrawNodes, TheGlowFadesAlsoAfterASolutionOnTickZeroOrAcrossTheWrap) {
  // Solutions at tick 0 and at 0xFFFFFE00 are checked. The second lies 512 ms before the 32-bit
  // wrap, so the check at +1000 falls after it.
  for (const plat::Tick solved : {plat::Tick(0u), plat::Tick(0xFFFFFE00u)}) {
    SCOPED_TRACE(solved.Ms());
    Ropes f;
    tNode dot = Ropes::StraightRope({300, 300}, {300, 300});
    dot.Points = {{300, 300}, {300, 300}, {300, 300}, {300, 300}};
    dot.Samples = 0;  // one square at (300, 300)
    f.Game.Nodes = {dot};
    f.Shell.Frame = solved;
    // The completion event stamps NodesDoneAt from Shell.Frame, so the frame is set first.
    f.Game.CreateAllNodesCompleteEvent();
    f.Shell.Frame = solved + 500;
    f.Surfaces.FillSurfaceByValue(Ropes::Target, 0);
    f.Draw();
    EXPECT_NEAR(f.Rgb(300, 300) >> 16, 32, 1) << "half way through the fade";
    f.Shell.Frame = solved + 1000;
    f.Surfaces.FillSurfaceByValue(Ropes::Target, 0);
    f.Draw();
    EXPECT_EQ(f.Rgb(300, 300), 0u) << "nothing after the fade";
  }
}

TEST(TGame_CreateAllNodesCompleteEvent, OpensTheSlabAndGivesTheFishAndTheRat) {
  Ropes f;
  // At difficulty 0, star effects are expected on items that have star points.
  f.Game.Player.Difficulty = 0;
  // Only the fish gets a star point, so exactly one star effect joins the slab's effect in the
  // list.
  f.Entry(f.scene, "Item_S2_8_Fish").StarPoints = {{15, 16}};
  f.Interface.SetObjectProperty("WGame_BSkip", "Visible", "True");
  f.At(40);
  f.Game.CreateAllNodesCompleteEvent();
  EXPECT_EQ(f.Game.NodesComplete, 1);
  EXPECT_EQ(f.Game.NodesDoneAt, plat::Tick(f.Now()));
  EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "False");
  EXPECT_NE(f.Instance("efs2_8_Blum.xml", "Game1_s2_8"), nullptr);
  EXPECT_EQ(f.SoundEvents(), std::vector<std::string>{"Quest1_OSStarted"});
  for (const char* cannon : {"Zone_S2_8_Cannon1", "Zone_S2_8_Cannon2"}) {
    TLevelItem* zone = nullptr;
    // Lookup mode 2 is the one these tests use for zones.
    f.Game.GetItemInScene(f.scene, cannon, zone, 2);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Visible + zone->Enable, 0) << cannon;
  }
  EXPECT_EQ(f.LitAmulets(), 9);
  const TLevelItem& slab = f.Entry(f.scene, "Pict_S2_8_Plita");
  EXPECT_EQ(slab.Flying, 1);
  // The slab flies from (300, 250) to x = -30 over 500 ms.
  EXPECT_EQ(slab.FlightTo, (TPoint{-30, 250}));
  EXPECT_EQ(slab.FlightEnd, plat::Tick(f.Now() + 500));
  for (const char* animal : {"Item_S2_8_Fish", "Item_S2_8_Rat"}) {
    EXPECT_EQ(f.Entry(f.scene, animal).Visible, 1) << animal;
    EXPECT_EQ(f.Entry(f.scene, animal).Enable, 1) << animal;
  }
  int32_t fish = -1;
  TLevelItem* found = nullptr;
  fish = f.Game.GetItemInScene(f.scene, "Item_S2_8_Fish", found, 0);
  // The star effect is named after the fish's index in the scene, as returned by GetItemInScene.
  EXPECT_NE(f.Instance("Star_" + std::to_string(fish) + "_0", "Game1_s2_8"), nullptr) << "stars only where there are points";
  EXPECT_EQ(f.Effects.GetEffectsInList("Game1_s2_8").size(), 2u);
  ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  EXPECT_EQ(f.Shell.SavePlayerCalls[0].Text, "0");
}
