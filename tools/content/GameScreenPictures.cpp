// The pictures of the scene screen the episode start loads: the inventory panel and its slot
// group brackets, the left panel, the hint and skip buttons with their meter layers, the
// companions' portraits, the letter counters' plate, the letter tile, the query signs, the big
// direction cursors of the hint and the hover ring.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/Canvas.h"
#include "content/Content.h"
#include "content/Typeface.h"

namespace {

const Rgba Gilt = Rgb8(168, 128, 76);
const Rgba DarkGilt = Rgb8(92, 70, 44);
const Rgba Body = Rgb8(26, 22, 38);
const Rgba Light = Rgb8(250, 226, 170);
const Rgba Shadow = Rgb8(8, 6, 14, 0.9f);

// A dark plate with a double gilt rim and a faint grain, the look of every panel of the screen.
void Plate(Canvas& canvas, float left, float top, float right, float bottom, float radius) {
  canvas.FillRoundRect(left, top, right, bottom, radius, DarkGilt);
  canvas.FillRoundRect(left + 2, top + 2, right - 2, bottom - 2, radius - 2, Gilt);
  canvas.FillRoundRect(left + 3, top + 3, right - 3, bottom - 3, radius - 3, Body);
  for (int32_t y = static_cast<int32_t>(top) + 3; y < bottom - 3; ++y) {
    for (int32_t x = static_cast<int32_t>(left) + 3; x < right - 3; ++x) {
      canvas.Blend(x, y, Rgb8(70, 60, 96), 0.3f * FractalNoise(static_cast<float>(x), static_cast<float>(y), 40, 3, 91));
    }
  }
}

// The panel the items lie on: eight sunk slots, one every 64 pixels from 14, their middles 37
// below the top, under a rim the pointer finds to pull it up.
std::string InventoryPanel() {
  Canvas canvas(544, 72);
  Plate(canvas, 0, 0, 544, 72, 12);
  for (int k = 0; k < 8; ++k) {
    const float left = 14.0f + 64 * k;
    canvas.FillRoundRect(left + 2, 7, left + 62, 67, 8, Rgb8(6, 5, 10, 0.85f));
    canvas.FillRoundRect(left + 3, 8, left + 61, 11, 3, Rgb8(0, 0, 0, 0.45f));
  }
  canvas.FillRoundRect(237, 1, 307, 4, 2, Rgb8(236, 196, 120, 0.8f));
  return canvas.ToPng(true);
}

// A goal panel of the hidden-object screens: sunk trays in the plate, [left, right) each and
// the panel's height, so nothing written or laid on the panel runs across an edge the way it
// would over the inventory's slots.
std::string GoalPanel(const std::vector<std::pair<float, float>>& trays) {
  Canvas canvas(544, 72);
  Plate(canvas, 0, 0, 544, 72, 12);
  for (const auto& [left, right] : trays) {
    canvas.FillRoundRect(left, 3, right, 70, 3, Rgb8(6, 5, 10, 0.85f));
    canvas.FillRoundRect(left + 1, 3, right - 1, 6, 2, Rgb8(0, 0, 0, 0.45f));
  }
  canvas.FillRoundRect(237, 1, 307, 4, 2, Rgb8(236, 196, 120, 0.8f));
  return canvas.ToPng(true);
}

// The names to find: a tray a pixel wider on each side than each column of names.
std::string FindListPanel() {
  std::vector<std::pair<float, float>> trays;
  for (int32_t k = 0; k < FindListColumns; ++k) {
    const int32_t left = FindListFirstColumn + FindListColumnPitch * k;
    trays.emplace_back(static_cast<float>(left - 1), static_cast<float>(left + FindListColumnWidth + 1));
  }
  return GoalPanel(trays);
}

// The pieces of a picture: one tray under their row, which the game spreads over the 530 pixels
// from x = 133 on the screen.
std::string PiecesPanel() { return GoalPanel({{133.0f - GoalPanelShift - 1, 133.0f + 530 - GoalPanelShift + 1}}); }

// The left panel beside the inventory; off, its lamp is dark (the prologue has no companions).
std::string LeftPanel(bool lit) {
  Canvas canvas(130, 90);
  Plate(canvas, 0, 0, 130, 90, 12);
  canvas.FillEllipse(65, 45, 26, 26, Rgb8(6, 5, 10, 0.85f));
  if (lit) canvas.Glow(65, 45, 26, Rgb8(255, 200, 120, 0.6f), 1.5f);
  return canvas.ToPng(true);
}

// The plate of the chapter's letter counters: the found count on its left, the needed count on
// its right and the slash between them that reads the two as one number of the other.
std::string LettersPlate() {
  Canvas canvas(LettersPlateWidth, LettersPlateHeight);
  const float w = static_cast<float>(LettersPlateWidth), h = static_cast<float>(LettersPlateHeight);
  Plate(canvas, 0, 0, w, h, 10);
  canvas.Line({w / 2 + 4, 10}, {w / 2 - 4, h - 10}, 2, Light);
  return canvas.ToPng(true);
}

// A bracket over a group of slots: left end, middle and right end.
std::string GroupBracket(bool leftEnd, bool rightEnd) {
  Canvas canvas(64, 8);
  canvas.FillRect(0, 0, 64, 2, Light);
  if (leftEnd) canvas.FillRect(0, 0, 2, 8, Light);
  if (rightEnd) canvas.FillRect(62, 0, 64, 8, Light);
  return canvas.ToPng(true);
}

// A question sign in a glyph of the serif face, rimmed so it reads on any picture.
std::string QuestionSign(const std::string& fontFolder, int size, int32_t width, int32_t height, bool disc) {
  Canvas canvas(width, height);
  if (disc) canvas.FillEllipse(width / 2.0f, height / 2.0f, width / 2.0f - 1, height / 2.0f - 1, Rgb8(30, 24, 40, 0.85f));
  const Typeface face(fontFolder, "DejaVuSerif-Bold.ttf", size);
  const Mask mask = face.Text("?");
  const int32_t x = (width - mask.Width) / 2, y = (height - mask.Height) / 2;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) canvas.DrawMask(mask, x + dx, y + dy, Shadow);
  canvas.DrawMask(mask, x, y, Light);
  return canvas.ToPng(true);
}

