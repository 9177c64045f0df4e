// The title screen's effects and their textures: drifting clouds, will-o'-the-wisps over the
// marsh, distant lightning, swaying grass, the game's name fading in and a lantern bearer. And
// those of the prologue's scenes: fireflies, the light in the open gate, a glint in the boat.
#include <cmath>
#include <numbers>

#include "content/Content.h"
#include "content/EffectFile.h"
#include "content/Typeface.h"
#include "core/Numbers.h"
#include "core/ZanParser.h"

namespace {

std::string Clouds() {
  EffectFile effect("TitleClouds");
  // Both cloud paths run left to right and loop, taking 90 and 140 seconds, so the high layer
  // drifts more slowly.
  effect.Path("FDrift", 2, "Set Linear; Set Timing 90; Path (-200,70) -- (1000,100); Ending Loop;");
  effect.Path("FHigh", 2, "Set Linear; Set Timing 140; Path (-220,34) -- (1020,22); Ending Loop;");
  effect.Constant("FVeil", {0.75});
  effect.Constant("FThin", {0.45});
  // Position uses a cloned morph (ClonedMorph), while the Alpha morphs FVeil and FThin hold the
  // low clouds at 0.75 and the high ones at 0.45.
  effect.Particle("Cloud", {{"Position", 2, "MDrift", true}, {"Alpha", 1, "MVeil"}});
  effect.Particle("HighCloud", {{"Position", 2, "MHigh", true}, {"Alpha", 1, "MThin"}});
  // The particle count matches the divisor in InitInterval ("5" with "/5", "3" with "/3"); Wisps
  // and Fireflies follow the same pattern.
  effect.System("Low", "Cloud", {{"InitParticles", "5"}, {"InitInterval", "/5"}, {"Resource", "TitleCloud.png"}, {"OutputMode", "0"}});
  effect.System("High", "HighCloud", {{"InitParticles", "3"}, {"InitInterval", "/3"}, {"Resource", "TitleCloud.png"}, {"OutputMode", "0"}});
  return effect.Xml();
}

std::string Wisps() {
  EffectFile effect("TitleWisps");
  // The wander path starts and ends at (120,430), so the loop closes on itself; it uses ".." joins
  // and, unlike the linear paths, no Set Linear.
  effect.Path("FWander", 2,
              "Set Timing 4; Path (120,430) .. (260,470) .. (420,444) .. (600,482) .. (720,432) .. (520,408) .. "
              "(300,420) .. (120,430); Ending Loop;");
  // The quoted number after a value is how long the next leg takes: the alpha climbs from 0.25 to
  // 0.9 over 0.9 s and falls back over the next 0.9 s.
  effect.Path("FPulse", 1, "Set Linear; Path (0.25) \"0.9\" -- (0.9) \"0.9\" -- (0.25); Ending Loop;");
  effect.Particle("Wisp", {{"Position", 2, "MWander", true}, {"Alpha", 1, "MPulse"}});
  effect.System("Wisps", "Wisp", {{"InitParticles", "7"}, {"InitInterval", "/7"}, {"Resource", "TitleSpot.png"}, {"OutputMode", "1"}});
  return effect.Xml();
}

std::string Lightning() {
  EffectFile effect("TitleLightning");
  effect.Fixed("FSky", 400, 190);
  effect.Fixed("FBolt", 640, 150);
  // Long quiet, then a double flash.
  effect.Path("FFlash", 1,
              "Set Linear; Path (0) \"4\" -- (0) \"0.06\" -- (0.55) \"0.08\" -- (0.05) \"0.1\" -- (0.4) \"0.5\" -- (0); "
              "Ending Loop;");
  // Glow and Bolt share the one FFlash morph, so the sky and the bolt light up together; the loop
  // lasts 4 + 0.06 + 0.08 + 0.1 + 0.5 = 4.74 s.
  effect.Particle("Glow", {{"Position", 2, "MSky"}, {"Alpha", 1, "MFlash"}});
  effect.Particle("Bolt", {{"Position", 2, "MBolt"}, {"Alpha", 1, "MFlash"}});
  effect.System("Sky", "Glow", {{"InitParticles", "1"}, {"Resource", "TitleFlash.png"}, {"OutputMode", "1"}});
  effect.System("Bolt", "Bolt", {{"InitParticles", "1"}, {"Resource", "TitleBolt.png"}, {"OutputMode", "1"}});
  return effect.Xml();
}

// Shared by the sway path's top frame and by GrassTexture's frame count, so changing it changes
// both together.
constexpr int GrassFrames = 8;

// Three tufts of grass along the bottom edge, swaying through the texture's frames.
std::string Grass(const std::string& name, const double (&xs)[3], double seconds) {
  EffectFile effect(name);
  // The frame index runs from 0 up to GrassFrames - 1 (7) and back, each leg lasting `seconds`;
  // efGrass3's 1.4 gives a 2.8 s sway.
  effect.Path("FSway", 1,
              "Set Linear; Path (0) \"" + EffectFile::Number(seconds) + "\" -- (" + std::to_string(GrassFrames - 1) +
                  ") \"" + EffectFile::Number(seconds) + "\" -- (0); Ending Loop;");
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    // Odd-numbered tufts sit 10 px lower: i = 0 and i = 2 go at y 566, and i = 1 at 576.
    effect.Fixed("FAt" + n, xs[i], 566 + 10 * (i % 2));
    effect.Particle("Tuft" + n, {{"Position", 2, "MAt" + n}, {"Frame", 1, "MSway"}});
    // Each tuft gets its own function, particle and system, named by its index; FrameCount has to
    // match the strip GrassTexture draws.
    effect.System("Tuft" + n, "Tuft" + n,
                  {{"InitParticles", "1"}, {"FrameCount", std::to_string(GrassFrames)}, {"Resource", "TitleGrass.png"},
                   {"OutputMode", "0"}});
  }
  return effect.Xml();
}

