// The rowboat's hidden-object game: the layer file of "s0_2_1" with the odds and ends lying in
// the boat, their pictures, the two pieces of a broken charm the glasses show, and the token the
// finished search leaves behind. Also the screen's own pictures: the goal icon and the glasses.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "content/Canvas.h"
#include "content/Content.h"
#include "content/ContentXml.h"
#include "core/ZanParser.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

struct Thing {
  const char* Name;     // the key of its translation, and its name when it has none; ";" separates the count variants
  const char* Picture;
  int32_t Left, Top;
  int32_t Width, Height;
  int32_t Group;        // things of one group share one goal label
  bool ClickOnAlpha;
  std::function<void(Canvas&)> Paint;
  const char* Fly = nullptr;  // a picture of its own for the flight to the list
};

constexpr const char* ScissorsFly = "s0_2_1_ScissorsFly.png";

const Rgba Brass = Rgb8(196, 160, 84);
const Rgba DarkBrass = Rgb8(110, 84, 40);
const Rgba Iron = Rgb8(70, 70, 78);
const Rgba Bone = Rgb8(226, 210, 180);

void Shell(Canvas& c) {
  for (int rib = 0; rib < 7; ++rib) {
    const float a = Pi * (0.15f + 0.7f * rib / 6);
    c.FillPolygon({{22, 34}, {22 + 20 * std::cos(a - 0.12f), 34 - 26 * std::sin(a - 0.12f)},
                   {22 + 20 * std::cos(a + 0.12f), 34 - 26 * std::sin(a + 0.12f)}},
                  rib % 2 == 0 ? Rgb8(236, 196, 170) : Rgb8(214, 160, 136));
  }
  c.FillRect(16, 32, 28, 38, Rgb8(190, 140, 116));
}

void FishHook(Canvas& c) {
  c.Line({30, 4}, {30, 40}, 3, Iron);
  for (int i = 0; i < 12; ++i) {
    const float a = Pi * i / 11, b = Pi * (i + 1) / 11;
    c.Line({20 + 10 * std::cos(a), 40 + 10 * std::sin(a)}, {20 + 10 * std::cos(b), 40 + 10 * std::sin(b)}, 3, Iron);
  }
  c.Line({10, 40}, {14, 32}, 3, Iron);
  c.FillEllipse(30, 5, 4, 3, Iron);
}

// Long and thin across its box: only its vane counts as the feather.
void Feather(Canvas& c) {
  c.Line({6, 70}, {84, 8}, 2, Rgb8(230, 230, 220));
  for (int i = 0; i < 22; ++i) {
    const float t = 0.15f + 0.8f * i / 21, x = 6 + 78 * t, y = 70 - 62 * t;
    c.Line({x, y}, {x - 10, y - 12 + 4 * t}, 1.4f, Rgb8(200, 204, 214, 0.9f));
    c.Line({x, y}, {x + 12, y + 8 - 4 * t}, 1.4f, Rgb8(180, 186, 200, 0.9f));
  }
}

void Key(Canvas& c) {
  c.FillEllipse(14, 16, 12, 12, Brass);
  c.FillEllipse(14, 16, 6, 6, {0, 0, 0, 0});
  for (int32_t y = 10; y <= 22; ++y)
    for (int32_t x = 8; x <= 20; ++x)
      if ((x - 14) * (x - 14) + (y - 16) * (y - 16) <= 30) c.At(x, y) = {0, 0, 0, 0};
  c.FillRect(24, 13, 66, 19, Brass);
  c.FillRect(54, 19, 58, 28, Brass);
  c.FillRect(62, 19, 66, 26, Brass);
}

void Watch(Canvas& c) {
  c.FillEllipse(26, 30, 22, 22, DarkBrass);
  c.FillEllipse(26, 30, 18, 18, Rgb8(240, 232, 210));
  for (int h = 0; h < 12; ++h) {
    const float a = 2 * Pi * h / 12;
    c.Line({26 + 14 * std::cos(a), 30 + 14 * std::sin(a)}, {26 + 16 * std::cos(a), 30 + 16 * std::sin(a)}, 1.5f, Iron);
  }
  c.Line({26, 30}, {26, 18}, 2, Iron);
  c.Line({26, 30}, {34, 34}, 2, Iron);
  c.FillEllipse(26, 5, 5, 4, DarkBrass);
}

void Spoon(Canvas& c) {
  c.FillEllipse(14, 14, 11, 14, Rgb8(190, 192, 200));
  c.FillEllipse(14, 12, 7, 9, Rgb8(150, 152, 164));
  c.Line({18, 26}, {52, 62}, 5, Rgb8(190, 192, 200));
}

