#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "platform/Paths.h"
#include "support/CutSave.h"
#include "support/TempDir.h"

namespace {

const char* FateName(plat::LeftoverFate fate) {
  switch (fate) {
    case plat::LeftoverFate::Removed: return "removed";
    case plat::LeftoverFate::RemovedEmpty: return "removed empty";
    case plat::LeftoverFate::Taken: return "taken";
    case plat::LeftoverFate::Linked: return "linked";
    case plat::LeftoverFate::Left: return "left";
    case plat::LeftoverFate::LeftUnlocked: return "left unlocked";
    case plat::LeftoverFate::LeftEmpty: return "left empty";
  }
  return "?";
}

}  // namespace

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOne) {
  TempDir dir;
  ASSERT_TRUE(plat::ReplaceFileContent(dir / "a.dat", "first"));
  EXPECT_EQ(dir.ReadFile("a.dat"), "first");
  ASSERT_TRUE(plat::ReplaceFileContent(dir / "a.dat", std::string("x\0y", 3)));
  EXPECT_EQ(dir.ReadFile("a.dat"), std::string("x\0y", 3));
  EXPECT_FALSE(plat::FileExists(dir / "a.dat.tmp"));
}

TEST(AtomicFile, AFailedWriteLeavesTheOldContentWhole) {
  TempDir dir;
  dir.WriteFile("a.dat", "old");
  // A folder where the temporary file must go makes its creation fail, even for root.
  ASSERT_EQ(::mkdir((dir / "a.dat.tmp").c_str(), 0755), 0);
  EXPECT_FALSE(plat::ReplaceFileContent(dir / "a.dat", "new"));
  EXPECT_EQ(dir.ReadFile("a.dat"), "old");

  EXPECT_FALSE(plat::ReplaceFileContent(dir / "missing/a.dat", "new"));
  EXPECT_FALSE(plat::DirectoryExists(dir / "missing"));
}

