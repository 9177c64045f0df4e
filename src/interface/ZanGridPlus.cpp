/*
 * Behaviour of the plus grid on top of the shared grid: scrolling by Position, an optional cursor
 * row, a linked TZanSliderPlus kept in step, and cell drawing with backgrounds or a cursor bar.
 * LimitedPosition is the single bound on the scroll. KeepInRange applies it and clamps the cursor
 * before and after each key move and around the wheel. The slider hears of changes through
 * SyncToRow, SetMax, StoreMax or SetPageSize, except in ScrollTo, which the slider itself calls.
 * Draw sets FVisibleRows and FDrawingRow for DrawCell to read while DrawRow walks each row.
 */
#include "interface/ZanGridPlus.h"

#include <algorithm>

#include "core/ZanLogEngine.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanGridProperties.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanSliderPlus.h"

namespace {

using ZanInterfaceDetail::Wrap;
using G = TZanGridPlus;

// The cursor properties are handed to GridProperties, which places them after
// NotActiveCursorAlpha.
std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return GridProperties<G>({
      Prop<G>("Cursor", K::Boolean, &G::Cursor),
      Prop<G>("CursorHeight", K::Integer, &G::CursorHeight, &G::SetCursorHeight),
      Prop<G>("CursorColor", K::Integer, &G::CursorColor),
      Prop<G>("CursorAlpha", K::Byte, &G::CursorAlpha),
      Prop<G>("CursorTextColor", K::Integer, &G::CursorTextColor),
  });
}

}  // namespace

const TZanClassInfo& TZanGridPlus::StaticClass() {
  // Built once, on the first call; its parent entry is the focused object's class.
  static const TZanClassInfo info("TZanGridPlus", &TZanFocusedObject::StaticClass(), &CreateZanObject<TZanGridPlus>,
                                  Properties());
  return info;
}

void TZanGridPlus::ForgetObject(const TZanObject* obj) {
  TZanGridBase::ForgetObject(obj);
  // The slider is not owned, so only the pointer is dropped when it goes away.
  if (FLinkedSlider == obj) FLinkedSlider = nullptr;
}

// Example: 11 rows with a header row give a slider Max of 10.
int32_t TZanGridPlus::SliderMax() const { return FFixedRow ? FRowCount - 1 : FRowCount; }

int32_t TZanGridPlus::PageRows() const {
  if (RowsHeight <= 0) return 0;
  // Unlike RowsThatFit, the header row is not taken off.
  return Wrap((int64_t{Height()} - 2 * int64_t{BorderWidth}) / RowsHeight);
}

// Never negative, and never more rows than the grid has.
int32_t TZanGridPlus::ShownRows() const { return std::clamp(RowsThatFit(), 0, std::max(FRowCount, 0)); }

int32_t TZanGridPlus::LimitedPosition(int64_t row) const {
  // The header is not taken off here: the last page may show one row less than fits.
  row = std::min<int64_t>(row, int64_t{FRowCount} - PageRows());
  // Example: 10 rows with 4 fitting cap the scroll at 6; 3 rows with 4 fitting give -1, which the
  // clamp lifts to 0.
  return static_cast<int32_t>(std::clamp<int64_t>(row, 0, INT32_MAX));
}

void TZanGridPlus::SetPosition(int32_t value) {
  // The slider is moved to the limited value, not the one asked for.
  FPosition = LimitedPosition(value);
  if (FLinkedSlider != nullptr) FLinkedSlider->SyncToRow(FPosition);
}

void TZanGridPlus::ScrollTo(int32_t row) { FPosition = LimitedPosition(row); }

void TZanGridPlus::CellsAppended() {
  // Back to the top, the thumb with it: a thumb left lower would show rows the grid does not.
  FPosition = 0;
  if (FLinkedSlider == nullptr) return;
  // Max first, so the thumb's position at row 0 is taken within the new range.
  FLinkedSlider->SetMax(SliderMax());
  FLinkedSlider->SyncToRow(FPosition);
}

