// The mannequin magazine's cut-outs as the episode loader reads them from the packed file: the
// input is the file. What loaded is then played: the magazine opens, every cut-out and a few
// points of the window are clicked, and the frames are drawn and ticked until the slides end.
#include <cstdint>
#include <vector>

#include "PackedInputGame.h"
#include "game/MainGame.h"

namespace {

constexpr const char* File = "S3_10_Book.xml";
constexpr const char* Frame = fuzz::FrameSurface;

// Pictures the seeds name, so that cut-outs have sizes and can be hit.
std::vector<PackedEntry> Pictures() {
  return {{"s0_2_1_Shell1.png", EpisodeFixture::HalfOpaquePng(16, 16)},
          {"s0_2_1_Piece1.png", EpisodeFixture::SolidPng(8, 8, 40, 40, 200)},
          {"m3_10_nomber-536-349.png", EpisodeFixture::SolidPng(4, 4, 1, 2, 3)}};
}

void Play(EpisodeFixture& f) {
  TGame& game = f.Game;
  TPoint pointer;
  game.Services.MousePos = &pointer;
  game.StartManeken();
  f.Shell.Frame += 4000;  // past the opening
  std::vector<TPoint> points = {{0, 0}, {799, 599}, {400, 300}};
  for (const TMagazinePiece& piece : game.MagazinePieces)
    points.push_back(fuzz::OnWindow(int64_t{piece.X} + 1, int64_t{piece.Y} + 1));
  // Each cut-out twice: into its slot and back home.
  for (int pass = 0; pass < 2; ++pass) {
    for (const TPoint& at : points) {
      pointer = at;
      game.MouseDownManeken();
      f.Shell.Frame += 250;
      game.TickManeken(f.Shell.Frame);
      game.DrawManeken(Frame);
    }
  }
  game.DeleteManekenSufaces();
  game.Services.MousePos = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  EpisodeFixture f;
  fuzz::PackInput(f, Pictures(), File, data, size);
  f.Surfaces.CreateSurface("BackGround", 800, 600, "", 0, false, 0);
  f.Game.LoadManeken(File, "");
  Play(f);
  return 0;
}
