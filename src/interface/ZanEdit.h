// TZanEdit, the single-line text input: a bitmap-font text with a blinking caret, a selection
// by keys or mouse, the clipboard keys, a numbers-only mode, forbidden characters, limits on
// length and width and an optional password mask. The font is the font engine's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "interface/ZanInterfaceObject.h"

class TZanFont;

enum class TInputMode : uint8_t { imNormal, imNumbersOnly };

// Positions count from 1: the caret stands before character Cursor, Length + 1 is after the
// last one. The selection is the characters from the smaller of Anchor and SelEnd up to the
// larger, which is left out. Every change keeps all three inside the text.
class TZanEdit : public TZanFocusedObject {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The base part, then the caret, caret picture, font, caption (unfiltered), colours, shifts,
  // ReadOnly and both limits.
  void Assign(const TZanObject* source) override;
  std::string GetPictureNames() const override;
  std::string GetFontNames() const override { return FFontName; }
  void Refresh() override;
  void KeyDown(uint16_t& key, plat::TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void Draw(const std::string& target) override;
  // Gaining the focus selects everything; losing it drops the selection.
  void SetFocused(bool value) override;

  // Per frame from the form: shows or hides the caret by timeMs, the system tick.
  void Blink(uint32_t timeMs);
  // Digits alone in numbers-only mode, then without the forbidden characters.
  std::u16string Filter(std::u16string_view text) const;
  void SelectAll();
  void DeleteSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  // UTF-8 forms for the interface file; the writer filters and puts the caret at the end.
  std::string Caption() const;
  void SetCaption(const std::string& value);
  const std::u16string& CaptionText() const { return FCaption; }
  void SetCaptionText(std::u16string_view value);
  const std::string& FontName() const { return FFontName; }
  void SetFontName(const std::string& value);
  TInputMode InputMode() const { return FInputMode; }
  void SetInputMode(TInputMode value);
  const std::string& ForbiddenChars() const { return FForbiddenChars; }
  void SetForbiddenChars(const std::string& value);

  int32_t Cursor() const { return FCursor; }
  int32_t Anchor() const { return FAnchor; }
  int32_t SelEnd() const { return FSelEnd; }
  bool DragSelect() const { return FDragSelect; }
  // The caret picture of this half of the blink; empty while hidden.
  const std::string& ShownCursor() const { return FShownCursor; }
  TZanFont* Font() const { return FFont; }

  uint8_t Alpha = 0;
  int32_t Color = 0;  // red in the low byte
  int32_t SelectColor = 0;
  int32_t SelectBackColor = 0;
  int32_t TextShiftLeft = 0;
  int32_t TextShiftTop = 0;
  std::string CursorPicture;
  int32_t CursorShiftTop = 0;
  std::string PasswordChar;  // code page text shown once per character when not empty
  int32_t MaxLength = 0;
  int32_t MaxWidth = 0;
  bool ReadOnly = false;

private:
  int32_t Length() const { return static_cast<int32_t>(FCaption.size()); }
  bool HasSelection() const { return FAnchor != FSelEnd; }
  // 0-based start and length of the selection within the text.
  std::pair<size_t, size_t> SelectionSpan() const;
  void Collapse() { FAnchor = FSelEnd = FCursor; }
  void KeepInText();
  // text as drawn: the mask once per character in a password field.
  std::u16string Shown(std::u16string_view text) const;
  int32_t TextWidth(std::u16string_view text) const;
  // The caret position under screen x.
  int32_t PositionAt(int32_t x) const;
  bool Accepts(char16_t c) const;
  void MoveCaret(int32_t cursor, bool extend);

  std::u16string FCaption;
  std::string FFontName;
  TZanFont* FFont = nullptr;
  TInputMode FInputMode = TInputMode::imNormal;
  std::string FForbiddenChars;
  int32_t FCursor = 1;
  int32_t FAnchor = 0;
  int32_t FSelEnd = 0;
  bool FDragSelect = false;
  std::string FShownCursor;
};
