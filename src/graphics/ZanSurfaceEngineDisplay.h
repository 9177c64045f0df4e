// The engine's side of presentation as plain functions over memory: reading a display's
// channel masks, clipping a picture to the back buffer and converting 24-bit pixels into
// 16- or 32-bit ones. The surface engine's display operations are built on them.
#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"
#include "platform/Display.h"

struct TPixelLayout {
  int32_t RedShift = 0;
  int32_t GreenShift = 0;
  int32_t BlueShift = 0;
  uint8_t RedBits = 0;
  uint8_t GreenBits = 0;
  uint8_t BlueBits = 0;
  std::string PixelFormatText;  // e.g. "B5G6R5": channels in rising order of their shifts
};

// Fills layout from the masks. A 16-bit mask without a set bit below bit 15 (or a 32-bit one
// without one below bit 31) keeps the shift layout had, and the text is left alone when no
// channel's shift is smaller than both others.
void AnalyzePixelMasks(const plat::DisplayPixelFormat& format, TPixelLayout& layout);

// Clips a picture of srcWidth x srcHeight (or srcRect of it) drawn at (x, y) to a destination
// of destWidth x destHeight; moves x and y onto the destination and gives the part of the
// picture to convert. False when nothing is left.
bool ClipToDisplay(const TRect* srcRect, int32_t srcWidth, int32_t srcHeight, int32_t destWidth,
                   int32_t destHeight, int32_t& x, int32_t& y, TRect& rect);

// How the converter packs a pixel.
struct TDisplayPacking {
  uint32_t BitCount = 0;  // 16 or 32; anything else writes nothing
  bool Xrgb = false;      // 32-bit red, green, blue in bits 16, 8 and 0: the fixed fast path
  int32_t RedShift = 0;
  int32_t GreenShift = 0;
  int32_t BlueShift = 0;
  uint8_t RedBits = 8;
  uint8_t GreenBits = 8;
  uint8_t BlueBits = 8;
};

// Converts rect of a 24-bit plane (rowBytes apart) to (x, y) of dest. Rows of dest step by
// the pitch rounded down to the pixel size; the bytes between rows are never written.
void ConvertToDisplay(const uint8_t* source, int32_t rowBytes, const TRect& rect, uint8_t* dest, int32_t pitch,
                      int32_t x, int32_t y, const TDisplayPacking& packing);
