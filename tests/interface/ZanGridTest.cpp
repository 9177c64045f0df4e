#include "interface/ZanGrid.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "interface/TextWidgetFixture.h"
#include "interface/ZanSlider.h"

namespace {

// A grid at (110, 70) on the form whose rows are 20 pixels high inside a 5 pixel border: four
// rows fit, or three under a header row.
class GridTest : public TextWidgetTest {
protected:
  GridTest() : grid(AddWidget<TZanGrid>("G", "F", {10, 20, 300, 90})) {
    grid.RowsHeight = 20;
    grid.BorderWidth = 5;
    grid.OnEvent[static_cast<size_t>(TZanEvent::MouseDown)] = "Moved;";
    grid.SoundEvent[static_cast<size_t>(TZanEvent::MouseDown)] = "Click";
    grid.OnDblClick = "Open;";
    Resolve();
  }

  // Rows "r0", "r1", ... appended, in one column unless there are columns.
  void FillRows(int32_t rows) {
    if (grid.ColumnCount() == 0) grid.SetAddColumns("FontName=\"TestFont\";");
    std::string list;
    for (int32_t i = 0; i < rows; ++i) list += "Text=\"r" + std::to_string(i) + "\";";
    grid.SetAddCells(list);
  }

  TZanGrid& grid;
};

TEST_F(GridTest, AttributeListsAsCells) {
  grid.SetAddColumns(";");
  const struct {
    const char* list;
    std::vector<std::u16string> texts;
  } cases[] = {
      {"Text=\"a;b\";", {u"a;b"}},
      {"Text=\"&quot;x&quot; &amp; &lt;y&gt;\";", {u"\"x\" & <y>"}},
      {"Text=\"a\";Text=\"b\"", {u"a"}},
      {"Foo=\"1\";text=\"lower\";Text=\"kept\";", {u"", u"", u"kept"}},
      {"Text=\"\xD0\x96\xD1\x83\xD0\xBA\";", {u"\u0416\u0443\u043A"}},
      {";;Text=\"c\";", {u"", u"", u"c"}},
      {"Text=\"x\" Text=\"y\";", {u"y"}},
      {"Text=\"unclosed;", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    grid.ClearRows();
    EXPECT_TRUE(grid.SetAddCells(c.list));
    std::vector<std::u16string> texts;
    for (const TCell& cell : grid.Cells()) texts.push_back(cell.Text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(grid.RowCount(), static_cast<int32_t>(c.texts.size()));
  }
}

TEST(TZanGridLists, ColumnValuesAndConversionFailures) {
  TColumn column;
  TAttributeResult result = ApplyColumnEntry(
      column, "Width=\" 120 \" Color=\"255\" Delimiter=\"true\" Alignment=\"taRight\" Layout=\"tlCenter\" "
              "PictureHAlign=\"phaCenter\" PictureVAlign=\"pvaBottom\" TextShiftLeft=\"-2\" FontName=\"F\"");
  EXPECT_TRUE(result.Applied);
  EXPECT_TRUE(result.FontNamed);
  EXPECT_EQ(column.Width, 120);
  EXPECT_EQ(column.Color, 255);
  EXPECT_TRUE(column.Delimiter);
  EXPECT_EQ(column.Alignment, 2);
  EXPECT_EQ(column.Layout, 1);
  EXPECT_EQ(column.PictureHAlign, 1);
  EXPECT_EQ(column.PictureVAlign, 2);
  EXPECT_EQ(column.TextShiftLeft, -2);
  EXPECT_EQ(column.FontName, "F");
  // An unknown word leaves the field; a number that does not convert stops the entry there.
  result = ApplyColumnEntry(column, "Alignment=\"taMiddle\" Width=\"abc\" Color=\"7\"");
  EXPECT_EQ(column.Alignment, 2);
  EXPECT_EQ(result.Failed, "Width=\"abc\"");
  EXPECT_EQ(column.Color, 255);
  EXPECT_EQ(ApplyColumnEntry(column, "Delimiter=\"yes\"").Failed, "Delimiter=\"yes\"");
  EXPECT_FALSE(ApplyColumnEntry(column, "Delimiter=\"0\"").Failed.size());
  EXPECT_FALSE(column.Delimiter);
}

TEST(TZanGridLists, GroupsRunsOfDigits) {
  const struct {
    std::u16string text;
    std::u16string separator;
    std::u16string grouped;
  } cases[] = {
      {u"1234567", u",", u"1,234,567"}, {u"123456", u",", u"123,456"},   {u"1234.5678", u",", u"1,234.5,678"},
      {u"123", u",", u"123"},           {u"x12345y", u" ", u"x12 345y"}, {u"1234567", u"", u"1234567"},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupDigits(c.text, c.separator), c.grouped);
  EXPECT_EQ(DelimiterSeparator("\",\""), u",");
  EXPECT_EQ(DelimiterSeparator(","), u"");
}

TEST_F(GridTest, CellsTakeTheirColumnsLookAndGroupDigits) {
  grid.Delimiter = "\",\"";
  EXPECT_TRUE(grid.SetAddColumns("Width=\"100\" Color=\"1\";Width=\"80\" Delimiter=\"True\";Width=\"50\";"));
  EXPECT_EQ(grid.ColumnCount(), 3);
  EXPECT_TRUE(grid.SetAddCells("Text=\"a\";Text=\"1234567\";Text=\"c\";Text=\"d\";"));
  ASSERT_EQ(grid.Cells().size(), 4u);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.Cells()[1].DisplayText, u"1,234,567");
  EXPECT_EQ(grid.Cells()[3].Color, 1);  // the extra cell starts the next row with column 0's look
  // Columns re-styles the existing cells of a column; their texts stay.
  EXPECT_TRUE(grid.SetColumns(";Delimiter=\"False\";"));
  EXPECT_EQ(grid.Cells()[1].DisplayText, u"1234567");
  EXPECT_EQ(grid.Cells()[1].Text, u"1234567");
  EXPECT_TRUE(grid.SetCells("Text=\"A\";Delimiter=\"1\" Text=\"98765\";"));
  EXPECT_EQ(grid.Cells()[0].Text, u"A");
  EXPECT_EQ(grid.Cells()[1].DisplayText, u"98,765");
  std::string selected;
  grid.GetSelectedText(selected);
  EXPECT_EQ(selected, "A");
}

// A conversion error used to leave the writer as an exception; the cells read so far stay and
// only complete rows count.
TEST_F(GridTest, AFailedListKeepsItsCellsAndCountsCompleteRows) {
  grid.SetAddColumns(";;");
  EXPECT_FALSE(grid.SetAddCells("Text=\"a\";Text=\"b\";Text=\"c\";Color=\"red\";Text=\"e\";"));
  EXPECT_EQ(grid.Cells().size(), 4u);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_TRUE(log.Contains("TZanGrid.AddCells(G) - Color=\"red\" is not a value of it!"));
  EXPECT_FALSE(engine.SetObjectProperty("G", "AddColumns", "Width=\"wide\";"));
  EXPECT_EQ(grid.ColumnCount(), 3);
}

TEST_F(GridTest, SelectedTextOutsideTheCellsIsEmpty) {
  FillRows(3);
  std::string text = "stale";
  for (int32_t position : {3, 1000}) {
    grid.SetPosition(position);
    grid.GetSelectedText(text);
    EXPECT_EQ(text, "") << position;
  }
  grid.SetPosition(2);
  grid.GetSelectedText(text);
  EXPECT_EQ(text, "r2");
}

TEST_F(GridTest, KeysAndWheelMoveCursorAndScroll) {
  const struct {
    bool fixedRow;
    std::vector<int32_t> moves;  // key codes; 1 is a wheel notch down, -1 one up
    int32_t position;
    int32_t topRow;
    int32_t startAt = 0;  // the position set before the moves
    int32_t height = 90;  // 20 shows no row
  } cases[] = {
      {false, {plat::VkDown, plat::VkDown, plat::VkDown}, 3, 0},
      {false, {plat::VkDown, plat::VkDown, plat::VkDown, plat::VkDown}, 4, 1},
      {false, {plat::VkEnd}, 9, 6},
      {false, {plat::VkEnd, plat::VkDown}, 9, 6},
      {false, {plat::VkEnd, plat::VkHome}, 0, 0},
      {false, {plat::VkNext}, 3, 3},
      {false, {plat::VkNext, plat::VkNext, plat::VkNext}, 9, 6},
      {false, {plat::VkEnd, plat::VkPrior}, 6, 3},
      {false, {plat::VkEnd, plat::VkPrior, plat::VkPrior, plat::VkPrior}, 0, 0},
      {false, {plat::VkUp}, 0, 0},
      {false, {1, 1, 1, 1, 1, -1}, 4, 2},
      {true, {plat::VkEnd}, 8, 6},
      {true, {plat::VkNext, plat::VkNext, plat::VkNext}, 6, 6},
      {true, {plat::VkNext, plat::VkNext, plat::VkNext, plat::VkNext}, 8, 6},
      {true, {plat::VkDown, plat::VkDown, plat::VkDown}, 3, 1},
      // With no row shown a page was -1 rows long, and the top row used to overflow past the
      // ends; a cursor past the rows now starts from the last row, and no row shown pages as one.
      {false, {plat::VkNext}, 9, 9, INT32_MAX, 20},
      {false, {plat::VkPrior}, 9, 9, INT32_MAX - 1, 20},
      {false, {plat::VkHome, plat::VkNext, plat::VkDown}, 1, 1, 5, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fixed " << c.fixedRow << ", case ending " << c.moves.back() << " from "
                                    << c.startAt);
    grid.ClearRows();
    grid.SetFixedRow(c.fixedRow);
    FillRows(10 - static_cast<int32_t>(grid.Cells().size()));
    grid.SetFocused(true);
    grid.SetHeight(c.height);
    if (c.startAt != 0) {
      grid.SetPosition(c.startAt);
      Queued();
    }
    for (int32_t move : c.moves) {
      bool handled = false;
      uint16_t key = static_cast<uint16_t>(move);
      if (move == 1 || move == -1) {
        grid.MouseWheel({}, -move * plat::WheelDelta, {0, 0}, handled);
      } else {
        grid.KeyDown(key, {});
      }
    }
    EXPECT_EQ(grid.Position(), c.position);
    EXPECT_EQ(grid.TopRow(), c.topRow);
    const std::vector<std::string> queued = Queued();
    ASSERT_EQ(queued.size(), 2 * c.moves.size());
    EXPECT_EQ(queued[0], "PlaySound Sound=Click");
    EXPECT_EQ(queued[1], "Moved");
    grid.ClearRows();
  }
}

TEST_F(GridTest, UnfocusedGridIgnoresKeysAndWheel) {
  FillRows(10);
  uint16_t key = plat::VkDown;
  grid.KeyDown(key, {});
  bool handled = false;
  grid.MouseWheel({}, -plat::WheelDelta, {0, 0}, handled);
  EXPECT_EQ(grid.Position(), 0);
  EXPECT_TRUE(Queued().empty());
}

// Without a row height the wheel and keys divided by zero; now they move nothing.
TEST_F(GridTest, NoRowHeightMovesNothing) {
  FillRows(10);
  grid.RowsHeight = 0;
  grid.SetFocused(true);
  for (uint16_t key : {plat::VkDown, plat::VkEnd, plat::VkNext, plat::VkPrior, plat::VkUp}) grid.KeyDown(key, {});
  bool handled = false;
  grid.MouseWheel({}, -plat::WheelDelta, {0, 0}, handled);
  grid.SetPosition(5);
  grid.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 150, 100);
  grid.Draw("");
  EXPECT_EQ(grid.Position(), 0);
  EXPECT_EQ(grid.TopRow(), 0);
  EXPECT_TRUE(graphic->CallsStartingWith("DrawChars").empty());
}

TEST_F(GridTest, SetPositionScrollsAndSoundsOnlyOnAChange) {
  FillRows(10);
  grid.SetPosition(7);
  EXPECT_EQ(grid.TopRow(), 4);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"PlaySound Sound=Click", "Moved"}));
  grid.SetPosition(7);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Moved"});
  grid.SetPosition(2);
  EXPECT_EQ(grid.Position(), 2);
  EXPECT_EQ(grid.TopRow(), 2);
  grid.SetPosition(25);  // no upper bound
  EXPECT_EQ(grid.Position(), 25);
}

