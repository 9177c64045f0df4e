// The effects of play beyond the scenes' own: a thing set in its place, the hidden-object screen's (the glasses going on
// and off, the pieces' outlines, the dizzy pointer), the hint's stars, and the jetty's panel
// puzzle with the bridge it raises and the mist that closes behind the player on the far shore.
// Effects whose picture the game supplies name it "%Picture" with a glint to fall back on.
#include <cmath>
#include <numbers>

#include "content/Canvas.h"
#include "content/Content.h"
#include "content/EffectFile.h"

namespace {

constexpr const char* Glint = "s0_Glint.png";
// The middles of the panel's book and scroll buttons.
constexpr PointF BookButton = {768, 512};
constexpr PointF ScrollButton = {768, 456};
constexpr PointF HintButton = {65, 487};
const std::string GivenPicture = std::string("%Picture;") + Glint;

std::string N(double value) { return EffectFile::Number(value); }

EffectFile::Settings One(const std::string& resource, int mode = 0) {
  return {{"InitParticles", "1"}, {"Resource", resource}, {"OutputMode", std::to_string(mode)}};
}

// The picture the game gives, shown about the effect's place (moved by offset) with the alpha
// of a path; a lifetime above 0 ends the effect that many seconds after its start.
std::string GivenPictureFading(const std::string& name, const std::string& alphaPath, PointF offset = {0, 0},
                               double lifetime = 0) {
  EffectFile effect(name);
  effect.Lifetime(lifetime);
  effect.Fixed("FAt", offset.X, offset.Y);
  effect.Path("FFade", 1, alphaPath);
  effect.Particle("Picture", {{"Position", 2, "MAt"}, {"Alpha", 1, "MFade"}});
  effect.System("Picture", "Picture", One(GivenPicture));
  return effect.Xml();
}

// A thing set in its place glows up once and settles.
std::string PlacedGlow() {
  return GivenPictureFading("PlaceObjectQuest", "Set Linear; Path (0) \"0.4\" -- (1) \"1.2\" -- (0.3); Ending Stop (0.3);");
}

// A piece's glowing outline breathes; the scene under it stays.
std::string Outline() {
  return GivenPictureFading("Kontur", "Set Linear; Path (0.5) \"0.8\" -- (1) \"0.8\" -- (0.5); Ending Loop;");
}
std::string UnderOutline() { return GivenPictureFading("Kontur0", "Set Linear; Path (1) -- (1); Ending Loop;"); }

// The tinted snapshot of the screen fades in as the glasses go on, out as they come off. The
// game starts it at (0, 0) and the particle is drawn about its middle, so the snapshot stands
// at the screen's middle; it ends with the switch's second, when the screen shows the mode.
std::string Glasses(bool on) {
  return GivenPictureFading(on ? "TakeOnGlasses" : "TakeOffGlasses",
                            on ? "Set Linear; Path (0) \"1\" -- (1); Ending Stop (1);"
                               : "Set Linear; Path (1) \"1\" -- (0); Ending Stop (0);",
                            {400, 300}, 1);
}

// A placed piece flashes and swells once.
std::string PieceFlash() {
  EffectFile effect("KonturProzig");
  effect.Fixed("FAt", 0, 0);
  effect.Path("FFade", 1, "Set Linear; Path (1) \"0.8\" -- (0); Ending Stop (0);");
  effect.Path("FGrow", 2, "Set Linear; Path (1,1) \"0.8\" -- (1.5,1.5); Ending Stop (1.5,1.5);");
  effect.Particle("Flash", {{"Position", 2, "MAt"}, {"Alpha", 1, "MFade"}, {"Size", 2, "MGrow"}});
  effect.System("Flash", "Flash", One(GivenPicture, 1));
  return effect.Xml();
}

// A new piece comes in along a path the game may set, fading in as it goes.
std::string PieceArrives() {
  EffectFile effect("KonturPoyav");
  effect.Path("FPath", 2, "Set Linear; Path (400,300) \"0.6\" -- (400,300); Ending Stop (400,300);");
  effect.Path("FFade", 1, "Set Linear; Path (0) \"0.6\" -- (1); Ending Stop (1);");
  effect.Particle("Piece", {{"Position", 2, "MPath"}, {"Alpha", 1, "MFade"}});
  effect.System("Piece", "Piece", One(GivenPicture));
  return effect.Xml();
}

// Stars whirl about the pointer thrown into a corner; the corner names which way they lean.
std::string DizzyPointer(const std::string& name, int dx, int dy) {
  EffectFile effect(name);
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    std::string path = "Set Timing 1.2; Path ";
    for (int k = 0; k <= 8; ++k) {
      const double a = 2 * std::numbers::pi * (k / 8.0 + i / 4.0);
      path += (k ? " .. (" : "(") + N(std::round(dx * 6 + 22 * std::cos(a))) + "," + N(std::round(dy * 6 + 10 * std::sin(a))) + ")";
    }
    effect.Path("FSpin" + n, 2, path + "; Ending Loop;");
    effect.Particle("Star" + n, {{"Position", 2, "MSpin" + n}});
    effect.System("Star" + n, "Star" + n, One(Glint, 1));
  }
  return effect.Xml();
}

