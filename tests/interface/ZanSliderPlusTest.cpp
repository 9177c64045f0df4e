#include "interface/ZanSliderPlus.h"

#include <gtest/gtest.h>

#include "interface/InterfaceFixture.h"
#include "interface/ZanGridPlus.h"
#include "interface/ZanLabel.h"
#include "interface/ZanTree.h"

namespace {

// A vertical slider plus at (110, 70), 12 wide, whose first stop lies at 80 (BarShiftTop 10)
// and whose 10 pixel high down button sits at its bottom: the travel is its height less 20.
class SliderPlusTest : public InterfaceTest {
protected:
  SliderPlusTest() {
    graphic->Sizes = {{"Thumb", {12, 20}}, {"Up", {12, 10}}, {"Down", {12, 10}}, {"Track", {12, 100}}};
    AddForm("F", 100, 50, 600, 400);
    slider.SetOrientation(TTrackBarOrientation::trVertical);
    slider.SetBarPicture("Thumb");
    slider.MouseOverBarPicture = "ThumbLit";
    slider.SetUpPicture("Up");
    slider.SetDownPicture("Down");
    slider.SetBarShiftTop(10);
    slider.SetBarMinHeight(20);
    slider.Step = 1;
    slider.BigStep = 4;
    Resolve();
  }

  // A grid plus of rows one-column rows, 10 pixels a row, linked to the slider.
  TZanGridPlus& LinkGrid(int32_t rows, int32_t shown) {
    TZanGridPlus& grid = AddWidget<TZanGridPlus>("G", "F", {100, 20, 100, shown * 10});
    grid.RowsHeight = 10;
    grid.SetAddColumns("Width=\"100\";");
    std::string cells;
    for (int32_t i = 0; i < rows; ++i) cells += "Text=\"" + std::to_string(i) + "\";";
    grid.SetAddCells(cells);
    slider.SetLinkedObjectName("G");
    grid.Refresh();
    return grid;
  }

  void SetHeight(int32_t height) {
    slider.SetHeight(height);
    slider.PlaceButtons();
  }

  TZanSliderPlus& slider = AddWidget<TZanSliderPlus>("S", "F", {10, 20, 12, 130});
};

TEST(TZanSliderPlusClass, PublishesItsPropertiesInOrder) {
  const struct {
    const TZanClassInfo& cls;
    std::vector<std::string> names;
  } cases[] = {
      {TZanSliderPlus::StaticClass(),
       {"LinkedObjectName", "BarPicture", "BarMinHeight", "BarShiftLeft", "BarShiftTop", "MouseOverBarPicture", "Max",
        "Min", "Step", "BigStep", "Orientation", "Position", "UpPicture", "UpMouseOverPicture", "UpMouseDownPicture",
        "UpShiftLeft", "UpShiftTop", "DownPicture", "DownMouseOverPicture", "DownMouseDownPicture", "DownShiftLeft",
        "DownShiftTop", "ButtonsSound", "OnChange"}},
      {TZanGridPlus::StaticClass(),
       {"Position", "LinkedObjectName", "CursorPicture", "NotActiveCursorAlpha", "Cursor", "CursorHeight",
        "CursorColor", "CursorAlpha", "CursorTextColor", "RowsHeight", "BorderWidth", "FixedRow", "FixedFontName",
        "FixedColor", "DivisorHeight", "RowMouseOverColor", "AddColumns", "Columns", "AddCells", "Cells",
        "Delimiter"}},
  };
  for (const auto& c : cases) ExpectOwnPropertiesInOrder(c.cls, c.names);
}

TEST_F(SliderPlusTest, SpreadsTheLeftoverPixelsOverTheFirstGaps) {
  const struct {
    int32_t height;
    int32_t lastStop;
    std::vector<int32_t> firstGaps;
  } cases[] = {
      {130, 165, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5}},  // travel 110: 10 pixels left over
      {120, 155, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},  // travel 100: none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    SetHeight(c.height);
    slider.SetMax(20);
    slider.StorePageSize(0);
    slider.SetPageSize(5);
    EXPECT_TRUE(slider.Visible());
    EXPECT_EQ(slider.PixelsPerRow(), 5);
    EXPECT_EQ(slider.ThumbLength(), 25);
    ASSERT_EQ(slider.Stops().size(), 16u);
    EXPECT_EQ(slider.Stops().front(), 80);
    EXPECT_EQ(slider.Stops().back(), c.lastStop);
    EXPECT_EQ(slider.Stops().back() + slider.ThumbLength(), slider.DownButton().AbsTop());
    std::vector<int32_t> gaps;
    for (size_t i = 1; i < slider.Stops().size(); ++i) gaps.push_back(slider.Stops()[i] - slider.Stops()[i - 1]);
    EXPECT_EQ(gaps, c.firstGaps);
    EXPECT_EQ(slider.ThumbY(), 80);
  }
}

