#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "platform/Paths.h"
#include "support/CutSave.h"
#include "support/TempDir.h"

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
// file had that file cut and filled with the save, and a link wrote the save wherever it led.
TEST(AtomicFile, WhatStandsUnderTheTemporaryNameIsReplacedNeverWrittenThrough) {
  const struct {
    const char* Name;
    int (*Make)(const char* target, const char* name);
  } cases[] = {{"a second name", ::link}, {"a link", ::symlink}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.WriteFile("notes.txt", "the player's notes");
    ASSERT_EQ(c.Make((dir / "notes.txt").c_str(), (dir / "a.dat.tmp").c_str()), 0);
    ASSERT_TRUE(plat::ReplaceFileContent(dir / "a.dat", "saved"));
    EXPECT_EQ(dir.ReadFile("a.dat"), "saved");
    EXPECT_EQ(dir.ReadFile("notes.txt"), "the player's notes");
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "a.dat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_nlink, 1u);
  }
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
  for (const char* name : {"stands.dat", "folder.dat/inside", "notes.tmp", "kept.dat.tmp/inside"})
    WriteFileBytes(dir / name, "old");
  for (const char* name :
       {"stands.dat.tmp", "alone.dat.tmp", "listing.log.tmp", "folder.dat.tmp", "linked.dat.tmp", "dangling.dat.tmp"})
    WriteFileBytes(dir / name, std::string("saved as ") + name);
  ASSERT_EQ(::symlink("stands.dat", (dir / "linked.dat").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", (dir / "dangling.dat").c_str()), 0);
  ASSERT_EQ(::symlink("notes.tmp", (dir / "link.dat.tmp").c_str()), 0);

  std::vector<std::string> settled;
  for (const plat::SettledLeftover& leftover : plat::SettleLeftoverTemporaries(dir.Path(), rule)) {
    const char* fates[] = {"removed", "taken", "left"};
    settled.push_back(leftover.Path.substr(dir.Path().size()) + " " + fates[static_cast<int>(leftover.Fate)] + " for " +
                      leftover.Own.substr(dir.Path().size()));
  }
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
                                                       {"folder.dat", "(folder)"},
                                                       {"folder.dat/inside", "old"},
                                                       {"folder.dat.tmp", "saved as folder.dat.tmp"},
                                                       {"kept.dat.tmp", "(folder)"},
                                                       {"kept.dat.tmp/inside", "old"},
                                                       {"link.dat.tmp", "-> notes.tmp"},
                                                       {"linked.dat", "-> stands.dat"},
                                                       {"notes.tmp", "old"},
                                                       {"stands.dat", "old"}}));

  // A folder reached through a link is another folder: nothing in it is touched.
  TempDir other;
  other.WriteFile("alone.dat.tmp", "saved");
  ASSERT_EQ(::symlink(other.Path().c_str(), (dir / "elsewhere").c_str()), 0);
  EXPECT_TRUE(plat::SettleLeftoverTemporaries(dir / "elsewhere/", rule).empty());
  EXPECT_EQ(other.ReadFile("alone.dat.tmp"), "saved");
}
