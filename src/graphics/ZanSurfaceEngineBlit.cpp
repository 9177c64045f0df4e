// The blits by surface name: look the surfaces up, warn about missing ones, clip once and hand
// the clipped rectangle to a kernel. Records found here stay valid to the end of each call,
// since nothing below adds or deletes a surface.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "graphics/BlendKernels.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// "TZanSurfaceEngine.<op>(<a>,<b>,...)"; built only when a warning is logged.
std::string CallText(std::string_view op, std::initializer_list<std::string_view> args) {
  // Builds, for example, "TZanSurfaceEngine.MoveBits(a,b)" by giving each argument a trailing
  // comma and then overwriting the last comma with the closing bracket. Every caller in this file
  // passes at least one argument.
  std::string text = "TZanSurfaceEngine.";
  text.append(op).append("(");
  for (std::string_view arg : args) text.append(arg).append(",");
  text.back() = ')';
  return text;
}

// Returns false so that callers can log and yield a value in one expression, as FindPair does with
// the comma operator.
bool Warn(const std::string& call, const char* what) {
  LogEngine().AddWarning(call + " - " + what);
  return false;
}

// Which of the two surfaces must carry an alpha plane. {} asks for neither, and {true, false} asks
// for the source only.
struct TAlphaNeeds {
  bool Src = false;
  bool Dest = false;
};

// Looks src and then dest up; the first missing one, or a missing alpha plane that the
// operation reads or writes, is logged.
struct TSurfacePair {
  // Callers test only Src, because a failed lookup clears both fields together.
  TZanSurface* Src = nullptr;  // both null when the operation must end
  TZanSurface* Dest = nullptr;
};

// The record of name, or nullptr after logging that the surface in that role is missing.
template <class Call>
TZanSurface* FindRole(TZanSurfaceEngine& engine, const std::string& name, const char* role, Call call) {
  // The message is built by call() only on the failure path, so a successful lookup formats no
  // strings.
  TZanSurface* s = engine.FindSurface(name);
  if (!s) LogEngine().AddWarning(call() + " - " + role + " Surface does not exists!");
  return s;
}

template <class Call>
TSurfacePair FindPair(TZanSurfaceEngine& engine, const std::string& src, const std::string& dest, TAlphaNeeds alpha,
                      Call call) {
  // The source is looked up before the destination, and each failure returns at once, so each call
  // logs at most one warning.
  TZanSurface* s = FindRole(engine, src, "Src", call);
  if (!s) return {};
  TZanSurface* d = FindRole(engine, dest, "Dest", call);
  if (!d) return {};
  // The alpha checks run only after both surfaces are found, so a missing surface is reported in
  // place of a missing plane.
  if (alpha.Src && !s->HasAlpha()) return Warn(call(), "Src Surface has no alpha channel!"), TSurfacePair{};
  if (alpha.Dest && !d->HasAlpha()) return Warn(call(), "Dest Surface has no alpha channel!"), TSurfacePair{};
  return {s, d};
}

using TBlendArgs = TBlendKernels::TBlendArgs;

// Clips and blends; false when nothing was left to draw.
bool BlendAt(const TBlendKernels& k, bool add, const TZanSurface& s, TZanSurface& d, int32_t x, int32_t y,
             const TRect* srcRect, const TBlendArgs& a, TBlitClip& clip) {
  // clip is filled for the caller as well, so DrawAdd can report the drawn area from the same
  // clip.
  if (!ClipBlitRect(x, y, srcRect, s.Width, s.Height, d.Width, d.Height, clip)) return false;
  k.BlendRectToCanvas(add, s, d, clip.X, clip.Y, a, clip.Src);
  return true;
}

bool FlatAt(const TBlendKernels& k, const TZanSurface& s, TZanSurface& d, int32_t x, int32_t y, const TRect* srcRect,
            TBlitClip& clip) {
  if (!ClipBlitRect(x, y, srcRect, s.Width, s.Height, d.Width, d.Height, clip)) return false;
  k.DrawFlatRectToCanvas(s, d, clip.X, clip.Y, clip.Src);
  return true;
}

