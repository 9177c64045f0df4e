// TZanEdit, the single-line text input: a bitmap-font text with a blinking caret, a selection
// by keys or mouse, the clipboard keys, a numbers-only mode, forbidden characters, limits on
// length and width and an optional password mask. The font is the font engine's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "interface/ZanTextInput.h"

enum class TInputMode : uint8_t { imNormal, imNumbersOnly };

// Positions count from 1: the caret stands before character Cursor, Length + 1 is after the
// last one. The selection is the characters from the smaller of Anchor and SelEnd up to the
// larger, which is left out. Every change keeps all three inside the text.
class TZanEdit : public TZanTextInput {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The base part, then the caret, the caption (unfiltered) and both limits.
  void Assign(const TZanObject* source) override;
  void KeyDown(uint16_t& key, plat::TShiftState shift) override;
  void KeyPress(char& key) override;
  void Draw(const std::string& target) override;

  // Digits alone in numbers-only mode, then without the forbidden characters.
  std::u16string Filter(std::u16string_view text) const;
  void SelectAll() override;
  void DeleteSelection() override;
  void CopyToClipboard() override;
  // A password field's cut deletes the selection and puts nothing on the clipboard.
  void CutToClipboard() override;
  void PasteFromClipboard() override;

  // UTF-8 forms for the interface file; the writer filters and puts the caret at the end.
  std::string Caption() const;
  void SetCaption(const std::string& value);
  const std::u16string& CaptionText() const { return FCaption; }
  void SetCaptionText(std::u16string_view value);
  TInputMode InputMode() const { return FInputMode; }
  void SetInputMode(TInputMode value);
  const std::string& ForbiddenChars() const { return FForbiddenChars; }
  void SetForbiddenChars(const std::string& value);

  int32_t Cursor() const { return FCursor; }

  int32_t CursorShiftTop = 0;
  std::string PasswordChar;  // code page text shown once per character when not empty
  int32_t MaxLength = 0;
  int32_t MaxWidth = 0;
  // Run when a typed or pasted character finds no room under the limits, so the window can say
  // why nothing more was typed.
  std::string OnFull;

protected:
  // Only the x of a press counts on one line.
  void PlaceCaretAt(int32_t x, int32_t) override { FCursor = PositionAt(x); }
  int32_t CaretEnd() const override { return FCursor; }

private:
  // Whether the limits let the clipboard's text in at all.
  bool PasteAllowed() const { return MaxLength > 0 && MaxWidth > 0; }
  int32_t Length() const { return static_cast<int32_t>(FCaption.size()); }
  bool HasSelection() const { return FAnchor != FSelEnd; }
  std::pair<size_t, size_t> SelectionSpan() const { return TZanTextInput::SelectionSpan(FCaption.size()); }
  void Collapse() { FAnchor = FSelEnd = FCursor; }
  // The text, caret and selection, kept across an insert that may put nothing in.
  struct TState {
    std::u16string Caption;
    int32_t Cursor, Anchor, SelEnd;
  };
  TState State() const { return {FCaption, FCursor, FAnchor, FSelEnd}; }
  void Restore(TState state);
  // The clipboard's text that fits the room and width left; offered counts the characters
  // that could be typed before the limits cut them.
  std::u16string FittingClipboardText(size_t& offered) const;
  void KeepInText();
  // text as drawn: the mask once per character in a password field.
  std::u16string Shown(std::u16string_view text) const;
  int32_t TextWidth(std::u16string_view text) const;
  // The caret position under screen x.
  int32_t PositionAt(int32_t x) const;
  bool Accepts(char16_t c) const;
  void MoveCaret(int32_t cursor, bool extend);
  void Refuse();

  std::u16string FCaption;
  TInputMode FInputMode = TInputMode::imNormal;
  std::string FForbiddenChars;
  int32_t FCursor = 1;
};