void TZanGridPlus::SetFixedRow(bool value) {
  FFixedRow = value;
  // Only the stored Max changes; the cursor and scroll are not touched.
  if (FLinkedSlider != nullptr) FLinkedSlider->StoreMax(SliderMax());
}

void TZanGridPlus::SetLinkedObjectName(const std::string& value) {
  FLinkedObjectName = value;
  // An unresolved name is still stored, with nothing linked.
  TZanObject* found = ZanInterfaceDetail::LinkTarget(*this, value);
  if (found == nullptr) return;
  auto* slider = dynamic_cast<TZanSliderPlus*>(found);
  if (slider == nullptr) {
    LogEngine().AddWarning("TZanGridPlus.SetLinkedObjectName(" + Name() + ") - " + value + " is not a slider plus!");
    return;
  }
  // The slider gets its Max before it learns of the link.
  slider->StoreMax(SliderMax());
  FLinkedSlider = slider;
  slider->StoreLink(this);
  if (FVisibleRows > 0) {
    // The slider rebuilds its stops only for a page size it does not have yet.
    slider->StorePageSize(0);
    slider->SetPageSize(FVisibleRows);
  }
}

void TZanGridPlus::SetCursorHeight(int32_t value) {
  // Example: with RowsHeight 20, 30 becomes 20 and -5 becomes 0; with RowsHeight 0 there is no
  // upper cap.
  if (RowsHeight != 0 && RowsHeight < value) value = RowsHeight;
  FCursorHeight = std::max(value, 0);
}

void TZanGridPlus::Refresh() {
  TZanGridBase::Refresh();
  if (RowsHeight <= 0) return;
  // FVisibleRows holds until Draw counts again with ShownRows.
  FVisibleRows = std::min(PageRows(), FRowCount);
  if (FLinkedSlider != nullptr) FLinkedSlider->SetPageSize(FVisibleRows);
}

void TZanGridPlus::TellSlider() {
  if (FLinkedSlider != nullptr) FLinkedSlider->SyncToRow(FPosition);
}

void TZanGridPlus::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  TZanGridBase::MouseDown(button, shift, x, y);
  // Only a left press inside the grid with a positive row height moves the cursor or queues
  // scripts.
  if (!Contains(x, y) || RowsHeight <= 0 || button != plat::TMouseButton::mbLeft) return;
  // The same areas with and without a header row.
  const int64_t span = int64_t{std::min(PageRows(), FRowCount)} * RowsHeight;
  const int64_t top = int64_t{AbsTop()} + BorderWidth;
  // The cursor row is set by pointer only without a header row.
  if (!FFixedRow && top < y && y < top + span) {
    // A scroll kept from when fewer rows fitted lies past the last page: the press would land
    // below the last row.
    const int32_t scroll = FPosition;
    FPosition = LimitedPosition(FPosition);
    if (FPosition != scroll) TellSlider();
    // Example: top 100, RowsHeight 20, y 145 and Position 3 make row 145 - 100 = 45, 45 / 20 = 2,
    // plus 3 = 5.
    FCursorRow = Wrap((y - top) / RowsHeight + FPosition);
  }
  // The script area is the same span moved down by the divisor height.
  const int64_t scriptTop = top + DivisorHeight;
  // Scripts need ssLeft in the shift state as well as the left button.
  if (!shift.Contains(plat::ssLeft) || !(scriptTop < y && y < scriptTop + span)) return;
  const std::string& sound = SoundEvent[static_cast<size_t>(TZanEvent::MouseDown)];
  QueueScript(EventScript(sound, OnEvent[static_cast<size_t>(TZanEvent::MouseDown)]));
  // A double click queues both the MouseDown and the OnDblClick script.
  if (shift.Contains(plat::ssDouble)) QueueScript(EventScript(sound, OnDblClick));
}

