#include "interface/ZanSlider.h"

#include <algorithm>
#include <cmath>

#include "core/ZanLogEngine.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanSliderButton.h"
#include "interface/ZanTree.h"

namespace {

using ZanInterfaceDetail::Wrap;
using S = TZanSlider;

std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<S>("LinkedObjectName", K::String, &S::LinkedObjectName, &S::SetLinkedObjectName),
      Prop<S>("BarPicture", K::String, &S::BarPicture),
      Prop<S>("BarShiftLeft", K::Integer, &S::BarShiftLeft),
      Prop<S>("BarShiftTop", K::Integer, &S::BarShiftTop),
      Prop<S>("MouseOverBarPicture", K::String, &S::MouseOverBarPicture),
      Prop<S>("Max", K::Integer, &S::Max, &S::SetMax),
      Prop<S>("Min", K::Integer, &S::Min),
      Prop<S>("Step", K::Integer, &S::Step),
      Prop<S>("BigStep", K::Integer, &S::BigStep),
      Prop<S>("Orientation", K::Enumeration, &S::Orientation, &S::SetOrientation, {"trHorizontal", "trVertical"}),
      Prop<S>("Position", K::Integer, &S::Position, &S::SetPosition),
      Prop<S>("UpPicture", K::String, &S::UpPicture, &S::SetUpPicture),
      Prop<S>("UpMouseOverPicture", K::String, &S::UpMouseOverPicture, &S::SetUpMouseOverPicture),
      Prop<S>("UpMouseDownPicture", K::String, &S::UpMouseDownPicture, &S::SetUpMouseDownPicture),
      Prop<S>("DownPicture", K::String, &S::DownPicture, &S::SetDownPicture),
      Prop<S>("DownMouseOverPicture", K::String, &S::DownMouseOverPicture, &S::SetDownMouseOverPicture),
      Prop<S>("DownMouseDownPicture", K::String, &S::DownMouseDownPicture, &S::SetDownMouseDownPicture),
      Prop<S>("ButtonsSound", K::String, &S::ButtonsSound),
      Prop<S>("OnChange", K::String, &S::OnChange),
  };
}

// Nearest integer of an extended real, halves to even, held inside Integer.
int64_t Nearest(long double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int64_t>(std::nearbyint(std::clamp<long double>(value, INT32_MIN, INT32_MAX)));
}

int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

const TZanClassInfo& TZanSlider::StaticClass() {
  static const TZanClassInfo info("TZanSlider", &TZanInterfaceObject::StaticClass(), &CreateZanObject<TZanSlider>,
                                  Properties());
  return info;
}

TZanSlider::TZanSlider() : FUpButton(std::make_unique<TSliderButton>()), FDownButton(std::make_unique<TSliderButton>()) {}

TZanSlider::~TZanSlider() = default;

void TZanSlider::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanSlider*>(source);
  if (from == nullptr || from == this) return;
  FOrientation = from->FOrientation;
  FPosition = from->FPosition;
  FMax = from->FMax;
  Min = from->Min;
  Step = from->Step;
  BigStep = from->BigStep;
  MouseOverBarPicture = from->MouseOverBarPicture;
  BarPicture = from->BarPicture;
}

void TZanSlider::SetWidth(int32_t value) {
  TZanInterfaceObject::SetWidth(value);
  PlaceButtons();
}

void TZanSlider::Refresh() {
  TZanInterfaceObject::Refresh();
  PlaceButtons();
}

std::string TZanSlider::GetPictureNames() const {
  std::vector<std::string> names;
  for (const std::string* name : {&Picture(), &MouseOverBarPicture, &BarPicture}) {
    if (!name->empty()) names.push_back(*name);
  }
  for (const TZanLabel* button : {FUpButton.get(), FDownButton.get()}) {
    const std::string list = button->GetPictureNames();
    if (!list.empty()) names.push_back(list);
  }
  return ZanInterfaceDetail::JoinLines(names);
}

void TZanSlider::ForgetObject(const TZanObject* obj) {
  TZanInterfaceObject::ForgetObject(obj);
  if (FLinkedObject == obj) FLinkedObject = nullptr;
}

void TZanSlider::SetPosition(int32_t value) {
  const int32_t old = FPosition;
  FPosition = value;
  if (value < Min) FPosition = Min;
  if (value > FMax) FPosition = FMax;
  if (FPosition != old) {
    if (TZanInterfaceEngine* engine = GetEngine()) engine->AddScript(Name(), OnChange);
  }
  if (auto* grid = dynamic_cast<TZanGrid*>(FLinkedObject)) {
    grid->SetPosition(FPosition);
  } else if (auto* tree = dynamic_cast<TZanTree*>(FLinkedObject)) {
    tree->ScrollTo(FPosition);
  }
}

void TZanSlider::SetMax(int32_t value) {
  FMax = value;
  if (const auto* grid = dynamic_cast<const TZanGrid*>(FLinkedObject)) FMax = grid->LastDataRow();
}

