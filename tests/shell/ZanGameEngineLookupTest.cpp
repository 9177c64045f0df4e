/*
 * Checks how TZanGameEngine finds game files by bare name and loads pictures from them.
 * CreateFullPathStringList fills DevTreeFiles from the development tree, and FindFileInList
 * matches a name against that list. FindFileInFolder walks a folder itself and returns the path
 * through an out parameter. LoadSurfFromFileOrFileFolder is checked to try the language folder
 * first, then either the packed game.zxc or the tree, as FromFileFolder chooses. Every test builds
 * its window through MakeLookupWindow over a ShellContent layout, which replaces the fixture's
 * shared Window each time.
 */
#include "core/FileFolder.h"
#include "graphics/ZanSurfaceEngine.h"
#include "shell/ShellTestSupport.h"
#include "support/PictureWriter.h"

namespace {

// A side×side RGB PNG with every byte 90. The language-folder copy is made 4 wide so a loaded
// width of 4, not 8, shows which source won.
std::string Png(int32_t side) {
  return WriteRgbPng(side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 3), 90));
}

}  // namespace

class TZanGameEngineLookup : public ShellTest {
protected:
  // Each call makes a new window, so surfaces loaded in an earlier table row cannot satisfy a
  // later one. The packed file is opened from ExeDir plus game.zxc whatever fromFileFolder says.
  TZanGameEngine& MakeLookupWindow(const ShellContent& content, bool fromFileFolder) {
    Window = std::make_unique<TZanGameEngine>(content.ExeDir(), Clock);
    Window->ExeDir = content.ExeDir();
    Window->FromFileFolder = fromFileFolder;
    Window->SurfaceEngine = std::make_unique<TZanSurfaceEngine>(TCPUInfo{});
    Window->FileFolder = std::make_unique<TFileFolder>(content.ExeDir() + "game.zxc");
    return *Window;
  }
};

TEST_F(TZanGameEngineLookup, TheTreeListsFilesInNameOrderWithoutFollowingLinks) {
  ShellContentOptions options;
  options.DevTree = true;
  ShellContent content(options);
  TZanGameEngine& window = MakeLookupWindow(content, false);
  // FindFileInList below reads DevTreeFiles, so the list must be filled first.
  window.CreateFullPathStringList(window.DevTreeFiles, window.DevTreeFolder());
  const std::string root = content.ExeDir() + "../GameFolder/";
  // Order ignores letter case: A, b, Data, Fonts. Shared.png appears twice, and the A/ copy comes
  // first.
  const std::vector<std::string> expected = {
      root + "A/Shared.png",        root + "b/Inner/Shared.png", root + "Data/Music/MusicPattern.xml",
      root + "Data/Pictures/Interface/DeepPicture.PNG", root + "Data/Scripts/Keep.txt",
      root + "Fonts/TahomaBold.png", root + "Fonts/TahomaBold.xml"};
  EXPECT_EQ(window.DevTreeFiles, expected);

  // A name matches whatever its case. Of the two Shared.png files, the first in the list is
  // returned. A folder name such as Inner matches nothing, and a miss yields an empty string.
  const struct {
    const char* Name;
    std::string Expected;
  } cases[] = {{"Shared.png", root + "A/Shared.png"},
               {"SHARED.png", root + "A/Shared.png"},
               {"deeppicture.png", root + "Data/Pictures/Interface/DeepPicture.PNG"},
               {"Missing.png", ""},
               {"Inner", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(window.FindFileInList(c.Name), c.Expected);
  }
}

// A/Shared.png is found before b/Inner/Shared.png. A backslash-separated relative name still
// reaches Data/Scripts/Keep.txt regardless of case.
TEST_F(TZanGameEngineLookup, FindFileInFolderSearchesDepthFirstAndEndsDespiteALinkLoop) {
  ShellContentOptions options;
  options.DevTree = true;
  ShellContent content(options);
  TZanGameEngine& window = MakeLookupWindow(content, false);
  const std::string root = content.ExeDir() + "../GameFolder/";
  const struct {
    const char* Name;
    bool Found;
    std::string Path;
  } cases[] = {{"Shared.png", true, root + "A/Shared.png"},
               {"shared.PNG", true, root + "A/Shared.png"},
               {"DeepPicture.png", true, root + "Data/Pictures/Interface/DeepPicture.PNG"},
               {"Data\\Scripts\\keep.txt", true, root + "Data/Scripts/Keep.txt"},
               {"Missing.png", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The path is fresh for each row, so a miss must leave it empty.
    std::string path;
    EXPECT_EQ(window.FindFileInFolder(window.DevTreeFolder(), c.Name, path), c.Found);
    EXPECT_EQ(path, c.Path);
  }
}

// Both.png lies both in lng/ at width 4 and in the packed file, and 4 is expected. A non-empty
// SurfaceName such as Other names the surface, and an empty one falls back to the file name.
// PackedOnly.png is found only when FromFileFolder is set.
TEST_F(TZanGameEngineLookup, PicturesComeFromTheLanguageFolderFirstThenThePackedFileOrTheTree) {
  ShellContentOptions options;
  options.DevTree = true;
  options.ExtraPacked = {"Both.png", "PackedOnly.png"};
  ShellContent content(options);
  content.WriteBeside("lng/Both.png", Png(4));
  const struct {
    const char* Name;
    bool FromFileFolder;
    const char* FileName;
    const char* SurfaceName;
    const char* Made;  // the surface expected, nullptr: none
    int32_t Width;
  } cases[] = {
      {"language folder first", true, "Both.png", "", "Both.png", 4},
      {"packed", true, "PackedOnly.png", "Other", "Other", 8},
      {"tree, deep", false, "DeepPicture.png", "", "DeepPicture.png", 8},
      {"tree misses a packed name", false, "PackedOnly.png", "", nullptr, 0},
      {"nowhere", true, "Missing.png", "", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TZanGameEngine& window = MakeLookupWindow(content, c.FromFileFolder);
    LogCapture log;
    window.LoadSurfFromFileOrFileFolder(c.FileName, c.SurfaceName);
    const std::string label =
        std::string("TZanGameEngine.LoadSurfFromFileOrFileFolder (") + c.FileName + ", " + c.SurfaceName + ")";
    // The Done line is logged even when no surface is made.
    EXPECT_TRUE(log.Contains(label + " - Done"));
    if (c.Made == nullptr) {
      EXPECT_EQ(window.SurfaceEngine->Surfaces.size(), 0u);
      continue;
    }
    const TZanSurface* surface = window.SurfaceEngine->FindSurface(c.Made);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width, c.Width);
  }
}

// A surface already named Both.png is left at width 2 rather than reloaded from the packed file.
// An empty file name makes no surface "Name". Unlike the loads above, neither call logs anything.
TEST_F(TZanGameEngineLookup, AnExistingSurfaceOrAnEmptyNameLoadsNothing) {
  ShellContentOptions options;
  options.ExtraPacked = {"Both.png"};
  ShellContent content(options);
  TZanGameEngine& window = MakeLookupWindow(content, true);
  window.SurfaceEngine->CreateSurface("Both.png", 2, 2, "", 0, false, 0);
  LogCapture log;
  window.LoadSurfFromFileOrFileFolder("Both.png", "");
  window.LoadSurfFromFileOrFileFolder("", "Name");
  EXPECT_EQ(window.SurfaceEngine->FindSurface("Both.png")->Width, 2);
  EXPECT_EQ(window.SurfaceEngine->FindSurface("Name"), nullptr);
  EXPECT_TRUE(log.Messages().empty());
}
