// Shader and bump lighting: a texture's nine per-pixel weights and the blit that mixes the
// background under it, normal maps from a picture's blue slope, and the bump kernels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "graphics/LightingKernels.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// The (red, green) grid point of each weight plane; planes run over the 3 x 3 neighbours row
// by row from the top left.
constexpr int32_t GridRed[9] = {0, 128, 255, 0, 128, 255, 0, 128, 255};
constexpr int32_t GridGreen[9] = {0, 0, 0, 128, 128, 128, 255, 255, 255};
constexpr int32_t CentrePlane = 4;

// Round(f x 255) with f = d / 128 / tan(b pi / 512 + pi / 2) + 1 (below 0 taken as 0), at
// index b x 256 + d. The tangent depends on blue alone, so the trigonometry runs once.
const std::array<uint8_t, 256 * 256>& RawWeights() {
  static const std::array<uint8_t, 256 * 256> table = [] {
    std::array<uint8_t, 256 * 256> t{};
    for (int32_t b = 0; b < 256; ++b) {
      const double tangent = std::tan(b * std::numbers::pi / 512 + std::numbers::pi / 2);
      for (int32_t d = 0; d < 256; ++d) {
        const double f = std::max(0.0, d / 128.0 / tangent + 1);
        t[size_t(b * 256 + d)] = uint8_t(RoundHalfEven(f * 255));
      }
    }
    return t;
  }();
  return table;
}

// ceil(2^48 / q) for every sum of nine raw weights: multiplying by it and shifting gives the
// exact quotient of any numerator below 2^16, without a division per weight.
constexpr int32_t MaxRawSum = 9 * 255;
const std::array<uint64_t, MaxRawSum + 1>& Reciprocals() {
  static const std::array<uint64_t, MaxRawSum + 1> table = [] {
    std::array<uint64_t, MaxRawSum + 1> t{};
    for (uint64_t q = 1; q <= MaxRawSum; ++q) t[q] = ((uint64_t(1) << 48) + q - 1) / q;
    return t;
  }();
  return table;
}

// Round(p / q) with halves to even, for 0 <= p < 2^16 and 0 < q <= MaxRawSum.
int32_t RoundDiv(int32_t p, int32_t q) {
  const int32_t quotient = int32_t((uint64_t(p) * Reciprocals()[size_t(q)]) >> 48);
  const int32_t twice = 2 * (p - quotient * q);
  // Without branches: the remainders of neighbouring pixels follow no pattern.
  return quotient + int32_t(twice > q) + (int32_t(twice == q) & (quotient & 1));
}

void PixelWeights(const uint8_t* rgb, uint8_t (&weights)[9]) {
  const auto& raw = RawWeights();
  int32_t sum = 0;
  for (int k = 0; k < 9; ++k) {
    const int32_t d = (std::abs(GridRed[k] - rgb[0]) + std::abs(GridGreen[k] - rgb[1])) / 2;
    weights[k] = raw[size_t(rgb[2] * 256 + d)];
    sum += weights[k];
  }
  for (int k = 0; k < 9; ++k)
    weights[k] = sum == 0 ? (k == CentrePlane ? 255 : 0) : uint8_t(RoundDiv(weights[k] * 255, sum));
}

bool HasShaderPlanes(const TZanSurface& s) {
  return !s.ShaderAux.empty() && s.ShaderWeights.size() == s.Pixels.size() * 9 && s.ShaderAux.size() == s.Pixels.size();
}

// Bytes 0 and 1 of every pixel from the slope of byte 2; the border gets no slope.
void SlopePass(TZanSurface& s) {
  const int32_t w = s.Width;
  const ptrdiff_t stride = s.RowBytes();
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = s.Pixels.data() + y * stride + x * 3;
      if (x == 0 || y == 0 || x == w - 1 || y == s.Height - 1) {
        p[0] = p[1] = 0;
        continue;
      }
      // -128 is kept out of the signed range so that every slope can be negated.
      const auto slope = [](int32_t a, int32_t b) { return uint8_t(a - b) == 128 ? uint8_t(129) : uint8_t(a - b); };
      p[0] = slope(p[-1], p[5]);
      p[1] = slope(p[2 - stride], p[2 + stride]);
    }
}

