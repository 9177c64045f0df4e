// TZanSliderPlus, the proportional scroll bar of the plus grid: a thumb as long as the grid's
// page is large against all its rows, moving between precomputed pixel stops, one per first
// visible row, and hiding itself when every row fits. The buttons are owned; the linked grid
// is not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/ZanSliderBase.h"

class TZanSliderPlus : public TZanSliderBase {
public:
  // More stops than this (a damaged size) are cut off with an error in the log.
  static constexpr int64_t MaxStops = 65536;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The base part, then Orientation, Position, Max, Min, Step, BigStep, the thumb pictures and
  // the six button pictures.
  void Assign(const TZanObject* source) override;
  std::string GetPictureNames() const override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  // The drag let go of without a release settles the thumb as the release does.
  void DropPress() override;
  void Draw(const std::string& target) override;

  // From the linked grid: the rows it shows at once. Rebuilds the stops unless rows is the
  // current page size; every row fitting hides the slider.
  void SetPageSize(int32_t rows);
  // The first visible row handed to the linked grid, limited to 0 .. Max - PageSize.
  void SetScroll(int32_t value);
  // Position is the thumb's stop; it scrolls the linked grid to the stop's row.
  void SetPosition(int32_t value);
  // From the linked grid after it scrolled itself: puts the thumb on the row's stop.
  void SyncToRow(int32_t row);
  // A linked grid plus decides Max by its rows.
  void SetMax(int32_t value);
  // Links a grid plus or a tree both ways and any other widget one way; the grid or tree linked
  // before lets go of the slider.
  void SetLinkedObjectName(const std::string& value);
  void PlaceButtons() override;

  // What a linked grid writes without the writers' effects.
  void StorePageSize(int32_t value) { FPageSize = value; }
  void StoreLink(TZanInterfaceObject* object) { FLinkedObject = object; }

  int32_t ScrollPos() const { return FScrollPos; }
  int32_t PageSize() const { return FPageSize; }
  int32_t ThumbLength() const { return FThumbLength; }
  int32_t PixelsPerRow() const { return FPixelsPerRow; }
  int32_t ThumbY() const { return FThumbY; }
  const std::vector<int32_t>& Stops() const { return FStops; }
  const std::string& ThumbPicture() const { return FThumbPicture; }

  const std::string& BarPicture() const { return FBarPicture; }
  void SetBarPicture(const std::string& value);
  int32_t BarMinHeight() const { return FBarMinHeight; }
  void SetBarMinHeight(int32_t value);
  int32_t BarShiftLeft() const { return FBarShiftLeft; }
  void SetBarShiftLeft(int32_t value);
  int32_t BarShiftTop() const { return FBarShiftTop; }
  void SetBarShiftTop(int32_t value);
  int32_t UpShiftLeft() const { return FUpShiftLeft; }
  void SetUpShiftLeft(int32_t value);
  int32_t UpShiftTop() const { return FUpShiftTop; }
  void SetUpShiftTop(int32_t value);
  int32_t DownShiftLeft() const { return FDownShiftLeft; }
  void SetDownShiftLeft(int32_t value);
  int32_t DownShiftTop() const { return FDownShiftTop; }
  void SetDownShiftTop(int32_t value);

  // Here Min is read only by a drag (none while Max equals Min), Step and BigStep count rows,
  // and OnChange is kept but never queued.

private:
  bool OverThumb(int32_t x, int32_t y) const;
  void ReleaseLink();
  void PressTrack(int32_t y);
  void DragTo(int32_t y);
  // The stop nearest the thumb while dragging; -1 when none matches.
  int32_t StopNearThumb() const;
  void SnapThumb();
  void BuildProportionalStops(int64_t top, int64_t downTop);
  void BuildFineStops(int64_t top, int64_t downTop);

  int32_t FScrollPos = 0;
  std::string FBarPicture;
  int32_t FBarShiftLeft = 0;
  int32_t FBarShiftTop = 0;
  int32_t FThumbLength = 0;
  int32_t FPageSize = 0;
  int32_t FBarWidth = 0;
  int32_t FBarHeight = 0;
  int32_t FUpShiftLeft = 0;
  int32_t FUpShiftTop = 0;
  int32_t FDownShiftLeft = 0;
  int32_t FDownShiftTop = 0;
  std::string FThumbPicture;
  int32_t FPixelsPerRow = 0;  // 0 while every row fits, 1 in the fine mode
  int32_t FGrabX = 0;
  int32_t FGrabY = 0;
  std::vector<int32_t> FStops;  // absolute Y of the thumb's top at each stop, ascending
  int32_t FThumbY = 0;
  int32_t FThumbStart = 0;
  int32_t FDragY = 0;
  int32_t FBarMinHeight = 0;
};
