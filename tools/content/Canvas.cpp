/*
 * Paints pictures into a row-major grid of straight-alpha float pixels and quantises them to bytes
 * for the PNG and JPEG encoders. Round rectangles, ellipses and lines give each pixel in a padded
 * bounding box a signed distance, turn it into coverage with EdgeCover and composite it through
 * Blend, which drops pixels off the canvas. Polygons instead add up coverage from four scanline
 * samples a row. Paint and VerticalGradient replace pixels outright. Grain, the noise functions
 * and ContentRandom depend only on their seeds, so the same calls give the same picture.
 */
#include "content/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// A pure function of its inputs; Grain and ValueNoise take only its low 16 bits.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<uint32_t>(y) * 0xD8163841u);
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}

// Smoothstep, 3t²-2t³: it keeps 0 and 1 fixed with zero slope there, so noise has no creases at
// cell borders; t=0.25 gives 0.15625.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Coverage of a pixel by a shape whose signed distance (negative inside) is d.
float EdgeCover(float d) { return Clamp01(0.5f - d); }

}  // namespace

// Only the colour channels are divided: Rgb8(255, 128, 0) is about (1, 0.502, 0), and alpha is
// taken as given.
Rgba Rgb8(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// t is not clamped: 0 gives a, 1 gives b, and values outside 0..1 extrapolate.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// The pixel count is multiplied in size_t, and every pixel starts as fill.
Canvas::Canvas(int32_t width, int32_t height, Rgba fill)
    : FWidth(width), FHeight(height), FPixels(static_cast<size_t>(width) * height, fill) {}

// Source-over on straight alpha: over opaque red, white at cover 0.5 gives a=0.5, outA=1,
// R=(0.5+0.5)/1=1 and G=0.5, so the result is (1, 0.5, 0.5, 1).
void Canvas::Blend(int32_t x, int32_t y, const Rgba& colour, float cover) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  const float a = Clamp01(colour.A * cover);
  // Zero coverage leaves the pixel exactly as it was.
  if (a <= 0) return;
  Rgba& p = At(x, y);
  const float outA = a + p.A * (1 - a);
  if (outA <= 0) return;
  // The new colour is weighted by its alpha and the old one by its alpha times what the new lets
  // through; dividing by outA turns the sum back into straight colour.
  p.R = (colour.R * a + p.R * p.A * (1 - a)) / outA;
  p.G = (colour.G * a + p.G * p.A * (1 - a)) / outA;
  p.B = (colour.B * a + p.B * p.A * (1 - a)) / outA;
  p.A = outA;
}

// Called once per pixel, row by row from the top.
void Canvas::Paint(const std::function<Rgba(int32_t, int32_t)>& paint) {
  for (int32_t y = 0; y < FHeight; ++y) {
    for (int32_t x = 0; x < FWidth; ++x) At(x, y) = paint(x, y);
  }
}

void Canvas::VerticalGradient(const std::vector<std::pair<float, Rgba>>& stops) {
  for (int32_t y = 0; y < FHeight; ++y) {
    // The first row gets t=0 and the last t=1; a canvas one row high uses t=0.
    const float t = FHeight > 1 ? static_cast<float>(y) / (FHeight - 1) : 0;
    Rgba colour = stops.front().second;
    // Looks for the first stop at or past t. With stops at 0, 0.5 and 1 and t=0.75, the loop
    // passes stop 1, so colour is its colour, then mixes stops 1 and 2 at 0.5. If t is past every
    // stop, the last stop's colour stays.
    for (size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].first) {
        const float span = stops[i].first - stops[i - 1].first;
        // Two stops at the same position give the later colour in full, a hard step.
        colour = Mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
        break;
      }
      colour = stops[i].second;
    }
    for (int32_t x = 0; x < FWidth; ++x) At(x, y) = colour;
  }
}

// Radius 0 gives square corners that still have soft edges.
void Canvas::FillRect(float left, float top, float right, float bottom, const Rgba& colour) {
  FillRoundRect(left, top, right, bottom, 0, colour);
}

void Canvas::FillRoundRect(float left, float top, float right, float bottom, float radius, const Rgba& colour) {
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  // Half-extents of the inner box left after taking off the radius; the corners are arcs of that
  // radius around it.
  const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
  // The range starts one pixel before the truncated edge and ends two past it, so partly covered
  // edge pixels are visited.
  for (int32_t y = std::max(0, static_cast<int32_t>(top) - 1); y < std::min(FHeight, static_cast<int32_t>(bottom) + 2); ++y) {
    for (int32_t x = std::max(0, static_cast<int32_t>(left) - 1); x < std::min(FWidth, static_cast<int32_t>(right) + 2); ++x) {
      const float qx = std::fabs(x + 0.5f - cx) - hx, qy = std::fabs(y + 0.5f - cy) - hy;
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
      // For the square 0..10 with radius 0: pixel 9 has qx=-0.5 and qy=-4.5, so d=-0.5 and it is
      // fully covered; pixel 10 has qx=0.5, so d=0.5 and its coverage is 0.
      const float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
      Blend(x, y, colour, EdgeCover(d));
    }
  }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, const Rgba& colour) {
  for (int32_t y = std::max(0, static_cast<int32_t>(cy - ry) - 1); y < std::min(FHeight, static_cast<int32_t>(cy + ry) + 2); ++y) {
    for (int32_t x = std::max(0, static_cast<int32_t>(cx - rx) - 1); x < std::min(FWidth, static_cast<int32_t>(cx + rx) + 2); ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      // Scaled by the smaller radius this is the true distance for a circle: with r=10, a pixel
      // centre 10 away gets d=0 and cover 0.5.
      const float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
      Blend(x, y, colour, EdgeCover(d));
    }
  }
}

