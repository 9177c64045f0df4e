// The story between the scenes: the three scripts of the prologue with their texts, pictures and
// effects, the dialog window they play in, the story book with its first pages, the tattoo
// scroll's window and the card of the first chapter.
//
// "Prolog1" opens the game: Wren comes down the marsh road in the rain with her aunt's letter.
// "Prolog2" plays on the far shore: Victor, the ferryman's son, meets her and tells of the manor.
// "PreHistory" rides them up the hill to the manor before the first chapter.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/EffectFile.h"
#include "content/InterfaceWriter.h"
#include "content/Landscape.h"
#include "content/Typeface.h"

namespace {

constexpr int JpegQuality = 86;

struct StoryScript {
  const char* Name;
  // Lines of the command file; its texts in the strings file, by key.
  std::vector<std::string> Lines;
  std::vector<std::pair<std::string, std::string>> Texts;
  // The pictures and effects it shows that belong to it alone.
  std::vector<std::string> Files;
};

// Every script speaks in the same box along the bottom of the screen. The figures keep above
// its plate (from y = 430): the plate would hide them while the words are up.
const std::string TextPlace = "TextPlace(Bottom, " + std::to_string(StoryTextLeft) + ", " + std::to_string(StoryTextTop) +
                              ", " + std::to_string(StoryTextWidth) + ", " + std::to_string(StoryTextHeight) +
                              ", StoryPlate.png)";

std::string Say(const std::string& script, const std::string& key) { return "Text(RS" + script + ":" + key + ", Bottom)"; }

const std::vector<StoryScript>& Scripts() {
  static const std::vector<StoryScript> scripts = {
      {"Prolog1",
       {TextPlace, "Show(Prolog1_Road.jpg, 0, 0)", "Alpha(Prolog1_Road.jpg, 0.0, 1.0, 2000)", "Show(efProlog1_Rain.xml)",
        "Play(19_hardrain, 0)", "Wait(1500)", Say("Prolog1", "Line1"),
        "Move(Prolog1_Wren.png, 600, 226, 410, 232, 5000, 1)", Say("Prolog1", "Line2"),
        "Show(Prolog1_Letter.png, 250, 90)", "Alpha(Prolog1_Letter.png, 0.0, 1.0, 800)", Say("Prolog1", "Line3"),
        "Hide(Prolog1_Letter.png)", Say("Prolog1", "Line4"), "Hide(efProlog1_Rain.xml)",
        "Alpha(Prolog1_Road.jpg, 1.0, 0.0, 1500)", "Alpha(Prolog1_Wren.png, 1.0, 0.0, 1500)", "Wait(1600)"},
       {{"Line1", "Rain over the Inkmire, and the last light going. Wren had walked since the coach left her at the crossroads."},
        {"Line2", "Somewhere beyond the marsh stood Gloamcrest, the manor where her aunt had lived alone for forty years."},
        {"Line3", "\"Come before the lanterns fail,\" the letter said. \"The house will not wait for you long.\""},
        {"Line4", "The road ended at an iron gate. Beyond it, the marsh swallowed every path but one."}},
       {"Prolog1_Road.jpg", "Prolog1_Wren.png", "Prolog1_Letter.png", "efProlog1_Rain.xml", "Prolog1_Raindrop.png"}},
      {"Prolog2",
       {TextPlace, "Show(s0_3.jpg, 0, 0)", "Alpha(s0_3.jpg, 0.0, 1.0, 1000)", "Wait(1000)",
        "Move(Prolog2_Victor.png, 820, 230, 520, 230, 2000, 1)", "Wait(2000)", Say("Prolog2", "Line1"),
        Say("Prolog2", "Line2"), Say("Prolog2", "Line3"), Say("Prolog2", "Line4"), Say("Prolog2", "Line5"),
        "Move(Prolog2_Victor.png, *, *, 420, 230, 2000, 1)", "Alpha(Prolog2_Victor.png, 1.0, 0.0, 2000)",
        "Alpha(s0_3.jpg, 1.0, 0.0, 2000)", "Wait(2000)"},
       {{"Line1", "Victor: You came by the old jetty? Nobody crosses there since the bridge went down."},
        {"Line2", "Wren: The panel raised it. My aunt's letter said the marsh would let me through."},
        {"Line3", "Victor: Your aunt... Then you are the one she waited for. The lanterns up at the house are going out."},
        {"Line4", "Victor: When the last of them fails, the mire comes up to the door. My father saw it once."},
        {"Line5", "Wren: Then we had better hurry. Show me the way to Gloamcrest."}},
       {"Prolog2_Victor.png"}},
      {"PreHistory",
       {TextPlace, "Show(PreHistory_Hill.jpg, 0, 0)", "Alpha(PreHistory_Hill.jpg, 0.0, 1.0, 1000)",
        "Move(PreHistory_Cart.png, -160, 351, 300, 229, 6000, 0)", Say("PreHistory", "Line1"), "Wait(2500)",
        "Alpha(PreHistory_Hill.jpg, 1.0, 0.0, 1200)", "Alpha(PreHistory_Cart.png, 1.0, 0.0, 1200)", "Wait(1200)"},
       {{"Line1", "Victor's cart climbed the hill road, and the manor's windows watched them come."}},
       {"PreHistory_Hill.jpg", "PreHistory_Cart.png"}},
  };
  return scripts;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string StringsFile(const StoryScript& script) {
  std::string text = "\xEF\xBB\xBF";
  for (const auto& [key, line] : script.Texts) text += key + ": " + line + "\r\n";
  return text;
}

// The plate behind the story's words: dark, soft-edged, see-through.
std::string StoryPlate() {
  Canvas canvas(600, 140);
  canvas.FillRoundRect(0, 0, 600, 140, 18, Rgb8(10, 8, 16, 0.72f));
  canvas.FillRoundRect(6, 6, 594, 134, 14, Rgb8(236, 196, 120, 0.12f));
  canvas.FillRoundRect(8, 8, 592, 132, 12, Rgb8(12, 10, 20, 0.7f));
  return canvas.ToPng(true);
}

// The marsh road in the rain, the gate far off.
std::string RoadInTheRain() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  Sky(canvas, 0.45f);
  canvas.FillPolygon(Ridge(262, 20, 180, 17, 270), Rgb8(40, 30, 50));
  Water(canvas, 270);
  canvas.FillPolygon({{380, 270}, {420, 270}, {640, 600}, {160, 600}}, Rgb8(64, 52, 40));
  Mist(canvas, 300, 40, 0.5f);
  Reeds(canvas, 811, Rgb8(8, 10, 12), 160, 640, 140);
  Vignette(canvas, 0.6f);
  canvas.Grain(0.05f, 813);
  return canvas.ToJpeg(JpegQuality);
}

// A figure in a hooded cloak, seen from behind, a bag on one shoulder.
std::string Figure(const Rgba& cloak, bool bag) {
  Canvas canvas(90, 200);
  canvas.FillEllipse(45, 24, 14, 17, cloak);
  canvas.FillPolygon({{30, 32}, {60, 32}, {74, 120}, {82, 198}, {8, 198}, {16, 120}}, cloak);
  if (bag) canvas.FillRoundRect(58, 70, 84, 104, 5, Rgb8(60, 44, 30));
  return canvas.ToPng(true);
}

// Victor as he comes along the shore towards the viewer: a ferryman's son in a long coat and a
// broad hat, a scarf at his throat, a storm lantern held low that lights his face from below
// and one side of his coat.
std::string Victor() {
  Canvas canvas(90, 200);
  const Rgba coat = Rgb8(58, 46, 40), coatShade = Rgb8(34, 26, 24), skin = Rgb8(196, 150, 118);
  const Rgba hat = Rgb8(30, 24, 22), lamp = Rgb8(255, 196, 110);
  canvas.FillRoundRect(30, 176, 43, 198, 3, Rgb8(22, 18, 18));  // boots
  canvas.FillRoundRect(47, 176, 60, 198, 3, Rgb8(22, 18, 18));
  canvas.FillPolygon({{26, 54}, {64, 54}, {74, 110}, {70, 182}, {20, 182}, {16, 110}}, coat);
  canvas.FillPolygon({{45, 60}, {64, 54}, {74, 110}, {70, 182}, {46, 182}}, coatShade);
  canvas.FillPolygon({{34, 56}, {45, 86}, {56, 56}, {50, 56}, {45, 70}, {40, 56}}, Rgb8(84, 66, 54));  // lapels
  canvas.Line({45, 86}, {45, 180}, 1.5f, Rgb8(24, 18, 16));
  for (const float y : {98.0f, 118.0f, 138.0f}) canvas.FillEllipse(48, y, 1.8f, 1.8f, Rgb8(140, 116, 80));
  canvas.FillRect(18, 122, 72, 128, Rgb8(30, 22, 20));  // the belt
  canvas.Line({24, 62}, {14, 112}, 10, coat);           // the arm holding the lantern
  canvas.Line({66, 62}, {72, 116}, 10, coatShade);
  canvas.FillEllipse(72, 120, 5, 6, Rgb8(150, 110, 90));
  canvas.FillEllipse(14, 116, 5, 6, skin);
  // The lantern, and its light on his coat.
  canvas.Glow(14, 138, 30, Rgb8(255, 180, 90, 0.45f), 1.4f);
  canvas.Line({14, 118}, {14, 124}, 1.5f, Rgb8(40, 36, 34));
  canvas.FillRect(7, 124, 21, 127, Rgb8(120, 100, 70));
  canvas.FillRoundRect(8, 127, 20, 145, 3, Rgb8(255, 220, 150, 0.9f));
  canvas.FillEllipse(14, 137, 2.5f, 5, lamp);
  canvas.FillRect(7, 145, 21, 149, Rgb8(120, 100, 70));
  canvas.FillRoundRect(38, 44, 52, 58, 3, Rgb8(150, 112, 92));  // the neck
  canvas.FillRoundRect(30, 50, 60, 60, 5, Rgb8(128, 44, 38));   // the scarf
  canvas.Line({52, 58}, {56, 76}, 5, Rgb8(110, 36, 32));
  // The face, lit from below on the lantern's side.
  canvas.FillEllipse(45, 34, 11, 14, skin);
  canvas.FillPolygon({{47, 20}, {56, 26}, {56, 42}, {48, 48}}, Rgb8(150, 108, 88));
  canvas.FillEllipse(41, 33, 1.6f, 1.3f, Rgb8(30, 22, 20));
  canvas.FillEllipse(50, 33, 1.6f, 1.3f, Rgb8(30, 22, 20));
  canvas.Line({38, 29}, {43, 28.5f}, 1.4f, Rgb8(70, 46, 34));
  canvas.Line({48, 28.5f}, {53, 29}, 1.4f, Rgb8(70, 46, 34));
  canvas.Line({45, 34}, {44, 39}, 1.2f, Rgb8(150, 106, 84));
  canvas.FillPolygon({{36, 40}, {54, 40}, {52, 47}, {45, 50}, {38, 47}}, Rgb8(92, 62, 44));  // a short beard
  canvas.Line({41, 42.5f}, {49, 42.5f}, 1.2f, Rgb8(60, 30, 26));
  canvas.FillEllipse(45, 22, 24, 5, hat);  // the hat's brim and crown
  canvas.FillRoundRect(33, 4, 57, 22, 6, hat);
  canvas.FillRect(33, 16, 57, 19, Rgb8(86, 62, 40));
  return canvas.ToPng(true);
}

std::string Letter(const std::string& fontFolder) {
  Canvas canvas(300, 200);
  canvas.FillRoundRect(0, 0, 300, 200, 4, Rgb8(226, 212, 180));
  canvas.Grain(0.06f, 821);
  const Typeface hand(fontFolder, "DejaVuSerif.ttf", 15);
  const char* const lines[] = {"Dearest Wren,", "Come before the lanterns fail.", "The house will not wait", "for you long.",
                               "               - Aunt Isolde"};
  int32_t y = 24;
  for (const char* line : lines) {
    canvas.DrawMask(hand.Text(line), 24, y, Rgb8(50, 36, 30));
    y += 30;
  }
  return canvas.ToPng(true);
}

std::string Raindrop() {
  Canvas canvas(4, 24);
  canvas.Line({2, 1}, {2, 23}, 1.5f, Rgb8(200, 210, 230, 0.5f));
  return canvas.ToPng(true);
}

// Streaks of rain falling across the whole screen. Each column of drops starts at a place of its
// own, above the screen by its own distance, and falls at its own pace, so the drops of
// neighbouring columns are never in step and no rows of dashes form.
std::string Rain() {
  EffectFile effect("Prolog1Rain");
  ContentRandom random(877);
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i + 1);
    const int x = 10 + i * 21 + static_cast<int>(random.Range(-9, 9));
    const int top = -20 - static_cast<int>(random.Range(0, 400));
    const float pace = static_cast<float>(620 - top) / random.Range(800, 1100);  // seconds to fall
    effect.Path("FFall" + n, 2,
                "Set Linear; Set Timing " + std::to_string(pace).substr(0, 4) + "; Path (" + std::to_string(x) + "," +
                    std::to_string(top) + ") -- (" + std::to_string(x - 40) + ",620); Ending Loop;");
    effect.Particle("Drop" + n, {{"Position", 2, "MFall" + n, true}});
    effect.System("Drop" + n, "Drop" + n,
                  {{"InitParticles", "3"}, {"InitInterval", "/3"}, {"Resource", "Prolog1_Raindrop.png"}, {"OutputMode", "1"}});
  }
  return effect.Xml();
}