TEST_F(GridTest, PressesPickRowsAndDoubleClicksOpen) {
  grid.SetFixedRow(true);
  FillRows(10);  // a header and nine data rows
  // Three data rows below the header: 95 < y < 155 on screen. The double-click area starts at
  // the border, a row higher: 75 < y < 135.
  const struct {
    int32_t y;
    bool doubleClick;
    int32_t position;
    std::vector<std::string> queued;
  } cases[] = {
      {100, false, 0, {}},
      {120, false, 1, {}},
      {80, true, 1, {"PlaySound Sound=Click", "Open"}},
      {150, true, 2, {}},
      {95, false, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    plat::TShiftState shift{plat::ssLeft};
    if (c.doubleClick) shift.Include(plat::ssDouble);
    grid.MouseDown(plat::TMouseButton::mbLeft, shift, 150, c.y);
    EXPECT_EQ(grid.Position(), c.position);
    EXPECT_EQ(Queued(), c.queued);
  }
  EXPECT_TRUE(grid.Focused());
}

TEST_F(GridTest, ClearRowsKeepsTheHeader) {
  grid.SetFixedRow(true);
  FillRows(5);
  grid.SetPosition(3);
  grid.ClearRows();
  EXPECT_EQ(grid.Cells().size(), 1u);
  EXPECT_EQ(grid.Cells()[0].Text, u"r0");
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.Position(), 0);
  grid.SetFixedRow(false);
  grid.ClearRows();
  EXPECT_TRUE(grid.Cells().empty());
  EXPECT_EQ(grid.RowCount(), 0);
}

