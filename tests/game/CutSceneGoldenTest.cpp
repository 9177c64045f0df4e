// Frames of the dialog screen at the prologue's zoom steps and in the slide show's noise, and a
// talk bubble of the dialogues over a scene, composed on the real surface engine and compared
// with golden images byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "core/Random.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/FrameGolden.h"
#include "support/SceneFrame.h"
#include "support/SceneFrameFixture.h"
#include "support/TempDir.h"

namespace {

class CutSceneGolden : public SceneFrameFixture, public ::testing::Test {
protected:
  CutSceneGolden() { Surfaces.CreateSurface("MemorySurfaceDialog", 1600, 1200, "", 0, true, 255); }

  // A picture of width x height: a wash from one corner to the other in the given tint with a
  // light grid every 50 pixels, so that every move and zoom shows.
  void Grid(const std::string& name, int32_t width, int32_t height, TPixel tint) {
    Paint(name, width, height, [&](int32_t x, int32_t y) {
      if (x % 50 == 0 || y % 50 == 0) return TPixel{230, 230, 230, 255};
      const int32_t shade = 60 + 120 * (x + y) / (width + height);
      return TPixel{uint8_t(tint.R * shade / 255), uint8_t(tint.G * shade / 255), uint8_t(tint.B * shade / 255), 255};
    });
  }

  // The dialog screen's frame in its handler's order, without the widgets.
  void ComposeDialog() {
    const TRect bars[] = {{0, 550, 800, 600}, {0, 0, 800, 50}};
    Surfaces.MoveBits("BackGround", scene_frame::Frame);
    Game.DrawPrehistory(scene_frame::Frame, 0);
    Game.DrawPrehistory(scene_frame::Frame, 1);
    for (const TRect& bar : bars) Surfaces.DrawRectangle(scene_frame::Frame, &bar, 0, 255);
  }

  void ExpectGolden(const std::string& name) { ExpectSurfaceGolden(Surfaces, scene_frame::Frame, name, Out); }

  const plat::Tick Now = Shell.Frame;
  TempDir Out;
};

}  // namespace

// The return pan 6 s in, under the window picture of step 19 fading in (600 ms of 1000).
TEST_F(CutSceneGolden, PrologueWindowOverTheReturnPan) {
  Grid("History_new_01.jpg", 1384, 687, {255, 200, 120, 255});
  Grid("History_new_04.jpg", 1600, 1200, {120, 170, 255, 255});
  Game.SequenceStep = 19;
  Game.ProloguePanX = -300;
  Game.ProloguePanHeld = 1;
  Game.SequenceStepStart = Now + -6000;
  Game.SequenceDue = plat::Tick(Now) + 3000;
  Game.PrologueZoomStart = Game.PrologueZoom2Start = Now + -600;
  ComposeDialog();
  ExpectGolden("prologue_window_19.png");
}

// Step 52: the black fades out (300 ms of 1000) over Masha, the office zooms in under Victor.
TEST_F(CutSceneGolden, PrologueOfficeLightsUp) {
  Grid("History_new_03.jpg", 1600, 1200, {200, 255, 160, 255});
  Blob("History_Masha.png", 220, 420, {230, 120, 150, 255});
  Blob("History_Victor3.png", 260, 480, {90, 110, 220, 255});
  Game.SequenceStep = 52;
  Game.SequenceStepStart = Now + -300;
  Game.PrologueZoomStart = Now + -300;
  Game.PrologueSlideStart = Now + -2000;
  ComposeDialog();
  ExpectGolden("prologue_office_52.png");
}

// The noise before the second still: one of the ten pictures, chosen by the seeded generator,
// drawn in both layers.
TEST_F(CutSceneGolden, SlideShowNoise) {
  TRandSeedScope seed(11);
  for (int32_t n = 1; n <= 10; ++n) {
    const std::string name = std::string("image ") + (n < 10 ? "0" : "") + IntToStr(n) + ".jpg";
    Paint(name, 800, 500, [n](int32_t x, int32_t y) {
      const auto v = uint8_t(((x * 7 + y * 13 + n * 31) * (x / 3 + y / 5 + n)) % 200 + 30);
      return TPixel{v, v, uint8_t(v / 2 + 20 * n), 255};
    });
  }
  Game.SequenceStep = 1012;
  Game.SequenceStepStart = Now + -100;
  ComposeDialog();
  ExpectGolden("slideshow_noise_1012.png");
}

// Masha's first line after the slide show in the right bubble over a scene.
TEST_F(CutSceneGolden, DialogueBubbleOverAScene) {
  BuildScene(8);
  Paint("TalkBubbleRight.png", 320, 85, [](int32_t x, int32_t y) {
    return TPixel{235, 240, 225, uint8_t(x < 2 || y < 2 || x >= 318 || y >= 83 ? 255 : 215)};
  });
  AddStrings("RSLevel1Dialogs", "L7_7: The disk was in the drive all along.\r\n");
  Game.CreateHistory(2112);
  Interface.SetObjectProperty("WGame_Dialog1", "Alpha", "255");
  Interface.SetObjectProperty("WGame_Dialog1", "PictureAlpha", "255");
  Interface.UpDateObjects(plat::Tick(Shell.Frame));
  scene_frame::Compose(Game, Shell.Frame);
  ExpectGolden("dialogue_bubble_2112.png");
}

// Each zoom step renders only the part of its zoom that lands on the screen; a frame is the
// same whatever the work surface held before it, also after a frame whose part lay elsewhere.
TEST_F(CutSceneGolden, AZoomFrameDoesNotDependOnTheFramesBeforeIt) {
  Grid("History_new_02.jpg", 1600, 1200, {255, 160, 200, 255});
  Grid("History_new_03.jpg", 1600, 1200, {200, 255, 160, 255});
  Grid("History_new_04.jpg", 1600, 1200, {120, 170, 255, 255});
  Grid("History_new_01.jpg", 1384, 687, {255, 200, 120, 255});
  Blob("History_Masha.png", 220, 420, {230, 120, 150, 255});
  Blob("History_Victor3.png", 260, 480, {90, 110, 220, 255});
  const auto frameAt = [&](plat::Tick now) {
    Shell.Frame = now;
    ComposeDialog();
    const TZanSurface& frame = *Surfaces.FindSurface(scene_frame::Frame);
    return frame.Pixels;
  };
  for (const int32_t step : {8, 19, 52, 60}) {
    SCOPED_TRACE(step);
    Game.SequenceStep = step;
    Game.ProloguePanX = -300;
    Game.ProloguePanHeld = 1;
    Game.SequenceStepStart = Game.PrologueSlideStart = Now + -20000;
    Game.PrologueZoomStart = Game.PrologueZoom2Start = plat::Tick(Now);
    Game.SequenceDue = plat::Tick(Now) + 40000;
    Surfaces.FillSurfaceByValue("MemorySurfaceDialog", 0);
    const std::vector<uint8_t> fresh = frameAt(Now + 23456);
    Surfaces.FillSurfaceByValue("MemorySurfaceDialog", 77);
    frameAt(Now + 1000);
    EXPECT_TRUE(frameAt(Now + 23456) == fresh);
  }
}
