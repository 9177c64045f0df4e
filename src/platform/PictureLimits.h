// The largest picture the engine accepts: every decoder checks a header against it before
// allocating, so a damaged or hostile size can neither overflow nor exhaust memory.
#pragma once

#include <cstdint>

namespace plat {

constexpr int64_t MaxPictureSide = 16384;
constexpr int64_t MaxPicturePixels = int64_t{1} << 25;  // 32 Mpixels: 96 MB a plane

// What the data can hold bounds the pixels a header may declare, so a few bytes cannot make a
// decoder allocate a whole picture's planes.
// Deflate spends at least two bits on every 258 bytes it restores.
constexpr uint64_t MaxDeflateRatio = 1032;
// Huffman codes spend at least one bit on the first coefficient of each 8 x 8 block: 512 pixels
// a byte, doubled for headroom; only arithmetic coding or data cut short pack more.
constexpr uint64_t MaxJpegPixelsPerByte = 1024;

// Both sides positive and within the limits; 64-bit so no product can wrap.
constexpr bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
         width * height <= MaxPicturePixels;
}

}  // namespace plat