// With the default falloff of 2, a pixel halfway out gets cover 0.25, times colour.A in Blend. The
// box has no padding because coverage reaches 0 at the radius.
void Canvas::Glow(float cx, float cy, float radius, const Rgba& colour, float falloff) {
  for (int32_t y = std::max(0, static_cast<int32_t>(cy - radius)); y < std::min(FHeight, static_cast<int32_t>(cy + radius) + 1); ++y) {
    for (int32_t x = std::max(0, static_cast<int32_t>(cx - radius)); x < std::min(FWidth, static_cast<int32_t>(cx + radius) + 1); ++x) {
      const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (r < 1) Blend(x, y, colour, std::pow(1 - r, falloff));
    }
  }
}

void Canvas::FillPolygon(const std::vector<PointF>& points, const Rgba& colour) {
  if (points.size() < 3) return;
  float top = points[0].Y, bottom = points[0].Y;
  for (const PointF& p : points) top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  constexpr int Samples = 4;
  std::vector<float> cover(static_cast<size_t>(FWidth));
  std::vector<float> crossings;
  for (int32_t y = std::max(0, static_cast<int32_t>(top)); y < std::min(FHeight, static_cast<int32_t>(bottom) + 1); ++y) {
    std::fill(cover.begin(), cover.end(), 0.0f);
    for (int s = 0; s < Samples; ++s) {
      // Four sample lines in each row, at y+0.125, 0.375, 0.625 and 0.875.
      const float sy = y + (s + 0.5f) / Samples;
      std::vector<std::pair<float, int>> edges;
      for (size_t i = 0; i < points.size(); ++i) {
        const PointF& a = points[i];
        const PointF& b = points[(i + 1) % points.size()];
        if ((a.Y <= sy) == (b.Y <= sy)) continue;
        // The x where the edge meets the sample line, with +1 for edges going down the screen and
        // -1 for edges going up.
        edges.push_back({a.X + (sy - a.Y) / (b.Y - a.Y) * (b.X - a.X), a.Y < b.Y ? 1 : -1});
      }
      std::sort(edges.begin(), edges.end());
      int winding = 0;
      // The gap between two neighbouring crossings is filled where the running winding is
      // non-zero, so loops in opposite directions cut holes.
      for (size_t i = 0; i + 1 < edges.size(); ++i) {
        winding += edges[i].second;
        if (winding == 0) continue;
        const float from = edges[i].first, to = edges[i + 1].first;
        for (int32_t x = std::max(0, static_cast<int32_t>(from)); x < std::min(FWidth, static_cast<int32_t>(to) + 1); ++x) {
          // The part of pixel x inside [from, to]: from 2.5 to 5.25 gives pixel 2 0.5, pixels 3
          // and 4 1, and pixel 5 0.25, each divided by Samples.
          const float span = std::min(to, x + 1.0f) - std::max(from, static_cast<float>(x));
          if (span > 0) cover[static_cast<size_t>(x)] += span / Samples;
        }
      }
    }
    // One Blend per pixel and row, so the four samples add coverage instead of stacking alpha.
    for (int32_t x = 0; x < FWidth; ++x) {
      if (cover[static_cast<size_t>(x)] > 0) Blend(x, y, colour, std::min(1.0f, cover[static_cast<size_t>(x)]));
    }
  }
}

void Canvas::Line(PointF from, PointF to, float width, const Rgba& colour) {
  const float half = width / 2;
  const float dx = to.X - from.X, dy = to.Y - from.Y;
  // The floor stops a zero-length line from dividing by zero; t is then 0, and the line draws a
  // disc of the given width at from.
  const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
  const int32_t left = std::max(0, static_cast<int32_t>(std::min(from.X, to.X) - half) - 1);
  const int32_t right = std::min(FWidth, static_cast<int32_t>(std::max(from.X, to.X) + half) + 2);
  const int32_t top = std::max(0, static_cast<int32_t>(std::min(from.Y, to.Y) - half) - 1);
  const int32_t bottom = std::min(FHeight, static_cast<int32_t>(std::max(from.Y, to.Y) + half) + 2);
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      const float px = x + 0.5f - from.X, py = y + 0.5f - from.Y;
      // t is clamped to the segment, which rounds the ends. For (0,0) to (10,0) with width 2,
      // pixel (5,1) is 1.5 from the line, so d=0.5 and its coverage is 0.
      const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
      Blend(x, y, colour, EdgeCover(std::hypot(px - t * dx, py - t * dy) - half));
    }
  }
}

