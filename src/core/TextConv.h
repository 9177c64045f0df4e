// Conversions between the system's three text forms: UTF-8 (captions in files), UTF-16
// (texts inside widgets) and Windows-1251, the code page of 8-bit texts and typed keys.
#pragma once

#include <string>
#include <string_view>

// Malformed UTF-8 bytes become U+FFFD; code points above U+FFFF become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view text);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Cp1251ToUtf16(std::string_view text);
// Characters the code page lacks become "?".
std::string Utf16ToCp1251(std::u16string_view text);
// The same three written over out, whose buffer is kept: for texts converted each time they
// are shown. text must not lie inside out.
void Utf8ToUtf16(std::string_view text, std::u16string& out);
void Utf16ToUtf8(std::u16string_view text, std::string& out);
void Utf16ToCp1251(std::u16string_view text, std::string& out);
std::string Cp1251ToUtf8(std::string_view text);
std::string Utf8ToCp1251(std::string_view text);
// text upper-cased letter by letter through UTF-16, for the letters Windows-1251 holds: ASCII,
// Cyrillic U+0400 to U+045F and U+0490/U+0491. No locale is consulted.
std::string UpperCaseWide(std::string_view text);
