#include "interface/ZanProgress.h"

#include <gtest/gtest.h>

#include "interface/InterfaceFixture.h"

namespace {

class ProgressTest : public InterfaceTest {
protected:
  ProgressTest() {
    graphic->Sizes = {{"Back", {200, 10}}, {"Bar", {200, 10}}, {"Step", {18, 10}}};
    AddForm("F", 100, 50, 600, 400);
  }
};

// Source rectangles are not recorded by the recording graphic: this one keeps the last.
class SourceRectGraphic : public RecordingGraphic {
public:
  void Draw(const std::string& src, int32_t x, int32_t y, const std::string& target, uint8_t alpha,
            const TRect* srcRect, TColor tint, uint8_t amount) override {
    RecordingGraphic::Draw(src, x, y, target, alpha, srcRect, tint, amount);
    if (srcRect != nullptr) Source = *srcRect;
  }
  TRect Source;
};

TEST_F(ProgressTest, ALiteProgressCutsItsBarToThePercentage) {
  auto sourced = std::make_shared<SourceRectGraphic>();
  sourced->Sizes = graphic->Sizes;
  engine.Graphic = sourced;
  auto& progress = AddWidget<TZanLiteProgress>("P", "F", {0, 0, 200, 10});
  progress.SetPicture("Back");
  progress.SetBarPicture("Bar");
  progress.BarShiftLeft = 2;
  progress.BarShiftTop = 3;
  Resolve();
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
    sourced->Calls.clear();
    progress.Draw("");
    EXPECT_EQ(sourced->Calls, (std::vector<std::string>{"Draw Back 100 50 '' 255", c.bar}));
    EXPECT_EQ(sourced->Source, c.source);
  }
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
  EXPECT_EQ(graphic->Calls, (std::vector<std::string>{"Draw Step 110 50 '' 255", "Draw Step 128 50 '' 255",
                                                      "Draw Step 146 50 '' 255", "Draw Step 164 50 '' 255",
                                                      "Draw Step 182 50 '' 255"}));
  // Vertical steps rise from the bottom; their count also takes BarShiftLeft off the height.
  bar.Orientation = TProgressBarOrientation::prVertical;
  graphic->Calls.clear();
  bar.Draw("");
  EXPECT_EQ(bar.StepCount(), 2);  // Round(80 / 18 * 0.5)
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
    EXPECT_EQ(graphic->Calls.size(), static_cast<size_t>(c.steps));
  }
}

TEST_F(ProgressTest, AssignCopiesAllButAProgressBarsOrientation) {
  auto& bar = AddWidget<TZanProgressBar>("P", "F", {0, 0, 200, 100});
  ASSERT_TRUE(engine.SetObjectProperty("P", "Orientation", "prVertical"));
  ASSERT_TRUE(engine.SetObjectProperty("P", "Max", "40"));
  ASSERT_TRUE(engine.SetObjectProperty("P", "BarPicture", "Step"));
  auto& copy = AddWidget<TZanProgressBar>("Q", "F", {0, 0, 200, 100});
  copy.Assign(&bar);
  EXPECT_EQ(copy.Max, 40);
  EXPECT_EQ(copy.BarPicture, "Step");
  EXPECT_EQ(copy.Orientation, TProgressBarOrientation::prHorizontal);
  auto& lite = AddWidget<TZanLiteProgress>("L", "F", {0, 0, 200, 10});
  lite.SetBarPicture("Bar");
  lite.Orientation = TProgressBarOrientation::prVertical;
  auto& liteCopy = AddWidget<TZanLiteProgress>("M", "F", {0, 0, 200, 10});
  liteCopy.Assign(&lite);
  EXPECT_EQ(liteCopy.Orientation, TProgressBarOrientation::prVertical);
  EXPECT_EQ(liteCopy.BarWidth(), 200);
}

}  // namespace
