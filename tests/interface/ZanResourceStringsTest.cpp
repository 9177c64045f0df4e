/*
 * Tests for the resource-string table, which reads "Key: text" lines, returns texts as UTF-16 and
 * keeps keys as byte strings. The fixture adds the table to the engine as "Strings". It can also
 * write a packed data file into a temporary folder and set a folder over it as the engine's
 * FileFolder, which SetAddStringsFromFile reads when FromFileFolder is set. The tests cover
 * parsing and duplicates, writes to existing keys only, the read-back of the AddString property,
 * loading from the packed file or disk, failures on load, owner lists, and Assign.
 */
#include "interface/ZanResourceStrings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FileFolder.h"
#include "core/ZanLogEngine.h"
#include "interface/InterfaceFixture.h"
#include "pack/PackedFileWriter.h"
#include "support/TempDir.h"

namespace {

class TZanResourceStringsTest : public InterfaceTest {
protected:
  // The table is owned by the engine, and the fixture only keeps a reference to it.
  TZanResourceStringsTest() : table(Add<TZanResourceStrings>("Strings")) {}

  // A packed data file holding the entries, set as the engine's.
  void UsePackedFile(const std::vector<PackedEntry>& entries) {
    WritePackedFile(dir / "game.zxc", entries);
    folder = std::make_unique<TFileFolder>(dir / "game.zxc");
    // The engine keeps a raw pointer, so the fixture's unique_ptr must keep the folder alive for
    // as long as the engine may use it.
    engine.FileFolder = folder.get();
  }

