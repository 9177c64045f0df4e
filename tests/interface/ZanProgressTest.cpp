/*
 * Tests for the two progress widgets, run against a graphic that records each draw as "Draw
 * picture x y 'target' alpha". The fixture gives every picture a fixed size and places the form at
 * (100, 50), so each expected screen point is the widget's own point plus that offset. The lite
 * progress is checked by the part of its bar picture it cuts out. The step bar is checked by the
 * steps it repeats, by how it clamps extreme, negative and zero settings, and by how it stops at
 * the edge of the draw target. Assign is checked for which settings each widget copies.
 */
#include "interface/ZanProgress.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "interface/InterfaceFixture.h"

namespace {

class ProgressTest : public InterfaceTest {
protected:
  ProgressTest() {
    // The Step picture is 18 pixels wide, the same as the StepWidth the tests below use, so each
    // drawn step exactly fills its slot.
    graphic->Sizes = {{"Back", {200, 10}}, {"Bar", {200, 10}}, {"Step", {18, 10}}};
    AddForm("F", 100, 50, 600, 400);
  }
};

// Source rectangles are not recorded by the recording graphic: this one keeps the last.
class SourceRectGraphic : public RecordingGraphic {
public:
  // Passes the call on to the recorder first, then keeps the source rectangle when one is given. A
  // draw without one leaves the last rectangle in place.
  void Draw(const std::string& src, int32_t x, int32_t y, const std::string& target, uint8_t alpha,
            const TRect* srcRect, TColor tint, uint8_t amount) override {
    RecordingGraphic::Draw(src, x, y, target, alpha, srcRect, tint, amount);
    if (srcRect != nullptr) Source = *srcRect;
  }
  TRect Source;
};

TEST_F(ProgressTest, ALiteProgressCutsItsBarToThePercentage) {
  auto sourced = std::make_shared<SourceRectGraphic>();
  // The new graphic starts with no sizes, so it copies the fixture's sizes to keep the pictures
  // measurable.
  sourced->Sizes = graphic->Sizes;
  engine.Graphic = sourced;
  auto& progress = AddWidget<TZanLiteProgress>("P", "F", {0, 0, 200, 10});
  progress.SetPicture("Back");
  progress.SetBarPicture("Bar");
  // The shifts move the bar away from the background's corner: (100 + 2, 50 + 3) gives the
  // expected 102 and 53.
  progress.BarShiftLeft = 2;
  progress.BarShiftTop = 3;
  Resolve();
  // Tracing the vertical case: 30 of 10 rows is 3 rows, so the cut starts at row 7 and the bar is
  // drawn 7 pixels lower, at 53 + 7 = 60. A position of 0 still makes a bar draw, with an empty
  // cut.
  const struct {
    TProgressBarOrientation orientation;
    int32_t position;
    TRect source;
    std::string bar;
  } cases[] = {
      {TProgressBarOrientation::prHorizontal, 50, {0, 0, 100, 10}, "Draw Bar 102 53 '' 255"},
      {TProgressBarOrientation::prHorizontal, 0, {0, 0, 0, 10}, "Draw Bar 102 53 '' 255"},
      {TProgressBarOrientation::prVertical, 30, {0, 7, 200, 10}, "Draw Bar 102 60 '' 255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    progress.Orientation = c.orientation;
    progress.Position = c.position;
    // Cleared for each case so the expectation sees only this Draw's calls.
    sourced->Calls.clear();
    progress.Draw("");
    EXPECT_EQ(sourced->Calls, (std::vector<std::string>{"Draw Back 100 50 '' 255", c.bar}));
    EXPECT_EQ(sourced->Source, c.source);
  }
  // The background and bar picture names, joined by CRLF in that order.
  EXPECT_EQ(progress.GetPictureNames(), "Back\r\nBar");
}

TEST_F(ProgressTest, AProgressBarRepeatsItsStepForThePosition) {
  auto& bar = AddWidget<TZanProgressBar>("P", "F", {0, 0, 200, 100});
  bar.BarPicture = "Step";
  bar.BarShiftLeft = 10;
  bar.StepWidth = 18;
  bar.Max = 10;
  bar.Position = 5;
  Resolve();
  bar.Draw("");
  // Steps start at 100 + BarShiftLeft and advance by StepWidth. The count is (200 - 2 * 10) / 18 *
  // 5 / 10 = 5, the same length rule the vertical comment below shows.
  EXPECT_EQ(graphic->Calls, (std::vector<std::string>{"Draw Step 110 50 '' 255", "Draw Step 128 50 '' 255",
                                                      "Draw Step 146 50 '' 255", "Draw Step 164 50 '' 255",
                                                      "Draw Step 182 50 '' 255"}));
  // Vertical steps rise from the bottom; their count also takes BarShiftLeft off the height.
  bar.Orientation = TProgressBarOrientation::prVertical;
  graphic->Calls.clear();
  bar.Draw("");
  EXPECT_EQ(bar.StepCount(), 2);  // Round(80 / 18 * 0.5)
  // The first vertical step sits one StepWidth above the bottom (50 + 100 - 18 = 132), and the
  // next one is 18 higher.
  EXPECT_EQ(graphic->Calls, (std::vector<std::string>{"Draw Step 110 132 '' 255", "Draw Step 110 114 '' 255"}));
}

// A Position far beyond Max used to draw a step for every unit of it.
TEST_F(ProgressTest, StepsStayBetweenNoneAndTheCountAtMax) {
  auto& bar = AddWidget<TZanProgressBar>("P", "F", {0, 0, 200, 100});
  bar.BarPicture = "Step";
  bar.BarShiftLeft = 10;
  bar.StepWidth = 18;
  bar.Max = 10;
  const struct {
    int32_t min, max, position, stepWidth, steps;
  } cases[] = {{0, 10, 1000000000, 18, 10}, {0, 10, -1000000000, 18, 0}, {0, 10, INT32_MAX, 1, 180},
               {5, 5, 5, 18, 0},           {0, 10, 5, 0, 0},             {0, 10, 5, -18, 0},
               {INT32_MIN, INT32_MAX, 0, 18, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    bar.Min = c.min;
    bar.Max = c.max;
    bar.Position = c.position;
    bar.StepWidth = c.stepWidth;
    EXPECT_EQ(bar.StepCount(), c.steps);
    graphic->Calls.clear();
    bar.Draw("");
    // One draw call for each counted step.
    EXPECT_EQ(graphic->Calls.size(), static_cast<size_t>(c.steps));
  }
}

// Records draws up to a screenful and throws past it, so a bar that asks for a draw per step
// of a huge width fails at once instead of running on.
class BoundedGraphic : public RecordingGraphic {
public:
  void Draw(const std::string& src, int32_t x, int32_t y, const std::string& target, uint8_t alpha,
            const TRect* srcRect, TColor tint, uint8_t amount) override {
    // The throw comes from inside Draw, so the ASSERT_NO_THROW below catches a bar that runs away.
    if (Calls.size() >= 5000) throw std::runtime_error("more draws than the target can show");
    RecordingGraphic::Draw(src, x, y, target, alpha, srcRect, tint, amount);
  }
};

// A bar of Integer's width with 1-pixel steps asked for two thousand million draws a frame.
TEST_F(ProgressTest, ABarDrawsOnlyTheStepsTheTargetShows) {
  auto bounded = std::make_shared<BoundedGraphic>();
  // A 300-by-200 surface limits the "into a named surface" case to x from 100 to 299, which is 200
  // draws.
  bounded->Sizes = {{"Step", {18, 10}}, {"Surface", {300, 200}}};
  engine.Graphic = bounded;
  auto& bar = AddWidget<TZanProgressBar>("P", "F", {0, 0, 20, 20});
  bar.BarPicture = "Step";
  // With Position equal to Max the bar is full, so the count depends only on length and StepWidth.
  bar.Max = 1;
  bar.Position = 1;
  Resolve();
  const auto h = TProgressBarOrientation::prHorizontal;
  const auto v = TProgressBarOrientation::prVertical;
  const struct {
    const char* what;
    TRect place;  // left, top, width, height in the form at (100, 50)
    TProgressBarOrientation orientation;
    int32_t stepWidth, barShiftLeft;
    std::string target;
    size_t draws;
    std::string first, last;
  } cases[] = {
      {"as wide as Integer allows", {0, 0, INT32_MAX, 20}, h, 1, 0, "", 700, "Draw Step 100 50 '' 255",
       "Draw Step 799 50 '' 255"},
      {"as tall as Integer allows, rising from far below", {0, 0, 20, INT32_MAX}, v, 1, 0, "", 550,
       "Draw Step 100 599 '' 255", "Draw Step 100 50 '' 255"},
      {"starting far left of the screen", {-1000000, 0, 2000000, 20}, h, 1, 0, "", 817,
       "Draw Step -17 50 '' 255", "Draw Step 799 50 '' 255"},
      {"into a named surface", {0, 0, INT32_MAX, 20}, h, 1, 0, "Surface", 200, "Draw Step 100 50 'Surface' 255",
       "Draw Step 299 50 'Surface' 255"},
      {"below the screen", {0, 1000, INT32_MAX, 20}, h, 1, 0, "", 0, "", ""},
      // A negative length over a negative step gives steps that run leftwards from far right.
      {"leftwards from far right", {0, 0, 20, 20}, h, -1, 1073741823, "", 817, "Draw Step 799 50 '' 255",
       "Draw Step -17 50 '' 255"},
      {"a few steps, all on the screen", {0, 0, 200, 20}, h, 18, 10, "", 10, "Draw Step 110 50 '' 255",
       "Draw Step 272 50 '' 255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The place's Right and Bottom hold the width and height, as the struct comment says.
    bar.SetWidth(c.place.Right);
    bar.SetHeight(c.place.Bottom);
    bar.SetLeft(c.place.Left);
    bar.SetTop(c.place.Top);
    bar.Orientation = c.orientation;
    bar.StepWidth = c.stepWidth;
    // On the leftwards case the length is 20 - 2 * 1073741823 = -2147483626, which still fits in
    // Integer.
    bar.BarShiftLeft = c.barShiftLeft;
    bar.BarShiftTop = 0;
    bounded->Calls.clear();
    ASSERT_NO_THROW(bar.Draw(c.target));
    ASSERT_EQ(bounded->Calls.size(), c.draws);
    // Only the case below the screen expects no draws, and it has no first or last draw to
    // compare.
    if (c.draws == 0) continue;
    EXPECT_EQ(bounded->Calls.front(), c.first);
    EXPECT_EQ(bounded->Calls.back(), c.last);
  }
}

TEST_F(ProgressTest, AssignCopiesAllButAProgressBarsOrientation) {
  auto& bar = AddWidget<TZanProgressBar>("P", "F", {0, 0, 200, 100});
  // Set through the engine's text properties, so the enum is given by its name.
  ASSERT_TRUE(engine.SetObjectProperty("P", "Orientation", "prVertical"));
  ASSERT_TRUE(engine.SetObjectProperty("P", "Max", "40"));
  ASSERT_TRUE(engine.SetObjectProperty("P", "BarPicture", "Step"));
  auto& copy = AddWidget<TZanProgressBar>("Q", "F", {0, 0, 200, 100});
  copy.Assign(&bar);
  EXPECT_EQ(copy.Max, 40);
  EXPECT_EQ(copy.BarPicture, "Step");
  // The progress bar's copy keeps its own horizontal orientation, unlike the lite copy below.
  EXPECT_EQ(copy.Orientation, TProgressBarOrientation::prHorizontal);
  auto& lite = AddWidget<TZanLiteProgress>("L", "F", {0, 0, 200, 10});
  lite.SetBarPicture("Bar");
  lite.Orientation = TProgressBarOrientation::prVertical;
  auto& liteCopy = AddWidget<TZanLiteProgress>("M", "F", {0, 0, 200, 10});
  liteCopy.Assign(&lite);
  EXPECT_EQ(liteCopy.Orientation, TProgressBarOrientation::prVertical);
  // 200 is the width of the "Bar" picture, so the bar picture was copied over.
  EXPECT_EQ(liteCopy.BarWidth(), 200);
}

}  // namespace
