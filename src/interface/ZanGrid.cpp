/*
 * Implements TZanGrid's cursor, scrolling, slider link and drawing on top of TZanGridBase's cell
 * lists. FPosition is the cursor's data row and FTopRow the first data row shown. The keys and the
 * wheel pass through KeepCursorInRange before and after each step, while SetPosition and MouseDown
 * set rows without those bounds. A linked slider gets LastDataRow as its Max and follows
 * FPosition. Draw adds the cursor picture, the header row and the visible data rows over the base
 * drawing.
 */
#include "interface/ZanGrid.h"

#include <algorithm>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanGridProperties.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanSlider.h"

namespace {

using ZanInterfaceDetail::Wrap;

std::vector<TZanPropInfo> Properties() { return GridProperties<TZanGrid>(); }

}  // namespace
const TZanClassInfo& TZanGrid::StaticClass() {
  static const TZanClassInfo info("TZanGrid", &TZanFocusedObject::StaticClass(), &CreateZanObject<TZanGrid>,
                                  Properties());
  return info;
}

void TZanGrid::ForgetObject(const TZanObject* obj) {
  TZanGridBase::ForgetObject(obj);
  // The slider is not owned, so a forgotten slider must not be reached later through this pointer.
  if (FLinkedSlider == obj) FLinkedSlider = nullptr;
}

void TZanGrid::ClearRows() {
  // A FixedRow grid keeps its first ColumnCount cells, the header; min stops resize from growing
  // the list. With 3 columns and 12 cells, 3 cells are left.
  FCells.resize(FFixedRow ? std::min(FCells.size(), static_cast<size_t>(std::max(FColumnCount, 0))) : 0);
  FRowCount = FFixedRow ? 1 : 0;
  FTopRow = 0;
  FPosition = 0;
  if (FLinkedSlider != nullptr) FLinkedSlider->StorePosition(0);
  // The thumb's scale follows the rows left, as it follows the rows appended.
  SetSliderMax();
}

void TZanGrid::SetFixedRow(bool value) {
  FFixedRow = value;
  SetSliderMax();
  if (FFixedRow && FPosition > FTopRow) --FPosition;
  if (FLinkedSlider != nullptr) FLinkedSlider->FollowPosition(FPosition);
}

void TZanGrid::SetLinkedObjectName(const std::string& value) {
  FLinkedObjectName = value;
  // With no target found, the name is kept and the current link stays as it was.
  TZanObject* found = ZanInterfaceDetail::LinkTarget(*this, value);
  if (found == nullptr) return;
  auto* slider = dynamic_cast<TZanSlider*>(found);
  if (slider == nullptr) {
    LogEngine().AddWarning("TZanGrid.SetLinkedObjectName(" + Name() + ") - " + value + " is not a slider!");
    return;
  }
  FLinkedSlider = slider;
  SetSliderMax();
  // The slider gets this grid as its link and keeps its own linked name.
  slider->StoreLink(this, slider->LinkedObjectName());
}

void TZanGrid::SetSliderMax() {
  if (FLinkedSlider != nullptr) FLinkedSlider->StoreMax(LastDataRow());
}

// With FixedRow and 10 rows there are 9 data rows, 0 .. 8. An empty grid without FixedRow gives
// -1.
int32_t TZanGrid::LastDataRow() const { return FFixedRow ? FRowCount - 2 : FRowCount - 1; }

int32_t TZanGrid::VisibleRows() const {
  const int32_t dataRows = FFixedRow ? FRowCount - 1 : FRowCount;
  // A FixedRow grid with RowCount 0 has -1 data rows, which clamps to 0.
  return std::max(0, std::min(RowsThatFit(), dataRows));
}

void TZanGrid::GetSelectedText(std::string& text) const {
  text.clear();
  if (FPosition >= 0 && static_cast<size_t>(FPosition) < FCells.size()) text = Utf16ToUtf8(FCells[FPosition].DisplayText);
}

void TZanGrid::TellSlider() {
  if (FLinkedSlider != nullptr) FLinkedSlider->SetPosition(FPosition);
}

