// The prologue's painted scenes and the pictures of their entries: the marsh gate with a
// storm lantern in the grass, the old jetty with its mooring post and rowboat, and the inside
// of that rowboat, cluttered for the hidden-object game.
#include <cmath>

#include "content/Content.h"
#include "content/Landscape.h"

namespace {

constexpr int JpegQuality = 88;

const Rgba Ink = Rgb8(14, 12, 22);
const Rgba Flame = Rgb8(255, 196, 104);

// A far manor on its hill at the horizon, a few windows lit.
void DistantManor(Canvas& canvas, float x, float horizonY, float scale) {
  const Rgba colour = Rgb8(30, 22, 40);
  const auto at = [&](float dx, float dy) { return PointF{x + dx * scale, horizonY - dy * scale}; };
  canvas.FillPolygon({at(-70, 0), at(-30, 22), at(30, 26), at(80, 0)}, colour);
  canvas.FillPolygon({at(-34, 20), at(-34, 50), at(-26, 66), at(-18, 50), at(-18, 56), at(0, 72), at(18, 56),
                      at(18, 50), at(28, 64), at(36, 50), at(36, 20)},
                     colour);
  for (const float dx : {-28.0f, -8.0f, 6.0f, 26.0f}) {
    const PointF w = at(dx, 40);
    canvas.Glow(w.X, w.Y, 6 * scale, {Flame.R, Flame.G, Flame.B, 0.4f});
    canvas.FillRect(w.X - 1.2f * scale, w.Y - 2 * scale, w.X + 1.2f * scale, w.Y + 2 * scale, Flame);
  }
}

// A bank of dark grass along one side, its top edge ragged.
void Bank(Canvas& canvas, const std::vector<PointF>& outline, uint32_t seed) {
  canvas.FillPolygon(outline, Rgb8(22, 28, 24));
  ContentRandom random(seed);
  float left = outline.front().X, right = left, top = outline.front().Y;
  for (const PointF& p : outline) {
    left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y);
  }
  for (int i = 0; i < 260; ++i) {
    const PointF base = {random.Range(left, right), random.Range(top + 8, ScreenHeight)};
    const float height = random.Range(8, 26), lean = random.Range(-6, 6);
    canvas.Line(base, {base.X + lean, base.Y - height}, 1.4f, Rgb8(30 + i % 20, 44 + i % 24, 30, 0.9f));
  }
}

// A stone pillar with a cap and a darker side.
void Pillar(Canvas& canvas, float left, float right, float top, float bottom) {
  canvas.FillRect(left, top, right, bottom, Rgb8(70, 62, 72));
  canvas.FillRect(right - (right - left) * 0.3f, top, right, bottom, Rgb8(46, 40, 52));
  for (float y = top + 18; y < bottom; y += 22) canvas.FillRect(left, y, right, y + 1.5f, Rgb8(40, 34, 44));
  canvas.FillRect(left - 6, top - 12, right + 6, top, Rgb8(84, 76, 86));
  canvas.FillPolygon({{left - 2, top - 12}, {(left + right) / 2, top - 30}, {right + 2, top - 12}}, Rgb8(60, 52, 64));
}

// A wing of the iron gate, swung open towards the viewer: bars between a near and a far edge.
void GateWing(Canvas& canvas, PointF hingeTop, PointF hingeBottom, PointF outerTop, PointF outerBottom) {
  const Rgba iron = Rgb8(18, 16, 22);
  canvas.Line(hingeTop, outerTop, 3, iron);
  canvas.Line(hingeBottom, outerBottom, 3, iron);
  for (int i = 0; i <= 6; ++i) {
    const float t = i / 6.0f;
    const PointF top = {hingeTop.X + (outerTop.X - hingeTop.X) * t, hingeTop.Y + (outerTop.Y - hingeTop.Y) * t};
    const PointF bottom = {hingeBottom.X + (outerBottom.X - hingeBottom.X) * t,
                           hingeBottom.Y + (outerBottom.Y - hingeBottom.Y) * t};
    canvas.Line({top.X, top.Y - 8}, bottom, 2, iron);
    canvas.FillPolygon({{top.X - 3, top.Y - 6}, {top.X, top.Y - 14}, {top.X + 3, top.Y - 6}}, iron);
  }
}