// The hill road up to the manor by moonlight. The road climbs above the words' plate, so the
// cart is seen on it the whole way.
std::string HillRoad() {
  Canvas canvas(ScreenWidth, ScreenHeight);
  Sky(canvas, 0.5f);
  canvas.FillPolygon({{0, 600}, {0, 380}, {300, 300}, {560, 200}, {800, 240}, {800, 600}}, Rgb8(34, 28, 40));
  canvas.Glow(620, 120, 40, Rgb8(240, 236, 220, 0.8f), 1.4f);
  canvas.FillPolygon({{0, 398}, {300, 330}, {560, 250}, {600, 258}, {330, 362}, {0, 444}}, Rgb8(70, 60, 50));
  canvas.Grain(0.04f, 831);
  return canvas.ToJpeg(JpegQuality);
}

std::string Cart() {
  Canvas canvas(160, 100);
  const Rgba wood = Rgb8(30, 24, 22);
  canvas.FillRect(10, 30, 120, 62, wood);
  canvas.FillEllipse(36, 72, 20, 20, wood);
  canvas.FillEllipse(96, 72, 20, 20, wood);
  canvas.Line({120, 50}, {156, 40}, 3, wood);
  canvas.FillEllipse(60, 20, 8, 10, wood);
  canvas.FillEllipse(86, 22, 8, 10, wood);
  canvas.Glow(124, 36, 14, Rgb8(255, 190, 100, 0.8f));
  return canvas.ToPng(true);
}