void TZanGridPlus::MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) {
  TZanGridBase::MouseWheel(shift, wheelDelta, mousePos, handled);
  if (!Focused()) return;
  KeepInRange();
  // Any non-negative delta scrolls up one row; down scrolls only without a header row.
  if (wheelDelta >= 0) {
    FPosition = std::max(FPosition - 1, 0);
  } else if (!FFixedRow) {
    // The bound rows - ShownRows can be negative; KeepInRange below lifts it to 0.
    FPosition = Wrap(std::min<int64_t>(int64_t{FPosition} + 1, int64_t{FRowCount} - ShownRows()));
  }
  KeepInRange();
  // A hidden slider is not synced.
  if (FLinkedSlider != nullptr && FLinkedSlider->Visible()) FLinkedSlider->SyncToRow(FPosition);
  QueueMouseDown(true);
}

// A grow of the grid or a cursor row set from outside can leave the scroll past its last page
// or the cursor past the last row; the keys and the wheel start from and end on rows that exist
// (row 0 when there is none).
void TZanGridPlus::KeepInRange() {
  FPosition = LimitedPosition(FPosition);
  FCursorRow = std::clamp(FCursorRow, 0, std::max(FRowCount - 1, 0));
}

void TZanGridPlus::MoveByKey(uint16_t key) {
  KeepInRange();
  StepForKey(key);
  KeepInRange();
}

void TZanGridPlus::StepForKey(uint16_t key) {
  const int64_t rows = FRowCount;
  const int64_t shown = ShownRows();
  // The last scroll that still fills the window, never below 0.
  const int64_t lastTop = std::max<int64_t>(rows - shown, 0);
  // With a cursor the keys move the cursor and the window follows it.
  if (Cursor) {
    MoveCursorByKey(key, FRowCount, static_cast<int32_t>(shown));
    return;
  }
  int64_t position = FPosition;
  switch (key) {
    case plat::VkUp: position = std::max<int64_t>(position - 1, 0); break;
    // rows - shown can be negative; the KeepInRange after this step lifts it to 0.
    case plat::VkDown: position = std::min(position + 1, rows - shown); break;
    case plat::VkHome: position = 0; break;
    case plat::VkEnd: position = lastTop; break;
    // Page keys move by shown - 1 rows so one row stays in view: with 5 rows shown, by 4.
    case plat::VkPrior: position = std::max<int64_t>(position - (shown - 1), 0); break;
    case plat::VkNext: position = std::min(position + shown - 1, rows - shown); break;
  }
  FPosition = Wrap(position);
}

void TZanGridPlus::MoveCursorByKey(uint16_t key, int32_t rowCount, int32_t shownRows) {
  const int64_t rows = rowCount;
  const int64_t shown = shownRows;
  int64_t cursor = FCursorRow;
  int64_t position = FPosition;
  // Whether the cursor was out of the window before the move; only the page keys use these.
  const bool above = cursor < position;
  const bool below = cursor > position + shown - 1;
  switch (key) {
    case plat::VkUp:
      cursor = std::max<int64_t>(cursor - 1, 0);
      if (cursor < position) position = cursor;
      // A cursor on or past the window's last row makes the window end on the cursor.
      if (cursor >= position + shown - 1) position = cursor - shown + 1;
      break;
    case plat::VkDown:
      cursor = std::min(cursor + 1, rows - 1);
      // Stepping past the window's bottom scrolls so the cursor is the last shown row, within the
      // last page.
      if (cursor > position + shown - 1) position = std::min(cursor - shown + 1, rows - shown);
      if (cursor < position) position = std::min(cursor, rows - shown);
      break;
    case plat::VkHome: position = cursor = 0; break;
    case plat::VkEnd:
      // The last page and the last row; with no rows the cursor goes to -1 until KeepInRange lifts
      // it to 0.
      position = rows > shown ? rows - shown : 0;
      cursor = rows - 1;
      break;
    case plat::VkPrior:
      cursor = std::max<int64_t>(cursor - (shown - 1), 0);
      // A cursor above the window brings the window's top to it, one below brings the window's
      // bottom to it; otherwise the window moves by the same page.
      if (above) {
        position = cursor;
      } else if (below) {
        position = std::max<int64_t>(cursor - shown + 1, 0);
      } else {
        position = std::max<int64_t>(position - (shown - 1), 0);
      }
      break;
    case plat::VkNext:
      cursor = std::min(cursor + shown - 1, rows - 1);
      if (above) {
        position = cursor;
      } else if (below) {
        position = cursor - shown + 1;
      } else {
        position += shown - 1;
      }
      // All three cases stay within the last page; a negative bound is lifted by KeepInRange.
      position = std::min(position, rows - shown);
      break;
  }
  FCursorRow = Wrap(cursor);
  FPosition = Wrap(position);
}

