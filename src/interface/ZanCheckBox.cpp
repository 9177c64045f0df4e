/*
 * Implements the check box and the radio button. Both are labels that draw a box picture beside
 * their text and keep a Checked flag. Each publishes its properties through StaticClass and reads
 * and writes BoxPlace by the names in BoxPlaceNames. A click is a MouseDown that marks the widget
 * pressed, then a MouseUp that clears the press and, if the release is inside and the widget is
 * enabled, changes the state and queues the event. The check box toggles, while the radio button
 * only checks and lets SetChecked clear the others of its RadioGroup in the parent form.
 */
#include "interface/ZanCheckBox.h"

#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanForm.h"

namespace {

using ZanInterfaceDetail::Wrap;

// Names in TBoxPlace order, so 0 reads as bpLeft and 1 as bpRight; both classes share them.
const std::vector<std::string> BoxPlaceNames = {"bpLeft", "bpRight"};

}  // namespace

const TZanClassInfo& TZanCheckBox::StaticClass() {
  using C = TZanCheckBox;
  // Built once on the first call and returned to every caller; TZanLabel's class info is given as
  // the parent.
  static const TZanClassInfo info("TZanCheckBox", &TZanLabel::StaticClass(), &CreateZanObject<TZanCheckBox>,
                                  {
                                      Prop<C>("Checked", TZanPropKind::Boolean, &C::Checked, &C::SetChecked),
                                      Prop<C>("BoxPlace", TZanPropKind::Enumeration, &C::BoxPlace, BoxPlaceNames),
                                  });
  return info;
}

void TZanCheckBox::Assign(const TZanObject* source) {
  TZanLabel::Assign(source);
  // Only BoxPlace is added; a source of another class leaves it as it was.
  if (const auto* from = dynamic_cast<const TZanCheckBox*>(source)) BoxPlace = from->BoxPlace;
}

// Computed in 64 bits and wrapped to 32: with Width 100 and a 16 wide picture the text gets 84.
int32_t TZanCheckBox::TextAreaWidth() const { return Wrap(int64_t{Width()} - PictureWidth()); }

void TZanCheckBox::SetChecked(bool value) {
  FChecked = value;
  // Calls the label's PlacePicture directly, after the new flag is stored.
  TZanLabel::PlacePicture();
}

void TZanCheckBox::MouseDown(plat::TMouseButton button, plat::TShiftState, int32_t x, int32_t y) {
  if (!Enabled) return;
  // Every press first clears an earlier press, so a right click or one outside leaves the box
  // unpressed.
  SetPressed(false);
  if (!Contains(x, y) || button != plat::TMouseButton::mbLeft) return;
  SetPressed(true);
  QueueEvent(TZanEvent::MouseDown);
}

// The release ends the press wherever it lands, as a button's does: a press kept past it would
// be one no player is making.
void TZanCheckBox::MouseUp(plat::TMouseButton button, plat::TShiftState, int32_t x, int32_t y) {
  // Only the left button's release of a press this widget took is handled.
  if (button != plat::TMouseButton::mbLeft || !Pressed()) return;
  SetPressed(false);
  // A release outside, or on a widget disabled since the press, ends the press and changes
  // nothing.
  if (!Enabled || !Contains(x, y)) return;
  // Stored directly, without placing the picture.
  FChecked = !FChecked;
  QueueEvent(TZanEvent::MouseUp);
}

void TZanCheckBox::Draw(const std::string& target) {
  // Disabled wins over hover; this colour serves the lines that are not justified.
  int32_t colour = MouseOver() ? MouseOverColor : Color;
  if (!Enabled) colour = DisabledColor;
  const std::string& box = FChecked ? MouseDownPicture : Picture();
  int32_t boxWidth = 0;
  int32_t boxHeight = 0;
  LookUpSizeOf(box, boxWidth, boxHeight);
  const bool right = BoxPlace == TBoxPlace::bpRight;
  IZanGraphic* graphic = Graphic();
  if (graphic != nullptr && !box.empty()) {
    // A right-placed box sits flush with the right edge: Width 120 and a 20 wide box start it at
    // AbsLeft + 100.
    graphic->Draw(box, Wrap(int64_t{AbsLeft()} + (right ? int64_t{Width()} - boxWidth : 0)), AbsTop(), target,
                  PictureAlpha(), nullptr, 0, 0);
  }
  if (Font() == nullptr) return;
  // A box on the right leaves the text at the left edge; a box on the left pushes the text past
  // its width.
  const int32_t textLeft = right ? 0 : boxWidth;
  // Justified lines take the hover or normal colour even when the box is disabled.
  const int32_t justifiedColour = MouseOver() ? MouseOverColor : Color;
  for (const TTextBlock& line : Lines()) {
    if (Alignment() == TTextAlignment::taJustify) {
      DrawJustifiedLine(line, TextAreaWidth(), justifiedColour, textLeft, 0, target);
    } else {
      DrawTextLine(line.Text, int64_t{AbsLeft()} + line.X + textLeft, int64_t{AbsTop()} + line.Y, colour, Alpha(),
                   255, 0, target);
    }
  }
}

