// TZanGrid, the list and table widget: rows of cells under fixed columns, an optional header
// row, a cursor bar, scrolling by wheel and keys and an optional linked slider. Columns and cells
// are given as attribute lists, which the plus grid reads through the same routines. The font
// and the slider are not owned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interface/ZanInterfaceObject.h"

class TZanFont;
class TZanSlider;

struct TColumn {
  int32_t Width = 0;
  std::string FontName;
  int32_t Color = 0;  // red in the low byte
  bool Delimiter = false;  // group the digits of its cells
  uint8_t Alignment = 0;   // 0 left, 1 centre, 2 right, 3 justify
  uint8_t Layout = 0;      // 0 top, 1 centre, 2 bottom
  int32_t TextShiftLeft = 0;
  int32_t TextShiftTop = 0;
  uint8_t PictureHAlign = 0;  // 0 left, 1 centre, 2 right
  uint8_t PictureVAlign = 0;  // 0 top, 1 centre, 2 bottom
  int32_t PictureShiftLeft = 0;
  int32_t PictureShiftTop = 0;
  int32_t ColColor = 0;  // the plus grid's
  uint8_t ColAlpha = 0;
  bool Highlighting = false;
};
using TColumns = std::vector<TColumn>;

struct TCell {
  std::string FontName;
  int32_t Color = 0;
  bool Delimiter = false;
  std::u16string DisplayText;  // Text, its digits grouped when Delimiter is set
  std::u16string Text;
  uint8_t Alignment = 0;
  uint8_t Layout = 0;
  int32_t TextShiftLeft = 0;
  int32_t TextShiftTop = 0;
  std::string Picture;
  uint8_t PictureHAlign = 0;
  uint8_t PictureVAlign = 0;
  int32_t PictureShiftLeft = 0;
  int32_t PictureShiftTop = 0;
  int32_t CellColor = 0;  // the plus grid's
  uint8_t CellAlpha = 0;
  bool Highlighting = false;
};
using TCells = std::vector<TCell>;

// Attribute lists are entries each ended by ";" outside double quotes (ZanInterfaceDetail::
// SplitEntries), every entry the attributes of an XML start tag.
// What applying one entry came to: Failed names the attribute whose value did not convert
// (the attributes before it are applied), FontName tells that a FontName attribute was met.
struct TAttributeResult {
  bool Applied = false;  // at least one attribute was read
  bool FontNamed = false;
  std::string Failed;  // 'Name="value"' of the first value that did not convert
};

// Applies one entry's column attributes; names are case-sensitive, others are ignored. The
// background and highlighting attributes are read only when colours is set (the plus grid).
TAttributeResult ApplyColumnEntry(TColumn& column, std::string_view entry, bool colours = false);
// Applies one entry's cell attributes; Text values are UTF-8. separator groups the digits.
TAttributeResult ApplyCellEntry(TCell& cell, std::string_view entry, std::u16string_view separator,
                                bool colours = false);
// Copies a column's look into a cell: font, colour, grouping, alignments and shifts, and the
// plus grid's background and highlighting.
void TakeColumnLook(TCell& cell, const TColumn& column);
// Runs of four or more digits get separator before every third digit from the run's right end.
std::u16string GroupDigits(std::u16string_view text, std::u16string_view separator);
// The single byte at position 2 of a Delimiter text, decoded; empty for a shorter text.
std::u16string DelimiterSeparator(std::string_view delimiter);

// What the grid and the plus grid share: the columns and cells read from attribute lists, the
// header row, the row under the pointer and the drawing of one cell's picture and text.
class TZanGridBase : public TZanFocusedObject {
public:
  // The base part, then the row and header settings and the four lists (FixedRow through its
  // writer); Position, the link and CursorPicture stay.
  void Assign(const TZanObject* source) override;
  std::string GetPictureNames() const override;
  std::string GetFontNames() const override;
  void Refresh() override;
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  // The arrow, Home, End and page keys of a focused grid move its cursor, queue OnMouseDown and
  // tell the linked slider; other keys do nothing.
  void KeyDown(uint16_t& key, plat::TShiftState shift) override;
  bool TakesKey(uint16_t key) const override;

  // The writers of the four lists answer false, with a log line, when a value did not convert;
  // what was read before it stays.
  bool SetAddColumns(std::string_view value);
  bool SetColumns(std::string_view value);
  bool SetAddCells(std::string_view value);
  bool SetCells(std::string_view value);
  void SetFixedFontName(const std::string& value);
  virtual void SetFixedRow(bool value) = 0;

  const std::string& AddCells() const { return FAddCells; }
  const std::string& AddColumns() const { return FAddColumns; }
  const std::string& ColumnsText() const { return FColumnsText; }
  std::string CellsText() const;
  const TColumns& Columns() const { return FColumns; }
  const TCells& Cells() const { return FCells; }
  int32_t MouseOverRow() const { return FMouseOverRow; }
  int32_t ColumnCount() const { return FColumnCount; }
  int32_t RowCount() const { return FRowCount; }
  bool FixedRow() const { return FFixedRow; }
  const std::string& FixedFontName() const { return FFixedFontName; }
  TZanFont* CurrentFont() const { return FCurrentFont; }

