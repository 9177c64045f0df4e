// Effect lists in a frame: updating and drawing one list by particle count, texture size and
// output mode, and one representative frame of the game (background, alpha blits, five effect
// lists, conversion into the 32-bit back buffer), whole and piece by piece.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "FrameStep.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/Random.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Display.h"
#include "support/PictureWriter.h"
#include "support/TempDir.h"

namespace {


// The third benchmark argument; ModeNames labels each mode in the same order, using the
// output-mode number where one is used.
enum TBenchMode : int64_t { Plain, Additive, SubPixel, Rotated, Sheet, Bump, AlphaMask };
const char* const ModeNames[] = {"mode0", "mode1", "mode10", "rotated", "sheet", "mode5", "mode72"};

// Particles run along looping paths (their own copies, shifted along them) and fade; rotated
// ones pulse and turn, sheet ones walk through eight frames.
std::string EffectText(const std::string& extraParams, const std::string& systems) {
  // Spark follows FPath on its own cloned morph and fades by FFade, which runs from 0.4 to 1.0;
  // extraParams adds parameters to Spark only, and FFrame runs from 0 to 7, one value for each of
  // eight sheet frames.
  return R"(<ParticleEffect Name="Bench">
  <Functions>
    <Function Name="FPath" Dim="2" Type="piecewise">
      <Script>Set Bezier; Set Timing 3; Path (0,0) .. (300,-150) .. (600,0) .. (300,150) .. (0,0); Ending Loop;</Script>
    </Function>
    <Function Name="FSmall" Dim="2" Type="piecewise">
      <Script>Set Bezier; Set Timing 2; Path (0,0) .. (110,-90) .. (220,0) .. (110,90) .. (0,0); Ending Loop;</Script>
    </Function>
    <Function Name="FFade" Dim="1" Type="periodic"><XParam>0.3*sin(2*t)+0.7</XParam></Function>
    <Function Name="FPulse" Dim="2" Type="periodic"><XParam>0.3*sin(3*t)+1</XParam><YParam>0.3*sin(3*t)+1</YParam></Function>
    <Function Name="FSpin" Dim="1" Type="periodic"><XParam>3*sin(0.5*t)</XParam></Function>
    <Function Name="FFrame" Dim="1" Type="periodic"><XParam>3.5*sin(t)+3.5</XParam></Function>
  </Functions>
  <Morphs>
    <Morph Name="MPath" Dim="2"><Functions><Function Name="FPath"/></Functions></Morph>
    <Morph Name="MSmall" Dim="2"><Functions><Function Name="FSmall"/></Functions></Morph>
    <Morph Name="MFade" Dim="1"><Functions><Function Name="FFade"/></Functions></Morph>
    <Morph Name="MPulse" Dim="2"><Functions><Function Name="FPulse"/></Functions></Morph>
    <Morph Name="MSpin" Dim="1"><Functions><Function Name="FSpin"/></Functions></Morph>
    <Morph Name="MFrame" Dim="1"><Functions><Function Name="FFrame"/></Functions></Morph>
  </Morphs>
  <Particles>
    <Particle Name="Spark">
      <Parameter Name="Position" Dim="2" Morph="MPath" ClonedMorph="true"/>
      <Parameter Name="Alpha" Dim="1" Morph="MFade"/>)" +
         extraParams + R"(
    </Particle>
    <Particle Name="Small"><Parameter Name="Position" Dim="2" Morph="MSmall" ClonedMorph="true"/></Particle>
    <Particle Name="Still"/>
  </Particles>
  <ParticleSystems>)" +
         systems + R"(</ParticleSystems>
</ParticleEffect>)";
}

std::string System(const std::string& name, const std::string& particle, int64_t count, const std::string& texture,
                   int32_t mode, const std::string& extra = "") {
  // For example, count 100 writes InitParticles 100 and InitInterval /100, and every system is
  // placed at (100,300).
  return "<ParticleSystem Name=\"" + name + "\" Template=\"" + particle + "\"><InitParticles>" +
         std::to_string(count) + "</InitParticles><InitInterval>/" + std::to_string(count) +
         "</InitInterval><Resource>" + texture + "</Resource><OutputMode>" + std::to_string(mode) +
         "</OutputMode><Position>(100,300)</Position>" + extra + "</ParticleSystem>";
}