void TZanSlider::SetLinkedObjectName(const std::string& value) {
  FLinkedObjectName = value;
  TZanEngine* engine = TZanObject::GetEngine();
  TZanObject* found = engine != nullptr ? engine->GetObjectByName(value) : nullptr;
  if (found == nullptr) return;
  if (auto* grid = dynamic_cast<TZanGrid*>(found)) {
    FLinkedObject = grid;
    grid->LinkSlider(this, Name());
    FMax = grid->LastDataRow();
  } else if (auto* tree = dynamic_cast<TZanTree*>(found)) {
    FLinkedObject = tree;
    tree->LinkSlider(this, Name());
    FMax = tree->Total() - tree->Filled();
  } else if (auto* widget = dynamic_cast<TZanInterfaceObject*>(found)) {
    // Kept, never moved: only grids and trees scroll.
    FLinkedObject = widget;
  }
}

void TZanSlider::SetOrientation(TTrackBarOrientation value) {
  FOrientation = value;
  PlaceButtons();
}

void TZanSlider::PlaceButtons() {
  TZanInterfaceEngine* engine = GetEngine();
  int32_t upWidth = 0;
  int32_t upHeight = 0;
  int32_t downWidth = 0;
  int32_t downHeight = 0;
  LookUpSizeOf(FUpButton->Picture(), upWidth, upHeight);
  LookUpSizeOf(FDownButton->Picture(), downWidth, downHeight);
  const int64_t x = AbsLeft();
  const int64_t y = AbsTop();
  TPoint up;
  TPoint down;
  if (Vertical()) {
    const int32_t left = Wrap(x + (int64_t{Width()} - upWidth) / 2);
    up = {left, Wrap(y)};
    down = {left, Wrap(y + Height() - downHeight)};
  } else {
    up = {Wrap(x), Wrap(y + (int64_t{Height()} - upHeight) / 2)};
    down = {Wrap(x + Width() - downWidth), Wrap(y + (int64_t{Height()} - downHeight) / 2)};
  }
  for (auto [button, width, height, at] : {std::tuple{FUpButton.get(), upWidth, upHeight, up},
                                           std::tuple{FDownButton.get(), downWidth, downHeight, down}}) {
    button->SetEngine(engine);
    button->SetPictureAlpha(PictureAlpha());
    button->SetWidth(width);
    button->SetHeight(height);
    button->SetAbsolutePosition(at.X, at.Y);
  }
}

int32_t TZanSlider::ThumbOffset() const {
  if (FMax == Min) return 0;
  int32_t trackWidth = 0;
  int32_t trackHeight = 0;
  int32_t barWidth = 0;
  int32_t barHeight = 0;
  LookUpPictureSize(trackWidth, trackHeight);
  LookUpSizeOf(BarPicture, barWidth, barHeight);
  const int64_t shift = Vertical() ? BarShiftTop : BarShiftLeft;
  const int64_t travel = Vertical() ? trackHeight - 2 * shift - barHeight : trackWidth - 2 * shift - barWidth;
  const long double ratio =
      static_cast<long double>(int64_t{FPosition} - Min) / static_cast<long double>(int64_t{FMax} - Min);
  return Saturate(shift + Nearest(ratio * travel));
}

void TZanSlider::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  FDragging = false;
  TSliderButton::Of(*FUpButton).Release();
  TSliderButton::Of(*FDownButton).Release();
  if (!Contains(x, y) || button != plat::TMouseButton::mbLeft) return;
  FUpButton->MouseDown(button, shift, x, y);
  FDownButton->MouseDown(button, shift, x, y);
  const int64_t offset = ThumbOffset();
  int32_t trackWidth = 0;
  int32_t trackHeight = 0;
  int32_t barWidth = 0;
  int32_t barHeight = 0;
  LookUpPictureSize(trackWidth, trackHeight);
  LookUpSizeOf(BarPicture, barWidth, barHeight);
  const bool vertical = Vertical();
  const int64_t start = vertical ? AbsTop() : AbsLeft();
  const int64_t s = start + (vertical ? PictureTop() : PictureLeft());
  const int64_t p = vertical ? y : x;
  const int64_t margin = vertical ? BarShiftTop : BarShiftLeft;
  const int64_t track = vertical ? trackHeight : trackWidth;
  const int64_t bar = vertical ? barHeight : barWidth;
  const int64_t length = vertical ? Height() : Width();
  const int64_t upLength = vertical ? FUpButton->Height() : FUpButton->Width();
  const int64_t downLength = vertical ? FDownButton->Height() : FDownButton->Width();
  if (s + offset <= p && p <= s + offset + bar) {
    FDragging = true;
    return;
  }
  // Each test reads the Position the one before left, and all use the offset from before them.
  if (s + margin <= p && p < s + offset) SetPosition(Saturate(int64_t{FPosition} - BigStep));
  if (s + offset + bar < p && p <= s + track - margin) SetPosition(Saturate(int64_t{FPosition} + BigStep));
  if (start <= p && p <= start + upLength) SetPosition(Saturate(int64_t{FPosition} - Step));
  if (start + length - downLength < p && p < start + length) SetPosition(Saturate(int64_t{FPosition} + Step));
}

