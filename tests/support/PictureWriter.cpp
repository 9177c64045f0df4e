/*
 * Writes PNG files byte by byte, wraps the platform JPEG encoder and patches the stated size in
 * written PNGs and JPEGs. WritePng checks the sample count and emits IHDR, an optional gAMA, PLTE
 * for palette pictures, one IDAT and IEND. Each chunk gets a CRC through PngCrc32. The image data
 * is built by ImageData from filter-0 rows, one pass or the seven Adam7 passes. StoredZlib wraps
 * that data uncompressed. WriteRgbPng and WriteGreyPng fill a PngPicture from 8-bit values.
 */
#include "support/PictureWriter.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

namespace {

void PutBigEndian(std::string& out, uint32_t value, int bytes = 4) {
  for (int i = bytes - 1; i >= 0; --i) out += char((value >> (8 * i)) & 255);
}

// The length counts only the data, while the CRC covers the type and the data together.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, uint32_t(data.size()));
  std::string typed = std::string(type) + data;
  out += typed;
  PutBigEndian(out, PngCrc32(reinterpret_cast<const uint8_t*>(typed.data()), typed.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(const std::string& raw) {
  // The zlib header bytes; because the loop is do-while, empty input still yields one final block
  // of length 0.
  std::string out = "\x78\x01";
  size_t at = 0;
  do {
    // Stored blocks hold at most 65535 bytes, so 70000 raw bytes become blocks of 65535 and 4465,
    // only the second marked last.
    const size_t length = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + length == raw.size();
    out += char(last ? 1 : 0);
    out += char(length & 255), out += char(length >> 8);
    // Each block's length is followed by its ones' complement, low byte first.
    out += char(~length & 255), out += char((~length >> 8) & 255);
    out.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  // Adler-32 of the uncompressed bytes, modulo 65521, written big-endian with b in the high half.
  for (const char c : raw) a = (a + uint8_t(c)) % 65521, b = (b + a) % 65521;
  PutBigEndian(out, (b << 16) | a);
  return out;
}

// One filtered row (filter type 0) of the given pixels, samples packed MSB first.
void PutRow(std::string& raw, const PngPicture& p, int32_t y, int32_t x0, int32_t dx) {
  const int32_t channels = PngChannels(p.ColorType);
  // Each row starts with filter type 0, so the samples follow unchanged.
  raw += '\0';
  uint32_t bits = 0, used = 0;
  for (int32_t x = x0; x < p.Width; x += dx) {
    for (int32_t c = 0; c < channels; ++c) {
      const uint16_t v = p.Samples[size_t((y * p.Width + x) * channels + c)];
      if (p.BitDepth == 16) {
        PutBigEndian(raw, v, 2);
        continue;
      }
      // Sub-byte samples are packed from the high bits down, so values must fit BitDepth bits.
      bits = (bits << p.BitDepth) | v, used += p.BitDepth;
      if (used == 8) raw += char(bits), bits = 0, used = 0;
    }
  }
  // A partial last byte is padded with zero low bits: three 2-bit samples fill 6 bits, so that
  // byte is shifted left by 2.
  if (used) raw += char(bits << (8 - used));
}

std::string ImageData(const PngPicture& p) {
  struct Pass {
    int32_t X0, Y0, Dx, Dy;
  };
  static constexpr Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static constexpr Pass whole[] = {{0, 0, 1, 1}};
  std::string raw;
  for (const Pass& pass : p.Interlaced ? std::span<const Pass>(adam7) : std::span<const Pass>(whole)) {
    // Passes whose first column lies beyond the width contribute no rows; a width of 4 skips the
    // second pass.
    if (pass.X0 >= p.Width) continue;
    for (int32_t y = pass.Y0; y < p.Height; y += pass.Dy) PutRow(raw, p, y, pass.X0, pass.Dx);
  }
  return raw;
}

}  // namespace

uint32_t PngCrc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // Each table entry is its byte run through eight reflected CRC-32 steps, built once on first
      // call.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 255] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

int32_t PngChannels(uint8_t colorType) {
  switch (colorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    // Grey (0) and palette (3) have one sample per pixel, as does any other value.
    default: return 1;
  }
}

std::string WritePng(const PngPicture& p) {
  // Samples must match the colour type: a 2x2 RGBA picture needs 16.
  if (p.Samples.size() != size_t(p.Width) * size_t(p.Height) * size_t(PngChannels(p.ColorType)))
    throw std::invalid_argument("WritePng: wrong number of samples");
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, uint32_t(p.Width));
  PutBigEndian(header, uint32_t(p.Height));
  // The two zero bytes select compression method 0 and filter method 0.
  header += char(p.BitDepth), header += char(p.ColorType), header += '\0', header += '\0';
  header += char(p.Interlaced ? 1 : 0);
  PutChunk(out, "IHDR", header);
  if (p.Gamma) {
    std::string gamma;
    PutBigEndian(gamma, 45455);
    PutChunk(out, "gAMA", gamma);
  }
  if (p.ColorType == 3) PutChunk(out, "PLTE", std::string(p.Palette.begin(), p.Palette.end()));
  PutChunk(out, "IDAT", StoredZlib(ImageData(p)));
  PutChunk(out, "IEND", "");
  return out;
}

std::string WriteRgbPng(int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                        const std::vector<uint8_t>& alpha) {
  // Colour type 6 when an alpha byte per pixel is given, else 2; rgb must hold 3 bytes per pixel.
  PngPicture p{width, height, uint8_t(alpha.empty() ? 2 : 6), 8, false, false, {}, {}};
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
    p.Samples.insert(p.Samples.end(), {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]});
    if (!alpha.empty()) p.Samples.push_back(alpha[i]);
  }
  return WritePng(p);
}

