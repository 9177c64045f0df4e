// The painted pictures: the title (a manor above an inky marsh at dusk), the studio splash,
// the loading screen and its bar, the chapter card, window panels and three-state buttons.
#include <cmath>

#include "content/Content.h"
#include "content/Landscape.h"
#include "content/Typeface.h"

namespace {

constexpr int JpegQuality = 88;

const Rgba WindowGold = Rgb8(255, 196, 104);
const Rgba Ink = Rgb8(14, 12, 22);

void Caption(Canvas& canvas, const Typeface& face, const std::string& text, int32_t centreY, const Rgba& colour,
             const Rgba& shadow = {0, 0, 0, 0.6f}) {
  const Mask mask = face.Text(text);
  const int32_t x = (canvas.Width() - mask.Width) / 2, y = centreY - mask.Height / 2;
  canvas.DrawMask(mask, x + 2, y + 2, shadow);
  canvas.DrawMask(mask, x, y, colour);
}

// The title's water: the sky mirrored, and the manor's window lights trailing down it.
void Marsh(Canvas& canvas, float horizonY) {
  Water(canvas, horizonY);
  const float lights[] = {310, 334, 424, 448, 276, 466};
  for (const float x : lights) {
    for (int32_t y = static_cast<int32_t>(horizonY) + 4; y < horizonY + 90; y += 3) {
      const float fade = 1 - (y - horizonY) / 90;
      canvas.FillRect(x + std::sin(y * 0.7f) * 2, static_cast<float>(y), x + 5 + std::sin(y * 0.7f) * 2, y + 1.5f,
                      {WindowGold.R, WindowGold.G, WindowGold.B, 0.35f * fade});
    }
  }
}

void Tower(Canvas& canvas, float left, float right, float top, float base, const Rgba& colour) {
  canvas.FillRect(left, top, right, base, colour);
  const float middle = (left + right) / 2;
  canvas.FillPolygon({{left - 4, top}, {middle, top - (right - left) * 1.6f}, {right + 4, top}}, colour);
}

void LitWindow(Canvas& canvas, float x, float y, float width, float height) {
  canvas.Glow(x + width / 2, y + height / 2, width * 2.5f, {WindowGold.R, WindowGold.G, WindowGold.B, 0.35f});
  canvas.FillRect(x, y, x + width, y + height, WindowGold);
}

void Manor(Canvas& canvas, const Rgba& colour) {
  // The hill it stands on, then the house: a long hall, a gabled wing and three towers.
  canvas.FillPolygon({{150, 372}, {250, 300}, {330, 262}, {450, 258}, {540, 300}, {640, 372}}, colour);
  canvas.FillRect(290, 200, 470, 268, colour);
  canvas.FillPolygon({{282, 202}, {380, 160}, {478, 202}}, colour);
  Tower(canvas, 262, 296, 176, 268, colour);
  Tower(canvas, 452, 480, 190, 268, colour);
  Tower(canvas, 366, 392, 128, 170, colour);
  canvas.FillRect(318, 170, 328, 190, colour);  // chimneys
  canvas.FillRect(428, 176, 436, 196, colour);
  const float windows[][2] = {{306, 214}, {330, 214}, {420, 214}, {444, 214}, {306, 240}, {444, 240}, {272, 200}, {462, 212}};
  for (const auto& w : windows) LitWindow(canvas, w[0], w[1], 8, 12);
  LitWindow(canvas, 374, 146, 8, 10);
}

std::string Title() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  constexpr float HorizonY = 372;
  Sky(canvas, HorizonY / ScreenHeight);
  canvas.FillPolygon(Ridge(350, 60, 220, 5, HorizonY), Rgb8(58, 36, 70));
  canvas.FillPolygon(Ridge(366, 30, 90, 6, HorizonY), Rgb8(38, 26, 50));
  Manor(canvas, Ink);
  Marsh(canvas, HorizonY);
  Mist(canvas, HorizonY + 6, 40, 0.45f);
  Reeds(canvas, 41, Rgb8(8, 8, 12));
  canvas.Grain(0.05f, 3);
  return canvas.ToJpeg(JpegQuality);
}

