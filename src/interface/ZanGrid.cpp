#include "interface/ZanGrid.h"

#include <algorithm>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanSlider.h"

namespace {

using ZanInterfaceDetail::TextProp;
using ZanInterfaceDetail::Wrap;
using G = TZanGrid;

const TZanEvent MouseDownEvent = TZanEvent::MouseDown;

std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<G>("Position", K::Integer, &G::Position, &G::SetPosition),
      Prop<G>("LinkedObjectName", K::String, &G::LinkedObjectName, &G::SetLinkedObjectName),
      Prop<G>("CursorPicture", K::String, &G::CursorPicture),
      Prop<G>("NotActiveCursorAlpha", K::Byte, &G::NotActiveCursorAlpha),
      Prop<G>("RowsHeight", K::Integer, &G::RowsHeight),
      Prop<G>("BorderWidth", K::Integer, &G::BorderWidth),
      Prop<G>("FixedRow", K::Boolean, &G::FixedRow, &G::SetFixedRow),
      Prop<G>("FixedFontName", K::String, &G::FixedFontName, &G::SetFixedFontName),
      Prop<G>("FixedColor", K::Integer, &G::FixedColor),
      Prop<G>("DivisorHeight", K::Integer, &G::DivisorHeight),
      Prop<G>("RowMouseOverColor", K::Integer, &G::RowMouseOverColor),
      TextProp<G>("AddColumns", [](const G& g) { return g.AddColumns(); }, &G::SetAddColumns),
      TextProp<G>("Columns", [](const G& g) { return g.ColumnsText(); }, &G::SetColumns),
      TextProp<G>("AddCells", [](const G& g) { return g.AddCells(); }, &G::SetAddCells, TZanPropKind::UTF8String),
      TextProp<G>("Cells", &G::CellsText, &G::SetCells, TZanPropKind::UTF8String),
      Prop<G>("Delimiter", K::String, &G::Delimiter),
  };
}

// Offset of a thing of size inner in outer by a 0 near, 1 centre, 2 far rule.
int64_t Aligned(uint8_t align, int64_t shift, int64_t outer, int64_t inner) {
  if (align == 1) return shift + (outer - inner) / 2;
  if (align == 2) return shift + outer - inner;
  return shift;
}

}  // namespace

const TZanClassInfo& TZanGrid::StaticClass() {
  static const TZanClassInfo info("TZanGrid", &TZanFocusedObject::StaticClass(), &CreateZanObject<TZanGrid>,
                                  Properties());
  return info;
}

void TZanGrid::Assign(const TZanObject* source) {
  TZanFocusedObject::Assign(source);
  const auto* from = dynamic_cast<const TZanGrid*>(source);
  if (from == nullptr || from == this) return;
  RowsHeight = from->RowsHeight;
  NotActiveCursorAlpha = from->NotActiveCursorAlpha;
  BorderWidth = from->BorderWidth;
  SetFixedRow(from->FFixedRow);
  SetFixedFontName(from->FFixedFontName);
  FixedColor = from->FixedColor;
  DivisorHeight = from->DivisorHeight;
  RowMouseOverColor = from->RowMouseOverColor;
  SetAddColumns(from->FAddColumns);
  SetColumns(from->FColumnsText);
  SetAddCells(from->FAddCells);
  SetCells(from->CellsText());
  Delimiter = from->Delimiter;
}

std::string TZanGrid::GetPictureNames() const {
  std::vector<std::string> names;
  for (const std::string* name : {&Picture(), &CursorPicture}) {
    if (!name->empty()) names.push_back(*name);
  }
  if (FCurrentFont != nullptr && !FCurrentFont->Picture.empty()) names.push_back(FCurrentFont->Picture);
  return ZanInterfaceDetail::JoinLines(names);
}

std::string TZanGrid::GetFontNames() const { return FFixedFontName; }

void TZanGrid::Refresh() {
  TZanFocusedObject::Refresh();
  FCurrentFont = ZanInterfaceDetail::FontNamed(GetEngine(), FFixedFontName);
}

