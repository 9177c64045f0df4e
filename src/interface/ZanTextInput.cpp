/*
 * Implements a one-line text input whose selection is kept as two 1-based caret positions, FAnchor
 * and FSelEnd. Gaining focus selects the whole text and losing it clears the selection. A press
 * places the caret and a left drag moves the selection's end. A double click selects everything
 * and stops drags until the release. The free functions decide which keys and characters can be
 * typed, move text to and from the clipboard and draw a text with its selection.
 */
#include "interface/ZanTextInput.h"

#include <algorithm>

#include "core/TextConv.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Clipboard.h"

// Copies the input's own values only from another text input that is not itself; the font is
// looked up again by name.
void TZanTextInput::Assign(const TZanObject* source) {
  TZanFocusedObject::Assign(source);
  const auto* from = dynamic_cast<const TZanTextInput*>(source);
  if (from == nullptr || from == this) return;
  CursorPicture = from->CursorPicture;
  SetFontName(from->FFontName);
  Alpha = from->Alpha;
  Color = from->Color;
  SelectColor = from->SelectColor;
  TextShiftLeft = from->TextShiftLeft;
  TextShiftTop = from->TextShiftTop;
  ReadOnly = from->ReadOnly;
}

std::string TZanTextInput::GetPictureNames() const {
  std::vector<std::string> names;
  for (const std::string* name : {&Picture(), &CursorPicture}) {
    if (!name->empty()) names.push_back(*name);
  }
  if (FFont != nullptr && !FFont->Picture.empty()) names.push_back(FFont->Picture);
  return ZanInterfaceDetail::JoinLines(names);
}

void TZanTextInput::Refresh() {
  TZanFocusedObject::Refresh();
  // The font is held by name, so it is looked up again after the base refresh.
  SetFontName(FFontName);
}

void TZanTextInput::SetFontName(const std::string& value) {
  FFontName = value;
  FFont = ZanInterfaceDetail::FontNamed(GetEngine(), value);
}

void TZanTextInput::SetFocused(bool value) {
  // Read before the base call changes Focused(). Losing focus sets both ends to 0, which selects
  // nothing.
  const bool gained = value && !Focused();
  TZanFocusedObject::SetFocused(value);
  if (gained) {
    SelectAll();
  } else if (!value) {
    FAnchor = FSelEnd = 0;
  }
}

void TZanTextInput::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  TZanFocusedObject::MouseDown(button, shift, x, y);
  // Each press first clears the selection. With Shift the anchor stays at 1, so a shift-click
  // selects from the text's start to the caret.
  FAnchor = FSelEnd = 1;
  if (!Contains(x, y) || button != plat::TMouseButton::mbLeft) return;
  if (shift.Contains(plat::ssDouble)) {
    FDragSelect = true;
    SelectAll();
    return;
  }
  PlaceCaretAt(x, y);
  if (!shift.Contains(plat::ssShift)) FAnchor = CaretEnd();
  FSelEnd = CaretEnd();
}

void TZanTextInput::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  TZanFocusedObject::MouseMove(shift, x, y);
  if (!Focused() || !Pressed() || !shift.Contains(plat::ssLeft) || FDragSelect) return;
  PlaceCaretAt(x, y);
  FSelEnd = CaretEnd();
}

void TZanTextInput::MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  TZanFocusedObject::MouseUp(button, shift, x, y);
  FDragSelect = false;
}

void TZanTextInput::DropPress() {
  TZanFocusedObject::DropPress();
  FDragSelect = false;
}

void TZanTextInput::Blink(plat::Tick now) {
  if (!Focused()) return;
  // The cursor picture or an empty string, chosen by the time and the press state; an unfocused
  // input keeps what it showed last.
  FShownCursor = ZanTextInput::CaretVisible(now.Ms(), Pressed()) ? CursorPicture : std::string();
}

bool TZanTextInput::TakesKey(uint16_t key) const {
  if (ReadOnly || !Focused()) return false;
  return ZanTextInput::TypesCharacter(key) || key == plat::VkBack || key == plat::VkDelete || key == plat::VkHome ||
         key == plat::VkEnd || key == plat::VkLeft || key == plat::VkRight;
}

void TZanTextInput::ControlKey(char key) {
  switch (key) {
    // The control characters of Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X.
    case 1: SelectAll(); break;
    case 3: CopyToClipboard(); break;
    // The paste replaces the selection itself, and only when something comes in: the focus
    // alone selects the whole text, which a paste of nothing must not take away.
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
    default: break;
  }
}