// The ink stroke that crosses out a found goal; drawn in part, so it runs the full width.
std::string CrossOut() {
  Canvas canvas(300, 4);
  for (int32_t x = 0; x < 300; ++x) {
    const float wave = 1.5f + 0.6f * std::sin(x * 0.09f);
    canvas.FillRect(static_cast<float>(x), wave - 1, x + 1.0f, wave + 1.5f, Rgb8(200, 40, 30, 0.9f));
  }
  return canvas.ToPng(true);
}

// A meter button: the empty layer, the full (green) layer the charge uncovers from the left,
// and the charged look under the pointer.
enum class MeterLook { Empty, Full, Charged };

std::string MeterButton(const std::string& fontFolder, int32_t width, int32_t height, const std::string& caption,
                        MeterLook look) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.FillRoundRect(0, 0, w, h, h / 2, look == MeterLook::Charged ? Rgb8(236, 190, 112) : Gilt);
  const Rgba fill = look == MeterLook::Empty ? Rgb8(40, 34, 52) : look == MeterLook::Full ? Rgb8(46, 112, 64) : Rgb8(70, 150, 86);
  canvas.FillRoundRect(2, 2, w - 2, h - 2, h / 2 - 2, fill);
  canvas.FillRoundRect(6, 4, w - 6, h / 2 - 1, h / 4, Rgb8(255, 255, 255, 0.12f));
  const Typeface face(fontFolder, "DejaVuSerif-Bold.ttf", static_cast<int>(h * 0.45f));
  const Mask mask = face.Text(caption);
  const int32_t x = (width - mask.Width) / 2, y = (height - mask.Height) / 2;
  canvas.DrawMask(mask, x + 1, y + 1, Shadow);
  canvas.DrawMask(mask, x, y, look == MeterLook::Empty ? Rgb8(150, 140, 160) : Light);
  return canvas.ToPng(true);
}

// A companion's portrait in an oval frame: head and shoulders in silhouette against a warm
// glow; hair decides who it is. Victor, who speaks in every scene of the prologue, is painted as
// the far shore shows him.
enum class Companion { Masha, MashaSad, MashaDark, Victor };

