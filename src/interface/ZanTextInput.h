// What the edit and the memo share: TZanTextInput, their base (font, colours, caret picture and
// blink, selection ends, mouse selection and the control characters), the glyph test of typed
// characters, the clipboard texts and the drawing of a selected line. The font is the font
// engine's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "interface/ZanInterfaceObject.h"
#include "platform/Tick.h"

class IZanGraphic;
class TZanFont;

// The selection runs between Anchor and SelEnd, which count from 1: the characters from the
// smaller up to the larger, which is left out; equal values select nothing.
class TZanTextInput : public TZanFocusedObject {
public:
  // The base part, then the caret picture, font, colours (not SelectBackColor), shifts and
  // ReadOnly.
  void Assign(const TZanObject* source) override;
  // Picture, CursorPicture and the font's picture.
  std::string GetPictureNames() const override;
  std::string GetFontNames() const override { return FFontName; }
  // The base refresh, then the font looked up again.
  void Refresh() override;
  // Without Shift a left press puts the caret under the pointer and the anchor with it; a double
  // press selects everything and drags nothing. Any press first sets both ends to 1.
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  // A drag with the left button moves the caret and the selection's end with it.
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void DropPress() override;
  // Focused and not read-only, the field takes every key that types a character or works the
  // clipboard (letters with Ctrl too), Backspace, Delete and the caret keys along a line,
  // whether or not the key changes anything: a letter refused by a full field is still typed
  // at it. Enter, Escape, Tab and the function keys are left to the window.
  bool TakesKey(uint16_t key) const override;
  // Gaining the focus selects everything; losing it drops the selection. Only a change of focus
  // selects: a press on the focused widget keeps its caret.
  void SetFocused(bool value) override;
  // Nothing selected; the caret stays where it is.
  void Deselect() { FAnchor = FSelEnd = 0; }

  virtual void SelectAll() = 0;
  virtual void DeleteSelection() = 0;
  virtual void CopyToClipboard() = 0;
  virtual void CutToClipboard() = 0;
  // Replaces the selection with the clipboard's text as far as the limits let it in; when
  // nothing comes in, the text and the selection stay as they were.
  virtual void PasteFromClipboard() = 0;
  // Per frame from the form: shows or hides the caret by the frame's tick.
  void Blink(plat::Tick now);

  const std::string& FontName() const { return FFontName; }
  void SetFontName(const std::string& value);
  TZanFont* Font() const { return FFont; }
  int32_t Anchor() const { return FAnchor; }
  int32_t SelEnd() const { return FSelEnd; }
  bool DragSelect() const { return FDragSelect; }
  // The caret picture of this half of the blink; empty while hidden.
  const std::string& ShownCursor() const { return FShownCursor; }

  std::string CursorPicture;
  uint8_t Alpha = 0;
  int32_t Color = 0;  // red in the low byte
  int32_t SelectColor = 0;
  int32_t SelectBackColor = 0;
  int32_t TextShiftLeft = 0;
  int32_t TextShiftTop = 0;
  bool ReadOnly = false;

protected:
  // Puts the caret at the screen point of a press or drag.
  virtual void PlaceCaretAt(int32_t x, int32_t y) = 0;
  // The caret as a selection end.
  virtual int32_t CaretEnd() const = 0;
  // Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X; other keys do nothing.
  void ControlKey(char key);
  // 0-based start and length of the selection within a text of length characters.
  std::pair<size_t, size_t> SelectionSpan(size_t length) const;
  // Draws the field's picture under its text and returns the graphic the text is drawn with;
  // nullptr, with nothing drawn, when there is none.
  IZanGraphic* DrawPicture(const std::string& target) const;
  // Where the text starts: the first line's top left corner.
  int64_t TextLeft() const { return int64_t{AbsLeft()} + TextShiftLeft; }
  int64_t TextTop() const { return int64_t{AbsTop()} + TextShiftTop; }

  std::string FFontName;
  TZanFont* FFont = nullptr;
  int32_t FAnchor = 0;
  int32_t FSelEnd = 0;
  bool FDragSelect = false;
  std::string FShownCursor;
};

namespace ZanTextInput {

// A typed byte of the code page passes when it is no control character and the font has a
// glyph both at the byte's own value taken as a code and for the character the byte stands for.
bool HasGlyphForByte(const TZanFont* font, char key);
// The virtual keys that type a character: the space bar, digits, letters, the keypad's digits
// and signs and the punctuation keys.
bool TypesCharacter(uint16_t key);
// The same test for a character that did not arrive as a byte: its code page byte is tested, and
// a character the code page lacks fails, as it could not have been typed.
bool HasGlyphFor(const TZanFont* font, char16_t c);

// The clipboard's text with CR LF pairs and TABs as blanks; empty when there is none.
std::u16string ClipboardText();
// Nothing for an empty text.
void PutOnClipboard(std::u16string_view text);

// The caret shows in the even half-seconds of the tick, and all the time while pressed.
constexpr bool CaretVisible(uint32_t timeMs, bool pressed) { return pressed || (timeMs / 500) % 2 == 0; }

// Width of one character in the font; 0 without a font.
int32_t CharWidth(const TZanFont* font, char16_t c);

struct TTextLook {
  int32_t Color = 0;
  int32_t SelectColor = 0;
  int32_t SelectBackColor = 0;
  uint8_t Alpha = 0;
};

// One line of text from (x, y), its characters selFrom up to selTo selected: each of those on a
// filled box of SelectBackColor, drawn in SelectColor.
void DrawSelectedText(IZanGraphic& graphic, TZanFont& font, int64_t x, int64_t y, std::u16string_view text,
                      size_t selFrom, size_t selTo, const TTextLook& look, const std::string& target);

}  // namespace ZanTextInput
