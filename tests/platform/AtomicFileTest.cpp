#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
