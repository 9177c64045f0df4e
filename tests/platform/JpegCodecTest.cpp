#include "platform/JpegCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "platform/PictureLimits.h"
#include "support/PictureWriter.h"

namespace {

plat::JpegImage DecodeJpegBytes(const std::string& bytes) {
  return plat::DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Flat blocks of colour survive JPEG almost unchanged.
std::vector<uint8_t> FlatColour(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int32_t i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
  return most;
}

}  // namespace

TEST(DecodeJpeg, ReadsBaselineProgressiveAndGrey) {
  const std::vector<uint8_t> rgb = FlatColour(24, 16, 200, 120, 40);
  const struct {
    const char* Name;
    plat::JpegEncoding Encoding;
  } cases[] = {{"baseline", {}}, {"progressive", {90, true, false}}, {"grey", {90, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const plat::JpegImage image = DecodeJpegBytes(WriteJpeg(24, 16, rgb, c.Encoding));
    EXPECT_EQ(image.Width, 24);
    EXPECT_EQ(image.Height, 16);
    ASSERT_EQ(image.Rgb.size(), 24u * 16 * 3);
    if (!c.Encoding.Grey) {
      EXPECT_LE(MaxDifference(image.Rgb, rgb), 3);
      continue;
    }
    for (size_t i = 0; i < image.Rgb.size(); i += 3) {
      EXPECT_EQ(image.Rgb[i], image.Rgb[i + 1]);
      EXPECT_EQ(image.Rgb[i], image.Rgb[i + 2]);
    }
  }
}

TEST(DecodeJpeg, RefusesWhatItCannotRead) {
  const std::string good = WriteJpeg(8, 8, FlatColour(8, 8, 1, 2, 3));
  TMemoryStream cmyk;
  ASSERT_TRUE(cmyk.LoadFromFile(GLOAM_FIXTURES_DIR "/pictures/cmyk.jpg"));
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {{"empty", ""},
               {"text", "This is not a picture at all."},
               {"header cut", good.substr(0, 30)},
               {"PNG", WriteRgbPng(1, 1, {1, 2, 3})},
               {"CMYK", std::string(cmyk.View())}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(DecodeJpegBytes(c.Bytes), plat::JpegError);
  }
}

// A JPEG of a few hundred bytes declaring 16384 x 2048 was decoded whole, its missing data
// filled in grey: libjpeg allocated every plane of the declared picture.
TEST(DecodeJpeg, RefusesSidesItsDataCannotHold) {
  const std::string good = WriteJpeg(8, 8, FlatColour(8, 8, 1, 2, 3));
  const auto tallest = uint16_t(good.size() * plat::MaxJpegPixelsPerByte / 16384);
  EXPECT_EQ(DecodeJpegBytes(PatchJpegSize(good, 16384, tallest)).Rgb.size(), size_t(16384) * tallest * 3);
  for (const uint16_t height : {uint16_t(tallest + 1), uint16_t(2048)}) {
    SCOPED_TRACE(height);
    try {
      DecodeJpegBytes(PatchJpegSize(good, 16384, height));
      ADD_FAILURE() << "decoded";
    } catch (const plat::JpegError& e) {
      EXPECT_STREQ(e.what(), "JPEG picture size more than its data can hold");
    }
  }
}

// Under the asan preset this shows that no cut of a file makes the decoder read past it.
TEST(DecodeJpeg, AnyCutEitherFailsOrGivesTheWholePicture) {
  std::vector<uint8_t> rgb(33 * 17 * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 13);
  const std::string good = WriteJpeg(33, 17, rgb, {90, true, false});
  for (size_t length = 0; length < good.size(); length += 5) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(length));
    try {
      const plat::JpegImage image = plat::DecodeJpeg(cut.data(), cut.size());
      EXPECT_EQ(image.Rgb.size(), 33u * 17 * 3) << length;
    } catch (const plat::JpegError&) {
    }
  }
}

// A progressive picture whose last scan is repeated until the file holds the given number
// of scans: each repeat is a few bytes but a pass over the whole picture.
TEST(DecodeJpeg, RefusesMoreScansThanTheLimit) {
  const std::string picture = WriteJpeg(16, 16, FlatColour(16, 16, 90, 90, 90), {90, true, false});
  const std::string sos = "\xFF\xDA";
  const size_t lastScan = picture.rfind(sos);
  ASSERT_NE(lastScan, std::string::npos);
  const std::string scan = picture.substr(lastScan, picture.size() - 2 - lastScan);
  int32_t scans = 0;
  for (size_t at = picture.find(sos); at != std::string::npos; at = picture.find(sos, at + 2)) ++scans;
  const auto withScans = [&](int32_t total) {
    std::string bytes = picture.substr(0, picture.size() - 2);
    for (int32_t i = scans; i < total; ++i) bytes += scan;
    return bytes + "\xFF\xD9";
  };
  EXPECT_EQ(DecodeJpegBytes(withScans(plat::MaxJpegScans)).Rgb.size(), 16u * 16 * 3);
  EXPECT_THROW(DecodeJpegBytes(withScans(plat::MaxJpegScans + 1)), plat::JpegError);
}

TEST(EncodeJpeg, WritesBaselineByDefault) {
  const std::string bytes = WriteJpeg(16, 8, FlatColour(16, 8, 10, 250, 128));
  // Start of frame 0 (baseline DCT) and no start of frame 2 (progressive).
  EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos);
  EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos);
  EXPECT_LE(MaxDifference(DecodeJpegBytes(bytes).Rgb, FlatColour(16, 8, 10, 250, 128)), 3);
  EXPECT_THROW(plat::EncodeJpeg(0, 8, nullptr), plat::JpegError);
}
