#include "interface/ZanTextInput.h"

#include <algorithm>

#include "core/TextConv.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "platform/Clipboard.h"

namespace ZanTextInput {

bool HasGlyphForByte(const TZanFont* font, char key) {
  const auto code = static_cast<uint8_t>(key);
  if (font == nullptr || code < 32) return false;
  return font->HasChar(static_cast<char16_t>(code)) && font->HasFirstChar(Cp1251ToUtf16(std::string_view(&key, 1)));
}

bool HasGlyphFor(const TZanFont* font, char16_t c) {
  if (font == nullptr || c < 32) return false;
  const std::string bytes = Utf16ToCp1251(std::u16string_view(&c, 1));
  const auto code = static_cast<uint8_t>(bytes.empty() ? '?' : bytes[0]);
  return font->HasChar(static_cast<char16_t>(code)) && font->HasFirstChar(std::u16string(1, c));
}

std::u16string ClipboardText() { return Utf8ToUtf16(LineBreaksToSpaces(plat::GetClipboardText())); }

void PutOnClipboard(std::u16string_view text) {
  if (!text.empty()) plat::SetClipboardText(Utf16ToUtf8(text));
}

int32_t CharWidth(const TZanFont* font, char16_t c) {
  return font == nullptr ? 0 : font->GetTextWidth(std::u16string(1, c));
}

void DrawSelectedText(IZanGraphic& graphic, TZanFont& font, int64_t x, int64_t y, std::u16string_view text,
                      size_t selFrom, size_t selTo, const TTextLook& look, const std::string& target) {
  using ZanInterfaceDetail::Wrap;
  selTo = std::min(selTo, text.size());
  selFrom = std::min(selFrom, selTo);
  // A run of plain or of selected characters shares one call; the boxes go one by one.
  int64_t pen = x;
  const auto drawRun = [&](size_t from, size_t to, int32_t colour) {
    if (from >= to) return;
    const std::u16string run(text.substr(from, to - from));
    font.DrawText(Wrap(pen), Wrap(y), static_cast<TColor>(colour), look.Alpha, run, target, 0, 255, 0);
    pen += font.GetTextWidth(run);
  };
  drawRun(0, selFrom, look.Color);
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
