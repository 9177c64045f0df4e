// The plain loops: one pixel at a time, the alpha read from the pixel's first alpha byte.
#include "graphics/BlitKernels.h"

#include <algorithm>

namespace {

using Byte = uint8_t;

// Channel 0 is the lowest byte of tintColour.
Byte TintByte(uint32_t tintColour, int channel) {
  return static_cast<Byte>(tintColour >> (8 * channel));
}

// Walks the rectangle pixel by pixel; pixel(dest, src, alpha) handles one pixel's three bytes.
template <class PixelFn>
void WalkPixels(const TBlendRect& r, PixelFn pixel) {
  uint8_t* dest = r.Dest;
  const uint8_t* src = r.Src;
  // The alpha pointer advances by the source stride, so it stays aligned with src.
  const uint8_t* alpha = r.SrcAlpha;
  for (int32_t row = 0; row < r.Rows; ++row) {
    // Each call gets the pixel's first byte in each plane. Kernels read only a[0] as the whole
    // pixel's alpha.
    for (int32_t i = 0; i < r.RowBytes; i += 3) pixel(dest + i, src + i, alpha + i);
    dest += r.DestStride;
    src += r.SrcStride;
    alpha += r.SrcStride;
  }
}

void Draw(const TBlendRect& r) {
  WalkPixels(r, [](uint8_t* d, const uint8_t* s, const uint8_t* a) {
    const uint32_t k = a[0];
    // Alpha 0 leaves the destination untouched, and 255 copies the source exactly.
    if (k == 0) return;
    if (k == 255) {
      std::copy_n(s, 3, d);
      return;
    }
    // The two products are rounded down separately, so 200 over 200 at 128 gives 199.
    for (int c = 0; c < 3; ++c) d[c] = static_cast<Byte>((s[c] * k >> 8) + (d[c] * (255 - k) >> 8));
  });
}

void DrawAlpha(const TBlendRect& r) {
  // The global alpha scales the source alpha with >> 8, so 255 with 255 gives 254 and never an
  // exact copy.
  const uint32_t g = r.Alpha;
  WalkPixels(r, [g](uint8_t* d, const uint8_t* s, const uint8_t* a) {
    if (a[0] == 0) return;
    const uint32_t k = g * a[0] >> 8;  // may be 0: the pixel still darkens to d x 255 >> 8
    for (int c = 0; c < 3; ++c) d[c] = static_cast<Byte>((s[c] * k >> 8) + (d[c] * (255 - k) >> 8));
  });
}

uint32_t Tinted(uint32_t s, const TBlendRect& r, int channel) {
  const uint32_t w = r.TintAmount;
  // The mix shifts by 8 while weighting with 255, so TintAmount 0 still maps 200 to 199.
  return (w * TintByte(r.TintColour, channel) + (255 - w) * s) >> 8;
}

void DrawTint(const TBlendRect& r) {
  WalkPixels(r, [&r](uint8_t* d, const uint8_t* s, const uint8_t* a) {
    const uint32_t k = a[0] * uint32_t{r.Alpha} >> 8;
    // The zero test comes after the global alpha is applied, so a low global alpha can skip pixels
    // whose own alpha is set.
    if (k == 0) return;
    for (int c = 0; c < 3; ++c) d[c] = static_cast<Byte>((Tinted(s[c], r, c) * k + (255 - k) * d[c]) >> 8);
  });
}

// Clamps the sum at 255; for example, 200 + 100 gives 255.
Byte AddSaturated(uint32_t d, uint32_t x) { return static_cast<Byte>(std::min<uint32_t>(255, d + x)); }

void Add(const TBlendRect& r) {
  WalkPixels(r, [](uint8_t* d, const uint8_t* s, const uint8_t* a) {
    const uint32_t k = a[0];
    if (k == 0) return;
    for (int c = 0; c < 3; ++c) d[c] = AddSaturated(d[c], s[c] * k >> 8);
  });
}

void AddAlpha(const TBlendRect& r) {
  const uint32_t g = r.Alpha;
  WalkPixels(r, [g](uint8_t* d, const uint8_t* s, const uint8_t* a) {
    const uint32_t k = g * a[0] >> 8;
    // Unlike DrawAlpha, a product of 0 leaves the pixel untouched.
    if (k == 0) return;
    for (int c = 0; c < 3; ++c) d[c] = AddSaturated(d[c], s[c] * k >> 8);
  });
}

void AddTint(const TBlendRect& r) {
  WalkPixels(r, [&r](uint8_t* d, const uint8_t* s, const uint8_t* a) {
    const uint32_t k = uint32_t{r.Alpha} * a[0] >> 8;
    if (k == 0) return;
    for (int c = 0; c < 3; ++c) d[c] = AddSaturated(d[c], Tinted(s[c], r, c) * k >> 8);
  });
}

// The sub-pixel loops differ only in how the mixed alpha and colour reach the destination.
enum class RealMode { Blend, Add };

template <RealMode Mode, bool GlobalAlpha, bool Tint>
void Real(const TBlendRect& r) {
  // w0 comes from the lowest byte of Weights.
  const uint32_t w[4] = {r.Weights & 255, r.Weights >> 8 & 255, r.Weights >> 16 & 255, r.Weights >> 24};
  const ptrdiff_t below = r.SrcStride;
  const auto mix = [&w, below](const uint8_t* p) {
    // p[3] is the same channel of the pixel to the right, and p[below] is the same channel one row
    // down.
    return (w[0] * p[0] + w[1] * p[3] + w[2] * p[below] + w[3] * p[below + 3]) >> 8;
  };
  WalkPixels(r, [&](uint8_t* d, const uint8_t* s, const uint8_t* a) {
    uint32_t alpha = mix(a);
    if (alpha == 0) return;
    // Tint implies the global alpha, which is why the tint kernels below pass GlobalAlpha true.
    if constexpr (GlobalAlpha || Tint) alpha = alpha * r.Alpha >> 8;
    for (int c = 0; c < 3; ++c) {
      uint32_t t = mix(s + c);
      if constexpr (Tint) t = Tinted(t, r, c);
      if constexpr (Mode == RealMode::Blend) {
        d[c] = static_cast<Byte>((alpha * t + (255 - alpha) * d[c]) >> 8);
      } else {
        d[c] = AddSaturated(d[c], alpha * t >> 8);
      }
    }
  });
}

// Real16 stays null here, so the constructor never picks it from this form.
const TBlendKernelForm PlainForm = {
    .Name = "plain",
    .Vector = false,
    .Draw = Draw,
    .DrawAlpha = DrawAlpha,
    .DrawTint = DrawTint,
    .Add = Add,
    .AddAlpha = AddAlpha,
    .AddTint = AddTint,
    .Real = Real<RealMode::Blend, false, false>,
    .RealAlpha = Real<RealMode::Blend, true, false>,
    .RealTint = Real<RealMode::Blend, true, true>,
    .RealAdd = Real<RealMode::Add, false, false>,
    .RealAddAlpha = Real<RealMode::Add, true, false>,
    .RealAddTint = Real<RealMode::Add, true, true>,
    .Real16 = nullptr,
};

}  // namespace

const TBlendKernelForm& PlainBlendKernels() { return PlainForm; }