void TZanGrid::ForgetObject(const TZanObject* obj) {
  TZanFocusedObject::ForgetObject(obj);
  if (FLinkedSlider == obj) FLinkedSlider = nullptr;
}

void TZanGrid::ClearRows() {
  FCells.resize(FFixedRow ? std::min(FCells.size(), static_cast<size_t>(std::max(FColumnCount, 0))) : 0);
  FRowCount = FFixedRow ? 1 : 0;
  FTopRow = 0;
  FPosition = 0;
  if (FLinkedSlider != nullptr) FLinkedSlider->StorePosition(0);
}

bool TZanGrid::LogFailure(const char* list, const std::string& failed) const {
  LogEngine().AddError("TZanGrid." + std::string(list) + "(" + Name() + ") - " + failed + " is not a value of it!");
  return false;
}

bool TZanGrid::SetAddColumns(std::string_view value) {
  if (value.empty()) return true;
  FAddColumns = std::string(value);
  for (std::string_view entry : ZanInterfaceDetail::SplitEntries(value)) {
    TColumn& column = FColumns.emplace_back();
    column.Width = Wrap(int64_t{Width()} - 2 * int64_t{BorderWidth});
    ++FColumnCount;
    const TAttributeResult result = ApplyColumnEntry(column, entry);
    if (result.FontNamed) FCurrentFont = ZanInterfaceDetail::FontNamed(GetEngine(), column.FontName);
    if (!result.Failed.empty()) return LogFailure("AddColumns", result.Failed);
  }
  return true;
}

bool TZanGrid::SetColumns(std::string_view value) {
  FColumnsText = std::string(value);
  const std::u16string separator = DelimiterSeparator(Delimiter);
  const std::vector<std::string_view> entries = ZanInterfaceDetail::SplitEntries(value);
  for (size_t c = 0; c < entries.size() && c < FColumns.size(); ++c) {
    TColumn& column = FColumns[c];
    const TAttributeResult result = ApplyColumnEntry(column, entries[c]);
    if (result.Applied && FColumnCount > 0) {
      for (size_t i = c; i < FCells.size(); i += static_cast<size_t>(FColumnCount)) {
        TCell& cell = FCells[i];
        TakeColumnLook(cell, column);
        cell.DisplayText = cell.Delimiter ? GroupDigits(cell.Text, separator) : cell.Text;
      }
    }
    if (!result.Failed.empty()) return LogFailure("Columns", result.Failed);
  }
  return true;
}

bool TZanGrid::SetAddCells(std::string_view value) {
  if (value.empty()) return true;
  FAddCells = std::string(value);
  FCellsText = Utf8ToUtf16(value);
  if (FColumnCount <= 0 || FColumns.empty()) return true;
  const std::u16string separator = DelimiterSeparator(Delimiter);
  const std::vector<std::string_view> entries = ZanInterfaceDetail::SplitEntries(value);
  FCells.reserve(FCells.size() + entries.size());
  bool converted = true;
  for (std::string_view entry : entries) {
    TCell& cell = FCells.emplace_back();
    const size_t column = (FCells.size() - 1) % static_cast<size_t>(FColumnCount);
    if (column < FColumns.size()) TakeColumnLook(cell, FColumns[column]);
    const TAttributeResult result = ApplyCellEntry(cell, entry, separator);
    if (!result.Failed.empty()) {
      converted = LogFailure("AddCells", result.Failed);
      break;
    }
  }
  // Rows are counted from the cells, so a list that failed part way still counts its complete
  // rows and a later list continues where the cells end.
  FRowCount = static_cast<int32_t>(std::min<size_t>(FCells.size() / static_cast<size_t>(FColumnCount), INT32_MAX));
  SetSliderMax();
  return converted;
}