// Rotated adds a size pulse and a spin, and Sheet walks an 8-frame strip; Bump and AlphaMask each
// pair count Small particles with one Still particle on a 256 x 256 picture, in opposite order.
std::string ModeEffect(TBenchMode mode, int64_t count) {
  const std::string turning = R"(<Parameter Name="Size" Dim="2" Morph="MPulse"/>
      <Parameter Name="Rotation" Dim="1" Morph="MSpin"/>)";
  switch (mode) {
    case Plain: return EffectText("", System("S", "Spark", count, "Glow.png", 0));
    case Additive: return EffectText("", System("S", "Spark", count, "Glow.png", 1));
    case SubPixel: return EffectText("", System("S", "Spark", count, "Glow.png", 10));
    case Rotated: return EffectText(turning, System("S", "Spark", count, "Glow.png", 0));
    case Sheet:
      return EffectText(R"(<Parameter Name="Frame" Dim="1" Morph="MFrame"/>)",
                        System("S", "Spark", count, "Sheet.png", 0, "<FrameCount>8</FrameCount>"));
    case Bump:
      return EffectText("", System("L", "Still", 1, "Light.png", 0) + System("B", "Small", count, "Glow.png", 5));
    case AlphaMask:
      return EffectText("", System("H", "Small", count, "Glow.png", 72) + System("C", "Still", 1, "Cloth.png", 0));
  }
  // Reached only for a value outside the enum.
  return "";
}

// Pictures written as PNG files and loaded the way the game loads effect textures.
struct TTextures {
  // Glow and Spot share their pixels; Sheet is eight spots in a row, side * 8 wide; Light and
  // Cloth are always 256 x 256 with full alpha, whatever the side.
  explicit TTextures(int32_t side) {
    const std::vector<uint8_t> glowRgb = Rgb(side, side), glowAlpha = Glow(side, side, 1);
    dir.WriteFile("Glow.png", WriteRgbPng(side, side, glowRgb, glowAlpha));
    // The same spot under a name of its own, for a frame that mixes sizes of one picture.
    dir.WriteFile("Spot.png", WriteRgbPng(side, side, glowRgb, glowAlpha));
    dir.WriteFile("Sheet.png", WriteRgbPng(side * 8, side, Rgb(side * 8, side), Glow(side * 8, side, 8)));
    dir.WriteFile("Light.png", WriteRgbPng(256, 256, Rgb(256, 256), std::vector<uint8_t>(256 * 256, 255)));
    dir.WriteFile("Cloth.png", WriteRgbPng(256, 256, Rgb(256, 256), std::vector<uint8_t>(256 * 256, 255)));
  }
  static std::vector<uint8_t> Rgb(int32_t w, int32_t h) {
    std::vector<uint8_t> rgb(size_t(w * h) * 3);
    // Varied but repeatable colour: byte i is i * 7 + i / 97, kept to its low 8 bits.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7 + i / 97);
    return rgb;
  }
  // Round spots, one a cell of cells across the picture.
  static std::vector<uint8_t> Glow(int32_t w, int32_t h, int32_t cells) {
    std::vector<uint8_t> alpha(size_t(w * h));
    const int32_t cw = w / cells;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        // Twice the offset from the cell's centre: with cw = 64, x = 0 gives dx = -63 and x = 32
        // gives dx = 1.
        const int32_t dx = 2 * (x % cw) - cw + 1, dy = 2 * y - h + 1;
        // The squared distance, scaled so the cell's edge reaches about 255; dy is scaled by h, so
        // the spot is round only when h equals cw.
        const int32_t d = (dx * dx + dy * dy) * 255 / (cw * cw);
        // At the centre d is 0 and alpha is 255; beyond the circle, in the corners, alpha is 0.
        alpha[size_t(y * w + x)] = uint8_t(d >= 255 ? 0 : 255 - d);
      }
    return alpha;
  }
  TempDir dir;
};

