/*
 * Tests for loading font descriptions into a TZanFontEngine from memory streams, loose files and a
 * packed file folder. Each test builds a fresh engine, usually under a LogCapture, and feeds it
 * descriptions made by the FontXml and TestFontXml helpers. It then checks how many fonts were
 * added, which ones FontAt finds by name, what was thrown and the exact lines logged. The last
 * tests cover the picture list, word wrapping through WrapText, and making fonts by class name
 * with attributes in any letter case.
 */
#include "graphics/ZanFontEngine.h"

#include <gtest/gtest.h>

#include "FontFixture.h"
#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/ZanLogEngine.h"
#include "pack/PackedFileWriter.h"
#include "support/ForeignFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// dynamic_cast yields nullptr when the named object is not a TZanFont, so callers can compare the
// result with nullptr.
const TZanFont* FontAt(const TZanFontEngine& engine, const std::string& name) {
  return dynamic_cast<const TZanFont*>(engine.GetObjectByName(name));
}

// Joins times copies of text; times 0 gives an empty string. The glyph-count case uses it to build
// 65,536 bare "0," entries.
std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Wraps a Metrics value in a description named F with height 8 and picture P, so each case differs
// only in its metrics.
std::string Metrics(const std::string& value) {
  return FontXml("Name=\"F\" Height=\"8\" Picture=\"P\" Metrics=\"" + value + "\"");
}

}  // namespace