TEST_F(GridTest, DrawsCursorHeaderAndHoveredRow) {
  graphic->Sizes["Cursor"] = {290, 16};
  grid.CursorPicture = "Cursor";
  grid.SetFixedFontName("TestFont");
  grid.FixedColor = 0x0000FF;
  grid.RowMouseOverColor = 0x00FF00;
  grid.DivisorHeight = 2;
  grid.SetFixedRow(true);
  grid.SetAddColumns("FontName=\"TestFont\" Width=\"100\";FontName=\"TestFont\" Width=\"100\" Alignment=\"taRight\";");
  grid.SetAddCells("Text=\"Name\";Text=\"Score\";Text=\"a\";Text=\"1\";Text=\"b\";Text=\"22\";");
  grid.SetPosition(1);
  grid.MouseMove({}, 150, 120);  // the second data row
  EXPECT_EQ(grid.MouseOverRow(), 2);
  graphic->Calls.clear();
  graphic->CharsCalls.clear();
  grid.Draw("");
  // Cursor under the second data row: 70 + 5 + 20 + 2 + 20 + 2; not focused, so its alpha is
  // NotActiveCursorAlpha.
  EXPECT_EQ(graphic->Calls.front(), "Draw Cursor 115 119 '' 0");
  ASSERT_EQ(graphic->CharsCalls.size(), 6u);
  EXPECT_EQ(graphic->CharsCalls[0].Points.front(), (TPoint{115, 75}));
  EXPECT_EQ(graphic->CharsCalls[0].TintColour, 0x0000FFu);
  EXPECT_EQ(graphic->CharsCalls[1].Points.front(), (TPoint{215 + 100 - 40, 75}));
  EXPECT_EQ(graphic->CharsCalls[2].Points.front(), (TPoint{115, 97}));
  EXPECT_EQ(graphic->CharsCalls[4].Points.front(), (TPoint{115, 117}));
  EXPECT_EQ(graphic->CharsCalls[4].TintColour, 0x00FF00u);
  EXPECT_EQ(graphic->CharsCalls[5].Points.front(), (TPoint{215 + 100 - 16, 117}));
}