void Candle(Canvas& c) {
  c.FillRect(8, 18, 26, 66, Rgb8(236, 226, 196));
  c.FillRect(20, 18, 26, 66, Rgb8(200, 188, 160));
  c.FillEllipse(17, 18, 9, 3, Rgb8(250, 244, 224));
  c.Line({17, 18}, {17, 10}, 1.5f, Rgb8(30, 26, 24));
  c.FillEllipse(6, 60, 6, 4, Rgb8(236, 226, 196));
}

void Coin(Canvas& c) {
  c.FillEllipse(18, 18, 17, 17, DarkBrass);
  c.FillEllipse(18, 18, 14, 14, Brass);
  c.FillPolygon({{18, 8}, {21, 16}, {29, 18}, {21, 20}, {18, 28}, {15, 20}, {7, 18}, {15, 16}}, DarkBrass);
}

void Thimble(Canvas& c) {
  c.FillPolygon({{6, 34}, {10, 8}, {28, 8}, {32, 34}}, Rgb8(176, 178, 190));
  c.FillEllipse(19, 8, 9, 4, Rgb8(200, 202, 212));
  for (int y = 12; y < 32; y += 5)
    for (int x = 10; x < 30; x += 5) c.FillEllipse(static_cast<float>(x), static_cast<float>(y), 1.2f, 1.2f, Iron);
}

void Scissors(Canvas& c, float scale) {
  const auto at = [scale](float x, float y) { return PointF{x * scale, y * scale}; };
  c.Line(at(10, 56), at(58, 8), 4 * scale, Rgb8(180, 184, 196));
  c.Line(at(10, 8), at(58, 56), 4 * scale, Rgb8(180, 184, 196));
  for (const PointF ring : {at(10, 56), at(10, 8)}) {
    c.FillEllipse(ring.X, ring.Y, 9 * scale, 9 * scale, Rgb8(40, 40, 48));
    c.FillEllipse(ring.X, ring.Y, 5 * scale, 5 * scale, {0, 0, 0, 0});
  }
  c.FillEllipse(34 * scale, 32 * scale, 3 * scale, 3 * scale, Iron);
}

void Bell(Canvas& c) {
  c.FillPolygon({{6, 40}, {12, 12}, {20, 6}, {28, 12}, {34, 40}}, Brass);
  c.FillRect(4, 38, 36, 43, DarkBrass);
  c.FillEllipse(20, 46, 4, 4, DarkBrass);
  c.FillEllipse(20, 5, 4, 3, DarkBrass);
}

// Twelve things in the boat: a pair of shells counted as one goal, a feather found only by its
// vane and scissors that fly to the list larger than they lie.
const std::vector<Thing>& Things() {
  static const std::vector<Thing> things = {
      {"shell;Two shells", "s0_2_1_Shell1.png", 206, 452, 44, 40, 1, false, Shell},
      {"shell;Two shells", "s0_2_1_Shell2.png", 604, 262, 44, 40, 1, false, Shell},
      {"fish hook", "s0_2_1_FishHook.png", 352, 326, 40, 54, 0, false, FishHook},
      {"feather", "s0_2_1_Feather.png", 128, 132, 92, 78, 0, true, Feather},
      {"key", "s0_2_1_Key.png", 444, 498, 70, 32, 0, false, Key},
      {"pocket watch", "s0_2_1_Watch.png", 262, 238, 52, 54, 0, false, Watch},
      {"spoon", "s0_2_1_Spoon.png", 520, 218, 58, 66, 0, false, Spoon},
      {"candle", "s0_2_1_Candle.png", 664, 300, 34, 70, 0, false, Candle},
      {"coin", "s0_2_1_Coin.png", 398, 186, 36, 36, 0, false, Coin},
      {"thimble", "s0_2_1_Thimble.png", 330, 424, 38, 38, 0, false, Thimble},
      {"scissors", "s0_2_1_Scissors.png", 560, 470, 68, 64, 0, false, [](Canvas& c) { Scissors(c, 1); }, ScissorsFly},
      {"bell", "s0_2_1_Bell.png", 150, 330, 40, 50, 0, false, Bell},
  };
  return things;
}