// The marsh gate: a raised path runs through an open iron gate towards the manor.
std::string MarshGate() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  constexpr float Horizon = 300;
  Sky(canvas, Horizon / ScreenHeight);
  canvas.FillPolygon(Ridge(286, 26, 200, 7, Horizon), Rgb8(52, 34, 64));
  DistantManor(canvas, 610, Horizon - 4, 1.1f);
  Water(canvas, Horizon);
  Mist(canvas, Horizon + 8, 34, 0.5f);
  // The path: a causeway of packed earth narrowing into the distance.
  canvas.FillPolygon({{380, Horizon + 20}, {420, Horizon + 20}, {560, 600}, {240, 600}}, Rgb8(74, 58, 44));
  for (int32_t y = static_cast<int32_t>(Horizon) + 20; y < ScreenHeight; ++y) {
    const float t = (y - Horizon - 20) / (ScreenHeight - Horizon - 20);
    const float half = 20 + 140 * t;
    for (int32_t x = static_cast<int32_t>(400 - half); x < 400 + half; ++x) {
      const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y), 18, 3, 201);
      canvas.Blend(x, y, Rgb8(120, 96, 70), 0.35f * n);
    }
  }
  Bank(canvas, {{0, 420}, {120, 400}, {250, 440}, {250, 600}, {0, 600}}, 211);
  Bank(canvas, {{550, 440}, {680, 404}, {800, 418}, {800, 600}, {550, 600}}, 212);
  // The gate: two pillars, an iron arch between them, both wings standing open.
  Pillar(canvas, 296, 336, 190, 452);
  Pillar(canvas, 464, 504, 190, 452);
  for (int i = 0; i <= 40; ++i) {
    const float a = static_cast<float>(M_PI) * i / 40;
    canvas.Glow(400 - 64 * std::cos(a), 200 - 40 * std::sin(a), 2.5f, Rgb8(18, 16, 22));
  }
  canvas.Line({336, 200}, {464, 200}, 3, Rgb8(18, 16, 22));
  GateWing(canvas, {336, 236}, {336, 440}, {266, 250}, {266, 470});
  GateWing(canvas, {464, 236}, {464, 440}, {534, 250}, {534, 470});
  Reeds(canvas, 221, Rgb8(8, 10, 12), 200, 600, 120);
  Vignette(canvas, 0.55f);
  canvas.Grain(0.04f, 231);
  return canvas.ToJpeg(JpegQuality);
}

// A wooden hut on stilts, its door dark.
void Boathouse(Canvas& canvas) {
  const Rgba wood = Rgb8(52, 40, 34), dark = Rgb8(28, 22, 20);
  for (const float x : {60.0f, 120.0f, 180.0f, 240.0f}) canvas.FillRect(x, 330, x + 8, 430, dark);
  canvas.FillRect(40, 200, 270, 340, wood);
  for (float y = 206; y < 340; y += 12) canvas.FillRect(40, y, 270, y + 1.5f, dark);
  canvas.FillPolygon({{26, 206}, {155, 130}, {284, 206}}, Rgb8(40, 30, 28));
  canvas.FillRect(128, 250, 178, 340, Rgb8(10, 8, 10));
  canvas.FillRect(70, 236, 100, 262, Rgb8(16, 14, 18));
}

// A jetty of planks running out from the viewer towards the boathouse.
void Jetty(Canvas& canvas) {
  const PointF nearLeft = {300, 600}, nearRight = {560, 600}, farLeft = {410, 330}, farRight = {480, 330};
  canvas.FillPolygon({farLeft, farRight, nearRight, nearLeft}, Rgb8(86, 66, 50));
  for (int i = 0; i < 18; ++i) {
    // Plank edges closer together in the distance.
    const float t = std::pow(i / 18.0f, 1.8f);
    const float y = farLeft.Y + (nearLeft.Y - farLeft.Y) * t;
    const float left = farLeft.X + (nearLeft.X - farLeft.X) * t, right = farRight.X + (nearRight.X - farRight.X) * t;
    canvas.FillRect(left, y, right, y + 1 + 2 * t, Rgb8(40, 30, 24));
  }
  for (const float side : {0.0f, 1.0f}) {
    for (int i = 0; i < 4; ++i) {
      const float t = (i + 1) / 4.0f;
      const float x = side == 0 ? farLeft.X + (nearLeft.X - farLeft.X) * t : farRight.X + (nearRight.X - farRight.X) * t;
      const float y = farLeft.Y + (nearLeft.Y - farLeft.Y) * t, w = 4 + 10 * t;
      canvas.FillRect(x - w / 2, y - 30 * t, x + w / 2, y + 40 * t, Rgb8(46, 34, 28));
    }
  }
}