// A coordinate worked out in 64 bits, back in 32: beyond either end it lies outside every
// surface, and the clipping makes of the limit what it would have made of the exact value.
int32_t Saturated(int64_t value) { return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The drawn destination pixels, both edges inclusive, as the dirty-cell report takes them.
TRect DrawnRect(int32_t x, int32_t y, const TRect& src) {
  // The edges are inclusive. For example, x = 10, y = 5 with a 4 by 3 rectangle gives {10, 5, 13,
  // 7}.
  return {x, y, x + (src.Right - src.Left) - 1, y + (src.Bottom - src.Top) - 1};
}

// Both alpha copies: the two surfaces with alpha planes, one clip, then the kernel.
template <class Kernel>
void CopyAlphaClipped(TZanSurfaceEngine& engine, const std::string& src, const std::string& dest, int32_t x, int32_t y,
                      const TRect* srcRect, Kernel kernel) {
  // Both surfaces must have alpha planes, because the copy reads the source plane and writes the
  // destination plane.
  const auto [s, d] = FindPair(engine, src, dest, {true, true}, [&] {
    return CallText("CopyAlphaChannel", {src, dest, "..."});
  });
  if (!s) return;
  TBlitClip clip;
  // The kernel runs only when clipping leaves a non-empty rectangle.
  if (ClipBlitRect(x, y, srcRect, s->Width, s->Height, d->Width, d->Height, clip)) kernel(*s, *d, clip);
}

void DrawBumpWith(TZanSurfaceEngine& engine, bool flat, const std::string& bump, const std::string& light,
                  const std::string& dest, int32_t x, int32_t y, int32_t lightX, int32_t lightY, const TRect* srcRect,
                  bool updateCells, uint8_t cellFlag) {
  const auto call = [&] { return CallText(flat ? "DrawBumpFlat" : "DrawBump", {bump, light, dest, "..."}); };
  // The lookups are chained, so a non-null d implies that b and l were found, and only the first
  // missing surface is logged. No alpha plane is required of any of the three.
  TZanSurface* b = FindRole(engine, bump, "Bump", call);
  TZanSurface* l = b ? FindRole(engine, light, "Light", call) : nullptr;
  TZanSurface* d = l ? FindRole(engine, dest, "Dest", call) : nullptr;
  TBlitClip clip;
  // Clipping uses the bump surface's size as the source. The light surface is passed through
  // unclipped, together with lightX and lightY.
  if (!d || !ClipBlitRect(x, y, srcRect, b->Width, b->Height, d->Width, d->Height, clip)) return;
  if (flat)
    engine.DrawBumpFlatRectToCanvas(*b, *l, *d, clip.X, clip.Y, lightX, lightY, clip.Src);
  else
    engine.DrawBumpRectToCanvas(*b, *l, *d, clip.X, clip.Y, lightX, lightY, clip.Src);
  // Unlike the other blits, the report adds the rectangle's own offset and keeps its far edges.
  if (updateCells)
    engine.FlagDirtyCells(
        {clip.X + clip.Src.Left, clip.Y + clip.Src.Top, clip.X + clip.Src.Right, clip.Y + clip.Src.Bottom}, cellFlag);
}

}  // namespace

// The four kernel sets are built once, on the first call. The current UseMMX and UseSSE2 flags
// then pick one of them on every call, so changing a flag takes effect on the next blit.
const TBlendKernels& TZanSurfaceEngine::BlendKernels() const {
  static const TBlendKernels forms[2][2] = {{TBlendKernels(false, false), TBlendKernels(false, true)},
                                            {TBlendKernels(true, false), TBlendKernels(true, true)}};
  return forms[UseMMX][UseSSE2];
}

void TZanSurfaceEngine::SwapAlphaChannel(const std::string& name) {
  TZanSurface* s = FindSurface(name);
  if (!s) {
    Warn(CallText("SwapAlphaChannel", {name}), "Surface does not exists!");
    return;
  }
  // Swapping in a missing plane would leave the surface without colour.
  if (!s->HasAlpha()) {
    Warn(CallText("SwapAlphaChannel", {name}), "Surface has no alpha channel!");
    return;
  }
  // The colour and alpha planes trade places, so a second call restores the original layout.
  std::swap(s->Pixels, s->Alpha);
}