// The hint's star flies along the path the game gives it; then a burst where it lands.
std::string HintStar() {
  EffectFile effect("HintStars");
  effect.Path("FPath", 2, "Set Linear; Path (400,300) \"1\" -- (400,300); Ending Stop (400,300);");
  effect.Path("FTwinkle", 1, "Set Linear; Path (0.6) \"0.15\" -- (1) \"0.15\" -- (0.6); Ending Loop;");
  effect.Particle("Star", {{"Position", 2, "MPath"}, {"Alpha", 1, "MTwinkle"}});
  effect.System("Star", "Star", {{"InitParticles", "3"}, {"InitInterval", "/3"}, {"Resource", Glint}, {"OutputMode", "1"}});
  // Gone just after the burst takes over where it lands, so no star stays over what comes next.
  effect.Lifetime(1.2);
  return effect.Xml();
}

// Sparks flying out from a middle, (0, 0) for a burst the game places; faded out, it ends.
std::string Burst(const std::string& name, double radius, double seconds, const std::string& resource, PointF middle = {}) {
  EffectFile effect(name);
  effect.Path("FFade", 1, "Set Linear; Path (1) \"" + N(seconds) + "\" -- (0); Ending Stop (0);");
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i + 1);
    const double a = i * std::numbers::pi / 3;
    const std::string from = N(middle.X) + "," + N(middle.Y);
    const std::string to = N(std::round(middle.X + radius * std::cos(a))) + "," + N(std::round(middle.Y + radius * std::sin(a)));
    effect.Path("FOut" + n, 2, "Set Linear; Path (" + from + ") \"" + N(seconds) + "\" -- (" + to + "); Ending Stop (" + to + ");");
    effect.Particle("Spark" + n, {{"Position", 2, "MOut" + n}, {"Alpha", 1, "MFade"}});
    effect.System("Spark" + n, "Spark" + n, One(resource, 1));
  }
  effect.Lifetime(seconds);
  return effect.Xml();
}

// The shuffled panel puzzle (the picture the game gives) flies out of the jetty's stone panel
// and grows to fill the screen.
std::string PanelFliesOut() {
  EffectFile effect("PanelFrom");
  effect.Path("FFly", 2, "Set Linear; Path (" + N(JettyPanelCentre.X) + "," + N(JettyPanelCentre.Y) +
                             ") \"0.95\" -- (400,300); Ending Stop (400,300);");
  effect.Path("FGrow", 2, "Set Linear; Path (0.12,0.12) \"0.95\" -- (1,1); Ending Stop (1,1);");
  effect.Particle("Panel", {{"Position", 2, "MFly"}, {"Size", 2, "MGrow"}});
  effect.System("Panel", "Panel", One(GivenPicture));
  return effect.Xml();
}

// A picture fading in at a fixed place of the screen and staying, or fading out again (and
// leaving its list after lifetime seconds when that is above 0).
std::string Appears(const std::string& name, const std::string& picture, PointF at, double seconds, bool stays,
                    int mode = 0, double lifetime = 0) {
  EffectFile effect(name);
  effect.Lifetime(lifetime);
  effect.Fixed("FAt", at.X, at.Y);
  effect.Path("FFade", 1, stays ? "Set Linear; Path (0) \"" + N(seconds) + "\" -- (1); Ending Stop (1);"
                                : "Set Linear; Path (0) \"" + N(seconds / 3) + "\" -- (1) \"" + N(seconds * 2 / 3) +
                                      "\" -- (0); Ending Stop (0);");
  effect.Particle("Picture", {{"Position", 2, "MAt"}, {"Alpha", 1, "MFade"}});
  effect.System("Picture", "Picture", One(picture, mode));
  return effect.Xml();
}

