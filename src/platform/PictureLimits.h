// The largest picture the engine accepts: every decoder checks a header against it before
// allocating, so a damaged or hostile size can neither overflow nor exhaust memory.
#pragma once

#include <cstdint>

namespace plat {

constexpr int64_t MaxPictureSide = 16384;
constexpr int64_t MaxPicturePixels = int64_t{1} << 25;  // 32 Mpixels: 96 MB a plane

// Both sides positive and within the limits; 64-bit so no product can wrap.
constexpr bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
         width * height <= MaxPicturePixels;
}

}  // namespace plat