std::string Caption() {
  EffectFile effect("TitleCaption");
  effect.Fixed("FAt", 400, 62);
  // The caption fades in over 2.5 s, and Ending Stop (1) keeps it fully shown instead of looping.
  effect.Path("FFade", 1, "Set Linear; Set Timing 2.5; Path (0) -- (1); Ending Stop (1);");
  effect.Particle("Name", {{"Position", 2, "MAt"}, {"Alpha", 1, "MFade"}});
  effect.System("Name", "Name", {{"InitParticles", "1"}, {"Resource", "TitleCaption.png"}, {"OutputMode", "0"}});
  return effect.Xml();
}

std::string Hero() {
  EffectFile effect("TitleHero");
  // The lamp's glow sits 24 px to the right of the figure and 4 px higher, with no shared morph
  // tying the two together.
  effect.Fixed("FAt", 612, 478);
  effect.Fixed("FLamp", 636, 474);
  // The leg times are uneven (0.13, 0.21, 0.17, 0.3; 0.81 s in all), so the flicker does not read
  // as a steady pulse.
  effect.Path("FFlicker", 1,
              "Set Linear; Path (0.7) \"0.13\" -- (0.9) \"0.21\" -- (0.62) \"0.17\" -- (0.85) \"0.3\" -- (0.7); Ending Loop;");
  effect.Particle("Figure", {{"Position", 2, "MAt"}});
  effect.Particle("Lamp", {{"Position", 2, "MLamp"}, {"Alpha", 1, "MFlicker"}});
  effect.System("Figure", "Figure", {{"InitParticles", "1"}, {"Resource", "TitleHero.png"}, {"OutputMode", "0"}});
  effect.System("Lamp", "Lamp", {{"InitParticles", "1"}, {"Resource", "TitleLantern.png"}, {"OutputMode", "1"}});
  return effect.Xml();
}

// Fireflies drifting low over the water of a scene.
std::string Fireflies() {
  EffectFile effect("Fireflies");
  // The drift path begins and ends at (60,470), so each of the nine cloned particles loops without
  // a jump.
  effect.Path("FDrift", 2,
              "Set Timing 9; Path (60,470) .. (180,430) .. (300,500) .. (520,450) .. (700,490) .. (760,420) .. "
              "(560,400) .. (240,410) .. (60,470); Ending Loop;");
  effect.Path("FBlink", 1, "Set Linear; Path (0.1) \"0.7\" -- (0.95) \"0.5\" -- (0.2) \"0.9\" -- (0.1); Ending Loop;");
  effect.Particle("Fly", {{"Position", 2, "MDrift", true}, {"Alpha", 1, "MBlink"}});
  effect.System("Flies", "Fly", {{"InitParticles", "9"}, {"InitInterval", "/9"}, {"Resource", "s0_Firefly.png"}, {"OutputMode", "1"}});
  return effect.Xml();
}

