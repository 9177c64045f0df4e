/*
 * Checks TFileFolder, which opens a packed data file of an 8-byte header, a directory of 48-byte
 * records and the entries' data, and hands out one memory stream per entry. Test files come from
 * BuildPackedFile and are damaged byte by byte with the support helpers, while LogCapture collects
 * what the folder logs. A stream is filled only when GetStream or LoadFileToMemory asks, and each
 * MemFiles State tells whether it is not loaded, loaded or kept. An open error leaves the folder
 * empty but usable.
 */
#include "core/FileFolder.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "support/ForeignFiles.h"
#include "support/LogCapture.h"
#include "support/PackedFileDamage.h"
#include "support/TempDir.h"

namespace {

// Covers a name with backslash folders and an entry with no data.
const std::vector<PackedEntry> ThreeFiles = {
    {"FlyStages.xml", "<Fly/>"},
    {"Data\\Scripts\\OptionsTemplate.xml", "<Options a=\"1\"/>"},
    {"Empty.txt", ""},
};

// Turns a null stream into "<null>" so a failed lookup shows in the comparison instead of crashing
// the test.
std::string StreamText(TMemoryStream* stream) {
  return stream == nullptr ? "<null>" : std::string(stream->View());
}

}  // namespace

TEST(TFileFolder, ReadsEveryEntryWhateverTheDataOrder) {
  TempDir dir;
  // With the data blocks in reverse order, each entry can only be read back through its own
  // record's offset.
  dir.WriteFile("game.zxc", ReverseDataOrder(BuildPackedFile(ThreeFiles)));
  TFileFolder folder(dir / "game.zxc");
  ASSERT_EQ(folder.Count(), 3);
  EXPECT_EQ(folder.FileName(), dir / "game.zxc");
  // The 8-byte header plus three 48-byte records: 8 + 144 = 152.
  EXPECT_EQ(folder.DataStart, 8u + 48u * 3u);
  for (size_t i = 0; i < ThreeFiles.size(); ++i) {
    SCOPED_TRACE(ThreeFiles[i].Name);
    EXPECT_EQ(folder.MemFiles[i].State, MemFileNotLoaded);
    TMemoryStream* stream = folder.GetStream(ThreeFiles[i].Name);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Position(), 0u);
    EXPECT_EQ(StreamText(stream), ThreeFiles[i].Bytes);
    EXPECT_EQ(folder.MemFiles[i].State, MemFileLoaded);
  }
}

TEST(TFileFolder, FindFileIgnoresCaseAndNothingElse) {
  TempDir dir;
  std::vector<PackedEntry> entries = ThreeFiles;
  entries.push_back({"renamed below", "second"});
  entries.push_back({"\xC0\xA8.xml", "cyrillic"});  // upper-case A and IO in Windows-1251
  std::string bytes = BuildPackedFile(entries);
  PutPackedName(bytes, 3, "flystages.XML");  // the packer refuses a name twice
  dir.WriteFile("game.zxc", bytes);
  TFileFolder folder(dir / "game.zxc");
  // Names match whole, ignoring case only: no slash conversion, folder stripping or trimming. Of
  // two equal records the lower index wins, case folding covers the Windows-1251 letters of record
  // 4, and an empty name finds nothing.
  const std::pair<std::string, int32_t> cases[] = {
      {"data\\scripts\\optionstemplate.xml", 1},
      {"Data/Scripts/OptionsTemplate.xml", -1},
      {"OptionsTemplate.xml", -1},
      {" FlyStages.xml", -1},
      {"FLYSTAGES.xml", 0},  // the first of two records equal ignoring case
      {"\xE0\xB8.XML", 4},
      {"", -1},
  };
  for (const auto& [name, index] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(folder.FindFile(name), index);
  }
}

