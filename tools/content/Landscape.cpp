/*
 * Paints the layers of a landscape backdrop onto a Canvas: a graded sky with stars, noise-shaped
 * ridge outlines, water, reeds, a band of mist, a darkening vignette and an ink-wash fill. Each
 * random layer takes a fixed seed, so the same calls draw the same picture every time. Water reads
 * back pixels already drawn above the horizon, so the sky and anything over it must be painted
 * first.
 */
#include "content/Landscape.h"

#include <algorithm>
#include <cmath>

// horizon is a fraction of the screen's height, and the gradient stops scale with it: at 0.5 the
// purple stop falls at 0.275 and the orange one at 0.5, holding to the bottom.
void Sky(Canvas& canvas, float horizon) {
  canvas.VerticalGradient({{0.0f, Rgb8(16, 14, 44)},
                           {horizon * 0.55f, Rgb8(62, 38, 92)},
                           {horizon * 0.85f, Rgb8(178, 86, 86)},
                           {horizon, Rgb8(238, 152, 84)},
                           {1.0f, Rgb8(238, 152, 84)}});
  ContentRandom random(11);
  for (int i = 0; i < 90; ++i) {
    // Stars stay in the top 45% of the sky: with horizon 0.5 and ScreenHeight 600, y stays below
    // 135.
    const float x = random.Range(0, ScreenWidth), y = random.Range(0, horizon * ScreenHeight * 0.45f);
    // Drawn one at a time, in the order the stars have always had: the order a call's arguments
    // are worked out in is the compiler's choice, and the content must not depend on it.
    const float alpha = random.Range(0.3f, 0.8f), radius = random.Range(1.2f, 2.6f);
    canvas.Glow(x, y, radius, {1, 0.96f, 0.88f, alpha}, 1.5f);
  }
}

// Returns a closed outline: the noisy top edge, sampled every 8 pixels from 0 to ScreenWidth
// inclusive, then the two bottom corners, so a fill covers everything down to bottom. Noise is
// subtracted from baseY, so more noise raises the ridge.
std::vector<PointF> Ridge(float baseY, float amplitude, float cell, uint32_t seed, float bottom) {
  std::vector<PointF> points;
  for (int32_t x = 0; x <= ScreenWidth; x += 8) {
    points.push_back({static_cast<float>(x), baseY - amplitude * FractalNoise(static_cast<float>(x), 0, cell, 3, seed)});
  }
  points.push_back({static_cast<float>(ScreenWidth), bottom});
  points.push_back({0, bottom});
  return points;
}

void Water(Canvas& canvas, float horizonY) {
  for (int32_t y = static_cast<int32_t>(horizonY); y < ScreenHeight; ++y) {
    const float depth = (y - horizonY) / (ScreenHeight - horizonY);
    // Each row reflects its partner above the horizon, clamped at 0: with horizonY 400, row 410
    // reads row 389.
    const auto mirrorY = static_cast<int32_t>(std::max(0.0f, 2 * horizonY - y - 1));
    for (int32_t x = 0; x < ScreenWidth; ++x) {
      const float ripple = FractalNoise(static_cast<float>(x), y * 6.0f, 40, 3, 21);
      const Rgba sky = canvas.At(x, mirrorY);
      // depth runs from 0 at the horizon to nearly 1 at the bottom, so the reflection fades into
      // the dark colour lower down.
      const float light = (0.55f - 0.45f * depth) * (0.6f + 0.6f * ripple);
      canvas.At(x, y) = Mix(Rgb8(6, 10, 16), sky, std::clamp(light, 0.0f, 1.0f));
    }
  }
}

void Reeds(Canvas& canvas, uint32_t seed, const Rgba& colour, float openLeft, float openRight, int count) {
  ContentRandom random(seed);
  for (int i = 0; i < count; ++i) {
    // x may fall up to 10 pixels past either edge, so reeds there are cut by the border.
    const float x = random.Range(-10, ScreenWidth + 10);
    const bool left = x < openLeft, right = x > openRight;
    // Between openLeft and openRight, only about one reed in five is kept.
    if (!left && !right && random.Range(0, 1) < 0.8f) continue;  // keep the middle of the marsh open
    const float height = random.Range(40, 150);
    const float lean = random.Range(-18, 18);
    canvas.Line({x, ScreenHeight + 2.0f}, {x + lean, ScreenHeight - height}, random.Range(1.5f, 3), colour);
    if (random.Range(0, 1) < 0.3f) canvas.FillEllipse(x + lean, ScreenHeight - height + 8, 3, 10, colour);
  }
}

void Mist(Canvas& canvas, float centreY, float spread, float strength) {
  for (int32_t y = static_cast<int32_t>(centreY - spread); y < centreY + spread; ++y) {
    // band falls from 1 at centreY to 0 at spread away; since it is squared, a row half a spread
    // away gets a quarter of the strength.
    const float band = 1 - std::fabs(y - centreY) / spread;
    for (int32_t x = 0; x < ScreenWidth; ++x) {
      const float n = FractalNoise(static_cast<float>(x), y * 3.0f, 120, 4, 31);
      canvas.Blend(x, y, Rgb8(200, 186, 210), strength * band * band * n);
    }
  }
}

void Vignette(Canvas& canvas, float strength) {
  const float cx = canvas.Width() / 2.0f, cy = canvas.Height() / 2.0f, reach = std::hypot(cx, cy);
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      // r is 0 at the centre and 1 at the corners, so only the corners take the full strength.
      const float r = std::hypot(x - cx, y - cy) / reach;
      canvas.Blend(x, y, {0, 0, 0, 1}, strength * r * r);
    }
  }
}

void InkWash(Canvas& canvas, const Rgba& dark, const Rgba& light, uint32_t seed) {
  canvas.Paint([&](int32_t x, int32_t y) {
    return Mix(dark, light, FractalNoise(static_cast<float>(x), static_cast<float>(y), 260, 5, seed));
  });
}
