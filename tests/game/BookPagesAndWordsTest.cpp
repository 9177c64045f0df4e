/*
 * Tests how TGame loads the book page list and the word tables, and how FindLetterFromWordsLNG
 * looks words up in them. Each test builds an EpisodeFixture, writes a loose file into the episode
 * tree or repacks the packed archive, and sets Services.FromFileFolder to choose which source is
 * read. It then calls the loader and checks the resulting game fields and the captured log. The
 * word tests load a disk override beside a packed table and expect a lookup to try the override
 * first and fall back to the packed table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "support/EpisodeFixture.h"
#include "support/LogCapture.h"

namespace {

// The middle entry is tagged Other, yet the disk run expects IDs 1, 2 and 3, so the loader takes
// every child tag whatever its name.
constexpr const char* ThreePages =
    "<Pages><Page ID=\"1\" Pict=\"p1.jpg\"/><Other ID=\"2\" Pict=\"p2.jpg\"/><Page ID=\"3\" Pict=\"p3.jpg\"/></Pages>";

// Collects the IDs of BookPageList in order, so one comparison checks both which pages loaded and
// their order.
std::vector<int32_t> PageIDs(const TGame& game) {
  std::vector<int32_t> ids;
  for (const TBookPage& page : game.BookPageList) ids.push_back(page.ID);
  return ids;
}

}  // namespace

TEST(TGame_LoadBookPages, ReadsPagesFromTheSourceTheOptionChooses) {
  // Runs once on loose files and once on the packed archive; the two sources hold different lists
  // (1, 2, 3 against 7), so the result shows which one was read.
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "disk");
    EpisodeFixture f;
    f.Game.Services.FromFileFolder = packed;
    // Each source holds its own list, so a page list from the other one would show.
    f.WriteTreeFile("BookPages.xml", ThreePages);
    f.Repack({{"BookPages.xml", "<Pages><Page ID=\"7\" Pict=\"p7.jpg\"/></Pages>"}});
    f.Game.LoadBookPages("BookPages.xml", f.EpisodeFolder());
    EXPECT_EQ(PageIDs(f.Game), packed ? std::vector<int32_t>{7} : (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(f.Game.BookPageList.back().Pict, packed ? "p7.jpg" : "p3.jpg");
  }
}

TEST(TGame_LoadBookPages, FailuresAreLoggedAsWritten) {
  struct Case {
    const char* Name;
    bool Packed;
    const char* Xml;  // nullptr: no file
    std::vector<int32_t> Pages;
    const char* Message;  // nullptr: no error
  };
  // The non-numeric case keeps page 1 only, so parsing stops at the first bad ID but keeps what
  // came before it; the two missing-file cases expect different messages for the disk and packed
  // sources.
  const std::vector<Case> cases = {
      {"no pages", false, "<Pages></Pages>", {}, nullptr},
      {"non-numeric ID", false, "<Pages><P ID=\"1\"/><P ID=\"two\"/></Pages>", {1},
       "TGame.LoadBookPages (BookPages.xml)"},
      {"no tags", false, "just text", {}, "TGame.LoadBookPages (BookPages.xml)"},
      {"missing on disk", false, nullptr, {9}, "TGame.LoadBookPages (BookPages.xml, {folder})  File not found"},
      {"missing in the packed file", true, nullptr, {9},
       "TGame.LoadBookPages (BookPages.xml)  File not found in FileFolder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EpisodeFixture f;
    LogCapture log;
    f.Game.Services.FromFileFolder = c.Packed;
    // A stale page 9 shows whether the list is cleared: any file that is found replaces it, even
    // an empty or partly bad one, while a missing file leaves page 9 in place.
    f.Game.BookPageList = {{9, "old.jpg"}};
    if (c.Xml != nullptr) f.WriteTreeFile("BookPages.xml", c.Xml);
    f.Game.LoadBookPages("BookPages.xml", f.EpisodeFolder());
    EXPECT_EQ(PageIDs(f.Game), c.Pages);
    if (c.Message == nullptr) {
      EXPECT_EQ(log.Log().ErrorsCount, 0);
    } else {
      std::string message = c.Message;
      // Replaces the {folder} placeholder with the fixture's real episode folder; 8 is the
      // placeholder's length.
      if (const size_t at = message.find("{folder}"); at != std::string::npos)
        message.replace(at, 8, f.EpisodeFolder());
      EXPECT_TRUE(log.Contains(message)) << message;
    }
  }
}

namespace {

// The packed table: a first entry lacking the section, a name with more text after ";", a
// Cyrillic translation and a tag without a translation.
constexpr const char* PackedWords =
    "<Words>"
    "<Item Name=\"ho1\"><Other><T Origin=\"Key\" Translation=\"wrong\"/></Other></Item>"
    "<Item Name=\"ho1\"><Hidden>"
    "<T Origin=\"Key;extra\" Translation=\"Ключ\" Find=\"2\"/>"
    "<T Origin=\"Lamp\" Translation=\"Packed lamp\"/>"
    "<T Origin=\"Coin\"/>"
    "</Hidden></Item>"
    "</Words>";

// The override: an empty translation, and one that hides the packed table.
constexpr const char* DiskWords =
    "<Localisation><Item Name=\"ho1\"><Hidden>"
    "<T Origin=\"Lamp\" Translation=\"\"/>"
    "<T Origin=\"Coin\" Translation=\"Disk coin\"/>"
    "</Hidden></Item></Localisation>";

// The packed archive always holds PackedWords; Find starts its output at "stale" so that a lookup
// which finds nothing is seen to clear the text.
struct WordsTest : testing::Test {
  WordsTest() { f.Repack({{"WordsLNG.xml", PackedWords}}); }
  std::u16string Find(const std::string& origin, TZanXMLTag*& tag) {
    std::u16string text = u"stale";
    f.Game.FindLetterFromWordsLNG("ho1", "Hidden", origin, tag, text);
    return text;
  }
  EpisodeFixture f;
};

}  // namespace

TEST_F(WordsTest, TheOverrideComesFirstThenThePackedTable) {
  f.WriteTreeFile("WordsLNG.xml", DiskWords);
  f.Game.LoadItemsNames("WordsLNG.xml", f.EpisodeFolder());
  TZanXMLTag* tag = nullptr;
  EXPECT_EQ(Find("Coin", tag), u"Disk coin");
  EXPECT_EQ(Find("Lamp", tag), u"Packed lamp") << "an empty override does not hide the packed one";
  // Both forms find the entry stored as Key;extra, and the first ho1 item, which has Key only
  // under Other, is passed over because it lacks the Hidden section.
  for (const char* origin : {"Key", "Key;extra"}) {
    SCOPED_TRACE(origin);
    EXPECT_EQ(Find(origin, tag), u"Ключ");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetAttributeByName("Find")->Value(), "2");
  }
  // A prefix, the text after ";" and a different letter case all miss, and a miss leaves an empty
  // text and a null tag.
  for (const char* origin : {"Ke", "extra", "key"}) {
    SCOPED_TRACE(origin);
    EXPECT_EQ(Find(origin, tag), u"");
    EXPECT_EQ(tag, nullptr);
  }
  std::u16string text;
  // An unknown item name also gives no tag, as does a section that exists in a ho1 item but holds
  // no such word.
  f.Game.FindLetterFromWordsLNG("ho2", "Hidden", "Coin", tag, text);
  EXPECT_EQ(tag, nullptr);
  f.Game.FindLetterFromWordsLNG("ho1", "Other", "Coin", tag, text);
  EXPECT_EQ(tag, nullptr);
}

TEST_F(WordsTest, WithoutTheOverrideEveryLookupFallsThrough) {
  // NoFolder supplies no override file, yet WordsDisk is still created with an empty Localisation
  // root, so every lookup goes on to the packed table.
  f.Game.LoadItemsNames("WordsLNG.xml", f.NoFolder());
  ASSERT_NE(f.Game.WordsDisk, nullptr);
  ASSERT_NE(f.Game.WordsDisk->GetTag(0), nullptr);
  EXPECT_EQ(f.Game.WordsDisk->GetTag(0)->Name(), "Localisation");
  TZanXMLTag* tag = nullptr;
  EXPECT_EQ(Find("Lamp", tag), u"Packed lamp");
  // Coin has no Translation attribute: the text comes back empty, but the tag itself is still
  // returned.
  EXPECT_EQ(Find("Coin", tag), u"") << "a tag without a translation";
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetAttributeByName("Origin")->Value(), "Coin");
}

TEST(TGame_LoadItemsNames, WithoutThePackedTableItIsAbsent) {
  EpisodeFixture f;
  LogCapture log;
  // With neither source present, the missing packed file is logged, WordsPacked stays null, and a
  // lookup still clears the text and the tag.
  f.Game.LoadItemsNames("WordsLNG.xml", f.NoFolder());
  EXPECT_TRUE(log.Contains("TGame.LoadItemsNames (WordsLNG.xml)  File not found in FileFolder"));
  EXPECT_EQ(f.Game.WordsPacked, nullptr);
  TZanXMLTag* tag = nullptr;
  std::u16string text = u"stale";
  f.Game.FindLetterFromWordsLNG("ho1", "Hidden", "Lamp", tag, text);
  EXPECT_EQ(text, u"");
  EXPECT_EQ(tag, nullptr);
}
