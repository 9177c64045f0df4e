// PNG decoding: any bytes either decode to a picture whose planes match its size or raise
// plat::PngError.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  try {
    const plat::PngImage image = plat::DecodePng(data, size);
    const size_t pixels = static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height);
    if (image.Rgb.size() != pixels * 3) std::abort();
    if (!image.Alpha.empty() && image.Alpha.size() != pixels) std::abort();
  } catch (const plat::PngError&) {
  }
  return 0;
}
