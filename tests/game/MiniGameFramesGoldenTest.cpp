// The rotating plates, the bells and the tattoo scroll drawn on the real surface engine and the
// test font, compared with golden images byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "game/MainGame.h"
#include "graphics/ZanInterfaceMethods.h"
#include "interface/ZanResourceStrings.h"
#include "support/CaptionFixture.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

// Name of the 800x600 surface the fixture creates; every draw and every golden comparison in this
// file targets it.
constexpr const char* Frame = "MemorySurface";

// A rounded plate with a bright arrow from its centre to its right edge, so each turn shows.
std::string ArrowPlate(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width * height) * 3);
  std::vector<uint8_t> alpha(static_cast<size_t>(width * height));
  // Pixel centre of the image, so a 200-wide plate has cx = 99.5. Dividing by it below maps each
  // axis onto -1..1, and "inside" becomes the ellipse that just fits the rectangle.
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y * width + x);
      const double dx = (x - cx) / cx, dy = (y - cy) / cy;
      const bool inside = dx * dx + dy * dy <= 1.0;
      // The arrow covers the right half in a band of half-height 2. In the last 11 columns it
      // widens by (width - x) / 2, which shrinks toward the edge: at x = width - 11 the
      // half-height is 7, and at x = width - 1 it is back to 2. Arrow pixels outside the ellipse
      // still get alpha 0.
      const bool arrow = x >= cx && std::abs(y - cy) <= 2 + (x > width - 12 ? (width - x) / 2 : 0);
      // The comma operator writes all three channels in one statement. Arrow pixels take the fixed
      // bright colour, and every other pixel takes the plate colour.
      rgb[i * 3] = arrow ? 250 : r, rgb[i * 3 + 1] = arrow ? 240 : g, rgb[i * 3 + 2] = arrow ? 200 : b;
      alpha[i] = inside ? 255 : 0;
    }
  return WriteRgbPng(width, height, rgb, alpha);
}

// A vertical wash from top to bottom colour.
std::string Wash(int32_t width, int32_t height, uint8_t top, uint8_t bottom) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width * height) * 3);
  for (int32_t y = 0; y < height; ++y) {
    // Integer interpolation, with std::max(1, height - 1) keeping a one-row image from dividing by
    // zero. For height 360 from 90 to 40, row 359 gives 90 + (-50) * 359 / 359 = 40.
    const auto v = static_cast<uint8_t>(top + (bottom - top) * y / std::max(1, height - 1));
    for (int32_t x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y * width + x) * 3;
      // Green is 3/4 and blue is 1/2 of the red value, so the wash is one tint at every
      // brightness.
      rgb[i] = v, rgb[i + 1] = static_cast<uint8_t>(v * 3 / 4), rgb[i + 2] = static_cast<uint8_t>(v / 2);
    }
  }
  // The wash has no transparency: every alpha byte is 255.
  return WriteRgbPng(width, height, rgb, std::vector<uint8_t>(static_cast<size_t>(width * height), 255));
}

class MiniGameFramesGolden : public ::testing::Test {
protected:
  // The fonts are handed the surface engine's graphic interface after the frame surface exists, so
  // text lands on the same surfaces being compared.
  MiniGameFramesGolden() {
    F.Surfaces.CreateSurface(Frame, 800, 600, "", 0, true, 255);
    F.Fonts.Graphic = F.Surfaces.GraphicInterface;
  }

  // Compares the frame surface with the named golden image, passing Out as the temporary
  // directory.
  void ExpectGolden(const std::string& name) { ExpectSurfaceGolden(F.Surfaces, Frame, name, Out); }

  // Packs the panel, the button, the cursor, seven plates and seven pieces. Only then are the
  // puzzle's surfaces created and the puzzle started, so both see these pictures.
  void StartPlates() {
    static const char* const plates[] = {"S_4_4_4_1_plast1_403_123.png", "S_4_4_4_1_plast2_299_44.png",
                                         "S_4_4_4_1_plast3_408_11.png",  "S_4_4_4_1_plast4_224_50.png",
                                         "S_4_4_4_1_plast5_175_94.png",  "S_4_4_4_1_plast6_249_179.png",
                                         "S_4_4_4_1_plast7_213_42.png"};
    static const char* const pieces[] = {"s4_4_Pie_01_503_223.png", "s4_4_Pie_02_393_136.png", "s4_4_Pie_03_519_117.png",
                                         "s4_4_Pie_04_306_131.png", "s4_4_Pie_05_282_200.png", "s4_4_Pie_06_322_254.png",
                                         "s4_4_Pie_07_264_93.png"};
    std::vector<PackedEntry> files = {{"s4_4_4_1_panel.png", Wash(420, 360, 90, 40)},
                                      {"S_4_4_4_1_knopkOff_320_162.png", ScenePlayFixture::SolidPng(141, 158, 160, 30, 30)},
                                      {"s2_8_CursorOn.png", ScenePlayFixture::SolidPng(30, 30, 255, 255, 255)}};
    for (size_t i = 0; i < 7; ++i) {
      // Plate i gets red 40 + 25 i (40..190) and blue 200 - 20 i (200..80), so no two plates share
      // a colour.
      files.push_back({plates[i], ArrowPlate(200, 150, static_cast<uint8_t>(40 + i * 25), 90, static_cast<uint8_t>(200 - i * 20))});
      files.push_back({pieces[i], ScenePlayFixture::SolidPng(12, 12, 20, 20, 20)});
    }
    F.Repack(files);
    F.Game.CreatePuzzle3Surfaces();
    F.Game.StartPuzzle3();
  }