// The story book's spread or the tattoo scroll (full-screen pictures the game gives, shown about
// the screen's middle) grows out of its panel button or shrinks back into it. The effect ends by
// itself: left in its list it would lie over the window that opens, or over the scene it closed on.
std::string PanelZoom(const std::string& name, const std::string& fallback, PointF button, bool opens, double seconds,
                      double lifetime) {
  const std::string small = "(" + N(button.X) + "," + N(button.Y) + ")", whole = "(400,300)";
  const std::string from = opens ? small : whole, to = opens ? whole : small;
  const std::string tiny = "(0.06,0.06)", full = "(1,1)";
  const std::string fromSize = opens ? tiny : full, toSize = opens ? full : tiny;
  EffectFile effect(name);
  effect.Lifetime(lifetime);
  effect.Path("FFly", 2, "Set Linear; Path " + from + " \"" + N(seconds) + "\" -- " + to + "; Ending Stop " + to + ";");
  effect.Path("FGrow", 2, "Set Linear; Path " + fromSize + " \"" + N(seconds) + "\" -- " + toSize + "; Ending Stop " + toSize + ";");
  effect.Path("FFade", 1, opens ? "Set Linear; Path (0.3) \"" + N(seconds / 2) + "\" -- (1); Ending Stop (1);"
                                : "Set Linear; Path (1) \"" + N(seconds / 2) + "\" -- (1) \"" + N(seconds / 2) +
                                      "\" -- (0.3); Ending Stop (0.3);");
  effect.Particle("Picture", {{"Position", 2, "MFly"}, {"Size", 2, "MGrow"}, {"Alpha", 1, "MFade"}});
  effect.System("Picture", "Picture", One("%Picture;" + fallback));
  return effect.Xml();
}

// The next (or previous) spread, drawn on a copy of the screen, slides in over the book from the
// right (or left) and stays in place until the book's tick completes the turn and removes it.
// Its lifetime only clears it away should the book close before that tick.
std::string PageTurn(const std::string& name, bool forward, double seconds) {
  const std::string from = forward ? "(1200,300)" : "(-400,300)";
  EffectFile effect(name);
  effect.Lifetime(seconds + 0.25);
  effect.Path("FSlide", 2, "Set Linear; Path " + from + " \"" + N(seconds) + "\" -- (400,300); Ending Stop (400,300);");
  effect.Particle("Spread", {{"Position", 2, "MSlide"}});
  effect.System("Spread", "Spread", One("%Picture;BookWindow.png"));
  return effect.Xml();
}

// A glint sweeping across the solved panel, left to right (the list puts the panel's corner at
// the effect's origin).
std::string PanelSweep() {
  EffectFile effect("PanelBlick");
  effect.Path("FSweep", 2, "Set Linear; Path (60,120) \"1.2\" -- (740,480); Ending Stop (740,480);");
  effect.Path("FFade", 1, "Set Linear; Path (1) \"1.2\" -- (0.8) \"0.4\" -- (0); Ending Stop (0);");
  effect.Particle("Glint", {{"Position", 2, "MSweep"}, {"Alpha", 1, "MFade"}});
  effect.System("Glint", "Glint", One("s0_2_Sweep.png", 1));
  return effect.Xml();
}

// The light of the way over the water, breathing.
std::string WayLight() {
  EffectFile effect("DoorS0_2");
  effect.Fixed("FAt", JettyWayOn.X, JettyWayOn.Y);
  effect.Path("FBreathe", 1, "Set Linear; Set Timing 3; Path (0.4) -- (0.8) -- (0.4); Ending Loop;");
  effect.Particle("Light", {{"Position", 2, "MAt"}, {"Alpha", 1, "MBreathe"}});
  effect.System("Light", "Light", One("s0_GateGlow.png", 1));
  return effect.Xml();
}

std::string MistTexture() {
  Canvas canvas(800, 260);
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      const float band = std::sin(std::numbers::pi_v<float> * (y + 0.5f) / 260);
      const float puff = FractalNoise(static_cast<float>(x), static_cast<float>(y), 60, 3, 741);
      canvas.At(x, y) = Rgb8(190, 196, 210, std::clamp(band * band * (0.3f + 0.6f * puff), 0.0f, 1.0f));
    }
  return canvas.ToPng(true);
}

