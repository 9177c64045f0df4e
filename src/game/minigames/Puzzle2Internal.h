// Helpers shared by the files of Puzzle2, the grid picture puzzle; no other folder of src includes
// this (the tests and the bench that lay out its grid do).
#pragma once

#include <cstdint>

#include "core/Geometry.h"
#include "game/minigames/MiniGameRecords.h"

namespace puzzle2 {

// The piece of that index, or null for an index outside Pieces or an entry without a surface.
inline const TPuzzle2Piece* PieceAt(const TPuzzle2& p, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= p.Pieces.size()) return nullptr;
  const TPuzzle2Piece& piece = p.Pieces[static_cast<size_t>(index)];
  return piece.Name.empty() ? nullptr : &piece;
}

// Where cell (c, r) is drawn: 2 pixels left of and above the place it was cut from in the
// picture, which is drawn centred at (400, 295).
inline TPoint CellPosition(const TPuzzle2& p, int32_t c, int32_t r) {
  return {p.OriginX + c * p.CellWidth - p.PictureWidth / 2 + 398,
          p.OriginY + r * p.CellHeight - p.PictureHeight / 2 + 293};
}

// The last cell's whole piece has a second entry, the one its join brings into the grid.
inline int32_t LastCellSecondEntry(int32_t cells) { return 3 * cells - 2; }

// A piece lies at home in cell k when it is that cell's own, or in the last cell that cell's
// second entry.
inline bool PieceIsHome(int32_t piece, int32_t k, int32_t cells) {
  return piece == k || (piece == LastCellSecondEntry(cells) && k == cells - 1);
}

inline int32_t GridCols(const TPuzzle2& p) { return static_cast<int32_t>(p.Grid.size()); }
inline int32_t GridRows(const TPuzzle2& p) { return p.Grid.empty() ? 0 : static_cast<int32_t>(p.Grid.front().size()); }

}  // namespace puzzle2
