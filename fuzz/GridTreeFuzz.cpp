// Attribute lists and items documents: the input's zero-separated parts feed a grid's four list
// writers and a tree's items; both then take keys, wheel turns, presses and a draw, linked to
// one slider. Nothing may crash, hang or read out of bounds. The sixth part is a cursor to
// start from (four bytes, low first) and moves, one a byte, for the grid and a grid plus, which
// must leave both on their rows.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/ZanInterfaces.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanGridPlus.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanSlider.h"
#include "interface/ZanSliderPlus.h"
#include "interface/ZanTree.h"
#include "support/NullGraphic.h"
#include "support/TestFont.h"

namespace {

class SizedGraphic : public NullGraphic {
public:
  void GetPictureSize(const std::string& name, int32_t& width, int32_t& height) override {
    width = height = name.empty() ? 0 : 10;
  }
};

std::vector<std::string_view> Parts(std::string_view input) {
  std::vector<std::string_view> parts;
  while (parts.size() < 6) {
    std::string_view first;
    std::string_view rest;
    fuzz::SplitAtZero(input, first, rest);
    parts.push_back(first);
    input = rest;
  }
  return parts;
}

template <class T>
T& Add(TZanInterfaceEngine& engine, const std::string& name) {
  auto created = std::make_unique<T>();
  T& widget = *created;
  engine.AddObject(std::move(created));
  widget.SetEngine(&engine);
  widget.SetName(name);
  return widget;
}

// Four bytes, low first, as a cursor row; what is missing counts as zero.
int32_t StartRow(std::string_view moves) {
  uint32_t row = 0;
  for (size_t i = 0; i < 4 && i < moves.size(); ++i) row |= uint32_t{static_cast<uint8_t>(moves[i])} << (8 * i);
  return static_cast<int32_t>(row);
}

template <class Grid>
void Move(Grid& grid, uint8_t code) {
  static constexpr uint16_t Keys[] = {plat::VkUp, plat::VkDown, plat::VkHome, plat::VkEnd, plat::VkPrior, plat::VkNext};
  const size_t which = code % 8;
  if (which < 6) {
    uint16_t key = Keys[which];
    grid.KeyDown(key, {});
    return;
  }
  bool handled = false;
  grid.MouseWheel({}, which == 6 ? -plat::WheelDelta : plat::WheelDelta, {5, 5}, handled);
}

void CheckOnRows(const TZanGrid& grid) {
  const int32_t last = std::max(grid.LastDataRow(), 0);
  if (grid.Position() < 0 || grid.Position() > last) std::abort();
  if (grid.TopRow() < 0 || grid.TopRow() > grid.Position()) std::abort();
}

void CheckOnRows(const TZanGridPlus& grid) {
  const int32_t rows = grid.RowCount();
  if (grid.Position() < 0 || grid.Position() > std::max(rows - grid.ShownRows(), 0)) std::abort();
  if (grid.CursorRow() < 0 || grid.CursorRow() > std::max(rows - 1, 0)) std::abort();
}

// The cursor is set while one row fits and the grid then grows, as an interface file may do.
template <class Grid>
void PlayMoves(Grid& grid, std::string_view moves) {
  grid.SetHeight(grid.RowsHeight);
  grid.SetPosition(StartRow(moves));
  grid.SetHeight(100);
  grid.Refresh();
  for (size_t i = 4; i < moves.size(); ++i) {
    Move(grid, static_cast<uint8_t>(moves[i]));
    CheckOnRows(grid);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  auto graphic = std::make_shared<SizedGraphic>();
  TZanFontEngine fonts;
  fonts.Graphic = graphic;
  TestFont::AddTo(fonts);
  TZanHandlerTable handlers;
  TZanInterfaceEngine engine;
  engine.Graphic = graphic;
  engine.FontEngine = &fonts;
  engine.MainForm = &handlers;
  const std::vector<std::string_view> parts = Parts(fuzz::AsText(data, size));

  auto& slider = Add<TZanSlider>(engine, "S");
  slider.SetWidth(20);
  slider.SetHeight(100);
  auto& grid = Add<TZanGrid>(engine, "G");
  grid.SetWidth(200);
  grid.SetHeight(100);
  grid.RowsHeight = 12;
  grid.Delimiter = "\",\"";
  grid.SetFixedFontName(TestFont::Name);
  grid.SetFixedRow(!parts[4].empty() && parts[4][0] % 2 == 1);
  grid.SetLinkedObjectName("S");
  grid.SetAddColumns(parts[0]);
  grid.SetColumns(parts[1]);
  grid.SetAddCells(parts[2]);
  grid.SetCells(parts[3]);
  grid.SetAddCells(parts[2]);

  auto& tree = Add<TZanTree>(engine, "T");
  tree.SetWidth(200);
  tree.SetHeight(100);
  tree.SetExpandedImage("Exp");
  tree.SetFontName(TestFont::Name);
  tree.SetText(std::string(parts[4]));

  grid.SetFocused(true);
  for (uint16_t key : {plat::VkDown, plat::VkNext, plat::VkEnd, plat::VkPrior, plat::VkUp, plat::VkHome}) {
    uint16_t k = key;
    grid.KeyDown(k, {});
  }
  bool handled = false;
  for (int32_t delta : {-plat::WheelDelta, plat::WheelDelta, -plat::WheelDelta}) {
    grid.MouseWheel({}, delta, {5, 5}, handled);
    tree.MouseWheel({}, delta, {5, 5}, handled);
  }
  for (int32_t y : {1, 20, 40, 90}) {
    grid.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft, plat::ssDouble}, 5, y);
    tree.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft, plat::ssDouble}, 5, y);
    tree.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 15, y);
  }
  PlayMoves(grid, parts[5]);

  auto& sliderPlus = Add<TZanSliderPlus>(engine, "SP");
  sliderPlus.SetWidth(20);
  sliderPlus.SetHeight(100);
  sliderPlus.SetOrientation(TTrackBarOrientation::trVertical);
  auto& plus = Add<TZanGridPlus>(engine, "P");
  plus.SetWidth(200);
  plus.RowsHeight = 12;
  plus.SetFixedRow(grid.FixedRow());
  plus.Cursor = !parts[5].empty() && parts[5][0] % 2 == 1;
  plus.SetAddColumns(parts[0]);
  plus.SetAddCells(parts[2]);
  plus.SetLinkedObjectName("SP");
  plus.SetFocused(true);
  plus.SetCursorRow(StartRow(parts[5]));
  PlayMoves(plus, parts[5]);

  slider.SetLinkedObjectName("T");
  slider.SetPosition(3);
  std::string text;
  grid.GetSelectedText(text);
  grid.Draw("");
  tree.Draw("");
  (void)tree.Text();
  (void)tree.GetPictureNames();
  return 0;
}