// Planks laid across the gap at the jetty's far end.
std::string BridgeTexture() {
  Canvas canvas(120, 60);
  for (int plank = 0; plank < 6; ++plank) {
    const float y = 4 + plank * 9.0f, inset = plank * 5.0f;
    canvas.FillRect(10 + inset, y, 110 - inset, y + 7, Rgb8(96 - plank * 4, 72 - plank * 3, 52));
  }
  canvas.Line({10, 58}, {40, 2}, 3, Rgb8(50, 38, 30));
  canvas.Line({110, 58}, {80, 2}, 3, Rgb8(50, 38, 30));
  return canvas.ToPng(true);
}

std::string SweepTexture() {
  Canvas canvas(80, 80);
  canvas.Glow(40, 40, 40, Rgb8(255, 250, 220, 0.8f), 1.6f);
  return canvas.ToPng(true);
}

// The sign the solved panel shows: a lantern's outline in gold.
std::string SignTexture() {
  Canvas canvas(160, 200);
  const Rgba gold = Rgb8(255, 214, 120);
  canvas.Glow(80, 100, 90, Rgb8(255, 190, 90, 0.5f));
  canvas.Line({50, 40}, {110, 40}, 5, gold);
  canvas.Line({40, 60}, {120, 60}, 5, gold);
  canvas.Line({45, 60}, {45, 150}, 5, gold);
  canvas.Line({115, 60}, {115, 150}, 5, gold);
  canvas.Line({40, 150}, {120, 150}, 5, gold);
  canvas.Line({80, 20}, {80, 40}, 5, gold);
  canvas.FillEllipse(80, 105, 12, 24, gold);
  return canvas.ToPng(true);
}

std::string FlashTexture() {
  Canvas canvas(400, 300);
  canvas.Glow(200, 150, 200, Rgb8(255, 250, 235, 0.9f), 1.2f);
  return canvas.ToPng(true);
}

// A rusty chain hung across the marsh gate.
std::string ChainTexture() {
  Canvas canvas(140, 40);
  for (int link = 0; link < 9; ++link) {
    const float x = 8 + link * 15.0f, y = 14 + 8 * std::sin(std::numbers::pi_v<float> * link / 8);
    canvas.FillEllipse(x, y, 9, link % 2 == 0 ? 5 : 3, Rgb8(80, 50, 36));
    canvas.FillEllipse(x, y, 5, link % 2 == 0 ? 2 : 1, {0, 0, 0, 0});
  }
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 140; ++x)
      if (canvas.At(x, y).A < 0.05f) canvas.At(x, y) = {0, 0, 0, 0};
  return canvas.ToPng(true);
}

}  // namespace

std::vector<std::string> PlayEffectFiles() {
  return {"efPlaceObjectQuest.xml","efKontur.xml",         "efKontur0.xml",         "efTakeOnGlasses.xml",   "efTakeOffGlasses.xml",
          "efKonturProzig.xml",   "efKonturPoyav.xml",     "efCrazyMouse_LT.xml",   "efCrazyMouse_LB.xml",
          "efCrazyMouse_RT.xml",  "efCrazyMouse_RB.xml",   "efHintStars.xml",       "efHintStars2.xml",
          "efPanelBookAction1.xml", "efPanelBookAction2.xml", "efPanelBookAction3.xml", "efPanelOpenBook.xml",
          "efPanelCloseBook.xml", "efNextPage.xml",        "efPrevPage.xml",        "efPanelOpenScroll.xml",
          "efPanelCloseScroll.xml", "efPanelScrollAction1.xml", "efPanelScrollAction2.xml", "efHintReady.xml"};
}

std::vector<std::string> JettyEffectFiles() {
  return {"efs0_2_Panel2From.xml", "efs0_2_Mostik.xml",    "efOpenDoor_s0_2.xml",  "efDoor_s0_2.xml",
          "efs0_2_3_1Blick.xml",   "efs0_2_3_2Tattoo.xml", "efs0_2_3_3Flash.xml",  "efs0_3_CloseDoor.xml",
          "efs0_1_Chain.xml"};
}

