#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/HistoryFixture.h"
#include "support/LogCapture.h"

namespace {

// Big.png: 40 x 20, grey 250, opaque (drawn a little darker); p16.png: 16 x 16, red byte 40.
struct HistoryDraw : HistoryFixture {
  void DrawAt(uint32_t ms) {
    At(ms);
    ClearScreen();
    Player.Draw("Screen");
  }
};

TEST_F(HistoryDraw, ASquareRootMoveHasCoveredHalfTheWayAfterAQuarter) {
  Play("Show(Big.png)\nMove(Big.png, 0, 0, 400, 300, 1000, 1)\nWait(1000)\n");
  DrawAt(250);
  EXPECT_DOUBLE_EQ(Pict("Big.png").X, 200);
  EXPECT_DOUBLE_EQ(Pict("Big.png").Y, 150);
  EXPECT_GT(Red(210, 160), 240);
  EXPECT_EQ(Red(195, 160), 0);
  DrawAt(1001);
  EXPECT_FALSE(Pict("Big.png").Moving);
  EXPECT_GT(Red(410, 310), 240);
}

// A zero-length animation shows its end value in the frame of its own tick.
TEST_F(HistoryDraw, AnimationsOfZeroLengthShowTheirEnd) {
  Play("Move(Big.png, 0, 0, 100, 100, 0)\nAlpha(Big.png, 1, 0.5, 0)\n");
  DrawAt(0);
  EXPECT_DOUBLE_EQ(Pict("Big.png").X, 100);
  EXPECT_NEAR(Red(105, 105), 125, 2);
}

TEST_F(HistoryDraw, HideWithoutCoordinatesParksThePictureAtTheOrigin) {
  Play("Show(Big.png, 100, 100)\nHide(Big.png)\nAlpha(Big.png, 1, 1, 0)\n");
  DrawAt(1);
  EXPECT_GT(Red(5, 5), 240);
  EXPECT_EQ(Red(105, 105), 0);
}

TEST_F(HistoryDraw, AFadeToNothingHidesThePictureAtItsEnd) {
  struct Row {
    double To;
    bool Visible;
    uint8_t Red;
  } rows[] = {{0.0, false, 0}, {0.5, true, 125}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.To);
    Player.Pictures.clear();
    Player.Actions.clear();
    Play("Show(Big.png)\nAlpha(Big.png, 1.0, " + std::to_string(row.To) + ", 100)\n");
    DrawAt(50);
    EXPECT_TRUE(Pict("Big.png").Visible);
    DrawAt(101);
    EXPECT_EQ(Pict("Big.png").Visible, row.Visible);
    EXPECT_NEAR(Red(5, 5), row.Red, 2);
  }
}

// An opacity beyond 1.0 used to wrap round in its byte: 1.5 drew at 126.
TEST_F(HistoryDraw, OpacityOutsideItsRangeIsClamped) {
  Play("Show(Big.png)\nAlpha(Big.png, 1.5, 1.5, 0)\n");
  DrawAt(1);
  EXPECT_GT(Red(5, 5), 240);
}

TEST_F(HistoryDraw, ASizeGrowsFromTheTopLeftAndEndsAtTheOwnSize) {
  Play("Show(Big.png)\nSize(Big.png, 1.0, 2.0, 1000)\n");
  DrawAt(500);
  const TZanSurface* zoom = Surfaces.FindSurface("Zoom_Big.png");
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->Width, 60);
  EXPECT_EQ(zoom->Height, 30);
  EXPECT_GT(Red(55, 25), 240);
  EXPECT_EQ(Red(65, 25), 0);
  DrawAt(1001);
  EXPECT_FALSE(Pict("Big.png").Zooming);
  DrawAt(1002);
  EXPECT_GT(Red(35, 15), 240);
  EXPECT_EQ(Red(45, 15), 0);
}