bool TZanGrid::SetCells(std::string_view value) {
  FCellsText = Utf8ToUtf16(value);
  const std::u16string separator = DelimiterSeparator(Delimiter);
  const std::vector<std::string_view> entries = ZanInterfaceDetail::SplitEntries(value);
  for (size_t i = 0; i < entries.size() && i < FCells.size(); ++i) {
    const TAttributeResult result = ApplyCellEntry(FCells[i], entries[i], separator);
    if (!result.Failed.empty()) return LogFailure("Cells", result.Failed);
  }
  return true;
}

std::string TZanGrid::CellsText() const { return Utf16ToUtf8(FCellsText); }

void TZanGrid::SetFixedFontName(const std::string& value) {
  FFixedFontName = value;
  FCurrentFont = ZanInterfaceDetail::FontNamed(GetEngine(), value);
}

void TZanGrid::SetFixedRow(bool value) {
  FFixedRow = value;
  SetSliderMax();
  if (FFixedRow && FPosition > FTopRow) --FPosition;
}

void TZanGrid::SetLinkedObjectName(const std::string& value) {
  FLinkedObjectName = value;
  TZanEngine* engine = TZanObject::GetEngine();
  TZanObject* found = engine != nullptr ? engine->GetObjectByName(value) : nullptr;
  if (found == nullptr) return;
  auto* slider = dynamic_cast<TZanSlider*>(found);
  if (slider == nullptr) {
    LogEngine().AddWarning("TZanGrid.SetLinkedObjectName(" + Name() + ") - " + value + " is not a slider!");
    return;
  }
  FLinkedSlider = slider;
  SetSliderMax();
  slider->StoreLink(this, slider->LinkedObjectName());
}

void TZanGrid::SetSliderMax() {
  if (FLinkedSlider != nullptr) FLinkedSlider->StoreMax(LastDataRow());
}

int32_t TZanGrid::LastDataRow() const { return FFixedRow ? FRowCount - 2 : FRowCount - 1; }

int32_t TZanGrid::RowsThatFit() const {
  if (RowsHeight <= 0) return 0;
  int64_t room = int64_t{Height()} - 2 * int64_t{BorderWidth};
  if (FFixedRow) room -= int64_t{RowsHeight} + DivisorHeight;
  return Wrap(room / RowsHeight);
}

int32_t TZanGrid::VisibleRows() const {
  const int32_t dataRows = FFixedRow ? FRowCount - 1 : FRowCount;
  return std::max(0, std::min(RowsThatFit(), dataRows));
}

int64_t TZanGrid::RowsAreaTop() const {
  int64_t top = int64_t{AbsTop()} + BorderWidth;
  if (FFixedRow) top += int64_t{RowsHeight} + DivisorHeight;
  return top;
}

void TZanGrid::GetSelectedText(std::string& text) const {
  text.clear();
  if (FPosition >= 0 && static_cast<size_t>(FPosition) < FCells.size()) text = Utf16ToUtf8(FCells[FPosition].DisplayText);
}

void TZanGrid::QueueMouseDown(bool withSound) {
  const size_t index = static_cast<size_t>(MouseDownEvent);
  if (TZanInterfaceEngine* engine = GetEngine()) {
    engine->AddScript(Name(), EventScript(withSound ? SoundEvent[index] : std::string(), OnEvent[index]));
  }
}

void TZanGrid::TellSlider() {
  if (FLinkedSlider != nullptr) FLinkedSlider->SetPosition(FPosition);
}

void TZanGrid::SetPosition(int32_t value) {
  if (RowsHeight <= 0) return;
  const int32_t old = FPosition;
  const int64_t visible = VisibleRows();
  if (value < old) {
    if (FTopRow > 0 && value < FTopRow) FTopRow = value;
    if (old > FTopRow) FPosition = value;
  } else {
    if (value >= FTopRow + visible) FTopRow = Wrap(int64_t{value} - visible + 1);
    FPosition = value;
  }
  QueueMouseDown(FPosition != old);
}

void TZanGrid::MoveDown() {
  const int64_t visible = VisibleRows();
  if (FPosition < LastDataRow() && FPosition == FTopRow + visible - 1) ++FTopRow;
  if (int64_t{FPosition} - FTopRow < visible - 1) ++FPosition;
}

