#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"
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
