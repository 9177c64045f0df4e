/*
 * Implements the scroll bar's property table, its clamped Position and the thumb geometry. Axis
 * measures the track, thumb, margin and travel along the orientation from picture sizes.
 * ThumbOffset maps Position into that travel, and MouseDown and DragTo map a mouse coordinate back
 * to a Position. MouseDown first lets the base press the step buttons, then either starts a drag
 * on the thumb or steps Position. MouseMove continues a drag while the left button is held,
 * MouseUp ends it, and Draw paints the base, then the thumb at ThumbOffset, then the buttons.
 */
#include "interface/ZanSlider.h"

#include <algorithm>
#include <cmath>

#include "core/ZanLogEngine.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanTree.h"

namespace {

using ZanInterfaceDetail::Saturate;
using ZanInterfaceDetail::Wrap;
using S = TZanSlider;

// LinkedObjectName, Max, Orientation, Position and the step-button pictures name setters; the
// other entries name only the field.
std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<S>("LinkedObjectName", K::String, &S::LinkedObjectName, &S::SetLinkedObjectName),
      Prop<S>("BarPicture", K::String, &S::BarPicture),
      Prop<S>("BarShiftLeft", K::Integer, &S::BarShiftLeft),
      Prop<S>("BarShiftTop", K::Integer, &S::BarShiftTop),
      Prop<S, std::string>("MouseOverBarPicture", K::String, &S::MouseOverBarPicture),
      Prop<S>("Max", K::Integer, &S::Max, &S::SetMax),
      Prop<S, int32_t>("Min", K::Integer, &S::Min),
      Prop<S, int32_t>("Step", K::Integer, &S::Step),
      Prop<S, int32_t>("BigStep", K::Integer, &S::BigStep),
      Prop<S>("Orientation", K::Enumeration, &S::Orientation, &S::SetOrientation, {"trHorizontal", "trVertical"}),
      Prop<S>("Position", K::Integer, &S::Position, &S::SetPosition),
      Prop<S>("UpPicture", K::String, &S::UpPicture, &S::SetUpPicture),
      Prop<S>("UpMouseOverPicture", K::String, &S::UpMouseOverPicture, &S::SetUpMouseOverPicture),
      Prop<S>("UpMouseDownPicture", K::String, &S::UpMouseDownPicture, &S::SetUpMouseDownPicture),
      Prop<S>("DownPicture", K::String, &S::DownPicture, &S::SetDownPicture),
      Prop<S>("DownMouseOverPicture", K::String, &S::DownMouseOverPicture, &S::SetDownMouseOverPicture),
      Prop<S>("DownMouseDownPicture", K::String, &S::DownMouseDownPicture, &S::SetDownMouseDownPicture),
      Prop<S, std::string>("ButtonsSound", K::String, &S::ButtonsSound),
      Prop<S, std::string>("OnChange", K::String, &S::OnChange),
  };
}

// Nearest integer of an extended real, halves to even, held inside Integer.
int64_t Nearest(long double value) {
  // NaN gives 0, and clamping before the cast keeps it in range. In the default rounding mode 2.5
  // gives 2 and 3.5 gives 4.
  if (std::isnan(value)) return 0;
  return static_cast<int64_t>(std::nearbyint(std::clamp<long double>(value, INT32_MIN, INT32_MAX)));
}


}  // namespace

const TZanClassInfo& TZanSlider::StaticClass() {
  // Built once, on the first call, with the parent class and the factory used to create sliders by
  // class name.
  static const TZanClassInfo info("TZanSlider", &TZanInterfaceObject::StaticClass(), &CreateZanObject<TZanSlider>,
                                  Properties());
  return info;
}

void TZanSlider::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanSlider*>(source);
  // A source that is not a slider, or is this slider, gets only the base part copied above.
  if (from == nullptr || from == this) return;
  AssignRange(*from);
  BarPicture = from->BarPicture;
}

std::string TZanSlider::GetPictureNames() const { return PictureNamesWith(BarPicture); }

