// The published properties the grid and the grid plus share, for their two class entries; the
// grid units alone include this.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "interface/InterfaceInternal.h"

// In the order the interface file's readers meet them, the plus grid's cursor properties after
// NotActiveCursorAlpha.
template <class G>
std::vector<TZanPropInfo> GridProperties(std::vector<TZanPropInfo> cursorProperties = {}) {
  using K = TZanPropKind;
  using ZanInterfaceDetail::TextProp;
  // The entries both grids open with; G must have every member named here.
  std::vector<TZanPropInfo> properties = {
      Prop<G>("Position", K::Integer, &G::Position, &G::SetPosition),
      Prop<G>("LinkedObjectName", K::String, &G::LinkedObjectName, &G::SetLinkedObjectName),
      Prop<G, std::string>("CursorPicture", K::String, &G::CursorPicture),
      Prop<G, uint8_t>("NotActiveCursorAlpha", K::Byte, &G::NotActiveCursorAlpha),
  };
  // The plus grid's cursor properties are moved in after NotActiveCursorAlpha; the plain grid
  // passes none and this adds nothing.
  properties.insert(properties.end(), std::make_move_iterator(cursorProperties.begin()),
                    std::make_move_iterator(cursorProperties.end()));
  // The remaining entries; the list texts go through TextProp so their setters parse them, and
  // AddCells and Cells use the UTF8String kind.
  std::vector<TZanPropInfo> rest = {
      Prop<G, int32_t>("RowsHeight", K::Integer, &G::RowsHeight),
      Prop<G, int32_t>("BorderWidth", K::Integer, &G::BorderWidth),
      Prop<G>("FixedRow", K::Boolean, &G::FixedRow, &G::SetFixedRow),
      Prop<G>("FixedFontName", K::String, &G::FixedFontName, &G::SetFixedFontName),
      Prop<G, int32_t>("FixedColor", K::Integer, &G::FixedColor),
      Prop<G, int32_t>("DivisorHeight", K::Integer, &G::DivisorHeight),
      Prop<G, int32_t>("RowMouseOverColor", K::Integer, &G::RowMouseOverColor),
      TextProp<G>("AddColumns", [](const G& g) { return g.AddColumns(); }, &G::SetAddColumns),
      TextProp<G>("Columns", [](const G& g) { return g.ColumnsText(); }, &G::SetColumns),
      TextProp<G>("AddCells", [](const G& g) { return g.AddCells(); }, &G::SetAddCells, TZanPropKind::UTF8String),
      TextProp<G>("Cells", &G::CellsText, &G::SetCells, TZanPropKind::UTF8String),
      Prop<G, std::string>("Delimiter", K::String, &G::Delimiter),
  };
  // Appended last, keeping the order the interface file's readers expect.
  properties.insert(properties.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
  // The caller gets the list in order: the first four, then any cursor properties, then the rest.
  return properties;
}
