/*
 * Holds what sliders share: the two owned step-button labels, the range fields and a non-owned
 * linked widget, which is cleared when that object is forgotten. Width, refresh, orientation and
 * step-picture changes call the derived PlaceButtons, which sizes each button with SizedButton and
 * hands it to PutButtons. Derived mouse handlers call PressButtons on a press and HoverButtons on
 * a move, and ReleaseButtons ends both the buttons' states and any drag.
 */
#include "interface/ZanSliderBase.h"

#include <vector>

#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"

namespace {

// The step button: a label whose pressed and hovered states its slider clears.
class TSliderButton : public TZanLabel {
public:
  void Release() {
    SetPressed(false);
    StoreMouseOver(false);
  }
  void Unhover() { StoreMouseOver(false); }

  // The static downcast holds only for the two buttons the constructor makes as TSliderButton.
  static TSliderButton& Of(TZanLabel& label) { return static_cast<TSliderButton&>(label); }
};

}  // namespace

TZanSliderBase::TZanSliderBase()
    : FUpButton(std::make_unique<TSliderButton>()), FDownButton(std::make_unique<TSliderButton>()) {}

TZanSliderBase::~TZanSliderBase() = default;

void TZanSliderBase::SetWidth(int32_t value) {
  TZanInterfaceObject::SetWidth(value);
  // Placement depends on the width, so the buttons are placed again.
  PlaceButtons();
}

void TZanSliderBase::Refresh() {
  TZanInterfaceObject::Refresh();
  PlaceButtons();
}

void TZanSliderBase::ForgetObject(const TZanObject* obj) {
  TZanInterfaceObject::ForgetObject(obj);
  // Only the pointer is cleared; the linked name stays.
  if (FLinkedObject == obj) FLinkedObject = nullptr;
}

void TZanSliderBase::DropPress() { ReleaseButtons(); }

void TZanSliderBase::SetOrientation(TTrackBarOrientation value) {
  FOrientation = value;
  PlaceButtons();
}

// Fields are copied directly, not through the setters, so no OnChange is queued, the buttons are
// not placed again and the link is not copied.
void TZanSliderBase::AssignRange(const TZanSliderBase& from) {
  FOrientation = from.FOrientation;
  FPosition = from.FPosition;
  FMax = from.FMax;
  Min = from.Min;
  Step = from.Step;
  BigStep = from.BigStep;
  MouseOverBarPicture = from.MouseOverBarPicture;
}

std::string TZanSliderBase::PictureNamesWith(const std::string& thumb) const {
  std::vector<std::string> names;
  // The order is: track picture, hovered thumb, thumb, then each button's own list. Empty names
  // are skipped.
  for (const std::string* name : {&Picture(), &MouseOverBarPicture, &thumb}) {
    if (!name->empty()) names.push_back(*name);
  }
  for (const TZanLabel* button : {FUpButton.get(), FDownButton.get()}) {
    const std::string list = button->GetPictureNames();
    if (!list.empty()) names.push_back(list);
  }
  return ZanInterfaceDetail::JoinLines(names);
}

TZanObject* TZanSliderBase::FindLinkTarget(const std::string& name) {
  // The name is stored before the lookup, so it is kept even when no target is found.
  FLinkedObjectName = name;
  return ZanInterfaceDetail::LinkTarget(*this, name);
}

TZanSliderBase::TButtonPlace TZanSliderBase::SizedButton(const TZanLabel& button) const {
  TButtonPlace place;
  // Only the size is set here; the caller fills in At.
  LookUpSizeOf(button.Picture(), place.Width, place.Height);
  return place;
}

void TZanSliderBase::PutButtons(const TButtonPlace& up, const TButtonPlace& down) {
  for (const auto& [button, place] : {std::pair{FUpButton.get(), up}, std::pair{FDownButton.get(), down}}) {
    // Each placement also passes the slider's engine and alpha down to the buttons.
    button->SetEngine(GetEngine());
    button->SetPictureAlpha(PictureAlpha());
    button->SetWidth(place.Width);
    button->SetHeight(place.Height);
    button->SetAbsolutePosition(place.At.X, place.At.Y);
  }
}

bool TZanSliderBase::PressButtons(bool accepted, plat::TMouseButton button, plat::TShiftState shift, int32_t x,
                                  int32_t y) {
  // Releasing first ends any earlier press or drag even when this press is refused.
  ReleaseButtons();
  if (!Contains(x, y) || !accepted) return false;
  FUpButton->MouseDown(button, shift, x, y);
  FDownButton->MouseDown(button, shift, x, y);
  return true;
}

bool TZanSliderBase::HoverButtons(plat::TShiftState shift, int32_t x, int32_t y) {
  // Hover is cleared on every move. While dragging, a pointer outside the slider still counts as
  // hovering, so the drag goes on.
  TSliderButton::Of(*FUpButton).Unhover();
  TSliderButton::Of(*FDownButton).Unhover();
  if (!FDragging && !Contains(x, y)) {
    FHovered = false;
    return false;
  }
  FHovered = true;
  FUpButton->MouseMove(shift, x, y);
  FDownButton->MouseMove(shift, x, y);
  return true;
}

void TZanSliderBase::ReleaseButtons() {
  FDragging = false;
  TSliderButton::Of(*FUpButton).Release();
  TSliderButton::Of(*FDownButton).Release();
}

void TZanSliderBase::DrawButtons(const std::string& target) {
  // A button without a picture is not drawn, though it is still placed and still takes presses.
  if (!FUpButton->Picture().empty()) FUpButton->Draw(target);
  if (!FDownButton->Picture().empty()) FDownButton->Draw(target);
}

const std::string& TZanSliderBase::UpPicture() const { return FUpButton->Picture(); }
void TZanSliderBase::SetUpPicture(const std::string& value) {
  FUpButton->SetPicture(value);
  // Only the main picture sets a button's size, so only these two setters place the buttons again.
  PlaceButtons();
}
const std::string& TZanSliderBase::DownPicture() const { return FDownButton->Picture(); }
void TZanSliderBase::SetDownPicture(const std::string& value) {
  FDownButton->SetPicture(value);
  PlaceButtons();
}
const std::string& TZanSliderBase::UpMouseOverPicture() const { return FUpButton->MouseOverPicture(); }
void TZanSliderBase::SetUpMouseOverPicture(const std::string& value) { FUpButton->SetMouseOverPicture(value); }
const std::string& TZanSliderBase::DownMouseOverPicture() const { return FDownButton->MouseOverPicture(); }
void TZanSliderBase::SetDownMouseOverPicture(const std::string& value) { FDownButton->SetMouseOverPicture(value); }
const std::string& TZanSliderBase::UpMouseDownPicture() const { return FUpButton->MouseDownPicture; }
void TZanSliderBase::SetUpMouseDownPicture(const std::string& value) { FUpButton->MouseDownPicture = value; }
const std::string& TZanSliderBase::DownMouseDownPicture() const { return FDownButton->MouseDownPicture; }
void TZanSliderBase::SetDownMouseDownPicture(const std::string& value) { FDownButton->MouseDownPicture = value; }