void TZanSlider::SetPosition(int32_t value) {
  const int32_t old = FPosition;
  FPosition = value;
  // Both tests read value, not FPosition, so when Max lies below Min a value under Min lands on
  // Min and one over Max lands on Max.
  if (value < Min) FPosition = Min;
  if (value > FMax) FPosition = FMax;
  if (FPosition != old) {
    if (TZanInterfaceEngine* engine = GetEngine()) engine->AddScript(Name(), OnChange);
  }
  // The linked widget is moved on every call, even when Position did not change.
  if (auto* grid = dynamic_cast<TZanGrid*>(FLinkedObject)) {
    grid->SetPosition(FPosition);
  } else if (auto* tree = dynamic_cast<TZanTree*>(FLinkedObject)) {
    tree->ScrollTo(FPosition);
  }
}

void TZanSlider::SetMax(int32_t value) {
  FMax = value;
  // The passed value is dropped when a grid is linked.
  if (const auto* grid = dynamic_cast<const TZanGrid*>(FLinkedObject)) FMax = grid->LastDataRow();
}

void TZanSlider::SetLinkedObjectName(const std::string& value) {
  TZanObject* found = FindLinkTarget(value);
  // An unknown name is still stored by FindLinkTarget, but the previous linked object stays.
  if (found == nullptr) return;
  if (auto* grid = dynamic_cast<TZanGrid*>(found)) {
    FLinkedObject = grid;
    grid->LinkSlider(this, Name());
    FMax = grid->LastDataRow();
  } else if (auto* tree = dynamic_cast<TZanTree*>(found)) {
    FLinkedObject = tree;
    tree->LinkSlider(this, Name());
    // Scrolling stops when the last row fills the view: 50 rows in total with 10 shown gives Max
    // 40.
    FMax = tree->Total() - tree->Filled();
  } else if (auto* widget = dynamic_cast<TZanInterfaceObject*>(found)) {
    // Kept, never moved: only grids and trees scroll.
    FLinkedObject = widget;
  }
}

// Vertically, both buttons take the up button's centred left, with up at the top edge and down at
// the bottom edge. Horizontally, they sit at the left and right ends, each centred on its own
// height.
void TZanSlider::PlaceButtons() {
  TButtonPlace up = SizedButton(*FUpButton);
  TButtonPlace down = SizedButton(*FDownButton);
  const int64_t x = AbsLeft();
  const int64_t y = AbsTop();
  if (Vertical()) {
    const int32_t left = Wrap(x + (int64_t{Width()} - up.Width) / 2);
    up.At = {left, Wrap(y)};
    down.At = {left, Wrap(y + Height() - down.Height)};
  } else {
    up.At = {Wrap(x), Wrap(y + (int64_t{Height()} - up.Height) / 2)};
    down.At = {Wrap(x + Width() - down.Width), Wrap(y + (int64_t{Height()} - down.Height) / 2)};
  }
  PutButtons(up, down);
}

// Track comes from the slider's picture size, not from Width or Height. A 200 track, a 20 thumb
// and a margin of 5 leave a travel of 170.
TZanSlider::TAxis TZanSlider::Axis() const {
  int32_t trackWidth = 0;
  int32_t trackHeight = 0;
  int32_t barWidth = 0;
  int32_t barHeight = 0;
  LookUpPictureSize(trackWidth, trackHeight);
  LookUpSizeOf(BarPicture, barWidth, barHeight);
  TAxis axis;
  axis.Track = Vertical() ? trackHeight : trackWidth;
  axis.Bar = Vertical() ? barHeight : barWidth;
  axis.Margin = Vertical() ? BarShiftTop : BarShiftLeft;
  axis.Travel = axis.Track - axis.Bar - 2 * axis.Margin;
  return axis;
}

int32_t TZanSlider::ThumbOffset() const {
  // An empty range puts the thumb at the start and avoids dividing by zero.
  if (FMax == Min) return 0;
  const TAxis axis = Axis();
  const long double ratio =
      static_cast<long double>(int64_t{FPosition} - Min) / static_cast<long double>(int64_t{FMax} - Min);
  // With Min 0, Max 100, Position 50, travel 170 and margin 5, this gives 5 + 85 = 90.
  return Saturate(axis.Margin + Nearest(ratio * axis.Travel));
}

