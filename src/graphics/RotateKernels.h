// The rotation and zoom kernels behind the surface engine's rotate and zoom operations: inverse
// mapping in 16.16 fixed point over surface records the caller owns. They look nothing up and
// log nothing; they clip both areas against their surfaces, so any rectangle is safe.
#pragma once

#include <cstdint>

#include "core/Geometry.h"

struct TZanSurface;

// A destination area in 64 bits: a zoomed square can reach far beyond any surface, and the
// mapping still centres on it.
struct TArea64 {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Width = 0;
  int64_t Height = 0;
};

// Blend kernels mix the sample into the destination's colour by its alpha and leave the
// destination's alpha plane alone; canvas kernels replace colour and alpha. Every kernel
// reads the source's alpha plane and draws nothing from a source without one.
// A and B are cos and sin of the angle (divided by the zoom) in 16.16. A window (destination
// coordinates, half-open) limits the writing to the pixels inside it, which get the bytes the
// whole call gives them; null writes the whole destination.
void RotateBlend(const TZanSurface& src, TZanSurface& dest, int32_t A, int32_t B, bool smooth,
                 const TRect* window = nullptr);
void RotateToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t A, int32_t B, bool smooth,
                    const TRect* window = nullptr);
// srcRect is half-open. Parts of either area outside their surfaces are neither written nor
// read, and the mapping stays that of the whole areas.
void RotateRectBlend(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect,
                     int32_t A, int32_t B, bool smooth);
void RotateRectToCanvas(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect,
                        int32_t A, int32_t B, bool smooth);
// Always nearest sampling with one step in both directions.
void ZoomXYBlend(const TZanSurface& src, TZanSurface& dest, int32_t step);
// SX and SY are the source steps per destination pixel in 16.16. Without smooth the rows step
// by whole pixels from the zoomed row start.
void ZoomXYToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t SX, int32_t SY, bool smooth);
void ZoomXYRectToCanvas(const TZanSurface& src, TZanSurface& dest, const TArea64& destArea, const TRect& srcRect,
                        int32_t SX, int32_t SY, bool smooth);