// Lantern light beyond the open gate of the marsh, breathing slowly: the way on.
std::string GateLight() {
  EffectFile effect("GateLight");
  effect.Fixed("FAt", 400, 330);
  // The alpha rises from 0.45 to 0.85 and back over a Set Timing of 3 s.
  effect.Path("FBreathe", 1, "Set Linear; Set Timing 3; Path (0.45) -- (0.85) -- (0.45); Ending Loop;");
  effect.Particle("Light", {{"Position", 2, "MAt"}, {"Alpha", 1, "MBreathe"}});
  effect.System("Light", "Light", {{"InitParticles", "1"}, {"Resource", "s0_GateGlow.png"}, {"OutputMode", "1"}});
  return effect.Xml();
}

// Three glints taking turns over something worth a closer look; placed by where it is shown.
std::string Glints() {
  EffectFile effect("Glints");
  // These are offsets around the point where the effect is placed, not screen positions.
  const double at[][2] = {{-60, -8}, {10, -14}, {58, 2}};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    effect.Fixed("FAt" + n, at[i][0], at[i][1]);
    // Each glint waits 0.5 + 0.6i s, flares over 0.25 + 0.35 s, then rests 1.9 - 0.6i s; each loop
    // totals 3.0 s (i = 0: 0.5 + 0.6 + 1.9), so the glints keep their 0.6 s stagger.
    effect.Path("FTwinkle" + n, 1,
                "Set Linear; Path (0) \"" + EffectFile::Number(0.5 + 0.6 * i) + "\" -- (0) \"0.25\" -- (1) \"0.35\" -- (0) \"" +
                    EffectFile::Number(1.9 - 0.6 * i) + "\" -- (0); Ending Loop;");
    effect.Particle("Glint" + n, {{"Position", 2, "MAt" + n}, {"Alpha", 1, "MTwinkle" + n}});
    effect.System("Glint" + n, "Glint" + n, {{"InitParticles", "1"}, {"Resource", "s0_Glint.png"}, {"OutputMode", "1"}});
  }
  return effect.Xml();
}

// The sparkle over something to take: a glint that flares and dies, then rests before the
// next; the scene starts each at a time of its own, so a scene's sparkles never beat together.
std::string Sparkle(const std::string& name, double seconds, double peak) {
  EffectFile effect(name);
  // The glint sits at the effect's own origin, so the scene's placement alone decides where it
  // shows.
  effect.Fixed("FAt", 0, 0);
  // The legs add up to `seconds`: with 4.5 that is 0.3 up to the peak, 0.5 down and a 3.7 s rest,
  // which matches the Set Timing; `seconds` must be above 0.8 or the rest leg goes negative.
  effect.Path("FFlare", 1,
              "Set Linear; Set Timing " + EffectFile::Number(seconds) + "; Path (0) \"0.3\" -- (" +
                  EffectFile::Number(peak) + ") \"0.5\" -- (0) \"" + EffectFile::Number(seconds - 0.8) +
                  "\" -- (0); Ending Loop;");
  effect.Particle("Spark", {{"Position", 2, "MAt"}, {"Alpha", 1, "MFlare"}});
  effect.System("Spark", "Spark", {{"InitParticles", "1"}, {"Resource", "s0_Glint.png"}, {"OutputMode", "1"}});
  return effect.Xml();
}

// A taken item swells and fades where it lay; the game names the item's picture as Picture1
// and Picture2, the second a beat behind the first.
std::string ClickOnItem() {
  EffectFile effect("ClickOnItem");
  effect.Fixed("FAt", 0, 0);
  for (int i = 1; i <= 2; ++i) {
    const std::string n = std::to_string(i);
    // The second pop starts 0.12 s after the first, the beat the comment above describes.
    const std::string wait = i == 1 ? "0" : "0.12";
    // After the wait, alpha jumps to 0.8 and fades to 0 over 0.6 s; Stop (0) leaves the pop
    // invisible.
    effect.Path("FFade" + n, 1, "Set Linear; Path (0) \"" + wait + "\" -- (0.8) \"0.6\" -- (0); Ending Stop (0);");
    effect.Path("FGrow" + n, 1, "Set Linear; Path (1) \"" + wait + "\" -- (1) \"0.6\" -- (" + (i == 1 ? "1.4" : "1.8") +
                                    "); Ending Stop (1.8);");
    effect.Particle("Pop" + n, {{"Position", 2, "MAt"}, {"Alpha", 1, "MFade" + n}, {"Scale", 1, "MGrow" + n}});
    effect.System("Pop" + n, "Pop" + n, {{"InitParticles", "1"}, {"Resource", "%Picture" + n + ";s0_Glint.png"}, {"OutputMode", "1"}});
  }
  return effect.Xml();
}