void TZanSlider::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  // Only a left press inside the slider goes further; any earlier press or drag has already been
  // released by the base.
  if (!PressButtons(button == plat::TMouseButton::mbLeft, button, shift, x, y)) return;
  const int64_t offset = ThumbOffset();
  const auto [track, bar, margin, travel] = Axis();
  const bool vertical = Vertical();
  const int64_t start = vertical ? AbsTop() : AbsLeft();
  const int64_t s = start + (vertical ? PictureTop() : PictureLeft());
  const int64_t p = vertical ? y : x;
  const int64_t length = vertical ? Height() : Width();
  const int64_t upLength = vertical ? FUpButton->Height() : FUpButton->Width();
  const int64_t downLength = vertical ? FDownButton->Height() : FDownButton->Width();
  // The thumb's hit test includes both of its ends; grabbing the thumb leaves Position unchanged.
  if (s + offset <= p && p <= s + offset + bar) {
    FDragging = true;
    return;
  }
  // Each test reads the Position the one before left, and all use the offset from before them.
  if (s + margin <= p && p < s + offset) SetPosition(Saturate(int64_t{FPosition} - BigStep));
  if (s + offset + bar < p && p <= s + track - margin) SetPosition(Saturate(int64_t{FPosition} + BigStep));
  // The button zones are measured from the slider's edge, not the picture's, so a press can match
  // a page zone and a button zone and step twice.
  if (start <= p && p <= start + upLength) SetPosition(Saturate(int64_t{FPosition} - Step));
  if (start + length - downLength < p && p < start + length) SetPosition(Saturate(int64_t{FPosition} + Step));
}

void TZanSlider::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  if (!HoverButtons(shift, x, y)) return;
  // The drag needs the left button held, a grab on the thumb and a non-empty range.
  if (shift.Contains(plat::ssLeft) && FDragging && FMax != Min) DragTo(x, y);
}

void TZanSlider::DragTo(int32_t x, int32_t y) {
  const auto [track, bar, margin, travel] = Axis();
  // A zero travel or Step would divide by zero; the drag is refused as the input routing
  // reports a failed move.
  if (travel == 0 || Step == 0) {
    LogEngine().AddError("Exception error in [TZanInterfaceEngine.MouseMove]");
    return;
  }
  const long double scale = static_cast<long double>(travel) / static_cast<long double>(int64_t{FMax} - Min);
  // Subtracting half the thumb keeps the thumb's centre under the pointer.
  const int64_t along = Vertical() ? int64_t{y} - AbsTop() - PictureTop() - bar / 2 - margin
                                   : int64_t{x} - AbsLeft() - PictureLeft() - bar / 2 - margin;
  // With travel 170, Min 0 and Max 100, the scale is 1.7, so an along of 85 gives 50. Out-of-range
  // values are clamped by SetPosition.
  const int64_t value = Nearest(along / scale) + Min;
  // Snapping counts multiples of Step from 0, not from Min.
  SetPosition(Saturate(Nearest(static_cast<long double>(value) / Step) * Step));
}

// Any button's release ends the drag and releases both step buttons.
void TZanSlider::MouseUp(plat::TMouseButton, plat::TShiftState, int32_t, int32_t) { ReleaseButtons(); }

void TZanSlider::Draw(const std::string& target) {
  TZanInterfaceObject::Draw(target);
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr) return;
  // The mouse-over picture is only swapped in for drawing; its placement uses BarPicture's size.
  const std::string& thumb = FHovered ? MouseOverBarPicture : BarPicture;
  int32_t barWidth = 0;
  int32_t barHeight = 0;
  LookUpSizeOf(BarPicture, barWidth, barHeight);
  const int64_t offset = ThumbOffset();
  int64_t x = 0;
  int64_t y = 0;
  if (Vertical()) {
    // Across the track the thumb is centred on the slider and then shifted. Along the track,
    // offset already includes the margin.
    x = int64_t{AbsLeft()} + (int64_t{Width()} - barWidth) / 2 + BarShiftLeft;
    y = int64_t{AbsTop()} + PictureTop() + offset;
  } else {
    x = int64_t{AbsLeft()} + PictureLeft() + offset;
    y = int64_t{AbsTop()} + (int64_t{Height()} - barHeight) / 2 + BarShiftTop;
  }
  // An empty thumb picture draws nothing. The buttons are drawn afterwards, over the thumb.
  if (!thumb.empty()) graphic->Draw(thumb, Wrap(x), Wrap(y), target, PictureAlpha(), nullptr, 0, 0);
  DrawButtons(target);
}