// The mooring post on the right with its iron hook at the top (the lantern hangs there later).
void MooringPost(Canvas& canvas) {
  canvas.FillRect(590, 250, 614, 480, Rgb8(58, 44, 36));
  canvas.FillRect(606, 250, 614, 480, Rgb8(38, 28, 24));
  canvas.FillEllipse(602, 250, 12, 4, Rgb8(76, 60, 48));
  canvas.Line({614, 262}, {634, 262}, 3, Rgb8(30, 28, 30));
  canvas.Line({634, 262}, {634, 274}, 3, Rgb8(30, 28, 30));
  canvas.Line({634, 274}, {628, 278}, 3, Rgb8(30, 28, 30));
}

// The rowboat tied at the jetty's end, things heaped inside.
void Rowboat(Canvas& canvas) {
  canvas.FillPolygon({{480, 392}, {720, 384}, {700, 430}, {660, 446}, {520, 448}, {490, 428}}, Rgb8(70, 46, 34));
  canvas.FillPolygon({{492, 394}, {712, 388}, {696, 404}, {504, 408}}, Rgb8(24, 18, 18));
  canvas.FillRect(480, 412, 720, 416, Rgb8(110, 80, 56, 0.7f));
  canvas.FillEllipse(560, 396, 16, 7, Rgb8(120, 100, 70));  // a coil of rope
  canvas.FillRect(610, 386, 640, 400, Rgb8(90, 70, 50));    // a box
  canvas.Line({640, 388}, {740, 360}, 3, Rgb8(96, 74, 52));  // an oar
  canvas.Line({468, 410}, {452, 372}, 1.5f, Rgb8(40, 34, 30));  // the painter to the jetty
}

std::string OldJetty() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  constexpr float Horizon = 330;
  Sky(canvas, Horizon / ScreenHeight);
  canvas.FillPolygon(Ridge(316, 22, 160, 8, Horizon), Rgb8(48, 32, 58));
  Water(canvas, Horizon);
  Mist(canvas, Horizon + 10, 30, 0.45f);
  Boathouse(canvas);
  Jetty(canvas);
  Rowboat(canvas);
  MooringPost(canvas);
  Reeds(canvas, 241, Rgb8(8, 10, 12), 240, 700, 110);
  Vignette(canvas, 0.55f);
  canvas.Grain(0.04f, 251);
  return canvas.ToJpeg(JpegQuality);
}

