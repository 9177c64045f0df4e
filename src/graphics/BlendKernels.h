// The blend kernels of the surface engine: one clipped rectangle of a source surface blended
// into a destination's colour plane. The engine holds one set, chosen once from its processor
// flags; the kernels keep no state, look nothing up and log nothing.
#pragma once

#include <cstdint>

#include "core/Geometry.h"
#include "graphics/BlitKernels.h"
#include "graphics/ZanSurfaceEngine.h"

// Moves the three positions (entering at the first byte of each plane) to the rectangle's
// first byte and gives the pixels to skip at each row's end. Offsets are computed in full
// width, so no surface is too wide.
void PrepareRectPointers(int32_t x, int32_t y, int32_t destWidth, int32_t srcWidth, const TRect& srcRect,
                         uint8_t*& destPos, const uint8_t*& srcPos, const uint8_t*& srcAlphaPos, int32_t& destSkip,
                         int32_t& srcSkip);

class TBlendKernels {
public:
  // The engine's UseMMX selects the vector arithmetic for every blend, its UseSSE2 the 16-byte
  // row of the plain sub-pixel blend. Without a vector form in this program the plain loops run.
  TBlendKernels(bool useMMX, bool useSSE2);
  TBlendKernels(const TBlendKernels&) = default;
  TBlendKernels& operator=(const TBlendKernels&) = default;

  // srcRect must lie inside the source and, placed at (x, y), inside the destination, as the
  // blit clipping leaves it; a rectangle that does not, or a source without alpha, draws nothing.
  void DrawRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, const TRect& srcRect) const;
  void DrawAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                             const TRect& srcRect) const;
  void DrawTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                            TColor tintColour, uint8_t tintAmount, const TRect& srcRect) const;
  void DrawAddRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                           const TRect& srcRect) const;
  void DrawAddAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                                const TRect& srcRect) const;
  void DrawAddTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                               TColor tintColour, uint8_t tintAmount, const TRect& srcRect) const;
  // Opaque row copies; src and dest may be one surface.
  void DrawFlatRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                            const TRect& srcRect) const;

  // Sub-pixel blends at a non-negative position (the real clipping's X2, Y2): srcRect of
  // width x height pixels gives (width - 1) x (height - 1) destination pixels at the truncated
  // position.
  void DrawRealRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                            const TRect& srcRect) const;
  void DrawRealAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y, uint8_t alpha,
                                 const TRect& srcRect) const;
  void DrawRealTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y, uint8_t alpha,
                                TColor tintColour, uint8_t tintAmount, const TRect& srcRect) const;
  void DrawRealAddRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                               const TRect& srcRect) const;
  void DrawRealAddAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y, uint8_t alpha,
                                    const TRect& srcRect) const;
  void DrawRealAddTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y, uint8_t alpha,
                                   TColor tintColour, uint8_t tintAmount, const TRect& srcRect) const;

  // The global alpha and tint every blend takes; the blits pass them through as one.
  struct TBlendArgs {
    uint8_t Alpha = 255;
    TColor TintColour = 0;
    uint8_t TintAmount = 0;
  };

private:
  static TBlendRect RectAt(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, const TBlendArgs& args,
                           const TRect& srcRect);
  void Blend(TBlendRectProc proc, const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
             const TBlendArgs& args, const TRect& srcRect) const;
  void BlendReal(TBlendRectProc proc, const TZanSurface& src, TZanSurface& dest, double x, double y,
                 const TBlendArgs& args, const TRect& srcRect) const;

  const TBlendKernelForm* FForm = nullptr;
  TBlendRectProc FRealRow = nullptr;  // the plain sub-pixel blend's row, which UseSSE2 may widen
};