// Victor's head and shoulders: the broad hat, the bearded face, the red scarf and the long coat.
void PaintVictor(Canvas& canvas) {
  const Rgba coat = Rgb8(64, 50, 42), hat = Rgb8(34, 27, 25), skin = Rgb8(212, 168, 134), beard = Rgb8(74, 52, 40);
  canvas.FillEllipse(30, 70, 23, 15, coat);
  canvas.FillPolygon({{24, 56}, {30, 70}, {36, 56}}, Rgb8(40, 31, 27));  // the lapels' shadow
  canvas.FillRect(26, 44, 34, 52, Rgb8(176, 132, 104));                   // the neck
  canvas.FillEllipse(30, 36, 9, 11, skin);
  canvas.FillEllipse(30, 44, 8.5f, 5.5f, beard);
  canvas.FillEllipse(30, 41, 5, 1.6f, beard);  // the moustache
  for (const float x : {26.5f, 33.5f}) canvas.FillEllipse(x, 34.5f, 1.3f, 1.1f, Rgb8(30, 22, 20));
  canvas.FillEllipse(30, 54, 11, 3.5f, Rgb8(156, 34, 30));  // the scarf, one end hanging
  canvas.FillRect(32, 54, 36, 66, Rgb8(140, 30, 28));
  canvas.FillEllipse(30, 26, 18, 3.5f, hat);  // the brim, then the crown and its band
  canvas.FillRoundRect(20, 11, 40, 26, 3, hat);
  canvas.FillRect(20, 22, 40, 24.5f, Rgb8(96, 66, 44));
}

std::string Portrait(Companion who) {
  Canvas canvas(60, 76);
  canvas.FillEllipse(30, 38, 29, 37, Gilt);
  canvas.FillEllipse(30, 38, 27, 35, who == Companion::MashaDark ? Rgb8(30, 26, 40) : Rgb8(92, 64, 50));
  canvas.Glow(30, 30, 26, Rgb8(255, 200, 140, who == Companion::MashaDark ? 0.1f : 0.45f), 1.5f);
  if (who == Companion::Victor) {
    PaintVictor(canvas);
    return canvas.ToPng(true);
  }
  const Rgba figure = Rgb8(16, 12, 20);
  canvas.FillEllipse(30, 66, 20, 14, figure);  // shoulders
  canvas.FillEllipse(30, 34, 10, 12, figure);  // head
  canvas.FillEllipse(30, 40, 14, 18, figure);  // long hair
  if (who == Companion::MashaSad) canvas.FillRect(26, 43, 34, 44, Rgb8(160, 120, 110));
  return canvas.ToPng(true);
}

// A letter tile of the tattoo scroll, also the pad of a letter hidden in a scene: a dark face
// inside a pale rim, for the letter font's white letters to stand out on.
std::string LetterTile() {
  Canvas canvas(36, 40);
  canvas.FillRoundRect(0, 0, 36, 40, 5, Rgb8(200, 170, 120));
  canvas.FillRoundRect(2, 2, 34, 38, 4, Rgb8(66, 46, 30));
  for (int32_t y = 2; y < 38; ++y)
    for (int32_t x = 2; x < 34; ++x)
      canvas.Blend(x, y, Rgb8(96, 68, 42), 0.5f * FractalNoise(static_cast<float>(x), static_cast<float>(y), 12, 2, 93));
  return canvas.ToPng(true);
}

// A slot of the tattoo scroll: a shallow hollow a tile fits in; its width spaces the slots. The
// game copies it onto the scroll without its alpha, so every pixel of it is solid: a transparent
// corner would come out as a black mark.
std::string LetterSlot() {
  Canvas canvas(38, 42, Rgb8(84, 60, 38));
  canvas.FillRect(2, 2, 36, 40, Rgb8(132, 104, 70));
  canvas.FillRect(2, 2, 36, 5, Rgb8(110, 84, 56));  // the shade under the hollow's upper lip
  return canvas.ToPng(true);
}

// The hint's big direction cursor: a brass arrow pointing the way (0 up, 1 left, 2 down, 3 right).
std::string BigArrow(int direction) {
  Canvas canvas(48, 48);
  const std::vector<PointF> up = {{24, 2}, {44, 24}, {32, 24}, {32, 46}, {16, 46}, {16, 24}, {4, 24}};
  const float turn = direction * 1.5707964f;
  std::vector<PointF> shape;
  for (const PointF& p : up) {
    const float x = p.X - 24, y = p.Y - 24;
    // Counter-clockwise on screen: up, left, down, right.
    shape.push_back({24 + x * std::cos(turn) + y * std::sin(turn), 24 - x * std::sin(turn) + y * std::cos(turn)});
  }
  std::vector<PointF> rim = shape;
  for (PointF& p : rim) p = {24 + (p.X - 24) * 1.08f, 24 + (p.Y - 24) * 1.08f};
  canvas.FillPolygon(rim, Rgb8(20, 14, 10, 0.9f));
  canvas.FillPolygon(shape, Rgb8(236, 190, 112));
  return canvas.ToPng(true);
}

