// The hidden-object piece sets as the episode loader reads them from the packed file: the input
// is the file. What loaded is then played as a piece screen: every piece and a few points of
// the window are clicked, and the frames are ticked and drawn until the found pieces have flown.
#include <cstdint>
#include <vector>

#include "PackedInputGame.h"
#include "game/MainGame.h"

namespace {

constexpr const char* File = "t1_pie.xml";
constexpr const char* Frame = fuzz::FrameSurface;

// Pictures the seeds name, so that pieces and panels have sizes and can be hit.
std::vector<PackedEntry> Pictures() {
  return {{"s0_2_1_Piece1.png", EpisodeFixture::HalfOpaquePng(16, 16)},
          {"s0_2_1_Piece2.png", EpisodeFixture::SolidPng(8, 8, 40, 40, 200)},
          {"pie1Panel.png", EpisodeFixture::SolidPng(100, 50, 90, 90, 90)}};
}

void Play(EpisodeFixture& f, int32_t scene) {
  TGame& game = f.Game;
  TPoint pointer;
  game.Services.MousePos = &pointer;
  game.CurrentScene = scene;
  game.StartMiniGame(File, scene, 2);
  std::vector<TPoint> points = {{0, 0}, {799, 599}, {400, 300}};
  for (const TMiniGamePictPie& set : game.Level.HOPieSets)
    for (const THOPiece& piece : set.Pieces)
      points.push_back(fuzz::OnWindow(int64_t{piece.X} + 1, int64_t{piece.Y} + 1));
  for (const TPoint& at : points) {
    pointer = at;
    game.MouseDownInMiniGame();
    f.Shell.Frame += 400;
    game.TickMiniGame(f.Shell.Frame);
    game.DrawMiniGamePictures(Frame, 0);
    game.DrawMiniGamePictures(Frame, 1);
  }
  game.Services.MousePos = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  EpisodeFixture f;
  fuzz::PackInput(f, Pictures(), File, data, size);
  f.Game.Scenes.emplace_back().ID = "t1_pie";
  f.Game.LoadMiniGamePictPieFromFile(File, true, 0);
  Play(f, 0);
  return 0;
}
