// A surface compared byte for byte with its golden picture in tests/fixtures/golden; on a
// difference the frame drawn is left for a look until the test ends. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/MemoryStream.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/TempDir.h"

inline void ExpectSurfaceGolden(TZanSurfaceEngine& surfaces, const std::string& surface, const std::string& name,
                                const TempDir& out) {
  TMemoryStream png;
  surfaces.SaveSurfaceAsPNGToStream(surface, png);
  out.WriteFile(name, std::string(png.View()));
  TMemoryStream golden;
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/" + name)) << "see " << out / name;
  EXPECT_TRUE(png.View() == golden.View()) << "see " << out / name;
}