// An open book across the screen: two pale pages inside a leather cover.
std::string BookWindow() {
  Canvas canvas(ScreenWidth, ScreenHeight, {0, 0, 0, 0});
  canvas.FillRoundRect(30, 6, 770, 594, 20, Rgb8(70, 36, 26));
  canvas.FillRoundRect(50, 10, 396, 586, 8, Rgb8(226, 212, 180));
  canvas.FillRoundRect(404, 10, 750, 586, 8, Rgb8(226, 212, 180));
  canvas.FillRect(396, 10, 404, 586, Rgb8(120, 90, 64));
  canvas.Grain(0.04f, 841);
  return canvas.ToPng(true);
}

// The journal's sketches, drawn in ink in the frame (40, 90) to (276, 300) of a page, each of
// what its page tells.
const Rgba SketchInk = Rgb8(70, 44, 30, 0.9f);
const Rgba SketchWash = Rgb8(150, 110, 70, 0.18f);

void Stroke(Canvas& canvas, std::initializer_list<PointF> points, float width = 1.6f) {
  for (auto p = points.begin(); std::next(p) != points.end(); ++p) canvas.Line(*p, *std::next(p), width, SketchInk);
}

// Slanted strokes across a box, for shade.
void Hatch(Canvas& canvas, float left, float top, float right, float bottom, float gap) {
  for (float x = left; x < right; x += gap)
    canvas.Line({x, bottom}, {std::min(x + (bottom - top) * 0.4f, right), top}, 0.8f, Rgb8(70, 44, 30, 0.5f));
}