// Looking down into the rowboat by lantern light: planks and ribs, a bench, rope, a net, oars
// and the odds and ends of a fisherman's trade.
std::string InsideTheBoat() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  canvas.Paint([](int32_t x, int32_t y) {
    const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y), 30, 3, 301);
    return Mix(Rgb8(6, 12, 18), Rgb8(20, 30, 40), n);  // the water around the hull
  });
  // The hull: the gunwale, then a long oval of planks, each a band following the curve.
  canvas.FillEllipse(400, 300, 396, 292, Rgb8(46, 30, 22));
  canvas.FillEllipse(400, 300, 388, 286, Rgb8(122, 88, 58));
  for (int plank = 0; plank < 9; ++plank) {
    const float rx = 380 - plank * 22.0f, ry = 280 - plank * 26.0f;
    const Rgba colour = plank % 2 == 0 ? Rgb8(96, 64, 42) : Rgb8(84, 56, 38);
    canvas.FillEllipse(400, 300, rx, ry, colour);
  }
  for (int32_t y = 20; y < 580; ++y) {
    for (int32_t x = 20; x < 780; ++x) {
      const float grain = FractalNoise(x * 0.2f, y * 3.0f, 12, 3, 311);
      canvas.Blend(x, y, Rgb8(40, 26, 18), 0.25f * grain * (canvas.At(x, y).R > 0.2f ? 1.0f : 0.0f));
    }
  }
  for (int rib = 0; rib < 7; ++rib) {
    const float x = 150 + rib * 84.0f;
    canvas.Line({x, 70 + std::fabs(x - 400) * 0.3f}, {x, 530 - std::fabs(x - 400) * 0.3f}, 10, Rgb8(62, 40, 28));
  }
  canvas.FillRect(120, 250, 680, 300, Rgb8(110, 78, 50));  // the bench
  canvas.FillRect(120, 294, 680, 300, Rgb8(70, 48, 32));
  // A coiled rope: rings of a thick line.
  for (int ring = 0; ring < 5; ++ring) {
    const float r = 20 + ring * 9.0f;
    for (int i = 0; i < 48; ++i) {
      const float a = static_cast<float>(2 * M_PI) * i / 48, b = static_cast<float>(2 * M_PI) * (i + 1) / 48;
      canvas.Line({230 + r * std::cos(a), 420 + r * 0.6f * std::sin(a)}, {230 + r * std::cos(b), 420 + r * 0.6f * std::sin(b)},
                  6, Rgb8(170, 142, 96));
    }
  }
  // A net thrown over the bow: crossing lines with floats.
  for (int i = 0; i < 14; ++i) {
    canvas.Line({470 + i * 14.0f, 340}, {540 + i * 12.0f, 480}, 1.2f, Rgb8(150, 150, 130, 0.8f));
    canvas.Line({470, 340 + i * 10.0f}, {720, 360 + i * 9.0f}, 1.2f, Rgb8(150, 150, 130, 0.8f));
  }
  for (int i = 0; i < 5; ++i) canvas.FillEllipse(480 + i * 50.0f, 338 + i * 4.0f, 9, 6, Rgb8(200, 90, 50));
  // Oars along both sides.
  canvas.Line({90, 200}, {420, 120}, 8, Rgb8(140, 110, 76));
  canvas.FillEllipse(430, 118, 34, 12, Rgb8(140, 110, 76));
  canvas.Line({380, 500}, {720, 420}, 8, Rgb8(140, 110, 76));
  canvas.FillEllipse(370, 502, 34, 12, Rgb8(140, 110, 76));
  // A tackle box, a bottle, a bucket, a tin cup and a few stones and shells.
  canvas.FillRect(520, 150, 620, 210, Rgb8(60, 84, 70));
  canvas.FillRect(520, 150, 620, 162, Rgb8(80, 110, 90));
  canvas.FillRect(560, 172, 580, 180, Rgb8(200, 180, 90));
  canvas.FillRoundRect(300, 160, 318, 226, 6, Rgb8(40, 90, 60, 0.85f));
  canvas.FillRect(304, 146, 314, 162, Rgb8(40, 90, 60, 0.85f));
  canvas.FillEllipse(190, 320, 38, 30, Rgb8(120, 120, 126));
  canvas.FillEllipse(190, 312, 30, 18, Rgb8(30, 30, 36));
  canvas.FillRoundRect(640, 230, 668, 252, 4, Rgb8(170, 170, 176));
  ContentRandom random(321);
  for (int i = 0; i < 14; ++i) {
    const float x = random.Range(140, 660), y = random.Range(330, 520);
    if (i % 2 == 0) {
      // Drawn one at a time, for the same pebbles whatever order a compiler works out arguments in.
      const float ry = random.Range(4, 7), rx = random.Range(5, 10);
      canvas.FillEllipse(x, y, rx, ry, Rgb8(110, 106, 100));
    } else {
      canvas.FillPolygon({{x, y - 8}, {x + 9, y + 5}, {x - 9, y + 5}}, Rgb8(226, 206, 180));
    }
  }
  LayBrokenCharmInBoat(canvas);
  // The lantern's warm light from above, falling off towards the edges.
  canvas.Glow(300, 180, 520, Rgb8(255, 190, 110, 0.22f), 1.4f);
  Vignette(canvas, 0.7f);
  canvas.Grain(0.04f, 331);
  return canvas.ToJpeg(JpegQuality);
}

