#include "platform/PngCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PictureWriter.h"

namespace {

plat::PngImage Decode(const std::string& bytes) {
  return plat::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A sample pattern that uses the whole range of the bit depth.
uint16_t Sample(int32_t x, int32_t y, int32_t c, uint8_t bitDepth) {
  const uint32_t v = uint32_t(x * 7919 + y * 104729 + c * 31337);
  return uint16_t(v % (1u << bitDepth));
}

// An 8-bit value from a sample: sub-8-bit grey is scaled up, 16 bits keep the high byte.
uint8_t Eight(uint16_t v, uint8_t bitDepth) {
  if (bitDepth == 16) return uint8_t(v >> 8);
  return uint8_t(v * (255 / ((1u << bitDepth) - 1)));
}

PngPicture Pattern(uint8_t colorType, uint8_t bitDepth, bool interlaced) {
  PngPicture p{13, 11, colorType, bitDepth, interlaced, interlaced, {}, {}};
  const int32_t channels = PngChannels(colorType);
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < p.Width; ++x)
      for (int32_t c = 0; c < channels; ++c) p.Samples.push_back(Sample(x, y, c, bitDepth));
  for (int32_t i = 0; i < (1 << std::min<int>(bitDepth, 8)); ++i)
    if (colorType == 3) p.Palette.insert(p.Palette.end(), {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i ^ 0x5A)});
  return p;
}

// The RGB and alpha bytes a picture must decode to.
void Expected(const PngPicture& p, std::vector<uint8_t>& rgb, std::vector<uint8_t>& alpha) {
  const int32_t channels = PngChannels(p.ColorType);
  for (size_t i = 0; i < size_t(p.Width * p.Height); ++i) {
    const uint16_t* s = &p.Samples[i * size_t(channels)];
    if (p.ColorType == 3) {
      rgb.insert(rgb.end(), {p.Palette[s[0] * 3u], p.Palette[s[0] * 3u + 1], p.Palette[s[0] * 3u + 2]});
    } else if (p.ColorType == 0 || p.ColorType == 4) {
      const uint8_t g = Eight(s[0], p.BitDepth);
      rgb.insert(rgb.end(), {g, g, g});
    } else {
      for (int c = 0; c < 3; ++c) rgb.push_back(Eight(s[c], p.BitDepth));
    }
    if (p.ColorType == 4 || p.ColorType == 6) alpha.push_back(Eight(s[channels - 1], p.BitDepth));
  }
}

}  // namespace

// Every colour type is normalised to 8-bit RGB; rows are never read as if they
// were 3 bytes a pixel when they are not.
TEST(DecodePng, NormalisesEveryColourTypeAndDepth) {
  const struct {
    uint8_t ColorType;
    std::vector<uint8_t> Depths;
  } forms[] = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
  for (const auto& form : forms) {
    for (const uint8_t depth : form.Depths) {
      for (const bool interlaced : {false, true}) {
        SCOPED_TRACE("type " + std::to_string(form.ColorType) + " depth " + std::to_string(depth) +
                     (interlaced ? " interlaced with gAMA" : ""));
        const PngPicture picture = Pattern(form.ColorType, depth, interlaced);
        std::vector<uint8_t> rgb, alpha;
        Expected(picture, rgb, alpha);
        const plat::PngImage image = Decode(WritePng(picture));
        EXPECT_EQ(image.Width, 13);
        EXPECT_EQ(image.Height, 11);
        EXPECT_EQ(image.ColorType, form.ColorType);
        EXPECT_EQ(image.BitDepth, depth);
        EXPECT_EQ(image.Rgb, rgb);
        EXPECT_EQ(image.Alpha, alpha);
      }
    }
  }
}