// The leftover was spread one pixel a gap a round: some 2e9 steps, seconds of a frozen frame,
// for a long travel over the most stops there may be.
TEST_F(SliderPlusTest, ALongTravelSpreadsItsLeftoverAtOnce) {
  SetHeight(2000000100);
  slider.SetMax(2000000000);
  slider.StorePageSize(0);
  slider.SetPageSize(1);
  ASSERT_EQ(slider.Stops().size(), size_t(TZanSliderPlus::MaxStops));
  EXPECT_EQ(slider.PixelsPerRow(), 1);
  EXPECT_EQ(slider.Stops().front(), 80);
  EXPECT_EQ(int64_t{slider.Stops().back()} + slider.ThumbLength(), slider.DownButton().AbsTop());
  const int32_t firstGap = slider.Stops()[1] - slider.Stops()[0];
  const int32_t lastGap = slider.Stops().back() - slider.Stops()[slider.Stops().size() - 2];
  EXPECT_GE(firstGap, lastGap);
  EXPECT_LE(firstGap - lastGap, 1);
}

TEST_F(SliderPlusTest, FineModeMapsStopsToRowsInProportion) {
  SetHeight(220);  // travel 200 for 500 rows
  TZanGridPlus& grid = LinkGrid(500, 10);
  EXPECT_EQ(slider.Max(), 500);
  EXPECT_EQ(slider.PixelsPerRow(), 1);
  EXPECT_EQ(slider.ThumbLength(), 20);
  EXPECT_EQ(slider.Stops().size(), 181u);  // the down button at 280, a 20 pixel thumb, from 80
  slider.SetPosition(90);
  EXPECT_EQ(slider.ScrollPos(), 245);  // 490 rows of scroll over 180 steps
  EXPECT_EQ(grid.Position(), 245);
  grid.SetPosition(49);
  EXPECT_EQ(slider.Position(), 18);
  EXPECT_EQ(slider.ThumbY(), 98);
}

TEST_F(SliderPlusTest, HidesWhileEveryRowFits) {
  LinkGrid(8, 10);
  EXPECT_FALSE(slider.Visible());
  EXPECT_EQ(slider.PixelsPerRow(), 0);
  slider.SetPageSize(4);
  EXPECT_TRUE(slider.Visible());
}

TEST_F(SliderPlusTest, PressesOnTrackAndButtonsScrollTheGridAndMoveTheThumb) {
  SetHeight(120);  // stops 5 pixels apart from 80, thumb 25 long
  TZanGridPlus& grid = LinkGrid(20, 5);
  const struct {
    int32_t y;
    int32_t position;
    int32_t thumbY;
  } cases[] = {
      {150, 4, 100},  // the track below the thumb: BigStep
      {85, 0, 80},    // the track above it
      {185, 1, 85},   // the down button: Step
      {75, 0, 80},    // the up button
      {90, 0, 80},    // on the thumb: a drag starts, nothing scrolls
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, c.y);
    slider.MouseUp(plat::TMouseButton::mbLeft, {}, 115, c.y);
    EXPECT_EQ(grid.Position(), c.position);
    EXPECT_EQ(slider.ThumbY(), c.thumbY);
  }
  slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, 90);
  EXPECT_TRUE(slider.Dragging());
}

// The step buttons are the slider's own: a hidden slider's buttons are neither lit nor pressed,
// and it scrolls nothing.
TEST_F(SliderPlusTest, AHiddenSlidersButtonsTakeNoClick) {
  SetHeight(120);
  TZanGridPlus& grid = LinkGrid(20, 5);
  TZanForm& form = static_cast<TZanForm&>(*engine.GetObjectByName("F"));
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    grid.SetPosition(3);
    slider.SetVisible(shown);
    form.MouseMove({}, 115, 75);
    EXPECT_EQ(slider.UpButton().MouseOver(), shown);
    form.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, 75);
    EXPECT_EQ(slider.UpButton().Pressed(), shown);
    form.MouseUp(plat::TMouseButton::mbLeft, {}, 115, 75);
    EXPECT_EQ(grid.Position(), shown ? 2 : 3);
  }
}

