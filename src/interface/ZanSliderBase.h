// TZanSliderBase, what the scroll bar and the proportional scroll bar share: a track with two
// step buttons it owns at its ends, the link by name to the widget it scrolls (not owned), the
// range and the press, hover and drag state. The interface file knows only the two sliders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interface/ZanInterfaceObject.h"

class TZanLabel;

enum class TTrackBarOrientation : uint8_t { trHorizontal, trVertical };

class TZanSliderBase : public TZanInterfaceObject {
public:
  TZanSliderBase();
  ~TZanSliderBase() override;

  // Both run PlaceButtons after the base part.
  void SetWidth(int32_t value) override;
  void Refresh() override;
  void ForgetObject(const TZanObject* obj) override;
  // Ends a drag and lets go of both buttons.
  void DropPress() override;

  void SetOrientation(TTrackBarOrientation value);
  // Sizes the buttons to their pictures and puts them at the ends of the track.
  virtual void PlaceButtons() = 0;

  // What a linked widget writes without the writers' effects.
  void StoreMax(int32_t value) { FMax = value; }

  int32_t Position() const { return FPosition; }
  int32_t Max() const { return FMax; }
  TTrackBarOrientation Orientation() const { return FOrientation; }
  const std::string& LinkedObjectName() const { return FLinkedObjectName; }
  TZanInterfaceObject* LinkedObject() const { return FLinkedObject; }
  bool Dragging() const { return FDragging; }
  bool Hovered() const { return FHovered; }
  TZanLabel& UpButton() const { return *FUpButton; }
  TZanLabel& DownButton() const { return *FDownButton; }

  // The buttons' pictures; a new normal picture places the buttons again.
  const std::string& UpPicture() const;
  void SetUpPicture(const std::string& value);
  const std::string& UpMouseOverPicture() const;
  void SetUpMouseOverPicture(const std::string& value);
  const std::string& UpMouseDownPicture() const;
  void SetUpMouseDownPicture(const std::string& value);
  const std::string& DownPicture() const;
  void SetDownPicture(const std::string& value);
  const std::string& DownMouseOverPicture() const;
  void SetDownMouseOverPicture(const std::string& value);
  const std::string& DownMouseDownPicture() const;
  void SetDownMouseDownPicture(const std::string& value);

  int32_t Min = 0;
  std::string MouseOverBarPicture;
  int32_t Step = 0;     // a button press's step
  int32_t BigStep = 0;  // a press on the track's step
  std::string ButtonsSound;  // kept, not used
  std::string OnChange;

protected:
  // A button's size and where its top left corner goes.
  struct TButtonPlace {
    int32_t Width = 0;
    int32_t Height = 0;
    TPoint At;
  };

  bool Vertical() const { return FOrientation == TTrackBarOrientation::trVertical; }
  // Orientation, Position, Max, Min, Step, BigStep and MouseOverBarPicture of another slider.
  void AssignRange(const TZanSliderBase& from);
  // The slider's own pictures with the thumb's, then the buttons'.
  std::string PictureNamesWith(const std::string& thumb) const;
  // Remembers the name and returns the widget of that name, nullptr when there is none yet.
  TZanObject* FindLinkTarget(const std::string& name);
  // The size of the button's picture; At is left for the caller.
  TButtonPlace SizedButton(const TZanLabel& button) const;
  // Gives both buttons the slider's engine and picture alpha, their sizes and their places.
  void PutButtons(const TButtonPlace& up, const TButtonPlace& down);
  // Ends a drag and lets go of both buttons; then a press inside that the slider accepts reaches
  // both buttons. False when the press goes no further.
  bool PressButtons(bool accepted, plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y);
  // Unhovers both buttons; the pointer inside (or a drag) hovers the slider and reaches both
  // buttons. False when the pointer is elsewhere.
  bool HoverButtons(plat::TShiftState shift, int32_t x, int32_t y);
  // Ends a drag and lets go of both buttons.
  void ReleaseButtons();
  // Each button that has a picture.
  void DrawButtons(const std::string& target);

  TZanInterfaceObject* FLinkedObject = nullptr;
  std::string FLinkedObjectName;
  bool FDragging = false;
  bool FHovered = false;
  TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
  int32_t FPosition = 0;
  int32_t FMax = 0;
  std::unique_ptr<TZanLabel> FUpButton;
  std::unique_ptr<TZanLabel> FDownButton;
};
