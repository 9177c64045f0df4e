// The first chapter as far as the prologue leads: its one scene, the manor's courtyard by
// night, which holds nothing yet and so is finished as soon as it is entered, and the pictures
// the chapter's start prepares for the games it will hold (the monitor's recording and its
// noise, the folder and the ropes, the planks, the well's rope and the flashlight's cellar).
#include <cmath>

#include "content/Content.h"
#include "content/ContentXml.h"
#include "content/EffectFile.h"
#include "content/Landscape.h"
#include "core/ZanParser.h"

namespace {

constexpr int JpegQuality = 84;

std::string Point(float x, float y) {
  return std::to_string(static_cast<int32_t>(std::lround(x))) + "," +
         std::to_string(static_cast<int32_t>(std::lround(y)));
}

// "(x,y)..." of the points, as an entry's outline.
std::string Outline(const std::vector<PointF>& points) {
  std::string text;
  for (const PointF& p : points) text += "(" + Point(p.X, p.Y) + ")";
  return text;
}

// A still of the monitor's recording: a dim room with one shape in it.
std::string Still(uint32_t seed) {
  Canvas canvas(ScreenWidth, ScreenHeight);
  InkWash(canvas, Rgb8(20, 26, 24), Rgb8(70, 90, 80), seed);
  canvas.FillRoundRect(300, 180, 500, 460, 20, Rgb8(16, 20, 18, 0.8f));
  Vignette(canvas, 0.8f);
  return canvas.ToJpeg(70);
}

// The recording's noise between its stills: coarse grey snow.
std::string Snow(uint32_t seed) {
  Canvas canvas(ScreenWidth, ScreenHeight);
  ContentRandom random(seed);
  for (int32_t y = 0; y < ScreenHeight; y += 6)
    for (int32_t x = 0; x < ScreenWidth; x += 6) {
      const int grey = static_cast<int>(random.Range(30, 200));
      canvas.FillRect(static_cast<float>(x), static_cast<float>(y), x + 6.0f, y + 6.0f, Rgb8(grey, grey, grey));
    }
  return canvas.ToJpeg(40);
}

std::string Flat(int32_t width, int32_t height, const Rgba& colour, bool withAlpha) {
  Canvas canvas(width, height, colour);
  canvas.Grain(0.05f, static_cast<uint32_t>(width * 31 + height));
  return withAlpha ? canvas.ToPng(true) : canvas.ToJpeg(JpegQuality);
}

// A round light that fades to nothing at its rim.
std::string Light(int32_t width, int32_t height) {
  Canvas canvas(width, height);
  canvas.Glow(width / 2.0f, height / 2.0f, std::min(width, height) / 2.0f, Rgb8(255, 250, 230), 1.6f);
  return canvas.ToPng(true);
}

std::string Rope(bool up) {
  Canvas canvas(24, 200);
  for (int32_t y = 0; y < 200; y += 8)
    canvas.Line({up ? 8.0f : 16.0f, static_cast<float>(y)}, {up ? 16.0f : 8.0f, y + 8.0f}, 5, Rgb8(170, 142, 96));
  return canvas.ToPng(true);
}

// The cellar of the flashlight game: its dark picture, its lit one, and the bumps the light
// catches on the walls.
std::string Cellar(bool lit) {
  Canvas canvas(ScreenWidth, ScreenHeight);
  InkWash(canvas, lit ? Rgb8(60, 50, 40) : Rgb8(10, 8, 8), lit ? Rgb8(140, 120, 90) : Rgb8(30, 26, 22), 911);
  return canvas.ToJpeg(JpegQuality);
}

std::string Bumps() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  canvas.Paint([](int32_t x, int32_t y) {
    const float n = FractalNoise(static_cast<float>(x), static_cast<float>(y), 48, 2, 921);
    return Rgb8(static_cast<int>(90 + 80 * n), static_cast<int>(90 + 80 * n), static_cast<int>(90 + 80 * n));
  });
  return canvas.ToPng(false);
}

std::string ScrollGlint() {
  EffectFile effect("PanelScrollValyaetsa");
  effect.Fixed("FAt", 768, 456);
  effect.Path("FRoll", 1, "Set Linear; Path (0) \"0.4\" -- (1) \"0.6\" -- (0); Ending Stop (0);");
  effect.Particle("Glint", {{"Position", 2, "MAt"}, {"Alpha", 1, "MRoll"}});
  effect.System("Glint", "Glint", {{"InitParticles", "1"}, {"Resource", "s0_Glint.png"}, {"OutputMode", "1"}});
  return effect.Xml();
}

}  // namespace

std::vector<std::string> ChapterOneEffectFiles() { return {"efPanelScrollValyaetsa.xml"}; }

void AddChapterOne(ContentSet& content) {
  // The content ends here: the door and the well answer a click and say so, in the tale's words.
  content.Pack("Level1_s1_4.xml", XmlDocument("Scene", {{"ID", "s1_4"}, {"Back", "s1_4.jpg"}}, [](TZanXMLTag& scene) {
                 TZanXMLTag& pictures = XmlChild(scene, "Pictures");
                 XmlChild(pictures, "Picture",
                          {{"ItemsID", "Pict_S1_4_Door"},
                           {"Poligon1", "(360,300)(440,300)(440,420)(360,420)"},
                           {"CaptionID", "RSGameConstants:s1_4_Door"},
                           {"CaptionPos", "400,280"}});
                 XmlChild(pictures, "Picture",
                          {{"ItemsID", "Pict_S1_4_Well"},
                           {"Poligon1", Outline(CourtyardWellOutline())},
                           {"CaptionID", "RSGameConstants:s1_4_Well"},
                           {"CaptionPos", Point(CourtyardWellCentre.X, CourtyardWellCentre.Y - 180)}});
               }));
  content.Pack("s1_4.jpg", Courtyard());
  content.Pack("efPanelScrollValyaetsa.xml", ScrollGlint());

  uint32_t seed = 931;
  for (const char* still : {"video_01.jpg", "video_02.jpg", "video_06.jpg"}) content.Pack(still, Still(seed++));
  for (int n = 1; n <= 10; ++n) content.Pack("image " + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".jpg", Snow(seed++));
  content.Pack("s1_8_papkaBig.png", Flat(300, 220, Rgb8(120, 90, 60), true));
  content.Pack("s1_8_papkaBig_empty.png", Flat(300, 220, Rgb8(100, 76, 52), true));
  content.Pack("s1_8_papkaBig_leftHole.png", Flat(60, 80, Rgb8(30, 24, 20), true));
  content.Pack("s1_8_papkaBig_leftHole2.png", Flat(60, 80, Rgb8(40, 30, 24), true));
  content.Pack("Rope_Up.png", Rope(true));
  content.Pack("Rope_Down.png", Rope(false));
  content.Pack("Planks_black.png", Flat(200, 40, Rgb8(20, 16, 14), true));
  content.Pack("kolodec_rope_d.png", Rope(false));
  content.Pack("kolodec_rope_u.png", Rope(true));
  content.Pack("Flashlight4.png", Light(160, 160));
  content.Pack("Flashlight3.png", Light(253, 252));
  content.Pack("s1_5.jpg", Cellar(false));
  content.Pack("s1_5_l.jpg", Cellar(true));
  content.Pack("s1_5_b4.png", Bumps());
}