// A storm lantern: a ring, a cap, glass between four posts and a base; lit, a flame and a halo.
// Unlit it is the thing the player carries, drawn smaller so that it fits an inventory slot.
std::string StormLantern(bool lit) {
  const float k = lit ? 1.0f : 0.8f;
  const int32_t width = lit ? 84 : 46, height = lit ? 112 : 60;
  Canvas canvas(width, height);
  const float cx = width / 2.0f, top = lit ? 22.0f : 2.0f;
  if (lit) canvas.Glow(cx, top + 44, 42, Rgb8(255, 190, 100, 0.55f), 1.4f);
  const Rgba metal = Rgb8(40, 36, 34), rim = Rgb8(120, 100, 70);
  canvas.Line({cx - 8 * k, top + 6 * k}, {cx, top}, 2, metal);  // the ring
  canvas.Line({cx, top}, {cx + 8 * k, top + 6 * k}, 2, metal);
  canvas.FillPolygon({{cx - 16 * k, top + 16 * k}, {cx, top + 6 * k}, {cx + 16 * k, top + 16 * k}}, metal);
  canvas.FillRect(cx - 18 * k, top + 16 * k, cx + 18 * k, top + 20 * k, rim);
  const Rgba glass = lit ? Rgb8(255, 220, 150, 0.85f) : Rgb8(150, 120, 70, 0.55f);
  canvas.FillRoundRect(cx - 14 * k, top + 20 * k, cx + 14 * k, top + 58 * k, 6 * k, glass);
  if (lit) {
    canvas.FillEllipse(cx, top + 42, 5, 11, Flame);
    canvas.FillEllipse(cx, top + 45, 2.5f, 5, Rgb8(255, 250, 220));
  }
  for (const float x : {-15.0f, -5.0f, 5.0f, 15.0f})
    canvas.Line({cx + x * k, top + 20 * k}, {cx + x * k, top + 58 * k}, 1.6f, metal);
  canvas.FillRect(cx - 19 * k, top + 58 * k, cx + 19 * k, top + 66 * k, rim);
  canvas.FillRect(cx - 16 * k, top + 66 * k, cx + 16 * k, top + 70 * k, metal);
  return canvas.ToPng(true);
}

// The carved stone panel of the jetty. The grid puzzle cuts its 5 x 3 cells of 130 pixels from
// (72, 77) and lays them 2 pixels up and left of that, at (70, 75) to (720, 465); the slab is as
// wide again to their right as to their left, so they lie centred across in a whole stone frame,
// and reaches further down than up, so on the screen the cells end above the Hint button, which
// sits with the book on the frame's lower band instead of over a tile. Carved it shows a lantern-lit bridge over dark water to a far shore, so a player
// sees which piece goes where; uncarved it is the bare recess the pieces lie in, a socket of the
// cell's size under each of them, so a frame whose centre is missing shows a hollow, not a flaw.
constexpr int32_t PanelCellsLeft = 70, PanelCellsTop = 75, PanelCell = 130, PanelColumns = 5, PanelRows = 3;
constexpr int32_t PanelCellsRight = PanelCellsLeft + PanelColumns * PanelCell;
constexpr int32_t PanelCellsBottom = PanelCellsTop + PanelRows * PanelCell;
constexpr int32_t PanelWidth = PanelCellsRight + PanelCellsLeft, PanelHeight = 590;

void PanelRecess(Canvas& canvas) {
  canvas.FillRoundRect(PanelCellsLeft - 10, PanelCellsTop - 10, PanelCellsRight + 10, PanelCellsBottom + 10, 8,
                       Rgb8(70, 65, 58));
  canvas.FillRect(PanelCellsLeft - 4, PanelCellsTop - 4, PanelCellsRight + 4, PanelCellsBottom + 4, Rgb8(30, 28, 25));
  for (int32_t column = 0; column < PanelColumns; ++column)
    for (int32_t row = 0; row < PanelRows; ++row) {
      const float left = PanelCellsLeft + column * PanelCell, top = PanelCellsTop + row * PanelCell;
      // A sunken socket: its upper and left walls in shadow, its lower and right walls lit.
      canvas.FillRect(left + 2, top + 2, left + PanelCell - 2, top + PanelCell - 2, Rgb8(84, 78, 70));
      canvas.FillRect(left + 2, top + 2, left + PanelCell - 4, top + PanelCell - 4, Rgb8(40, 37, 33));
      // Its floor lies deep in shadow, hatched across: where a frame's centre is missing a
      // player sees a hole, and a loose centre lies on it like a plate on a dark tray.
      for (int32_t y = static_cast<int32_t>(top) + 6; y < top + PanelCell - 6; ++y)
        for (int32_t x = static_cast<int32_t>(left) + 6; x < left + PanelCell - 6; ++x) {
          const float grain = FractalNoise(static_cast<float>(x), static_cast<float>(y), 24, 3, 733);
          const bool hatch = (x + y) % 12 < 2;
          canvas.At(x, y) = Mix(Rgb8(16, 15, 14), hatch ? Rgb8(44, 40, 36) : Rgb8(26, 24, 22), grain);
        }
    }
}

