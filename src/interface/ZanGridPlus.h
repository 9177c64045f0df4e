// TZanGridPlus, the fuller twin of the grid: the same columns, cells and lists, plus coloured
// cell backgrounds, highlighting of the row under the pointer per cell, a cursor bar of its own
// colour and a proportional scroll bar (TZanSliderPlus) that it drives. Its Position is the
// first visible row; the cursor row is apart. The slider is not owned.
#pragma once

#include <cstdint>
#include <string>

#include "interface/ZanGrid.h"

class TZanSliderPlus;

class TZanGridPlus : public TZanGridBase {
public:
  TZanGridPlus() = default;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  void Refresh() override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) override;
  void Draw(const std::string& target) override;
  void ForgetObject(const TZanObject* obj) override;
  // A linked slider's Max follows the one rule of SliderMax; the cursor stays.
  void SetFixedRow(bool value) override;

  // The first visible row, limited by the rows that fit; the slider follows.
  void SetPosition(int32_t value);
  // The same from the slider while it scrolls: the slider is not called back.
  void ScrollTo(int32_t row);
  // Links only a slider plus; another object is logged and left unlinked.
  void SetLinkedObjectName(const std::string& value);
  // Called by a slider plus that links itself to this grid.
  void LinkSlider(TZanSliderPlus* slider, const std::string& name) {
    FLinkedSlider = slider;
    FLinkedObjectName = name;
  }
  // Called by that slider when it links itself to another object.
  void UnlinkSlider(const TZanSliderPlus* slider) {
    if (FLinkedSlider != slider) return;
    FLinkedSlider = nullptr;
    FLinkedObjectName.clear();
  }
  // The rows a linked slider scrolls over: RowCount - 1 with FixedRow, else RowCount.
  int32_t SliderMax() const;
  // Rows that fit (the header taken off), limited to RowCount.
  int32_t ShownRows() const;
  void SetCursorHeight(int32_t value);

  int32_t Position() const { return FPosition; }
  int32_t CursorRow() const { return FCursorRow; }
  void SetCursorRow(int32_t value) { FCursorRow = value; }
  // Rows shown, as the last Refresh or Draw counted them.
  int32_t VisibleRows() const { return FVisibleRows; }
  int32_t CursorHeight() const { return FCursorHeight; }
  const std::string& LinkedObjectName() const { return FLinkedObjectName; }
  TZanSliderPlus* LinkedSlider() const { return FLinkedSlider; }

  bool Cursor = false;  // a cursor bar instead of cell backgrounds
  int32_t CursorColor = 0;
  uint8_t CursorAlpha = 0;
  int32_t CursorTextColor = 0;

protected:
  void CellsAppended() override;
  bool TakesColourAttributes() const override { return true; }
  void DrawCell(const TCell& cell, int32_t columnWidth, bool header, bool hovered, int64_t x, int64_t y,
                const std::string& target) override;

private:
  // Rows that fit without the header taken off; 0 while RowsHeight is 0 or less.
  int32_t PageRows() const;
  int32_t LimitedPosition(int64_t row) const;
  void MoveByKey(uint16_t key) override;
  // The keys' moves as such, from a scroll and a cursor in range.
  void StepForKey(uint16_t key);
  // The scroll within its pages and the cursor on a row (0 when there is none).
  void KeepInRange();
  void MoveCursorByKey(uint16_t key, int32_t rows, int32_t shown);
  void TellSlider() override;

  TZanSliderPlus* FLinkedSlider = nullptr;
  std::string FLinkedObjectName;
  int32_t FCursorRow = 0;
  int32_t FPosition = 0;
  int32_t FVisibleRows = 0;
  int32_t FCursorHeight = 0;
  int32_t FDrawingRow = 0;
};