std::string Splash(const std::string& fontFolder) {
  Canvas canvas(ScreenWidth, ScreenHeight, Rgb8(4, 4, 8));
  canvas.Glow(400, 250, 190, Rgb8(120, 130, 170, 0.35f), 1.2f);
  canvas.FillEllipse(400, 250, 92, 92, Rgb8(214, 214, 226));
  // A corvid on the wing across the moon: body, tail and two swept wings.
  const Rgba bird = Rgb8(8, 8, 14);
  canvas.FillPolygon({{330, 262}, {372, 246}, {420, 240}, {452, 230}, {470, 236}, {452, 248}, {420, 262}, {376, 270}}, bird);
  canvas.FillPolygon({{330, 262}, {300, 250}, {306, 266}, {296, 278}, {334, 270}}, bird);
  canvas.FillPolygon({{378, 250}, {352, 196}, {330, 170}, {372, 186}, {408, 216}, {420, 242}}, bird);
  canvas.FillPolygon({{388, 262}, {404, 312}, {430, 340}, {432, 300}, {420, 258}}, bird);
  const Typeface name(fontFolder, "DejaVuSerif-Bold.ttf", 60);
  Caption(canvas, name, "Corvidane", 440, Rgb8(226, 222, 236));
  const Typeface small(fontFolder, "DejaVuSerif.ttf", 20);
  Caption(canvas, small, "presents", 500, Rgb8(150, 150, 170));
  return canvas.ToJpeg(JpegQuality);
}

std::string LoadingScreen(const std::string& fontFolder) {
  Canvas canvas(ScreenWidth, ScreenHeight);
  InkWash(canvas, Rgb8(8, 8, 16), Rgb8(44, 34, 62), 51);
  Vignette(canvas, 0.8f);
  // The name lies where and as the title shows it, so the cross-fade into the title shows one name.
  const Typeface title(fontFolder, "DejaVuSerif-Bold.ttf", 58);
  Caption(canvas, title, "Gloamcrest: Inkmire", 62, Rgb8(240, 204, 128));
  // The trough the bar's sixteen cells fill, from (240, 518) in steps of 20.
  canvas.FillRoundRect(232, 510, 568, 540, 8, Rgb8(6, 6, 10, 0.85f));
  canvas.FillRoundRect(232, 510, 568, 512, 1, Rgb8(120, 96, 64, 0.8f));
  canvas.Grain(0.04f, 52);
  return canvas.ToJpeg(JpegQuality);
}

std::string LoadingBar() {
  Canvas canvas(18, 14);
  canvas.FillRoundRect(1, 1, 17, 13, 3, Rgb8(232, 164, 72));
  canvas.FillRoundRect(3, 2, 15, 6, 2, Rgb8(255, 230, 170, 0.7f));
  return canvas.ToPng(true);
}

std::string ChapterCard(const std::string& fontFolder, const std::string& title, const std::string& subtitle, uint32_t seed) {
  Canvas canvas(ScreenWidth, ScreenHeight);
  InkWash(canvas, Rgb8(36, 26, 18), Rgb8(96, 74, 50), seed);
  Vignette(canvas, 0.9f);
  canvas.FillRect(250, 330, 550, 332, Rgb8(220, 180, 120, 0.8f));
  const Typeface big(fontFolder, "DejaVuSerif-Bold.ttf", 64);
  Caption(canvas, big, title, 270, Rgb8(240, 214, 160));
  const Typeface small(fontFolder, "DejaVuSerif.ttf", 28);
  Caption(canvas, small, subtitle, 375, Rgb8(214, 190, 150));
  canvas.Grain(0.05f, seed + 1);
  return canvas.ToJpeg(JpegQuality);
}

// A framed window panel: dark body, double gilt border, a faint wash of noise.
std::string Panel(int32_t width, int32_t height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.FillRoundRect(0, 0, w, h, 16, Rgb8(92, 70, 44));
  canvas.FillRoundRect(4, 4, w - 4, h - 4, 12, Rgb8(24, 20, 34));
  canvas.FillRoundRect(9, 9, w - 9, h - 9, 9, Rgb8(168, 128, 76));
  canvas.FillRoundRect(10, 10, w - 10, h - 10, 8, Rgb8(30, 26, 44));
  for (int32_t y = 10; y < height - 10; ++y) {
    for (int32_t x = 10; x < width - 10; ++x) {
      canvas.Blend(x, y, Rgb8(70, 60, 96), 0.35f * FractalNoise(static_cast<float>(x), static_cast<float>(y), 60, 3, 71));
    }
  }
  return canvas.ToPng(true);
}

