// A picture being painted by the generator: straight (not premultiplied) RGBA in floats, so
// layers blend without banding; turned into PNG or JPEG bytes at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
  float R = 0, G = 0, B = 0, A = 1;
};

// Colour from 0..255 channels.
Rgba Rgb8(int r, int g, int b, float a = 1);
Rgba Mix(const Rgba& a, const Rgba& b, float t);

struct PointF {
  float X = 0, Y = 0;
};

// A grey coverage mask, 0..1 a pixel (rendered text, shapes cut out elsewhere).
struct Mask {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<float> Cover;
};

class Canvas {
public:
  Canvas(int32_t width, int32_t height, Rgba fill = {0, 0, 0, 0});

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  Rgba& At(int32_t x, int32_t y) { return FPixels[static_cast<size_t>(y) * FWidth + x]; }
  const Rgba& At(int32_t x, int32_t y) const { return FPixels[static_cast<size_t>(y) * FWidth + x]; }

  // Paints colour over the pixel with the given coverage (0..1); outside the canvas nothing.
  void Blend(int32_t x, int32_t y, const Rgba& colour, float cover = 1);
  // Every pixel from paint(x, y), replacing what was there.
  void Paint(const std::function<Rgba(int32_t, int32_t)>& paint);
  // Top to bottom through the stops (position 0..1, colour), replacing what was there.
  void VerticalGradient(const std::vector<std::pair<float, Rgba>>& stops);

  void FillRect(float left, float top, float right, float bottom, const Rgba& colour);
  // Rounded rectangle with soft edges; radius in pixels.
  void FillRoundRect(float left, float top, float right, float bottom, float radius, const Rgba& colour);
  void FillEllipse(float cx, float cy, float rx, float ry, const Rgba& colour);
  // Radial glow: colour at the centre fading to nothing at radius (falloff shapes the curve).
  void Glow(float cx, float cy, float radius, const Rgba& colour, float falloff = 2);
  // Polygon, non-zero winding, four samples a pixel for soft edges.
  void FillPolygon(const std::vector<PointF>& points, const Rgba& colour);
  // A line of the given width with round ends.
  void Line(PointF from, PointF to, float width, const Rgba& colour);
  // The mask painted at (x, y) in colour.
  void DrawMask(const Mask& mask, int32_t x, int32_t y, const Rgba& colour);

  // Colour channels times (1 + amount x noise) for fine grain; alpha untouched.
  void Grain(float amount, uint32_t seed);

  std::string ToPng(bool withAlpha) const;
  std::string ToJpeg(int quality) const;

private:
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<Rgba> FPixels;
};

// Smooth value noise in 0..1 at (x, y) (lattice cells of one unit), fixed by the seed.
float ValueNoise(float x, float y, uint32_t seed);
// Sum of octaves of value noise, 0..1, starting at the given cell size in pixels.
float FractalNoise(float x, float y, float cellSize, int octaves, uint32_t seed);
// A fixed sequence of draws for placing things, the same on every run.
class ContentRandom {
public:
  explicit ContentRandom(uint32_t seed) : FState(seed * 2654435761u + 1) {}
  uint32_t Next();
  // Uniform in [low, high).
  float Range(float low, float high);

private:
  uint32_t FState = 0;
};