// A thing of its own in the middle of every cell that has none, inside the part every centre
// keeps whatever its cut: plain sky or water would make two pieces alike, to be swapped by
// trial. The cells lie from (72, 77), 130 a side.
void CellMarks(Canvas& canvas) {
  const auto middle = [](int32_t column, int32_t row) {
    return PointF{72.0f + 130 * column + 65, 77.0f + 130 * row + 65};
  };
  const Rgba dark = Rgb8(22, 18, 26);
  {  // three birds in the evening sky
    const PointF m = middle(0, 0);
    for (const PointF& b : {PointF{m.X - 22, m.Y - 10}, PointF{m.X + 4, m.Y - 20}, PointF{m.X + 12, m.Y + 12}}) {
      canvas.Line({b.X - 9, b.Y - 5}, b, 2.5f, dark);
      canvas.Line(b, {b.X + 9, b.Y - 5}, 2.5f, dark);
    }
  }
  {  // the first stars, in a crooked line
    const PointF m = middle(1, 0);
    const PointF stars[] = {{-26, 14}, {-14, -2}, {-2, 8}, {8, -14}, {20, -6}, {28, 16}, {-6, 26}};
    for (const PointF& d : stars) {
      canvas.Glow(m.X + d.X, m.Y + d.Y, 6, Rgb8(255, 244, 210, 0.7f));
      canvas.FillEllipse(m.X + d.X, m.Y + d.Y, 2.2f, 2.2f, Rgb8(255, 250, 230));
    }
  }
  {  // a wisp of cloud lit from below
    const PointF m = middle(4, 0);
    canvas.FillEllipse(m.X - 6, m.Y, 30, 7, Rgb8(236, 170, 150, 0.75f));
    canvas.FillEllipse(m.X + 14, m.Y - 8, 18, 6, Rgb8(236, 170, 150, 0.75f));
  }
  {  // a cottage with a lit window on the near bank
    const PointF m = middle(0, 1);
    canvas.FillPolygon({{m.X - 20, m.Y - 24}, {m.X - 2, m.Y - 44}, {m.X + 16, m.Y - 24}}, dark);
    canvas.FillRect(m.X - 16, m.Y - 25, m.X + 12, m.Y + 4, dark);
    canvas.FillRect(m.X - 8, m.Y - 16, m.X + 2, m.Y - 6, Rgb8(255, 210, 130));
  }
  {  // a signpost on the far bank
    const PointF m = middle(3, 1);
    canvas.FillRect(m.X - 2, m.Y - 46, m.X + 2, m.Y - 8, dark);
    canvas.FillRect(m.X - 22, m.Y - 44, m.X + 18, m.Y - 32, Rgb8(130, 96, 64));
  }
  {  // two pines on the far bank
    const PointF m = middle(4, 1);
    for (const float x : {m.X - 14, m.X + 12})
      canvas.FillPolygon({{x - 12, m.Y - 20}, {x, m.Y - 62}, {x + 12, m.Y - 20}}, Rgb8(20, 30, 26));
  }
  {  // reeds at the water's edge
    const PointF m = middle(0, 2);
    for (int k = 0; k < 7; ++k) {
      const float x = m.X - 27 + 9.0f * k, top = m.Y - 30 + static_cast<float>((k * 7) % 5) * 6;
      canvas.Line({x, m.Y + 34}, {x + 3, top}, 2, Rgb8(20, 26, 22));
      if (k % 2 == 0) canvas.FillEllipse(x + 3, top + 6, 2.5f, 7, Rgb8(70, 44, 30));
    }
  }
  {  // a rowing boat drawn up, its oar across
    const PointF m = middle(1, 2);
    canvas.FillPolygon({{m.X - 32, m.Y - 6}, {m.X + 32, m.Y - 6}, {m.X + 22, m.Y + 10}, {m.X - 24, m.Y + 10}},
                       Rgb8(92, 62, 40));
    canvas.FillRect(m.X - 30, m.Y - 8, m.X + 30, m.Y - 4, Rgb8(160, 120, 80));
    canvas.Line({m.X - 20, m.Y - 18}, {m.X + 26, m.Y + 16}, 3, Rgb8(150, 112, 74));
  }
  {  // the moon's light broken on the water, towards the moon
    const PointF m = middle(3, 2);
    for (int k = 0; k < 6; ++k) {
      const float y = m.Y - 30 + 12.0f * k, half = 18 - 2.0f * k;
      canvas.FillEllipse(m.X + 14 + static_cast<float>(k % 2) * 8, y, half, 2.5f, Rgb8(240, 236, 214, 0.85f));
    }
  }
  {  // water lilies, one in flower
    const PointF m = middle(4, 2);
    for (const PointF& d : {PointF{-20, -12}, PointF{14, -18}, PointF{-4, 14}, PointF{22, 18}})
      canvas.FillEllipse(m.X + d.X, m.Y + d.Y, 11, 5, Rgb8(60, 110, 64));
    canvas.FillEllipse(m.X - 4, m.Y + 11, 5, 4, Rgb8(240, 206, 224));
  }
}

