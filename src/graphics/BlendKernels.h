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

  // The global alpha and tint every blend takes; the blits pass them through as one.
  struct TBlendArgs {
    uint8_t Alpha = 255;
    TColor TintColour = 0;
    uint8_t TintAmount = 0;
  };
  enum class TBlendKind { Opaque, Alpha, Tint };

  // The blits' rule: a tint wins, else full alpha is opaque, else the alpha blend.
  static TBlendKind KindOf(const TBlendArgs& args);
  // The kernel of this set for add or blend, whole-pixel or sub-pixel, and kind.
  TBlendRectProc Kernel(bool add, bool real, TBlendKind kind) const;
  TBlendRectProc KernelFor(bool add, bool real, const TBlendArgs& args) const {
    return Kernel(add, real, KindOf(args));
  }

  // srcRect must lie inside the source and, placed at (x, y), inside the destination, as the
  // blit clipping leaves it; a rectangle that does not, or a source without alpha, draws nothing.
  // A kind given runs that kernel whatever the args; without one, the rule picks it.
  void BlendRectToCanvas(bool add, const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                         const TBlendArgs& args, const TRect& srcRect) const;
  void BlendRectToCanvas(TBlendKind kind, bool add, const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                         const TBlendArgs& args, const TRect& srcRect) const;
  // Sub-pixel blends at a non-negative position (the real clipping's X2, Y2): srcRect of
  // width x height pixels gives (width - 1) x (height - 1) destination pixels at the truncated
  // position.
  void BlendRealRectToCanvas(bool add, const TZanSurface& src, TZanSurface& dest, double x, double y,
                             const TBlendArgs& args, const TRect& srcRect) const;
  void BlendRealRectToCanvas(TBlendKind kind, bool add, const TZanSurface& src, TZanSurface& dest, double x,
                             double y, const TBlendArgs& args, const TRect& srcRect) const;

  // Each kernel by name, for tests and benchmarks.
  void DrawRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, const TRect& srcRect) const {
    BlendRectToCanvas(TBlendKind::Opaque, false, src, dest, x, y, {}, srcRect);
  }
  void DrawAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                             const TRect& srcRect) const {
    BlendRectToCanvas(TBlendKind::Alpha, false, src, dest, x, y, {alpha}, srcRect);
  }
  void DrawTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                            TColor tintColour, uint8_t tintAmount, const TRect& srcRect) const {
    BlendRectToCanvas(TBlendKind::Tint, false, src, dest, x, y, {alpha, tintColour, tintAmount}, srcRect);
  }
  void DrawAddRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                           const TRect& srcRect) const {
    BlendRectToCanvas(TBlendKind::Opaque, true, src, dest, x, y, {}, srcRect);
  }
  void DrawAddAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                                const TRect& srcRect) const {
    BlendRectToCanvas(TBlendKind::Alpha, true, src, dest, x, y, {alpha}, srcRect);
  }
  void DrawAddTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                               TColor tintColour, uint8_t tintAmount, const TRect& srcRect) const {
    BlendRectToCanvas(TBlendKind::Tint, true, src, dest, x, y, {alpha, tintColour, tintAmount}, srcRect);
  }
  void DrawRealRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                            const TRect& srcRect) const {
    BlendRealRectToCanvas(TBlendKind::Opaque, false, src, dest, x, y, {}, srcRect);
  }
  void DrawRealAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y, uint8_t alpha,
                                 const TRect& srcRect) const {
    BlendRealRectToCanvas(TBlendKind::Alpha, false, src, dest, x, y, {alpha}, srcRect);
  }
  void DrawRealTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y, uint8_t alpha,
                                TColor tintColour, uint8_t tintAmount, const TRect& srcRect) const {
    BlendRealRectToCanvas(TBlendKind::Tint, false, src, dest, x, y, {alpha, tintColour, tintAmount}, srcRect);
  }
  void DrawRealAddRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y,
                               const TRect& srcRect) const {
    BlendRealRectToCanvas(TBlendKind::Opaque, true, src, dest, x, y, {}, srcRect);
  }
  void DrawRealAddAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y, uint8_t alpha,
                                    const TRect& srcRect) const {
    BlendRealRectToCanvas(TBlendKind::Alpha, true, src, dest, x, y, {alpha}, srcRect);
  }
  void DrawRealAddTintRectToCanvas(const TZanSurface& src, TZanSurface& dest, double x, double y, uint8_t alpha,
                                   TColor tintColour, uint8_t tintAmount, const TRect& srcRect) const {
    BlendRealRectToCanvas(TBlendKind::Tint, true, src, dest, x, y, {alpha, tintColour, tintAmount}, srcRect);
  }

  // Opaque row copies; src and dest may be one surface.
  void DrawFlatRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                            const TRect& srcRect) const;

private:
  static TBlendRect RectAt(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, const TBlendArgs& args,
                           const TRect& srcRect);

  // [add][real][kind]; the plain sub-pixel blend is the row UseSSE2 may widen.
  TBlendRectProc FKernels[2][2][3] = {};
};