// Whatever stood under the temporary name was written through: a second name of the player's own
// file had that file cut and filled with the save, and a link wrote the save wherever it led. And
// a plain file there was removed before the save wrote its own, though with its file missing it
// may be the only copy of a save that did not end (a first save of the players cut short), and
// without the folder's lock it may be another copy's save under way, whose move would then take
// this save's half-written file. A plain file stays whole and the save goes through a name of its
// own, told once; a link or a pipe, which holds nothing, is replaced.
TEST(AtomicFile, ASaveNeverRemovesNorWritesThroughWhatStandsUnderItsTemporaryName) {
  const struct {
    const char* Name;
    std::function<void(const TempDir& dir)> Make;
    const char* Stays;  // what a.dat.tmp holds after the save; nullptr: nothing stands there
    bool Told;
  } cases[] = {
      {"a lone temporary file, its file missing", [](const TempDir& dir) { dir.WriteFile("a.dat.tmp", "a cut save"); },
       "a cut save", true},
      {"a temporary file beside its file",
       [](const TempDir& dir) {
         dir.WriteFile("a.dat", "old");
         dir.WriteFile("a.dat.tmp", "another copy's save");
       },
       "another copy's save", true},
      {"an empty one, a save just begun", [](const TempDir& dir) { dir.WriteFile("a.dat.tmp", ""); }, "", true},
      {"a second name of the player's notes",
       [](const TempDir& dir) { ASSERT_EQ(::link((dir / "notes.txt").c_str(), (dir / "a.dat.tmp").c_str()), 0); },
       "the player's notes", true},
      {"a link",
       [](const TempDir& dir) { ASSERT_EQ(::symlink((dir / "notes.txt").c_str(), (dir / "a.dat.tmp").c_str()), 0); },
       nullptr, false},
      {"a pipe", [](const TempDir& dir) { ASSERT_EQ(::mkfifo((dir / "a.dat.tmp").c_str(), 0600), 0); }, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.WriteFile("notes.txt", "the player's notes");
    c.Make(dir);
    std::vector<std::string> told;
    plat::SetSaveReportHandler([&told](const std::string& text) { told.push_back(text); });
    ASSERT_TRUE(plat::ReplaceFileContent(dir / "a.dat", "saved"));
    ASSERT_TRUE(plat::ReplaceFileContent(dir / "a.dat", "saved again"));
    plat::SetSaveReportHandler(nullptr);
    EXPECT_EQ(dir.ReadFile("a.dat"), "saved again");
    EXPECT_EQ(dir.ReadFile("notes.txt"), "the player's notes");
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "a.dat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_nlink, 1u);
    if (c.Stays != nullptr) {
      EXPECT_TRUE(std::filesystem::is_regular_file(dir / "a.dat.tmp"));
      EXPECT_EQ(ReadFileBytes(dir / "a.dat.tmp"), c.Stays);
    } else {
      EXPECT_FALSE(plat::FileExists(dir / "a.dat.tmp"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "a.dat.tmp2"));
    // Once for the file, however often it is saved.
    EXPECT_EQ(told, c.Told ? std::vector<std::string>{dir / "a.dat.tmp" + " stands beside " + dir / "a.dat" +
                                                      ", left by a save that did not end or another copy's save "
                                                      "under way: it is left as it is, and the save goes through " +
                                                      dir / "a.dat.tmp2"}
                           : std::vector<std::string>{});
  }
}

// The name a save goes through in place of a taken one is made anew, never taken from another
// file: a save cut there, and every name after it taken, leave each file under them whole.
TEST(AtomicFile, ASaveGoesThroughTheFirstFreeNumberedTemporaryName) {
  TempDir dir;
  dir.WriteFile("a.dat.tmp", "first");
  dir.WriteFile("a.dat.tmp2", "second");
  ASSERT_EQ(::symlink((dir / "a.dat.tmp").c_str(), (dir / "a.dat.tmp3").c_str()), 0);
  std::vector<std::string> told;
  plat::SetSaveReportHandler([&told](const std::string& text) { told.push_back(text); });
  {
    CutSaveAfter cut(plat::SaveStep::WrittenBeside);
    EXPECT_THROW(plat::ReplaceFileContent(dir / "a.dat", "cut"), SaveCutShort);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].ends_with("the save goes through " + dir / "a.dat.tmp4")) << told[0];
  EXPECT_EQ(dir.ReadFile("a.dat.tmp"), "first");
  EXPECT_EQ(dir.ReadFile("a.dat.tmp2"), "second");
  EXPECT_EQ(std::filesystem::read_symlink(dir / "a.dat.tmp3"), dir / "a.dat.tmp");
  EXPECT_EQ(dir.ReadFile("a.dat.tmp4"), "cut");
  EXPECT_FALSE(plat::FileExists(dir / "a.dat"));

  for (int number = 5; number <= 1000; ++number) dir.WriteFile("a.dat.tmp" + std::to_string(number), "");
  std::string reason;
  EXPECT_FALSE(plat::ReplaceFileContent(dir / "a.dat", "new", &reason));
  plat::SetSaveReportHandler(nullptr);
  EXPECT_EQ(reason, std::strerror(EEXIST));
  EXPECT_EQ(dir.ReadFile("a.dat.tmp4"), "cut");
  EXPECT_FALSE(plat::FileExists(dir / "a.dat"));
}

// A damaged file's save moved it aside before its new content moved in: a kill between the two
// left neither under the file's name. After every step the name holds a whole file, old or new,
// and the old one is kept aside from the moment it could be replaced.
TEST(AtomicFile, AReplacementKeepingTheOldFileAsideLeavesAWholeFileUnderItsNameAfterEveryStep) {
  const struct {
    const char* Name;
    plat::SaveStep Step;
    const char* Under;   // a.dat once the save is cut after the step
    const char* Aside;   // a.dat.bad ("": none)
    const char* Beside;  // a.dat.tmp
  } cases[] = {
      {"written beside", plat::SaveStep::WrittenBeside, "old", "", "new"},
      {"kept aside", plat::SaveStep::KeptAside, "old", "old", "new"},
      {"moved in", plat::SaveStep::MovedIn, "new", "old", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.WriteFile("a.dat", "old");
    {
      CutSaveAfter cut(c.Step);
      EXPECT_THROW(plat::ReplaceKeepingAside(dir / "a.dat", "new", ".bad"), SaveCutShort);
    }
    EXPECT_EQ(ReadFileBytes(dir / "a.dat"), c.Under);
    EXPECT_EQ(ReadFileBytes(dir / "a.dat.bad"), c.Aside);
    EXPECT_EQ(ReadFileBytes(dir / "a.dat.tmp"), c.Beside);
  }
  // Run whole, the old content stays in a file of its own, under the first free name.
  TempDir dir;
  dir.WriteFile("a.dat", "old");
  dir.WriteFile("a.dat.bad", "older");
  EXPECT_EQ(plat::ReplaceKeepingAside(dir / "a.dat", "new", ".bad").Aside, dir / "a.dat.bad2");
  EXPECT_EQ(dir.ReadFile("a.dat"), "new");
  EXPECT_EQ(dir.ReadFile("a.dat.bad"), "older");
  EXPECT_EQ(dir.ReadFile("a.dat.bad2"), "old");
  EXPECT_FALSE(plat::FileExists(dir / "a.dat.tmp"));
}

TEST(AtomicFile, AReplacementThatCannotKeepTheOldFileAsideLeavesItAsItWas) {
  const struct {
    const char* Name;
    void (*Block)(const TempDir& dir);
    plat::SaveStep FailedAt;
  } cases[] = {
      {"no temporary file can be made", [](const TempDir& dir) { ::mkdir((dir / "a.dat.tmp").c_str(), 0755); },
       plat::SaveStep::WrittenBeside},
      {"every name to keep it under is taken", [](const TempDir& dir) { TakeEverySetAsideName(dir / "a.dat"); },
       plat::SaveStep::KeptAside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.WriteFile("a.dat", "old");
    c.Block(dir);
    const plat::AsideReplacement replaced = plat::ReplaceKeepingAside(dir / "a.dat", "new", ".bad");
    EXPECT_EQ(replaced.Aside, "");
    EXPECT_EQ(replaced.FailedAt, c.FailedAt);
    EXPECT_FALSE(replaced.Reason.empty());
    EXPECT_EQ(dir.ReadFile("a.dat"), "old");
    EXPECT_FALSE(plat::FileExists(dir / "a.dat.tmp"));
  }
}

// Where the file takes no second name (here an unchangeable file, which even the superuser cannot
// link), its old content is kept in a copy of its own.
TEST(AtomicFile, KeepingAFileAsideCopiesOneThatTakesNoSecondName) {
  TempDir dir;
  dir.WriteFile("a.dat", "old");
  const std::string path = dir / "a.dat";
  const auto setImmutable = [&](bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    const bool set =
        fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
        (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0) ::close(fd);
    return set;
  };
  if (!setImmutable(true)) GTEST_SKIP() << "the temporary folder's disk keeps no unchangeable files";
  const bool linked = ::link(path.c_str(), (dir / "probe").c_str()) == 0;
  const std::string aside = plat::KeepCopyAside(path, ".bad");
  ASSERT_TRUE(setImmutable(false));
  ASSERT_FALSE(linked);
  EXPECT_EQ(aside, dir / "a.dat.bad");
  EXPECT_EQ(dir.ReadFile("a.dat.bad"), "old");
  EXPECT_EQ(dir.ReadFile("a.dat"), "old");
}

// A start removed every *.tmp file it found, the player's own among them, and the temporary file
// of a file that was missing, which held the only copy of what was saved.
TEST(AtomicFile, SettlingLeftoversTouchesOnlyTheProgramsOwnAndKeepsTheOnlyCopyOfASave) {
  const auto rule = [](std::string_view name) {
    if (name.ends_with(".dat")) return plat::LeftoverRule::TakeWhenAlone;
    if (name.ends_with(".log")) return plat::LeftoverRule::Remove;
    return plat::LeftoverRule::NotOurs;
  };
  TempDir dir;
  for (const char* name : {"stands.dat", "folder.dat/inside", "notes.tmp", "kept.dat.tmp/inside", "one.dat.tmp1",
                           "nought.dat.tmp02", "far.dat.tmp1001", "more.dat.tmpx"})
    WriteFileBytes(dir / name, "old");
  for (const char* name :
       {"stands.dat.tmp", "alone.dat.tmp", "listing.log.tmp", "folder.dat.tmp", "linked.dat.tmp", "dangling.dat.tmp"})
    WriteFileBytes(dir / name, std::string("saved as ") + name);
  ASSERT_EQ(::symlink("stands.dat", (dir / "linked.dat").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", (dir / "dangling.dat").c_str()), 0);
  ASSERT_EQ(::symlink("notes.tmp", (dir / "link.dat.tmp").c_str()), 0);

  std::vector<std::string> settled;
  for (const plat::SettledLeftover& leftover : plat::SettleLeftoverTemporaries(dir.Path(), rule, true))
    settled.push_back(leftover.Path.substr(dir.Path().size()) + " " + FateName(leftover.Fate) + " for " +
                      leftover.Own.substr(dir.Path().size()));
  EXPECT_EQ(settled, (std::vector<std::string>{
                         "alone.dat.tmp taken for alone.dat", "dangling.dat.tmp left for dangling.dat",
                         "folder.dat.tmp left for folder.dat", "linked.dat.tmp removed for linked.dat",
                         "listing.log.tmp removed for listing.log", "stands.dat.tmp removed for stands.dat"}));
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    files[entry.path().string().substr(dir.Path().size())] =
        entry.is_symlink()        ? "-> " + std::filesystem::read_symlink(entry.path()).string()
        : entry.is_regular_file() ? ReadFileBytes(entry.path())
                                  : "(folder)";
  EXPECT_EQ(files, (std::map<std::string, std::string>{{"alone.dat", "saved as alone.dat.tmp"},
                                                       {"dangling.dat", "-> nowhere"},
                                                       {"dangling.dat.tmp", "saved as dangling.dat.tmp"},
                                                       {"far.dat.tmp1001", "old"},
                                                       {"folder.dat", "(folder)"},
                                                       {"folder.dat/inside", "old"},
                                                       {"folder.dat.tmp", "saved as folder.dat.tmp"},
                                                       {"kept.dat.tmp", "(folder)"},
                                                       {"kept.dat.tmp/inside", "old"},
                                                       {"link.dat.tmp", "-> notes.tmp"},
                                                       {"linked.dat", "-> stands.dat"},
                                                       {"more.dat.tmpx", "old"},
                                                       {"notes.tmp", "old"},
                                                       {"nought.dat.tmp02", "old"},
                                                       {"one.dat.tmp1", "old"},
                                                       {"stands.dat", "old"}}));

  // A folder reached through a link is another folder: nothing in it is touched.
  TempDir other;
  other.WriteFile("alone.dat.tmp", "saved");
  ASSERT_EQ(::symlink(other.Path().c_str(), (dir / "elsewhere").c_str()), 0);
  EXPECT_TRUE(plat::SettleLeftoverTemporaries(dir / "elsewhere/", rule, true).empty());
  EXPECT_TRUE(plat::SettleLeftoverTemporaries(dir / "elsewhere/", rule, false).empty());
  EXPECT_EQ(other.ReadFile("alone.dat.tmp"), "saved");
}

// A start without the folder's lock settled nothing, so a lone temporary file holding the only
// copy of the players was not read, and the first save then removed it. And a lone temporary file
// holding nothing (a first save cut before it wrote anything) was taken, to be told to the player
// as a damaged file they never had. Each case is settled with the lock and without it; the
// numbers are the files' ages in seconds, the newest taken first.
TEST(AtomicFile, SettlingWithAndWithoutTheLockTakesWhatMayBeTheOnlyCopyAndNeverAnEmptyFile) {
  const auto rule = [](std::string_view name) {
    return name.ends_with(".log") ? plat::LeftoverRule::Remove : plat::LeftoverRule::TakeWhenAlone;
  };
  using Files = std::map<std::string, std::string>;
  struct Case {
    const char* Name;
    std::map<std::string, std::pair<std::string, int>> Before;  // name: bytes, age
    std::vector<std::string> Locked, Unlocked;                  // each file's fate, newest first
    Files AfterLocked, AfterUnlocked;
  };
  const std::string cut = "<Root><State Name=\"Ada\"/></Root>";
  const Case cases[] = {
      {"lone and whole",
       {{"a.dat.tmp", {cut, 5}}},
       {"a.dat.tmp taken"},
       {"a.dat.tmp linked"},
       {{"a.dat", cut}},
       {{"a.dat", cut}, {"a.dat.tmp", cut}}},
      {"lone and empty",
       {{"a.dat.tmp", {"", 5}}},
       {"a.dat.tmp removed empty"},
       {"a.dat.tmp left empty"},
       {},
       {{"a.dat.tmp", ""}}},
      {"lone, blanks and NULs only",
       {{"a.dat.tmp", {std::string(" \r\n\t\0\0", 6), 5}}},
       {"a.dat.tmp removed empty"},
       {"a.dat.tmp left empty"},
       {},
       {{"a.dat.tmp", std::string(" \r\n\t\0\0", 6)}}},
      {"beside its standing file",
       {{"a.dat", {"old", 9}}, {"a.dat.tmp", {cut, 5}}},
       {"a.dat.tmp removed"},
       {"a.dat.tmp left unlocked"},
       {{"a.dat", "old"}},
       {{"a.dat", "old"}, {"a.dat.tmp", cut}}},
      {"a listing, made again",
       {{"list.log.tmp", {"a listing", 5}}},
       {"list.log.tmp removed"},
       {"list.log.tmp left unlocked"},
       {},
       {{"list.log.tmp", "a listing"}}},
      {"a save gone round a lone one, cut",
       {{"a.dat.tmp", {"", 9}}, {"a.dat.tmp2", {cut, 5}}},
       {"a.dat.tmp2 taken", "a.dat.tmp removed"},
       {"a.dat.tmp2 linked", "a.dat.tmp left unlocked"},
       {{"a.dat", cut}},
       {{"a.dat", cut}, {"a.dat.tmp", ""}, {"a.dat.tmp2", cut}}},
      {"two cut saves, the newer empty",
       {{"a.dat.tmp", {"older", 9}}, {"a.dat.tmp2", {"", 5}}},
       {"a.dat.tmp2 removed empty", "a.dat.tmp taken"},
       {"a.dat.tmp2 left empty", "a.dat.tmp linked"},
       {{"a.dat", "older"}},
       {{"a.dat", "older"}, {"a.dat.tmp", "older"}, {"a.dat.tmp2", ""}}},
  };
  const auto filesIn = [](const TempDir& dir) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      files[entry.path().filename()] = ReadFileBytes(entry.path());
    return files;
  };
  for (const Case& c : cases) {
    for (const bool locked : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (locked ? ", with the lock" : ", without the lock"));
      TempDir dir;
      const std::time_t now = std::time(nullptr);
      for (const auto& [name, content] : c.Before) {
        dir.WriteFile(name, content.first);
        const timespec times[2] = {{now - content.second, 0}, {now - content.second, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0);
      }
      std::vector<std::string> fates;
      for (const plat::SettledLeftover& leftover : plat::SettleLeftoverTemporaries(dir.Path(), rule, locked)) {
        fates.push_back(leftover.Path.substr(dir.Path().size()) + " " + FateName(leftover.Fate));
        // Taken without the lock, the file is the temporary file under a second name: a save still
        // writing it and moving it in finds it where it left it.
        struct stat own {
        }, temporary{};
        if (leftover.Fate == plat::LeftoverFate::Linked) {
          ASSERT_EQ(::stat(leftover.Own.c_str(), &own), 0);
          ASSERT_EQ(::stat(leftover.Path.c_str(), &temporary), 0);
          EXPECT_EQ(own.st_ino, temporary.st_ino);
        }
      }
      EXPECT_EQ(fates, locked ? c.Locked : c.Unlocked);
      EXPECT_EQ(filesIn(dir), locked ? c.AfterLocked : c.AfterUnlocked);
    }
  }
}
