/*
 * Shared behaviour of both grids: column and cell lists parsed from text, row geometry, keyboard
 * and pointer input, and drawing a row cell by cell. Columns come first: SetAddColumns appends
 * them and raises FColumnCount. SetAddCells then lays cells out row by row, cell i belonging to
 * column i % FColumnCount, so FRowCount follows from the cell count. SetColumns and SetCells only
 * restyle what already exists, matching entries by index. The derived grid supplies the per-cell
 * drawing, the key moves, the slider notice and the hook run after cells are appended; DrawRow
 * calls DrawCell for each cell of a row.
 */
#include "interface/ZanGrid.h"

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanFont.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

using ZanInterfaceDetail::Wrap;

// Offset of a thing of size inner in outer by a 0 near, 1 centre, 2 far rule.
int64_t Aligned(uint8_t align, int64_t shift, int64_t outer, int64_t inner) {
  // Centre rule: with shift 0, outer 100 and inner 40 the offset is 30; the far rule below gives
  // 60 for the same sizes.
  if (align == 1) return shift + (outer - inner) / 2;
  if (align == 2) return shift + outer - inner;
  // Any other rule value, 0 included, is the near edge plus the shift.
  return shift;
}

}  // namespace

// The lists are replayed through their setters in this order, so the columns exist and
// FColumnCount is set before the cells that take their look are appended and restyled.
void TZanGridBase::Assign(const TZanObject* source) {
  TZanFocusedObject::Assign(source);
  const auto* from = dynamic_cast<const TZanGridBase*>(source);
  // A source of another class copies only the focused-object part; copying from itself stops here
  // as well.
  if (from == nullptr || from == this) return;
  RowsHeight = from->RowsHeight;
  NotActiveCursorAlpha = from->NotActiveCursorAlpha;
  BorderWidth = from->BorderWidth;
  // Through the setter, so a derived grid can react; the plus grid updates its slider's Max there.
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

std::string TZanGridBase::GetPictureNames() const {
  std::vector<std::string> names;
  // The grid's own picture, then the cursor picture, each only when set; the current font's
  // picture follows.
  for (const std::string* name : {&Picture(), &CursorPicture}) {
    if (!name->empty()) names.push_back(*name);
  }
  if (FCurrentFont != nullptr && !FCurrentFont->Picture.empty()) names.push_back(FCurrentFont->Picture);
  return ZanInterfaceDetail::JoinLines(names);
}

std::string TZanGridBase::GetFontNames() const { return FFixedFontName; }

void TZanGridBase::Refresh() {
  TZanFocusedObject::Refresh();
  // FCurrentFont goes back to the fixed font here; CellFont changes it again per cell while
  // drawing.
  FCurrentFont = ZanInterfaceDetail::FontNamed(GetEngine(), FFixedFontName);
}

// Always returns false, so a setter can log and return its failure in one statement.
bool TZanGridBase::LogFailure(const char* list, const std::string& failed) const {
  LogEngine().AddError(ClassType().ClassName() + "." + std::string(list) + "(" + Name() + ") - " + failed + " is not a value of it!");
  return false;
}

// An empty value adds nothing and leaves the stored AddColumns text as it was.
bool TZanGridBase::SetAddColumns(std::string_view value) {
  if (value.empty()) return true;
  FAddColumns = std::string(value);
  for (std::string_view entry : ZanInterfaceDetail::SplitEntries(value)) {
    TColumn& column = FColumns.emplace_back();
    // The default width is the inner width, e.g. Width 300 with BorderWidth 4 gives 292, until a
    // Width attribute in the entry overrides it.
    column.Width = Wrap(int64_t{Width()} - 2 * int64_t{BorderWidth});
    ++FColumnCount;
    const TAttributeResult result = ApplyColumnEntry(column, entry, TakesColourAttributes());
    // A FontName attribute makes that font the current one at once.
    if (result.FontNamed) FCurrentFont = ZanInterfaceDetail::FontNamed(GetEngine(), column.FontName);
    // The failing column stays appended and counted; the entries after it are not read.
    if (!result.Failed.empty()) return LogFailure("AddColumns", result.Failed);
  }
  return true;
}

bool TZanGridBase::SetColumns(std::string_view value) {
  // The text is stored even if an entry later fails to convert.
  FColumnsText = std::string(value);
  const std::u16string separator = DelimiterSeparator(Delimiter);
  const std::vector<std::string_view> entries = ZanInterfaceDetail::SplitEntries(value);
  // Entries pair with existing columns by index; extra entries, and columns without an entry, are
  // left alone.
  for (size_t c = 0; c < entries.size() && c < FColumns.size(); ++c) {
    TColumn& column = FColumns[c];
    const TAttributeResult result = ApplyColumnEntry(column, entries[c], TakesColourAttributes());
    if (result.Applied && FColumnCount > 0) {
      // Cells of column c sit at c, c + FColumnCount, and so on: with 3 columns, column 1 restyles
      // cells 1, 4, 7. Attributes a cell set itself are overwritten by the column's look.
      for (size_t i = c; i < FCells.size(); i += static_cast<size_t>(FColumnCount)) {
        TCell& cell = FCells[i];
        TakeColumnLook(cell, column);
        // The Delimiter flag now comes from the column, so the display text is redone from the
        // cell's text.
        cell.DisplayText = cell.Delimiter ? GroupDigits(cell.Text, separator) : cell.Text;
      }
    }
    if (!result.Failed.empty()) return LogFailure("Columns", result.Failed);
  }
  return true;
}

bool TZanGridBase::SetAddCells(std::string_view value) {
  if (value.empty()) return true;
  FAddCells = std::string(value);
  // FCellsText keeps only this latest list, which CellsText then reports.
  FCellsText = Utf8ToUtf16(value);
  // Without columns nothing is appended, though the text is kept.
  if (FColumnCount <= 0 || FColumns.empty()) return true;
  const std::u16string separator = DelimiterSeparator(Delimiter);
  const std::vector<std::string_view> entries = ZanInterfaceDetail::SplitEntries(value);
  FCells.reserve(FCells.size() + entries.size());
  bool converted = true;
  for (std::string_view entry : entries) {
    TCell& cell = FCells.emplace_back();
    // The new cell's index modulo the column count picks the column whose look it starts from.
    const size_t column = (FCells.size() - 1) % static_cast<size_t>(FColumnCount);
    if (column < FColumns.size()) TakeColumnLook(cell, FColumns[column]);
    const TAttributeResult result = ApplyCellEntry(cell, entry, separator, TakesColourAttributes());
    if (!result.Failed.empty()) {
      // The first failing entry stops the list; the cell it was applied to stays appended.
      converted = LogFailure("AddCells", result.Failed);
      break;
    }
  }
  // Rows are counted from the cells, so a list that failed part way still counts its complete
  // rows and a later list continues where the cells end.
  FRowCount = static_cast<int32_t>(std::min<size_t>(FCells.size() / static_cast<size_t>(FColumnCount), INT32_MAX));
  // Runs even after a failure, so the derived grid sees the new row count.
  CellsAppended();
  return converted;
}

bool TZanGridBase::SetCells(std::string_view value) {
  // Entries are matched to existing cells by index; extra entries are ignored and nothing is
  // appended.
  FCellsText = Utf8ToUtf16(value);
  const std::u16string separator = DelimiterSeparator(Delimiter);
  const std::vector<std::string_view> entries = ZanInterfaceDetail::SplitEntries(value);
  for (size_t i = 0; i < entries.size() && i < FCells.size(); ++i) {
    const TAttributeResult result = ApplyCellEntry(FCells[i], entries[i], separator, TakesColourAttributes());
    if (!result.Failed.empty()) return LogFailure("Cells", result.Failed);
  }
  return true;
}

std::string TZanGridBase::CellsText() const { return Utf16ToUtf8(FCellsText); }

void TZanGridBase::SetFixedFontName(const std::string& value) {
  FFixedFontName = value;
  FCurrentFont = ZanInterfaceDetail::FontNamed(GetEngine(), value);
}

// Example: Height 200, BorderWidth 5, RowsHeight 20, DivisorHeight 2 with FixedRow leave 190 - 22
// = 168, so 8 rows fit.
int32_t TZanGridBase::RowsThatFit() const {
  if (RowsHeight <= 0) return 0;
  int64_t room = int64_t{Height()} - 2 * int64_t{BorderWidth};
  // The header row and its divisor take room from the scrolling rows.
  if (FFixedRow) room -= int64_t{RowsHeight} + DivisorHeight;
  return Wrap(room / RowsHeight);
}

// Screen y of the first scrolling row, below the header and divisor when FixedRow is set.
int64_t TZanGridBase::RowsAreaTop() const {
  int64_t top = int64_t{AbsTop()} + BorderWidth;
  if (FFixedRow) top += int64_t{RowsHeight} + DivisorHeight;
  return top;
}

void TZanGridBase::QueueMouseDown(bool withSound) {
  const size_t index = static_cast<size_t>(TZanEvent::MouseDown);
  // Without sound an empty sound name is passed, so only the MouseDown script goes with it.
  QueueScript(EventScript(withSound ? SoundEvent[index] : std::string(), OnEvent[index]));
}

void TZanGridBase::QueueScript(const std::string& script) {
  // With no engine the script is dropped.
  if (TZanInterfaceEngine* engine = GetEngine()) engine->AddScript(Name(), script);
}

bool TZanGridBase::TakesKey(uint16_t key) const {
  // Only the six navigation keys, and only while the grid has focus.
  return Focused() && (key == plat::VkUp || key == plat::VkDown || key == plat::VkHome || key == plat::VkEnd ||
                       key == plat::VkPrior || key == plat::VkNext);
}

void TZanGridBase::KeyDown(uint16_t& key, plat::TShiftState) {
  if (!TakesKey(key)) return;
  // Without a row height nothing fits: the keys move nothing rather than divide by zero.
  if (RowsHeight > 0) MoveByKey(key);
  // The script and the slider notice follow even when a zero row height stopped the move.
  QueueMouseDown(true);
  TellSlider();
}

void TZanGridBase::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  TZanFocusedObject::MouseMove(shift, x, y);
  // Cleared on every move, so a pointer outside the rows area leaves no row hovered.
  FMouseOverRow = -1;
  if (!Contains(x, y) || RowsHeight <= 0) return;
  const int64_t top = RowsAreaTop();
  // Strict bounds: a pointer on the area's top or bottom edge hovers no row.
  if (top < y && y < top + int64_t{RowsThatFit()} * RowsHeight) {
    const int64_t offset = int64_t{y} - AbsTop() - BorderWidth - (FFixedRow ? DivisorHeight : 0);
    // The index counts from the first visible row; DrawRow compares it with row - topRow.
    FMouseOverRow = Wrap(offset / RowsHeight);
  }
}