void TZanSurfaceEngine::GetSurfaceSize(const std::string& name, TPoint& size) {
  const TZanSurface* s = FindSurface(name);
  // The size is written before the warning, so a missing surface always leaves size as an empty
  // TPoint and never the caller's old value.
  size = s ? TPoint{s->Width, s->Height} : TPoint{};
  if (!s) Warn(CallText("GetSurfaceSize", {name}), "Surface does not exists!");
}

void TZanSurfaceEngine::CopyAlphaChannel(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                         const TRect* srcRect) {
  // Both overloads share the lookup and clip. They differ only in the kernel that runs on the
  // clipped rectangle.
  CopyAlphaClipped(*this, src, dest, x, y, srcRect, [this](const TZanSurface& s, TZanSurface& d, const TBlitClip& c) {
    CopyAlphaRectToCanvas(s, d, c.X, c.Y, c.Src);
  });
}

void TZanSurfaceEngine::CopyAlphaChannel(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                         const TRect* srcRect, uint8_t mode) {
  // The 8-bit mode is widened to the kernel's int32_t parameter without any change to its value.
  CopyAlphaClipped(*this, src, dest, x, y, srcRect, [&](const TZanSurface& s, TZanSurface& d, const TBlitClip& c) {
    CopyAlphaModeRectToCanvas(s, d, c.X, c.Y, c.Src, mode);
  });
}

void TZanSurfaceEngine::MoveBits(const std::string& src, const std::string& dest) {
  // No alpha plane is needed, because only the colour planes are copied.
  const auto [s, d] = FindPair(*this, src, dest, {}, [&] { return CallText("MoveBits", {src, dest}); });
  if (!s) return;
  // Nothing is copied, and nothing is logged, unless the two surfaces are distinct and alike in
  // size. The s == d test also keeps memcpy from being handed overlapping buffers, which the
  // language leaves undefined.
  if (s == d || s->Width != d->Width || s->Height != d->Height || s->Pixels.size() != d->Pixels.size()) return;
  std::memcpy(d->Pixels.data(), s->Pixels.data(), s->Pixels.size());
}

void TZanSurfaceEngine::Draw(const std::string& src, const std::string& dest, int32_t x, int32_t y, uint8_t alpha,
                             TColor tintColour, uint8_t tintAmount, const TRect* srcRect, bool /*updateCells*/,
                             uint8_t /*cellFlag*/) {
  // The test comes before the lookup, so a fully transparent draw logs nothing even when its
  // surfaces are missing.
  if (alpha == 0) return;
  // The source's alpha plane drives the blend. The destination needs only colour.
  const auto [s, d] = FindPair(*this, src, dest, {true, false}, [&] { return CallText("Draw", {src, dest, "..."}); });
  if (!s) return;
  TBlitClip clip;
  BlendAt(BlendKernels(), false, *s, *d, x, y, srcRect, {alpha, tintColour, tintAmount}, clip);
}

void TZanSurfaceEngine::DrawAdd(const std::string& src, const std::string& dest, int32_t x, int32_t y, uint8_t alpha,
                                TColor tintColour, uint8_t tintAmount, const TRect* srcRect, bool updateCells,
                                uint8_t cellFlag) {
  if (alpha == 0) return;
  const auto [s, d] = FindPair(*this, src, dest, {true, false}, [&] {
    return CallText("DrawAdd", {src, dest, "..."});
  });
  if (!s) return;
  TBlitClip clip;
  // Cells are flagged only when something was drawn, and only for the clipped area.
  if (BlendAt(BlendKernels(), true, *s, *d, x, y, srcRect, {alpha, tintColour, tintAmount}, clip) && updateCells)
    FlagDirtyCells(DrawnRect(clip.X, clip.Y, clip.Src), cellFlag);
}

