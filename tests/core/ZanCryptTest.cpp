/*
 * Checks CryptStream, which combines a source stream's bytes with a key into a destination stream,
 * and IsTextStream, which tells plain text from scrambled bytes. The Crypt helper seeds the
 * destination with stale content to show that it is replaced rather than appended to. It also
 * expects the source emptied and the destination rewound to 0. Known answers are compared as
 * lowercase hex.
 */
#include "core/ZanCrypt.h"

#include <gtest/gtest.h>

#include "core/MemoryStream.h"

namespace {

// Each byte becomes two lowercase digits, high nibble first, so failure messages stay readable.
std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += digits[static_cast<uint8_t>(c) >> 4];
    hex += digits[static_cast<uint8_t>(c) & 15];
  }
  return hex;
}

std::string Crypt(std::string_view bytes, std::string_view key) {
  TMemoryStream source(bytes);
  TMemoryStream dest("stale content");
  CryptStream(source, dest, key);
  EXPECT_EQ(source.Size(), 0u);
  EXPECT_EQ(dest.Position(), 0u);
  return std::string(dest.View());
}

// The explicit length is needed because the string starts with a zero byte.
const std::string Sixteen("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);

}  // namespace

TEST(CryptStream, KnownAnswerWithTransposeAndShortLastBlock) {
  // 19 bytes: two full 8-byte blocks, where the transpose applies, and a short last block of 3.
  EXPECT_EQ(Hex(Crypt(Sixteen + "XYZ", "abc")), "a6189361629c9e62a618939e629c9e62393b39");
}

TEST(CryptStream, ShortInputIsOnlyCombinedWithTheKey) {
  // A key of three characters repeats as 1 2 3 1 2 3 1 2; a key past 8 uses its first 8.
  EXPECT_EQ(Crypt(std::string(7, '\0'), "xyz"), "xyzxyzx");
  // 'A' (0x41) combined with 'a' (0x61) gives 0x20, and likewise for each pair.
  EXPECT_EQ(Crypt("ABC", "abc"), std::string("\x20\x20\x20", 3));
  // Only the first 8 key characters count, so anything after "abcdefgh" changes nothing.
  EXPECT_EQ(Crypt(Sixteen, "abcdefghZZZ"), Crypt(Sixteen, "abcdefgh"));
  EXPECT_EQ(Crypt("", "abc"), "");
}

TEST(CryptStream, IsItsOwnInverseOnlyUnderTheSameKey) {
  const std::string plain = "<Options Volume=\"80\"/>\r\n";
  const std::string scrambled = Crypt(plain, "Gloam123");
  EXPECT_NE(scrambled, plain);
  EXPECT_EQ(Crypt(scrambled, "Gloam123"), plain);
  EXPECT_NE(Crypt(scrambled, "Gloam124"), plain);
  // An empty key still round-trips.
  EXPECT_EQ(Crypt(Crypt(plain, ""), ""), plain);
}

TEST(CryptStream, SameStreamAsSourceAndDestKeepsTheResult) {
  TMemoryStream stream(Sixteen + "XYZ");
  // With one stream as both source and destination, the result matches the known answer for
  // separate streams.
  CryptStream(stream, stream, "abc");
  EXPECT_EQ(Hex(stream.View()), "a6189361629c9e62a618939e629c9e62393b39");
}

// LF-only line ends are plain text, not scrambled bytes.
TEST(IsTextStream, AcceptsTextAndRejectsControlBytes) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"<a>\r\n\t<b/>\r\n</a>", true},
      {"<a>\n<b/>\n</a>", true},
      {"\nstarts with LF", true},
      {"UTF-8 \xD0\x9F\xD1\x80\xD0\xB8", true},
      {std::string("nul\0", 4), false},
      {"bell\x07", false},
      {"esc\x1b", false},
      {"unit separator \x1f", false},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(Hex(text));
    EXPECT_EQ(IsTextStream(TMemoryStream(text)), expected);
  }
  // Scrambled output contains control bytes, so it does not pass as text.
  EXPECT_FALSE(IsTextStream(TMemoryStream(Crypt("<Options Volume=\"80\"/>", "Gloam123"))));
}