TEST_F(SliderPlusTest, ADragScrollsByTheNearestStopAndTheReleaseSnaps) {
  SetHeight(130);  // gaps of 6 pixels, then 5
  TZanGridPlus& grid = LinkGrid(20, 5);
  slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, 85);
  ASSERT_TRUE(slider.Dragging());
  slider.MouseMove({plat::ssLeft}, 115, 105);  // the thumb to 100, nearest the stop at 98
  EXPECT_EQ(slider.ThumbY(), 100);
  EXPECT_EQ(grid.Position(), 3);
  EXPECT_EQ(slider.ThumbPicture(), "ThumbLit");
  slider.MouseMove({plat::ssLeft}, 115, 400);  // held at the last stop
  EXPECT_EQ(slider.ThumbY(), 165);
  EXPECT_EQ(grid.Position(), 15);
  slider.MouseMove({plat::ssLeft}, 115, 111);  // 106: nearest 104
  slider.MouseUp(plat::TMouseButton::mbLeft, {}, 115, 111);
  EXPECT_EQ(grid.Position(), 4);
  EXPECT_EQ(slider.ThumbY(), 104);
  EXPECT_FALSE(slider.Dragging());
}

// A drag outlived its window: the list shown again scrolled under any drag that passed by, and
// the thumb stayed between two stops. Hidden, the slider lets go of the drag as the release
// does, the thumb snapped to its stop.
TEST_F(SliderPlusTest, ADragItsWindowsHidingLetsGoOfSettlesAsTheReleaseDoes) {
  SetHeight(130);
  TZanGridPlus& grid = LinkGrid(20, 5);
  TZanInterfaceObject& window = *dynamic_cast<TZanInterfaceObject*>(engine.GetObjectByName("F"));
  slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, 85);
  slider.MouseMove({plat::ssLeft}, 115, 111);  // the thumb at 106, nearest the stop at 104
  window.SetVisible(false);
  EXPECT_FALSE(slider.Dragging());
  EXPECT_EQ(slider.ThumbY(), 104);
  window.SetVisible(true);
  slider.MouseMove({plat::ssLeft}, 115, 400);
  EXPECT_EQ(grid.Position(), 4);
  EXPECT_EQ(slider.ThumbY(), 104);
}

// Before any page size, and with a single stop, the thumb reads no stop that is not there.
TEST_F(SliderPlusTest, PressesAndDragsWithoutStops) {
  TZanGridPlus& grid = AddWidget<TZanGridPlus>("G", "F", {100, 20, 100, 50});
  grid.RowsHeight = 10;
  grid.SetAddColumns("Width=\"100\";");
  grid.SetAddCells("Text=\"a\";Text=\"b\";Text=\"c\";Text=\"d\";Text=\"e\";Text=\"f\";Text=\"g\";");
  slider.SetLinkedObjectName("G");
  ASSERT_TRUE(slider.Stops().empty());
  slider.SetPosition(3);
  EXPECT_EQ(slider.Position(), 0);
  slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, 185);  // the track: BigStep
  EXPECT_EQ(grid.Position(), 2);  // as far as the grid scrolls
  EXPECT_EQ(slider.ThumbY(), 0);
  // One stop: the fine mode with a thumb as long as the travel, unlinked.
  slider.StoreLink(nullptr);
  SetHeight(120);
  slider.SetBarMinHeight(100);
  slider.SetMax(500);
  slider.StorePageSize(0);
  slider.SetPageSize(5);
  ASSERT_EQ(slider.Stops().size(), 1u);
  slider.SetPosition(7);
  EXPECT_EQ(slider.ScrollPos(), 0);
  slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, 90);
  ASSERT_TRUE(slider.Dragging());
  slider.MouseMove({plat::ssLeft}, 115, 140);
  slider.MouseUp(plat::TMouseButton::mbLeft, {}, 115, 140);
  EXPECT_EQ(slider.ThumbY(), 80);
}

TEST_F(SliderPlusTest, AHorizontalSliderOnlyPressesItsButtons) {
  TZanGridPlus& grid = LinkGrid(20, 5);
  slider.SetOrientation(TTrackBarOrientation::trHorizontal);
  slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, 150);
  slider.MouseMove({plat::ssLeft}, 115, 170);
  EXPECT_FALSE(slider.Dragging());
  EXPECT_EQ(grid.Position(), 0);
}

