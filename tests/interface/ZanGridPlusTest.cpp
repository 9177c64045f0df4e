#include "interface/ZanGridPlus.h"

#include <gtest/gtest.h>

#include "interface/TextWidgetFixture.h"
#include "interface/ZanLabel.h"
#include "interface/ZanSliderPlus.h"

namespace {

// A grid plus at (110, 70), 100 x 60 with 12 pixel rows: five rows fit. Two columns of the
// test font, 40 and 60 pixels wide; the first has a background, the second highlights.
class GridPlusTest : public TextWidgetTest {
protected:
  GridPlusTest() {
    grid.RowsHeight = 12;
    grid.RowMouseOverColor = 77;
    grid.OnEvent[static_cast<size_t>(TZanEvent::MouseDown)] = "Moved;";
    grid.OnDblClick = "Opened;";
    grid.SetAddColumns("Width=\"40\" FontName=\"TestFont\" Color=\"1\" ColColor=\"255\" ColAlpha=\"200\";"
                       "Width=\"60\" FontName=\"TestFont\" Color=\"2\" Highlighting=\"True\";");
    Resolve();
  }

  void AddRows(int32_t rows) {
    std::string cells;
    for (int32_t i = 0; i < rows; ++i) cells += "Text=\"r" + std::to_string(i) + "\";Text=\"x\";";
    grid.SetAddCells(cells);
  }

  std::vector<TColor> TextColours() const {
    std::vector<TColor> colours;
    for (const auto& call : graphic->CharsCalls) colours.push_back(call.TintColour);
    return colours;
  }