void TZanSlider::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  TSliderButton::Of(*FUpButton).Unhover();
  TSliderButton::Of(*FDownButton).Unhover();
  if (!FDragging && !Contains(x, y)) {
    FHovered = false;
    return;
  }
  FHovered = true;
  FUpButton->MouseMove(shift, x, y);
  FDownButton->MouseMove(shift, x, y);
  if (shift.Contains(plat::ssLeft) && FDragging && FMax != Min) DragTo(x, y);
}

void TZanSlider::DragTo(int32_t x, int32_t y) {
  int32_t trackWidth = 0;
  int32_t trackHeight = 0;
  int32_t barWidth = 0;
  int32_t barHeight = 0;
  LookUpPictureSize(trackWidth, trackHeight);
  LookUpSizeOf(BarPicture, barWidth, barHeight);
  const bool vertical = Vertical();
  const int64_t margin = vertical ? BarShiftTop : BarShiftLeft;
  const int64_t travel = vertical ? int64_t{trackHeight} - barHeight - 2 * margin : int64_t{trackWidth} - barWidth - 2 * margin;
  // A zero travel or Step would divide by zero; the drag is refused as the input routing
  // reports a failed move.
  if (travel == 0 || Step == 0) {
    LogEngine().AddError("Exception error in [TZanInterfaceEngine.MouseMove]");
    return;
  }
  const long double scale = static_cast<long double>(travel) / static_cast<long double>(int64_t{FMax} - Min);
  const int64_t along = vertical ? int64_t{y} - AbsTop() - PictureTop() - barHeight / 2 - margin
                                 : int64_t{x} - AbsLeft() - PictureLeft() - barWidth / 2 - margin;
  const int64_t value = Nearest(along / scale) + Min;
  // Snapping counts multiples of Step from 0, not from Min.
  SetPosition(Saturate(Nearest(static_cast<long double>(value) / Step) * Step));
}

void TZanSlider::MouseUp(plat::TMouseButton, plat::TShiftState, int32_t, int32_t) {
  FDragging = false;
  TSliderButton::Of(*FUpButton).Release();
  TSliderButton::Of(*FDownButton).Release();
}

void TZanSlider::Draw(const std::string& target) {
  TZanInterfaceObject::Draw(target);
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr) return;
  const std::string& thumb = FHovered ? MouseOverBarPicture : BarPicture;
  int32_t barWidth = 0;
  int32_t barHeight = 0;
  LookUpSizeOf(BarPicture, barWidth, barHeight);
  const int64_t offset = ThumbOffset();
  int64_t x = 0;
  int64_t y = 0;
  if (Vertical()) {
    x = int64_t{AbsLeft()} + (int64_t{Width()} - barWidth) / 2 + BarShiftLeft;
    y = int64_t{AbsTop()} + PictureTop() + offset;
  } else {
    x = int64_t{AbsLeft()} + PictureLeft() + offset;
    y = int64_t{AbsTop()} + (int64_t{Height()} - barHeight) / 2 + BarShiftTop;
  }
  if (!thumb.empty()) graphic->Draw(thumb, Wrap(x), Wrap(y), target, PictureAlpha(), nullptr, 0, 0);
  if (!FUpButton->Picture().empty()) FUpButton->Draw(target);
  if (!FDownButton->Picture().empty()) FDownButton->Draw(target);
}

const std::string& TZanSlider::UpPicture() const { return FUpButton->Picture(); }
void TZanSlider::SetUpPicture(const std::string& value) {
  FUpButton->SetPicture(value);
  PlaceButtons();
}
const std::string& TZanSlider::UpMouseOverPicture() const { return FUpButton->MouseOverPicture(); }
void TZanSlider::SetUpMouseOverPicture(const std::string& value) { FUpButton->SetMouseOverPicture(value); }
const std::string& TZanSlider::UpMouseDownPicture() const { return FUpButton->MouseDownPicture; }
void TZanSlider::SetUpMouseDownPicture(const std::string& value) { FUpButton->MouseDownPicture = value; }
const std::string& TZanSlider::DownPicture() const { return FDownButton->Picture(); }
void TZanSlider::SetDownPicture(const std::string& value) {
  FDownButton->SetPicture(value);
  PlaceButtons();
}
const std::string& TZanSlider::DownMouseOverPicture() const { return FDownButton->MouseOverPicture(); }
void TZanSlider::SetDownMouseOverPicture(const std::string& value) { FDownButton->SetMouseOverPicture(value); }
const std::string& TZanSlider::DownMouseDownPicture() const { return FDownButton->MouseDownPicture; }
void TZanSlider::SetDownMouseDownPicture(const std::string& value) { FDownButton->MouseDownPicture = value; }