// The two pieces of a broken charm the glasses show, unlike at a glance: a round red disc with
// a golden sun and a blue-green diamond with a silver moon. Each is painted into the boat's
// floor at its home too, so the tinted picture the glasses show keeps its shape and its sign
// there; the homes lie on bare boards, clear of every thing to find, so nothing hides them.
enum class CharmSign { Sun, Moon };
struct Piece {
  const char* Picture;
  int32_t Left, Top;
  CharmSign Mark;
};
constexpr Piece Pieces[] = {{"s0_2_1_Piece1.png", 676, 160, CharmSign::Sun},
                            {"s0_2_1_Piece2.png", 420, 280, CharmSign::Moon}};
constexpr int32_t PieceSize = 56;
// The game rings a piece with its glowing outline where the piece's edge is half transparent: a
// hard edge would get none.
constexpr float PieceEdge = 5;

float DistanceToSegment(PointF p, PointF a, PointF b) {
  const float dx = b.X - a.X, dy = b.Y - a.Y;
  const float t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

std::vector<PointF> CharmOutline(CharmSign mark) {
  constexpr float Middle = PieceSize / 2.0f;
  if (mark == CharmSign::Moon)
    return {{Middle, 1}, {PieceSize - 1.0f, Middle}, {Middle, PieceSize - 1.0f}, {1, Middle}};
  std::vector<PointF> round;
  for (int k = 0; k < 36; ++k)
    round.push_back({Middle + 26 * std::cos(2 * Pi * k / 36), Middle + 26 * std::sin(2 * Pi * k / 36)});
  return round;
}

void PaintSign(Canvas& canvas, CharmSign mark) {
  constexpr float Middle = PieceSize / 2.0f;
  if (mark == CharmSign::Sun) {
    const Rgba gold = Rgb8(252, 218, 96);
    for (int ray = 0; ray < 8; ++ray) {
      const float a = 2 * Pi * ray / 8;
      canvas.Line({Middle + 11 * std::cos(a), Middle + 11 * std::sin(a)},
                  {Middle + 19 * std::cos(a), Middle + 19 * std::sin(a)}, 3, gold);
    }
    canvas.FillEllipse(Middle, Middle, 8, 8, gold);
    return;
  }
  canvas.FillEllipse(Middle - 2, Middle, 13, 13, Rgb8(232, 236, 244));
  canvas.FillEllipse(Middle + 4, Middle - 3, 11, 11, Rgb8(36, 104, 112));
}

Canvas CharmPiece(CharmSign mark) {
  Canvas canvas(PieceSize, PieceSize);
  const std::vector<PointF> outline = CharmOutline(mark);
  canvas.FillPolygon(outline, mark == CharmSign::Sun ? Rgb8(190, 70, 40) : Rgb8(36, 104, 112));
  PaintSign(canvas, mark);
  canvas.Grain(0.05f, mark == CharmSign::Sun ? 611 : 612);
  for (int32_t y = 0; y < PieceSize; ++y)
    for (int32_t x = 0; x < PieceSize; ++x) {
      // The sign stays inside the piece, which fades out over its last few pixels.
      const PointF at{x + 0.5f, y + 0.5f};
      bool inside = false;
      float edge = PieceEdge;
      for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const PointF a = outline[i], b = outline[j];
        if ((a.Y > at.Y) != (b.Y > at.Y) && at.X < (b.X - a.X) * (at.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
        edge = std::min(edge, DistanceToSegment(at, a, b));
      }
      canvas.At(x, y).A = inside ? canvas.At(x, y).A * edge / PieceEdge : 0;
    }
  return canvas;
}

std::string Painted(const Thing& thing) {
  Canvas canvas(thing.Width, thing.Height);
  thing.Paint(canvas);
  return canvas.ToPng(true);
}

// A carved bone token with the jetty panel's mark: what the search leaves for the player.
std::string Token() {
  Canvas canvas(52, 52);
  canvas.FillEllipse(26, 26, 24, 24, Rgb8(150, 130, 100));
  canvas.FillEllipse(26, 26, 21, 21, Bone);
  canvas.Line({14, 36}, {26, 14}, 3, Rgb8(90, 70, 50));
  canvas.Line({26, 14}, {38, 36}, 3, Rgb8(90, 70, 50));
  canvas.Line({18, 30}, {34, 30}, 3, Rgb8(90, 70, 50));
  return canvas.ToPng(true);
}

// The small sign beside a goal that is still locked.
std::string QuestIcon() {
  Canvas canvas(20, 20);
  canvas.FillEllipse(10, 10, 9, 9, Rgb8(236, 196, 120));
  canvas.FillEllipse(10, 10, 6, 6, Rgb8(26, 22, 38));
  canvas.FillRect(9, 5, 11, 11, Rgb8(236, 196, 120));
  canvas.FillRect(9, 13, 11, 15, Rgb8(236, 196, 120));
  return canvas.ToPng(true);
}

// A pair of round spectacles, drawn over the screen while the glasses are on.
std::string GlassesFrame() {
  Canvas canvas(360, 120);
  const Rgba rim = Rgb8(60, 44, 30);
  for (const float cx : {100.0f, 260.0f}) {
    canvas.FillEllipse(cx, 60, 72, 54, rim);
    canvas.FillEllipse(cx, 60, 64, 46, Rgb8(200, 220, 230, 0.18f));
  }
  canvas.Line({164, 50}, {196, 50}, 6, rim);
  return canvas.ToPng(true);
}

// The names the goal list shows where they say more than the layer's own name. The words table
// beside the program is read first: a translation there wins over the packed one.
constexpr const char* Names[][2] = {{"fish hook", "fishing hook"}, {"bell", "ship's bell"}, {"thimble", "thimble"}};
constexpr const char* NameOverride[2] = {"thimble", "silver thimble"};

std::string WordsTable(const std::vector<std::pair<std::string, std::string>>& names) {
  return XmlDocument("Localisation", {}, [&](TZanXMLTag& root) {
    TZanXMLTag& entry = XmlChild(root, "Entry", {{"Name", BoatLayerFile.substr(0, BoatLayerFile.size() - 4)}});
    TZanXMLTag& hidden = XmlChild(entry, "Hidden");
    for (const auto& [origin, translation] : names)
      XmlChild(hidden, "Word", {{"Origin", origin}, {"Translation", translation}});
  });
}

std::string LayerFile() {
  return XmlDocument("Scene", {{"Name", "s0_2_1"}}, [](TZanXMLTag& root) {
    TZanXMLTag& layers = XmlChild(root, "Layers");
    TZanXMLTag& hidden = XmlChild(layers, "LayerSet", {{"Name", "Hidden"}});
    for (const Thing& thing : Things()) {
      XmlAttributes attributes = {{"Name", thing.Name},
                                  {"FileName", thing.Picture},
                                  {"Left", std::to_string(thing.Left)},
                                  {"Top", std::to_string(thing.Top)}};
      if (thing.Group != 0) attributes.push_back({"Group", std::to_string(thing.Group)});
      if (thing.ClickOnAlpha) attributes.push_back({"ClickOnAlpha", "True"});
      if (thing.Fly != nullptr) attributes.push_back({"FlyPicture", thing.Fly});
      XmlChild(hidden, "Layer", attributes);
    }
    TZanXMLTag& frames = XmlChild(layers, "LayerSet", {{"Name", "Frames"}});
    for (const Piece& piece : Pieces)
      XmlChild(frames, "Layer",
               {{"FileName", piece.Picture}, {"Left", std::to_string(piece.Left)}, {"Top", std::to_string(piece.Top)}});
  });
}

}  // namespace

void LayBrokenCharmInBoat(Canvas& floor) {
  for (const Piece& piece : Pieces) {
    const Canvas half = CharmPiece(piece.Mark);
    for (int32_t y = 0; y < PieceSize; ++y)
      for (int32_t x = 0; x < PieceSize; ++x) {
        Rgba colour = half.At(x, y);
        const float cover = colour.A;
        colour.A = 1;
        floor.Blend(piece.Left + x, piece.Top + y, colour, cover);
      }
  }
}

std::vector<std::string> BoatThingNames() {
  std::vector<std::string> names;
  for (const Thing& thing : Things()) names.push_back(thing.Name);
  return names;
}

void AddBoatGame(ContentSet& content) {
  content.Pack(BoatLayerFile, LayerFile());
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& [origin, translation] : Names) names.push_back({origin, translation});
  content.Pack("WordsLNG.xml", WordsTable(names));
  content.Beside("lng/WordsLNG.xml", WordsTable({{NameOverride[0], NameOverride[1]}}));
  for (const Thing& thing : Things()) content.Pack(thing.Picture, Painted(thing));
  Canvas fly(102, 96);
  Scissors(fly, 1.5f);
  content.Pack(ScissorsFly, fly.ToPng(true));
  for (const Piece& piece : Pieces) content.Pack(piece.Picture, CharmPiece(piece.Mark).ToPng(true));
  content.Pack("s0_2_1_Token.png", Token());
  content.Pack("HOQuestItemIcon.png", QuestIcon());
  content.Pack("GlassesFrame.png", GlassesFrame());
}
