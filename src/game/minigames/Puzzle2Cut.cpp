// The cutting of Puzzle2, the grid picture puzzle: the picture of a variant cut into whole
// cells, each but the last cut again into a frame and a centre, the grid filled with the
// shuffled halves; and the panel picture that shows the shuffled puzzle flying out of its scene.
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/Puzzle2Internal.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0;
// Every edge rectangle in this file passes this value as the alpha to DrawRectangle.
constexpr uint8_t BorderAlpha = 125;
// These are random swaps of two cells, not a full permutation: a pair may be the same cell, so
// some pieces can stay where FillAndShuffle first put them.
constexpr int32_t Shuffles = 100;

// Where a variant's grid lies in its picture. Cell (c, r) is cut from OriginX + c * Cell, OriginY
// + r * Cell, and the cells are square.
struct TVariantGeometry {
  const char* Surface;
  const char* File;
  int32_t OriginX, OriginY, Cell, Cols, Rows;
};

// Indexed by variant. Variant 0 is a 5 by 5 grid of 104-pixel cells at (30, 30), so it covers
// 30..550 both across and down.
constexpr TVariantGeometry Geometries[] = {
    {"Puzzle_s2_7_1.jpg", "s2_7_1.jpg", 30, 30, 104, 5, 5},
    {"Puzzle_s0_2_3.jpg", "s0_2_3_.jpg", 72, 77, 130, 5, 3},
    {"Puzzle_s4_7_3_1.jpg", "s4_7_3_1_.jpg", 72, 77, 130, 5, 3},
};

// Right and bottom are given as coordinates, not as sizes.
void Rectangle(TZanSurfaceEngine& s, const std::string& name, int32_t left, int32_t top, int32_t right, int32_t bottom,
               TColor colour) {
  const TRect r{left, top, right, bottom};
  s.DrawRectangle(name, &r, colour, BorderAlpha);
}

// Light from the top left: white along the top and left, black along the bottom and right.
void OuterBorder(TZanSurfaceEngine& s, const std::string& name, int32_t w, int32_t h, int32_t width) {
  Rectangle(s, name, 0, 0, w, width, White);
  Rectangle(s, name, 0, 0, width, h, White);
  Rectangle(s, name, 0, h - width, w, h, Black);
  Rectangle(s, name, w - width, 0, w, h, Black);
}

// Removing the surface first lets the load or create that follows start afresh when a puzzle is
// cut again.
void DeleteIfPresent(TZanSurfaceEngine& s, const std::string& name) {
  if (s.GetSurfaceIndexByName(name) >= 0) s.DeleteSurface(name);
}

// Loads the variant's picture under its surface name. It then copies the picture's size and the
// grid geometry into Puzzle2, which the cutting relies on for Cols, Rows and the cell size.
void LoadPicture(TGame& game, const TVariantGeometry& g) {
  TZanSurfaceEngine& s = RequireSurfaces(game);
  TPuzzle2& p = game.Puzzle2;
  DeleteIfPresent(s, g.Surface);
  p.Picture = g.Surface;
  RequireShell(game).LoadSurfFromFileOrFileFolder(g.File, p.Picture);
  TPoint size;
  s.GetSurfaceSize(p.Picture, size);
  p.PictureWidth = size.X;
  p.PictureHeight = size.Y;
  // Only the first variant also loads its small picture, and it does so under an empty surface
  // name.
  if (&g == &Geometries[0]) {
    DeleteIfPresent(s, "s2_7_1_Small.jpg");
    RequireShell(game).LoadSurfFromFileOrFileFolder("s2_7_1_Small.jpg", "");
  }
  p.OriginX = g.OriginX;
  p.OriginY = g.OriginY;
  p.CellWidth = p.CellHeight = g.Cell;
  p.Cols = g.Cols;
  p.Rows = g.Rows;
}

