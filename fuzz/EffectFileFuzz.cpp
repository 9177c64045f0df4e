// Effect files: any bytes either load or raise EZanFXError, and an effect that loaded runs the
// way effect lists run it (a copy, its start time, the initial particles, then frames) and is
// drawn in every output mode onto a small target, with no more particles than a quick run holds.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

using S = TZanParticleSystem;
// Every drawing the particle drawer knows, one canvas effect, and one mode that draws nothing.
constexpr int32_t Modes[] = {S::ModeBlend,     S::ModeAdd,      S::ModeShader,     S::ModeLine,
                             S::ModeLineAdd,   S::ModeBump,     S::ModeMaskPunch,  S::ModeMaskInvert,
                             S::ModeMaskStamp, S::ModeMaskFill, S::ModeRealBlend,  S::ModeRealAdd,
                             S::CanvasHundreds * 100 + S::ModeBump, 4};
// Past this many particles an input is drawn only in its own modes, so one input stays well
// inside the time a run allows it.
constexpr uint64_t EveryModeParticles = 5000;
// The engine lets one effect hold particles of a weight up to ParticleCostLimit, which a
// sanitizer build on a busy machine takes seconds of CPU a frame to update: one input at that
// weight held the search for longer than its timeout. The target asks no more of an input
// than this weight, shared among its systems, so every input runs in a fraction of a second;
// the engine's own limits have their tests.
constexpr uint64_t InputParticleCost = 4000;

// A small picture with alpha for every texture the systems name, with the shader planes and
// bump companions the modes read.
void MakeTextures(TZanSurfaceEngine& engine, const TZanParticleEffect& effect) {
  for (int32_t j = 0; j < effect.GetParticleSystemCount(); ++j) {
    const std::string& name = effect.GetParticleSystem(j)->Resource;
    if (engine.FindSurface(name) != nullptr) continue;
    engine.CreateSurface(name, 6, 5, "", 0, true, 200);
    TZanSurface& texture = *engine.FindSurface(name);
    for (size_t i = 0; i < texture.Pixels.size(); ++i) texture.Pixels[i] = uint8_t(i * 37);
    engine.CreateShaderOfSurface(name);
    for (const char* suffix : {"_", "_BumpTMP", "_BumpCopyTMP", "_Buffer"})
      engine.CreateSurfaceAsCopy(name + suffix, name);
  }
}

// Each system may make and hold only its share of the target's weight, in whole particles of
// its template's weight (at least one).
void BoundParticles(TZanParticleEffect& effect) {
  const int32_t systems = effect.GetParticleSystemCount();
  if (systems == 0) return;
  const uint64_t share = InputParticleCost / static_cast<uint64_t>(systems);
  for (int32_t j = 0; j < systems; ++j) {
    TZanParticleSystem& system = *effect.GetParticleSystem(j);
    const uint64_t weight = system.Template != nullptr ? std::max<uint64_t>(1, system.Template->ParticleCost()) : 1;
    const uint32_t most = static_cast<uint32_t>(std::clamp<uint64_t>(share / weight, 1, UINT32_MAX));
    system.InitParticles = std::min(system.InitParticles, most);
    system.ParticlesPerThrow = std::min(system.ParticlesPerThrow, most);
    system.MaxParticles = std::min(system.MaxParticles, most);
  }
}

void Draw(TZanParticleEffect& effect) {
  TZanSurfaceEngine engine;
  TZanEffectLists effects(engine);
  engine.CreateSurface("Target", 40, 30, "", 0, true, 255);
  // Smaller than most rotation squares of a grown picture, so both sides of the fit test run.
  engine.CreateRotationBuffer(24, 24);
  MakeTextures(engine, effect);
  const int32_t target = engine.GetSurfaceIndexByName("Target");
  effects.DrawEffectToSurface(effect, target, 3, -2);
  if (effect.ParticleCount() > EveryModeParticles) return;
  for (const int32_t mode : Modes) {
    for (int32_t j = 0; j < effect.GetParticleSystemCount(); ++j) effect.GetParticleSystem(j)->OutputMode = mode;
    effects.DrawEffectToSurface(effect, target, 3, -2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  TZanParticleEffect loaded;
  TMemoryStream stream(fuzz::AsText(data, size));
  try {
    loaded.LoadFromStream(&stream);
  } catch (const EZanFXError&) {
    return 0;
  }
  BoundParticles(loaded);
  TZanParticleEffect running;
  running.Assign(&loaded);
  running.SetStartTime(plat::Tick(1000));
  running.Init();
  // Frames 120 ms apart over three seconds, then one far in the future.
  for (uint32_t time = 1000; time <= 4000; time += 120) running.Update(plat::Tick(time));
  Draw(running);
  running.Update(plat::Tick(4294967295u));
  return 0;
}
