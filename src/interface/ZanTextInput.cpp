#include "interface/ZanTextInput.h"

#include "core/TextConv.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"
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

}  // namespace ZanTextInput
