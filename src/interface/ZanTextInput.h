// What the edit and the memo share: the glyph test of typed characters, the clipboard texts and
// the caret's blink rhythm. Used by those two units only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class IZanGraphic;
class TZanFont;

namespace ZanTextInput {

// A typed byte of the code page passes when it is no control character and the font has a
// glyph both at the byte's own value taken as a code and for the character the byte stands for.
bool HasGlyphForByte(const TZanFont* font, char key);
// The same test for a character that did not arrive as a byte: its code page byte is tested.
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
