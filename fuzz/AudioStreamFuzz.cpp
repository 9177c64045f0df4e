// Audio data: any bytes either give no stream or one that plays, loops, seeks and ends within
// its length, decoded whole or while it plays. Ogg pages get their checksums put right first:
// otherwise nearly every mutation would be dropped as a damaged page before the decoder.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Audio.h"

namespace {

uint32_t OggCrc(const uint8_t* data, size_t size) {
  static const auto table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

// Pages: "OggS", 22 bytes of header with the checksum at 22..25, the segment count at 26, the
// lacing values, then the body they add up to.
void FixOggChecksums(std::vector<uint8_t>& ogg) {
  size_t at = 0;
  while (at + 27 <= ogg.size() && ogg[at] == 'O' && ogg[at + 1] == 'g' && ogg[at + 2] == 'g' && ogg[at + 3] == 'S') {
    const size_t segments = ogg[at + 26];
    if (at + 27 + segments > ogg.size()) return;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += ogg[at + 27 + i];
    const size_t length = 27 + segments + body;
    if (at + length > ogg.size()) return;
    for (int i = 0; i < 4; ++i) ogg[at + 22 + size_t(i)] = 0;
    const uint32_t crc = OggCrc(&ogg[at], length);
    for (int i = 0; i < 4; ++i) ogg[at + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
    at += length;
  }
}

std::unique_ptr<plat::Audio> Open(uint32_t wholeDecodeLimitMs) {
  std::string error;
  auto out = plat::Audio::OpenLoopback(error, wholeDecodeLimitMs);
  if (!out) std::abort();
  return out;
}

void Exercise(plat::Audio& out, const std::vector<uint8_t>& bytes, bool loop) {
  const plat::AudioStream stream = out.StreamCreateMemory(bytes.data(), bytes.size());
  if (stream == 0) return;
  const uint64_t length = out.Length(stream);
  std::vector<float> samples(4096 * 2);
  out.SetLoop(stream, loop);
  out.Play(stream, false);
  out.Render(samples.data(), 4096);
  if (out.Position(stream) > length) std::abort();
  out.SetPosition(stream, length / 2);
  out.Play(stream, false);
  out.Render(samples.data(), 1024);
  if (out.Position(stream) > length) std::abort();
  out.StreamFree(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<plat::Audio> whole = Open(plat::Audio::WholeDecodeLimitMs);
  static const std::unique_ptr<plat::Audio> streamed = Open(0);
  std::vector<uint8_t> bytes(data, data + size);
  FixOggChecksums(bytes);
  const bool loop = size % 2 == 1;
  Exercise(*whole, bytes, loop);
  Exercise(*streamed, bytes, loop);
  return 0;
}
