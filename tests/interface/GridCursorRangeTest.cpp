// The cursor and the scroll of both grids under every key and the wheel, over empty, one-row
// and long lists, with and without a header row and a linked slider.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "interface/TextWidgetFixture.h"
#include "interface/ZanGrid.h"
#include "interface/ZanGridPlus.h"
#include "interface/ZanSlider.h"
#include "interface/ZanSliderPlus.h"

namespace {

constexpr int32_t RowHeight = 20;
constexpr int32_t Border = 5;
constexpr int32_t FullHeight = 2 * Border + 4 * RowHeight;  // four rows fit
constexpr int32_t OneRowHeight = 2 * Border + RowHeight;
constexpr int32_t WheelDown = -1;
constexpr int32_t WheelUp = -2;

struct TMoveCase {
  int32_t Rows;  // data rows
  bool FixedRow;
  bool Slider;
  int32_t Start;  // the cursor set before the move, while one row fits
  int32_t Move;   // a key code, WheelDown or WheelUp
};

std::string Describe(const TMoveCase& c) {
  return std::to_string(c.Rows) + " rows, header " + std::to_string(c.FixedRow) + ", slider " +
         std::to_string(c.Slider) + ", from " + std::to_string(c.Start) + ", move " + std::to_string(c.Move);
}

template <class Visit>
void ForEveryCase(Visit visit) {
  const int32_t moves[] = {plat::VkUp,    plat::VkDown, plat::VkHome, plat::VkEnd,
                           plat::VkPrior, plat::VkNext, WheelDown,    WheelUp};
  for (int32_t rows : {0, 1, 10})
    for (bool fixedRow : {false, true})
      for (bool slider : {false, true})
        for (int32_t start : {0, 9, INT32_MAX})
          for (int32_t move : moves) visit(TMoveCase{rows, fixedRow, slider, start, move});
}

class GridCursorRangeTest : public TextWidgetTest {
protected:
  template <class Grid>
  Grid& NewGrid(const TMoveCase& c) {
    const std::string name = "G" + std::to_string(++FCount);
    Grid& grid = AddWidget<Grid>(name, "F", {10, 20, 300, OneRowHeight});
    grid.RowsHeight = RowHeight;
    grid.BorderWidth = Border;
    grid.SetFixedRow(c.FixedRow);
    grid.SetAddColumns("FontName=\"TestFont\";");
    std::string cells = c.FixedRow ? "Text=\"header\";" : "";
    for (int32_t i = 0; i < c.Rows; ++i) cells += "Text=\"r" + std::to_string(i) + "\";";
    grid.SetAddCells(cells);
    grid.SetFocused(true);
    return grid;
  }

  template <class Grid>
  static void Move(Grid& grid, int32_t move) {
    bool handled = false;
    if (move == WheelDown || move == WheelUp) {
      grid.MouseWheel({}, move == WheelDown ? -plat::WheelDelta : plat::WheelDelta, {0, 0}, handled);
      return;
    }
    uint16_t key = static_cast<uint16_t>(move);
    grid.KeyDown(key, {});
  }

  int32_t FCount = 0;
};

// Down and the wheel stepped a cursor the interface file had put at 2147483647 past it, and the
// other keys kept a cursor past the last row there; every move now ends on a row that exists,
// shown, and the linked thumb at the same place.
TEST_F(GridCursorRangeTest, EveryKeyAndTheWheelLeaveTheGridsCursorOnAShownRow) {
  ForEveryCase([&](const TMoveCase& c) {
    SCOPED_TRACE(Describe(c));
    TZanGrid& grid = NewGrid<TZanGrid>(c);
    TZanSlider* slider = nullptr;
    if (c.Slider) {
      slider = &AddWidget<TZanSlider>("S" + std::to_string(FCount), "F", {320, 20, 20, FullHeight});
      grid.SetLinkedObjectName(slider->Name());
    }
    grid.SetPosition(c.Start);
    grid.SetHeight(FullHeight);
    Move(grid, c.Move);
    const int32_t last = std::max(grid.LastDataRow(), 0);
    const int32_t shown = std::max(grid.VisibleRows(), 1);
    EXPECT_GE(grid.Position(), 0);
    EXPECT_LE(grid.Position(), last);
    EXPECT_GE(grid.TopRow(), 0);
    EXPECT_LE(grid.TopRow(), grid.Position());
    EXPECT_LT(grid.Position(), int64_t{grid.TopRow()} + shown);
    if (slider != nullptr) {
      EXPECT_EQ(slider->Position(), grid.Position());
    }
    Queued();
  });
}

// On a grid plus with no rows Down, PageDown, End, Up and PageUp left the scroll at -1 or 1 and
// the cursor row at -2 to 1; a cursor row set past the rows stayed there.
TEST_F(GridCursorRangeTest, EveryKeyAndTheWheelKeepTheGridPlusScrollAndCursorOnItsRows) {
  ForEveryCase([&](const TMoveCase& c) {
    for (bool cursorBar : {false, true}) {
      SCOPED_TRACE(Describe(c) + (cursorBar ? ", cursor bar" : ""));
      TZanGridPlus& grid = NewGrid<TZanGridPlus>(c);
      grid.Cursor = cursorBar;
      TZanSliderPlus* slider = nullptr;
      if (c.Slider) {
        slider = &AddWidget<TZanSliderPlus>("S" + std::to_string(FCount), "F", {320, 20, 20, FullHeight});
        grid.SetLinkedObjectName(slider->Name());
      }
      grid.SetPosition(c.Start);
      grid.SetCursorRow(c.Start);
      grid.SetHeight(FullHeight);
      grid.Refresh();
      Move(grid, c.Move);
      const int32_t rows = grid.RowCount();
      EXPECT_GE(grid.Position(), 0);
      EXPECT_LE(grid.Position(), std::max(rows - grid.ShownRows(), 0));
      EXPECT_GE(grid.CursorRow(), 0);
      EXPECT_LE(grid.CursorRow(), std::max(rows - 1, 0));
      if (slider != nullptr) {
        EXPECT_GE(slider->Position(), 0);
        EXPECT_LE(slider->Position(), std::max(slider->Max(), 0));
      }
      Queued();
    }
  });
}

}  // namespace