// Byte 2 of the first pixel of each run holds how many following pixels repeat its pair of
// slopes (at most 254). Runs cross from a row's last pixel into the next row.
void RunPass(TZanSurface& s) {
  const int32_t w = s.Width;
  uint8_t* runStart = s.Pixels.data();
  uint8_t count = 0;
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = s.Pixels.data() + (ptrdiff_t(y) * w + x) * 3;
      p[2] = 0;
      if (x == 0) continue;
      if (p[0] == p[-3] && p[1] == p[-2] && count < 254 && x < w - 1) {
        ++count;
      } else {
        runStart[2] = count;
        runStart = p;
        count = 0;
      }
    }
}

// The three destination rows a shader row reads when its window starts at column 0: the
// missing left neighbour repeats the row's first pixel, so nothing before the plane is read.
const uint8_t* PaddedRows(const TZanSurface& dest, int64_t top, int64_t columns, std::vector<uint8_t>& buffer) {
  const ptrdiff_t rowBytes = ptrdiff_t(columns + 2) * 3;
  buffer.resize(size_t(rowBytes) * 3);
  for (int64_t k = 0; k < 3; ++k) {
    const uint8_t* from = dest.Pixels.data() + (top + k) * dest.RowBytes();
    uint8_t* to = buffer.data() + k * rowBytes;
    std::copy(from, from + 3, to);
    std::copy(from, from + (columns + 1) * 3, to + 3);
  }
  return buffer.data() + 3;
}

TBumpRowsArgs BumpArgs(const TZanSurface& bump, const TZanSurface& light, TZanSurface& dest, int32_t x, int32_t y,
                       int32_t lightX, int32_t lightY, const TRect& r) {
  TBumpRowsArgs a;
  a.BumpPixels = bump.Pixels.data();
  a.BumpAlpha = bump.HasAlpha() ? bump.Alpha.data() : nullptr;
  a.BumpWidth = bump.Width;
  a.BumpHeightM1 = bump.Height - 1;
  a.LightPixels = light.Pixels.data();
  a.LightWidth = light.Width;
  a.LightHeightM1 = light.Height - 1;
  a.DestPixels = dest.Pixels.data();
  a.DestAlpha = dest.HasAlpha() ? dest.Alpha.data() : nullptr;
  a.DestWidth = dest.Width;
  a.DestHeightM1 = dest.Height - 1;
  a.X = x;
  a.Y = y;
  a.LightX = lightX;
  a.LightY = lightY;
  a.Left = r.Left;
  a.Top = r.Top;
  a.Right = r.Right;
  a.BottomM1 = r.Bottom - 1;
  return a;
}

}  // namespace

void TZanSurfaceEngine::CreateShaderOfSurface(const std::string& name) {
  TZanSurface* s = FindSurface(name);
  if (s == nullptr) {
    LogEngine().AddWarning("TZanSurfaceEngine.CreateShaderOfSurface(" + name + ") - Surface does not exists!");
    return;
  }
  const size_t plane = s->Pixels.size();
  s->ShaderWeights.assign(plane * 9, 0);
  s->ShaderAux.assign(plane, 0);
  uint8_t weights[9];
  for (size_t at = 0; at < plane; at += 3) {
    // Runs of one colour are common in textures; their weights are worked out once.
    if (at == 0 || !std::equal(s->Pixels.data() + at, s->Pixels.data() + at + 3, s->Pixels.data() + at - 3))
      PixelWeights(s->Pixels.data() + at, weights);
    for (size_t k = 0; k < 9; ++k) std::fill_n(s->ShaderWeights.data() + k * plane + at, 3, weights[k]);
  }
}

void TZanSurfaceEngine::ConvertSurfaceToNormalMap(const std::string& name) {
  TZanSurface* s = FindSurface(name);
  if (s == nullptr) {
    LogEngine().AddWarning("TZanSurfaceEngine.ConvertSurfaceToNormalMap(" + name + ") - Surface does not exists!");
    return;
  }
  if (s->Pixels.empty()) return;
  SlopePass(*s);
  RunPass(*s);
}