void SketchLetter(Canvas& canvas) {
  canvas.FillPolygon({{70, 130}, {236, 116}, {246, 250}, {80, 264}}, Rgb8(240, 230, 206, 0.8f));
  Stroke(canvas, {{70, 130}, {236, 116}, {246, 250}, {80, 264}, {70, 130}});
  for (int line = 0; line < 6; ++line) {
    const float y = 146 + line * 16.0f;
    Stroke(canvas, {{92, y + 2}, {line == 5 ? 150.0f : 220.0f, y - 10 + line * 0.2f}}, 1.0f);
  }
  canvas.FillEllipse(206, 232, 13, 12, Rgb8(150, 40, 34, 0.9f));  // the seal
  Stroke(canvas, {{110, 286}, {250, 150}}, 2.0f);                 // a quill
  canvas.FillPolygon({{250, 150}, {262, 110}, {236, 158}}, Rgb8(70, 44, 30, 0.5f));
}

void SketchPanel(Canvas& canvas) {
  Stroke(canvas, {{64, 120}, {252, 120}, {252, 276}, {64, 276}, {64, 120}}, 2.2f);
  for (int column = 1; column < 5; ++column)
    Stroke(canvas, {{76 + column * 33.0f, 132}, {76 + column * 33.0f, 264}}, 0.9f);
  for (int row = 1; row < 3; ++row) Stroke(canvas, {{76, 132 + row * 44.0f}, {241, 132 + row * 44.0f}}, 0.9f);
  Stroke(canvas, {{76, 132}, {241, 132}, {241, 264}, {76, 264}, {76, 132}}, 1.2f);
  for (int k = 0; k < 12; ++k) {  // the carved bridge over the water
    const float a = static_cast<float>(M_PI) * k / 12, b = static_cast<float>(M_PI) * (k + 1) / 12;
    Stroke(canvas,
           {{100 + 118 * k / 12.0f, 226 - 40 * std::sin(a)}, {100 + 118 * (k + 1) / 12.0f, 226 - 40 * std::sin(b)}},
           2.0f);
  }
  Hatch(canvas, 78, 232, 240, 262, 7);
  canvas.Glow(159, 176, 12, Rgb8(200, 120, 50, 0.6f));
}

