// PNG decoding: any bytes either decode to a picture whose planes match its size or raise
// plat::PngError. The chunks' checksums are put right first: otherwise nearly every mutation
// would stop at the first checksum and never reach the decoder's later steps.
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "platform/PngCodec.h"
#include "support/PictureWriter.h"

namespace {

uint32_t GetU32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Chunks after the 8-byte signature: length, type, data, checksum.
void FixChecksums(std::vector<uint8_t>& png) {
  size_t at = 8;
  while (at + 12 <= png.size()) {
    const uint64_t length = GetU32(&png[at]);
    if (at + 12 + length > png.size()) return;
    const uint32_t crc = PngCrc32(&png[at + 4], static_cast<size_t>(length) + 4);
    uint8_t* out = &png[at + 8 + length];
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::vector<uint8_t> png(data, data + size);
  FixChecksums(png);
  try {
    const plat::PngImage image = plat::DecodePng(png.data(), png.size());
    const size_t pixels = static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height);
    if (image.Rgb.size() != pixels * 3) std::abort();
    if (!image.Alpha.empty() && image.Alpha.size() != pixels) std::abort();
  } catch (const plat::PngError&) {
  }
  return 0;
}