// Each case loads one description into a fresh engine and log. Raises chooses between EXPECT_THROW
// and EXPECT_NO_THROW, and Added says whether exactly one font remains. Logged names an error line
// that must appear; without it, no error may be logged at all. Out-of-range codes and a missing
// Metrics attribute do not throw, but they are logged. A failed parse throws and leaves the engine
// empty.
TEST(TZanFontEngine, MalformedDescriptionsAddNothingOrSkipTheBadCode) {
  const struct {
    const char* Name;
    std::string Xml;
    bool Raises;
    bool Added;
    const char* Logged;  // an error line, or nullptr
  } cases[] = {
      {"complete", Metrics(TestMetrics), false, true, nullptr},
      {"after a declaration", "<?xml version=\"1.0\"?>\r\n" + Metrics(TestMetrics), false, true, nullptr},
      {"trailing comma", Metrics("65:0:0:1:5:1,"), true, false, nullptr},
      {"not a number", Metrics("6x:0:0:1:5:1"), true, false, nullptr},
      {"blanks before numbers", Metrics("65:0:0:1:5:1, 66: 6:0:0:4:2"), false, true, nullptr},
      {"blank after a number", Metrics("65 :0:0:1:5:1"), true, false, nullptr},
      {"empty field", Metrics("65::0:1:5:1"), true, false, nullptr},
      {"unknown attribute", FontXml("Name=\"F\" Colour=\"1\" Metrics=\"65\""), true, false, nullptr},
      {"height not a number", FontXml("Name=\"F\" Height=\"x\" Metrics=\"65\""), true, false, nullptr},
      // Codes outside the table used to index it unchecked.
      {"code 70000", Metrics("65:0:0:1:5:1,70000:6:0:0:4:2"), false, true,
       "TZanFont.SetMetrics(F) - Character code 70000 is out of range!"},
      {"code -1", Metrics("-1:0:0:1:5:1,66:6:0:0:4:2"), false, true,
       "TZanFont.SetMetrics(F) - Character code -1 is out of range!"},
      // A font without Metrics used to stay in the list with no glyphs.
      {"no Metrics", FontXml("Name=\"F\" Height=\"8\" Picture=\"P\""), false, false,
       "TZanFontEngine.AddFontByTag(F) - Font has no Metrics!"},
      {"other root tag from a stream", FontXml("Name=\"F\" Metrics=\"65\"", "Font"), false, true, nullptr},
      // A glyph past the 65,536th was indexed in 16 bits: it wrapped to glyph 0 and its character
      // counted as absent.
      {"more glyphs than codes", Metrics(Repeat("0,", 65536) + "65:0:0:1:5:1"), true, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Declared inside the loop, so each case's ErrorsCount and messages come only from its own
    // load.
    LogCapture log;
    TZanFontEngine engine;
    TMemoryStream stream(c.Xml);
    if (c.Raises)
      EXPECT_THROW(engine.LoadFromStream(stream), std::exception);
    else
      EXPECT_NO_THROW(engine.LoadFromStream(stream));
    // A throwing load must leave no partial font behind.
    EXPECT_EQ(engine.Count(), c.Added ? 1 : 0);
    if (c.Logged != nullptr) {
      EXPECT_TRUE(log.Contains(c.Logged));
    } else {
      EXPECT_EQ(log.Log().ErrorsCount, 0);
    }
  }
  // Reloads the code-70000 case to look inside the font after the loop.
  TZanFontEngine engine;
  TMemoryStream stream(Metrics("65:0:0:1:5:1,70000:6:0:0:4:2"));
  engine.LoadFromStream(stream);
  const TZanFont& font = *FontAt(engine, "F");
  // Both entries become glyphs, but the index gives code 70000 no slot. Slot 4464 is where 70000
  // would land if cut to 16 bits, and it stays 0, which means absent.
  EXPECT_EQ(font.Glyphs.size(), 2u);
  EXPECT_EQ(font.GlyphIndex[70000 - 65536], 0);  // no wrap-around onto another code
}

// LoadFontsFromFiles takes a list of paths without extension, separated by CRLF or LF, and adds
// ".xml" to each, as the logged names show. A missing file and a file whose first tag is Font
// rather than ZanFont are logged and skipped, and the rest still load. LoadFromFile on a missing
// file throws instead of logging.
TEST(TZanFontEngine, LooseFilesNeedTheZanFontTagAndOneBadFileSpoilsNoOther) {
  TempDir dir;
  dir.WriteFile("One.xml", TestFontXml("One", "OnePic"));
  dir.WriteFile("Other.xml", FontXml("Name=\"Other\" Metrics=\"65\"", "Font"));
  dir.WriteFile("Two.xml", TestFontXml("Two", "TwoPic"));
  LogCapture log;
  TZanFontEngine engine;
  // The list mixes "\r\n" and "\n" endings; both split entries.
  engine.LoadFontsFromFiles(dir / "One\r\n" + dir / "Missing\r\n" + dir / "Other\n" + dir / "Two\r\n");
  ASSERT_EQ(engine.Count(), 2);
  EXPECT_NE(FontAt(engine, "One"), nullptr);
  EXPECT_NE(FontAt(engine, "Two"), nullptr);
  EXPECT_TRUE(log.Contains("TZanFontEngine.LoadFontsFromFiles(" + dir / "Missing.xml) - Error loading file!"));
  EXPECT_TRUE(log.Contains("TZanFontEngine.LoadFontsFromFiles(" +
                           dir / "Other.xml) - not a font description: its first tag is Font, not ZanFont"));
  EXPECT_THROW(engine.LoadFromFile(dir / "Missing.xml"), std::exception);
  // A list of blanks only adds nothing.
  engine.LoadFontsFromFiles(" \r\n ");
  EXPECT_EQ(engine.Count(), 2);
}

// From a packed file, "fonts\\one" finds the entry stored as "Fonts\\One.xml", and a description
// whose first tag is Font is accepted, unlike a loose file. Bad.xml ends its metrics in a comma
// and fails. None.xml is absent. Both failures are logged, and the count of 2 is One and Other.
TEST(TZanFontEngine, PackedFileLoadsAnyFirstTagAndLogsFailures) {
  TempDir dir;
  const std::string path = dir / "game.zxc";
  WritePackedFile(path, {{"Fonts\\One.xml", TestFontXml("One", "OnePic")},
                         {"Other.xml", FontXml("Name=\"Other\" Metrics=\"65\"", "Font")},
                         {"Bad.xml", Metrics("65,")}});
  TFileFolder folder(path);
  LogCapture log;
  TZanFontEngine engine;
  engine.LoadFontsFromFileFolder("fonts\\one\r\nOther\r\nBad\r\nNone", folder);
  EXPECT_EQ(engine.Count(), 2);
  EXPECT_NE(FontAt(engine, "Other"), nullptr);
  // The "Done" line echoes the name as listed, in lower case, not as stored.
  EXPECT_TRUE(log.Contains("TZanFontEngine.LoadFromFileFolder(fonts\\one.xml,..) - Done"));
  EXPECT_TRUE(log.Contains("TZanFontEngine.LoadFromFileFolder(Bad.xml) - Error loading file!"));
  EXPECT_TRUE(log.Contains("TZanFontEngine.LoadFromFileFolder(None.xml) - File do not exists in folder!"));
}

// A file of another kind in a font description's place added nothing without a word from a
// loose file, and from the packed file was logged as loaded ("- Done").
TEST(TZanFontEngine, AFileOfAnotherKindIsLoggedByNameAsNotAFont) {
  // Each foreign file is written under the same name both loose and packed, and loaded by both
  // routes. Neither may add a font, both must log "it holds no tag", and the packed route must not
  // report "Done".
  for (const ForeignFile& file : ForeignFiles()) {
    SCOPED_TRACE(file.What);
    TempDir dir;
    dir.WriteFile("Other.xml", file.Bytes);
    WritePackedFile(dir / "game.zxc", {{"Other.xml", file.Bytes}});
    TFileFolder folder(dir / "game.zxc");
    LogCapture log;
    TZanFontEngine engine;
    engine.LoadFontsFromFiles(dir / "Other");
    engine.LoadFontsFromFileFolder("Other", folder);
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_TRUE(log.Contains("TZanFontEngine.LoadFontsFromFiles(" +
                             dir / "Other.xml) - not a font description: it holds no tag"));
    EXPECT_TRUE(log.Contains("TZanFontEngine.LoadFromFileFolder(Other.xml) - not a font description: it holds no tag"));
    EXPECT_FALSE(log.Contains("TZanFontEngine.LoadFromFileFolder(Other.xml,..) - Done"));
  }
}

// GetPictureList overwrites its argument, so "stale" must not survive. It joins the non-empty
// picture names with "\r\n" and adds no trailing separator; font B's empty picture is left out.
TEST(TZanFontEngine, PictureListSkipsEmptyPictures) {
  TZanFontEngine engine;
  for (const std::string& xml : {TestFontXml("A", "P1"), TestFontXml("B", ""), TestFontXml("C", "P2")}) {
    TMemoryStream stream(xml);
    engine.LoadFromStream(stream);
  }
  std::string list = "stale";
  engine.GetPictureList(list);
  EXPECT_EQ(list, "P1\r\nP2");
}

// Worked widths for the cases below. At 20, "AB " is 16 and fits, and the next "AB" would reach
// 29, so the line breaks after the blank, which stays on the first line. At 15, "AA" is 14 and
// "AAA" 21, so the long word is cut after two letters. The font name must match its letter case:
// "small" finds no font and yields empty text.
TEST(TZanFontEngine, WrapTextBreaksAtBlanksAndInsideLongWords) {
  TZanFontEngine engine;
  TMemoryStream stream(TestFontXml());
  engine.LoadFromStream(stream);
  // A is 7 wide, B 6 and the blank 3: "AB" is 13, "AB AB" 29.
  const struct {
    std::string Font;
    int32_t MaxWidth;
    std::u16string Text, Wrapped;
  } cases[] = {
      {"Small", 100, u"AB", u"AB"},
      {"Small", 20, u"AB AB", u"AB \r\nAB"},
      {"Small", 30, u"AB AB AB", u"AB AB \r\nAB"},
      {"Small", 15, u"AAAA", u"AA\r\nAA"},
      // A long word after a line: the line ends first, then the word is cut where it stops fitting.
      {"Small", 20, u"AB AAAA", u"AB \r\nAA\r\nAA"},
      {"Small", 100, u"AB ", u"AB "},  // the last character is kept unmeasured
      {"Small", 100, u"", u""},
      {"small", 100, u"AB", u""},
  };
  for (const auto& c : cases) {
    // std::string(begin, end) narrows each char16_t to char, which keeps the ASCII test text
    // readable in the trace.
    SCOPED_TRACE(std::string(c.Text.begin(), c.Text.end()) + " / " + std::to_string(c.MaxWidth));
    EXPECT_EQ(engine.WrapText(c.Font, c.MaxWidth, c.Text), c.Wrapped);
  }
}

// AddObject returns 0 when it makes an empty TZanFont from the class name. Attribute names match
// in any letter case, Tag is read as a number, and the sixth metrics field is After. The loaded
// font points back at its engine.
TEST(TZanFontEngine, FontsAreMadeByClassNameAndTakeAttributesInAnyLetterCase) {
  TZanFontEngine engine;
  ASSERT_EQ(engine.AddObject("ByName", "", "TZanFont"), 0);
  EXPECT_NE(FontAt(engine, "ByName"), nullptr);
  TMemoryStream stream(FontXml("name=\"Lower\" HEIGHT=\"9\" metrics=\"66:1:2:3:4:5\" Tag=\"4\""));
  engine.LoadFromStream(stream);
  const TZanFont* font = FontAt(engine, "Lower");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Height, 9);
  EXPECT_EQ(font->Tag, 4);
  EXPECT_EQ(font->Glyphs.at(0).After, 5);
  EXPECT_EQ(font->GetEngine(), &engine);
}
