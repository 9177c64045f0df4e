// The inner loops of the shader and bump blits over raw plane bytes: the shader row in a plain
// and a vector form (byte for byte the same) and the two bump loops. Callers own the planes.
#pragma once

#include <cstddef>
#include <cstdint>

// One shader row: each destination byte mixes the 3 x 3 window around it, nine weights a byte.
// src is the byte directly above the first output byte; weights the first output byte's weight
// in plane 0, the next plane planeBytes further. Only whole groups of 8 bytes are written
// (rowBytes / 8 of them). Per byte: the products summed in 16 bits (wrapping), plus 254
// saturating, shifted right by 8.
using TShaderRowProc = void (*)(uint8_t* dest, const uint8_t* src, const uint8_t* weights, int32_t rowBytes,
                                ptrdiff_t planeBytes, ptrdiff_t srcStride);

void ShaderRowPlain(uint8_t* dest, const uint8_t* src, const uint8_t* weights, int32_t rowBytes, ptrdiff_t planeBytes,
                    ptrdiff_t srcStride);
// The vector form of the row, or nullptr where none is built (not x86-64).
TShaderRowProc ShaderRowSse2();

// The argument list of both bump loops. Rows Top to BottomM1 and columns Left to Right - 1 of
// the normal map are drawn with its pixel (u, v) at (X + u, Y + v) of the destination; pixels
// that fall outside the normal map or the destination are skipped, never written.
struct TBumpRowsArgs {
  const uint8_t* BumpPixels = nullptr;
  const uint8_t* BumpAlpha = nullptr;  // null: every pixel counts as opaque
  int32_t BumpWidth = 0;
  int32_t BumpHeightM1 = 0;
  const uint8_t* LightPixels = nullptr;
  int32_t LightWidth = 0;
  int32_t LightHeightM1 = 0;
  uint8_t* DestPixels = nullptr;
  uint8_t* DestAlpha = nullptr;  // not touched
  int32_t DestWidth = 0;
  int32_t DestHeightM1 = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t LightX = 0;  // where the light picture's centre falls on the destination
  int32_t LightY = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t BottomM1 = 0;
};

// Copies light pixels displaced by the normal map; passes over normal-map pixels whose alpha
// is below 9.
void DrawBumpRows(const TBumpRowsArgs& a);
// The same without the alpha mask.
void DrawBumpFlatRows(const TBumpRowsArgs& a);