// The panel's picture over the whole slab; the panel keeps only its part in the cut grid.
Canvas CarvedPicture() {
  Canvas canvas(PanelWidth, PanelHeight);
  const int32_t top = PanelCellsTop + 2;
  const float water = 300;
  for (int32_t y = top; y < PanelCellsBottom; ++y) {
    for (int32_t x = PanelCellsLeft + 2; x < PanelCellsRight; ++x) {
      const float t = static_cast<float>(y - top) / (water - top);
      const float ripple = FractalNoise(static_cast<float>(x), static_cast<float>(y) * 3, 40, 2, 709);
      canvas.At(x, y) = y < water ? Mix(Rgb8(40, 30, 70), Rgb8(220, 120, 90), t)
                                  : Mix(Rgb8(30, 40, 70), Rgb8(70, 90, 120), 0.3f + 0.5f * ripple);
    }
  }
  canvas.Glow(560, 150, 40, Rgb8(250, 240, 210), 1.5f);  // the moon
  canvas.FillPolygon({{72, water}, {72, 250}, {200, 236}, {330, 258}, {330, water}}, Rgb8(40, 32, 40));
  canvas.FillPolygon({{470, water}, {470, 262}, {600, 240}, {720, 250}, {720, water}}, Rgb8(40, 32, 40));
  // The bridge: an arch of planks from bank to bank, railings and a lantern at its top.
  for (int plank = 0; plank <= 24; ++plank) {
    const float x = 300 + plank * 8.0f, lift = 40 * std::sin(static_cast<float>(M_PI) * plank / 24);
    canvas.FillRect(x, water - 6 - lift, x + 7, water + 4 - lift, Rgb8(120, 88, 60));
  }
  for (int side = 0; side < 2; ++side) {
    const float y = side == 0 ? water - 30 : water - 18;
    for (int k = 0; k < 12; ++k) {
      const float a = static_cast<float>(M_PI) * k / 12, b = static_cast<float>(M_PI) * (k + 1) / 12;
      canvas.Line({300 + 200 * k / 12.0f, y - 40 * std::sin(a)}, {300 + 200 * (k + 1) / 12.0f, y - 40 * std::sin(b)}, 2,
                  Rgb8(90, 66, 46));
    }
  }
  canvas.Line({400, water - 70}, {400, water - 96}, 3, Rgb8(60, 44, 34));
  canvas.Glow(400, water - 104, 30, Rgb8(255, 200, 110, 0.9f), 1.3f);
  canvas.FillRoundRect(394, water - 112, 406, water - 96, 3, Rgb8(255, 230, 170));
  canvas.Glow(400, 420, 60, Rgb8(255, 200, 110, 0.35f), 1.5f);  // its light on the water
  CellMarks(canvas);
  return canvas;
}

