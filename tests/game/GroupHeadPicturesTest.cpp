#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/LogCapture.h"
#include "support/PictureWriter.h"
#include "support/ScenePlayFixture.h"

namespace {

// The surface's colours and alpha as an RGBA picture, byte for byte what it holds.
std::string SurfacePng(const TZanSurface& surface) {
  std::vector<uint8_t> alpha(static_cast<size_t>(surface.Width * surface.Height));
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = surface.Alpha[i * 3];
  return WriteRgbPng(surface.Width, surface.Height, surface.Pixels, alpha);
}

void ExpectGolden(const TempDir& dir, const TZanSurface& surface, const std::string& name) {
  dir.WriteFile(name, SurfacePng(surface));
  TMemoryStream golden;
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/" + name));
  EXPECT_TRUE(dir.ReadFile(name) == golden.View()) << "see " << dir / name;
}

// A head of 16 x 16 with two members: a 16 x 16 one on its centre and a 7 x 5 one shifted
// far to the left and a little down, so the picture grows to hold it.
struct GroupGame : ScenePlayFixture {
  GroupGame() {
    Repack({{"p4.png", SolidPng(4, 4, 200, 40, 40)},
            {"p7x5.png", SolidPng(7, 5, 40, 200, 40)},
            {"p16.png", SolidPng(16, 16, 40, 40, 200)},
            {"InventoryQuestion.png", HalfOpaquePng(8, 6)}});
    scene = AddScene("g", "<Items>"
                          "<I ItemsID=\"Item_G\" Picture=\"p4.png\" PictureOnPanel=\"p16.png\" PicturePos=\"200,550\" GroupHead=\"True\"/>"
                          "<I ItemsID=\"Item_M1\" PictureOnPanel=\"p16.png\" Group=\"Item_G\"/>"
                          "<I ItemsID=\"Item_M2\" PictureOnPanel=\"p7x5.png\" Group=\"Item_G\" ShiftOnPanel=\"-30,3\"/>"
                          "</Items>");
    Shell.LoadSurfFromFileOrFileFolder("InventoryQuestion.png", "");
    head = &Entry(scene, "Item_G");
  }
  const TZanSurface& HeadPicture() const { return *Surfaces.FindSurface("Item_G_pict.png"); }
  int32_t scene = 0;
  TLevelItem* head = nullptr;
};

}  // namespace

TEST(TGame_CreateSurfaceForGroupHead, DrawsTheHeldMembersInTheirColours) {
  GroupGame g;
  g.Game.Player.Items = {g.head, &g.Entry(g.scene, "Item_M1"), &g.Entry(g.scene, "Item_M2")};
  g.Game.CreateSurfaceForGroupHead(g.head);
  EXPECT_EQ(g.head->PictureOnPanel, "Item_G_pict.png");
  // 50 wide would cut the shifted member: 25 + 30 + 3 fits it. The centre stays put.
  EXPECT_EQ(g.head->PanelPictureSize, (TPoint{58, 50}));
  EXPECT_EQ(g.head->PicturePos, (TPoint{200 - 21, 550 - 17}));
  ExpectGolden(g.Dir, g.HeadPicture(), "group_head.png");

  // Made again, the old picture gives way to the new one.
  g.Game.Player.Items.pop_back();
  g.Game.CreateSurfaceForGroupHead(g.head);
  EXPECT_EQ(g.head->PanelPictureSize, (TPoint{50, 50}));
  EXPECT_EQ(g.HeadPicture().Width, 50);
}

TEST(TGame_CreateSurfaceForGroupHeadEmpty, DrawsEveryMemberAsASilhouetteUnderTheQuestionMark) {
  GroupGame g;
  g.Game.SolveGroupNForItem(g.head);
  g.Game.CreateSurfaceForGroupHeadEmpty(g.head);
  EXPECT_EQ(g.head->PanelPictureSize, (TPoint{64 / 2 + 30 + 3, 64}));
  ExpectGolden(g.Dir, g.HeadPicture(), "group_head_empty.png");

  LogCapture log;
  g.head->GroupParts.push_back({7, 0});
  g.Game.CreateSurfaceForGroupHeadEmpty(g.head);
  EXPECT_TRUE(log.Contains("TGame.CreateSurfaceForGroupHeadEmpty(p4.png)"));
  g.Game.CreateSurfaceForGroupHead(nullptr);
  EXPECT_TRUE(log.Contains("TGame.CreateSurfaceForGroupHead"));
}

// A lone thing (the head of a group of no parts) showed a question mark in its slot instead of
// its own picture.
TEST(TGame_CreateSurfaceForGroupHeadEmpty, LeavesALoneThingItsOwnPicture) {
  GroupGame g;
  g.scene = g.AddScene("lone", "<Items><I ItemsID=\"Item_L\" Picture=\"p16.png\" PicturePos=\"300,550\" "
                               "GroupHead=\"True\"/></Items>");
  TLevelItem& lone = g.Entry(g.scene, "Item_L");
  g.Game.SolveGroupNForItem(&lone);
  ASSERT_TRUE(lone.GroupParts.empty());
  g.Game.CreateSurfaceForGroupHeadEmpty(&lone);
  EXPECT_EQ(lone.PictureOnPanel, "p16.png");
  EXPECT_EQ(lone.PanelPictureSize, (TPoint{16, 16}));
  EXPECT_EQ(lone.PicturePos, (TPoint{300, 550}));
  EXPECT_EQ(g.Surfaces.GetSurfaceIndexByName("Item_L_pict.png"), -1);
}