void AddPlayEffects(ContentSet& content) {
  content.Pack("efPlaceObjectQuest.xml", PlacedGlow());
  content.Pack("efKontur.xml", Outline());
  content.Pack("efKontur0.xml", UnderOutline());
  content.Pack("efTakeOnGlasses.xml", Glasses(true));
  content.Pack("efTakeOffGlasses.xml", Glasses(false));
  content.Pack("efKonturProzig.xml", PieceFlash());
  content.Pack("efKonturPoyav.xml", PieceArrives());
  content.Pack("efCrazyMouse_LT.xml", DizzyPointer("CrazyMouseLT", 1, 1));
  content.Pack("efCrazyMouse_LB.xml", DizzyPointer("CrazyMouseLB", 1, -1));
  content.Pack("efCrazyMouse_RT.xml", DizzyPointer("CrazyMouseRT", -1, 1));
  content.Pack("efCrazyMouse_RB.xml", DizzyPointer("CrazyMouseRB", -1, -1));
  content.Pack("efHintStars.xml", HintStar());
  // New story book pages: the book button glows twice at once and once more a little later.
  for (const char* n : {"1", "2", "3"})
    content.Pack(std::string("efPanelBookAction") + n + ".xml",
                 Appears(std::string("BookAction") + n, "s0_GateGlow.png", BookButton, 1.5, false, 1));
  content.Pack("efHintStars2.xml", Burst("HintStars2", 40, 1, Glint));
  // The recharged hint button glows once; the glow leaves its list, so the next recharge can
  // start it again under the same name.
  content.Pack("efHintReady.xml", Appears("HintReady", "s0_GateGlow.png", HintButton, 1.2, false, 1, 1.2));
  // The book opens over 650 ms (its window follows) and turns a page in 750; the scroll likewise.
  content.Pack("efPanelOpenBook.xml", PanelZoom("PanelOpenBook", "BookWindow.png", BookButton, true, 0.6, 0.8));
  content.Pack("efPanelCloseBook.xml", PanelZoom("PanelCloseBook", "BookWindow.png", BookButton, false, 0.6, 0.6));
  content.Pack("efNextPage.xml", PageTurn("NextPage", true, 0.75));
  content.Pack("efPrevPage.xml", PageTurn("PrevPage", false, 0.75));
  content.Pack("efPanelOpenScroll.xml", PanelZoom("PanelOpenScroll", "TatoosScroll.png", ScrollButton, true, 0.6, 0.68));
  content.Pack("efPanelCloseScroll.xml", PanelZoom("PanelCloseScroll", "TatoosScroll.png", ScrollButton, false, 0.6, 0.6));
  // The scroll button glows when it comes back and when the scroll gains a letter; each glow
  // leaves its scene's list, so the next one can start under the same name.
  for (const char* n : {"1", "2"})
    content.Pack(std::string("efPanelScrollAction") + n + ".xml",
                 Appears(std::string("ScrollAction") + n, "s0_GateGlow.png", ScrollButton, 1.5, false, 1, 1.5));

  content.Pack("efs0_2_Panel2From.xml", PanelFliesOut());
  content.Pack("efs0_2_Mostik.xml", Appears("Mostik", "s0_2_Bridge.png", JettyWayOn, 2, true));
  content.Pack("efOpenDoor_s0_2.xml", Burst("OpenDoorS0_2", 60, 1.5, "s0_GateGlow.png", JettyWayOn));
  content.Pack("efDoor_s0_2.xml", WayLight());
  content.Pack("efs0_2_3_1Blick.xml", PanelSweep());
  // The solved puzzle's sign over the middle of its picture, which the puzzle lays from (75, 75)
  // to (725, 465); the puzzle draws these 2 left of and 7 above where they are placed.
  content.Pack("efs0_2_3_2Tattoo.xml", Appears("PanelTattoo", "s0_2_Sign.png", {402, 277}, 1.5, true, 1));
  content.Pack("efs0_2_3_3Flash.xml", Appears("PanelFlash", "s0_Flash.png", {402, 277}, 2.4, false, 1));
  content.Pack("efs0_3_CloseDoor.xml", Appears("CloseDoorS0_3", "s0_Mist.png", {400, 440}, 3, true));
  content.Pack("efs0_1_Chain.xml", Appears("ChainS0_1", "s0_1_Chain.png", {400, 330}, 1, true));

  content.Pack("s0_2_Bridge.png", BridgeTexture());
  content.Pack("s0_2_Sweep.png", SweepTexture());
  content.Pack("s0_2_Sign.png", SignTexture());
  content.Pack("s0_Flash.png", FlashTexture());
  content.Pack("s0_Mist.png", MistTexture());
  content.Pack("s0_1_Chain.png", ChainTexture());
}