  TZanGridPlus& grid = AddWidget<TZanGridPlus>("G", "F", {10, 20, 100, 60});
};

TEST_F(GridPlusTest, CellBackgroundsComeBeforeTheirTexts) {
  grid.SetAddCells("Text=\"ab\";Text=\"cd\" CellColor=\"99\" CellAlpha=\"255\";Text=\"ef\";Text=\"gh\" CellAlpha=\"0\";");
  graphic->Calls.clear();
  grid.Draw("");
  const std::vector<std::string> expected = {
      "DrawRect 110 70 150 82 filled '' 200",  "DrawChars TestFontPic 2 '' 255",
      "DrawRect 150 70 210 82 filled '' 255",  "DrawChars TestFontPic 2 '' 255",
      "DrawRect 110 82 150 94 filled '' 200",  "DrawChars TestFontPic 2 '' 255",
      "DrawChars TestFontPic 2 '' 255",  // CellAlpha 0: no box
  };
  EXPECT_EQ(graphic->Calls, expected);
  EXPECT_EQ(grid.VisibleRows(), 2);
}

TEST_F(GridPlusTest, TheCursorBarTakesOnlyTheCursorRowAndLiftsTheWidthLimit) {
  grid.SetAddCells("Text=\"abcdefghij\";Text=\"k\";Text=\"abcdefghij\";Text=\"k\";");
  const struct {
    bool cursor;
    std::vector<std::string> calls;
    std::vector<TColor> colours;
  } cases[] = {
      // Without the bar a text stops at its column's width: five of ten characters. The second
      // column's cells have no background (alpha 0).
      {false,
       {"DrawRect 110 70 150 82 filled '' 200", "DrawChars TestFontPic 5 '' 255", "DrawChars TestFontPic 1 '' 255",
        "DrawRect 110 82 150 94 filled '' 200", "DrawChars TestFontPic 5 '' 255", "DrawChars TestFontPic 1 '' 255"},
       {1, 2, 1, 2}},
      {true,
       {"DrawChars TestFontPic 10 '' 255", "DrawChars TestFontPic 1 '' 255", "DrawRect 110 84 150 92 filled '' 90",
        "DrawChars TestFontPic 10 '' 255", "DrawRect 150 84 210 92 filled '' 90", "DrawChars TestFontPic 1 '' 255"},
       {1, 2, 5, 5}},
  };
  grid.CursorColor = 4;
  grid.CursorAlpha = 90;
  grid.CursorTextColor = 5;
  grid.SetCursorHeight(8);
  grid.SetCursorRow(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    grid.Cursor = c.cursor;
    graphic->Calls.clear();
    graphic->CharsCalls.clear();
    grid.Draw("");
    EXPECT_EQ(graphic->Calls, c.calls);
    EXPECT_EQ(TextColours(), c.colours);
  }
}

TEST_F(GridPlusTest, OnlyHighlightingCellsOfTheRowUnderThePointerChangeColour) {
  AddRows(2);
  grid.MouseMove({}, 120, 85);  // row 1
  EXPECT_EQ(grid.MouseOverRow(), 1);
  grid.Draw("");
  EXPECT_EQ(TextColours(), (std::vector<TColor>{1, 2, 1, 77}));
}

TEST_F(GridPlusTest, CursorHeightIsHeldToTheRowHeight) {
  const struct {
    int32_t rowsHeight, value, stored;
  } cases[] = {{12, 20, 12}, {12, 5, 5}, {12, -3, 0}, {0, 20, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    grid.RowsHeight = c.rowsHeight;
    grid.SetCursorHeight(c.value);
    EXPECT_EQ(grid.CursorHeight(), c.stored);
  }
}

TEST_F(GridPlusTest, KeysScrollAndMoveTheCursor) {
  AddRows(10);
  grid.SetFocused(true);
  const struct {
    bool cursor;
    int32_t position, cursorRow;
    uint16_t key;
    int32_t newPosition, newCursorRow;
  } cases[] = {
      {false, 0, 0, plat::VkDown, 1, 0},  {false, 5, 0, plat::VkDown, 5, 0},  {false, 0, 0, plat::VkUp, 0, 0},
      {false, 2, 3, plat::VkEnd, 5, 3},   {false, 4, 0, plat::VkHome, 0, 0},  {false, 0, 0, plat::VkNext, 4, 0},
      {false, 4, 0, plat::VkNext, 5, 0},  {false, 5, 0, plat::VkPrior, 1, 0},
      {true, 0, 0, plat::VkDown, 0, 1},   {true, 0, 4, plat::VkDown, 1, 5},   {true, 0, 9, plat::VkDown, 5, 9},
      {true, 1, 1, plat::VkUp, 0, 0},     {true, 0, 9, plat::VkUp, 4, 8},     {true, 2, 3, plat::VkEnd, 5, 9},
      {true, 4, 6, plat::VkHome, 0, 0},   {true, 0, 0, plat::VkNext, 4, 4},   {true, 3, 1, plat::VkNext, 5, 5},
      {true, 4, 4, plat::VkPrior, 0, 0},  {true, 0, 8, plat::VkPrior, 0, 4},  {true, 5, 2, plat::VkPrior, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor << " " << c.position << " " << c.cursorRow << " key " << c.key);
    grid.Cursor = c.cursor;
    grid.ScrollTo(c.position);
    grid.SetCursorRow(c.cursorRow);
    uint16_t key = c.key;
    grid.KeyDown(key, {});
    EXPECT_EQ(grid.Position(), c.newPosition);
    EXPECT_EQ(grid.CursorRow(), c.newCursorRow);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Moved"});
  }
  uint16_t other = plat::VkLeft;
  grid.KeyDown(other, {});
  EXPECT_TRUE(Queued().empty());
}

TEST_F(GridPlusTest, TheWheelScrollsByOneRowButNotAFixedRowGridDownwards) {
  AddRows(10);
  grid.SetFocused(true);
  bool handled = false;
  grid.MouseWheel({}, -plat::WheelDelta, {0, 0}, handled);
  EXPECT_EQ(grid.Position(), 1);
  grid.MouseWheel({}, plat::WheelDelta, {0, 0}, handled);
  EXPECT_EQ(grid.Position(), 0);
  grid.SetFixedRow(true);
  grid.MouseWheel({}, -plat::WheelDelta, {0, 0}, handled);
  EXPECT_EQ(grid.Position(), 0);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"Moved", "Moved", "Moved"}));
}

