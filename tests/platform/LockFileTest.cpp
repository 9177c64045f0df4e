#include "platform/LockFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/Paths.h"
#include "support/TempDir.h"

TEST(LockFile, OneHolderAtATimeAndTheNextOnceItLetsGo) {
  TempDir dir;
  const std::string path = dir / "game.lock";
  const int64_t self = ::getpid();
  std::string error;
  int64_t holder = -1;
  plat::LockFile second;
  {
    plat::LockFile first;
    ASSERT_EQ(first.Take(path, error), plat::LockResult::Taken) << error;
    EXPECT_EQ(dir.ReadFile("game.lock"), std::to_string(self) + "\n");
    // Taking it again is no second holder: it does not stand in its own way.
    ASSERT_EQ(first.Take(path, error), plat::LockResult::Taken) << error;
    EXPECT_EQ(second.Take(path, error, &holder), plat::LockResult::HeldElsewhere);
    EXPECT_EQ(holder, self);
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.Take(path, error, &holder), plat::LockResult::Taken) << error;
    second.Release();
    ASSERT_EQ(first.Take(path, error), plat::LockResult::Taken) << error;
  }
  // Its end lets go; the file stays, and a text that is no id names no process.
  ASSERT_EQ(second.Take(path, error), plat::LockResult::Taken) << error;
  EXPECT_TRUE(second.Held());
  dir.WriteFile("game.lock", "not an id");
  plat::LockFile third;
  EXPECT_EQ(third.Take(path, error, &holder), plat::LockResult::HeldElsewhere);
  EXPECT_EQ(holder, 0);
}

// A name where no lock file can be: never made through a link, never waited on.
TEST(LockFile, WhereNoLockCanBeMadeItSaysWhy) {
  const struct {
    const char* Name;
    std::function<void(const TempDir&)> Make;
    const char* Path;
  } cases[] = {
      {"a folder", [](const TempDir& dir) { ASSERT_TRUE(plat::ForceDirectories(dir / "game.lock")); }, "game.lock"},
      {"a link to nothing",
       [](const TempDir& dir) { ASSERT_EQ(::symlink((dir / "target").c_str(), (dir / "game.lock").c_str()), 0); },
       "game.lock"},
      {"a pipe", [](const TempDir& dir) { ASSERT_EQ(::mkfifo((dir / "game.lock").c_str(), 0600), 0); }, "game.lock"},
      {"a missing folder", [](const TempDir&) {}, "missing/game.lock"},
      // A second name of the player's own file: the lock used to cut that file to its id.
      {"a second name of another file",
       [](const TempDir& dir) {
         dir.WriteFile("notes.txt", "the player's notes");
         ASSERT_EQ(::link((dir / "notes.txt").c_str(), (dir / "game.lock").c_str()), 0);
       },
       "game.lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    c.Make(dir);
    plat::LockFile lock;
    std::string error;
    EXPECT_EQ(lock.Take(dir / c.Path, error), plat::LockResult::Unavailable);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(plat::FileExists(dir / "target"));
    if (plat::FileExists(dir / "notes.txt")) {
      EXPECT_EQ(dir.ReadFile("notes.txt"), "the player's notes");
    }
  }
}
