// Every object of the generated interface sets what its class needs to be seen and to work: a
// class whose fields start at zero draws nothing, or draws it wrong, where the interface file
// leaves one out. Each class is checked as it is loaded, in every window.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "graphics/ZanFont.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanEdit.h"
#include "interface/ZanFigure.h"
#include "interface/ZanMemo.h"
#include "interface/ZanProgress.h"
#include "interface/ZanSlider.h"
#include "tools/GameStartFixture.h"

namespace {

class InterfaceObjects : public GameStart {
protected:
  void SetUp() override { Start(); }

  // A picture the object names, loaded; fails the test when it does not load.
  const TZanSurface* NamedPicture(const TZanInterfaceObject& object, const std::string& picture) {
    const TZanSurface* surface = picture.empty() ? nullptr : PictureNamed(picture);
    EXPECT_NE(surface, nullptr) << object.Name() << " names no picture that loads: \"" << picture << "\"";
    return surface;
  }

  // How many objects of each class were checked: a check that finds none checks nothing.
  std::map<std::string, int> Checked;
};

// The share window's memo drew no text (its Alpha was left at 0) and would have drawn selected
// text black on black; its caret, font and limits are needed as an edit's are.
TEST_F(InterfaceObjects, EveryTextInputDrawsItsTextAndSelectionInsideItsField) {
  for (const auto& object : Window->InterfaceEngine->Objects) {
    const auto* input = dynamic_cast<const TZanTextInput*>(object.get());
    if (input == nullptr) continue;
    SCOPED_TRACE(input->Name());
    ++Checked[input->ClassType().ClassName()];
    EXPECT_EQ(input->Alpha, 255) << "the text is not drawn opaque";
    EXPECT_NE(input->Color, input->SelectColor) << "selected text looks like the rest";
    EXPECT_NE(input->SelectColor, input->SelectBackColor) << "selected text vanishes on its box";
    NamedPicture(*input, input->Picture());
    NamedPicture(*input, input->CursorPicture);
    ASSERT_NE(input->Font(), nullptr) << "no font \"" << input->FontName() << "\"";
    const int32_t lineHeight = input->Font()->Height;
    if (const auto* edit = dynamic_cast<const TZanEdit*>(input)) {
      EXPECT_GT(edit->MaxLength, 0);
      EXPECT_GT(edit->MaxWidth, 0);
      // The widest text it takes ends inside the field.
      EXPECT_LE(edit->MaxWidth, edit->Width());
      EXPECT_LE(edit->TextShiftTop + lineHeight, edit->Height());
    } else if (const auto* memo = dynamic_cast<const TZanMemo*>(input)) {
      EXPECT_GT(memo->MaxCharsCount, 0) << "without it the clipboard keys do nothing";
      EXPECT_GT(memo->MaxLinesCount, 0) << "without it the clipboard keys do nothing";
      // A memo draws every line it holds: the last one it takes must lie inside the field.
      EXPECT_LE(memo->TextShiftTop + memo->MaxLinesCount * lineHeight, memo->Height());
    }
  }
  EXPECT_GE(Checked["TZanEdit"], 4);
  EXPECT_GE(Checked["TZanMemo"], 1);
}

// The option sliders' tracks lay along the top of their box while the thumbs ran along its
// middle; a slider without steps cannot be moved by a press.
TEST_F(InterfaceObjects, EverySliderRunsItsThumbAlongTheMiddleOfItsTrack) {
  for (const auto& object : Window->InterfaceEngine->Objects) {
    auto* slider = dynamic_cast<TZanSlider*>(object.get());
    if (slider == nullptr) continue;
    SCOPED_TRACE(slider->Name());
    ++Checked["TZanSlider"];
    EXPECT_GT(slider->Step, 0);
    EXPECT_GT(slider->BigStep, 0);
    const TZanSurface* track = NamedPicture(*slider, slider->Picture());
    const TZanSurface* thumb = NamedPicture(*slider, slider->BarPicture);
    NamedPicture(*slider, slider->MouseOverBarPicture);
    if (track == nullptr || thumb == nullptr) continue;
    slider->Refresh();  // placed again over the pictures loaded, as the window's start places them
    const bool vertical = slider->Orientation() == TTrackBarOrientation::trVertical;
    // Across the slider: the track's middle and the thumb's, in twice the pixels.
    const int32_t trackMiddle =
        vertical ? 2 * slider->PictureLeft() + track->Width : 2 * slider->PictureTop() + track->Height;
    const int32_t thumbMiddle =
        vertical ? slider->Width() + 2 * slider->BarShiftLeft : slider->Height() + 2 * slider->BarShiftTop;
    EXPECT_LE(std::abs(trackMiddle - thumbMiddle), 2)
        << "track at " << trackMiddle / 2 << ", thumb at " << thumbMiddle / 2;
    // Along it: the track lies inside the box.
    const int32_t along = vertical ? slider->PictureTop() : slider->PictureLeft();
    EXPECT_TRUE(along >= 0 &&
                along + (vertical ? track->Height : track->Width) <= (vertical ? slider->Height() : slider->Width()));
  }
  EXPECT_GE(Checked["TZanSlider"], 4);
}

// The loading screen's cell bar had no step width: it drew no cell at any position.
TEST_F(InterfaceObjects, EveryProgressBarFillsItsBoxAtItsEnd) {
  for (const auto& object : Window->InterfaceEngine->Objects) {
    if (const auto* bar = dynamic_cast<const TZanProgressBar*>(object.get())) {
      SCOPED_TRACE(bar->Name());
      ++Checked["TZanProgressBar"];
      ASSERT_GT(bar->StepWidth, 0) << "no cell is ever drawn";
      ASSERT_GT(bar->Max, bar->Min) << "no cell is ever drawn";
      const TZanSurface* cell = NamedPicture(*bar, bar->BarPicture);
      if (cell == nullptr) continue;
      const double length = bar->Width() - 2.0 * bar->BarShiftLeft;
      const int32_t cells = int32_t(std::nearbyint(length / bar->StepWidth));
      EXPECT_GE(cells, 2);
      EXPECT_LE(bar->BarShiftLeft + (cells - 1) * bar->StepWidth + cell->Width, bar->Width()) << cells << " cells";
      EXPECT_LE(bar->BarShiftTop + cell->Height, bar->Height());
    } else if (const auto* lite = dynamic_cast<const TZanLiteProgress*>(object.get())) {
      SCOPED_TRACE(lite->Name());
      ++Checked["TZanLiteProgress"];
      NamedPicture(*lite, lite->BarPicture());
    }
  }
  EXPECT_GE(Checked["TZanProgressBar"], 1);
  EXPECT_GE(Checked["TZanLiteProgress"], 1);
}

// The top caption's box was a figure of the default type, a line from corner to corner of the
// screen.
TEST_F(InterfaceObjects, EveryFigureOverAnAreaIsABox) {
  for (const auto& object : Window->InterfaceEngine->Objects) {
    const auto* figure = dynamic_cast<const TZanFigure*>(object.get());
    if (figure == nullptr) continue;
    SCOPED_TRACE(figure->Name());
    ++Checked["TZanFigure"];
    if (figure->Width() > 1 && figure->Height() > 1) {
      EXPECT_EQ(figure->FigureType, TFigureType::fRectangle);
    }
    EXPECT_GT(figure->LineAlpha, 0);
  }
  EXPECT_GE(Checked["TZanFigure"], 1);
}

}  // namespace