void TZanSurfaceEngine::DrawShader(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                   uint8_t alpha, const TRect* srcRect, bool updateCells, uint8_t cellFlag) {
  if (alpha == 0) return;
  const std::string call = "TZanSurfaceEngine.DrawShader(" + src + "," + dest + ",...) - ";
  TZanSurface* s = FindSurface(src);
  if (s == nullptr) {
    LogEngine().AddWarning(call + "Src Surface does not exists!");
    return;
  }
  TZanSurface* d = FindSurface(dest);
  if (d == nullptr) {
    LogEngine().AddWarning(call + "Dest Surface does not exists!");
    return;
  }
  TBlitClip clip;
  if (!ClipBlitRect(x, y, srcRect, s->Width, s->Height, d->Width, d->Height, clip)) return;
  DrawShaderRectToCanvas(*s, *d, clip.X, clip.Y, alpha, clip.Src);
  if (updateCells)
    FlagDirtyCells({clip.X, clip.Y, clip.X + (clip.Src.Right - clip.Src.Left) - 1,
                    clip.Y + (clip.Src.Bottom - clip.Src.Top) - 1},
                   cellFlag);
}

void TZanSurfaceEngine::DrawShaderRectToCanvas(TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                               uint8_t alpha, const TRect& r) {
  // Whole groups of 8 columns only; the first and last rows are only read.
  const int64_t columns = (int64_t(r.Right) - r.Left - 2) / 8 * 8;
  const int64_t rows = int64_t(r.Bottom) - r.Top - 2;
  if (columns <= 0 || rows <= 0 || !HasShaderPlanes(src)) return;
  // The clipping keeps these; a caller's stray rectangle must still not reach outside.
  if (x < 0 || y < 0 || x + columns + 1 > dest.Width || y + rows + 2 > dest.Height || r.Left < 0 || r.Top < 0 ||
      r.Right > src.Width || r.Bottom > src.Height)
    return;
  const TShaderRowProc vectorRow = ShaderRowSse2();
  const TShaderRowProc row = UseMMX && vectorRow != nullptr ? vectorRow : &ShaderRowPlain;
  const ptrdiff_t texStride = src.RowBytes();
  const ptrdiff_t destStride = dest.RowBytes();
  const ptrdiff_t rowBytes = columns * 3;
  std::vector<uint8_t> padded;
  // Every mixed byte comes from the destination as it was before the call: all rows go to the
  // texture's scratch plane first.
  for (int64_t i = 0; i < rows; ++i) {
    const ptrdiff_t texAt = (r.Top + 1 + i) * texStride;
    uint8_t* out = src.ShaderAux.data() + texAt + (r.Left + 1) * 3;
    const uint8_t* weights = src.ShaderWeights.data() + texAt + r.Left * 3;
    if (x > 0)
      row(out, dest.Pixels.data() + (y + i) * destStride + x * 3, weights, int32_t(rowBytes),
          ptrdiff_t(src.Pixels.size()), destStride);
    else
      row(out, PaddedRows(dest, y + i, columns, padded), weights, int32_t(rowBytes), ptrdiff_t(src.Pixels.size()),
          (columns + 2) * 3);
  }
  for (int64_t i = 0; i < rows; ++i) {
    const uint8_t* mixed = src.ShaderAux.data() + (r.Top + 1 + i) * texStride + (r.Left + 1) * 3;
    uint8_t* d = dest.Pixels.data() + (y + 1 + i) * destStride + x * 3;
    if (alpha == 255) {
      std::memcpy(d, mixed, size_t(rowBytes));
      continue;
    }
    for (ptrdiff_t b = 0; b < rowBytes; ++b) d[b] = uint8_t((mixed[b] * alpha + (255 - alpha) * d[b]) >> 8);
  }
}

void TZanSurfaceEngine::DrawBumpRectToCanvas(const TZanSurface& bump, const TZanSurface& light, TZanSurface& dest,
                                             int32_t x, int32_t y, int32_t lightX, int32_t lightY, const TRect& r) {
  DrawBumpRows(BumpArgs(bump, light, dest, x, y, lightX, lightY, r));
}

void TZanSurfaceEngine::DrawBumpFlatRectToCanvas(const TZanSurface& bump, const TZanSurface& light,
                                                 TZanSurface& dest, int32_t x, int32_t y, int32_t lightX,
                                                 int32_t lightY, const TRect& r) {
  DrawBumpFlatRows(BumpArgs(bump, light, dest, x, y, lightX, lightY, r));
}
