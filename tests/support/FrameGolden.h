// A surface compared byte for byte with its golden picture in tests/fixtures/golden; on a
// difference the frame drawn is left for a look until the test ends. With GLOAM_GOLDEN_OUT set
// to a folder, every frame compared is also written there, to look at or to take as the new
// golden once looked at. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/MemoryStream.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/TempDir.h"

inline void ExpectSurfaceGolden(TZanSurfaceEngine& surfaces, const std::string& surface, const std::string& name,
                                const TempDir& out) {
  TMemoryStream png;
  surfaces.SaveSurfaceAsPNGToStream(surface, png);
  out.WriteFile(name, std::string(png.View()));
  if (const char* keep = std::getenv("GLOAM_GOLDEN_OUT")) {
    std::filesystem::create_directories(keep);
    std::ofstream(std::filesystem::path(keep) / name, std::ios::binary) << png.View();
  }
  TMemoryStream golden;
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/" + name)) << "see " << out / name;
  EXPECT_TRUE(png.View() == golden.View()) << "see " << out / name;
}
