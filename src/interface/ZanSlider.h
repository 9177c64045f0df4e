// TZanSlider, the scroll bar: a track, a thumb placed by Position between Min and Max and two
// step buttons; linked by name to a grid or a tree it scrolls them. The buttons are owned, the
// linked widget is not.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interface/ZanInterfaceObject.h"

class TZanLabel;

enum class TTrackBarOrientation : uint8_t { trHorizontal, trVertical };

class TZanSlider : public TZanInterfaceObject {
public:
  TZanSlider();
  ~TZanSlider() override;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The base part, then Orientation, Position, Max, Min, Step, BigStep and the thumb pictures.
  void Assign(const TZanObject* source) override;
  void SetWidth(int32_t value) override;
  std::string GetPictureNames() const override;
  void Refresh() override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void Draw(const std::string& target) override;
  void ForgetObject(const TZanObject* obj) override;

  // Clamps to Min and Max, queues OnChange on a change, then moves the linked grid or tree.
  void SetPosition(int32_t value);
  // A linked grid decides Max: its last cursor row.
  void SetMax(int32_t value);
  void SetLinkedObjectName(const std::string& value);
  void SetOrientation(TTrackBarOrientation value);
  // Sizes the buttons to their pictures and puts them at the ends of the track.
  void PlaceButtons();
  // Where the thumb lies along the track, from the track's start.
  int32_t ThumbOffset() const;

  // What a linked grid or tree writes without the writers' effects.
  void StoreMax(int32_t value) { FMax = value; }
  void StorePosition(int32_t value) { FPosition = value; }
  void StoreLink(TZanInterfaceObject* object, const std::string& name) {
    FLinkedObject = object;
    FLinkedObjectName = name;
  }

  int32_t Position() const { return FPosition; }
  int32_t Max() const { return FMax; }
  TTrackBarOrientation Orientation() const { return FOrientation; }
  const std::string& LinkedObjectName() const { return FLinkedObjectName; }
  TZanInterfaceObject* LinkedObject() const { return FLinkedObject; }
  bool Dragging() const { return FDragging; }
  bool Hovered() const { return FHovered; }
  TZanLabel& UpButton() const { return *FUpButton; }
  TZanLabel& DownButton() const { return *FDownButton; }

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
  std::string BarPicture;  // its size is the thumb's in every computation
  int32_t BarShiftLeft = 0;
  int32_t BarShiftTop = 0;
  int32_t Step = 0;
  int32_t BigStep = 0;
  std::string ButtonsSound;  // kept, not used
  std::string OnChange;

private:
  bool Vertical() const { return FOrientation == TTrackBarOrientation::trVertical; }
  void DragTo(int32_t x, int32_t y);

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
