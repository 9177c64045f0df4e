// PNG decoding: any bytes either decode to a picture whose planes match its size or raise
// plat::PngError. The chunks' checksums are put right first: otherwise nearly every mutation
// would stop at the first checksum and never reach the decoder's later steps.
#include <array>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "platform/PngCodec.h"

namespace {

uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t GetU32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Chunks after the 8-byte signature: length, type, data, checksum.
void FixChecksums(std::vector<uint8_t>& png) {
  size_t at = 8;
  while (at + 12 <= png.size()) {
    const uint64_t length = GetU32(&png[at]);
    if (at + 12 + length > png.size()) return;
    const uint32_t crc = Crc32(&png[at + 4], static_cast<size_t>(length) + 4);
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