TEST_F(GridTest, LinkedSliderFollowsAndLeads) {
  auto& slider = AddWidget<TZanSlider>("S", "F", {320, 20, 20, 90});
  FillRows(10);
  grid.SetLinkedObjectName("S");
  EXPECT_EQ(grid.LinkedSlider(), &slider);
  EXPECT_EQ(slider.Max(), 9);
  EXPECT_EQ(slider.LinkedObject(), &grid);
  grid.SetFocused(true);
  uint16_t key = plat::VkEnd;
  grid.KeyDown(key, {});
  EXPECT_EQ(slider.Position(), 9);
  slider.SetPosition(2);
  EXPECT_EQ(grid.Position(), 2);
  grid.SetAddCells("Text=\"more\";");
  EXPECT_EQ(slider.Max(), 10);
  grid.ClearRows();
  EXPECT_EQ(slider.Position(), 0);
  engine.DeleteObjectByName("S");
  EXPECT_EQ(grid.LinkedSlider(), nullptr);
  key = plat::VkDown;
  grid.KeyDown(key, {});
}

// The game's own SetPosition (the players list opening on the current player) moved the cursor
// and left the thumb where it was until the first click; clearing the rows left the thumb's scale
// on rows that were gone.
TEST_F(GridTest, TheThumbFollowsTheCursorWhoeverSetsIt) {
  auto& slider = AddWidget<TZanSlider>("S", "F", {320, 20, 20, 90});
  slider.OnChange = "SliderMoved;";
  grid.SetLinkedObjectName("S");
  const struct {
    int32_t rows;     // appended after clearing
    int32_t setTo;
    int32_t position; // the grid's cursor after it
    int32_t thumb;    // the slider's Position
    int32_t max;
  } cases[] = {
      {12, 10, 10, 10, 11},
      {12, 0, 0, 0, 11},
      {12, 11, 11, 11, 11},
      {12, 25, 25, 11, 11},  // past the rows: the thumb stays on its track
      {3, 2, 2, 2, 2},
      {0, -1, 0, 0, -1},     // an empty list: the thumb at the top
      {0, 4, 4, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, set to " << c.setTo);
    grid.ClearRows();
    EXPECT_EQ(slider.Max(), -1);
    if (c.rows > 0) FillRows(c.rows);
    Queued();
    grid.SetPosition(c.setTo);
    EXPECT_EQ(grid.Position(), c.position);
    EXPECT_EQ(slider.Position(), c.thumb);
    EXPECT_EQ(slider.Max(), c.max);
    // The player did not move the slider: its script does not run.
    for (const std::string& command : Queued()) EXPECT_NE(command, "SliderMoved");
  }
  // A header row taking the first row moves the cursor up by one, and the thumb with it.
  grid.ClearRows();
  FillRows(10);
  grid.SetPosition(5);
  grid.SetFixedRow(true);
  EXPECT_EQ(grid.Position(), 4);
  EXPECT_EQ(slider.Position(), 4);
}

// A cursor set past the rows while one row fitted scrolled the list past them; once more rows
// fitted, a press on the blank list put the cursor on a row that does not exist, or wrapped it
// past 2147483647 to a negative row.
TEST_F(GridTest, APressOnAListScrolledPastItsRowsLandsOnARowThatExists) {
  FillRows(10);
  const struct {
    int32_t setTo;
    int32_t pressedRow;  // counted from the top of the rows area
  } cases[] = {{25, 0}, {25, 3}, {INT32_MAX, 0}, {INT32_MAX, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "set to " << c.setTo << ", row " << c.pressedRow << " pressed");
    grid.SetHeight(30);  // one row fits
    grid.SetPosition(0);
    grid.SetPosition(c.setTo);
    grid.SetHeight(90);
    grid.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 150, 75 + c.pressedRow * 20 + 10);
    EXPECT_GE(grid.Position(), 0);
    EXPECT_LE(grid.Position(), 9);
    EXPECT_EQ(grid.Position(), grid.TopRow() + c.pressedRow);
    Queued();
  }
}