void TZanGrid::MoveUp() {
  if (FTopRow > 0 && FPosition == FTopRow) --FTopRow;
  if (FPosition > FTopRow) --FPosition;
}

void TZanGrid::MoveByKey(uint16_t key) {
  const int32_t visible = VisibleRows();
  const int32_t fixed = FFixedRow ? 1 : 0;
  switch (key) {
    case plat::VkUp: MoveUp(); break;
    case plat::VkDown: MoveDown(); break;
    case plat::VkHome: FTopRow = 0, FPosition = 0; break;
    case plat::VkEnd:
      FPosition = LastDataRow();
      FTopRow = FRowCount > visible ? FRowCount - visible - fixed : 0;
      break;
    case plat::VkPrior:
      if (FTopRow == 0) FPosition = 0;
      if (int64_t{FTopRow} - visible + 1 - 2 * fixed > 0) {
        FTopRow -= visible - 1;
        FPosition = Wrap(int64_t{FPosition} - (visible - 1));
      } else {
        FPosition = Wrap(int64_t{FPosition} - FTopRow);
        FTopRow = 0;
      }
      break;
    case plat::VkNext: {
      const int32_t lastTop = FRowCount - visible - fixed;
      if (FFixedRow ? FTopRow >= lastTop : FTopRow == lastTop) FPosition = FRowCount - 1 - fixed;
      if (int64_t{FTopRow} < int64_t{FRowCount} - 2 * int64_t{visible} + 1) {
        FTopRow += visible - 1;
        FPosition = Wrap(int64_t{FPosition} + visible - 1);
      } else {
        FPosition = Wrap(int64_t{FPosition} + lastTop - FTopRow);
        FTopRow = lastTop;
      }
      break;
    }
  }
}

void TZanGrid::KeyDown(uint16_t& key, plat::TShiftState) {
  if (!Focused()) return;
  if (key != plat::VkUp && key != plat::VkDown && key != plat::VkHome && key != plat::VkEnd && key != plat::VkPrior &&
      key != plat::VkNext) {
    return;
  }
  // Without a row height nothing fits: the keys move nothing rather than divide by zero.
  if (RowsHeight > 0) MoveByKey(key);
  QueueMouseDown(true);
  TellSlider();
}

void TZanGrid::MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) {
  TZanFocusedObject::MouseWheel(shift, wheelDelta, mousePos, handled);
  if (Focused()) {
    if (RowsHeight > 0) wheelDelta < 0 ? MoveDown() : MoveUp();
    QueueMouseDown(true);
  }
  TellSlider();
}

void TZanGrid::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  TZanFocusedObject::MouseDown(button, shift, x, y);
  if (!Contains(x, y) || RowsHeight <= 0 || button != plat::TMouseButton::mbLeft) return;
  const int64_t span = int64_t{VisibleRows()} * RowsHeight;
  const int64_t top = RowsAreaTop();
  if (top < y && y < top + span) FPosition = Wrap((y - top) / RowsHeight + FTopRow);
  TellSlider();
  // The double-click area begins at the divisor whatever FixedRow says.
  const int64_t dblTop = int64_t{AbsTop()} + BorderWidth + DivisorHeight;
  if (shift.Contains(plat::ssLeft) && shift.Contains(plat::ssDouble) && dblTop < y && y < dblTop + span) {
    if (TZanInterfaceEngine* engine = GetEngine()) {
      engine->AddScript(Name(), EventScript(SoundEvent[static_cast<size_t>(MouseDownEvent)], OnDblClick));
    }
  }
}

void TZanGrid::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  TZanFocusedObject::MouseMove(shift, x, y);
  FMouseOverRow = -1;
  if (!Contains(x, y) || RowsHeight <= 0) return;
  const int64_t top = RowsAreaTop();
  if (top < y && y < top + int64_t{RowsThatFit()} * RowsHeight) {
    const int64_t offset = int64_t{y} - AbsTop() - BorderWidth - (FFixedRow ? DivisorHeight : 0);
    FMouseOverRow = Wrap(offset / RowsHeight);
  }
}