void TZanGrid::SetPosition(int32_t value) {
  // Without a row height the call does nothing, and no event is queued.
  if (RowsHeight <= 0) return;
  const int32_t old = FPosition;
  const int64_t visible = VisibleRows();
  if (value < old) {
    if (FTopRow > 0 && value < FTopRow) FTopRow = value;
    // Moving up scrolls only when value is above the top row. The cursor then moves only if it
    // sits below the top row: from 0 with top 0, a value of -1 leaves the cursor at 0.
    if (old > FTopRow) FPosition = value;
  } else {
    // Value becomes the bottom shown row: with value 12, 5 visible rows and top 0, the top becomes
    // 8.
    if (value >= FTopRow + visible) FTopRow = Wrap(int64_t{value} - visible + 1);
    FPosition = value;
  }
  // The game selects rows too (the players list opens on the current player): the thumb shows
  // the cursor's place whoever moved it.
  if (FLinkedSlider != nullptr) FLinkedSlider->FollowPosition(FPosition);
  // The event's sound plays only when the cursor really moved.
  QueueMouseDown(FPosition != old);
}

int32_t TZanGrid::KeyPage() const { return std::max(VisibleRows(), 1); }

void TZanGrid::MoveDown() {
  const int64_t visible = KeyPage();
  // The view scrolls one row when the cursor is on the bottom shown row and is not the last data
  // row. With top 0, a page of 5, cursor 4 and last row 9, the top becomes 1 and the cursor 5. On
  // the last row nothing moves.
  if (FPosition < LastDataRow() && FPosition == FTopRow + visible - 1) ++FTopRow;
  if (int64_t{FPosition} - FTopRow < visible - 1) ++FPosition;
}

void TZanGrid::MoveUp() {
  if (FTopRow > 0 && FPosition == FTopRow) --FTopRow;
  if (FPosition > FTopRow) --FPosition;
}

// The interface file and SetPosition may put the cursor on any row at all, even past the last
// one; a key or the wheel starts from the nearest row that exists and ends on one, shown.
void TZanGrid::KeepCursorInRange() {
  const int32_t last = std::max(LastDataRow(), 0);
  const int32_t page = KeyPage();
  FPosition = std::clamp(FPosition, 0, last);
  const int32_t lowestTop = std::max(FPosition - page + 1, 0);
  // With last 9, page 4 and cursor 12, the cursor becomes 9, both top bounds are 6, and the top is
  // 6.
  const int32_t highestTop = std::min(FPosition, std::max(last - page + 1, 0));
  FTopRow = std::clamp(FTopRow, lowestTop, highestTop);
}

void TZanGrid::MoveByKey(uint16_t key) {
  KeepCursorInRange();
  StepForKey(key);
  // The second pass corrects what a page step overshoots, such as a negative cursor.
  KeepCursorInRange();
}

void TZanGrid::StepForKey(uint16_t key) {
  const int32_t visible = KeyPage();
  const int32_t fixed = FFixedRow ? 1 : 0;
  switch (key) {
    case plat::VkUp: MoveUp(); break;
    case plat::VkDown: MoveDown(); break;
    case plat::VkHome: FTopRow = 0, FPosition = 0; break;
    case plat::VkEnd:
      FPosition = LastDataRow();
      // With 11 rows, FixedRow and 4 visible, the cursor goes to 9 and the top to 6, showing rows
      // 6 .. 9.
      FTopRow = FRowCount > visible ? FRowCount - visible - fixed : 0;
      break;
    case plat::VkPrior:
      if (FTopRow == 0) FPosition = 0;
      // With top 8, 4 visible and no header, both move up 3. With top 2 the cursor moves up 2 and
      // the top becomes 0.
      if (int64_t{FTopRow} - visible + 1 - 2 * fixed > 0) {
        FTopRow = Wrap(int64_t{FTopRow} - (visible - 1));
        FPosition = Wrap(int64_t{FPosition} - (visible - 1));
      } else {
        FPosition = Wrap(int64_t{FPosition} - FTopRow);
        FTopRow = 0;
      }
      break;
    case plat::VkNext: {
      const int32_t lastTop = FRowCount - visible - fixed;
      // Already on the last page, the cursor goes to the last data row.
      if (FFixedRow ? FTopRow >= lastTop : FTopRow == lastTop) FPosition = FRowCount - 1 - fixed;
      // With 10 rows, 4 visible and no header, lastTop is 6. Top 0 pages to 3, and from 3 it jumps
      // to 6.
      if (int64_t{FTopRow} < int64_t{FRowCount} - 2 * int64_t{visible} + 1) {
        FTopRow = Wrap(int64_t{FTopRow} + visible - 1);
        FPosition = Wrap(int64_t{FPosition} + visible - 1);
      } else {
        FPosition = Wrap(int64_t{FPosition} + lastTop - FTopRow);
        FTopRow = lastTop;
      }
      break;
    }
  }
}