struct TEffectStage {
  // fx takes engine in its constructor, and members are initialised in declaration order, so
  // engine must stay declared before fx; the rotation buffer is twice the frame size each way.
  TEffectStage() : fx(engine) {
    engine.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    engine.CreateRotationBuffer(1600, 1200);
  }
  // Loads the effect from xml, registers it under key, loads its textures from the textures
  // folder, then makes the list and adds the effect to it starting at start.
  void AddList(const std::string& list, const std::string& key, const std::string& xml, const TTextures& textures,
               plat::Tick start) {
    TMemoryStream stream(xml);
    auto effect = std::make_unique<TZanParticleEffect>();
    effect->LoadFromStream(&stream);
    effect->KeyName = key;
    fx.RegisterEffect(std::move(effect), key);
    fx.CreateSurfacesForEffectFromFiles(key, textures.dir.Path());
    fx.AddEffectList(list);
    fx.AddEffectToList(key, list, key, start, 0, 0);
  }
  TZanSurfaceEngine engine;
  TZanEffectLists fx;
};

// args: particles, texture side, mode.
void EffectListCase(benchmark::State& state, bool draw) {
  // A fixed seed makes the particle set-up the same on every run.
  TRandSeedScope seed(4321);
  const TBenchMode mode = TBenchMode(state.range(2));
  TTextures textures(int32_t(state.range(1)));
  TEffectStage scene;
  scene.AddList("L", "Fx", ModeEffect(mode, state.range(0)), textures, plat::Tick(1000));
  state.SetLabel(ModeNames[mode]);
  // The first system's texture name, used to confirm that the textures loaded.
  const std::string& texture = scene.fx.GetEffectTemplate("Fx")->GetParticleSystem(0)->Resource;
  if (scene.engine.FindSurface(texture) == nullptr) state.SkipWithError("textures not loaded");
  plat::Tick time{1000};
  for (auto _ : state) {
    time += FrameMs;
    if (draw) {
      scene.fx.DrawEffectList("L", "MemorySurface", time, 0, 0);
    } else {
      scene.fx.UpdateEffectList("L", time);
    }
  }
  // Drawing reads particles where the last update left them; keep them moving between runs.
  if (draw) scene.fx.UpdateEffectList("L", time);
  // Items are particles per iteration: 100 particles over 1,000 iterations give 100,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UpdateEffectList(benchmark::State& state) { EffectListCase(state, false); }
void BM_DrawEffectList(benchmark::State& state) { EffectListCase(state, true); }

void ListArgs(benchmark::internal::Benchmark* b) {
  // 7 modes x 3 sides x 3 counts = 63 argument sets per benchmark.
  for (int64_t mode = Plain; mode <= AlphaMask; ++mode)
    for (int64_t side : {16, 64, 256})
      for (int64_t particles : {10, 100, 1000}) b->Args({particles, side, mode});
  // Each of the 63 cases runs for at least 0.05 s.
  b->ArgNames({"particles", "texture", "mode"})->Unit(benchmark::kMicrosecond)->MinTime(0.05);
}
BENCHMARK(BM_UpdateEffectList)->Apply(ListArgs);
BENCHMARK(BM_DrawEffectList)->Apply(ListArgs);

// The representative frame. Parts: 1 background and blits, 2 effect updates, 4 effect
// drawing, 8 conversion into the back buffer; 15 is the whole frame.
struct TFrame {
  // Builds the frame once: a random background, 30 items of 100 x 100 with round-spot alpha, five
  // effect lists of 500 particles in all, and a 32-bit back buffer whose format the engine
  // analyses.
  TFrame() : textures32(32), textures64(64) {
    TRandSeedScope seed(99);
    scene.engine.CreateSurface("BackGround", 800, 600, "", 0, false, 0);
    for (uint8_t& byte : scene.engine.FindSurface("BackGround")->Pixels) byte = uint8_t(Random(256));
    for (int32_t i = 0; i < 30; ++i) {
      const std::string name = "Item" + std::to_string(i);
      scene.engine.CreateSurface(name, 100, 100, "", 0, true, 0);
      TZanSurface& s = *scene.engine.FindSurface(name);
      for (uint8_t& byte : s.Pixels) byte = uint8_t(Random(256));
      const std::vector<uint8_t> alpha = TTextures::Glow(100, 100, 1);
      // Alpha holds three bytes per pixel, and all three get the same value.
      for (size_t p = 0; p < alpha.size(); ++p) s.Alpha[p * 3] = s.Alpha[p * 3 + 1] = s.Alpha[p * 3 + 2] = alpha[p];
    }
    constexpr plat::Tick Start{1000};
    const std::string turning = R"(<Parameter Name="Size" Dim="2" Morph="MPulse"/>
        <Parameter Name="Rotation" Dim="1" Morph="MSpin"/>)";
    scene.AddList("Game0_s1", "A", EffectText("", System("S", "Spark", 200, "Glow.png", 0)), textures32, Start);
    scene.AddList("Game1_s1", "B", EffectText("", System("S", "Spark", 150, "Glow.png", 1)), textures32, Start);
    scene.AddList("Game15_s1", "C", EffectText("", System("S", "Spark", 100, "Glow.png", 10)), textures32, Start);
    // Only list D uses 64-pixel textures, under the name Spot.png, so one frame mixes texture
    // sizes.
    scene.AddList("Game2_s1", "D", EffectText(turning, System("S", "Spark", 20, "Spot.png", 0)), textures64, Start);
    scene.AddList("Game3_s1", "E",
                  EffectText(R"(<Parameter Name="Frame" Dim="1" Morph="MFrame"/>)",
                             System("S", "Spark", 30, "Sheet.png", 0, "<FrameCount>8</FrameCount>")),
                  textures32, Start);
    back.Width = 800;
    back.Height = 600;
    back.Format = {32, 0xFF0000, 0xFF00, 0xFF};
    back.Pitch = 800 * 4;
    back.Pixels.assign(size_t(back.Pitch) * 600, 0);
    primary.Format = back.Format;
    scene.engine.PrimarySurface = &primary;
    // PrimarySurface is set only for AnalyzePixelFormat and cleared straight after.
    scene.engine.AnalyzePixelFormat();
    scene.engine.PrimarySurface = nullptr;
  }
  // parts is a bit mask: 6, for example, updates and draws the effects with no background and no
  // conversion, while 15 runs all four parts.
  void Run(int64_t parts) {
    time += FrameMs;
    TZanSurfaceEngine& e = scene.engine;
    if (parts & 1) {
      e.DrawFlat("BackGround", "MemorySurface", 0, 0, nullptr, false, 0);
      // Items land at ((i * 131) % 700, (i * 197) % 500) with alpha 155 + 3i, from 155 up to 242.
      for (int32_t i = 0; i < 30; ++i)
        e.Draw("Item" + std::to_string(i), "MemorySurface", (i * 131) % 700, (i * 197) % 500, uint8_t(155 + i * 3), 0,
               0, nullptr, false, 0);
    }
    // Each list is updated before it is drawn, one list after another in Lists order.
    for (const char* list : Lists) {
      if (parts & 2) scene.fx.UpdateEffectList(list, time);
      if (parts & 4) scene.fx.DrawEffectList(list, "MemorySurface", time, 0, 0);
    }
    // Conversion uses the pixel format the constructor analysed.
    if (parts & 8) e.DrawToDDrawSurface("MemorySurface", &back, 0, 0, nullptr);
  }
  // The order in which the lists are updated and drawn.
  static constexpr const char* Lists[] = {"Game0_s1", "Game1_s1", "Game15_s1", "Game2_s1", "Game3_s1"};
  TTextures textures32;
  TTextures textures64;
  TEffectStage scene;
  plat::DisplaySurface primary;
  plat::DisplaySurface back;
  // Run advances the clock one frame step before any part, so every part of a frame uses the same
  // time.
  plat::Tick time{1000};
};

// The argument picks the parts to time; runs that skip the update still need particles that have
// moved once.
void BM_RepresentativeFrame(benchmark::State& state) {
  TFrame frame;
  for (const char* texture : {"Glow.png", "Spot.png", "Sheet.png"})
    if (frame.scene.engine.FindSurface(texture) == nullptr) state.SkipWithError("textures not loaded");
  const int64_t parts = state.range(0);
  if (!(parts & 2)) frame.Run(2);  // drawing alone still needs particles that have moved once
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    frame.Run(parts);
    benchmark::DoNotOptimize(frame.back.Pixels.data());
  }
  ReportAllocationsPerFrame(state, before);
  state.SetLabel("Time is ms per frame");
}
BENCHMARK(BM_RepresentativeFrame)
    ->Arg(15)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->ArgName("parts")
    ->Unit(benchmark::kMillisecond);

}  // namespace