void SketchShore(Canvas& canvas) {
  Stroke(canvas, {{44, 200}, {272, 200}}, 1.2f);
  Stroke(canvas, {{110, 200}, {140, 170}, {170, 160}, {210, 168}, {250, 200}});
  canvas.FillPolygon({{150, 166}, {150, 140}, {160, 126}, {170, 140}, {170, 128}, {180, 118}, {190, 128}, {190, 164}},
                     Rgb8(70, 44, 30, 0.75f));
  for (int i = 0; i < 5; ++i)
    Stroke(canvas, {{60 + i * 40.0f, 214 + i % 2 * 6.0f}, {84 + i * 40.0f, 214 + i % 2 * 6.0f}}, 0.9f);
  Stroke(canvas, {{44, 262}, {120, 240}, {200, 246}, {272, 234}});
  canvas.FillEllipse(200, 212, 4, 5, SketchInk);  // a man waiting at the water
  canvas.FillPolygon({{194, 218}, {206, 218}, {209, 246}, {191, 246}}, SketchInk);
  Hatch(canvas, 44, 100, 272, 150, 9);
}

void SketchVictor(Canvas& canvas) {
  canvas.FillEllipse(158, 170, 30, 36, Rgb8(240, 226, 196, 0.7f));
  Stroke(canvas, {{130, 150}, {134, 190}, {158, 210}, {182, 190}, {186, 150}});
  Stroke(canvas, {{102, 146}, {214, 146}}, 2.4f);  // the hat
  Stroke(canvas, {{132, 146}, {136, 112}, {180, 112}, {184, 146}}, 2.0f);
  canvas.FillEllipse(147, 166, 3, 2, SketchInk);
  canvas.FillEllipse(169, 166, 3, 2, SketchInk);
  Stroke(canvas, {{158, 170}, {155, 184}, {161, 184}}, 1.2f);
  Stroke(canvas, {{136, 192}, {158, 206}, {180, 192}}, 1.0f);
  Hatch(canvas, 136, 188, 180, 208, 4);  // the beard
  Stroke(canvas, {{70, 296}, {90, 232}, {140, 214}, {158, 240}, {176, 214}, {226, 232}, {246, 296}});
  Stroke(canvas, {{138, 216}, {178, 216}}, 5);   // the scarf
  Stroke(canvas, {{70, 250}, {70, 266}}, 1.2f);  // the lantern in his hand
  canvas.FillRoundRect(62, 266, 78, 290, 3, Rgb8(200, 140, 60, 0.6f));
  Stroke(canvas, {{62, 266}, {78, 266}, {78, 290}, {62, 290}, {62, 266}}, 1.2f);
}