void TZanGrid::MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) {
  TZanGridBase::MouseWheel(shift, wheelDelta, mousePos, handled);
  if (Focused()) {
    if (RowsHeight > 0) {
      KeepCursorInRange();
      // A negative delta scrolls down; only a focused grid moves.
      wheelDelta < 0 ? MoveDown() : MoveUp();
      KeepCursorInRange();
    }
    QueueMouseDown(true);
  }
  // The slider is told even when the grid is not focused.
  TellSlider();
}

void TZanGrid::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  TZanGridBase::MouseDown(button, shift, x, y);
  if (!Contains(x, y) || RowsHeight <= 0 || button != plat::TMouseButton::mbLeft) return;
  const int64_t span = int64_t{VisibleRows()} * RowsHeight;
  const int64_t top = RowsAreaTop();
  // The bounds are strict, so the pixel on either edge of the rows area takes no row.
  if (top < y && y < top + span) {
    // A scroll left past the rows (a cursor set there while fewer rows fitted) would put the
    // pressed row past them too, or past the largest row number; a scroll in range stays, so
    // the row under the pointer is the one taken.
    FTopRow = std::clamp(FTopRow, 0, std::max(LastDataRow() - KeyPage() + 1, 0));
    // With an area top of 100, a row height of 20, y = 145 and top row 3, the cursor becomes row
    // 45 / 20 + 3 = 5.
    FPosition = Wrap((y - top) / RowsHeight + FTopRow);
  }
  TellSlider();
  // The double-click area begins at the divisor whatever FixedRow says.
  const int64_t dblTop = int64_t{AbsTop()} + BorderWidth + DivisorHeight;
  if (shift.Contains(plat::ssLeft) && shift.Contains(plat::ssDouble) && dblTop < y && y < dblTop + span) {
    if (TZanInterfaceEngine* engine = GetEngine()) {
      engine->AddScript(Name(), EventScript(SoundEvent[static_cast<size_t>(TZanEvent::MouseDown)], OnDblClick));
    }
  }
}

void TZanGrid::Draw(const std::string& target) {
  TZanGridBase::Draw(target);
  IZanGraphic* graphic = Graphic();
  // Only the base drawing is done when there is no graphic, column, row, row height or cell.
  if (graphic == nullptr || FColumnCount <= 0 || FRowCount <= 0 || RowsHeight <= 0 || FCells.empty()) return;
  int32_t cursorWidth = 0;
  int32_t cursorHeight = 0;
  LookUpSizeOf(CursorPicture, cursorWidth, cursorHeight);
  // The cursor picture is centred in its row. With cursor 5, top 3, a row height of 20 and a
  // picture 16 high, y is 40 + 2 = 42; a header adds its height and the divisor.
  int64_t y = (int64_t{FPosition} - FTopRow) * RowsHeight + (RowsHeight - cursorHeight) / 2;
  if (FFixedRow) y += int64_t{RowsHeight} + DivisorHeight;
  // A grid without a cursor picture asks for none: the surface engine would warn every frame.
  if (!CursorPicture.empty()) {
    graphic->Draw(CursorPicture, Wrap(int64_t{AbsLeft()} + BorderWidth), Wrap(int64_t{AbsTop()} + BorderWidth + y),
                  target, Focused() ? PictureAlpha() : NotActiveCursorAlpha, nullptr, 0, 0);
  }
  const int32_t visible = VisibleRows();
  if (FFixedRow) DrawRow(0, FTopRow, target);
  // Cell row 0 is the header, so the data rows start one further on.
  const int64_t first = int64_t{FTopRow} + (FFixedRow ? 1 : 0);
  for (int64_t row = first; row < first + visible; ++row) DrawRow(row, FTopRow, target);
}

void TZanGrid::DrawCell(const TCell& cell, int32_t columnWidth, bool header, bool hovered, int64_t x, int64_t y,
                        const std::string& target) {
  TZanFont* font = CellFont(cell, header);
  if (font == nullptr) return;
  // A header cell takes FixedColor and a hovered row RowMouseOverColor. A textLimit of 0 leaves
  // the text uncut.
  DrawCellContent(cell, *font, header ? FixedColor : hovered ? RowMouseOverColor : cell.Color, columnWidth, x, y, 0,
                  target);
}