TEST_F(GridTest, LinksOnlySliders) {
  AddWidget<TZanGrid>("Other", "F", {0, 0, 10, 10});
  grid.SetLinkedObjectName("Other");
  EXPECT_EQ(grid.LinkedSlider(), nullptr);
  EXPECT_TRUE(log.Contains("TZanGrid.SetLinkedObjectName(G) - Other is not a slider!"));
  grid.SetLinkedObjectName("Nobody");
  EXPECT_EQ(grid.LinkedSlider(), nullptr);
}

// An empty link name took the first unnamed object of the file, so a scroll bar with no link
// scrolled whichever unnamed list stood first, and a list with no link drove an unnamed bar.
TEST_F(GridTest, AnEmptyLinkNameLinksNothingBesideUnnamedObjects) {
  auto& slider = AddWidget<TZanSlider>("", "F", {320, 20, 20, 90});
  auto& unnamedGrid = AddWidget<TZanGrid>("", "F", {0, 200, 100, 50});
  FillRows(10);
  grid.SetLinkedObjectName("");
  EXPECT_EQ(grid.LinkedSlider(), nullptr);
  EXPECT_EQ(slider.LinkedObject(), nullptr);
  auto& named = AddWidget<TZanSlider>("S", "F", {340, 20, 20, 90});
  named.SetLinkedObjectName("");
  EXPECT_EQ(named.LinkedObject(), nullptr);
  EXPECT_EQ(unnamedGrid.LinkedSlider(), nullptr);
}

}  // namespace