// The zoom renders only the part of the zoomed picture that lands on the target, into a surface
// resized in place with the last frame's bytes still in it; the target must get the bytes of
// rendering the whole zoom into a fresh surface and drawing that.
TEST_F(HistoryDraw, AZoomDrawsTheBytesOfTheWholeZoomedPicture) {
  Surfaces.CreateSurface("Grad.png", 12, 8, "", 0, true, 0);
  TZanSurface& grad = *Surfaces.FindSurface("Grad.png");
  for (size_t at = 0; at < grad.Pixels.size(); ++at) {
    grad.Pixels[at] = static_cast<uint8_t>(at * 7);
    grad.Alpha[at] = static_cast<uint8_t>(at / 3 % 5 == 0 ? 0 : 130 + at / 3);
  }
  const auto paintTarget = [this](const std::string& name) {
    Surfaces.DeleteSurface(name);
    Surfaces.CreateSurface(name, 30, 20, "", 0, false, 0);
    TZanSurface& target = *Surfaces.FindSurface(name);
    for (size_t at = 0; at < target.Pixels.size(); ++at) target.Pixels[at] = static_cast<uint8_t>(at % 251);
  };
  tPict& pict = Player.Pictures.emplace_back();
  pict.Kind = 1, pict.Name = "Grad.png", pict.ZoomSurface = "Zoom_Grad.png", pict.Visible = true;
  pict.Width = 12, pict.Height = 8;
  const struct {
    double X, Y, Zoom, Alpha;
    bool SubPixel;
  } rows[] = {{3.25, 2.5, 1.5, 1, true},   {-4.75, -3.5, 2.0, 1, true}, {20.5, 12.25, 2.0, 0.6, true},
              {-0.5, -0.25, 1.25, 1, true}, {-5, 9, 2.5, 1, false},     {10, -2, 2.5, 0.5, false},
              {29.5, 5, 3.0, 1, true},      {40, 0, 2.0, 1, true},      {1.5, 1.5, 1.0, 1, true}};
  At(0);
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.X) + ", " + std::to_string(row.Y) + " at " + std::to_string(row.Zoom));
    pict.X = row.X, pict.Y = row.Y, pict.Alpha = row.Alpha, pict.SubPixel = row.SubPixel;
    pict.Zooming = true, pict.ZoomFrom = pict.ZoomTo = row.Zoom, pict.ZoomStart = plat::Tick(Shell.Frame);
    pict.ZoomEnd = plat::Tick(Shell.Frame + 1000);
    paintTarget("Small");
    Player.Draw("Small");

    paintTarget("Expected");
    const auto width = static_cast<int32_t>(std::lround(12 * row.Zoom));
    const auto height = static_cast<int32_t>(std::lround(8 * row.Zoom));
    Surfaces.CreateSurface("Whole", width, height, "", 0, true, 0);
    Surfaces.RotoZoomSurface("Grad.png", "Whole", 0, row.Zoom, true, true);
    const auto alpha = static_cast<uint8_t>(std::lround(row.Alpha * 255));
    if (row.SubPixel)
      Surfaces.DrawReal("Whole", "Expected", row.X, row.Y, alpha, 0, 0, nullptr, true, 1);
    else
      Surfaces.Draw("Whole", "Expected", static_cast<int32_t>(row.X), static_cast<int32_t>(row.Y), alpha, 0, 0,
                    nullptr, true, 1);
    Surfaces.DeleteSurface("Whole");
    ASSERT_EQ(Surfaces.FindSurface("Zoom_Grad.png")->Width, width);
    EXPECT_EQ(Surfaces.FindSurface("Small")->Pixels, Surfaces.FindSurface("Expected")->Pixels);
  }
}

// Zooms the engine cannot hold used to ask for a refused surface every frame after an
// undefined conversion; now the entry sits those frames out with one line per action.
TEST_F(HistoryDraw, ZoomsTheEngineCannotHoldAreLeftOutOfTheFrame) {
  const char* scripts[] = {"Show(Big.png)\nSize(Big.png, 0, 0, 100000)\n", "Show(Wide.png)\nSize(Wide.png, 1e9, 1e9, 100000)\n",
                           "Show(Big.png)\nSize(Big.png, -1, -1, 100000)\n", "Size(Missing.png, 1, 2, 100000)\n"};
  // A zoom is read as sixteen times at most: past the largest side only for a picture this wide.
  Surfaces.CreateSurface("Wide.png", 1100, 2, "", 0, false, 0);
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    Player.Pictures.clear();
    Player.Actions.clear();
    Play(script);
    LogCapture log;
    for (uint32_t ms : {20u, 40u, 60u}) DrawAt(ms);
    EXPECT_EQ(log.Log().WarningsCount + log.Log().ErrorsCount, 1);
    EXPECT_EQ(Red(5, 5), 0);
  }
}

TEST_F(HistoryDraw, EffectsTakeThePositionButNeverZoom) {
  Play("Show(efTGlow.xml, 30, 40)\nSize(efTGlow.xml, 1, 3, 100)\n");
  DrawAt(50);
  EXPECT_EQ(Surfaces.GetSurfaceIndexByName("Zoom_efTGlow.xml"), -1);
  const TZanParticleEffect* effect = Effects.GetEffectFromList("efTGlow.xml", "Dialog");
  ASSERT_NE(effect, nullptr);
}

TEST_F(HistoryDraw, BringToFrontDrawsThePictureLast) {
  Play("Show(Big.png)\nShow(p16.png)\n");
  DrawAt(1);
  EXPECT_LT(Red(5, 5), 50);
  Load("BringToFront(Big.png)\n");
  Player.CurrentAction = 2;
  TickAt(2);
  DrawAt(2);
  EXPECT_GT(Red(5, 5), 240);
}

// NewPicture takes the zoomed size of the moment from a zooming picture, else a plain copy.
TEST_F(HistoryDraw, NewPictureCopiesTheZoomOfTheMoment) {
  Play("Show(Big.png, 7, 9)\nSize(Big.png, 1, 2, 1000)\nWait(500)\nNewPicture(Half.png, Big.png)\n"
       "NewPicture(Plain.png, p16.png)\n");
  TickAt(500);
  ASSERT_NE(Surfaces.FindSurface("Half.png"), nullptr);
  ASSERT_NE(Surfaces.FindSurface("Plain.png"), nullptr);
  EXPECT_EQ(Surfaces.FindSurface("Half.png")->Width, 60);
  EXPECT_EQ(Surfaces.FindSurface("Plain.png")->Width, 16);
  EXPECT_DOUBLE_EQ(Pict("Half.png").X, 7);
  EXPECT_FALSE(Pict("Half.png").Visible);
}

}  // namespace