TEST(DecodePng, RefusesDamagedData) {
  const std::string good = WriteRgbPng(4, 4, std::vector<uint8_t>(48, 9));
  std::string badCrc = good;
  badCrc[PngChunkOffset(good, "IDAT") + 9] ^= 0x40;  // a data byte: the chunk's CRC no longer matches
  std::string badHeaderCrc = good;
  badHeaderCrc[PngChunkOffset(good, "IHDR") + 8] ^= 1;
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {{"empty", ""},
               {"text", "This is not a picture at all."},
               {"signature only", good.substr(0, 8)},
               {"cut in the header", good.substr(0, 20)},
               {"cut in the data", good.substr(0, PngChunkOffset(good, "IDAT") + 20)},
               {"bad data CRC", badCrc},
               {"bad header CRC", badHeaderCrc},
               // Sizes past the limits are refused before anything is allocated.
               {"too wide", PatchPngSize(good, 100000, 4)},
               {"too many pixels", PatchPngSize(good, 8192, 8192)},
               {"no width", PatchPngSize(good, 0, 4)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(Decode(c.Bytes), plat::PngError);
  }
}

// A 121-byte file whose third chunk declared 1.9 GB made libpng allocate and clear 1.9 GB before
// it found the bytes missing; sides the image data cannot hold had their rows allocated whole.
TEST(DecodePng, RefusesWhatItsDataCannotHold) {
  const std::string good = WriteRgbPng(1, 1, {1, 2, 3});
  const std::string head = good.substr(0, PngChunkOffset(good, "IDAT"));
  // Signature and header, a small text chunk, then a chunk declaring 1.9 GB of which 61 bytes
  // follow: 121 bytes.
  const auto declaring = [&](const char* type) {
    const std::string text = std::string("tEXtTitle\0x", 11);
    const uint32_t crc = PngCrc32(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    std::string bytes = head + std::string("\0\0\0\x07", 4) + text;
    for (const int shift : {24, 16, 8, 0}) bytes += char((crc >> shift) & 255);
    for (const int shift : {24, 16, 8, 0}) bytes += char((1900000000u >> shift) & 255);
    return bytes + type + std::string(61, 'x');
  };
  const struct {
    std::string Bytes;
    std::string Refusal;
  } cases[] = {
      {declaring("tEXt"), "PNG chunk tEXt declares 1900000000 bytes, more than the 61 left in the file"},
      {declaring("iCCP"), "PNG chunk iCCP declares 1900000000 bytes, more than the 61 left in the file"},
      {declaring("IDAT"), "PNG chunk IDAT declares 1900000000 bytes, more than the 61 left in the file"},
      {declaring("abCd"), "PNG chunk abCd declares 1900000000 bytes, more than the 61 left in the file"},
      {PatchPngSize(good, 16384, 2048),
       "PNG image data of 15 bytes cannot hold the 100663296 bytes of pixels its header declares"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Refusal);
    try {
      Decode(c.Bytes);
      ADD_FAILURE() << "decoded";
    } catch (const plat::PngError& e) {
      EXPECT_EQ(std::string(e.what()), c.Refusal);
    }
  }
}

// Under the asan preset this shows that no cut of a file makes the decoder read past it.
TEST(DecodePng, AnyCutEitherFailsOrGivesTheWholePicture) {
  const std::string good = WritePng(Pattern(6, 16, true));
  for (size_t length = 0; length < good.size(); length += 3) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(length));
    try {
      const plat::PngImage image = plat::DecodePng(cut.data(), cut.size());
      EXPECT_EQ(image.Rgb.size(), 13u * 11 * 3) << length;
    } catch (const plat::PngError&) {
    }
  }
}

TEST(EncodePng, RoundTripsColourAndAlpha) {
  std::vector<uint8_t> rgb(5 * 3 * 3), alphaTriples(5 * 3 * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 17), alphaTriples[i] = uint8_t(255 - i / 3 * 11);
  const std::vector<uint8_t> opaque = plat::EncodePng(5, 3, rgb.data());
  const plat::PngImage plain = plat::DecodePng(opaque.data(), opaque.size());
  EXPECT_EQ(plain.ColorType, 2);
  EXPECT_EQ(plain.Rgb, rgb);
  EXPECT_TRUE(plain.Alpha.empty());

  const std::vector<uint8_t> withAlpha = plat::EncodePng(5, 3, rgb.data(), alphaTriples.data(), 3);
  const plat::PngImage both = plat::DecodePng(withAlpha.data(), withAlpha.size());
  EXPECT_EQ(both.ColorType, 6);
  EXPECT_EQ(both.Rgb, rgb);
  ASSERT_EQ(both.Alpha.size(), 15u);
  for (size_t i = 0; i < 15; ++i) EXPECT_EQ(both.Alpha[i], alphaTriples[i * 3]) << i;
}