void SketchManor(Canvas& canvas) {
  Stroke(canvas, {{60, 262}, {256, 262}}, 1.4f);
  Stroke(canvas, {{86, 262}, {86, 170}, {230, 170}, {230, 262}});
  Stroke(canvas, {{80, 172}, {158, 124}, {236, 172}});
  for (const float x : {60.0f, 232.0f}) {
    Stroke(canvas, {{x, 262}, {x, 160}, {x + 24, 160}, {x + 24, 262}});
    Stroke(canvas, {{x - 4, 162}, {x + 12, 110}, {x + 28, 162}});
  }
  for (const float x : {104.0f, 132.0f, 176.0f, 204.0f}) {
    canvas.FillRoundRect(x, 186, x + 12, 206, 5, x == 132.0f ? Rgb8(210, 140, 60, 0.8f) : SketchInk);
  }
  canvas.FillRoundRect(148, 220, 168, 262, 9, SketchInk);            // the barred door
  Stroke(canvas, {{182, 282}, {182, 246}, {226, 246}, {226, 282}});  // the well
  Stroke(canvas, {{176, 248}, {204, 232}, {232, 248}});
  canvas.FillEllipse(204, 282, 26, 7, Rgb8(70, 44, 30, 0.7f));
  Hatch(canvas, 86, 214, 146, 260, 6);
}

// A page of the journal: its title, a sketch and the entry, in ink, wrapped to the page.
std::string BookPage(const std::string& fontFolder, const std::string& title, const std::string& entry,
                     void (*sketch)(Canvas&)) {
  Canvas canvas(316, 530, {0, 0, 0, 0});
  const Rgba ink = Rgb8(70, 44, 30);
  const Typeface heading(fontFolder, "DejaVuSerif-Bold.ttf", 22);
  const Mask text = heading.Text(title);
  canvas.DrawMask(text, (316 - text.Width) / 2, 30, ink);
  canvas.FillRoundRect(40, 90, 276, 300, 6, SketchWash);
  sketch(canvas);
  Stroke(canvas, {{40, 92}, {276, 90}, {275, 300}, {41, 299}, {40, 92}}, 1.0f);
  const Typeface hand(fontFolder, "DejaVuSerif.ttf", 15);
  constexpr int32_t Left = 40, Width = 236;
  int32_t top = 318;
  std::string line;
  const auto flush = [&] {
    if (line.empty()) return;
    canvas.DrawMask(hand.Text(line), Left, top, ink);
    top += hand.Height() + 4;
    line.clear();
  };
  size_t start = 0;
  while (start < entry.size()) {
    const size_t end = std::min(entry.find(' ', start), entry.size());
    const std::string word = entry.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && hand.Text(longer).Width > Width) flush();
    line = line.empty() ? word : line + " " + word;
    start = end + 1;
  }
  flush();
  return canvas.ToPng(true);
}

