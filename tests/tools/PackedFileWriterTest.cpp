/*
 * Tests the packed-file writer and its command. WritePackedFile output is read back through
 * TFileFolder by index and by name. PlanPackedDirectory lays out offsets from names and sizes
 * alone, and throws EPackError with a message naming the entry it refuses. A refused write leaves
 * the earlier file unchanged, with no ".tmp" file beside it. The last test runs the packer as a
 * child process, checking its exit codes and that slash paths are stored with backslashes.
 */
#include "pack/PackedFileWriter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// Declared so posix_spawn can hand the test's own environment to the packer.
extern char** environ;

namespace {

// Covers bytes holding a NUL, kept by passing the length 8; a backslash path; an empty file; a
// name of exactly 35 characters; and a name with bytes above 127.
const std::vector<PackedEntry> Entries = {
    {"Title.jpg", std::string("\xFF\xD8\0\x01 jpeg", 8)},
    {"Data\\Scripts\\OptionsTemplate.xml", "<Options/>"},
    {"Empty.txt", ""},
    {std::string(35, 'N'), "longest name"},
    {"\xC0\xA8.xml", "Windows-1251 letters"},
};

// Plan items carry only a name and a size, so sizes near and past 4 GB are planned without any
// data.
std::vector<PackedItem> Items(std::initializer_list<std::pair<std::string, uint64_t>> list) {
  std::vector<PackedItem> items;
  for (const auto& [name, size] : list) items.push_back({name, size});
  return items;
}

// Distinct names, used to reach the entry-count limit and one past it.
std::vector<PackedItem> NumberedItems(size_t count) {
  std::vector<PackedItem> items(count);
  for (size_t i = 0; i < count; ++i) items[i].Name = "File" + std::to_string(i);
  return items;
}

// Any error or warning logged while opening fails the check; each entry must sit at its index, be
// found by its lowered name at that same index, and hold its exact bytes.
void ExpectReadsBack(const std::string& path, const std::vector<PackedEntry>& entries) {
  LogCapture log;
  TFileFolder folder(path);
  EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);
  ASSERT_EQ(folder.Count(), static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].Name);
    EXPECT_EQ(folder.Dir[i].Name, entries[i].Name);
    EXPECT_EQ(folder.FindFile(FolderLowerCase(entries[i].Name)), static_cast<int32_t>(i));
    TMemoryStream* stream = folder.GetStream(entries[i].Name);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->View(), entries[i].Bytes);
  }
}

}  // namespace

TEST(PackedFileWriter, RoundTripsThroughTheFolderInTheOrderGiven) {
  TempDir dir;
  WritePackedFile(dir / "game.zxc", Entries);
  ExpectReadsBack(dir / "game.zxc", Entries);
  // Writing again replaces the file whole.
  const std::vector<PackedEntry> fewer(Entries.rbegin(), Entries.rbegin() + 2);
  WritePackedFile(dir / "game.zxc", fewer);
  ExpectReadsBack(dir / "game.zxc", fewer);
  EXPECT_FALSE(std::filesystem::exists(dir / "game.zxc.tmp"));
}

TEST(PackedFileWriter, PlansOffsetsUpToTheFormatsLimits) {
  // a takes 0..3; b and d are empty; c starts at 3 and ends at 0xFFFFFFFF, where d and e start;
  // e's own 32-bit size is still accepted.
  const TDir dir = PlanPackedDirectory(Items({{"a", 3}, {"b", 0}, {"c", 0xFFFFFFFC}, {"d", 0}, {"e", 0xFFFFFFFF}}));
  const uint32_t offsets[] = {0, 3, 3, 0xFFFFFFFF, 0xFFFFFFFF};
  ASSERT_EQ(dir.size(), 5u);
  for (size_t i = 0; i < dir.size(); ++i) EXPECT_EQ(dir[i].Offset, offsets[i]) << dir[i].Name;
  EXPECT_EQ(dir[4].Size, 0xFFFFFFFFu);
  // Exactly MaxPackedEntries is accepted; one more is refused below.
  EXPECT_EQ(PlanPackedDirectory(NumberedItems(MaxPackedEntries)).size(), MaxPackedEntries);
}