TZanFont* TZanGridBase::CellFont(const TCell& cell, bool header) {
  // Header cells use the fixed font, others their own FontName; the font found also becomes
  // FCurrentFont.
  FCurrentFont = ZanInterfaceDetail::FontNamed(GetEngine(), header ? FFixedFontName : cell.FontName);
  return FCurrentFont;
}

void TZanGridBase::DrawCellContent(const TCell& cell, TZanFont& font, int32_t colour, int32_t columnWidth, int64_t x,
                                   int64_t y, int32_t textLimit, const std::string& target) {
  if (!cell.Picture.empty()) {
    int32_t width = 0;
    int32_t height = 0;
    // The picture's size is needed for the far and centre rules.
    LookUpSizeOf(cell.Picture, width, height);
    const int64_t left = Aligned(cell.PictureHAlign, cell.PictureShiftLeft, columnWidth, width);
    const int64_t top = Aligned(cell.PictureVAlign, cell.PictureShiftTop, RowsHeight, height);
    Graphic()->Draw(cell.Picture, Wrap(x + left), Wrap(y + top), target, PictureAlpha(), nullptr, 0, 0);
  }
  int64_t left = 0;
  // Alignment 3 (taJustify) and above put the text at the column's left edge, without its shift.
  if (cell.Alignment < 3) {
    // The near rule ignores the inner size, so the text is not measured for it.
    const int32_t textWidth = cell.Alignment == 0 ? 0 : font.GetTextWidth(cell.DisplayText);
    left = Aligned(cell.Alignment, cell.TextShiftLeft, columnWidth, textWidth);
  }
  // The font's height is placed in the row by the cell's Layout, like the picture by its vertical
  // rule.
  const int64_t top = Aligned(cell.Layout, cell.TextShiftTop, RowsHeight, font.Height);
  font.DrawText(Wrap(x + left), Wrap(y + top), static_cast<TColor>(colour), 255, cell.DisplayText, target, textLimit,
                255, 0);
}