struct Page {
  int ID;
  const char* Title;
  const char* Entry;  // what the page says under its sketch
  void (*Sketch)(Canvas&);
};
constexpr Page Pages[] = {
    {-3, "The letter",
     "My aunt's letter: come before the lanterns fail, for the house will not wait long. I walked "
     "from the crossroads in the rain.",
     SketchLetter},
    {-2, "The stone panel",
     "A stone panel on the jetty, carved with a bridge. Its pieces lay scrambled; set whole "
     "again, the bridge rose from the water.",
     SketchPanel},
    {-1, "The far shore",
     "On the far shore a man waited in the mist. Nobody had crossed, he said, since the bridge "
     "went down.",
     SketchShore},
    {0, "Victor",
     "Victor, the ferryman's son. The lanterns at the house are going out, he says, and when the last "
     "fails the mire comes up to the door.",
     SketchVictor},
    {1, "Gloamcrest",
     "The manor at last: dark windows, a barred door and a dry well in the courtyard. Whatever "
     "waits here is not awake yet.",
     SketchManor},
};

std::string PageFile(int id) { return "BookPage" + std::string(id < 0 ? "m" : "") + std::to_string(std::abs(id)) + ".png"; }

// The tattoo scroll, unrolled across the screen: an old vellum between two rods. It reaches
// down over the tray the loose tiles lie in and across the game screen's buttons, which would
// otherwise peek out half hidden at its sides; it is dark enough for a hint letter's faint
// white top to show above its slot.
std::string ScrollWindow() {
  Canvas canvas(ScreenWidth, ScreenHeight, {0, 0, 0, 0});
  canvas.FillRect(0, 48, 800, 588, Rgb8(170, 140, 100));
  canvas.FillRect(0, 30, 800, 56, Rgb8(90, 62, 40));
  canvas.FillRect(0, 580, 800, 600, Rgb8(90, 62, 40));
  canvas.Grain(0.05f, 851);
  return canvas.ToPng(true);
}

}  // namespace

std::vector<std::string> StoryScriptNames() {
  std::vector<std::string> names;
  for (const StoryScript& script : Scripts()) names.push_back(script.Name);
  return names;
}

