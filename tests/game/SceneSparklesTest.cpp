/*
 * Tests how loading a scene gives its entries sparkle points and the effects paired with them, and
 * tests the two picture helpers those points come from. LoadDocument wraps XML in a scene with ID
 * d, loads it through the episode fixture and returns the loaded entries in document order, so
 * items[i] is the i-th element written. PictureGame builds a surface engine with four pictures of
 * known alpha and hooks it into a fresh game. GeneatePointsInPicture and GetAlphaFromSurf then
 * read those pictures. Star effects are named Star_<entry index>_<point index> and sit in the list
 * Game1_d.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Random.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/EpisodeFixture.h"

namespace {

// Loads one scene document and returns its entries.
const TLevelItems& LoadDocument(EpisodeFixture& f, const std::string& body) {
  // The scene's ID is d, and the expected sparkle effects sit in the list Game1_d.
  f.WriteTreeFile("Level1_doc.xml", "<Scene ID=\"d\">" + body + "</Scene>");
  // LoadScene returns the scene's index. The returned reference points into Game.Scenes, so it
  // stays usable only while that vector is not resized, which holds because each test loads one
  // document.
  return f.Game.Scenes[static_cast<size_t>(f.LoadScene("Level1_doc.xml", f.EpisodeFolder()))].Items;
}

// A width x height picture whose alpha is alpha(x, y); no alpha plane when alpha is null.
void MakePicture(TZanSurfaceEngine& surfaces, const std::string& name, int32_t width, int32_t height,
                 uint8_t (*alpha)(int32_t, int32_t)) {
  // The alpha plane is requested only when an alpha function is given, so Plain has none and reads
  // as alpha 0 later.
  surfaces.CreateSurface(name, width, height, "", 0, alpha != nullptr, 0);
  if (alpha == nullptr) return;
  TZanSurface& s = *surfaces.FindSurface(name);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      // Alpha holds three bytes per pixel, all set to the same value. Pixel (2,1) of the 20-wide
      // Half lands at (1 * 20 + 2) * 3 = 66.
      const size_t at = static_cast<size_t>(y * width + x) * 3;
      s.Alpha[at] = s.Alpha[at + 1] = s.Alpha[at + 2] = alpha(x, y);
    }
}

// Half is opaque only for x below 10, Faint has alpha 50 everywhere, Just has alpha 51 everywhere
// and Plain has no alpha plane. No picture named Gone is ever created, so the tests use it as a
// missing one.
struct PictureGame {
  PictureGame() {
    game.Services.SurfaceEngine = &surfaces;
    MakePicture(surfaces, "Half", 20, 10, [](int32_t x, int32_t) -> uint8_t { return x < 10 ? 255 : 0; });
    MakePicture(surfaces, "Faint", 8, 8, [](int32_t, int32_t) -> uint8_t { return 50; });
    MakePicture(surfaces, "Plain", 8, 8, nullptr);
    MakePicture(surfaces, "Just", 8, 8, [](int32_t, int32_t) -> uint8_t { return 51; });
  }
  // Declared first, the seed scope is built before the surfaces and the game and outlives both.
  // The constructor body runs after all three exist, so the game can take the surfaces' address.
  TRandSeedScope seed{77};
  TZanSurfaceEngine surfaces{TCPUInfo{}};
  TGame game;
};

}  // namespace

// With StarCount 0 the count follows the area: 1600 and 4740 give 2, and 8000 gives 5. StarCount 7
// gives 7 on the same rectangle, while a two-point outline with no area gives none whatever
// StarCount says.
TEST(TGame_LoadSceneLevel, AreaSparklesFollowTheOutlinesArea) {
  struct Case {
    const char* Outline;
    int32_t StarCount;
    size_t Expected;
  };
  // The area of a rectangle is exact: every sample of its bounding box lies in it.
  const Case cases[] = {{"(0,0)(40,0)(40,40)(0,40)", 0, 2},    // 1600
                        {"(0,0)(60,0)(60,79)(0,79)", 0, 2},    // 4740
                        {"(0,0)(100,0)(100,80)(0,80)", 0, 5},  // 8000
                        {"(0,0)(100,0)(100,80)(0,80)", 7, 7},
                        {"(0,0)(100,0)", 7, 0}};  // no area, no sparkles
  EpisodeFixture f;
  std::string zones;
  // All five zones go into one document, so their entries come back as items 0 to 4 in this order.
  for (const Case& c : cases)
    zones += "<Z StarsEffect=\"1\" Poligon1=\"" + std::string(c.Outline) + "\" StarCount=\"" + std::to_string(c.StarCount) +
             "\"/>";
  const TLevelItems& items = LoadDocument(f, "<Zones>" + zones + "</Zones>");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Outline + std::string(" ") + std::to_string(cases[i].StarCount));
    EXPECT_EQ(items[i].StarPoints.size(), cases[i].Expected);
    ASSERT_EQ(items[i].StarEffects.size(), cases[i].Expected);
    // Each point j of entry i carries effect Star_i_j in the scene's list Game1_d.
    for (size_t j = 0; j < cases[i].Expected; ++j)
      EXPECT_EQ(items[i].StarEffects[j], (TStarEffect{"Game1_d", "Star_" + std::to_string(i) + "_" + std::to_string(j)}));
  }
}

// Covers each kind of entry: pictures, items, zones and a door that starts a mini game, loaded as
// items 0 to 6.
TEST(TGame_LoadSceneLevel, SparklesByKindOfEntry) {
  EpisodeFixture f;
  // Registers GameHO, the list the door's effect is expected in; the door names the mini game HO.
  f.Effects.AddEffectList("GameHO");
  const TLevelItems& items = LoadDocument(
      f, R"x(<Pictures>
        <P ItemsID="Pict_S2_5_L1" Picture="t1_1_key.png" PicturePos="10,20" StarsEffect="1"/>
        <P ItemsID="Pict_A_Pict_S2_5_L" Picture="t1_1_key.png" StarsEffect="1"/>
        <P ItemsID="InPicture" Picture="t1_1_lamp.png" PicturePos="40,50" StarInPicture="1" StarCount="6" StarsEffect="1"/>
      </Pictures><Items>
        <I ItemsID="Single" Picture="t1_1_lamp.png" PicturePos="100,100" StarCount="9" StarsEffect="1"/>
        <I ItemsID="NoPicture" Poligon1="(0,0)(10,0)(10,20)(0,20)" StarsEffect="1"/>
      </Items><Zones>
        <Z ItemsID="Two" Poligon1="(0,0)(40,0)(40,40)(0,40)" Poligon2="(100,100)(140,100)(140,140)(100,140)" StarsEffect="1"/>
      </Zones><Perehods>
        <T ItemsID="Door" StartMiniGame="HO" Eff="efTDoor.xml" Poligon1="(0,0)(100,0)(100,80)(0,80)"/>
      </Perehods>)x");
  // The first picture gets one point, (14,24), 4 pixels right and down from its PicturePos
  // (10,20).
  EXPECT_EQ(items[0].StarPoints, (TPoints{{14, 24}}));
  EXPECT_EQ(items[0].StarEffects, (std::vector<TStarEffect>{{"Game1_d", "Star_0_0"}}));
  // The second picture has no PicturePos and an ItemsID of another pattern, and it gets neither
  // points nor effects.
  EXPECT_TRUE(items[1].StarPoints.empty());
  EXPECT_TRUE(items[1].StarEffects.empty());

  // Only the opaque left half of the picture, moved to where the picture lies.
  ASSERT_EQ(items[2].StarPoints.size(), 6u);
  for (const TPoint& p : items[2].StarPoints) {
    EXPECT_TRUE(p.X >= 40 && p.X < 50 && p.Y >= 50 && p.Y < 60) << p.X << "," << p.Y;
  }
  // The single item gets one point, (110,105), although its StarCount is 9.
  EXPECT_EQ(items[3].StarPoints, (TPoints{{110, 105}}));
  EXPECT_EQ(items[3].StarEffects, (std::vector<TStarEffect>{{"Game1_d", "Star_3_0"}}));
  // An item with only an outline gets one point, (5,10), the middle of its 10 by 20 rectangle.
  EXPECT_EQ(items[4].StarPoints, (TPoints{{5, 10}}));
  EXPECT_EQ(items[5].StarPoints.size(), 4u);  // two in each outline
  // The two 1600-pixel outlines give effects Star_5_0 to Star_5_3. The third point lies in the
  // second outline, which starts at x 100.
  EXPECT_EQ(items[5].StarEffects.back().EffectName, "Star_5_3");
  EXPECT_TRUE(items[5].StarPoints[2].X >= 100);

  // The door keeps the points of its outline beside its one effect: only one pair is a sparkle.
  const TLevelItem& door = items[6];
  // The door's 100 by 80 outline has area 8000 and gets 5 points, like the same rectangle as a
  // zone.
  EXPECT_EQ(door.StarPoints.size(), 5u);
  EXPECT_EQ(door.StarEffects, (std::vector<TStarEffect>{{"GameHO", "Door_0_6"}}));
  // PairedStarCount gives 1 for the door's 5 points and single effect, and 4 for the zone's 4 of
  // each.
  EXPECT_EQ(PairedStarCount(door), 1u);
  EXPECT_EQ(PairedStarCount(items[5]), 4u);
}

TEST(TGame_GeneatePointsInPicture, PointsLieOnVisiblePixelsInsideTheBounds) {
  PictureGame g;
  // Bounds {5,2,15,8} clipped to Half's opaque x 0..9 leave x 5..9 and y 2..8. The offset
  // {100,200} moves these to 105..109 and 202..208.
  const TPoints points = g.game.GeneatePointsInPicture("Half", 30, {100, 200}, {5, 2, 15, 8});
  ASSERT_EQ(points.size(), 30u);
  for (const TPoint& p : points) {
    EXPECT_TRUE(p.X >= 105 && p.X <= 109 && p.Y >= 202 && p.Y <= 208) << p.X << "," << p.Y;
  }
  // Alpha 51 counts, and the bounds' edges belong to them.
  EXPECT_EQ(g.game.GeneatePointsInPicture("Just", 2, {}, {0, 0, 7, 7}).size(), 2u);
  // A one-pixel bounds at the opaque (9,9) returns that pixel three times, moved by {1,1} to
  // (10,10), so points may repeat.
  EXPECT_EQ(g.game.GeneatePointsInPicture("Half", 3, {1, 1}, {9, 9, 9, 9}), (TPoints{{10, 10}, {10, 10}, {10, 10}}));
  struct Case {
    const char* Picture;
    int32_t Count;
    TRect Bounds;
  };
  // Alpha 50 is not above 50; a picture without alpha has none; a missing one has no size.
  const Case none[] = {{"Faint", 3, {0, 0, 800, 600}},
                       {"Plain", 3, {0, 0, 800, 600}},
                       {"Gone", 3, {0, 0, 800, 600}},
                       {"Half", 0, {0, 0, 800, 600}},
                       {"Half", 3, {10, 0, 19, 9}}};
  // A count of 0 gives nothing, and bounds x 10..19 of Half cover only its transparent half.
  for (const Case& c : none) {
    SCOPED_TRACE(std::string(c.Picture) + " " + std::to_string(c.Count));
    EXPECT_TRUE(g.game.GeneatePointsInPicture(c.Picture, c.Count, {}, c.Bounds).empty());
  }
}

// (9,9) is Half's last opaque pixel and (10,0) its first clear one. (20,0) and (0,10) sit one past
// its width and height, and (-1,0) sits before it; all three read 0, as do Plain without alpha and
// the missing Gone.
TEST(TGame_GetAlphaFromSurf, ReadsOnePixelAndZeroOutside) {
  PictureGame g;
  struct Case {
    const char* Picture;
    int32_t X, Y;
    uint8_t Alpha;
  };
  const Case cases[] = {{"Half", 0, 0, 255}, {"Half", 9, 9, 255},  {"Half", 10, 0, 0}, {"Half", 20, 0, 0},
                        {"Half", 0, 10, 0},  {"Half", -1, 0, 0},   {"Faint", 7, 7, 50}, {"Plain", 1, 1, 0},
                        {"Gone", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Picture) + " " + std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(g.game.GetAlphaFromSurf(c.Picture, c.X, c.Y), c.Alpha);
  }
}