// A scene finished: a ring of glints opens over the middle of the screen and fades.
std::string AreaComplete() {
  EffectFile effect("AreaComplete");
  // This single fade, shared by all eight sparks, rises to 1 in 0.3 s and falls over 1.2 s.
  effect.Path("FFade", 1, "Set Linear; Path (0) \"0.3\" -- (1) \"1.2\" -- (0); Ending Stop (0);");
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i + 1);
    // The eight angles are 45 degrees apart on an ellipse of radii 150 by 90 around (400,300); i =
    // 1 lands at (506,364) after rounding.
    const double angle = i * 3.14159265 / 4;
    const double x = 400 + 150 * std::cos(angle), y = 300 + 90 * std::sin(angle);
    // Each spark moves out over 1.5 s and stops where it lands, the same moment the shared fade
    // (0.3 + 1.2 s) reaches 0.
    effect.Path("FOut" + n, 2,
                "Set Linear; Path (400,300) \"1.5\" -- (" + EffectFile::Number(std::round(x)) + "," +
                    EffectFile::Number(std::round(y)) + "); Ending Stop (" + EffectFile::Number(std::round(x)) + "," +
                    EffectFile::Number(std::round(y)) + ");");
    effect.Particle("Spark" + n, {{"Position", 2, "MOut" + n}, {"Alpha", 1, "MFade"}});
    effect.System("Spark" + n, "Spark" + n, {{"InitParticles", "1"}, {"Resource", "s0_Glint.png"}, {"OutputMode", "1"}});
  }
  return effect.Xml();
}

std::string CloudTexture() {
  Canvas canvas(300, 110);
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      // dx and dy scale to about ±1 across the width and over 50 rows around row 60, so `body` is
      // an ellipse, zero outside it.
      const float dx = (x - 150) / 150.0f, dy = (y - 60) / 50.0f;
      const float body = std::max(0.0f, 1 - dx * dx - dy * dy * 1.4f);
      const float puff = FractalNoise(static_cast<float>(x), static_cast<float>(y), 40, 4, 81);
      // Subtracting 0.15 cuts away the faint edges; for example, body 0.5 and noise 0.5 give 0.45
      // - 0.15 = 0.30.
      const float a = std::clamp(body * 1.8f * puff - 0.15f, 0.0f, 1.0f);
      // The blend factor falls from 1 on the top row to 0 by row 85 (110 / 1.3 ≈ 84.6) and stays 0
      // below.
      canvas.At(x, y) = Mix(Rgb8(96, 70, 110, a), Rgb8(214, 150, 140, a), std::clamp(1 - (y / 110.0f) * 1.3f, 0.0f, 1.0f));
      // Alpha is set again after the Mix, so the colour blend never changes the noise-shaped
      // alpha.
      canvas.At(x, y).A = a;
    }
  }
  return canvas.ToPng(true);
}

std::string SpotTexture() {
  Canvas canvas(32, 32);
  canvas.Glow(16, 16, 16, Rgb8(190, 255, 170), 2.2f);
  // A wide, soft green glow with a small near-white core on top.
  canvas.Glow(16, 16, 5, Rgb8(255, 255, 230), 1.2f);
  return canvas.ToPng(true);
}

std::string FlashTexture() {
  Canvas canvas(800, 380);
  canvas.Paint([](int32_t x, int32_t y) {
    // `across` peaks at the middle column and nears 0 at both sides; `down` falls linearly to 0 at
    // the bottom and is squared, so alpha tops out at 0.8 at the top middle.
    const float across = std::pow(std::sin(std::numbers::pi_v<float> * (x + 0.5f) / 800), 0.6f);
    const float down = 1 - y / 380.0f;
    return Rgba{0.75f, 0.8f, 1, 0.8f * across * down * down};
  });
  return canvas.ToPng(true);
}