void TZanGridBase::DrawRow(int64_t row, int64_t topRow, const std::string& target) {
  const size_t columns = static_cast<size_t>(FColumnCount);
  // Only rows that begin with an existing cell, and only their existing cells.
  if (row < 0 || static_cast<uint64_t>(row) * columns >= FCells.size()) return;
  const size_t firstCell = static_cast<size_t>(row) * columns;
  int64_t y = int64_t{AbsTop()} + BorderWidth;
  // Row 0 stays at the top edge; a later row sits (row - topRow) rows lower, plus the divisor with
  // a header. With topRow 5 and a header, row 6 is one RowsHeight and one DivisorHeight down.
  if (firstCell >= columns) y += (row - topRow) * RowsHeight + (FFixedRow ? DivisorHeight : 0);
  int64_t x = int64_t{AbsLeft()} + BorderWidth;
  // FMouseOverRow is relative to the first visible row, hence the subtraction.
  const bool hovered = row - topRow == FMouseOverRow;
  for (size_t c = 0; c < columns && firstCell + c < FCells.size(); ++c) {
    // A cell without a column gets width 0, so the next cell is drawn at the same x.
    const int32_t columnWidth = c < FColumns.size() ? FColumns[c].Width : 0;
    // Only the cells of row 0, and only with FixedRow, are drawn as header cells.
    DrawCell(FCells[firstCell + c], columnWidth, FFixedRow && firstCell + c < columns, hovered, x, y, target);
    x += columnWidth;
  }
}