std::pair<size_t, size_t> TZanTextInput::SelectionSpan(size_t length) const {
  // Converts the 1-based ends to a 0-based start and a count: anchor 6, end 3 and length 10 give
  // {2, 3}. An end past the text stops at length + 1, and an empty span gives {0, 0}.
  const int64_t from = std::max<int64_t>(std::min(FAnchor, FSelEnd), 1);
  const int64_t to = std::min<int64_t>(std::max(FAnchor, FSelEnd), static_cast<int64_t>(length) + 1);
  if (to <= from) return {0, 0};
  return {static_cast<size_t>(from - 1), static_cast<size_t>(to - from)};
}

IZanGraphic* TZanTextInput::DrawPicture(const std::string& target) const {
  // Returns the graphic so callers can go on drawing, or nullptr when there is none.
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr) return nullptr;
  if (!Picture().empty()) graphic->Draw(Picture(), AbsLeft(), AbsTop(), target, PictureAlpha(), nullptr, 0, 0);
  return graphic;
}

namespace ZanTextInput {

bool HasGlyphForByte(const TZanFont* font, char key) {
  const auto code = static_cast<uint8_t>(key);
  // Bytes below 32 are rejected. The font must have the byte's own code and the first character of
  // its code page 1251 conversion.
  if (font == nullptr || code < 32) return false;
  return font->HasChar(static_cast<char16_t>(code)) && font->HasFirstChar(Cp1251ToUtf16(std::string_view(&key, 1)));
}

bool TypesCharacter(uint16_t key) {
  constexpr uint16_t KeypadFirst = 96, KeypadSeparator = 108, KeypadLast = 111;
  constexpr uint16_t PunctuationFirst = 186, PunctuationLast = 192, BracketsFirst = 219, BracketsLast = 223;
  constexpr uint16_t ExtraBackslash = 226;
  return key == plat::VkSpace || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
         (key >= KeypadFirst && key <= KeypadLast && key != KeypadSeparator) ||
         (key >= PunctuationFirst && key <= PunctuationLast) || (key >= BracketsFirst && key <= BracketsLast) ||
         key == ExtraBackslash;
}

// A character the code page lacks could never be typed: pasted, it is left out alike.
bool HasGlyphFor(const TZanFont* font, char16_t c) {
  // A character that does not convert to exactly one byte, or that becomes '?' without being '?',
  // is rejected.
  if (font == nullptr || c < 32) return false;
  const std::string bytes = Utf16ToCp1251(std::u16string_view(&c, 1));
  if (bytes.size() != 1 || (bytes[0] == '?' && c != u'?')) return false;
  return HasGlyphForByte(font, bytes[0]);
}

// Line breaks become spaces for the one-line input.
std::u16string ClipboardText() { return Utf8ToUtf16(LineBreaksToSpaces(plat::GetClipboardText())); }

void PutOnClipboard(std::u16string_view text) {
  // Empty text leaves the clipboard as it was.
  if (!text.empty()) plat::SetClipboardText(Utf16ToUtf8(text));
}

int32_t CharWidth(const TZanFont* font, char16_t c) {
  return font == nullptr ? 0 : font->GetTextWidth(std::u16string(1, c));
}

void DrawSelectedText(IZanGraphic& graphic, TZanFont& font, int64_t x, int64_t y, std::u16string_view text,
                      size_t selFrom, size_t selTo, const TTextLook& look, const std::string& target) {
  using ZanInterfaceDetail::Wrap;
  // Both ends are clamped into the text, with selFrom no further than selTo.
  selTo = std::min(selTo, text.size());
  selFrom = std::min(selFrom, selTo);
  // A run of plain or of selected characters shares one call; the boxes go one by one.
  int64_t pen = x;
  // Moves the pen past each run it draws; an empty run draws nothing.
  const auto drawRun = [&](size_t from, size_t to, int32_t colour) {
    if (from >= to) return;
    const std::u16string_view run = text.substr(from, to - from);
    font.DrawText(Wrap(pen), Wrap(y), static_cast<TColor>(colour), look.Alpha, run, target, 0, 255, 0);
    pen += font.GetTextWidth(run);
  };
  drawRun(0, selFrom, look.Color);
  // The boxes start where the plain run ended and are drawn before the selected text, so the text
  // lies over them.
  int64_t box = pen;
  for (size_t i = selFrom; i < selTo; ++i) {
    const int32_t width = CharWidth(&font, text[i]);
    graphic.DrawRect({Wrap(box), Wrap(y), Wrap(box + width), Wrap(y + font.Height)}, true, target,
                     static_cast<TColor>(look.SelectBackColor), look.Alpha);
    box += width;
  }
  drawRun(selFrom, selTo, look.SelectColor);
  drawRun(selTo, text.size(), look.Color);
}

}  // namespace ZanTextInput
