// The software cursors: the arrow, the animated hand, gears and magnifier, and the eight
// direction arrows of fourteen frames each. Every shape has a dark rim so it reads on light
// and dark scenes alike; hot spots are where the game expects them.
#include <cmath>
#include <numbers>

#include "content/Canvas.h"
#include "content/Content.h"

namespace {

const Rgba Rim = Rgb8(20, 14, 10, 0.9f);
const Rgba Parchment = Rgb8(240, 226, 196);
const Rgba Brass = Rgb8(214, 170, 96);

// The shape in the rim colour nudged around by a pixel, then the shape itself on top.
void Outlined(Canvas& canvas, const std::vector<PointF>& shape, const Rgba& fill) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      std::vector<PointF> moved = shape;
      for (PointF& p : moved) p.X += dx * 1.2f, p.Y += dy * 1.2f;
      canvas.FillPolygon(moved, Rim);
    }
  }
  canvas.FillPolygon(shape, fill);
}

std::string Arrow() {
  Canvas canvas(32, 32);
  Outlined(canvas, {{1, 1}, {1, 23}, {6.5f, 18}, {11, 28}, {15, 26.5f}, {10.5f, 17}, {18, 17}}, Parchment);
  return canvas.ToPng(true);
}

// An open hand whose fingers flex a little from frame to frame (n from 1 to 12).
std::string Hand(int n) {
  Canvas canvas(32, 32);
  const float flex = 1.5f * std::sin(n * std::numbers::pi_v<float> / 6);
  for (int pass = 0; pass < 2; ++pass) {
    const Rgba colour = pass == 0 ? Rim : Parchment;
    const float grow = pass == 0 ? 1.4f : 0;
    canvas.FillEllipse(16, 21, 7.5f + grow, 7 + grow, colour);
    const float fingers[][2] = {{10.5f, 9}, {14.5f, 5}, {18.5f, 5.5f}, {22, 9}};
    for (const auto& f : fingers) canvas.Line({f[0], 18}, {f[0], f[1] + flex}, 3.4f + 2 * grow, colour);
    canvas.Line({9.5f, 22}, {4 + flex / 2, 16}, 3.4f + 2 * grow, colour);
  }
  return canvas.ToPng(true);
}

std::vector<PointF> Gear(float cx, float cy, float outer, float inner, int teeth, float turn) {
  std::vector<PointF> points;
  for (int i = 0; i < teeth * 4; ++i) {
    const float angle = turn + i * std::numbers::pi_v<float> / (teeth * 2);
    const float r = (i % 4 < 2) ? outer : inner;
    points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return points;
}

// Two meshing gears turned by one sixth of a tooth each frame (n from 1 to 6).
std::string Gears(int n) {
  Canvas canvas(56, 40);
  const float step = (n - 1) * std::numbers::pi_v<float> / 24;
  Outlined(canvas, Gear(43, 24, 12, 9, 8, step), Brass);
  canvas.FillEllipse(43, 24, 3.5f, 3.5f, Rim);
  Outlined(canvas, Gear(24, 14, 9, 6.5f, 6, -step * 8 / 6 + 0.26f), Brass);
  canvas.FillEllipse(24, 14, 2.5f, 2.5f, Rim);
  return canvas.ToPng(true);
}

// A magnifier centred on the hot spot; a glint runs round the lens (n from 1 to 16).
std::string Magnifier(int n) {
  Canvas canvas(40, 40);
  canvas.Line({27, 21}, {36, 32}, 7, Rim);
  canvas.Line({27, 21}, {35, 31}, 4, Rgb8(120, 80, 44));
  canvas.FillEllipse(20, 14, 12, 12, Rim);
  canvas.FillEllipse(20, 14, 10, 10, Brass);
  canvas.FillEllipse(20, 14, 7.5f, 7.5f, Rgb8(170, 200, 220, 0.55f));
  const float angle = (n - 1) * std::numbers::pi_v<float> / 8;
  canvas.Glow(20 + 4.5f * std::cos(angle), 14 + 4.5f * std::sin(angle), 4, {1, 1, 1, 0.9f}, 1.5f);
  return canvas.ToPng(true);
}

struct Direction {
  const char* Name;
  int32_t Width, Height;
  PointF Tip;    // the hot spot
  PointF Along;  // where the arrow points (unit vector)
};

// Hot spots: L (6, 26), R (70, 26), U (18, 4), D (21, 56), FL (10, 3), FR (40, 3), F (22, 3).
// B, which no hot spot names, bends back toward the viewer.
const Direction Directions[] = {
    {"D", 42, 60, {21, 56}, {0, 1}},         {"U", 36, 40, {18, 4}, {0, -1}},
    {"FL", 48, 48, {10, 3}, {-0.6f, -0.8f}}, {"FR", 48, 48, {40, 3}, {0.6f, -0.8f}},
    {"L", 44, 52, {6, 26}, {-1, 0}},         {"R", 76, 52, {70, 26}, {1, 0}},
    {"F", 44, 48, {22, 3}, {0, -1}},         {"B", 44, 48, {22, 44}, {0, 1}},
};

// Frame d (0 to 13) pushes the arrow toward its tip, so the swing reads as "go this way".
std::string DirectionArrow(const Direction& direction, int d) {
  Canvas canvas(direction.Width, direction.Height);
  const PointF u = direction.Along, v = {-u.Y, u.X};
  const float back = 5.0f * (13 - d) / 13 + 1.5f;
  const PointF tip = {direction.Tip.X - u.X * back, direction.Tip.Y - u.Y * back};
  auto at = [&](float along, float across) {
    return PointF{tip.X - u.X * along + v.X * across, tip.Y - u.Y * along + v.Y * across};
  };
  const float length = std::min(direction.Width, direction.Height) * 0.62f;
  const float head = length * 0.45f, headWidth = length * 0.36f, shaft = length * 0.14f;
  Outlined(canvas,
           {at(0, 0), at(head, headWidth), at(head, shaft), at(length, shaft), at(length, -shaft), at(head, -shaft),
            at(head, -headWidth)},
           Parchment);
  return canvas.ToPng(true);
}

}  // namespace

void AddCursors(ContentSet& content) {
  content.Pack("Cursor.png", Arrow());
  for (int n = 1; n <= 16; ++n) content.Pack("CursorLupa" + std::to_string(n) + ".png", Magnifier(n));
  for (int n = 1; n <= 6; ++n) content.Pack("CursorGears" + std::to_string(n) + ".png", Gears(n));
  for (int n = 1; n <= 12; ++n) content.Pack("CursorHand" + std::to_string(n) + ".png", Hand(n));
  for (const Direction& direction : Directions) {
    for (int d = 0; d <= 13; ++d) {
      content.Pack("Cursor" + std::string(direction.Name) + std::to_string(d) + ".png", DirectionArrow(direction, d));
    }
  }
}