std::string StonePanel(bool carved) {
  Canvas canvas(PanelWidth, PanelHeight, Rgb8(30, 28, 25));
  canvas.FillRoundRect(2, 2, PanelWidth - 2, PanelHeight - 2, 14, Rgb8(92, 86, 76));
  canvas.FillRoundRect(12, 12, PanelWidth - 12, PanelHeight - 12, 10, Rgb8(104, 97, 86));
  canvas.FillRoundRect(16, 16, PanelWidth - 16, PanelHeight - 16, 8, Rgb8(92, 86, 76));
  PanelRecess(canvas);
  if (carved) {
    Canvas painting = CarvedPicture();
    // The picture fills the cut grid but for its last two columns and rows, which lie beyond the
    // recess once the cells are laid 2 pixels up and left; its glows stop at that edge too.
    for (int32_t y = PanelCellsTop + 2; y < PanelCellsBottom; ++y)
      for (int32_t x = PanelCellsLeft + 2; x < PanelCellsRight; ++x) canvas.At(x, y) = painting.At(x, y);
  }
  canvas.Grain(0.04f, carved ? 713 : 731);
  return canvas.ToJpeg(JpegQuality);
}

// The jetty's small stone panel as the scene shows it: closed, a slab with a round hollow for
// the token; open, the picture of its puzzle in broken pieces.
std::string JettyPanel(bool open) {
  Canvas canvas(JettyPanelWidth, JettyPanelHeight);
  canvas.FillRoundRect(0, 0, JettyPanelWidth, JettyPanelHeight, 6, Rgb8(92, 86, 76));
  canvas.FillRoundRect(6, 6, JettyPanelWidth - 6, JettyPanelHeight - 6, 4, Rgb8(58, 54, 48));
  if (open) {
    ContentRandom random(751);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 5; ++column) {
        const float left = 10 + column * 18.0f, top = 10 + row * 20.0f;
        const float shade = random.Range(0.6f, 1);
        canvas.FillRect(left, top, left + 16, top + 18, Rgb8(int(150 * shade), int(170 * shade), int(190 * shade)));
      }
  } else {
    canvas.FillEllipse(JettyPanelWidth / 2.0f, JettyPanelHeight / 2.0f, 14, 14, Rgb8(30, 28, 26));
  }
  canvas.Grain(0.05f, open ? 753 : 757);
  return canvas.ToPng(true);
}

// The far shore: a beach of pale sand under the manor's hill, the way back lost in the mist.
std::string FarShore() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  constexpr float Horizon = 280;
  Sky(canvas, Horizon / ScreenHeight);
  canvas.FillPolygon(Ridge(250, 40, 220, 9, Horizon), Rgb8(44, 30, 54));
  DistantManor(canvas, 420, Horizon - 40, 1.8f);
  Water(canvas, Horizon);
  canvas.FillPolygon({{0, 420}, {260, 390}, {560, 400}, {800, 380}, {800, 600}, {0, 600}}, Rgb8(120, 108, 90));
  for (int32_t y = 380; y < ScreenHeight; ++y)
    for (int32_t x = 0; x < ScreenWidth; ++x) {
      const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y), 16, 3, 761);
      canvas.Blend(x, y, Rgb8(160, 146, 120), 0.3f * n * (canvas.At(x, y).R > 0.4f ? 1.0f : 0.0f));
    }
  Mist(canvas, 400, 40, 0.6f);
  Reeds(canvas, 771, Rgb8(8, 10, 12), 120, 680, 90);
  Vignette(canvas, 0.55f);
  canvas.Grain(0.04f, 781);
  return canvas.ToJpeg(JpegQuality);
}

}  // namespace

void AddScenePictures(ContentSet& content) {
  content.Pack("s0_1.jpg", MarshGate());
  content.Pack("s0_2.jpg", OldJetty());
  content.Pack("s0_2_1.jpg", InsideTheBoat());
  content.Pack("s0_3.jpg", FarShore());
  content.Pack("s0_2_Panel.png", JettyPanel(false));
  content.Pack("s0_2_PanelOpen.png", JettyPanel(true));
  // The jetty's grid puzzle, cut when the episode starts.
  content.Pack("s0_2_3_.jpg", StonePanel(true));
  content.Pack("s0_2_3.jpg", StonePanel(false));
  content.Pack("s0_1_Lantern.png", StormLantern(false));
  content.Pack("s0_2_LanternLit.png", StormLantern(true));
}
