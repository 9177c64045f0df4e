// The manor's courtyard by night, where the first chapter opens: the stone front of the house
// between two towers, its barred door up three steps, a few windows still lit, and on the
// cobbles to the right of the door the old well under its little roof.
#include <cmath>

#include "content/Content.h"
#include "content/Landscape.h"

namespace {

constexpr int JpegQuality = 84;
constexpr float Ground = 432;  // where the house meets the cobbles

const Rgba Stone = Rgb8(62, 56, 68);
const Rgba Joint = Rgb8(34, 30, 40);
const Rgba Slate = Rgb8(28, 24, 36);
const Rgba Glass = Rgb8(14, 12, 20);
const Rgba Lamp = Rgb8(255, 190, 100);
const Rgba Timber = Rgb8(74, 54, 40);
const Rgba DarkTimber = Rgb8(44, 32, 26);

// Ashlar: courses of blocks with staggered joints, each block a little lighter or darker.
void StoneWall(Canvas& canvas, float left, float top, float right, float bottom, uint32_t seed) {
  constexpr float Course = 18, Block = 44;
  for (auto y = static_cast<int32_t>(top); y < bottom; ++y)
    for (auto x = static_cast<int32_t>(left); x < right; ++x) {
      const auto row = static_cast<int32_t>((y - top) / Course);
      const float shift = row % 2 == 0 ? 0 : Block / 2;
      const auto column = static_cast<int32_t>((x - left + shift) / Block);
      const float shade = ValueNoise(static_cast<float>(column), static_cast<float>(row), seed);
      const float grain = FractalNoise(static_cast<float>(x), static_cast<float>(y), 10, 2, seed + 1);
      Rgba colour = Mix(Mix(Stone, Rgb8(84, 76, 88), shade), Joint, 0.25f * grain);
      const float inCourse = std::fmod(y - top, Course), inBlock = std::fmod(x - left + shift, Block);
      if (inCourse < 1.6f || inBlock < 1.6f) colour = Joint;
      canvas.At(x, y) = colour;
    }
}

// A tall window with a pale stone surround, a round head and a cross of mullions; lit, a warm
// pane and a glow spilling on the wall.
void Window(Canvas& canvas, float cx, float top, float width, float height, bool lit) {
  const float left = cx - width / 2, right = cx + width / 2;
  canvas.FillRoundRect(left - 5, top - 5, right + 5, top + height + 8, width / 2 + 5, Rgb8(96, 88, 96));
  canvas.FillRect(left - 8, top + height + 2, right + 8, top + height + 8, Rgb8(106, 98, 104));
  canvas.FillRoundRect(left, top, right, top + height, width / 2, lit ? Rgb8(214, 150, 76) : Glass);
  if (lit) {
    canvas.Glow(cx, top + height * 0.55f, width * 1.6f, {Lamp.R, Lamp.G, Lamp.B, 0.35f});
    canvas.FillRoundRect(left + 3, top + 3, right - 3, top + height - 3, width / 2 - 3, Rgb8(255, 206, 120, 0.6f));
  }
  canvas.Line({cx, top + 2}, {cx, top + height}, 2.5f, Joint);
  canvas.Line({left, top + height * 0.45f}, {right, top + height * 0.45f}, 2.5f, Joint);
}

// A round tower at a corner of the house, its pointed roof against the sky.
void Tower(Canvas& canvas, float left, float right, float top, uint32_t seed) {
  StoneWall(canvas, left, top, right, Ground, seed);
  for (auto x = static_cast<int32_t>(left); x < right; ++x) {
    // Rounded: darker towards both sides.
    const float t = (x - left) / (right - left), shade = 0.55f * std::pow(std::fabs(2 * t - 1), 2.0f);
    for (auto y = static_cast<int32_t>(top); y < Ground; ++y) canvas.Blend(x, y, {0, 0, 0, 1}, shade);
  }
  const float cx = (left + right) / 2;
  canvas.FillPolygon({{left - 8, top + 4}, {cx, top - 96}, {right + 8, top + 4}}, Slate);
  canvas.FillPolygon({{cx, top - 96}, {right + 8, top + 4}, {cx + 10, top + 4}}, Rgb8(18, 16, 26));
  canvas.Line({cx, top - 96}, {cx, top - 116}, 2, Joint);
}

// The barred door up three steps: planks under a round head, iron bands, a lamp beside it
// gone dark.
void Door(Canvas& canvas) {
  canvas.FillRoundRect(350, 290, 450, 424, 50, Rgb8(96, 88, 96));
  canvas.FillRoundRect(360, 300, 440, 424, 40, DarkTimber);
  for (float x = 368; x < 440; x += 12) canvas.Line({x, 306}, {x, 420}, 1.5f, Rgb8(26, 20, 18));
  for (const float y : {330.0f, 392.0f}) canvas.FillRect(360, y, 440, y + 5, Rgb8(30, 28, 32));
  canvas.FillRect(356, 360, 444, 368, Rgb8(58, 42, 32));  // the bar
  canvas.FillEllipse(428, 376, 3, 3, Rgb8(120, 100, 60));
  for (int step = 0; step < 3; ++step) {
    const float y = 424 + step * 6.0f, spread = 14 + step * 8.0f;
    canvas.FillRect(350 - spread, y, 450 + spread, y + 6, step % 2 == 0 ? Rgb8(88, 80, 86) : Rgb8(72, 66, 74));
  }
  canvas.Line({462, 318}, {474, 318}, 2, Joint);
  canvas.FillRoundRect(468, 318, 482, 338, 3, Rgb8(60, 52, 44));
  canvas.FillRoundRect(470, 322, 480, 334, 2, Rgb8(90, 80, 60, 0.8f));
}

// The front of the house: a stone block under a slate roof with a chimney, two towers, two
// rows of windows, three of them still lit.
void House(Canvas& canvas) {
  canvas.FillPolygon({{118, 176}, {400, 78}, {682, 176}}, Slate);
  canvas.FillPolygon({{400, 78}, {682, 176}, {560, 176}}, Rgb8(20, 18, 28));
  for (float y = 100; y < 176; y += 12) {
    const float half = 282 * (y - 78) / 98;
    canvas.Line({400 - half, y}, {400 + half, y}, 1, Rgb8(40, 36, 50));
  }
  canvas.FillRect(520, 92, 546, 150, Rgb8(50, 44, 54));
  canvas.FillRect(516, 86, 550, 94, Rgb8(70, 64, 72));
  StoneWall(canvas, 130, 172, 670, Ground, 941);
  canvas.FillRect(126, 168, 674, 176, Rgb8(96, 88, 96));  // the cornice
  Tower(canvas, 50, 150, 150, 943);
  Tower(canvas, 650, 750, 150, 947);
  const float upper = 198, lower = 296;
  const float columns[] = {200, 290, 510, 600};
  for (int i = 0; i < 4; ++i) {
    Window(canvas, columns[i], upper, 34, 62, i == 1);
    Window(canvas, columns[i], lower, 34, 80, i == 3);
  }
  Window(canvas, 400, upper, 34, 62, false);
  Window(canvas, 100, 230, 26, 56, true);
  Window(canvas, 700, 230, 26, 56, false);
  Door(canvas);
}

// Cobbles from the house to the viewer, larger and further apart the nearer they lie, with
// moss between them.
void Cobbles(Canvas& canvas) {
  canvas.FillRect(0, Ground, ScreenWidth, ScreenHeight, Rgb8(36, 34, 36));
  ContentRandom random(951);
  for (float y = Ground + 3; y < ScreenHeight + 12;) {
    const float t = (y - Ground) / (ScreenHeight - Ground), size = 5 + 16 * t;
    for (float x = -random.Range(0, size * 2); x < ScreenWidth + size; x += size * 2.1f) {
      const float shade = random.Range(0, 1);
      canvas.FillEllipse(x, y, size, size * 0.55f, Mix(Rgb8(60, 56, 58), Rgb8(96, 90, 88), shade));
      canvas.FillEllipse(x - size * 0.2f, y - size * 0.18f, size * 0.6f, size * 0.25f, Rgb8(120, 112, 110, 0.25f));
    }
    y += size * 1.15f;
  }
  for (auto y = static_cast<int32_t>(Ground); y < ScreenHeight; ++y)
    for (int32_t x = 0; x < ScreenWidth; ++x) {
      const float moss = FractalNoise(static_cast<float>(x), static_cast<float>(y), 60, 3, 953);
      canvas.Blend(x, y, Rgb8(40, 56, 36), 0.5f * std::max(0.0f, moss - 0.5f) * 2);
    }
}

// The well: a ring of stones, two posts holding a shingled roof and a windlass, a rope down to
// a bucket hanging over the dark mouth.
void DrawWell(Canvas& canvas) {
  const float cx = CourtyardWellCentre.X, cy = CourtyardWellCentre.Y;
  canvas.FillEllipse(cx, cy + 46, 74, 20, Rgb8(0, 0, 0, 0.45f));  // its shadow
  canvas.FillRect(cx - 70, cy, cx + 70, cy + 44, Rgb8(78, 72, 76));
  canvas.FillEllipse(cx, cy + 44, 70, 18, Rgb8(78, 72, 76));
  for (int course = 0; course < 3; ++course) {
    const float y = cy + 4 + course * 14.0f;
    canvas.FillRect(cx - 70, y + 12, cx + 70, y + 14, Joint);
    for (float x = cx - 70 + (course % 2) * 14; x < cx + 70; x += 28) canvas.FillRect(x, y, x + 2, y + 12, Joint);
  }
  canvas.FillRect(cx + 30, cy, cx + 70, cy + 56, Rgb8(0, 0, 0, 0.3f));
  canvas.FillEllipse(cx, cy, 72, 22, Rgb8(104, 96, 98));
  canvas.FillEllipse(cx, cy, 58, 15, Rgb8(8, 8, 12));
  for (const float side : {-1.0f, 1.0f}) {
    const float x = cx + side * 62;
    canvas.FillRect(x - 5, cy - 118, x + 5, cy + 6, Timber);
    canvas.FillRect(x + 1, cy - 118, x + 5, cy + 6, DarkTimber);
  }
  canvas.Line({cx - 66, cy - 84}, {cx + 66, cy - 84}, 7, Timber);  // the windlass
  canvas.FillEllipse(cx, cy - 84, 16, 7, Rgb8(150, 124, 84));
  canvas.Line({cx + 67, cy - 84}, {cx + 78, cy - 84}, 3, Joint);  // its crank
  canvas.Line({cx + 78, cy - 84}, {cx + 78, cy - 68}, 3, Joint);
  canvas.Line({cx, cy - 80}, {cx, cy - 34}, 2, Rgb8(170, 142, 96));
  canvas.FillPolygon({{cx - 12, cy - 36}, {cx + 12, cy - 36}, {cx + 9, cy - 14}, {cx - 9, cy - 14}}, Rgb8(90, 64, 44));
  canvas.FillRect(cx - 12, cy - 30, cx + 12, cy - 27, Rgb8(40, 36, 36));
  // The roof: a boarded gable under two thick slopes of shingles.
  const float eaves = cy - 112, ridge = cy - 160;
  canvas.FillPolygon({{cx - 76, eaves}, {cx, ridge + 4}, {cx + 76, eaves}}, DarkTimber);
  for (float y = ridge + 12; y < eaves; y += 8) {
    const float half = 76 * (y - ridge - 4) / (eaves - ridge - 4);
    canvas.Line({cx - half, y}, {cx + half, y}, 1, Rgb8(28, 20, 18));
  }
  for (const float side : {-1.0f, 1.0f}) {
    canvas.Line({cx, ridge}, {cx + side * 86, eaves + 2}, 9, Rgb8(66, 46, 36));
    canvas.Line({cx, ridge - 3}, {cx + side * 86, eaves - 1}, 2.5f, Rgb8(104, 78, 56));
  }
}

}  // namespace

