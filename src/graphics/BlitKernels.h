// The per-pixel cores of the blends: each kernel form (plain loops, vector rows) is a table of
// rectangle routines over raw plane bytes. Callers own the planes; the routines keep nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One clipped rectangle in byte terms. Strides are full row widths in bytes (never packed
// into 16 bits), so any surface width works.
struct TBlendRect {
  uint8_t* Dest = nullptr;  // destination colour byte of the rectangle's top-left pixel
  const uint8_t* Src = nullptr;
  const uint8_t* SrcAlpha = nullptr;  // same layout and stride as Src
  ptrdiff_t DestStride = 0;
  ptrdiff_t SrcStride = 0;
  int32_t RowBytes = 0;  // bytes written per row: 3 x destination pixels
  int32_t Rows = 0;
  uint8_t Alpha = 255;
  uint32_t TintColour = 0;  // byte 0 tints channel 0 (red), byte 1 green, byte 2 blue
  uint8_t TintAmount = 0;
  // Sub-pixel routines only: w0 in the lowest byte to w3 in the highest. Those routines
  // read one source pixel right of and one row below every destination byte.
  uint32_t Weights = 0;
};

using TBlendRectProc = void (*)(const TBlendRect&);

// One form of all blends. Real16 exists only in forms with the 16-byte sub-pixel row
// (it differs from Real in how many bytes at a row's end are handled one at a time).
struct TBlendKernelForm {
  const char* Name = "";
  bool Vector = false;  // follows the vector arithmetic (8-byte groups) rather than the plain loop
  TBlendRectProc Draw = nullptr;
  TBlendRectProc DrawAlpha = nullptr;
  TBlendRectProc DrawTint = nullptr;
  TBlendRectProc Add = nullptr;
  TBlendRectProc AddAlpha = nullptr;
  TBlendRectProc AddTint = nullptr;
  TBlendRectProc Real = nullptr;
  TBlendRectProc RealAlpha = nullptr;
  TBlendRectProc RealTint = nullptr;
  TBlendRectProc RealAdd = nullptr;
  TBlendRectProc RealAddAlpha = nullptr;
  TBlendRectProc RealAddTint = nullptr;
  TBlendRectProc Real16 = nullptr;
};

// The plain loops; present on every machine.
const TBlendKernelForm& PlainBlendKernels();
// Every form built into this program that the running processor can execute, plain first.
std::span<const TBlendKernelForm* const> AvailableBlendKernels();
// The fastest available vector form, or nullptr where none is built (not x86-64).
const TBlendKernelForm* FastestVectorBlendKernels();

// The four bilinear weights of a sub-pixel blit at a non-negative position, packed as
// TBlendRect.Weights expects.
uint32_t RealBlendWeights(double X, double Y);