void TZanSurfaceEngine::DrawReal(const std::string& src, const std::string& dest, double x, double y, uint8_t alpha,
                                 TColor tintColour, uint8_t tintAmount, const TRect* srcRect, bool updateCells,
                                 uint8_t cellFlag) {
  if (alpha == 0) return;
  const auto [s, d] = FindPair(*this, src, dest, {true, false}, [&] {
    return CallText("DrawReal", {src, dest, "..."});
  });
  if (!s) return;
  TRealBlitClip clip;
  // The real clip also takes the screen size, and it can reject positions that an integer clip
  // would accept.
  if (!ClipBlitRectReal(x, y, srcRect, s->Width, s->Height, d->Width, d->Height, ScreenWidth, ScreenHeight, clip))
    return;
  // The kernel receives the real position, so it keeps the fractional offset. The cell report uses
  // the whole-pixel position Xi, Yi.
  BlendKernels().BlendRealRectToCanvas(false, *s, *d, clip.X2, clip.Y2, {alpha, tintColour, tintAmount}, clip.Src);
  if (updateCells) FlagDirtyCells(DrawnRect(clip.Xi, clip.Yi, clip.Src), cellFlag);
}

void TZanSurfaceEngine::DrawRealAdd(const std::string& src, const std::string& dest, double x, double y, uint8_t alpha,
                                    TColor tintColour, uint8_t tintAmount, const TRect* srcRect, bool updateCells,
                                    uint8_t cellFlag) {
  if (alpha == 0) return;
  const auto [s, d] = FindPair(*this, src, dest, {true, false}, [&] {
    return CallText("DrawRealAdd", {src, dest, "..."});
  });
  if (!s) return;
  TRealBlitClip clip;
  if (!ClipBlitRectReal(x, y, srcRect, s->Width, s->Height, d->Width, d->Height, ScreenWidth, ScreenHeight, clip))
    return;
  BlendKernels().BlendRealRectToCanvas(true, *s, *d, clip.X2, clip.Y2, {alpha, tintColour, tintAmount}, clip.Src);
  if (updateCells) FlagDirtyCells(DrawnRect(clip.Xi, clip.Yi, clip.Src), cellFlag);
}

void TZanSurfaceEngine::DrawFlat(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                 const TRect* srcRect, bool updateCells, uint8_t cellFlag) {
  // A flat draw reads only colour, so neither surface needs an alpha plane.
  const auto [s, d] = FindPair(*this, src, dest, {}, [&] { return CallText("DrawFlat", {src, dest, "..."}); });
  if (!s) return;
  TBlitClip clip;
  if (FlatAt(BlendKernels(), *s, *d, x, y, srcRect, clip) && updateCells)
    FlagDirtyCells(DrawnRect(clip.X, clip.Y, clip.Src), cellFlag);
}

void TZanSurfaceEngine::DrawFlatTile(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                     bool updateCells, uint8_t cellFlag) {
  const auto [s, d] = FindPair(*this, src, dest, {}, [&] { return CallText("DrawFlatTile", {src, dest, "..."}); });
  if (!s) return;
  // splitX and splitY are the number of source columns and rows that fit between (x, y) and the
  // destination's far edges. Example: dest 100 wide, x = 80 and src 50 wide give splitX = 20.
  const int32_t splitX = Saturated(int64_t{d->Width} - x), splitY = Saturated(int64_t{d->Height} - y);
  // The source is cut at the split into four pieces. With the example, columns 0 to 19 go to x =
  // 80 to 99, and columns 20 to 49 wrap around to 0 to 29, so the tile continues across the
  // destination's edges.
  const TRect parts[4] = {{0, 0, splitX, splitY},
                          {0, splitY, splitX, s->Height},
                          {splitX, 0, s->Width, splitY},
                          {splitX, splitY, s->Width, s->Height}};
  const TPoint places[4] = {{x, y}, {x, 0}, {0, y}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    TBlitClip clip;
    // A piece that is empty or starts past the source is rejected by the clip. When the source
    // fits before both edges, only piece 0 draws.
    if (FlatAt(BlendKernels(), *s, *d, places[i].X, places[i].Y, &parts[i], clip) && updateCells)
      FlagDirtyCells(DrawnRect(clip.X, clip.Y, clip.Src), cellFlag);
  }
}