// A soft ring of light round what lies under the pointer.
std::string HoverRing() {
  Canvas canvas(30, 30);
  canvas.Glow(15, 15, 15, Rgb8(255, 230, 170, 0.7f), 1.2f);
  canvas.FillEllipse(15, 15, 9, 9, Rgb8(0, 0, 0, 0));
  return canvas.ToPng(true);
}

// The small picture buttons: a gilt disc with a sign, lit under the pointer, sunk when pressed.
enum class Sign { Close, Book, Scroll, Glasses, Left, Right, Up, Down };
enum class Look { Normal, On, Down };

std::string SignButton(Sign sign, int32_t width, int32_t height, Look look) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height), r = std::min(w, h) / 2;
  canvas.FillRoundRect(0, 0, w, h, r, look == Look::On ? Rgb8(236, 190, 112) : Gilt);
  const Rgba face = look == Look::Down ? Rgb8(20, 16, 28) : Body;
  canvas.FillRoundRect(2, 2, w - 2, h - 2, r - 2, face);
  if (look == Look::On) canvas.Glow(w / 2, h / 2, r, Rgb8(255, 210, 140, 0.3f), 1.5f);
  const Rgba ink = look == Look::On ? Rgb8(255, 236, 190) : Light;
  const float cx = w / 2, cy = h / 2 + (look == Look::Down ? 1 : 0), s = r * 0.5f;
  switch (sign) {
    case Sign::Close:
      canvas.Line({cx - s, cy - s}, {cx + s, cy + s}, 3, ink);
      canvas.Line({cx - s, cy + s}, {cx + s, cy - s}, 3, ink);
      break;
    case Sign::Book:
      canvas.FillRect(cx - s * 1.2f, cy - s, cx - 1, cy + s, ink);
      canvas.FillRect(cx + 1, cy - s, cx + s * 1.2f, cy + s, ink);
      canvas.FillRect(cx - 1, cy - s, cx + 1, cy + s, Body);
      break;
    case Sign::Scroll:
      canvas.FillRect(cx - s, cy - s * 0.8f, cx + s, cy + s * 0.8f, ink);
      canvas.FillEllipse(cx - s, cy, 3, s * 0.9f, Gilt);
      canvas.FillEllipse(cx + s, cy, 3, s * 0.9f, Gilt);
      break;
    case Sign::Glasses:
      for (const float side : {-1.0f, 1.0f}) {
        const float lens = cx + side * s * 1.4f;
        canvas.FillEllipse(lens, cy, s, s * 0.85f, ink);
        canvas.FillEllipse(lens, cy, s - 2.5f, s * 0.85f - 2.5f, face);
        canvas.Line({lens + side * s, cy - 2}, {lens + side * s * 1.9f, cy - s * 0.6f}, 2, ink);
      }
      canvas.Line({cx - s * 0.45f, cy - 2}, {cx + s * 0.45f, cy - 2}, 2, ink);
      break;
    case Sign::Left: canvas.FillPolygon({{cx + s * 0.6f, cy - s}, {cx - s * 0.7f, cy}, {cx + s * 0.6f, cy + s}}, ink); break;
    case Sign::Right: canvas.FillPolygon({{cx - s * 0.6f, cy - s}, {cx + s * 0.7f, cy}, {cx - s * 0.6f, cy + s}}, ink); break;
    case Sign::Up: canvas.FillPolygon({{cx - s, cy + s * 0.5f}, {cx, cy - s * 0.6f}, {cx + s, cy + s * 0.5f}}, ink); break;
    case Sign::Down: canvas.FillPolygon({{cx - s, cy - s * 0.5f}, {cx, cy + s * 0.6f}, {cx + s, cy - s * 0.5f}}, ink); break;
  }
  return canvas.ToPng(true);
}

void AddSignButton(ContentSet& content, const std::string& name, Sign sign, int32_t width, int32_t height) {
  content.Pack(name + ".png", SignButton(sign, width, height, Look::Normal));
  content.Pack(name + "On.png", SignButton(sign, width, height, Look::On));
  content.Pack(name + "Down.png", SignButton(sign, width, height, Look::Down));
}

}  // namespace

