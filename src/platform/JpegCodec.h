// JPEG pictures in memory, decoded to and encoded from 8-bit RGB rows (libjpeg-turbo
// through the libjpeg API). Grey pictures come back as equal red, green and blue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace plat {

// Any failure to read or write a JPEG (data that is not a JPEG at all, whose text then begins
// "not a JPEG"; damaged data, an unsupported colour space such as CMYK, a size past the limits
// of PictureLimits.h, too many scans), thrown after the library's state is freed.
class JpegError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct JpegImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Rgb;  // Width x Height x 3: red, green, blue, top row first
};

// A picture with more scans than this is refused as damaged.
constexpr int32_t MaxJpegScans = 500;

JpegImage DecodeJpeg(const uint8_t* data, size_t size);

struct JpegEncoding {
  int Quality = 90;
  bool Progressive = false;  // baseline unless set
  bool Grey = false;         // one grey component made from the RGB rows
};

// The defaults are the engine's: baseline colour at quality 90.
std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const uint8_t* rgb, const JpegEncoding& encoding = {});

}  // namespace plat
