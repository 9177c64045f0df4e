/*
 * Checks the pictures that CreateLock, CreateManekenLockSurface and CreateSafeLockSurface compose
 * for close-ups: the folder with its page and hole, the lift panel's buttons and sparkles, the
 * book pages, the mannequin and the safe. Each test reads pixels back through f.Rgb, where a red
 * value r compares as r << 16. It also checks the game fields that name or schedule the pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Numbers.h"
#include "effects/ZanFXParticles.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/CloseUpFixture.h"
#include "support/LogCapture.h"

namespace {

// Pixel values the checks expect from the folder, from its page and from the hole drawn on that
// page.
constexpr int32_t Folder = 0xC80000, Page = 0x00C800, Hole = 0x0000C8;
// Grey is what the checks expect wherever a part of the close-up is left out, such as a hidden
// garment or an undrawn safe detail.
constexpr int32_t Grey = 0x5A5A5A;

}  // namespace

TEST(TGame_CreateLock, TheFolderIsComposedAgainFromItsFileWithItsPageAndHole) {
  CloseUpFixture f;
  f.UseScene("s1_1", "");
  TGame& g = f.Game;
  g.CreateLock(2);
  EXPECT_EQ(g.FolderPicture, "S1_Papka_Pict");
  EXPECT_EQ(f.Rgb("S1_Papka_Pict", 0, 0), Folder);
  // The page covers x = 220 to 228 on rows 0 and 4, and x = 229 is folder again, so the page is
  // nine pixels wide there.
  EXPECT_EQ(f.Rgb("S1_Papka_Pict", 220, 0), Page);
  EXPECT_EQ(f.Rgb("S1_Papka_Pict", 228, 4), Page);
  EXPECT_EQ(f.Rgb("S1_Papka_Pict", 229, 0), Folder);
  // The zoom copy is 241 by 21, and its first pixel is blank and fully transparent.
  const TZanSurface* zoom = f.Surfaces.FindSurface("S1_Papka_Pict_Resize");
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->Width, 241);
  EXPECT_EQ(zoom->Height, 21);
  EXPECT_EQ(f.Rgb("S1_Papka_Pict_Resize", 0, 0), 0);
  EXPECT_EQ(zoom->Alpha[0], 0);

  // A second opening starts from the file again, and the hole shows on the page.
  TZanSurface& folder = *f.Surfaces.FindSurface("S1_Papka_Pict");
  // The first pixel is blanked and a hole requested; the second CreateLock must rebuild from the
  // file, so (0, 0) reads as the folder again.
  folder.Pixels[0] = folder.Pixels[1] = folder.Pixels[2] = 0;
  g.FolderHole = 1;
  g.CreateLock(2);
  EXPECT_EQ(f.Rgb("S1_Papka_Pict", 0, 0), Folder);
  // The hole covers x = 220 to 224 of the page, and the page shows again from x = 225.
  EXPECT_EQ(f.Rgb("S1_Papka_Pict", 220, 0), Hole);
  EXPECT_EQ(f.Rgb("S1_Papka_Pict", 224, 2), Hole);
  EXPECT_EQ(f.Rgb("S1_Papka_Pict", 225, 0), Page);
}

TEST(TGame_CreateLock, TheLiftPanelsButtonsFollowTheFloorsThePhotoAndTheVisitOfS3_4) {
  struct Case {
    bool Photo, Visited;
    std::vector<uint8_t> Enabled;  // buttons 0, 13, -1, 51
  };
  // Only floor 0's picture is showing in the scene, so its button is the one left disabled.
  for (const Case& c : {Case{false, false, {0, 1, 0, 0}}, Case{true, false, {0, 1, 1, 0}},
                        Case{false, true, {0, 1, 0, 1}}, Case{true, true, {0, 1, 1, 1}}}) {
    SCOPED_TRACE(std::string("photo ") + (c.Photo ? "held" : "not held") + ", s3_4 " + (c.Visited ? "" : "not ") +
                 "visited");
    CloseUpFixture f;
    std::string body = "<Items><Item ItemsID=\"Item_S3_8_FotoQuest\" Picture=\"p4.png\"/></Items><Pictures>";
    for (const char* floor : {"0", "13", "-1", "51"}) {
      body += std::string("<Picture ItemsID=\"Item_S3_3_Layer") + floor + "\" Picture=\"p4.png\" Visible=\"" +
              (std::string(floor) == "0" ? "True" : "False") + "\"/>";
      body += std::string("<Picture ItemsID=\"Item_S3_3_PanelLayer") + floor + "\" Picture=\"p4.png\"/>";
    }
    const int32_t s3_3 = f.UseScene("s3_3", body + "</Pictures>");
    const int32_t s3_4 = f.AddScene("s3_4", "");
    TGame& g = f.Game;
    // Holding the photo enables floor -1's button and having visited s3_4 enables floor 51's,
    // while floor 13's is enabled in every case.
    if (c.Photo) g.Player.Items.push_back(&f.Entry(s3_3, "Item_S3_8_FotoQuest"));
    if (c.Visited) g.ScenesVisit = {s3_3, s3_4};
    g.CreateLock(7);
    std::vector<uint8_t> enabled;
    for (const char* floor : {"0", "13", "-1", "51"})
      enabled.push_back(f.Entry(s3_3, std::string("Item_S3_3_PanelLayer") + floor).Enable);
    EXPECT_EQ(enabled, c.Enabled);
    // The big panel picture is composed as well, with grey expected at (30, 20).
    EXPECT_EQ(f.Rgb("_s3_3_PanelBig.png", 30, 20), Grey);
  }
}

TEST(TGame_CreateLock, TheLiftPanelsUnvisitedFloorsSparkleOnceItHasOpened) {
  CloseUpFixture f;
  std::string body = "<Pictures>";
  for (const char* floor : {"0", "13", "-1", "51"})
    body += std::string("<Picture ItemsID=\"Item_S3_3_PanelLayer") + floor + "\" Picture=\"p4.png\"/>";
  const int32_t s3_3 = f.UseScene("s3_3", body + "</Pictures>");
  TGame& g = f.Game;
  // A sparkle for floor 0 is already in the list, yet the expected list after opening leaves it
  // out; it holds only the opening effect and one sparkle for each floor whose ZoneStar is 1.
  f.Effects.AddEffectToList("efPictPanel3_3_L0", "Game2_s3_3", "efStarOnObjectQuest.xml", plat::Tick(0), 0, 0);
  TLevelItem& minusOne = f.Entry(s3_3, "Item_S3_3_PanelLayer-1");
  minusOne.ZoneStar = 1;
  minusOne.PictureCorners = {{100, 100}, {120, 100}, {120, 120}, {100, 120}};
  f.Entry(s3_3, "Item_S3_3_PanelLayer51").ZoneStar = 1;
  f.Entry(s3_3, "Item_S3_3_PanelLayer13").ZoneStar = 0;
  g.CreateLock(7);
  EXPECT_EQ(f.Effects.GetEffectsInList("Game2_s3_3"),
            (std::vector<std::string>{"efPictPanel3_3From.xml", "efPictPanel3_3_L-1", "efPictPanel3_3_L51"}));
  const TZanParticleEffect* sparkle = f.Effects.GetEffectFromList("efPictPanel3_3_L-1", "Game2_s3_3");
  // The sparkle sits at the centre of floor -1's corners, (100 + 120) / 2 = 110 on both axes, and
  // starts 500 ms after the frame.
  EXPECT_EQ(sparkle->X, 110);
  EXPECT_EQ(sparkle->Y, 110);
  EXPECT_EQ(sparkle->StartTime.Ms(), (f.Shell.Frame + 500).Ms());
}

TEST(TGame_CreateLock, BookPagesAbove13CycleThroughTheLastTwelvePictures) {
  // Pixel (2, 2) must hold a red value equal to the picture number. Page 13 keeps 13, while above
  // 13 the number is 2 + (page - 14) % 12, so 14 gives 2 and 25 gives 13.
  for (const auto& [page, red] : {std::pair{13, 13}, std::pair{14, 2}, std::pair{25, 13}}) {
    SCOPED_TRACE("page " + IntToStr(page));
    CloseUpFixture f;
    f.UseScene("s3_8", "");
    f.Game.Item_S3_8_Books_Page = page;
    f.Game.CreateLock(10);
    EXPECT_EQ(f.Rgb("s3_8_Book0.png", 2, 2), red << 16);
    EXPECT_EQ(f.Rgb("s3_8_Book0.png", 5, 5), Grey);
  }
}

TEST(TGame_CreateManekenLockSurface, ShowsGloveAndScarfAlwaysAndEachGarmentWithItsFlag) {
  struct Garment {
    TPoint At;
    uint8_t TGame::*Flag;
    int32_t Red;
  };
  // Each garment is probed one pixel inside its corner; the rows with no flag (red 2 and 6) are
  // expected drawn in every pass.
  const std::vector<Garment> garments = {{{58, 332}, &TGame::Item_s3_6_SkirtVisible, 1},
                                         {{87, 205}, nullptr, 2},
                                         {{75, 99}, &TGame::Item_s3_6_KurtkaVisible, 3},
                                         {{140, 189}, &TGame::Item_s3_6_BagVisible, 4},
                                         {{133, 15}, &TGame::Item_s3_6_HatVisible, 5},
                                         {{138, 106}, nullptr, 6}};
  CloseUpFixture f;
  TGame& g = f.Game;
  for (uint8_t TGame::*flag : {&TGame::Item_s3_6_SkirtVisible, &TGame::Item_s3_6_KurtkaVisible,
                                     &TGame::Item_s3_6_BagVisible, &TGame::Item_s3_6_HatVisible}) {
    // All four flags are cleared before one is set, so each pass shows a single flagged garment
    // and every other flagged one must read grey.
    g.Item_s3_6_SkirtVisible = g.Item_s3_6_KurtkaVisible = g.Item_s3_6_BagVisible = g.Item_s3_6_HatVisible = 0;
    g.*flag = 1;
    g.CreateManekenLockSurface();
    EXPECT_EQ(g.CloseUpPicture, "s3_6_ManekenW.png_");
    for (const Garment& garment : garments) {
      SCOPED_TRACE("garment " + IntToStr(garment.Red));
      const bool shown = garment.Flag == nullptr || garment.Flag == flag;
      EXPECT_EQ(f.Rgb("s3_6_ManekenW.png_", garment.At.X + 1, garment.At.Y + 1), shown ? garment.Red << 16 : Grey);
    }
  }
}

TEST(TGame_CreateSafeLockSurface, ShowsThePhotoAndEitherTheOpenDoorOrTheLetterCells) {
  CloseUpFixture f;
  TGame& g = f.Game;
  g.SafeRedrawAt = plat::Tick(99);
  // One letter cell, placed so that the safe's offset puts it at (10, 10) of the picture.
  f.Surfaces.CreateSurface("cell", 3, 3, "", 0, true, 255);
  TZanSurface& cell = *f.Surfaces.FindSurface("cell");
  for (size_t i = 0; i < cell.Pixels.size(); i += 3) cell.Pixels[i] = 9;
  g.SafeCells = {{TSafeCell{"cell", false, 0, 0, u""}}};
  g.SafeOrigin = {139 + 10, 46 + 10};
  {
    LogCapture log;
    g.CreateSafeLockSurface();
    EXPECT_EQ(g.CloseUpPicture, "s3_8_Safe.png_");
    // Composing clears the pending redraw that was set to 99 above.
    EXPECT_FALSE(g.SafeRedrawAt.IsSet());
    EXPECT_EQ(f.Rgb("s3_8_Safe.png_", 59, 193), Grey);
    EXPECT_EQ(f.Rgb("s3_8_Safe.png_", 55, 36), Grey);
    EXPECT_EQ(f.Rgb("s3_8_Safe.png_", 11, 11), 9 << 16);
  }
  g.Item_s3_8_FotoVisible = 1, g.Item_s3_8_DoorOpenVisible = 1;
  LogCapture log;
  g.CreateSafeLockSurface();
  // With the photo and open-door flags set, (59, 193) and (55, 36) read 7 << 16 and 8 << 16
  // instead of grey.
  EXPECT_EQ(f.Rgb("s3_8_Safe.png_", 59, 193), 7 << 16);
  EXPECT_EQ(f.Rgb("s3_8_Safe.png_", 55, 36), 8 << 16);
  EXPECT_EQ(log.Messages(), std::vector<std::string>{});  // no letter cells behind an open door
}

TEST(TGame_CreateSafeLockSurface, ASafeThatCannotBeComposedIsRedrawnLater) {
  CloseUpFixture f;
  TGame& g = f.Game;
  g.SafeRedrawAt = plat::Tick(99);
  // Without a surface engine the safe cannot be composed; the failure is logged and SafeRedrawAt
  // keeps 99, so the redraw stays pending.
  g.Services.SurfaceEngine = nullptr;
  LogCapture log;
  g.CreateSafeLockSurface();
  EXPECT_TRUE(log.Contains("CreateSafeLockSurface"));
  EXPECT_EQ(g.SafeRedrawAt, plat::Tick(99u));
}