const TZanClassInfo& TZanRadioButton::StaticClass() {
  using R = TZanRadioButton;
  using K = TZanPropKind;
  static const TZanClassInfo info("TZanRadioButton", &TZanLabel::StaticClass(), &CreateZanObject<TZanRadioButton>,
                                  {
                                      Prop<R>("CheckedColor", K::Integer, &R::CheckedColor),
                                      Prop<R>("Checked", K::Boolean, &R::Checked, &R::SetChecked),
                                      Prop<R>("BoxPlace", K::Enumeration, &R::BoxPlace, BoxPlaceNames),
                                      Prop<R>("RadioGroup", K::Integer, &R::RadioGroup),
                                  });
  return info;
}

void TZanRadioButton::Assign(const TZanObject* source) {
  TZanLabel::Assign(source);
  // A source of another class copies only the label's part.
  const auto* from = dynamic_cast<const TZanRadioButton*>(source);
  if (from == nullptr) return;
  CheckedColor = from->CheckedColor;
  BoxPlace = from->BoxPlace;
  RadioGroup = from->RadioGroup;
}

void TZanRadioButton::SetChecked(bool value) {
  // Clears FChecked on every radio button with the same RadioGroup among the form's Children, this
  // one included, before the new flag is stored; a button without a form changes only itself.
  if (value) {
    if (TZanForm* form = ParentForm()) {
      for (TZanInterfaceObject* child : form->Children) {
        if (child->IsClass(StaticClass()) && static_cast<TZanRadioButton*>(child)->RadioGroup == RadioGroup) {
          static_cast<TZanRadioButton*>(child)->FChecked = false;
        }
      }
    }
  }
  FChecked = value;
  PlacePicture();
}

void TZanRadioButton::PlacePicture() {
  // Without both pictures the picture offset stays as it was.
  if (Picture().empty() || MouseDownPicture.empty()) return;
  int32_t width = 0;
  int32_t height = 0;
  LookUpSizeOf(FChecked ? MouseDownPicture : Picture(), width, height);
  // A lookup giving no size leaves the offset unchanged.
  if (width >= 1 && height >= 1) SetPictureOffset(PictureOffsetFor(width, height));
}

void TZanRadioButton::ApplyTextColors() {
  TZanLabel::ApplyTextColors();
  // Every line gets CheckedColor once the label has set the other colours.
  for (TTextBlock& line : MutableLines()) line.CheckedColor = CheckedColor;
}

void TZanRadioButton::MouseDown(plat::TMouseButton button, plat::TShiftState, int32_t x, int32_t y) {
  if (!Enabled) return;
  // A press outside clears an earlier press and stops there.
  if (!Contains(x, y)) {
    SetPressed(false);
    return;
  }
  // A checked button takes no press, so clicking it again cannot uncheck it.
  if (FChecked || button != plat::TMouseButton::mbLeft) return;
  SetPressed(true);
  QueueEvent(TZanEvent::MouseDown);
}

void TZanRadioButton::MouseUp(plat::TMouseButton button, plat::TShiftState, int32_t x, int32_t y) {
  if (button != plat::TMouseButton::mbLeft || !Pressed()) return;
  SetPressed(false);
  if (!Enabled || FChecked || !Contains(x, y)) return;
  // SetChecked clears the group and places the picture before MouseUp is queued.
  SetChecked(true);
  QueueEvent(TZanEvent::MouseUp);
}

void TZanRadioButton::Draw(const std::string& target) {
  // Disabled wins: a checked but disabled button shows Picture in DisabledColor with no drop.
  int32_t colour = DisabledColor;
  const std::string* box = &Picture();
  int32_t textDrop = 0;
  if (Enabled) {
    colour = MouseOver() ? MouseOverColor : Color;
    if (FChecked) {
      box = &MouseDownPicture;
      colour = CheckedColor;
      textDrop = TextDownShiftTop;
    }
  }
  // The checked box's width places either box.
  int32_t checkedWidth = 0;
  int32_t checkedHeight = 0;
  LookUpSizeOf(MouseDownPicture, checkedWidth, checkedHeight);
  IZanGraphic* graphic = Graphic();
  if (graphic != nullptr && !box->empty()) {
    // With Width 120 and a checked box 24 wide, either box starts 96 past PictureLeft.
    const int64_t right = BoxPlace == TBoxPlace::bpRight ? int64_t{Width()} - checkedWidth : 0;
    graphic->Draw(*box, Wrap(int64_t{AbsLeft()} + PictureLeft() + right), Wrap(int64_t{AbsTop()} + PictureTop()),
                  target, PictureAlpha(), nullptr, 0, 0);
  }
  if (Font() == nullptr) return;
  const int32_t justifiedColour = MouseOver() ? MouseOverColor : Color;
  for (const TTextBlock& line : Lines()) {
    if (Alignment() == TTextAlignment::taJustify) {
      DrawJustifiedLine(line, TextAreaWidth(), justifiedColour, 0, 0, target);
      continue;
    }
    const int64_t x = int64_t{AbsLeft()} + line.X + TextShiftLeft();
    // Checked text drops by TextDownShiftTop.
    const int64_t y = int64_t{AbsTop()} + line.Y + TextShiftTop() + textDrop;
    // The shadow goes first so the text is drawn over it.
    if (Shadow) DrawTextLine(line.Text, x + ShadowShiftX, y + ShadowShiftY, ShadowColor, ShadowAlpha, 255, 0, target);
    DrawTextLine(line.Text, x, y, colour, Alpha(), 255, 0, target);
  }
}
