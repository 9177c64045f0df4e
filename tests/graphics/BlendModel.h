// Byte-at-a-time model of the vector blend arithmetic, written straight from its rules
// (8-byte groups counted from each row's first byte, group and trailing-byte rules), against
// which the vector forms are checked; plus small planes for building kernel rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/BlitKernels.h"

enum class BlendKind { Draw, DrawAlpha, DrawTint, Add, AddAlpha, AddTint };

// A rectangle of a TBlendKernelForm and how the model computes it.
struct BlendEntry {
  const char* Name;
  TBlendRectProc TBlendKernelForm::*Proc;
  BlendKind Kind;
  bool SubPixel;
  int GroupBytes;  // group size of the rows (sub-pixel 16 for the 16-byte row)
};

// The thirteen rectangle routines of a form.
const std::vector<BlendEntry>& BlendEntries();

void ModelBlend(const BlendEntry& entry, const TBlendRect& r);

// Colour and alpha planes of a Width x Height picture, three bytes a pixel.
struct Planes {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Pixels;
  std::vector<uint8_t> Alpha;
  Planes(int32_t width, int32_t height)
      : Width(width), Height(height), Pixels(size_t(width) * height * 3), Alpha(size_t(width) * height * 3) {}
  size_t At(int32_t x, int32_t y) const { return (size_t(y) * Width + x) * 3; }
};

// The rectangle of source pixels (left, top, width, height) placed at (x, y) of dest, as the
// kernels' set-up hands it to a form; sub-pixel rectangles lose their last column and row.
TBlendRect RectFor(const Planes& src, Planes& dest, int32_t left, int32_t top, int32_t width, int32_t height,
                   int32_t x, int32_t y, bool subPixel);
