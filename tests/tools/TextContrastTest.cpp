// Every text of the generated interface is readable where it is drawn: its colour, and its
// colour under the pointer, stand at least 4.5 : 1 (the accessibility guidelines' AA level for
// normal text) against the average colour of what lies behind it. A colour or a picture changed
// in the content that makes a text unreadable fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/CPUInfo.h"
#include "core/FileFolder.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanCheckBox.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanGrid.h"
#include "interface/ZanTextInput.h"
#include "tools/GameStartFixture.h"

namespace {

constexpr double MinimumContrast = 4.5;

struct Rgb {
  double R = 0, G = 0, B = 0;
};

Rgb FromColour(int32_t colour) {
  return {double(colour & 0xFF), double((colour >> 8) & 0xFF), double((colour >> 16) & 0xFF)};
}

double Luminance(const Rgb& c) {
  const auto linear = [](double channel) {
    const double s = channel / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.R) + 0.7152 * linear(c.G) + 0.0722 * linear(c.B);
}

double Contrast(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The average colour of a picture's part, each pixel laid over black by its alpha (the game's
// screens are dark under their windows). False when the part is empty.
bool AverageOf(const TZanSurface& picture, int32_t left, int32_t top, int32_t width, int32_t height, Rgb& average) {
  double r = 0, g = 0, b = 0;
  int64_t count = 0;
  for (int32_t y = std::max(0, top); y < std::min(picture.Height, top + height); ++y) {
    for (int32_t x = std::max(0, left); x < std::min(picture.Width, left + width); ++x) {
      const size_t at = size_t(y) * size_t(picture.RowBytes()) + size_t(x) * 3;
      const double alpha = picture.HasAlpha() ? picture.Alpha[at] / 255.0 : 1.0;
      r += picture.Pixels[at] * alpha;
      g += picture.Pixels[at + 1] * alpha;
      b += picture.Pixels[at + 2] * alpha;
      ++count;
    }
  }
  if (count == 0) return false;
  average = {r / double(count), g / double(count), b / double(count)};
  return true;
}

// Texts the game writes into labels that start empty, with the picture the game draws them
// over when it is not the label's own.
const std::map<std::string, std::string> GameTexts = {
    {"WDialog_LDialog1", "StoryPlate.png"},  // the story's words, in the plate its scripts name
    {"WGame_Dialog1", ""},                   // the dialogue and the puzzle's bubble
    {"WGame_Dialog2", ""},
    {"WGame_Dialog1Top", ""},                // the top caption, over its strip
    {"WHOComplete_LItem1", ""},
    // The chapter's letters found, on their own plate, and needed, on the same plate.
    {"WGame_TFTools_LettersComplete", ""},
    {"WGame_TFTools_LettersNeed", "LettersPlate.png"},
};

class TextContrast : public GameStart {
protected:
  // What lies behind the label's text: the picture named for it, its own picture, or the part
  // of the nearest enclosing window's picture under it. False when the scene is behind it.
  bool Backdrop(const TZanLabel& label, const std::string& given, Rgb& average, std::string& what) {
    // A check box's or a radio button's picture is the box beside its text.
    const bool ownCoversText =
        dynamic_cast<const TZanCheckBox*>(&label) == nullptr && dynamic_cast<const TZanRadioButton*>(&label) == nullptr;
    const std::string own = !given.empty() ? given : ownCoversText ? label.Picture() : std::string();
    if (!own.empty()) {
      const TZanSurface* picture = PictureNamed(own);
      what = own;
      return picture != nullptr && AverageOf(*picture, 0, 0, picture->Width, picture->Height, average);
    }
    for (const TZanInterfaceObject* parent = label.ParentForm(); parent != nullptr; parent = parent->ParentForm()) {
      if (parent->Picture().empty()) continue;
      const TZanSurface* picture = PictureNamed(parent->Picture());
      what = parent->Name() + " (" + parent->Picture() + ")";
      return picture != nullptr && AverageOf(*picture, label.AbsLeft() - parent->AbsLeft(), label.AbsTop() - parent->AbsTop(),
                                             label.Width(), label.Height(), average);
    }
    return false;
  }
};

}  // namespace

// Story and help texts were black on dark boxes: the narration, the dialogue, the puzzle's
// caption and bubble, and the labels of check boxes and radio buttons under the pointer.
TEST_F(TextContrast, EveryTextStandsOutFromWhatIsBehindIt) {
  Start();
  size_t checked = 0;
  for (const auto& object : Window->InterfaceEngine->Objects) {
    const auto* label = dynamic_cast<const TZanLabel*>(object.get());
    if (label == nullptr) continue;
    const auto given = GameTexts.find(label->Name());
    if (label->Caption().empty() && given == GameTexts.end()) continue;
    Rgb behind;
    std::string what;
    if (!Backdrop(*label, given != GameTexts.end() ? given->second : "", behind, what)) continue;
    ++checked;
    EXPECT_GE(Contrast(FromColour(label->Color), behind), MinimumContrast)
        << label->Name() << " \"" << label->Caption() << "\" over " << what;
    EXPECT_GE(Contrast(FromColour(label->MouseOverColor), behind), MinimumContrast)
        << label->Name() << " \"" << label->Caption() << "\" under the pointer, over " << what;
  }
  // The windows' texts, the buttons and the game's texts: far more than a handful.
  EXPECT_GT(checked, 40u);
  for (const auto& [name, picture] : GameTexts) EXPECT_NE(Window->InterfaceEngine->GetObjectByName(name), nullptr) << name;
}

// The high-score table's row under the pointer turned black on its dark back: a grid's hover
// colour was left at its default. Every grid's columns and its hovered row stand out from its
// picture.
TEST_F(TextContrast, EveryGridsRowsStandOutFromTheGridsPicture) {
  Start();
  size_t checked = 0;
  for (const auto& object : Window->InterfaceEngine->Objects) {
    const auto* grid = dynamic_cast<const TZanGrid*>(object.get());
    if (grid == nullptr || grid->Picture().empty()) continue;
    const TZanSurface* picture = PictureNamed(grid->Picture());
    Rgb behind;
    ASSERT_TRUE(picture != nullptr && AverageOf(*picture, 0, 0, picture->Width, picture->Height, behind))
        << grid->Name();
    ++checked;
    EXPECT_GE(Contrast(FromColour(grid->RowMouseOverColor), behind), MinimumContrast)
        << grid->Name() << " under the pointer";
    for (const TColumn& column : grid->Columns())
      EXPECT_GE(Contrast(FromColour(column.Color), behind), MinimumContrast)
          << grid->Name() << " column " << column.FontName;
  }
  EXPECT_GE(checked, 1u);
}

// The share window's memo would have drawn selected text black on black. Every text input's
// text stands out from its field, its selected text from the selection's box, and that box from
// the field, so a selection shows where it runs.
TEST_F(TextContrast, EveryTextInputsTextAndSelectionStandOutFromItsField) {
  Start();
  size_t checked = 0;
  for (const auto& object : Window->InterfaceEngine->Objects) {
    const auto* input = dynamic_cast<const TZanTextInput*>(object.get());
    if (input == nullptr) continue;
    SCOPED_TRACE(input->Name());
    const TZanSurface* field = PictureNamed(input->Picture());
    Rgb behind;
    ASSERT_TRUE(field != nullptr && AverageOf(*field, 0, 0, field->Width, field->Height, behind)) << input->Picture();
    ++checked;
    EXPECT_GE(Contrast(FromColour(input->Color), behind), MinimumContrast) << "the text on its field";
    EXPECT_GE(Contrast(FromColour(input->SelectColor), FromColour(input->SelectBackColor)), MinimumContrast)
        << "selected text on its box";
    // Three to one: what the guidelines ask of a shape that must be seen.
    EXPECT_GE(Contrast(FromColour(input->SelectBackColor), behind), 3.0) << "the selection's box on the field";
  }
  EXPECT_GE(checked, 5u);
}

// The scroll's letters were white on pale tiles, hard to tell apart. The letter font's glyphs
// are white and the game draws them untinted on a tile, on the scroll and in the scenes alike.
TEST(TextContrastOfLetters, TheWhiteLettersStandOutFromTheirTiles) {
  TFileFolder folder(GLOAM_GAME_FOLDER "/game.zxc");
  TZanSurfaceEngine surfaces{TCPUInfo{}};
  for (const char* tile : {"LetterPad.png", "CharBackScreen.png"}) {
    SCOPED_TRACE(tile);
    ASSERT_TRUE(surfaces.CreateSurfaceFromFileFolder(tile, tile, folder, ""));
    const TZanSurface& picture = *surfaces.FindSurface(tile);
    Rgb face;  // inside the rim, where the letter lies
    ASSERT_TRUE(AverageOf(picture, 4, 4, picture.Width - 8, picture.Height - 8, face));
    EXPECT_GE(Contrast({255, 255, 255}, face), MinimumContrast);
  }
}
