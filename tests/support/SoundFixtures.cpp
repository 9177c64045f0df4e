/*
 * Builds sound test data in memory: WAV files, interleaved 16-bit sample vectors, raw Ogg pages
 * and Sounds.xml text. Every multi-byte header field is written little-endian through PutLE.
 */
#include "support/SoundFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Writes the low `bytes` bytes of value, least significant first: 0x12345678 with 2 gives 0x78,
// 0x56.
void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// CRC-32 with polynomial 0x04C11DB7, most significant bit first, starting at 0 and with no final
// xor. It is taken over the whole page while the checksum field still holds its zeros.
uint32_t OggCrc(const std::string& page) {
  uint32_t crc = 0;
  for (const char c : page) {
    crc ^= uint32_t(uint8_t(c)) << 24;
    for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

}  // namespace

std::string BuildOggPages(const std::vector<std::string>& packets, uint32_t serial) {
  std::string out;
  uint32_t sequence = 0;
  for (const std::string& packet : packets) {
    // Lacing: 255 for each full segment, then the rest (0 when the packet fills its segments).
    std::vector<uint8_t> lacing(packet.size() / 255, 255);
    lacing.push_back(uint8_t(packet.size() % 255));
    size_t segment = 0;
    size_t at = 0;
    // One page carries at most 255 lacing values, so a packet needing more continues on further
    // pages.
    while (segment < lacing.size()) {
      const size_t count = std::min<size_t>(255, lacing.size() - segment);
      std::string page = "OggS";
      page += '\0';
      // Flag 1 marks a page continuing a packet; flag 2 marks the stream's first page, which is
      // sequence 0 only.
      page += char((segment > 0 ? 1 : 0) | (sequence == 0 ? 2 : 0));
      PutLE(page, 0, 4), PutLE(page, 0, 4);  // granule position 0: headers
      // The third zero is the checksum placeholder at bytes 22..25, filled in once the page is
      // complete.
      PutLE(page, serial, 4), PutLE(page, sequence++, 4), PutLE(page, 0, 4);
      page += char(count);
      size_t body = 0;
      for (size_t i = 0; i < count; ++i) page += char(lacing[segment + i]), body += lacing[segment + i];
      // The body is the sum of this page's lacing values, and `at` carries the packet offset to
      // the next page.
      page.append(packet, at, body);
      at += body;
      segment += count;
      const uint32_t crc = OggCrc(page);
      for (int i = 0; i < 4; ++i) page[22 + size_t(i)] = char((crc >> (8 * i)) & 0xFF);
      out += page;
    }
  }
  return out;
}

// `samples` is every channel's value, so dataBytes counts samples rather than frames. The RIFF
// size of 36 + dataBytes is the file's length less its first 8 bytes.
std::string BuildWav(const std::vector<int16_t>& samples, int channels, int rate, WavEncoding encoding) {
  const uint32_t sampleBytes = encoding == WavEncoding::U8 ? 1 : encoding == WavEncoding::S16 ? 2 : 4;
  const uint32_t dataBytes = uint32_t(samples.size()) * sampleBytes;
  std::string out = "RIFF";
  PutLE(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLE(out, 16, 4);
  PutLE(out, encoding == WavEncoding::F32 ? 3 : 1, 2);  // PCM or IEEE float
  PutLE(out, uint32_t(channels), 2);
  PutLE(out, uint32_t(rate), 4);
  PutLE(out, uint32_t(rate) * uint32_t(channels) * sampleBytes, 4);
  PutLE(out, uint32_t(channels) * sampleBytes, 2);
  PutLE(out, sampleBytes * 8, 2);
  out += "data";
  PutLE(out, dataBytes, 4);
  for (const int16_t s : samples) {
    if (encoding == WavEncoding::U8) {
      // The high byte is shifted into unsigned range: -32768 becomes 0 and 32767 becomes 255.
      out.push_back(char(uint8_t((s >> 8) + 128)));
    } else if (encoding == WavEncoding::S16) {
      PutLE(out, uint16_t(s), 2);
    } else {
      // Dividing by 32768 maps -32768 to exactly -1.0 and keeps 32767 just under 1.0.
      const float f = float(s) / 32768.0f;
      uint32_t bits = 0;
      std::memcpy(&bits, &f, 4);
      PutLE(out, bits, 4);
    }
  }
  return out;
}

std::vector<int16_t> ConstantSamples(int16_t value, int channels, size_t frames) {
  return std::vector<int16_t>(frames * size_t(channels), value);
}

std::vector<int16_t> CountingSamples(int channels, size_t frames) {
  std::vector<int16_t> samples(frames * size_t(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples[i * size_t(channels) + size_t(c)] = int16_t(i % 32768);
  return samples;
}

std::vector<int16_t> SineSamples(int channels, int rate, size_t frames, double hz, double amplitude) {
  std::vector<int16_t> samples(frames * size_t(channels));
  for (size_t i = 0; i < frames; ++i) {
    // lround rounds halves away from zero; an amplitude of 1 peaks at ±32767.
    const double v = std::sin(2.0 * std::numbers::pi * hz * double(i) / rate) * amplitude * 32767.0;
    for (int c = 0; c < channels; ++c) samples[i * size_t(channels) + size_t(c)] = int16_t(std::lround(v));
  }
  return samples;
}

std::string BuildSoundsXml(const std::vector<SoundEventRow>& rows, const std::string& container) {
  // Lines end in CRLF, and each row's tag, attributes and file are written as given.
  std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<" + container + ">\r\n";
  for (const SoundEventRow& row : rows) {
    out += "\t<" + row.Tag + (row.Attributes.empty() ? "" : " " + row.Attributes) + ">" + row.File + "</" + row.Tag + ">\r\n";
  }
  return out + "</" + container + ">\r\n";
}