TEST_F(GridPlusTest, PressesPlaceTheCursorAndQueueTheScripts) {
  AddRows(10);
  grid.ScrollTo(2);
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 120, 70 + 30);
  EXPECT_EQ(grid.CursorRow(), 4);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Moved"});
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft, plat::ssDouble}, 120, 70 + 5);
  EXPECT_EQ(grid.CursorRow(), 2);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"Moved", "Opened"}));
  // A header row keeps the cursor where it is; the scripts come from the same area.
  grid.SetFixedRow(true);
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 120, 70 + 30);
  EXPECT_EQ(grid.CursorRow(), 2);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Moved"});
}

TEST_F(GridPlusTest, AppendingCellsGoesBackToTheTopAndTellsTheSlider) {
  TZanSliderPlus& slider = AddWidget<TZanSliderPlus>("S", "F", {120, 20, 10, 60});
  AddRows(10);
  grid.ScrollTo(3);
  grid.SetLinkedObjectName("S");
  EXPECT_EQ(slider.Max(), 10);
  EXPECT_EQ(slider.LinkedObject(), &grid);
  grid.Refresh();
  EXPECT_EQ(grid.VisibleRows(), 5);
  EXPECT_EQ(slider.PageSize(), 5);
  AddRows(2);
  EXPECT_EQ(grid.Position(), 0);
  EXPECT_EQ(slider.Max(), 12);
  grid.SetPosition(99);
  EXPECT_EQ(grid.Position(), 7);    // 12 rows, 5 fit
  EXPECT_EQ(slider.Position(), 5);  // its last stop: the stops were built for 10 rows
}

// Appending rows took the grid back to the top and left the thumb where it was, over rows the
// grid no longer showed.
TEST_F(GridPlusTest, AppendingCellsTakesTheThumbBackToTheTopWithTheGrid) {
  TZanSliderPlus& slider = AddWidget<TZanSliderPlus>("S", "F", {120, 20, 10, 60});
  slider.SetOrientation(TTrackBarOrientation::trVertical);
  AddRows(20);
  grid.SetLinkedObjectName("S");
  grid.Refresh();
  grid.SetPosition(6);
  ASSERT_EQ(slider.Position(), 6);
  const int32_t thumbAtSix = slider.ThumbY();
  AddRows(1);
  EXPECT_EQ(grid.Position(), 0);
  EXPECT_EQ(slider.Position(), 0);
  EXPECT_LT(slider.ThumbY(), thumbAtSix);
}

// A grid scrolled to its last row while one row fitted kept that scroll once five fitted: a
// press on the blank rows below the last one put the cursor bar on rows that do not exist.
TEST_F(GridPlusTest, APressAfterTheGridGrewPutsTheCursorOnARowThatExists) {
  grid.Cursor = true;
  AddRows(10);
  for (const int32_t pressedRow : {0, 2, 4}) {
    SCOPED_TRACE(testing::Message() << "row " << pressedRow << " pressed");
    grid.SetHeight(12);  // one row fits
    grid.SetPosition(9);
    grid.SetHeight(60);
    grid.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 120, 70 + pressedRow * 12 + 6);
    EXPECT_LE(grid.CursorRow(), 9);
    EXPECT_EQ(grid.CursorRow(), grid.Position() + pressedRow);
    Queued();
  }
}

TEST_F(GridPlusTest, LinksOnlyASliderPlus) {
  AddWidget<TZanLabel>("L", "F", {0, 0, 10, 10});
  grid.SetLinkedObjectName("L");
  EXPECT_EQ(grid.LinkedSlider(), nullptr);
  EXPECT_TRUE(log.Contains("TZanGridPlus.SetLinkedObjectName(G) - L is not a slider plus!"));
}

// With a header row the rows shown are limited by all rows, the header counted: the last of
// them may lie past the cells.
TEST_F(GridPlusTest, DrawsNoRowPastTheCells) {
  grid.SetFixedFontName(TestFont::Name);
  grid.SetFixedRow(true);
  const struct {
    const char* cells;
    size_t texts;
  } cases[] = {{"Text=\"a\";Text=\"b\";Text=\"c\";", 3}, {"Text=\"d\";", 4}, {"Text=\"e\";Text=\"f\";", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    grid.SetAddCells(c.cells);
    graphic->CharsCalls.clear();
    grid.Draw("");
    EXPECT_EQ(graphic->CharsCalls.size(), c.texts);
  }
}

}  // namespace