void TZanSurfaceEngine::DrawCorners(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                    int32_t width, int32_t height, uint8_t alpha, TColor tintColour, uint8_t tintAmount,
                                    bool /*updateCells*/, uint8_t /*cellFlag*/) {
  const auto [s, d] = FindPair(*this, src, dest, {true, false}, [&] {
    return CallText("DrawCorners", {src, dest, "..."});
  });
  if (!s) return;
  // The lookups run first, so missing surfaces are logged even when the box is too small or
  // transparent.
  if (width <= 1 || height <= 1 || alpha == 0) return;
  // Example: src 32 by 32 with width 10 and height 6 gives hw = 5 and hh = 3. The corner pieces
  // are then {0,0,5,3}, {27,0,32,3}, {0,29,5,32} and {27,29,32,32}.
  const int32_t hw = width / 2, hh = height / 2;
  const int32_t sw = s->Width, sh = s->Height;
  const TRect parts[4] = {{0, 0, hw, hh}, {sw - hw, 0, sw, hh}, {0, sh - hh, hw, sh}, {sw - hw, sh - hh, sw, sh}};
  // The corners butt together at x + hw and y + hh, so an odd width of 7 yields a box 6 pixels
  // wide. The 64-bit sums keep positions near the int32 limit from wrapping.
  const int32_t right = Saturated(int64_t{x} + hw), lower = Saturated(int64_t{y} + hh);
  const TPoint places[4] = {{x, y}, {right, y}, {x, lower}, {right, lower}};
  // Draw takes the cell report's arguments and ignores them.
  TBlitClip clip;
  for (int i = 0; i < 4; ++i)
    BlendAt(BlendKernels(), false, *s, *d, places[i].X, places[i].Y, &parts[i], {alpha, tintColour, tintAmount}, clip);
}

void TZanSurfaceEngine::BlurAlphaChannel(const std::string& src, const std::string& dest, int32_t count) {
  const auto [s, d] = FindPair(*this, src, dest, {true, true}, [&] {
    // The message carries count, so a warning shows the blur amount that was asked for.
    return CallText("BlurAlphaChannel", {src, dest, IntToStr(count)});
  });
  if (!s) return;
  // A count of zero or less does nothing, but it still logs missing surfaces.
  if (count > 0) BlurAlphaChannelToCanvas(*s, *d, count);
}

void TZanSurfaceEngine::BlackAndWhite(const std::string& src, const std::string& dest) {
  const auto [s, d] = FindPair(*this, src, dest, {}, [&] { return CallText("BlackAndWhite", {src, dest}); });
  if (!s) return;
  BlackAndWhiteToCanvas(*s, *d);
}

void TZanSurfaceEngine::DrawFrame(const std::string& src, const std::string& dest, TColor colour, uint8_t blur,
                                  uint8_t low, uint8_t peak, uint8_t high, uint8_t amplitude, bool drawPicture) {
  const auto [s, d] = FindPair(*this, src, dest, {true, true}, [&] {
    return CallText("DrawFrame", {src, dest, "..."});
  });
  if (!s) return;
  // When low, peak and high are out of order, the frame is skipped without any warning.
  if (low <= peak && peak <= high) DrawFrameToCanvas(*s, *d, colour, blur, low, peak, high, amplitude, drawPicture);
}

void TZanSurfaceEngine::DrawBump(const std::string& bump, const std::string& light, const std::string& dest, int32_t x,
                                 int32_t y, int32_t lightX, int32_t lightY, const TRect* srcRect, bool updateCells,
                                 uint8_t cellFlag) {
  // This and DrawBumpFlat share lookup, clip and reporting. Only the kernel differs.
  DrawBumpWith(*this, false, bump, light, dest, x, y, lightX, lightY, srcRect, updateCells, cellFlag);
}

void TZanSurfaceEngine::DrawBumpFlat(const std::string& bump, const std::string& light, const std::string& dest,
                                     int32_t x, int32_t y, int32_t lightX, int32_t lightY, const TRect* srcRect,
                                     bool updateCells, uint8_t cellFlag) {
  DrawBumpWith(*this, true, bump, light, dest, x, y, lightX, lightY, srcRect, updateCells, cellFlag);
}
