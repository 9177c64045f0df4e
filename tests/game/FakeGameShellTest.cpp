/*
 * Checks the fake shell that game tests use to load pictures and record calls. Pictures come from
 * PictureFolder until Packed is set, and from then on only from the packed file, so a file that
 * exists only in the folder no longer loads. Calls made through IGameShell are kept in lists and
 * counters for the tests to inspect.
 */
#include "support/FakeGameShell.h"

#include <gtest/gtest.h>

#include "core/FileFolder.h"
#include "graphics/ZanSurfaceEngine.h"
#include "pack/PackedFileWriter.h"
#include "support/PictureWriter.h"
#include "support/TempDir.h"

// Later game tests load their pictures through this shell, from a folder or a packed file.
TEST(FakeGameShell, LoadsPicturesFromAFolderOrAPackedFile) {
  TempDir dir;
  const std::string png = WriteRgbPng(2, 3, std::vector<uint8_t>(2 * 3 * 3, 200));
  dir.WriteFile("Loose.png", png);
  WritePackedFile(dir / "game.zxc", {{"Packed.png", png}});
  TFileFolder packed(dir / "game.zxc");
  TZanSurfaceEngine surfaces;
  FakeGameShell shell;
  shell.Surfaces = &surfaces;

  shell.PictureFolder = dir.Path();
  // An empty second argument keeps the file name as the surface name; the next line stores the
  // same picture again as "Renamed".
  shell.LoadSurfFromFileOrFileFolder("Loose.png", "");
  shell.LoadSurfFromFileOrFileFolder("Loose.png", "Renamed");
  shell.Packed = &packed;
  shell.LoadSurfFromFileOrFileFolder("Packed.png", "");
  shell.LoadSurfFromFileOrFileFolder("Loose.png", "NotPacked");
  // An empty file name loads no surface.
  shell.LoadSurfFromFileOrFileFolder("", "Empty");

  for (const char* name : {"Loose.png", "Renamed", "Packed.png"}) {
    const TZanSurface* surface = surfaces.FindSurface(name);
    ASSERT_NE(surface, nullptr) << name;
    EXPECT_EQ(surface->Width, 2) << name;
  }
  EXPECT_EQ(surfaces.FindSurface("NotPacked"), nullptr);
  EXPECT_EQ(surfaces.FindSurface("Empty"), nullptr);
}

TEST(FakeGameShell, RecordsTheGamesCalls) {
  FakeGameShell shell;
  IGameShell& asShell = shell;
  shell.Frame = plat::Tick(1234);
  asShell.SavePlayer("0", false);
  asShell.SavePlayer("1", true);
  asShell.LoadPlayer();
  asShell.CloseScroll();
  EXPECT_EQ(asShell.FrameTime().Ms(), 1234u);
  ASSERT_EQ(shell.SavePlayerCalls.size(), 2u);
  EXPECT_EQ(shell.SavePlayerCalls[1].Text, "1");
  EXPECT_TRUE(shell.SavePlayerCalls[1].HeaderOnly);
  EXPECT_EQ(shell.LoadPlayerCalls, 1);
  EXPECT_EQ(shell.HandlerCalls, std::vector<std::string>{"WTattoos_BClose_MouseUp"});
}
