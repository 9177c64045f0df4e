// The packed data file: header and directory from a file of any bytes, then every entry it
// lists. A damaged entry may raise EFileFolderError and nothing else.
#include <algorithm>

#include "FuzzSupport.h"
#include "core/FileFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  TFileFolder folder(fuzz::WriteScratchFile("game.zxc", fuzz::AsText(data, size)));
  // Each entry is read from disk again; the first entries are enough to reach every branch.
  for (int32_t i = 0; i < std::min(folder.Count(), 64); ++i) {
    const std::string name = folder.Dir[static_cast<size_t>(i)].Name;
    try {
      if (TMemoryStream* stream = folder.GetStream(name)) stream->ReadRest();
    } catch (const EFileFolderError&) {
    }
  }
  folder.FindFile("missing.png");
  return 0;
}