// The box behind a caption or a hint, and the two speech bubbles whose tails point to the side
// the speaker stands on.
std::string CaptionBox(int32_t width, int32_t height, int tail) {
  Canvas canvas(width, height);
  const float bottom = tail == 0 ? static_cast<float>(height) : height - 14.0f;
  Plate(canvas, 0, 0, static_cast<float>(width), bottom, 10);
  if (tail != 0) {
    const float x = tail < 0 ? 40.0f : width - 40.0f;
    canvas.FillPolygon({{x - 10, bottom - 3}, {x + tail * 14.0f, static_cast<float>(height)}, {x + 10, bottom - 3}}, Body);
  }
  return canvas.ToPng(true);
}

void AddGameScreenPictures(ContentSet& content, const std::string& fontFolder) {
  content.Pack("HintWindow.png", CaptionBox(320, 90, 0));
  // The task list's box, drawn by its corners at the size of its lines.
  content.Pack("TaskBox.png", CaptionBox(520, 340, 0));
  // A bubble beside a speaker lays its words out 320 wide, 20 in from its left edge on the left
  // side and 45 on the right: its picture is wider by that and a margin.
  content.Pack("TalkBubbleLeft.png", CaptionBox(360, 110, -1));
  content.Pack("TalkBubbleRight.png", CaptionBox(380, 110, 1));
  content.Pack("InventoryPanel.png", InventoryPanel());
  content.Pack("FindListPanel.png", FindListPanel());
  content.Pack("PiecesPanel.png", PiecesPanel());
  content.Pack("GamePanelLeftOff.png", LeftPanel(false));
  content.Pack("GamePanelLeft.png", LeftPanel(true));
  content.Pack("LettersPlate.png", LettersPlate());
  content.Pack("InventoryGroupLeft.png", GroupBracket(true, false));
  content.Pack("InventoryGroupCenter.png", GroupBracket(false, false));
  content.Pack("InventoryGroupRight.png", GroupBracket(false, true));
  content.Pack("InventoryQuestion.png", QuestionSign(fontFolder, 26, 28, 36, false));
  content.Pack("Query.png", QuestionSign(fontFolder, 16, 24, 24, true));
  content.Pack("Line_crossout.png", CrossOut());
  const struct {
    const char* Name;
    int32_t Width, Height;
    const char* Caption;
  } meters[] = {{"PanelHelpButton", 86, 35, "Hint"}, {"SkipButton", 124, 41, "Skip"}};
  for (const auto& m : meters) {
    const std::string name = m.Name;
    content.Pack(name + ".png", MeterButton(fontFolder, m.Width, m.Height, m.Caption, MeterLook::Empty));
    content.Pack(name + "Green.png", MeterButton(fontFolder, m.Width, m.Height, m.Caption, MeterLook::Full));
    content.Pack(name + "On.png", MeterButton(fontFolder, m.Width, m.Height, m.Caption, MeterLook::Charged));
  }
  content.Pack("MashaInGame.png", Portrait(Companion::Masha));
  content.Pack("Masha2InGame.png", Portrait(Companion::MashaSad));
  content.Pack("Masha3InGame.png", Portrait(Companion::MashaDark));
  content.Pack("VictorInGame.png", Portrait(Companion::Victor));
  content.Pack("CharBackScreen.png", LetterTile());
  content.Pack("LetterPad.png", LetterTile());
  content.Pack("LetterPad2.png", LetterSlot());
  const char* const arrows[] = {"CursorUp.png", "CursorLeft.png", "CursorDown.png", "CursorRight.png"};
  for (int direction = 0; direction < 4; ++direction) content.Pack(arrows[direction], BigArrow(direction));
  content.Pack("s2_8_CursorOn.png", HoverRing());
  AddSignButton(content, "CloseButton", Sign::Close, 40, 40);
  AddSignButton(content, "BookButton", Sign::Book, 52, 52);
  AddSignButton(content, "ScrollButton", Sign::Scroll, 52, 52);
  AddSignButton(content, "GlassesButton", Sign::Glasses, 120, 40);
  AddSignButton(content, "PanelArrowLeft", Sign::Left, 28, 28);
  AddSignButton(content, "PanelArrowRight", Sign::Right, 28, 28);
  AddSignButton(content, "PanelArrowUp", Sign::Up, 28, 20);
  AddSignButton(content, "PanelArrowDown", Sign::Down, 28, 20);
}