std::string WriteGreyPng(int32_t width, int32_t height, const std::vector<uint8_t>& grey, uint8_t bitDepth,
                         bool withAlpha) {
  PngPicture p{width, height, uint8_t(withAlpha ? 4 : 0), bitDepth, false, false, {}, {}};
  for (const uint8_t g : grey) {
    // Multiplying by 257 repeats the byte: 0x80 becomes 0x8080.
    p.Samples.push_back(bitDepth == 16 ? uint16_t(g * 257) : g);
    if (withAlpha) p.Samples.push_back(bitDepth == 16 ? 65535 : 255);
  }
  return WritePng(p);
}

std::string WriteJpeg(int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                      const plat::JpegEncoding& encoding) {
  const std::vector<uint8_t> bytes = plat::EncodeJpeg(width, height, rgb.data(), encoding);
  return std::string(bytes.begin(), bytes.end());
}

size_t PngChunkOffset(const std::string& png, const std::string& type) {
  size_t at = 8;
  // Chunks follow the 8-byte signature, and each takes 12 bytes plus its data: length, type and
  // CRC.
  while (at + 8 <= png.size()) {
    const uint32_t length = (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                            (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
    if (png.compare(at + 4, 4, type) == 0) return at;
    at += 12 + length;
  }
  return std::string::npos;
}

std::string PatchPngSize(const std::string& png, uint32_t width, uint32_t height) {
  const size_t header = PngChunkOffset(png, "IHDR");
  // IHDR data is 13 bytes after the length and type fields; its first 8 are width and height.
  std::string data = png.substr(header + 8, 13);
  std::string size;
  PutBigEndian(size, width);
  PutBigEndian(size, height);
  data.replace(0, 8, size);
  std::string chunk;
  PutChunk(chunk, "IHDR", data);
  // PutChunk computes a fresh CRC; 25 skips the old chunk's 8-byte lead, 13 data bytes and 4-byte
  // CRC.
  return png.substr(0, header) + chunk + png.substr(header + 25);
}

std::string PatchJpegSize(const std::string& jpeg, uint16_t width, uint16_t height) {
  // Markers after the start of image: FF, kind, a big-endian length that counts itself.
  for (size_t at = 2; at + 9 <= jpeg.size(); at += 2 + size_t(uint8_t(jpeg[at + 2])) * 256 + uint8_t(jpeg[at + 3])) {
    const uint8_t kind = uint8_t(jpeg[at + 1]);
    // Only frame headers 0xC0 (baseline) and 0xC2 (progressive) carry the size; other segments are
    // skipped by their length.
    if (kind != 0xC0 && kind != 0xC2) continue;
    std::string sides;
    PutBigEndian(sides, height, 2);
    PutBigEndian(sides, width, 2);
    // The frame header keeps marker, length and precision in its first 5 bytes, then height and
    // width, 2 bytes each.
    return jpeg.substr(0, at + 5) + sides + jpeg.substr(at + 9);
  }
  throw std::runtime_error("no frame header");
}
