// Surfaces filled pixel by pixel for the blit and colour tests, on an engine that takes the
// plain kernels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "graphics/ZanSurfaceEngine.h"
#include "support/PlainProcessor.h"

using TPixelFn = std::function<uint8_t(int32_t, int32_t)>;

struct Blits {
  TZanSurfaceEngine Engine{PlainProcessor()};

  // No alpha function: a surface without an alpha plane.
  TZanSurface& Make(const std::string& name, int32_t width, int32_t height, const TPixelFn& colour,
                    const TPixelFn& alpha = nullptr) {
    Engine.CreateSurface(name, width, height, "", 0, alpha != nullptr, 0);
    TZanSurface& s = *Engine.FindSurface(name);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) {
          const size_t at = size_t((y * width + x) * 3 + c);
          s.Pixels[at] = colour(x, y);
          if (alpha) s.Alpha[at] = alpha(x, y);
        }
    return s;
  }
  uint8_t At(const std::string& name, int32_t x, int32_t y, int channel = 0) {
    const TZanSurface& s = *Engine.FindSurface(name);
    return s.Pixels[size_t((y * s.Width + x) * 3 + channel)];
  }
  // The pixel's three alpha bytes, which must agree.
  uint8_t AlphaAt(const std::string& name, int32_t x, int32_t y) {
    const TZanSurface& s = *Engine.FindSurface(name);
    const size_t at = size_t((y * s.Width + x) * 3);
    return s.Alpha[at] == s.Alpha[at + 1] && s.Alpha[at] == s.Alpha[at + 2] ? s.Alpha[at] : 0xEE;
  }
};

inline TPixelFn Fill(uint8_t v) {
  return [v](int32_t, int32_t) { return v; };
}