void StoryWindows(InterfaceWriter& out) {
  // The story plays on the whole screen; the window only carries the words and the way past.
  out.Screen("WDialog", "");
  for (const char* portrait : {"WDialog_LMasha", "WDialog_LVictor", "WDialog_LDoctor"})
    out.Object("TZanLabel", portrait, "WDialog",
               {{"Left", "20"}, {"Top", "430"}, {"Width", "60"}, {"Height", "76"}, {"Visible", "False"}});
  // The plate a script names is centred on the words' box, wider and taller than it.
  out.Object("TZanEffectLabel", "WDialog_LDialog1", "WDialog",
             {{"Left", std::to_string(StoryTextLeft)}, {"Top", std::to_string(StoryTextTop)},
              {"Width", std::to_string(StoryTextWidth)}, {"Height", std::to_string(StoryTextHeight)},
              {"FontName", "ZanBookAntiqua23"}, {"Alignment", "taCenter"}, {"PictureHAlign", "phaCenter"},
              {"PictureVAlign", "pvaCenter"}, {"Visible", "False"}});
  out.Object("TZanLabel", "WDialog_LDialog2", "WDialog",
             {{"Left", "100"}, {"Top", "20"}, {"Width", "600"}, {"Height", "60"}, {"FontName", "TimesNewRoman"},
              {"Caption", ""}, {"Visible", "False"}});
  out.Button("WDialog_BSkip", "WDialog", SmallButton, 672, 8, "Skip", Call("WDialog_BSkip_MouseUp"), "27;");

  out.Screen("WBook", "");
  // The game draws the page numbers itself, in this window's font.
  out.Object("TZanLabel", "WBook_LPages", "WBook",
             {{"Left", "0"}, {"Top", "0"}, {"Width", "1"}, {"Height", "1"}, {"FontName", "ZanUnicode"}, {"Caption", ""}});
  out.Button("WBook_BPrev", "WBook", SmallButton, 60, 556, "Back", Call("WBook_BPrev_MouseUp"));
  out.Button("WBook_BNext", "WBook", SmallButton, 620, 556, "Next", Call("WBook_BNext_MouseUp"));
  out.Button("WBook_BClose", "WBook", SmallButton, 340, 556, "Close", Call("WBook_BClose_MouseUp"), "27;");

  // The scroll stays open behind its slots and tiles once its opening has played.
  out.Screen("WTattoos", "TatoosScroll.png");
  // Right of the tray the loose tiles are laid in, so no tile lies under it.
  out.Button("WTattoos_BClose", "WTattoos", SmallButton, 640, 536, "Close", Call("WTattoos_BClose_MouseUp"), "27;");

  for (const StoryScript& script : Scripts()) {
    const std::string name = std::string("RS") + script.Name;
    out.Object("TZanResourceStrings", name, "None", {{"AddStringsFromFile", name + ".txt"}});
  }
  out.Object("TZanResourceStrings", "RSLevel0Dialogs", "None", {{"AddStringsFromFile", "RSLevel0Dialogs.txt"}});
}

void AddStory(ContentSet& content, const std::string& fontFolder) {
  std::vector<PackedEntry> files = {
      {"StoryPlate.png", StoryPlate()},
      {"Prolog1_Road.jpg", RoadInTheRain()},
      {"Prolog1_Wren.png", Figure(Rgb8(16, 14, 22), true)},
      {"Prolog1_Letter.png", Letter(fontFolder)},
      {"Prolog1_Raindrop.png", Raindrop()},
      {"efProlog1_Rain.xml", Rain()},
      {"Prolog2_Victor.png", Victor()},
      {"PreHistory_Hill.jpg", HillRoad()},
      {"PreHistory_Cart.png", Cart()},
  };
  for (const PackedEntry& file : files) content.Pack(file.Name, file.Bytes);
  for (const StoryScript& script : Scripts()) {
    const std::string name = script.Name, folder = "History/" + name + "/";
    content.Pack(name + ".txt", Lines(script.Lines));
    content.Pack("RS" + name + ".txt", StringsFile(script));
    // The scene viewer plays the scripts from their folders beside the program.
    content.Beside(folder + name + ".txt", Lines(script.Lines));
    content.Beside(folder + "RS" + name + ".txt", StringsFile(script));
    for (const std::string& own : script.Files)
      for (const PackedEntry& file : files)
        if (file.Name == own) content.Beside(folder + own, file.Bytes);
  }
  content.Pack("RSLevel0Dialogs.txt",
               "\xEF\xBB\xBF" "Victor6: Each piece is split into a frame and its centre. Click a frame, then its own centre, to join them; then swap whole pieces into place.\r\n");

  content.Pack("BookWindow.png", BookWindow());
  content.Pack("TatoosScroll.png", ScrollWindow());
  for (const Page& page : Pages)
    content.Pack(PageFile(page.ID), BookPage(fontFolder, page.Title, page.Entry, page.Sketch));
  content.Pack("BookPages.xml", XmlDocument("BookPages", {}, [](TZanXMLTag& root) {
    for (const Page& page : Pages) XmlChild(root, "Page", {{"ID", std::to_string(page.ID)}, {"Pict", PageFile(page.ID)}});
  }));
}