// A sunk well inside a window: darker than the panel, with a thin gilt rim.
std::string Well(int32_t width, int32_t height, float radius) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.FillRoundRect(0, 0, w, h, radius, Rgb8(120, 92, 56, 0.9f));
  canvas.FillRoundRect(1, 1, w - 1, h - 1, radius - 1, Rgb8(10, 8, 16, 0.92f));
  canvas.FillRoundRect(2, 2, w - 2, 5, 2, Rgb8(0, 0, 0, 0.5f));  // the inner shadow under the rim
  return canvas.ToPng(true);
}

// The caret of a name field.
std::string Caret() {
  Canvas canvas(2, 24, Rgb8(250, 226, 170));
  return canvas.ToPng(true);
}

// The chosen row of a list: a soft gilt band, brightest in the middle.
std::string RowCursor(int32_t width, int32_t height) {
  Canvas canvas(width, height);
  for (int32_t y = 0; y < height; ++y) {
    const float middle = 1 - std::fabs(y - height / 2.0f) / (height / 2.0f);
    for (int32_t x = 0; x < width; ++x) canvas.At(x, y) = Rgb8(214, 160, 84, 0.25f + 0.3f * middle);
  }
  canvas.FillRect(0, 0, static_cast<float>(width), 1, Rgb8(236, 196, 120, 0.8f));
  canvas.FillRect(0, height - 1.0f, static_cast<float>(width), static_cast<float>(height), Rgb8(236, 196, 120, 0.8f));
  return canvas.ToPng(true);
}

// The screen behind the high-score table: the panel's body and border over the whole screen.
std::string ScoreScreen() {
  Canvas canvas(800, 600, Rgb8(18, 15, 26));
  canvas.FillRoundRect(14, 14, 786, 586, 18, Rgb8(92, 70, 44));
  canvas.FillRoundRect(18, 18, 782, 582, 14, Rgb8(24, 20, 34));
  canvas.FillRoundRect(24, 24, 776, 576, 11, Rgb8(168, 128, 76));
  canvas.FillRoundRect(25, 25, 775, 575, 10, Rgb8(30, 26, 44));
  for (int32_t y = 25; y < 575; ++y) {
    for (int32_t x = 25; x < 775; ++x) {
      canvas.Blend(x, y, Rgb8(70, 60, 96), 0.35f * FractalNoise(static_cast<float>(x), static_cast<float>(y), 80, 3, 73));
    }
  }
  canvas.Glow(400, 40, 360, Rgb8(236, 196, 120, 0.10f), 1.5f);
  return canvas.ToJpeg(JpegQuality);
}

// Every other row of the score table lies on a faint band.
std::string RowBand(int32_t width, int32_t height) {
  Canvas canvas(width, height);
  canvas.FillRoundRect(0, 1, static_cast<float>(width), height - 1.0f, 5, Rgb8(120, 100, 150, 0.22f));
  return canvas.ToPng(true);
}

// A slider's thumb: a gilt knob, brighter under the pointer.
std::string Thumb(int32_t width, int32_t height, bool lit) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  canvas.FillRoundRect(0, 0, w, h, 4, lit ? Rgb8(250, 214, 140) : Rgb8(196, 150, 88));
  canvas.FillRoundRect(2, 2, w - 2, h - 2, 3, lit ? Rgb8(160, 118, 70) : Rgb8(110, 80, 50));
  canvas.FillRect(w / 2 - 1, 5, w / 2 + 1, h - 5, Rgb8(236, 196, 120, 0.8f));
  return canvas.ToPng(true);
}

// A check box, empty or ticked; with round set, a radio button.
std::string Box(bool ticked, bool round) {
  Canvas canvas(24, 24);
  if (round) {
    canvas.FillEllipse(12, 12, 11, 11, Rgb8(150, 112, 66));
    canvas.FillEllipse(12, 12, 9.5f, 9.5f, Rgb8(10, 8, 16));
    if (ticked) canvas.FillEllipse(12, 12, 5, 5, Rgb8(250, 214, 140));
  } else {
    canvas.FillRoundRect(1, 1, 23, 23, 4, Rgb8(150, 112, 66));
    canvas.FillRoundRect(3, 3, 21, 21, 3, Rgb8(10, 8, 16));
    if (ticked) {
      canvas.Line({6.5f, 12.5f}, {10.5f, 17}, 3, Rgb8(250, 214, 140));
      canvas.Line({10.5f, 17}, {18, 6.5f}, 3, Rgb8(250, 214, 140));
    }
  }
  return canvas.ToPng(true);
}