TEST(PackedFileWriter, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* what;
    std::vector<PackedItem> items;
    std::string message;
  };
  const Case cases[] = {
      {"empty name", Items({{"a", 1}, {"", 1}}), "entry 1 has an empty name"},
      {"36 characters", Items({{std::string(36, 'n'), 1}}),
       "entry 0 (" + std::string(36, 'n') + "): name longer than 35 characters"},
      {"a name twice ignoring case", Items({{"Title.jpg", 1}, {"x", 1}, {"TITLE.JPG", 1}}),
       "entry 2 (TITLE.JPG): same name as entry 0 ignoring letter case"},
      {"Windows-1251 letters twice", Items({{"\xC0.xml", 1}, {"\xE0.xml", 1}}),
       "entry 1 (\xE0.xml): same name as entry 0 ignoring letter case"},
      {"65536 entries", NumberedItems(MaxPackedEntries + 1), "65536 entries, more than 65535"},
      {"size past 32 bits", Items({{"big", 0x100000000}}), "entry 0 (big) lies past 4 GB of data"},
      {"offset past 32 bits", Items({{"a", 0xFFFFFFFF}, {"b", 1}, {"c", 0}}), "entry 2 (c) lies past 4 GB of data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages are compared whole, so a change of wording breaks these cases.
    try {
      PlanPackedDirectory(c.items);
      ADD_FAILURE() << "accepted";
    } catch (const EPackError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(PackedFileWriter, RefusedEntriesLeaveTheOldFileWhole) {
  TempDir dir;
  WritePackedFile(dir / "game.zxc", Entries);
  const std::string before = dir.ReadFile("game.zxc");
  // A duplicate name ignoring case and a missing folder both throw, and the old file's bytes stay
  // as they were.
  EXPECT_THROW(WritePackedFile(dir / "game.zxc", {{"a.xml", "1"}, {"A.xml", "2"}}), EPackError);
  EXPECT_THROW(WritePackedFile(dir / "no folder/game.zxc", Entries), EPackError);
  EXPECT_EQ(dir.ReadFile("game.zxc"), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "game.zxc.tmp"));
}

namespace {

// Returns the exit code, or -1 when the spawn fails or the child does not exit normally; the argv
// pointers point into args, which outlives the call.
int RunPacker(std::vector<std::string> args) {
  args.insert(args.begin(), ZXCPACK_PATH);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, ZXCPACK_PATH, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(PackedFileWriter, CommandStoresNamesWithBackslashesInTheOrderGiven) {
  TempDir dir;
  std::filesystem::create_directories(dir / "in/Data/Scripts");
  dir.WriteFile("in/Data/Scripts/OptionsTemplate.xml", "<Options/>");
  dir.WriteFile("in/Title.jpg", "jpeg");
  dir.WriteFile("in/Empty.txt", "");
  dir.WriteFile("list", "Title.jpg\r\nEmpty.txt\n");
  // Names are taken relative to the -C folder; the @ list accepts lines ending in CRLF or LF, and
  // the given order is kept.
  ASSERT_EQ(RunPacker({"-C", dir / "in", dir / "game.zxc", "Data/Scripts/OptionsTemplate.xml", "@" + dir / "list"}), 0);
  ExpectReadsBack(dir / "game.zxc", {{"Data\\Scripts\\OptionsTemplate.xml", "<Options/>"},
                                     {"Title.jpg", "jpeg"},
                                     {"Empty.txt", ""}});

  // Exit 1 for a refused list and 2 for no arguments; the file written above must still read back
  // the same.
  EXPECT_EQ(RunPacker({"-C", dir / "in", dir / "game.zxc", "Title.jpg", "TITLE.JPG"}), 1);
  EXPECT_EQ(RunPacker({"-C", dir / "in", dir / "game.zxc", "Missing.png"}), 1);
  EXPECT_EQ(RunPacker({}), 2);
  ExpectReadsBack(dir / "game.zxc", {{"Data\\Scripts\\OptionsTemplate.xml", "<Options/>"},
                                     {"Title.jpg", "jpeg"},
                                     {"Empty.txt", ""}});
}