std::vector<PointF> CourtyardWellOutline() {
  const float cx = CourtyardWellCentre.X, cy = CourtyardWellCentre.Y;
  return {{cx - 98, cy - 112}, {cx, cy - 176},     {cx + 98, cy - 112}, {cx + 96, cy - 98}, {cx + 82, cy - 92},
          {cx + 82, cy + 66},  {cx - 78, cy + 66}, {cx - 78, cy - 92},  {cx - 96, cy - 98}};
}

Canvas CourtyardWell() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  DrawWell(canvas);
  return canvas;
}

std::string Courtyard() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  Sky(canvas, 0.4f);
  canvas.FillPolygon(Ridge(250, 40, 180, 957, Ground + 10), Rgb8(30, 24, 40));
  House(canvas);
  Cobbles(canvas);
  Mist(canvas, Ground + 6, 26, 0.35f);
  const Canvas well = CourtyardWell();
  for (int32_t y = 0; y < ScreenHeight; ++y)
    for (int32_t x = 0; x < ScreenWidth; ++x) {
      const Rgba& p = well.At(x, y);
      canvas.Blend(x, y, {p.R, p.G, p.B, 1}, p.A);
    }
  Vignette(canvas, 0.6f);
  canvas.Grain(0.04f, 901);
  return canvas.ToJpeg(JpegQuality);
}