enum class ButtonState { Normal, On, Down };

std::string Button(int32_t width, int32_t height, ButtonState state) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height), r = h / 2 - 2;
  const Rgba rim = state == ButtonState::On ? Rgb8(236, 190, 112) : Rgb8(150, 112, 66);
  const Rgba top = state == ButtonState::Down ? Rgb8(40, 30, 26) : state == ButtonState::On ? Rgb8(104, 74, 52) : Rgb8(78, 56, 42);
  const Rgba bottom = state == ButtonState::Down ? Rgb8(66, 48, 38) : Rgb8(34, 24, 20);
  canvas.FillRoundRect(0, 0, w, h, r + 2, rim);
  // A vertical sheen inside the rim; pressed, it turns over so the button looks sunk.
  Canvas face(width, height);
  face.FillRoundRect(2, 2, w - 2, h - 2, r, {1, 1, 1, 1});
  for (int32_t y = 0; y < height; ++y) {
    const Rgba colour = Mix(top, bottom, static_cast<float>(y) / height);
    for (int32_t x = 0; x < width; ++x) canvas.Blend(x, y, colour, face.At(x, y).A);
  }
  if (state == ButtonState::On) canvas.Glow(w / 2, h / 2, w / 2, Rgb8(255, 210, 140, 0.25f), 1.5f);
  return canvas.ToPng(true);
}

void AddButton(ContentSet& content, const std::string& name, int32_t width, int32_t height) {
  content.Pack(name + ".png", Button(width, height, ButtonState::Normal));
  content.Pack(name + "On.png", Button(width, height, ButtonState::On));
  content.Pack(name + "Down.png", Button(width, height, ButtonState::Down));
}

}  // namespace

void AddPictures(ContentSet& content, const std::string& fontFolder) {
  content.Beside("CorvidaneSplash.jpg", Splash(fontFolder));
  content.Pack("Title.jpg", Title());
  content.Pack("WLoading.jpg", LoadingScreen(fontFolder));
  content.Pack("LoadingBar.png", LoadingBar());
  content.Pack("Chapter0.jpg", ChapterCard(fontFolder, "Prologue", "Dusk over the Inkmire", 61));
  content.Pack("Chapter1.jpg", ChapterCard(fontFolder, "Chapter One", "The house on the hill", 63));
  content.Pack("MessageWindow.png", Panel(420, 260));
  // The score window's notices, each of its frame's size: a larger plate reached down over the
  // world view's buttons under it.
  content.Pack("ScoreConnecting.png", Panel(420, 100));
  content.Pack("ScoreNotice.png", Panel(420, 160));
  content.Pack("WMessage.png", Panel(520, 320));
  content.Pack("WLarge.png", Panel(560, 440));
  content.Pack("EditField.png", Well(300, 36, 6));
  // Behind the top caption: wider than its 720-pixel line, centred under it.
  content.Pack("TopStrip.png", Well(740, 40, 8));
  content.Pack("EditCaret.png", Caret());
  content.Pack("GridBack.png", Well(300, 256, 8));
  content.Pack("GridCursor.png", RowCursor(296, 28));
  content.Pack("GridScrollTrack.png", Well(16, 248, 6));
  // The options and the high-score table.
  content.Pack("SliderTrack.png", Well(300, 12, 5));
  content.Pack("SliderThumb.png", Thumb(16, 26, false));
  content.Pack("SliderThumbOn.png", Thumb(16, 26, true));
  content.Pack("ScrollTrack.png", Well(16, 338, 6));
  content.Pack("ScrollThumb.png", Thumb(16, 40, false));
  content.Pack("ScrollThumbOn.png", Thumb(16, 40, true));
  content.Pack("CheckBox.png", Box(false, false));
  content.Pack("CheckBoxOn.png", Box(true, false));
  content.Pack("Radio.png", Box(false, true));
  content.Pack("RadioOn.png", Box(true, true));
  content.Pack("MemoField.png", Well(400, 84, 6));
  content.Pack("ScreenWindow.jpg", ScoreScreen());
  content.Pack("ScoreGridBack.png", Well(540, 346, 8));
  content.Pack("GridTextPad.png", RowBand(70, 26));
  content.Pack("GridTextPadLong.png", RowBand(532, 26));
  AddButton(content, "LongButton", 240, 48);
  AddButton(content, "Button", 160, 44);
  AddButton(content, "BNormal", 120, 36);
}
