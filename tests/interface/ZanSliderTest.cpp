#include "interface/ZanSlider.h"

#include <gtest/gtest.h>

#include "interface/InterfaceFixture.h"
#include "interface/ZanGrid.h"
#include "interface/ZanLabel.h"
#include "interface/ZanTree.h"

namespace {

// A 200 x 20 slider at (110, 70) from 0 to 10: its 20 pixel thumb travels 180 pixels, 18 a step;
// 16 pixel buttons sit at both ends, over the track.
class SliderTest : public InterfaceTest {
protected:
  SliderTest() {
    graphic->Sizes = {{"Track", {200, 20}}, {"Thumb", {20, 20}}, {"Up", {16, 20}}, {"Down", {16, 20}}};
    AddForm("F", 100, 50, 600, 400);
    slider.SetPicture("Track");
    slider.BarPicture = "Thumb";
    slider.MouseOverBarPicture = "Thumb";
    slider.SetUpPicture("Up");
    slider.SetDownPicture("Down");
    slider.SetMax(10);
    slider.Step = 1;
    slider.BigStep = 3;
    slider.OnChange = "Changed;";
    Resolve();
  }

  std::vector<std::string> Queued() {
    std::vector<std::string> commands = QueuedCommands(*engine.ScriptQueue);
    engine.ScriptQueue->ClearTags();
    return commands;
  }

  void Press(int32_t x, int32_t y, plat::TMouseButton button = plat::TMouseButton::mbLeft) {
    slider.MouseDown(button, {plat::ssLeft}, x, y);
    slider.MouseUp(button, {}, x, y);
  }

  TZanSlider& slider = AddWidget<TZanSlider>("S", "F", {10, 20, 200, 20});
};

TEST(TZanSliderClass, PublishesItsPropertiesInOrder) {
  const struct {
    const TZanClassInfo& cls;
    std::vector<std::string> names;
  } cases[] = {
      {TZanSlider::StaticClass(),
       {"LinkedObjectName", "BarPicture", "BarShiftLeft", "BarShiftTop", "MouseOverBarPicture", "Max", "Min", "Step",
        "BigStep", "Orientation", "Position", "UpPicture", "UpMouseOverPicture", "UpMouseDownPicture", "DownPicture",
        "DownMouseOverPicture", "DownMouseDownPicture", "ButtonsSound", "OnChange"}},
      {TZanGrid::StaticClass(),
       {"Position", "LinkedObjectName", "CursorPicture", "NotActiveCursorAlpha", "RowsHeight", "BorderWidth",
        "FixedRow", "FixedFontName", "FixedColor", "DivisorHeight", "RowMouseOverColor", "AddColumns", "Columns",
        "AddCells", "Cells", "Delimiter"}},
  };
  for (const auto& c : cases) ExpectOwnPropertiesInOrder(c.cls, c.names);
}

TEST_F(SliderTest, PressesMoveByBigStepAndStep) {
  const struct {
    int32_t start;
    int32_t x;
    int32_t position;
    bool dragging;
    size_t changes;
  } cases[] = {
      {5, 205, 5, true, 0},    // on the thumb, which spans 200 to 220
      {5, 250, 8, false, 1},   // the track beyond the thumb
      {5, 300, 9, false, 2},   // the track under the down button: BigStep, then Step
      {5, 112, 1, false, 2},   // the track under the up button: BigStep back, then Step back
      {5, 150, 2, false, 1},   // the track before the thumb
      {1, 112, 0, false, 1},   // clamped at Min, so the step back changes nothing
      {5, 309, 9, false, 2},   // the last pixel: track end and button
      {5, 310, 5, false, 0},   // outside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    slider.SetPosition(c.start);
    Queued();
    slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, c.x, 75);
    EXPECT_EQ(slider.Position(), c.position);
    EXPECT_EQ(slider.Dragging(), c.dragging);
    EXPECT_EQ(Queued().size(), c.changes);
    slider.MouseUp(plat::TMouseButton::mbLeft, {}, c.x, 75);
    EXPECT_FALSE(slider.Dragging());
  }
  slider.SetPosition(5);
  Press(250, 75, plat::TMouseButton::mbRight);
  EXPECT_EQ(slider.Position(), 5);
}

// The step buttons are the slider's own: a hidden slider's buttons are neither lit nor pressed,
// and its track moves nothing.
TEST_F(SliderTest, AHiddenSlidersButtonsTakeNoClick) {
  TZanForm& form = static_cast<TZanForm&>(*engine.GetObjectByName("F"));
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    slider.SetPosition(5);
    Queued();
    slider.SetVisible(shown);
    form.MouseMove({}, 112, 75);
    EXPECT_EQ(slider.UpButton().MouseOver(), shown);
    form.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 112, 75);
    EXPECT_EQ(slider.UpButton().Pressed(), shown);
    form.MouseUp(plat::TMouseButton::mbLeft, {}, 112, 75);
    // BigStep back over the track, then Step back by the button.
    EXPECT_EQ(slider.Position(), shown ? 1 : 5);
    EXPECT_EQ(Queued().size(), shown ? 2u : 0u);
  }
}