std::string BoltTexture() {
  Canvas canvas(90, 230);
  ContentRandom random(91);
  PointF at = {60, 0};
  // Each segment steps 14 to 30 px down, and x is clamped to 6–84, so the 7-wide halo keeps within
  // the 90-px width.
  while (at.Y < 220) {
    const PointF next = {std::clamp(at.X + random.Range(-16, 12), 6.0f, 84.0f), at.Y + random.Range(14, 30)};
    // The wide faint stroke goes down first, and the thin bright core is drawn over it.
    canvas.Line(at, next, 7, Rgb8(150, 170, 255, 0.35f));
    canvas.Line(at, next, 2.2f, Rgb8(245, 248, 255));
    at = next;
  }
  return canvas.ToPng(true);
}

// A row of frames of one tuft, leaning from left to right and back.
std::string GrassTexture() {
  constexpr int32_t FrameWidth = 96, Height = 72;
  Canvas canvas(FrameWidth * GrassFrames, Height);
  for (int frame = 0; frame < GrassFrames; ++frame) {
    // The lean goes from -10 at frame 0 to +10 at frame 7 in steps of 20/7 ≈ 2.86.
    const float lean = -10 + 20.0f * frame / (GrassFrames - 1);
    // A new generator with seed 101 is made for every frame, rather than one for the whole strip.
    ContentRandom random(101);
    for (int blade = 0; blade < 14; ++blade) {
      // Blade bases fall 24 to 72 px into their own 96-px frame, so blades stay inside their cell.
      const float baseX = frame * FrameWidth + random.Range(24, 72);
      const float height = random.Range(30, 66), bend = random.Range(-12, 12);
      const PointF base = {baseX, static_cast<float>(Height)};
      const PointF middle = {baseX + bend * 0.4f + lean * 0.3f, Height - height * 0.55f};
      const PointF tip = {baseX + bend + lean, Height - height};
      // The green channel goes up by 1 per blade, giving each blade a slightly different dark
      // shade.
      const Rgba colour = Rgb8(12, 16 + blade, 14, 1);
      canvas.Line(base, middle, 3.2f, colour);
      canvas.Line(middle, tip, 1.8f, colour);
    }
  }
  return canvas.ToPng(true);
}

std::string CaptionTexture(const std::string& fontFolder) {
  const Typeface face(fontFolder, "DejaVuSerif-Bold.ttf", 58);
  const Mask text = face.Text("Gloamcrest: Inkmire");
  // The 12-px margin on each side leaves room for the shadow offsets of up to 3 px.
  Canvas canvas(text.Width + 24, text.Height + 24);
  // 7 × 7 = 49 faint stamps at alpha 0.12 build a soft dark halo under the gold text drawn next.
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) canvas.DrawMask(text, 12 + dx, 12 + dy, Rgb8(10, 6, 20, 0.12f));
  }
  canvas.DrawMask(text, 12, 12, Rgb8(240, 204, 128));
  return canvas.ToPng(true);
}

std::string HeroTexture() {
  Canvas canvas(70, 150);
  const Rgba cloak = Rgb8(10, 9, 14);
  canvas.FillEllipse(33, 20, 9, 11, cloak);                                                     // hood
  canvas.FillPolygon({{24, 24}, {42, 24}, {50, 70}, {58, 146}, {8, 146}, {16, 70}}, cloak);     // cloak
  canvas.Line({44, 52}, {58, 70}, 5, cloak);                                                    // arm to the lamp
  canvas.Line({58, 70}, {60, 80}, 1.5f, cloak);
  // The lantern's dark frame and lit pane hang from the end of the arm line.
  canvas.FillRoundRect(55, 80, 66, 94, 2, Rgb8(40, 30, 22));
  canvas.FillRect(57, 83, 64, 91, Rgb8(255, 200, 110));
  return canvas.ToPng(true);
}

std::string LanternTexture() {
  Canvas canvas(64, 64);
  canvas.Glow(32, 32, 32, Rgb8(255, 170, 80), 1.8f);
  return canvas.ToPng(true);
}