TEST(TFileFolder, GetStreamReloadsTheSameStreamUnlessKept) {
  TempDir dir;
  dir.WriteFile("game.zxc", BuildPackedFile(ThreeFiles));
  TFileFolder folder(dir / "game.zxc");
  TMemoryStream* first = folder.GetStream("FlyStages.xml");
  ASSERT_NE(first, nullptr);
  first->WriteText("changed by a reader");
  // The stream object is reused, but a loaded entry is read again from the file on each GetStream,
  // so the reader's write is gone.
  TMemoryStream* second = folder.GetStream("flystages.xml");
  EXPECT_EQ(second, first);
  EXPECT_EQ(StreamText(second), "<Fly/>");

  // A kept entry is not reloaded: GetStream only rewinds it, so the appended text stays.
  folder.MemFiles[0].State = MemFileKeep;
  second->SetPosition(second->Size());
  second->WriteText("+kept");
  TMemoryStream* kept = folder.GetStream("FlyStages.xml");
  EXPECT_EQ(kept->Position(), 0u);
  EXPECT_EQ(StreamText(kept), "<Fly/>+kept");
}

TEST(TFileFolder, NameOfThirtyFiveCharactersIsRead) {
  TempDir dir;
  // 35 is the longest name accepted: the length byte and 35 characters fill the 36 bytes before
  // the offset field at record byte 36.
  const std::string name(35, 'n');
  dir.WriteFile("game.zxc", BuildPackedFile({{name, "x"}}));
  TFileFolder folder(dir / "game.zxc");
  ASSERT_EQ(folder.Count(), 1);
  EXPECT_EQ(folder.Dir[0].Name, name);
  EXPECT_EQ(StreamText(folder.GetStream(name)), "x");
}

// A damaged header or directory leaves the folder empty instead of reading on.
TEST(TFileFolder, DamagedHeaderOrDirectoryLeavesTheFolderEmpty) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    std::string error;
  };
  // Each case damages one part of an otherwise good file: its size, label, version, count check,
  // the directory's length or one record's name length.
  const Case cases[] = {
      {"header under 8 bytes", [](std::string& b) { b.resize(7); }, "Cannot open FileFolder (wrong file size)"},
      {"bad label", [](std::string& b) { PutU16(b, 0, 12346); }, "Cannot open FileFolder (broked label)"},
      {"version 1", [](std::string& b) { PutU16(b, 2, 1); }, "Cannot open FileFolder (wrong version)"},
      {"bad count check", [](std::string& b) { PutU16(b, 6, 65531); }, "Cannot open FileFolder (wrong sizing)"},
      {"truncated directory", [](std::string& b) { b.resize(PackedRecordOffset(3) - 1); },
       "Cannot open Dir (wrong size)"},
      {"name length 36", [](std::string& b) { b[PackedRecordOffset(1)] = 36; },
       "Cannot open Dir (wrong name length 36 in record 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string bytes = BuildPackedFile(ThreeFiles);
    c.damage(bytes);
    dir.WriteFile("game.zxc", bytes);
    LogCapture log;
    TFileFolder folder(dir / "game.zxc");
    // Exactly one error is logged, and the empty folder still answers lookups with -1 and null
    // while keeping its file name.
    EXPECT_TRUE(log.Contains(c.error));
    EXPECT_EQ(log.Log().ErrorsCount, 1);
    EXPECT_EQ(folder.Count(), 0);
    EXPECT_TRUE(folder.MemFiles.empty());
    EXPECT_EQ(folder.FindFile("FlyStages.xml"), -1);
    EXPECT_EQ(folder.GetStream("FlyStages.xml"), nullptr);
    EXPECT_EQ(folder.FileName(), dir / "game.zxc");
  }
}

// An empty file, or one shorter than the header, was reported as a packed data file cut short
// ("wrong file size") before its label was looked at.
TEST(TFileFolder, AFileOfAnotherKindIsNotAPackedDataFile) {
  // "\x39" is the first byte of the label 12345.
  for (const ForeignFile& file : ForeignFiles("\x39")) {
    SCOPED_TRACE(file.What);
    TempDir dir;
    dir.WriteFile("game.zxc", file.Bytes);
    LogCapture log;
    TFileFolder folder(dir / "game.zxc");
    EXPECT_TRUE(log.Contains("Cannot open FileFolder (broked label)"));
    EXPECT_EQ(log.Log().ErrorsCount, 1);
    // Files of another kind, however short, fail on the label rather than the size check and set
    // OpenError.
    EXPECT_EQ(folder.OpenError(), "not a packed data file");
    EXPECT_EQ(folder.Count(), 0);
  }
}