void TZanGridPlus::Draw(const std::string& target) {
  TZanGridBase::Draw(target);
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr || FColumnCount <= 0 || FRowCount <= 0 || RowsHeight <= 0 || FCells.empty()) return;
  if (!CursorPicture.empty()) {
    int32_t cursorWidth = 0;
    int32_t cursorHeight = 0;
    LookUpSizeOf(CursorPicture, cursorWidth, cursorHeight);
    // Relative to the first visible row and centred in the row: RowsHeight 20 and a picture 12
    // high give an extra 4.
    int64_t y = (int64_t{FCursorRow} - FPosition) * RowsHeight + (RowsHeight - cursorHeight) / 2;
    if (FFixedRow) y += int64_t{RowsHeight} + DivisorHeight;
    graphic->Draw(CursorPicture, Wrap(int64_t{AbsLeft()} + BorderWidth), Wrap(int64_t{AbsTop()} + BorderWidth + y),
                  target, Focused() ? PictureAlpha() : NotActiveCursorAlpha, nullptr, 0, 0);
  }
  // Counted here, so VisibleRows reflects the size of the last drawing.
  FVisibleRows = ShownRows();
  if (FFixedRow) {
    // Row 0 is the header and is drawn first, unscrolled.
    FDrawingRow = 0;
    DrawRow(0, FPosition, target);
  }
  // With a header, scrolling rows start one past Position, since row 0 is taken.
  const int64_t first = int64_t{FPosition} + (FFixedRow ? 1 : 0);
  for (int64_t row = first; row < first + FVisibleRows; ++row) {
    FDrawingRow = Wrap(row);
    DrawRow(row, FPosition, target);
  }
}

void TZanGridPlus::DrawCell(const TCell& cell, int32_t columnWidth, bool header, bool hovered, int64_t x, int64_t y,
                            const std::string& target) {
  // Also makes the cell's font FCurrentFont; a cell whose font is not found is not drawn.
  TZanFont* font = CellFont(cell, header);
  if (font == nullptr) return;
  int32_t colour = hovered && cell.Highlighting ? RowMouseOverColor : cell.Color;
  // A header cell always uses FixedColor, hovered or not.
  if (header) colour = FixedColor;
  const TRect box{Wrap(x), Wrap(y), Wrap(x + columnWidth), Wrap(y + RowsHeight)};
  int32_t textLimit = 0;
  // Without a cursor, cells paint their own background when CellAlpha is non-zero, and text is
  // limited to the column width.
  if (!Cursor) {
    if (cell.CellAlpha != 0) Graphic()->DrawRect(box, true, target, static_cast<TColor>(cell.CellColor), cell.CellAlpha);
    textLimit = columnWidth;
  } else if (FDrawingRow == FCursorRow) {
    const int64_t top = y + (int64_t{RowsHeight} - FCursorHeight) / 2;
    Graphic()->DrawRect({box.Left, Wrap(top), box.Right, Wrap(top + FCursorHeight)}, true, target,
                        static_cast<TColor>(CursorColor), CursorAlpha);
    colour = CursorTextColor;
  }
  DrawCellContent(cell, *font, colour, columnWidth, x, y, textLimit, target);
}
