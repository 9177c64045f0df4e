// PNG pictures in memory, decoded to and encoded from 8-bit RGB rows (libpng behind it).
// Every colour type and bit depth is normalised, so callers only ever see 3 bytes a pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace plat {

// Any failure to read or write a PNG: data that is not a PNG at all (the text then begins
// "not a PNG"), a damaged or truncated stream, a bad checksum, a size past the limits of
// PictureLimits.h. Thrown only after the library's state is freed.
class PngError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct PngImage {
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t ColorType = 0;  // as in the header: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  uint8_t BitDepth = 0;   // as in the header: 1, 2, 4, 8 or 16
  std::vector<uint8_t> Rgb;    // Width x Height x 3: red, green, blue, top row first
  std::vector<uint8_t> Alpha;  // Width x Height, only for colour types 4 and 6; else empty
};

// Grey becomes equal red, green and blue; palettes are expanded; 16-bit samples keep their
// high byte; no gamma or colour-space conversion touches the stored values. A palette's
// transparency chunk is ignored: alpha comes only from colour types 4 and 6.
PngImage DecodePng(const uint8_t* data, size_t size);

// A true-colour PNG (type 2), or type 6 when alpha is given: alpha[i * alphaStride] is the
// alpha of pixel i.
std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const uint8_t* rgb,
                               const uint8_t* alpha = nullptr, size_t alphaStride = 1);

}  // namespace plat