// The frame keeps the cell around the hole, with a sunken edge round it.
void CutFrame(TZanSurfaceEngine& s, const TPuzzle2& p, const std::string& whole, const std::string& name,
              const TRect& hole) {
  DeleteIfPresent(s, name);
  s.CreateSurfaceAsCopy(name, whole);
  // Zero alpha inside the hole makes the frame's middle see-through, while the rest keeps the
  // cell's alpha.
  s.FillAlphaChannelByValue(name, 0, &hole);
  OuterBorder(s, name, p.CellWidth, p.CellHeight, 2);
  // Black goes above and left of the hole and white below and right, 2 pixels outside it. This is
  // the reverse of OuterBorder's light, so the hole reads as sunk.
  Rectangle(s, name, hole.Left - 2, hole.Top - 2, hole.Right + 2, hole.Top, Black);
  Rectangle(s, name, hole.Left - 2, hole.Top - 2, hole.Left, hole.Bottom + 2, Black);
  Rectangle(s, name, hole.Left - 2, hole.Bottom, hole.Right + 2, hole.Bottom + 2, White);
  Rectangle(s, name, hole.Right, hole.Top - 2, hole.Right + 2, hole.Bottom + 2, White);
}

// The centre is the hole alone, with a raised edge inside it.
void CutCentre(TZanSurfaceEngine& s, const std::string& whole, const std::string& name, const TRect& hole) {
  DeleteIfPresent(s, name);
  s.CreateSurfaceAsCopy(name, whole);
  // The copy is made fully transparent first and then only the hole is made opaque again. The
  // centre piece therefore stays cell-sized, with its picture in the hole's place.
  s.FillAlphaChannelByValue(name, 0, nullptr);
  s.FillAlphaChannelByValue(name, 255, &hole);
  // This edge lies inside the hole and is lit like OuterBorder, so the centre reads as raised.
  Rectangle(s, name, hole.Left, hole.Top, hole.Right, hole.Top + 2, White);
  Rectangle(s, name, hole.Left, hole.Top, hole.Left + 2, hole.Bottom, White);
  Rectangle(s, name, hole.Left, hole.Bottom - 2, hole.Right, hole.Bottom, Black);
  Rectangle(s, name, hole.Right - 2, hole.Top, hole.Right + 2, hole.Bottom, Black);
}

// Cuts cell (c, r), whose column-major index is k = c * Rows + r. The whole piece goes to
// Pieces[k], its frame to Pieces[n + 2k] and its centre to Pieces[n + 2k + 1]. In a 5 by 3 grid n
// is 15, and cell (2, 1) has k 7, frame 29 and centre 30.
void CutCell(TGame& game, int32_t c, int32_t r) {
  TZanSurfaceEngine& s = RequireSurfaces(game);
  TPuzzle2& p = game.Puzzle2;
  const int32_t n = p.Cols * p.Rows, k = c * p.Rows + r;
  const std::string cell = IntToStr(c + 1) + "_" + IntToStr(r + 1);
  TPuzzle2Piece& whole = p.Pieces[static_cast<size_t>(k)];
  whole.Name = "0Puzzle_" + cell;
  const std::string bordered = "_" + whole.Name;
  DeleteIfPresent(s, whole.Name);
  DeleteIfPresent(s, bordered);
  whole.Kind = 0;
  whole.Group = k;
  s.CreateSurface(whole.Name, p.CellWidth, p.CellHeight, "", 0, true, 255);
  whole.Width = p.CellWidth;
  whole.Height = p.CellHeight;
  const int32_t left = p.OriginX + c * p.CellWidth, top = p.OriginY + r * p.CellHeight;
  const TRect source{left, top, left + p.CellWidth, top + p.CellHeight};
  // Copies the cell's square of the picture to the new surface's origin.
  s.DrawFlat(p.Picture, whole.Name, 0, 0, &source, false, 0);
  // The underscore copy holds the whole cell with a 2-pixel lit edge; the plain piece itself is
  // left unedged.
  s.CreateSurfaceAsCopy(bordered, whole.Name);
  OuterBorder(s, bordered, p.CellWidth, p.CellHeight, 2);
  // The last cell is not split. Its whole piece is copied into the entry its frame would use, 3n -
  // 2, and its bordered copy gets its outer 1-pixel ring drawn once more. With n = 25 that entry
  // is 73.
  if (k == n - 1) {
    TPuzzle2Piece& second = p.Pieces[static_cast<size_t>(puzzle2::LastCellSecondEntry(n))];
    second = whole;
    OuterBorder(s, bordered, p.CellWidth, p.CellHeight, 1);
    return;
  }
  // The hole's edges move by dx and dy in opposite directions, so the hole grows or shrinks around
  // the cell's middle. In a 104-pixel cell, dx = 0 gives 20..84 and dx = 5 gives 15..89.
  const int32_t dx = Random(21) - 10;
  const int32_t dy = Random(21) - 10;
  const TRect hole{20 - dx, 20 - dy, p.CellWidth - 20 + dx, p.CellHeight - 20 + dy};
  TPuzzle2Piece& frame = p.Pieces[static_cast<size_t>(n + 2 * k)];
  frame = {"1Puzzle_" + cell, 0, 0, k, 1};
  CutFrame(s, p, whole.Name, frame.Name, hole);
  TPuzzle2Piece& centre = p.Pieces[static_cast<size_t>(n + 2 * k + 1)];
  centre = {"2Puzzle_" + cell, 0, 0, k, 2};
  CutCentre(s, whole.Name, centre.Name, hole);
}

