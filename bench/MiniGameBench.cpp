#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/MainGame.h"
#include "graphics/ZanInterfaceMethods.h"
#include "interface/ZanResourceStrings.h"
#include "support/CaptionFixture.h"

namespace {

// A picture of that size whose colours and alpha vary, so no blend takes a shortcut.
std::string MottledPng(int32_t width, int32_t height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width * height) * 3);
  std::vector<uint8_t> alpha(static_cast<size_t>(width * height));
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 3);
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(i % 5 == 0 ? 0 : 128 + i % 128);
  return WriteRgbPng(width, height, rgb, alpha);
}

// Puzzle3 with seven plates of 200 x 140 and a full-screen background, started.
struct Plates : ScenePlayFixture {
  Plates() {
    std::vector<PackedEntry> files = {{"s4_4_panel.jpg", WriteJpeg(800, 600, std::vector<uint8_t>(800 * 600 * 3, 60))},
                                      {"s4_4_4_1_panel.png", MottledPng(420, 380)}};
    for (int32_t i = 1; i <= 7; ++i) {
      files.push_back({"S_4_4_4_1_plast" + std::to_string(i) + "_" + Positions[i - 1] + ".png", MottledPng(200, 140)});
      files.push_back({"s4_4_Pie_0" + std::to_string(i) + "_" + Pieces[i - 1] + ".png", MottledPng(30, 30)});
    }
    Repack(files);
    Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
    Game.CreatePuzzle3Surfaces();
    for (TPuzzle3Plate& plate : Game.Puzzle3Plates) {
      plate.Step = 5;
      Game.RenderPuzzle3Plate(plate);
    }
    Game.StartPuzzle3();
    Pointer = {330, 200};  // over the plates: the hover test runs too
  }
  static constexpr const char* Positions[] = {"403_123", "299_44", "408_11", "224_50", "175_94", "249_179", "213_42"};
  static constexpr const char* Pieces[] = {"503_223", "393_136", "519_117", "306_131", "282_200", "322_254", "264_93"};
};

// The state-18 frame: the background and the panel with its seven plates and their shadows.
// A quarter of a frame is 4 ms.
void BM_Puzzle3Frame(benchmark::State& state) {
  Plates f;
  for (auto _ : state) {
    f.Shell.Frame += 16;
    f.Surfaces.DrawFlat("s4_4_panel.jpg", "MemorySurface", 0, 0, nullptr, true, 1);
    f.Game.DrawPuzzle3("MemorySurface", 0, 0);
  }
}
BENCHMARK(BM_Puzzle3Frame)->Unit(benchmark::kMillisecond);

// One plate turned inside a click: 2 ms at most.
void BM_Puzzle3PlateRender(benchmark::State& state) {
  Plates f;
  TPuzzle3Plate& plate = f.Game.Puzzle3Plates[3];
  for (auto _ : state) {
    plate.Step = (plate.Step + 1) % 24;
    f.Game.RenderPuzzle3Plate(plate);
  }
}
BENCHMARK(BM_Puzzle3PlateRender)->Unit(benchmark::kMicrosecond);

// The last episode's scroll with every tile found and laid out, 24 characters: 8 hints.
// Argument 0 draws the hints too, 1 leaves them out, so the difference is their cost.
void BM_TattooScrollFrame(benchmark::State& state) {
  CaptionFixture f;
  f.Repack({{"LetterPad.png", MottledPng(40, 50)}, {"LetterPad2.png", MottledPng(38, 12)}});
  TestFont::AddTo(f.Fonts, "ZanImpact17");
  TestFont::PaintPicture(f.Surfaces);
  f.Fonts.Graphic = f.Surfaces.GraphicInterface;
  auto strings = std::make_unique<TZanResourceStrings>();
  strings->SetOrAddString("Tattoo5: ABCDEFG\r\nTattoo1: HIJ KLM\r\nTattoo2: NOPQRST\r\nTattoo3: ABCDEFGHIJK\r\nTattoo4: "
                          "LMNOPQRSTUVW");
  strings->SetName("RSGameConstants");
  f.Interface.AddObject(std::move(strings));
  f.Interface.AddObject("WTattoos", "", "TZanForm");
  f.Interface.ShowModal("WTattoos");
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  TGame& g = f.Game;
  g.CreateWordPics();
  g.Player.Episode = 4;
  g.CreateWordPicsOnScroll();
  for (TWordPic& tile : g.Level.WordPics) {
    tile.Found = true;
    if (state.range(0) == 1) tile.Hint = false;
  }
  for (auto _ : state) {
    f.Shell.Frame += 16;
    g.DrawScrollLetters("MemorySurface");
  }
}
BENCHMARK(BM_TattooScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