TEST_F(SliderPlusTest, DrawsTrackButtonsAndThumbStretched) {
  slider.SetPicture("Track");
  SetHeight(120);
  LinkGrid(20, 5);
  graphic->Calls.clear();
  slider.Draw("");
  const std::vector<std::string> expected = {
      "DrawCorners Track 110 70 13 121 '' 255",
      "Draw Up 110 70 '' 255",
      "Draw Down 110 180 '' 255",
      "DrawCorners Thumb 110 80 13 26 '' 255",
  };
  EXPECT_EQ(graphic->Calls, expected);
  EXPECT_EQ(slider.GetPictureNames(), "Track\r\nThumbLit\r\nThumb\r\nUp\r\nDown");
}

TEST_F(SliderPlusTest, LinksAnyWidgetAndGridsPlusBothWays) {
  TZanLabel& label = AddWidget<TZanLabel>("L", "F", {0, 0, 10, 10});
  slider.SetLinkedObjectName("L");
  EXPECT_EQ(slider.LinkedObject(), &label);
  EXPECT_EQ(log.Log().WarningsCount, 0);
  TZanGridPlus& grid = LinkGrid(7, 5);
  EXPECT_EQ(slider.LinkedObject(), &grid);
  EXPECT_EQ(grid.LinkedSlider(), &slider);
  EXPECT_EQ(grid.LinkedObjectName(), "S");
  EXPECT_EQ(slider.Max(), 7);
  grid.SetFixedRow(true);
  EXPECT_EQ(slider.Max(), 6);
  slider.SetMax(99);
  EXPECT_EQ(slider.Max(), 6);
  engine.ForgetObject(&grid);
  EXPECT_EQ(slider.LinkedObject(), nullptr);
}

// Linked again to a widget that neither is a grid plus nor a tree, the slider kept its grid and
// logged a warning; and a grid it left still moved its thumb when the grid scrolled itself.
TEST_F(SliderPlusTest, LinkingAgainMovesTheLinkAndTheObjectLeftLetsTheThumbGo) {
  TZanGridPlus& grid = LinkGrid(20, 5);
  TZanTree& tree = AddWidget<TZanTree>("T", "F", {300, 20, 100, 50});
  TZanGridPlus& other = AddWidget<TZanGridPlus>("G2", "F", {400, 20, 100, 50});
  TZanLabel& label = AddWidget<TZanLabel>("L", "F", {0, 0, 10, 10});
  const struct {
    const char* From;
    const char* To;
    const TZanInterfaceObject* Linked;  // nullptr: the link stays where it was
  } rows[] = {
      {"G", "L", &label}, {"G", "G2", &other}, {"G", "T", &tree},
      {"T", "L", &label}, {"G", "G", &grid},   {"G", "Nobody", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.From) + " -> " + row.To);
    slider.SetLinkedObjectName(row.From);
    const TZanInterfaceObject* from = slider.LinkedObject();
    grid.SetPosition(0);
    slider.SetLinkedObjectName(row.To);
    const bool moved = row.Linked != nullptr && row.Linked != from;
    EXPECT_EQ(slider.LinkedObject(), row.Linked != nullptr ? row.Linked : from);
    EXPECT_EQ(grid.LinkedSlider() == &slider, row.Linked == &grid || (!moved && from == &grid));
    EXPECT_EQ(tree.LinkedSliderPlus() == &slider, row.Linked == &tree || (!moved && from == &tree));
    // Only the grid linked now moves the thumb when it scrolls itself.
    const int32_t thumb = slider.ThumbY();
    grid.SetPosition(3);
    EXPECT_EQ(slider.ThumbY() != thumb, slider.LinkedObject() == &grid);
    EXPECT_EQ(log.Log().WarningsCount, 0);
  }
}

// A tree was linked one way only: it kept no name of the slider and no link back.
TEST_F(SliderPlusTest, ALinkedTreeKnowsTheSliderBack) {
  TZanTree& tree = AddWidget<TZanTree>("T", "F", {100, 20, 100, 50});
  slider.SetLinkedObjectName("T");
  EXPECT_EQ(slider.LinkedObject(), &tree);
  EXPECT_EQ(tree.LinkedObjectName(), "S");
  EXPECT_EQ(tree.LinkedSliderPlus(), &slider);
  engine.ForgetObject(&slider);
  EXPECT_EQ(tree.LinkedSliderPlus(), nullptr);
}

}  // namespace
