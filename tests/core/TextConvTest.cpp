/*
 * Checks the conversions among code page 1251, UTF-8 and UTF-16 and the plain string helpers, each
 * against fixed expected output. Conversions are checked in both directions and through a round
 * trip. Input that cannot be converted is checked for the replacement it gets.
 */
#include "core/TextConv.h"

#include <gtest/gtest.h>

#include "core/TextUtils.h"

TEST(TextConv, RoundTripsCyrillicThroughAllThreeForms) {
  const std::string cp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8";  // "Привет Ёё"
  const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\x81\xD1\x91";
  EXPECT_EQ(Cp1251ToUtf8(cp1251), utf8);
  EXPECT_EQ(Utf8ToCp1251(utf8), cp1251);
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(utf8)), utf8);
  // The second byte comes back as U+FFFD, so a code-page byte with no mapping is replaced rather
  // than dropped.
  EXPECT_EQ(Cp1251ToUtf16("\x80\x98"), std::u16string(u"\u0402\uFFFD"));
}

TEST(TextConv, ReplacesWhatCannotBeConverted) {
  // A stray byte gives one U+FFFD. A three-byte sequence cut off after two bytes at the end of the
  // text gives two, one for each leftover byte.
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b\xE2\x82"), std::u16string(u"a\uFFFDb\uFFFD\uFFFD"));
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), std::u16string(u"\uFFFD"));  // overlong "/"
  // A character outside the code page becomes '?' in the single-byte form, not U+FFFD.
  EXPECT_EQ(Utf16ToCp1251(u"\u4E2D!"), "?!");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);  // a surrogate pair
  // A lone high surrogate comes out as the three UTF-8 bytes of U+FFFD.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(TextConv, UpperCaseWideRaisesTheCodePagesLetters) {
  struct Case {
    const char* Text;
    const char* Upper;
  };
  // Whole strings are compared, so digits, the underscore and characters that have no capital form
  // must come back unchanged.
  const Case cases[] = {{"abc Xyz 09_", "ABC XYZ 09_"},
                        {"\xEF\xF0\xE8\xE2\xE5\xF2", "\xCF\xD0\xC8\xC2\xC5\xD2"},  // привет
                        {"\xB8", "\xA8"},                                                // ё
                        {"\xB4", "\xA5"},                                                // ґ
                        {"\x90\xA2\xBF", "\x80\xA1\xAF"},                                // ђ ў ї
                        {"\xCF\xA8\xB5\xA9", "\xCF\xA8\xB5\xA9"}};                      // upper, µ, ©
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(UpperCaseWide(c.Text), c.Upper);
  }
}

TEST(TextUtils, TrimsControlCharactersAndComparesAsciiCase) {
  // Control bytes are trimmed as well as blanks, here the trailing 0x01.
  EXPECT_EQ(Trim("\t\r\n a b \x01"), "a b");
  EXPECT_TRUE(SameText("MOuseDownPicture", "mousedownpicture"));
  EXPECT_FALSE(SameText("ab", "abc"));
  // Matches are replaced left to right without overlap: "aaa" holds one "aa" followed by a
  // leftover "a".
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  // Only ASCII letters are raised; the byte 0xE0 passes through as it is.
  EXPECT_EQ(UpperCase("a\xE0z"), "A\xE0Z");
}

TEST(TextUtils, SplitsLinesAtEachKindOfLineEnd) {
  struct Case {
    const char* Text;
    std::vector<std::string> Lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},                 // a final line end adds no line
      {"a\n\r", {"a", ""}},             // LF CR is two line ends
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(SplitLines(c.Text), c.Lines);
  }
}