TEST_F(SliderTest, PositionClampsAndQueuesOnlyOnAChange) {
  slider.SetMax(0);
  EXPECT_TRUE(engine.SetObjectProperty("S", "Position", "5"));
  EXPECT_EQ(slider.Position(), 0);
  EXPECT_TRUE(Queued().empty());
  slider.SetMax(10);
  slider.Min = 2;
  slider.SetPosition(7);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Changed"});
  slider.SetPosition(7);
  EXPECT_TRUE(Queued().empty());
  slider.SetPosition(-3);
  EXPECT_EQ(slider.Position(), 2);
  slider.SetPosition(99);
  EXPECT_EQ(slider.Position(), 10);
}

TEST_F(SliderTest, DragSnapsToStepsCountedFromZero) {
  slider.Min = 5;
  slider.SetMax(95);
  slider.Step = 10;
  slider.SetPosition(5);
  // Travel 180 over a range of 90: two pixels a unit, measured from the thumb's centre.
  const struct {
    int32_t x;
    int32_t position;
  } cases[] = {{150, 20}, {158, 20}, {162, 30}, {110, 5}, {400, 95}};
  slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 115, 75);
  ASSERT_TRUE(slider.Dragging());
  for (const auto& c : cases) {
    slider.MouseMove({plat::ssLeft}, c.x, 75);
    EXPECT_EQ(slider.Position(), c.position) << c.x;
  }
  EXPECT_TRUE(slider.Hovered());
  slider.MouseMove({}, 150, 75);  // no button held: no drag
  EXPECT_EQ(slider.Position(), 95);
}

// The division by a zero Step used to raise out of the handler; the drag is refused and logged.
TEST_F(SliderTest, DragWithoutStepOrTravelKeepsPosition) {
  for (int32_t step : {0, 1}) {
    SCOPED_TRACE(step);
    slider.Step = step;
    graphic->Sizes["Thumb"] = {step == 0 ? 20 : 200, 20};
    slider.SetPosition(0);
    slider.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 112, 75);
    ASSERT_TRUE(slider.Dragging());
    slider.MouseMove({plat::ssLeft}, 250, 75);
    EXPECT_EQ(slider.Position(), 0);
    slider.MouseUp(plat::TMouseButton::mbLeft, {}, 250, 75);
  }
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.MouseMove]"));
}

TEST_F(SliderTest, EqualMinAndMaxPutTheThumbAtTheStart) {
  slider.BarShiftLeft = 4;
  slider.SetMax(0);
  EXPECT_EQ(slider.ThumbOffset(), 0);
  slider.SetMax(10);
  slider.SetPosition(10);
  EXPECT_EQ(slider.ThumbOffset(), 4 + 172);
}

TEST_F(SliderTest, DrawsTrackThumbAndButtons) {
  slider.SetPosition(5);
  graphic->Calls.clear();
  slider.Draw("");
  EXPECT_EQ(graphic->Calls, (std::vector<std::string>{"Draw Track 110 70 '' 255", "Draw Thumb 200 70 '' 255",
                                                      "Draw Up 110 70 '' 255", "Draw Down 294 70 '' 255"}));
  // Hovered with no hover picture: no thumb.
  slider.MouseOverBarPicture.clear();
  slider.MouseMove({}, 150, 75);
  graphic->Calls.clear();
  slider.Draw("");
  EXPECT_TRUE(graphic->CallsStartingWith("Draw Thumb").empty());
}

TEST_F(SliderTest, VerticalButtonsShareTheUpButtonsLeftEdge) {
  graphic->Sizes = {{"Track", {20, 200}}, {"Thumb", {10, 20}}, {"Up", {16, 16}}, {"Down", {12, 12}}};
  slider.SetWidth(20);
  slider.SetHeight(200);
  slider.SetOrientation(TTrackBarOrientation::trVertical);
  slider.SetPosition(10);
  graphic->Calls.clear();
  slider.Draw("");
  EXPECT_EQ(graphic->Calls, (std::vector<std::string>{"Draw Track 110 70 '' 255", "Draw Thumb 115 250 '' 255",
                                                      "Draw Up 112 70 '' 255", "Draw Down 112 258 '' 255"}));
  slider.SetPosition(5);
  Press(115, 265);  // the down button at the bottom, also on the track beyond the thumb
  EXPECT_EQ(slider.Position(), 9);
}

TEST_F(SliderTest, GetPictureNamesListsThumbsAndButtons) {
  EXPECT_EQ(slider.GetPictureNames(), "Track\r\nThumb\r\nThumb\r\nUp\r\nDown");
}

TEST_F(SliderTest, LinksToOtherWidgetsWithoutMovingThem) {
  auto& other = AddWidget<TZanInterfaceObject>("W", "F", {0, 0, 10, 10});
  slider.SetLinkedObjectName("W");
  EXPECT_EQ(slider.LinkedObject(), &other);
  slider.SetPosition(3);
  EXPECT_EQ(slider.Position(), 3);
  engine.DeleteObjectByName("W");
  EXPECT_EQ(slider.LinkedObject(), nullptr);
}

}  // namespace