TEST(TFileFolder, HeaderChecksAreLoggedAsHints) {
  TempDir dir;
  dir.WriteFile("game.zxc", BuildPackedFile(ThreeFiles));
  LogCapture log;
  TFileFolder folder(dir / "game.zxc");
  // The label and count comparisons are logged as hints even when the file is good.
  EXPECT_TRUE(log.Contains("TFileFolder.Create BlockRead(F,Header,SizeOf(THeader),NumRead) "
                         "Header.FolderLabel=12345 FolderLabelConst=12345"));
  EXPECT_TRUE(log.Contains("TFileFolder.Create BlockRead(F,Header,SizeOf(THeader),NumRead) "
                         "Header.FileCount=3 not Header.NotFileCount=3"));
}

// An entry running past the end of the file is a load error, never a huge allocation.
TEST(TFileFolder, EntryPastTheEndFailsAndLeavesTheStreamEmpty) {
  // {0,7} and {1,6} end one byte past the six data bytes; 0xFFFFFFF0 + 0x20 is 0x100000010, which
  // wraps to 0x10 in 32 bits, and must still be refused.
  const std::pair<uint32_t, uint32_t> offsetAndSize[] = {
      {0, 7}, {1, 6}, {0xFFFFFFFF, 1}, {0, 0xFFFFFFFF}, {0xFFFFFFF0, 0x20}};
  for (const auto& [offset, size] : offsetAndSize) {
    SCOPED_TRACE(std::to_string(offset) + " + " + std::to_string(size));
    TempDir dir;
    std::string bytes = BuildPackedFile({{"a.xml", "123456"}});
    // Overwrites record 0's offset field at byte 36 and its size field at byte 40.
    PutU32(bytes, PackedRecordOffset(0) + 36, offset);
    PutU32(bytes, PackedRecordOffset(0) + 40, size);
    dir.WriteFile("game.zxc", bytes);
    TFileFolder folder(dir / "game.zxc");
    // Old text goes in first so the test can see that a failed load leaves the stream empty rather
    // than holding old contents.
    folder.MemFiles[0].Stream->WriteText("old");
    LogCapture log;
    try {
      // The lookup ignores case; the log repeats the name as it was given.
      folder.LoadFileToMemory("A.XML");
      ADD_FAILURE() << "no exception";
    } catch (const EFileFolderError& e) {
      EXPECT_STREQ(e.what(), "Cannot load file (wrong file size)");
    }
    EXPECT_TRUE(log.Contains("TFileFolder.LoadFileToMemory (A.XML) Cannot load file (wrong file size)"));
    EXPECT_EQ(folder.MemFiles[0].Stream->Size(), 0u);
    EXPECT_EQ(folder.MemFiles[0].State, MemFileNotLoaded);
  }
}

TEST(TFileFolder, MissingFileGivesAnEmptyFolderAndNoPath) {
  TempDir dir;
  LogCapture log;
  TFileFolder folder(dir / "game.zxc");
  EXPECT_TRUE(log.Contains("TFileFolder.Create (" + dir / "game.zxc" + ") file not exist"));
  EXPECT_EQ(log.Log().WarningsCount, 1);
  // A missing file is only a warning and, unlike a damaged one, leaves FileName empty.
  EXPECT_EQ(folder.FileName(), "");
  EXPECT_EQ(folder.GetStream("a.xml"), nullptr);
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the message and rethrows, so EXPECT_THROW still checks the
          // exception type.
          folder.LoadFileToMemory("a.xml");
        } catch (const EFileFolderError& e) {
          EXPECT_STREQ(e.what(), "Cannot load file (wrong file name)");
          throw;
        }
      },
      EFileFolderError);
  EXPECT_TRUE(log.Contains("TFileFolder.LoadFileToMemory (a.xml) Cannot load file (wrong file name)"));
}
