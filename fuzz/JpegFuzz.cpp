// JPEG decoding: any bytes either decode to a picture whose plane matches its size or raise
// plat::JpegError.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  try {
    const plat::JpegImage image = plat::DecodeJpeg(data, size);
    const size_t pixels = static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height);
    if (image.Rgb.size() != pixels * 3) std::abort();
  } catch (const plat::JpegError&) {
  }
  return 0;
}
