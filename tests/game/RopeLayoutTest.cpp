#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/Random.h"
#include "core/SFunctions.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/SceneEntryFixture.h"

namespace {

// "s2_8" with its twelve cannons: rope n runs from (12, 100 n + 12) to (412, 100 n + 12); its
// end A turns right or down, end B left or down, so a rope is straight when both turn inwards.
// Straight ropes are drawn more often than bent ones.
struct RopeGame : SceneEntryFixture {
  explicit RopeGame(TPoint amulet) {
    Repack({{"p4.png", SolidPng(4, 4, 200, 40, 40)}, {"BezierSpot.png", SolidPng(4, 4, 9, 9, 9)}});
    std::string zones;
    for (int32_t i = 1; i <= 12; ++i) {
      const int32_t rope = (i - 1) / 2;
      zones += "<Z ItemsID=\"C" + std::to_string(i) + "\" ZonesID=\"Zone_S2_8_Cannon" + std::to_string(i) +
               "\" Picture=\"p4.png\" PicturePos=\"" + (i % 2 != 0 ? "0," : "400,") + std::to_string(100 * rope) + "\"/>";
    }
    scene = AddScene("s2_8", "<Zones>" + zones + "</Zones><Pictures><P ItemsID=\"Pict_S2_8_Amulet1\" EffPos=\"" +
                                 std::to_string(amulet.X) + "," + std::to_string(amulet.Y) + "\"/></Pictures>");
    for (int32_t i = 1; i <= 12; ++i)
      Entry(scene, "C" + std::to_string(i)).NodePoints = i % 2 != 0 ? TIntegers{0, 0, 0, 90} : TIntegers{180, 180, 180, 90};
  }

  // The number of random draws since seed, found by stepping the generator forward.
  static int32_t DrawsSince(uint32_t seed) {
    int32_t draws = 0;
    for (; seed != GetRandSeed() && draws < 100000; ++draws) seed = seed * 134775813u + 1u;
    return draws;
  }

  const TLevelItem& Amulet() { return Entry(scene, "Pict_S2_8_Amulet1"); }
  int32_t scene = 0;
};

bool Straight(const tNode& rope) {
  return rope.AnglesA[static_cast<size_t>(rope.IndexA)] == 0 && rope.AnglesB[static_cast<size_t>(rope.IndexB)] == 180;
}

constexpr int32_t DrawsPerLayout = 6 * 4;

}  // namespace

TEST(TGame_LayOutRopes, AnAmuletOnARopeForcesAnotherLayout) {
  RopeGame f({212, 12});  // on rope 0 while it is straight
  int32_t mostLayouts = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    SetRandSeed(seed);
    f.Game.ShowScene(f.scene, false);
    const int32_t draws = RopeGame::DrawsSince(seed);
    EXPECT_EQ(draws % DrawsPerLayout, 0);
    mostLayouts = std::max(mostLayouts, draws / DrawsPerLayout);
    ASSERT_EQ(f.Game.Nodes.size(), 6u);
    EXPECT_FALSE(Straight(f.Game.Nodes[0]));
    EXPECT_EQ(f.Amulet().Visible, 0);
  }
  EXPECT_GT(mostLayouts, 1);

  const tNode& rope = f.Game.Nodes[0];
  ASSERT_EQ(rope.Points.size(), 4u);
  EXPECT_EQ(rope.Points[0], (TPoint{12, 12}));
  EXPECT_EQ(rope.Points[3], (TPoint{412, 12}));
  EXPECT_EQ(Distance(rope.Points[0], rope.Points[1]), 200);
  EXPECT_EQ(rope.Samples,
            (Distance(rope.Points[0], rope.Points[3]) + 200 + Distance(rope.Points[2], rope.Points[3])) / 3);
  EXPECT_TRUE(rope.DirA == 1 || rope.DirA == -1);
  EXPECT_EQ(f.Game.NodeLength, 200);
  EXPECT_GE(f.Surfaces.GetSurfaceIndexByName("BezierSpot.png"), 0);
  EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True");
  EXPECT_EQ(f.Widget("WGame_BSkip", "Enabled"), "False");
}

TEST(TGame_LayOutRopes, StopsAfterAHundredLayoutsWithTheAmuletLit) {
  RopeGame f({12, 12});  // at rope 0's end, on every layout
  const uint32_t seed = GetRandSeed();
  f.Game.ShowScene(f.scene, false);
  EXPECT_EQ(RopeGame::DrawsSince(seed), 100 * DrawsPerLayout);
  EXPECT_EQ(f.Amulet().Visible, 1);
}

TEST(TGame_LayOutRopes, ARopeWithoutItsCannonsStaysEmptyAndIsNamed) {
  RopeGame f({900, 900});
  f.Entry(f.scene, "C5").ZonesID = "Zone_Elsewhere";
  f.Entry(f.scene, "C12").NodePoints.clear();
  LogCapture log;
  f.Game.ShowScene(f.scene, false);
  EXPECT_TRUE(log.Contains("TGame.LayOutRopes(Zone_S2_8_Cannon5)"));
  EXPECT_TRUE(log.Contains("TGame.LayOutRopes(Zone_S2_8_Cannon12)"));
  ASSERT_EQ(f.Game.Nodes.size(), 6u);
  for (size_t n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const bool empty = n == 2 || n == 5;
    EXPECT_EQ(f.Game.Nodes[n].Points.size(), empty ? 0u : 4u);
    EXPECT_EQ(f.Game.Nodes[n].AnglesA.empty(), empty);
    EXPECT_EQ(f.Game.Nodes[n].Samples == 0, empty);
  }

  // With the first cannon closed the puzzle is over: no ropes, no skip button.
  RopeGame solved({900, 900});
  solved.Entry(solved.scene, "C1").Enable = 0;
  solved.Game.ShowScene(solved.scene, false);
  EXPECT_TRUE(solved.Game.Nodes.empty());
  EXPECT_EQ(solved.Widget("WGame_BSkip", "Visible"), "False");
}