  CaptionFixture F;
  TempDir Out;
};

TEST_F(MiniGameFramesGolden, Puzzle3ScrambledAndSolved) {
  StartPlates();
  // One turn step per plate. Each plate is re-rendered after its step is set so its rotated
  // picture matches.
  const int32_t steps[] = {3, 12, 20, 7, 0, 16, 5};
  for (size_t i = 0; i < 7; ++i) {
    F.Game.Puzzle3Plates[i].Step = steps[i];
    F.Game.RenderPuzzle3Plate(F.Game.Puzzle3Plates[i]);
  }
  F.Pointer = {303, 119};  // over plate 1: the hover highlight
  F.Game.DrawPuzzle3(Frame, 0, 0);
  ExpectGolden("puzzle3_scrambled.png");
  // Step 0 on every plate is the unturned, solved position; each is rendered again before the
  // solved frame is drawn.
  for (TPuzzle3Plate& plate : F.Game.Puzzle3Plates) {
    plate.Step = 0;
    F.Game.RenderPuzzle3Plate(plate);
  }
  F.Game.Puzzle3Complete = 1;
  F.Game.Puzzle3SlideStart = F.Shell.Frame + -300;  // half risen over the button
  // The frame is cleared so nothing of the scrambled frame shows through the solved one.
  F.Surfaces.FillSurfaceByValue(Frame, 0);
  F.Game.DrawPuzzle3(Frame, 0, 0);
  ExpectGolden("puzzle3_solved.png");
}

TEST_F(MiniGameFramesGolden, BellsOnTheGroundAndHung) {
  std::vector<PackedEntry> files;
  // Nine bells named Bell_1..Bell_9, with widths 32..48 and colours that differ per bell.
  for (int32_t n = 1; n <= 9; ++n)
    files.push_back({"Bell_" + std::to_string(n) + ".png",
                     ArrowPlate(30 + n * 2, 44, static_cast<uint8_t>(120 + n * 12), static_cast<uint8_t>(100 + n * 5), 40)});
  F.Repack(files);
  F.Game.CreateBellsSurfaces();
  F.Game.StartBells();
  // The same fill value goes under both bell frames, so the two goldens differ only in where the
  // bells hang.
  F.Surfaces.FillSurfaceByValue(Frame, 30);
  F.Game.DrawBells(Frame);
  ExpectGolden("bells_ground.png");
  F.Game.HangBellsOnSolution();
  F.Surfaces.FillSurfaceByValue(Frame, 30);
  F.Game.DrawBells(Frame);
  ExpectGolden("bells_hung.png");
}

// Episode 3: words 1 and 2 complete, word 3 as tiles in the tray (three found) with its hint
// letters, then every tile of word 3 laid in its slot.
TEST_F(MiniGameFramesGolden, TheEpisodeThreeScroll) {
  // A fixed seed makes the scroll's random layout, and so the golden, repeat on every run.
  TRandSeedScope seed(31);
  F.Repack({{"LetterPad.png", ScenePlayFixture::SolidPng(36, 40, 226, 206, 164)},
            {"LetterPad2.png", ScenePlayFixture::SolidPng(38, 8, 90, 60, 40)}});
  TestFont::AddTo(F.Fonts, "ZanImpact17");
  TestFont::PaintPicture(F.Surfaces);
  auto strings = std::make_unique<TZanResourceStrings>();
  // The five tattoo words come from the RSGameConstants strings; the scroll reads them from there.
  strings->SetOrAddString("Tattoo5: LANTERN\r\nTattoo1: OLD MILL\r\nTattoo2: RAVENS\r\nTattoo3: A\r\nTattoo4: B");
  strings->SetName("RSGameConstants");
  F.Interface.AddObject(std::move(strings));
  F.Interface.AddObject("WTattoos", "", "TZanForm");
  F.Interface.ShowModal("WTattoos");
  TGame& g = F.Game;
  g.CreateWordPics();
  g.Player.Episode = 3;
  g.CreateWordPicsOnScroll();
  std::vector<TWordPic>& tiles = g.Level.WordPics;
  // Marks the three tiles just before the last three as found; these are the "three found" of word
  // 3.
  for (size_t i = tiles.size() - 6; i < tiles.size() - 3; ++i) tiles[i].Found = true;
  F.Surfaces.FillSurfaceByValue(Frame, 70);
  g.DrawScrollLetters(Frame);
  ExpectGolden("tattoo_scroll_tiles.png");
  // Every tile is found, placed and moved onto its own slot, giving the completed scroll.
  for (TWordPic& tile : tiles) {
    tile.Found = tile.Placed = true;
    tile.PosX = tile.SlotX, tile.PosY = tile.SlotY;
  }
  F.Surfaces.FillSurfaceByValue(Frame, 70);
  g.DrawScrollLetters(Frame);
  ExpectGolden("tattoo_scroll_complete.png");
}

}  // namespace
