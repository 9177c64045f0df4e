#include "shell/PlayerNames.h"

#include "core/TextConv.h"

namespace player_names {

namespace {

// The blanks a name held from before may carry; a player sees each as a gap.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0'; }

// One letter for its two cases; Ё and the other Cyrillic letters of the code page with theirs,
// and the accented Latin letters an older name may hold.
char16_t CaseFolded(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= u'\u0430' && c <= u'\u044F') return static_cast<char16_t>(c - 0x20);
  if (c >= u'\u0450' && c <= u'\u045F') return static_cast<char16_t>(c - 0x50);
  if (c == u'\u0491') return u'\u0490';
  if (c >= u'\u00E0' && c <= u'\u00FE' && c != u'\u00F7') return static_cast<char16_t>(c - 0x20);
  return c;
}

// The words of a name, one blank between them, none at either end.
std::u16string Words(std::u16string_view text) {
  std::u16string words;
  bool gap = false;
  for (const char16_t c : text) {
    if (IsBlank(c)) {
      gap = !words.empty();
      continue;
    }
    if (gap) words += u' ';
    gap = false;
    words += c;
  }
  return words;
}

}  // namespace

bool MayHold(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ' ||
         (c >= u'\u0410' && c <= u'\u044F') || c == u'\u0401' || c == u'\u0451';
}

std::string Tidy(std::string_view typed) {
  std::u16string kept;
  for (const char16_t c : Utf8ToUtf16(typed)) {
    if (IsBlank(c)) {
      kept += u' ';
    } else if (MayHold(c)) {
      kept += c;
    }
  }
  return Utf16ToUtf8(Words(kept));
}

bool ReadAlike(std::string_view a, std::string_view b) {
  std::u16string left = Words(Utf8ToUtf16(a));
  std::u16string right = Words(Utf8ToUtf16(b));
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i)
    if (CaseFolded(left[i]) != CaseFolded(right[i])) return false;
  return true;
}

std::string RefusedCodePageBytes() {
  std::string refused;
  for (int byte = 1; byte <= 0xFF; ++byte) {
    const char narrow = static_cast<char>(byte);
    const std::u16string wide = Cp1251ToUtf16(std::string_view(&narrow, 1));
    if (wide.size() != 1 || !MayHold(wide[0])) refused += narrow;
  }
  return refused;
}

}  // namespace player_names