// Builds a Cols by Rows grid in which cell (c, r) first holds Pieces[n + k], one of the halves
// n..2n-1, and then swaps random pairs. Every cell fades in over 500 ms from now.
void FillAndShuffle(TPuzzle2& p, plat::Tick now) {
  const int32_t n = p.Cols * p.Rows;
  // assign drops any earlier grid, so each run starts from a fresh layout.
  p.Grid.assign(static_cast<size_t>(p.Cols), std::vector<TGridPie>(static_cast<size_t>(p.Rows)));
  for (int32_t c = 0; c < p.Cols; ++c)
    for (int32_t r = 0; r < p.Rows; ++r) {
      TGridPie& cell = p.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
      cell.Piece = n + c * p.Rows + r;
      cell.FadeStart = now;
      cell.FadeEnd = cell.FadeStart + 500;
    }
  for (int32_t i = 0; i < Shuffles; ++i) {
    const int32_t c1 = Random(p.Cols), r1 = Random(p.Rows), c2 = Random(p.Cols), r2 = Random(p.Rows);
    std::swap(p.Grid[static_cast<size_t>(c1)][static_cast<size_t>(r1)], p.Grid[static_cast<size_t>(c2)][static_cast<size_t>(r2)]);
  }
}

// The picture keeps its frame round the grid; where the pieces lie it shows the scene's empty
// panel, or nothing in the variant played on its own close-up.
void ClearGridArea(TGame& game) {
  TZanSurfaceEngine& s = RequireSurfaces(game);
  const TPuzzle2& p = game.Puzzle2;
  // The area starts 2 pixels left of and above the origin, matching CellPosition, and spans Cols *
  // CellWidth by Rows * CellHeight.
  const TRect area{p.OriginX - 2, p.OriginY - 2, p.OriginX - 2 + p.Cols * p.CellWidth,
                   p.OriginY - 2 + p.Rows * p.CellHeight};
  if (p.Variant == 0) {
    s.FillAlphaChannelByValue(p.Picture, 0, &area);
    return;
  }
  const char* scene = p.Variant == 1 ? "s0_2_3.jpg" : "s4_7_3_1.jpg";
  RequireShell(game).LoadSurfFromFileOrFileFolder(scene, "");
  // Copies the same rectangle of the scene into the same place in the picture.
  s.DrawFlat(scene, p.Picture, area.Left, area.Top, &area, false, 0);
}

}  // namespace

