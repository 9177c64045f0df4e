// Whole frames of the scene screen, composed in the state handler's order on the real surface
// engine, effects and widgets, compared with golden images byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/FrameGolden.h"
#include "support/SceneFrame.h"
#include "support/SceneFrameFixture.h"
#include "support/TempDir.h"

namespace {

class SceneFrameGolden : public SceneFrameFixture, public ::testing::Test {
protected:
  void ExpectGolden(const std::string& name) { ExpectSurfaceGolden(Surfaces, scene_frame::Frame, name, Out); }

  TempDir Out;
};

}  // namespace

// Background, entries, the three transitions, the panel with its brackets and items under the
// widgets, a talk bubble and the top caption; the panel's arrow is drawn once.
TEST_F(SceneFrameGolden, SceneScreen) {
  BuildScene(12);
  OpenPanel(6, Shell.Frame + -1000);
  ShowCaptions("The rope looks old.", "Find the key to the cellar");
  Pointer = {700, 20};
  Interface.UpDateObjects(plat::Tick(Shell.Frame));
  scene_frame::Compose(Game, Shell.Frame);
  ExpectGolden("scene_frame.png");
}

// The inventory alone: brackets over three slots, the newest item half faded in, the held item
// on the pointer above it.
TEST_F(SceneFrameGolden, InventoryWithAFadingAndAHeldItem) {
  BuildScene(0);
  OpenPanel(6, Shell.Frame + -1000);
  PanelItems[4].PanelShowAt = Shell.Frame + -250;
  Game.ItemInHand = &PanelItems[1];
  PanelItems[1].PicturePos = {300, 470};
  Surfaces.MoveBits("BackGround", scene_frame::Frame);
  Game.DrawPlayerItems(scene_frame::Frame, 0);
  Game.DrawPlayerItems(scene_frame::Frame, 1);
  ExpectGolden("scene_inventory.png");
}

// The book's close-up over a scene: darkening at 150, the white frame and wash, the book, its
// page and the page numbers.
TEST_F(SceneFrameGolden, BookCloseUp) {
  BuildScene(6);
  OpenPanel(3, Shell.Frame + -1000);
  Blob("s3_8_Book.png", 590, 390, {120, 80, 50, 255});
  Paint("s3_8_Book_page2.png", 560, 360, [](int32_t x, int32_t y) {
    return TPixel{uint8_t(225 - y / 12), uint8_t(215 - y / 12), uint8_t(x % 40 < 2 ? 120 : 185), uint8_t(x < 280 ? 230 : 255)};
  });
  Interface.AddObject("WGame_BClose", "", "TZanLabel");
  Interface.SetObjectProperty("WGame_BClose", "Visible", "True");
  Game.CloseUpCloseButton = Interface.GetObjectIndexByName("WGame_BClose");
  Game.CloseUpOpen = 1, Game.CloseUpKind = 10, Game.CloseUpRect = {100, 90, 700, 490};
  Game.CloseUpDimFrom = 0, Game.CloseUpDimTo = 150;
  Game.CloseUpDimStart = Shell.Frame + -600, Game.CloseUpDimEnd = Shell.Frame + -100;
  Game.Item_S3_8_Books_Page = 14;  // shows page picture 2 and the numbers 27 and 28
  Game.PanelFont = 0;
  scene_frame::Compose(Game, Shell.Frame);
  EXPECT_EQ(Game.CloseUpDim, 150);
  ExpectGolden("scene_book_closeup.png");
}

// The lantern view of the well: black but the lit disc round the pointer, the boards lit inside
// it and dark outside, the third board rising as it fades.
TEST_F(SceneFrameGolden, LanternViewWithARisingBoard) {
  BuildWell(3);
  Game.Scenes.back().Items[2].FadeOutAt = plat::Tick(Shell.Frame + 250);  // 25 pixels up, alpha 180 and 130
  Pointer = {400, 250};
  Surfaces.MoveBits("BackGround", scene_frame::Frame);
  Game.DrawGamePlay(scene_frame::Frame);
  ExpectGolden("scene_lantern.png");
}