  std::string CursorPicture;
  uint8_t NotActiveCursorAlpha = 0;
  int32_t RowsHeight = 0;  // pixels; 0 or less disables rows, cursor and cells
  int32_t BorderWidth = 0;
  int32_t FixedColor = 0;
  int32_t DivisorHeight = 0;
  int32_t RowMouseOverColor = 0;
  std::string Delimiter;  // its second byte separates digit groups

protected:
  // After SetAddCells appended rows to existing columns.
  virtual void CellsAppended() {}
  // A cursor key's move; only called while rows have a height.
  virtual void MoveByKey(uint16_t key) = 0;
  // Hands the position to the linked slider, if any.
  virtual void TellSlider() = 0;
  // Whether the lists' background and highlighting attributes are read.
  virtual bool TakesColourAttributes() const { return false; }
  // Draws cell row row (the header is cell row 0), each of its cells that exists, with topRow
  // the first data row shown.
  void DrawRow(int64_t row, int64_t topRow, const std::string& target);
  virtual void DrawCell(const TCell& cell, int32_t columnWidth, bool header, bool hovered, int64_t x, int64_t y,
                        const std::string& target) = 0;
  // The rows that fit below the header, without a limit by the rows there are.
  int32_t RowsThatFit() const;
  // Top of the data rows area in screen coordinates.
  int64_t RowsAreaTop() const;
  void QueueMouseDown(bool withSound);
  void QueueScript(const std::string& script);
  bool LogFailure(const char* list, const std::string& failed) const;
  // The font a cell is drawn in (a header cell: the fixed font); it becomes CurrentFont.
  TZanFont* CellFont(const TCell& cell, bool header);
  // The cell's picture, then its text in colour, at the cell's top-left (x, y); a textLimit above
  // 0 cuts the text at that many pixels.
  void DrawCellContent(const TCell& cell, TZanFont& font, int32_t colour, int32_t columnWidth, int64_t x, int64_t y,
                       int32_t textLimit, const std::string& target);

  TZanFont* FCurrentFont = nullptr;
  std::string FAddCells;
  std::string FAddColumns;
  TColumns FColumns;
  std::string FColumnsText;
  TCells FCells;
  std::u16string FCellsText;
  int32_t FMouseOverRow = -1;
  int32_t FColumnCount = 0;
  int32_t FRowCount = 0;
  bool FFixedRow = false;
  std::string FFixedFontName;
};

class TZanGrid : public TZanGridBase {
public:
  TZanGrid() = default;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) override;
  void Draw(const std::string& target) override;
  void ForgetObject(const TZanObject* obj) override;
  void SetFixedRow(bool value) override;

  // Removes every row but the header of a FixedRow grid; cursor, scroll and the slider go to 0,
  // and the slider's Max to the rows left.
  void ClearRows();
  // Moves the cursor and scrolls it into view; no bounds. The linked slider's thumb follows
  // (no OnChange). Queues OnMouseDown.
  void SetPosition(int32_t value);
  // UTF-8 display text of the cell at index Position; empty when there is none.
  void GetSelectedText(std::string& text) const;
  // Links only a slider; another object is logged and left unlinked.
  void SetLinkedObjectName(const std::string& value);
  // Called by a slider that links itself to this grid.
  void LinkSlider(TZanSlider* slider, const std::string& name) {
    FLinkedSlider = slider;
    FLinkedObjectName = name;
  }
  // The last cursor row: RowCount - 2 with FixedRow, else RowCount - 1.
  int32_t LastDataRow() const;
  // Rows that fit, limited to the data rows; 0 while RowsHeight is 0 or less.
  int32_t VisibleRows() const;

  int32_t Position() const { return FPosition; }
  int32_t TopRow() const { return FTopRow; }
  const std::string& LinkedObjectName() const { return FLinkedObjectName; }
  TZanSlider* LinkedSlider() const { return FLinkedSlider; }

protected:
  void CellsAppended() override { SetSliderMax(); }
  void DrawCell(const TCell& cell, int32_t columnWidth, bool header, bool hovered, int64_t x, int64_t y,
                const std::string& target) override;

private:
  void MoveDown();
  void MoveUp();
  void MoveByKey(uint16_t key) override;
  // The arrow, Home, End and page keys' moves as such, from a cursor in range.
  void StepForKey(uint16_t key);
  // The cursor on a data row (0 when there is none) and the scroll showing it.
  void KeepCursorInRange();
  // The rows the keys and the wheel count as shown: a grid too low for one row steps and pages
  // as one that shows one, where a page of -1 rows sent PageDown up and Down nowhere.
  int32_t KeyPage() const;
  void TellSlider() override;
  void SetSliderMax();

  TZanSlider* FLinkedSlider = nullptr;
  std::string FLinkedObjectName;
  int32_t FPosition = 0;
  int32_t FTopRow = 0;
};
