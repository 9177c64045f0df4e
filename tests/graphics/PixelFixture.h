// Surfaces built and read as whole red, green, blue pixels, for the rotation and lighting
// tests, on an engine that takes the plain kernels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "BlitFixture.h"
#include "graphics/ZanSurfaceEngine.h"

using Pixel = std::array<uint8_t, 3>;
using TPixelColourFn = std::function<Pixel(int32_t, int32_t)>;

inline Pixel Grey(uint8_t v) { return {v, v, v}; }

class PixelFixture : public ::testing::Test {
protected:
  TZanSurfaceEngine Engine{PlainProcessor()};

  TZanSurface& S(const std::string& name) { return *Engine.FindSurface(name); }

  // Every alpha byte set to alpha; withAlpha false leaves the surface without an alpha plane.
  void Make(const std::string& name, int32_t w, int32_t h, const TPixelColourFn& colour, uint8_t alpha = 255,
            bool withAlpha = true) {
    Engine.CreateSurface(name, w, h, "", 0, withAlpha, alpha);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const Pixel p = colour(x, y);
        std::copy(p.begin(), p.end(), S(name).Pixels.begin() + (y * w + x) * 3);
      }
  }
  void MakeFlat(const std::string& name, int32_t w, int32_t h, Pixel colour, uint8_t alpha = 255) {
    Make(name, w, h, [&](int32_t, int32_t) { return colour; }, alpha);
  }

  Pixel At(const std::string& name, int32_t x, int32_t y) {
    const uint8_t* p = S(name).Pixels.data() + (y * S(name).Width + x) * 3;
    return {p[0], p[1], p[2]};
  }
  uint8_t AlphaAt(const std::string& name, int32_t x, int32_t y) { return S(name).Alpha[(y * S(name).Width + x) * 3]; }
};
