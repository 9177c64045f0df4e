/*
 * Checks that a figure draws its picture first and then a line or a rectangle over it, using the
 * figure's own LineAlpha for the shape while the picture stays at 255. It also checks that Assign
 * carries the figure's type, line colour, alpha and fill to another figure.
 */
#include "interface/ZanFigure.h"

#include <gtest/gtest.h>

#include "interface/InterfaceFixture.h"

namespace {

using TZanFigureTest = InterfaceTest;

TEST_F(TZanFigureTest, FiguresDrawALineOrARectangleOverTheirPicture) {
  struct Case {
    TFigureType type;
    bool fill;
    TRect placeAndSize;
    std::string drawn;
  };
  // The end point is inclusive. A 30 x 40 box placed at (10, 20) ends at 10 + 30 - 1 = 39 and 20 +
  // 40 - 1 = 59, so a width or height of 1 gives a straight line.
  const Case cases[] = {
      // 100 x 1: a horizontal line of 100 pixels; 1 x 50: a vertical one.
      {TFigureType::fLine, false, {10, 20, 100, 1}, "DrawLine 10 20 109 20 '' 128"},
      {TFigureType::fLine, false, {10, 20, 1, 50}, "DrawLine 10 20 10 69 '' 128"},
      {TFigureType::fLine, false, {10, 20, 30, 40}, "DrawLine 10 20 39 59 '' 128"},
      {TFigureType::fRectangle, false, {10, 20, 30, 40}, "DrawRect 10 20 39 59 '' 128"},
      {TFigureType::fRectangle, true, {10, 20, 30, 40}, "DrawRect 10 20 39 59 filled '' 128"},
  };
  graphic->Sizes["Pic"] = {5, 5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    // Each case gets its own widget under a name built from the expected call, so no figure is
    // reused between cases.
    auto& figure = AddWidget<TZanFigure>("Fig" + c.drawn, "", c.placeAndSize);
    EXPECT_EQ(figure.LineAlpha, 255);
    figure.SetPicture("Pic");
    figure.FigureType = c.type;
    figure.Fill = c.fill;
    figure.LineAlpha = 128;
    graphic->Calls.clear();
    figure.Draw("");
    EXPECT_EQ(graphic->Calls, (std::vector<std::string>{"Draw Pic 10 20 '' 255", c.drawn}));
  }
}

TEST_F(TZanFigureTest, AssignCopiesAFiguresKindAndColour) {
  auto& source = AddWidget<TZanFigure>("A", "", {0, 0, 10, 10});
  source.FigureType = TFigureType::fRectangle;
  source.LineColor = 0x123456;
  source.LineAlpha = 7;
  source.Fill = true;
  auto& copy = AddWidget<TZanFigure>("B", "", {0, 0, 10, 10});
  copy.Assign(&source);
  EXPECT_EQ(copy.FigureType, TFigureType::fRectangle);
  EXPECT_EQ(copy.LineColor, 0x123456);
  EXPECT_EQ(copy.LineAlpha, 7);
  EXPECT_TRUE(copy.Fill);
}

}  // namespace
