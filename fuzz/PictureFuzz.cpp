// Pictures as the game loads them from the packed data file: the input is a JPEG and a PNG
// (the first four bytes give the JPEG's length), packed as "Pic._JPG" and "Pic._PNG" and as
// "Alone.png"; the surface engine makes surfaces from them. A PNG decoding error may pass to
// the caller; anything else is logged and answered with false.
#include <algorithm>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/FileFolder.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/PngCodec.h"
#include "pack/PackedFileWriter.h"

namespace {

// A surface that was made holds its whole picture, and its alpha plane when it has one.
void CheckSurface(const TZanSurfaceEngine& engine, const std::string& name) {
  const TZanSurface* surface = engine.FindSurface(name);
  if (surface == nullptr) return;
  const size_t bytes = static_cast<size_t>(surface->Width) * static_cast<size_t>(surface->Height) * 3;
  if (surface->Pixels.size() < bytes) std::abort();
  if (surface->HasAlpha() && surface->Alpha.size() < bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view input = fuzz::AsText(data, size);
  if (input.size() < 4) return 0;
  const size_t jpegLength = std::min<size_t>(input.size() - 4, uint32_t{data[0]} | uint32_t{data[1]} << 8 |
                                                                   uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24);
  const std::string jpeg(input.substr(4, jpegLength));
  const std::string png(input.substr(4 + jpegLength));
  TFileFolder folder(fuzz::WriteScratchFile(
      "game.zxc", BuildPackedFile({{"Pic._JPG", jpeg}, {"Pic._PNG", png}, {"Alone.png", png}, {"Alone.jpg", jpeg}})));
  TZanSurfaceEngine engine(TCPUInfo{});
  for (const char* name : {"Pic.png", "Alone.png", "Alone.jpg"}) {
    try {
      engine.CreateSurfaceFromFileFolder(name, name, folder, "");
    } catch (const plat::PngError&) {
    }
    CheckSurface(engine, name);
  }
  return 0;
}