  TZanResourceStrings& table;
  TempDir dir;
  std::unique_ptr<TFileFolder> folder;
};

TEST_F(TZanResourceStringsTest, ReadsLinesOfKeyColonSeparatorAndText) {
  // Lines break on CRLF, LF or a lone CR. "NoColon" and ":Lead colon" have no key and are dropped,
  // which leaves five entries once the repeated Title replaces the first one.
  table.SetOrAddString(
      "Title: Welcome\r\nNoColon\r\n:Lead colon\nTight:Hello\rEmpty:\nBlank: \n"
      "\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87: \xD0\xA2\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82: with colon\r\nTitle: Hello");
  // Only the repeated Title warns.
  EXPECT_EQ(log.Log().WarningsCount, 1);
  EXPECT_TRUE(log.Contains("TZanResourceStrings.SetOrAddString StringIdx <> -1 Title"));
  ASSERT_EQ(table.Strings().size(), 5u);
  EXPECT_EQ(table.GetString("Title"), u"Hello");
  // The one character after ":" is taken as the separator, whatever it is.
  EXPECT_EQ(table.GetString("Tight"), u"ello");
  EXPECT_EQ(table.GetString("Empty"), u"");
  EXPECT_EQ(table.GetString("Blank"), u"");
  // Keys are held in the system code page; the text keeps everything after the separator.
  EXPECT_EQ(table.GetString("\xCA\xEB\xFE\xF7"), u"Текст: with colon");
  // The replaced Title keeps its first slot, index 0, and lookup is case-sensitive.
  EXPECT_EQ(table.IndexOfKey("Title"), 0);
  EXPECT_EQ(table.IndexOfKey("title"), -1);
  // A missing key returns empty text and adds no entry.
  EXPECT_EQ(table.GetString("Missing"), u"");
}

TEST_F(TZanResourceStringsTest, SetStringChangesOnlyExistingKeys) {
  EXPECT_EQ(table.IndexOfKey("A"), -1);
  // With no "A" yet this changes nothing, as the empty table shows.
  table.SetString("A", u"x");
  EXPECT_TRUE(table.Strings().empty());
  table.SetOrAddString("A: one");
  table.SetString("A", u"two");
  EXPECT_EQ(table.GetString("A"), u"two");
  table.Clear();
  EXPECT_EQ(table.IndexOfKey("A"), -1);
  EXPECT_TRUE(table.Strings().empty());
}

TEST_F(TZanResourceStringsTest, AddStringReadBackAndWrittenAgainChangesNothing) {
  // Reading AddString back gives every entry in order, as "Key: text" joined by CRLF, with UTF-8
  // text kept byte for byte. Writing the same text again replaces each key in place, so the count
  // stays at 4.
  ASSERT_TRUE(engine.SetObjectProperty("Strings", "AddString", "B: b\r\nA: \xC3\xA9t\xC3\xA9 \xF0\x9F\x99\x82\r\nE: \r\nC: x: y"));
  const TZanVariant first = engine.GetObjectValue("Strings", "AddString");
  ASSERT_TRUE(std::holds_alternative<std::string>(first));
  EXPECT_EQ(std::get<std::string>(first), "B: b\r\nA: \xC3\xA9t\xC3\xA9 \xF0\x9F\x99\x82\r\nE: \r\nC: x: y");
  ASSERT_TRUE(engine.SetObjectProperty("Strings", "AddString", std::get<std::string>(first)));
  EXPECT_EQ(engine.GetObjectValue("Strings", "AddString"), first);
  EXPECT_EQ(table.Strings().size(), 4u);
  EXPECT_EQ(table.GetString("A"), u"été 🙂");
}

TEST_F(TZanResourceStringsTest, LoadsStringsFilesFromThePackedFileOrFromDisk) {
  const std::string bom = "\xEF\xBB\xBF";
  UsePackedFile({{"Lang\\English.txt", bom + "Title: Welcome\r\nQuit: Quit"}, {"Other.txt", "Title: Hello"}});
  dir.WriteFile("Русский.txt", bom + "Title: \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n");

  // The entry is found under a differently cased name, and the leading BOM is not kept in the
  // first key.
  ASSERT_TRUE(engine.SetObjectProperty("Strings", "AddStringsFromFile", "lang\\ENGLISH.TXT"));
  EXPECT_EQ(table.GetString("Title"), u"Welcome");
  EXPECT_EQ(table.IndexOfKey("\xEF\xBB\xBFTitle"), -1);
  EXPECT_TRUE(log.Contains("TZanResourceStrings.SetAddStringsFromFile(lang\\ENGLISH.TXT,..) - Done"));
  // The property reads back the last name that was asked for.
  EXPECT_EQ(engine.GetObjectValue("Strings", "AddStringsFromFile"), TZanVariant(std::string("lang\\ENGLISH.TXT")));

  table.FromFileFolder = false;
  table.SetAddStringsFromFile(dir / "РУССКИЙ.txt");
  // The disk file adds to the table: its Title replaces the old one and Quit from the first load
  // stays.
  EXPECT_EQ(table.GetString("Title"), u"Привет");
  EXPECT_EQ(table.GetString("Quit"), u"Quit");

  // Loaded again, the entry is read again from the packed file and its texts come back.
  table.FromFileFolder = true;
  table.SetAddStringsFromFile("Lang\\English.txt");
  EXPECT_EQ(table.GetString("Title"), u"Welcome");
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST_F(TZanResourceStringsTest, AMissingFileIsReportedAndLeavesTheTableAsItWas) {
  UsePackedFile({{"English.txt", "Title: Welcome"}});
  table.SetOrAddString("Title: Kept");
  const char* const names[] = {"French.txt", "English.txt"};
  // The packed file has no French.txt, and the disk has no English.txt in the working folder, so
  // both ways fail with the same message.
  for (const bool fromFolder : {true, false}) {
    table.FromFileFolder = fromFolder;
    const std::string name = names[fromFolder ? 0 : 1];
    SCOPED_TRACE(name);
    table.SetAddStringsFromFile(name);
    EXPECT_TRUE(log.Contains("TZanResourceStrings.SetAddStringsFromFile(" + name + ") - File do not exists in folder!"));
    EXPECT_EQ(table.GetString("Title"), u"Kept");
    EXPECT_EQ(table.Strings().size(), 1u);
  }
  // An engine without a packed file finds nothing in it either.
  engine.FileFolder = nullptr;
  table.FromFileFolder = true;
  table.SetAddStringsFromFile("English.txt");
  EXPECT_TRUE(log.Contains("TZanResourceStrings.SetAddStringsFromFile(English.txt) - File do not exists in folder!"));
  EXPECT_EQ(table.GetString("Title"), u"Kept");

  const int32_t errors = log.Log().ErrorsCount;
  // An empty name logs no error and leaves the remembered name at its last value.
  table.SetAddStringsFromFile("");
  EXPECT_EQ(log.Log().ErrorsCount, errors);
  EXPECT_EQ(table.AddStringsFromFile(), "English.txt");
}

TEST_F(TZanResourceStringsTest, AnUnreadableEntryIsReportedAsALoadingError) {
  UsePackedFile({{"English.txt", "Title: Welcome"}});
  // The packed file shrinks under the folder: the entry can no longer be read.
  dir.WriteFile("game.zxc", "");
  table.SetAddStringsFromFile("English.txt");
  EXPECT_TRUE(log.Contains("TZanResourceStrings.SetAddStringsFromFile(English.txt) - Error loading file!"));
  EXPECT_TRUE(table.Strings().empty());
}

TEST_F(TZanResourceStringsTest, AddOwnersAddsMissingKeysAndSkipsWhatIsNoLabel) {
  Add<TZanInterfaceObject>("Widget");
  table.SetOrAddString("Title: Welcome");
  // Each line reads "Key:Owner;Owner;". Title keeps its text and gains no owners, New is added
  // with empty text, and the lines with no key are skipped.
  table.SetAddOwners("Title:Missing;Widget;\r\nNoColon\r\n:Lead\r\nNew:");
  EXPECT_EQ(table.GetString("Title"), u"Welcome");
  ASSERT_EQ(table.Strings().size(), 2u);
  EXPECT_EQ(table.Strings()[1].Key, "New");
  EXPECT_TRUE(table.Strings()[0].Owners.empty());
  EXPECT_TRUE(log.Contains("TZanResourceStrings.SetAddOwners: Widget is no label and cannot own Title"));
  EXPECT_EQ(engine.GetObjectValue("Strings", "AddOwners"), TZanVariant(std::string()));
}

TEST_F(TZanResourceStringsTest, AssignCopiesOnlyTheObjectPart) {
  table.SetOrAddString("Title: Welcome");
  table.Tag = 7;
  // This copy is not added to the engine, and Assign gives it the Tag but no strings.
  TZanResourceStrings copy;
  copy.Assign(&table);
  EXPECT_EQ(copy.Tag, 7);
  EXPECT_TRUE(copy.Strings().empty());
}

}  // namespace
