#include "platform/Paths.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

TEST(Paths, ResolvesBackslashesAndLetterCasePerComponent) {
  TempDir dir;
  dir.WriteFile("GameFolder/Data/\xD0\xA1\xD1\x86\xD0\xB5\xD0\xBD\xD1\x8B/Back.PNG", "x");  // "Сцены"
  const struct { std::string in; std::string out; } cases[] = {
      {"gamefolder\\data\\\xD1\x81\xD1\x86\xD0\xB5\xD0\xBD\xD1\x8B\\back.png",
       "GameFolder/Data/\xD0\xA1\xD1\x86\xD0\xB5\xD0\xBD\xD1\x8B/Back.PNG"},
      {"GAMEFOLDER/DATA/missing.png", "GameFolder/Data/missing.png"},
      {"GameFolder\\..\\gamefolder\\Data", "GameFolder/../GameFolder/Data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(plat::ResolvePath(dir.Path() + c.in), dir.Path() + c.out);
  }
  EXPECT_TRUE(plat::FileExists(
      plat::ResolvePath(dir.Path() + "gamefolder\\DATA\\\xD0\xA1\xD0\xA6\xD0\x95\xD0\x9D\xD0\xAB\\back.png")));
}

TEST(Paths, MakesFoldersAndKnowsTheExecutable) {
  TempDir dir;
  EXPECT_TRUE(plat::ForceDirectories(dir / "a/b/c"));
  EXPECT_TRUE(plat::DirectoryExists(dir / "a/b/c"));
  EXPECT_FALSE(plat::FileExists(dir / "a/b/c"));
  const std::string exe = plat::ExecutableFolder();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.back(), '/');
  EXPECT_TRUE(plat::DirectoryExists(exe));
}

// A save looked its file up letter case ignored, so with the file it read moved away it wrote
// over a file of another spelling beside it.
TEST(Paths, AWriteFindsItsFoldersButKeepsTheFileNameAsGiven) {
  TempDir dir;
  dir.WriteFile("Prefs/Options.cfg", "55");
  const struct { std::string in; std::string out; } cases[] = {
      {"prefs/options.cfg", "Prefs/options.cfg"},
      {"PREFS\\Options.cfg", "Prefs/Options.cfg"},
      {"prefs/new/Players.dat", "Prefs/new/Players.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(plat::ResolveFolders(dir.Path() + c.in), dir.Path() + c.out);
  }
  EXPECT_EQ(plat::ResolveFolders("Options.cfg"), "Options.cfg");
  EXPECT_EQ(plat::ResolveFolders("/x.cfg"), "/x.cfg");
}

// A folder found in any letter case, as the files in it are: every spelling that stands, each
// component matched on its own, in the one listing order of every machine; files do not count.
TEST(Paths, FolderSpellingsListsEveryFolderThatMatchesIgnoringCase) {
  TempDir dir;
  for (const char* folder : {"a/Corvidane/Gloamcrest/", "a/corvidane/gloamcrest/", "a/corvidane/GLOAMCREST/",
                             "a/Corvidane/Other/", "a/CORVIDANE/"})
    ASSERT_TRUE(plat::ForceDirectories(dir / folder));
  dir.WriteFile("a/CORVIDANE/gloamcrest", "a file");
  const std::string a = dir / "a/";
  EXPECT_EQ(plat::FolderSpellings(dir / "a", "corvidane/gloamcrest"),
            (std::vector<std::string>{a + "Corvidane/Gloamcrest/", a + "corvidane/GLOAMCREST/",
                                      a + "corvidane/gloamcrest/"}));
  EXPECT_EQ(plat::FolderSpellings(a, "CORVIDANE"),
            (std::vector<std::string>{a + "CORVIDANE/", a + "Corvidane/", a + "corvidane/"}));
  EXPECT_TRUE(plat::FolderSpellings(a, "corvidane/missing").empty());
  EXPECT_TRUE(plat::FolderSpellings(dir / "none/", "corvidane").empty());
}
