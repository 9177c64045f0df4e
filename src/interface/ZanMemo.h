// TZanMemo, the multi-line text input: hard line breaks kept in the text as "%." markers, lines
// wrapped at blanks to the widget's width, a caret moved by character, line and text ends, a
// selection, the clipboard keys and limits on characters and lines. The font is the font
// engine's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interface/ZanTextInput.h"

struct TMemoString {
  std::u16string Text;  // a wrapped line keeps its trailing blank
  int32_t Start = 0;    // index in the text of its first character
};
using TMemoStrings = std::vector<TMemoString>;

// CursorPosition counts from 0; the selection's Anchor and SelEnd count from 1 as in the edit.
// Every change keeps the caret, the selection and the caret's line inside the text.
class TZanMemo : public TZanTextInput {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The base part, then the caret position, the text (laid out) and both limits.
  void Assign(const TZanObject* source) override;
  void KeyDown(uint16_t& key, plat::TShiftState shift) override;
  // The field's keys and the line keys: Enter breaks the line, Up and Down move between lines.
  bool TakesKey(uint16_t key) const override;
  void KeyPress(char& key) override;
  void Draw(const std::string& target) override;

  // Lays the text out into Lines.
  void Wrap();
  // Line, Column and the caret's pixels from CursorPosition.
  void SyncCaret();
  void SelectAll() override;
  void DeleteSelection() override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;

  // The writer takes the text with its markers; the reader drops every "%.". UTF-8 both.
  std::string Caption() const { return GetCaption(); }
  std::string GetCaption() const;
  void SetCaption(const std::string& value);
  void SetCaptionText(std::u16string_view value);
  // The text with its markers.
  const std::u16string& Text() const { return FText; }
  int32_t CursorPosition() const { return FCursorPosition; }
  // Only the field: the drawn caret stays until SyncCaret.
  void SetCursorPosition(int32_t value);

  const TMemoStrings& Lines() const { return FLines; }
  int32_t Line() const { return FLine; }
  int32_t Column() const { return FColumn; }
  int32_t CaretX() const { return FCaretX; }
  int32_t CaretY() const { return FCaretY; }

  int32_t MaxCharsCount = 0;  // 0: no limit
  int32_t MaxLinesCount = 0;  // 0: no limit

protected:
  void PlaceCaretAt(int32_t x, int32_t y) override {
    PlaceCaret(int64_t{x} - AbsLeft() - TextShiftLeft, int64_t{y} - AbsTop() - TextShiftTop);
  }
  int32_t CaretEnd() const override { return FCursorPosition + 1; }

private:
  int32_t Length() const { return static_cast<int32_t>(FText.size()); }
  int32_t LineHeight() const;
  bool MarkerAt(int64_t index) const;
  bool OverLineLimit() const { return MaxLinesCount > 0 && FLines.size() > static_cast<size_t>(MaxLinesCount); }
  bool ClipboardAllowed() const { return MaxCharsCount > 0 && MaxLinesCount > 0; }
  void WrapParagraph(size_t from, size_t to, int64_t limit);
  // The text, caret and selection, kept across an edit that may be undone.
  struct TState {
    std::u16string Text;
    int32_t CursorPosition, Anchor, SelEnd;
  };
  TState State() const { return {FText, FCursorPosition, FAnchor, FSelEnd}; }
  // Puts them back and lays the text out again.
  void Restore(TState state);
  void KeepInText();
  std::pair<size_t, size_t> SelectionSpan() const { return TZanTextInput::SelectionSpan(FText.size()); }
  int32_t WidthOf(std::u16string_view text) const;
  void SetCaret(int32_t line, int32_t column);
  void CaretToTextEnd();
  void CaretToLine(int32_t line);
  void MoveLeft();
  void MoveRight();
  void MoveByKey(uint16_t key, bool ctrl);
  void Backspace();
  void DeleteAtCaret();
  void Enter();
  void TypeChar(char key);
  // Replaces the selection with text, undone when the lines would be too many.
  void InsertOverSelection(std::u16string_view text);
  void PlaceCaret(int64_t x, int64_t y);

  std::u16string FText;
  int32_t FCursorPosition = 0;
  TMemoStrings FLines;
  int32_t FLine = 0;
  int32_t FColumn = 0;
  int32_t FCaretX = 0;
  int32_t FCaretY = 0;
};