void TZanGrid::Draw(const std::string& target) {
  TZanFocusedObject::Draw(target);
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr || FColumnCount <= 0 || FRowCount <= 0 || RowsHeight <= 0 || FCells.empty()) return;
  int32_t cursorWidth = 0;
  int32_t cursorHeight = 0;
  LookUpSizeOf(CursorPicture, cursorWidth, cursorHeight);
  int64_t y = (int64_t{FPosition} - FTopRow) * RowsHeight + (RowsHeight - cursorHeight) / 2;
  if (FFixedRow) y += int64_t{RowsHeight} + DivisorHeight;
  // A grid without a cursor picture asks for none: the surface engine would warn every frame.
  if (!CursorPicture.empty()) {
    graphic->Draw(CursorPicture, Wrap(int64_t{AbsLeft()} + BorderWidth), Wrap(int64_t{AbsTop()} + BorderWidth + y),
                  target, Focused() ? PictureAlpha() : NotActiveCursorAlpha, nullptr, 0, 0);
  }
  const int32_t visible = VisibleRows();
  if (FFixedRow) DrawRow(0, target);
  const int64_t first = int64_t{FTopRow} + (FFixedRow ? 1 : 0);
  for (int64_t row = first; row < first + visible; ++row) DrawRow(row, target);
}

void TZanGrid::DrawRow(int64_t row, const std::string& target) {
  if (row < 0) return;
  const size_t columns = static_cast<size_t>(FColumnCount);
  const size_t firstCell = static_cast<size_t>(row) * columns;
  if (firstCell >= FCells.size()) return;
  int64_t y = int64_t{AbsTop()} + BorderWidth;
  if (firstCell >= columns) y += (row - FTopRow) * RowsHeight + (FFixedRow ? DivisorHeight : 0);
  int64_t x = int64_t{AbsLeft()} + BorderWidth;
  const bool hovered = row - FTopRow == FMouseOverRow;
  for (size_t c = 0; c < columns && firstCell + c < FCells.size(); ++c) {
    const int32_t columnWidth = c < FColumns.size() ? FColumns[c].Width : 0;
    DrawCell(FCells[firstCell + c], firstCell + c < columns, hovered, columnWidth, x, y, target);
    x += columnWidth;
  }
}

void TZanGrid::DrawCell(const TCell& cell, bool firstRow, bool hovered, int32_t columnWidth, int64_t x, int64_t y,
                        const std::string& target) {
  const bool header = FFixedRow && firstRow;
  TZanFont* font = ZanInterfaceDetail::FontNamed(GetEngine(), header ? FFixedFontName : cell.FontName);
  FCurrentFont = font;
  if (font == nullptr) return;
  int32_t colour = hovered ? RowMouseOverColor : cell.Color;
  if (header) colour = FixedColor;
  if (!cell.Picture.empty()) {
    int32_t width = 0;
    int32_t height = 0;
    LookUpSizeOf(cell.Picture, width, height);
    const int64_t left = Aligned(cell.PictureHAlign, cell.PictureShiftLeft, columnWidth, width);
    const int64_t top = Aligned(cell.PictureVAlign, cell.PictureShiftTop, RowsHeight, height);
    Graphic()->Draw(cell.Picture, Wrap(x + left), Wrap(y + top), target, PictureAlpha(), nullptr, 0, 0);
  }
  int64_t left = 0;
  if (cell.Alignment < 3) {
    const int32_t textWidth = cell.Alignment == 0 ? 0 : font->GetTextWidth(cell.DisplayText);
    left = Aligned(cell.Alignment, cell.TextShiftLeft, columnWidth, textWidth);
  }
  const int64_t top = Aligned(cell.Layout, cell.TextShiftTop, RowsHeight, font->Height);
  font->DrawText(Wrap(x + left), Wrap(y + top), static_cast<TColor>(colour), 255, cell.DisplayText, target, 0, 255,
                 0);
}