void Canvas::DrawMask(const Mask& mask, int32_t x, int32_t y, const Rgba& colour) {
  for (int32_t my = 0; my < mask.Height; ++my) {
    for (int32_t mx = 0; mx < mask.Width; ++mx) {
      // Cover is read row-major; parts of the mask off the canvas are dropped by Blend.
      Blend(x + mx, y + my, colour, mask.Cover[static_cast<size_t>(my) * mask.Width + mx]);
    }
  }
}

void Canvas::Grain(float amount, uint32_t seed) {
  for (int32_t y = 0; y < FHeight; ++y) {
    for (int32_t x = 0; x < FWidth; ++x) {
      // n lies in -0.5..0.5 and is the same for all three channels, so grain changes brightness
      // without tint; amount 0.04 scales by 0.98 to 1.02.
      const float n = (Hash(x, y, seed) & 0xFFFF) / 65535.0f - 0.5f;
      Rgba& p = At(x, y);
      p.R = Clamp01(p.R * (1 + amount * n));
      p.G = Clamp01(p.G * (1 + amount * n));
      p.B = Clamp01(p.B * (1 + amount * n));
    }
  }
}

std::string Canvas::ToPng(bool withAlpha) const {
  // Colour is written unmultiplied; alpha goes in its own plane, passed only when withAlpha is
  // set.
  std::vector<uint8_t> rgb(FPixels.size() * 3), alpha(FPixels.size());
  for (size_t i = 0; i < FPixels.size(); ++i) {
    rgb[i * 3] = ToByte(FPixels[i].R);
    rgb[i * 3 + 1] = ToByte(FPixels[i].G);
    rgb[i * 3 + 2] = ToByte(FPixels[i].B);
    alpha[i] = ToByte(FPixels[i].A);
  }
  const std::vector<uint8_t> png = plat::EncodePng(FWidth, FHeight, rgb.data(), withAlpha ? alpha.data() : nullptr);
  return {png.begin(), png.end()};
}

std::string Canvas::ToJpeg(int quality) const {
  std::vector<uint8_t> rgb(FPixels.size() * 3);
  for (size_t i = 0; i < FPixels.size(); ++i) {
    // A JPEG has no alpha: what is transparent shows black.
    rgb[i * 3] = ToByte(FPixels[i].R * FPixels[i].A);
    rgb[i * 3 + 1] = ToByte(FPixels[i].G * FPixels[i].A);
    rgb[i * 3 + 2] = ToByte(FPixels[i].B * FPixels[i].A);
  }
  // Only Quality is set; the other encoding fields keep their defaults.
  plat::JpegEncoding encoding;
  encoding.Quality = quality;
  const std::vector<uint8_t> jpeg = plat::EncodeJpeg(FWidth, FHeight, rgb.data(), encoding);
  return {jpeg.begin(), jpeg.end()};
}

float ValueNoise(float x, float y, uint32_t seed) {
  // floor, not truncation, so negative coordinates work: x=-0.25 lies in cell -1 with fraction
  // 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  auto corner = [&](int32_t cx, int32_t cy) { return (Hash(cx, cy, seed) & 0xFFFF) / 65535.0f; };
  // Bilinear between the four hashed corners, using the smoothed fractions; at whole-number points
  // it returns the corner's value.
  const float top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * tx;
  const float bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, float cellSize, int octaves, uint32_t seed) {
  // Each octave doubles the frequency, halves the amplitude and shifts the seed by 7919. Dividing
  // by the weight keeps the sum in 0..1: three octaves weigh 1+0.5+0.25=1.75, and cellSize 10
  // samples at scales 0.1, 0.2 and 0.4.
  float sum = 0, weight = 0, amplitude = 1, scale = 1 / cellSize;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * ValueNoise(x * scale, y * scale, seed + static_cast<uint32_t>(i) * 7919u);
    weight += amplitude;
    amplitude *= 0.5f;
    scale *= 2;
  }
  return sum / weight;
}

uint32_t ContentRandom::Next() {
  // xorshift32: small, fast and the same everywhere.
  FState ^= FState << 13;
  FState ^= FState >> 17;
  FState ^= FState << 5;
  // Returns the new state, so the first draw is already one step past the seeded state.
  return FState;
}

// The low 24 bits over 2^24 give a fraction in [0, 1) that a float holds exactly: Range(0, 10)
// with 8388608 gives 5.
float ContentRandom::Range(float low, float high) { return low + (high - low) * ((Next() & 0xFFFFFF) / 16777216.0f); }
