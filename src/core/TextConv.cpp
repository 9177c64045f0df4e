/*
 * Converts text between UTF-8, UTF-16 and Windows-1251, with UTF-16 as the common form: the two
 * byte-to-byte conversions go through it, and upper-casing decodes Windows-1251 to UTF-16, maps
 * each unit and encodes back. Bad input never fails: decoding gives U+FFFD and encoding to the
 * code page gives '?'. Each output-parameter form clears its string first.
 */
#include "core/TextConv.h"

#include <array>

namespace {

constexpr char16_t Replacement = 0xFFFD;

// Windows-1251 bytes 0x80..0xFF; 0x98 is unassigned.
constexpr std::array<char16_t, 128> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// A linear search of the 128 high entries. U+FFFD is excluded so it cannot encode as the
// unassigned byte 0x98, and any character outside the code page becomes '?'.
char EncodeCp1251(char16_t c) {
  if (c < 0x80) return static_cast<char>(c);
  for (size_t i = 0; i < Cp1251High.size(); ++i) {
    if (Cp1251High[i] == c && c != Replacement) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Expects at most 0x10FFFF: its caller passes a single unit (at most 0xFFFF) or a joined surrogate
// pair (at most 0x10FFFF).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One code point from text at i; malformed input gives U+FFFD and skips one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  size_t extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F, minimum = 0x80;
  else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F, minimum = 0x800;
  else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07, minimum = 0x10000;
  else {
    ++i;
    return Replacement;
  }
  // The sequence needs bytes i+1 through i+extra, so a lead too near the end is replaced and only
  // the lead is skipped.
  if (i + extra >= text.size()) {
    ++i;
    return Replacement;
  }
  for (size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return Replacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // A sequence that is well formed but overlong, a surrogate or beyond 0x10FFFF consumes all its
  // bytes and still yields U+FFFD. For example, E2 82 AC builds 0x02, then 0x82, then 0x20AC,
  // which is at least 0x800 and passes.
  i += extra + 1;
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Replacement;
  return c;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  Utf8ToUtf16(text, out);
  return out;
}

void Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  // One unit per byte is an upper bound, because every code point takes at least as many UTF-8
  // bytes as UTF-16 units.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = DecodeUtf8(text, i);
    // A code point above the BMP becomes a surrogate pair. For U+1F600, subtracting 0x10000 leaves
    // 0xF600; its top ten bits 0x3D give 0xD83D and its low ten bits 0x200 give 0xDE00.
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  Utf16ToUtf8(text, out);
  return out;
}

void Utf16ToUtf8(std::u16string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate joins only with a low one right after it; either half standing alone
    // becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = Replacement;
    }
    AppendUtf8(out, c);
  }
}

std::u16string Cp1251ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    // Byte 0x98 maps to U+FFFD, which EncodeCp1251 turns into '?', so that byte does not survive a
    // round trip.
    out += b < 0x80 ? static_cast<char16_t>(b) : Cp1251High[b - 0x80];
  }
  return out;
}

std::string Utf16ToCp1251(std::u16string_view text) {
  std::string out;
  Utf16ToCp1251(text, out);
  return out;
}

void Utf16ToCp1251(std::u16string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (const char16_t c : text) out += EncodeCp1251(c);
}

std::string Cp1251ToUtf8(std::string_view text) { return Utf16ToUtf8(Cp1251ToUtf16(text)); }

// Malformed UTF-8 and characters outside the code page both come out as '?'.
std::string Utf8ToCp1251(std::string_view text) { return Utf16ToCp1251(Utf8ToUtf16(text)); }

namespace {

// The upper-case partner of the code page's letters; others map to themselves.
constexpr char16_t UpperOf(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);  // а .. я
  if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);  // ѐ .. џ
  if (c == 0x0491) return 0x0490;  // ґ
  return c;
}

}  // namespace

// Output keeps one byte per input byte, since the upper form UpperOf gives for each of the code
// page's lower-case letters is also in the table. Byte 0x98 still becomes '?'.
std::string UpperCaseWide(std::string_view text) {
  std::u16string wide = Cp1251ToUtf16(text);
  for (char16_t& c : wide) c = UpperOf(c);
  return Utf16ToCp1251(wide);
}
