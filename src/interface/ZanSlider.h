// TZanSlider, the scroll bar: a track, a thumb placed by Position between Min and Max and two
// step buttons; linked by name to a grid or a tree it scrolls them. The buttons are owned, the
// linked widget is not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "interface/ZanSliderBase.h"

class TZanSlider : public TZanSliderBase {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The base part, then Orientation, Position, Max, Min, Step, BigStep and the thumb pictures.
  void Assign(const TZanObject* source) override;
  std::string GetPictureNames() const override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void Draw(const std::string& target) override;

  // Clamps to Min and Max, queues OnChange on a change, then moves the linked grid or tree.
  void SetPosition(int32_t value);
  // A linked grid decides Max: its last cursor row.
  void SetMax(int32_t value);
  void SetLinkedObjectName(const std::string& value);
  void PlaceButtons() override;
  // Where the thumb lies along the track, from the track's start.
  int32_t ThumbOffset() const;

  // What a linked grid or tree writes without the writers' effects.
  void StorePosition(int32_t value) { FPosition = value; }
  // Where a linked grid's cursor went: the thumb follows, held to Min and Max (Min when the grid
  // has no rows and Max lies below it), with no OnChange and no move of the grid back.
  void FollowPosition(int32_t value) { FPosition = std::max(std::min(value, FMax), Min); }
  void StoreLink(TZanInterfaceObject* object, const std::string& name) {
    FLinkedObject = object;
    FLinkedObjectName = name;
  }

  std::string BarPicture;  // its size is the thumb's in every computation
  int32_t BarShiftLeft = 0;
  int32_t BarShiftTop = 0;

private:
  // Lengths along the slider's orientation: the track picture, the thumb, the margin at each
  // end of the track, and what is left for the thumb to travel.
  struct TAxis {
    int64_t Track = 0;
    int64_t Bar = 0;
    int64_t Margin = 0;
    int64_t Travel = 0;
  };
  TAxis Axis() const;
  void DragTo(int32_t x, int32_t y);
};