std::string FireflyTexture() {
  Canvas canvas(16, 16);
  canvas.Glow(8, 8, 8, Rgb8(220, 255, 140), 2.4f);
  canvas.Glow(8, 8, 2.5f, Rgb8(255, 255, 220), 1);
  return canvas.ToPng(true);
}

std::string GateGlowTexture() {
  Canvas canvas(180, 240);
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      const float dx = (x - 90) / 90.0f, dy = (y - 120) / 120.0f;
      // This elliptical falloff is squared, so alpha peaks at 0.6 in the centre and fades smoothly
      // to 0 at the edge.
      const float a = std::max(0.0f, 1 - dx * dx - dy * dy);
      canvas.At(x, y) = Rgb8(255, 184, 96, 0.6f * a * a);
    }
  }
  return canvas.ToPng(true);
}

// A four-pointed star with a soft core.
std::string GlintTexture() {
  Canvas canvas(32, 32);
  canvas.Glow(16, 16, 10, Rgb8(255, 240, 200, 0.7f), 2);
  // Eight points alternate between the far tips and inner corners 2 px off the centre, drawn over
  // the soft glow.
  canvas.FillPolygon({{16, 1}, {18, 14}, {31, 16}, {18, 18}, {16, 31}, {14, 18}, {1, 16}, {14, 14}}, Rgb8(255, 250, 230));
  return canvas.ToPng(true);
}

}  // namespace

// These names have to match the files AddEffects packs for the title screen.
std::vector<std::string> TitleEffectFiles() {
  return {"efOblaka.xml",  "efPyatna.xml",  "efLighting.xml",      "efGrass3.xml",   "efGrass4.xml",
          "efGrass5.xml",  "efGrass6.xml",  "efTitle_Caption.xml", "efTitleHero.xml"};
}

std::vector<std::string> SparkleEffectFiles() { return {"efStarOnObjectQuest.xml", "efStarOnQuest.xml"}; }

std::vector<std::string> ScenePlayEffectFiles() { return {"efClickOnItem.xml", "efAreaComplete.xml"}; }

void AddEffects(ContentSet& content, const std::string& fontFolder) {
  content.Pack("efOblaka.xml", Clouds());
  content.Pack("efPyatna.xml", Wisps());
  content.Pack("efLighting.xml", Lightning());
  content.Pack("efGrass3.xml", Grass("TitleGrass3", {60, 176, 720}, 1.4));
  content.Pack("efGrass4.xml", Grass("TitleGrass4", {250, 560, 770}, 1.7));
  content.Pack("efGrass5.xml", Grass("TitleGrass5", {20, 118, 650}, 1.2));
  content.Pack("efGrass6.xml", Grass("TitleGrass6", {300, 480, 610}, 1.9));
  content.Pack("efTitle_Caption.xml", Caption());
  content.Pack("efTitleHero.xml", Hero());

  content.Pack("TitleCloud.png", CloudTexture());
  content.Pack("TitleSpot.png", SpotTexture());
  content.Pack("TitleFlash.png", FlashTexture());
  content.Pack("TitleBolt.png", BoltTexture());
  content.Pack("TitleGrass.png", GrassTexture());
  content.Pack("TitleCaption.png", CaptionTexture(fontFolder));
  content.Pack("TitleHero.png", HeroTexture());
  content.Pack("TitleLantern.png", LanternTexture());

  content.Pack("efs0_Fireflies.xml", Fireflies());
  content.Pack("efDoor_s0_1.xml", GateLight());
  content.Pack("efs0_2_BoatGlint.xml", Glints());
  content.Pack("efClickOnItem.xml", ClickOnItem());
  content.Pack("efAreaComplete.xml", AreaComplete());
  // The effect's name comes from the file name minus "ef" and ".xml": "efStarOnQuest.xml" (17
  // characters) gives substr(2, 11) = "StarOnQuest", with a 4.5 s cycle against 3.5 s for the
  // other.
  for (const std::string& sparkle : SparkleEffectFiles())
    content.Pack(sparkle, Sparkle(sparkle.substr(2, sparkle.size() - 6), sparkle == "efStarOnQuest.xml" ? 4.5 : 3.5, 1));
  content.Pack("s0_Firefly.png", FireflyTexture());
  content.Pack("s0_GateGlow.png", GateGlowTexture());
  content.Pack("s0_Glint.png", GlintTexture());
}
