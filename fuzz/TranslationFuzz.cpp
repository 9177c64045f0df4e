// The translation server's reply split into language files: names in it must never place a
// file outside the language's own folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "game/MainGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // The preference folder sits a few levels down, so a name climbing out of the language's
  // folder still lands inside the scratch folder, where the walk below finds it.
  const std::filesystem::path cage = fuzz::ScratchFolder() + "cage";
  const std::string base = (cage / "a/b/c/pref/Translations/ENU").string() + "/";
  std::error_code ignored;
  std::filesystem::remove_all(cage, ignored);

  TGame game;
  game.Services.CurrentPrefDir = (cage / "a/b/c/pref").string() + "/";
  game.Services.LanguageFolder = "ENU";
  game.Services.GameId = "Gloamcrest";
  TMemoryStream reply(fuzz::AsText(data, size));
  game.SaveToBuildFolder(reply);

  for (const auto& entry : std::filesystem::recursive_directory_iterator(cage)) {
    const bool folder = entry.is_directory();
    const std::string path = entry.path().string() + (folder ? "/" : "");
    // The folders leading to the language's folder are the only other things allowed.
    if (!path.starts_with(base) && !(folder && base.starts_with(path))) {
      std::fprintf(stderr, "written outside the language folder: %s\n", path.c_str());
      std::abort();
    }
  }
  return 0;
}