// Any failure, including a variant outside Geometries, is thrown to the catch below and only
// logged, so Puzzle2 is left as far as it got.
void TGame::CreatePicturesForPuzzle2(int32_t variant) {
  try {
    if (variant < 0 || variant >= static_cast<int32_t>(std::size(Geometries)))
      throw std::out_of_range("no such variant");
    TZanSurfaceEngine& s = RequireSurfaces(*this);
    // The previous variant's picture is removed by name before Puzzle2.Picture is replaced.
    if (!Puzzle2.Picture.empty()) DeleteIfPresent(s, Puzzle2.Picture);
    LoadPicture(*this, Geometries[variant]);
    // A picture without an alpha plane could not show the empty grid.
    if (TZanSurface* picture = s.FindSurface(Puzzle2.Picture); picture != nullptr && !picture->HasAlpha())
      picture->Alpha.assign(picture->Pixels.size(), 255);
    Puzzle2.Variant = variant;
    const int32_t n = Puzzle2.Cols * Puzzle2.Rows;
    // There are three entries per cell: n whole pieces, then two halves per cell. assign resets
    // every entry before cutting.
    Puzzle2.Pieces.assign(static_cast<size_t>(3 * n), TPuzzle2Piece());
    for (int32_t c = 0; c < Puzzle2.Cols; ++c)
      for (int32_t r = 0; r < Puzzle2.Rows; ++r) CutCell(*this, c, r);
    // The cutting takes a while: the fade-in and the opening words count from its end.
    IGameShell& shell = RequireShell(*this);
    shell.RefreshFrameTime();
    FillAndShuffle(Puzzle2, shell.FrameTime());
    ClearGridArea(*this);
    Puzzle2.SelCol = Puzzle2.SelRow = -1;
    // The halves from 2n up are not in the grid after FillAndShuffle, and NextReserve points at
    // the first of them. With n = 25 it is 50, while the grid holds 25..49.
    Puzzle2.NextReserve = 2 * n;
  } catch (...) {
    LogEngine().AddError("TGame.CreatePicturesForPuzzle2");
  }
}

// Draws the shuffled puzzle onto an 800 by 600 surface for the panel effect. The picture is
// centred at (400, 295), then each grid piece is drawn where CellPosition puts it.
void TGame::CreatePuzzle2Pict(int32_t variant) {
  try {
    TZanSurfaceEngine& s = RequireSurfaces(*this);
    DeleteIfPresent(s, "Puzzle2Pict");
    // Created black: the panel effect never shows what the memory held before.
    s.CreateSurface("Puzzle2Pict", 800, 600, "", 0, true, 255);
    // CreatePicturesForPuzzle2 logs its own failures, so drawing goes on afterwards. The loops use
    // the grid's real size and PieceAt skips entries without a surface, so an empty grid draws no
    // pieces.
    CreatePicturesForPuzzle2(variant);
    const TPuzzle2& p = Puzzle2;
    s.Draw(p.Picture, "Puzzle2Pict", 400 - p.PictureWidth / 2, 295 - p.PictureHeight / 2, 255, 0, 0, nullptr, false,
           0);
    for (int32_t c = 0; c < puzzle2::GridCols(p); ++c)
      for (int32_t r = 0; r < puzzle2::GridRows(p); ++r) {
        const TPuzzle2Piece* piece = puzzle2::PieceAt(p, p.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)].Piece);
        if (piece == nullptr) continue;
        const TPoint at = puzzle2::CellPosition(p, c, r);
        s.Draw(piece->Name, "Puzzle2Pict", at.X, at.Y, 255, 0, 0, nullptr, false, 0);
      }
  } catch (...) {
    LogEngine().AddError("TGame.CreatePuzzle2Pict");
  }
}
