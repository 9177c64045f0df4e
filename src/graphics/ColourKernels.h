// The colour and alpha kernels over raw planes: alpha copies and their combining modes, the
// four-neighbour alpha blur, the grey copy, the glow frame's ramp and the warm-grey recolouring.
// Callers own the planes and hand over rectangles already inside them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/ZanSurfaceEngine.h"

// Rows of bytes inside a plane: the first byte of the first row and the full row width.
struct TPlaneRows {
  uint8_t* First = nullptr;
  ptrdiff_t Stride = 0;
};
struct TConstPlaneRows {
  const uint8_t* First = nullptr;
  ptrdiff_t Stride = 0;
};

// The destination alpha byte da after combining with the source alpha byte sa under mode;
// modes other than 7 and 71 to 77 keep da.
uint8_t CombineAlpha(int32_t mode, uint8_t sa, uint8_t da);

// rowBytes bytes of each of rows rows, rows in order; the rows may overlap (one plane).
void CopyAlphaRows(TConstPlaneRows src, TPlaneRows dest, int32_t rowBytes, int32_t rows);
// The same bytes combined one at a time through CombineAlpha; unknown modes keep every byte.
void CopyAlphaModeRows(TConstPlaneRows src, TPlaneRows dest, int32_t rowBytes, int32_t rows, int32_t mode);

// count passes (at least 1) of the four-neighbour average over a width x height alpha plane,
// each byte on its own; a missing neighbour at an edge is the pixel itself. The result replaces
// the plane; scratch is resized as needed and its contents are left undefined.
void BlurAlphaPlane(TSurfacePlane& plane, int32_t width, int32_t height, int32_t count, TSurfacePlane& scratch);

// Grey (R + G + B) >> 2 in all three channels, pixel by pixel; src and dest may be one plane
// at one place, since each pixel reads only itself.
void GreyRows(TConstPlaneRows src, TPlaneRows dest, int32_t pixelsPerRow, int32_t rows);

// Maps a blurred alpha to the frame's alpha: 0 outside [low, high], rising to amplitude at
// peak and falling back to 0 at high, rounded half to even. Needs low <= peak <= high.
std::array<uint8_t, 256> FrameRamp(uint8_t low, uint8_t peak, uint8_t high, uint8_t amplitude);

// Recolours pixels pixels (width per row, rows back to back) of a colour plane to a warm grey
// where the matching alpha byte of mask is exactly 255, except on every 32nd row and column.
void ChangeRGBPixels(uint8_t* colour, const uint8_t* maskAlpha, int32_t width, int64_t pixels);
