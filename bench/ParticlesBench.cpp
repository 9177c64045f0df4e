#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "FrameStep.h"
#include "core/MemoryStream.h"
#include "core/Random.h"
#include "effects/ZanFXParticles.h"

namespace {

constexpr int32_t Frames = 1000;

// Every particle follows its own looping path copy, shifted along it; alpha fades on a shared
// morph, size pulses on a periodic morph, colour comes from a randomised copy.
std::string EffectText(const std::string& system) {
  return R"(<ParticleEffect Name="Bench">
  <Functions>
    <Function Name="FPath" Dim="2" Type="piecewise">
      <Script>Set Bezier; Set Timing 1; Path (0,0) .. (300,-100) .. (600,0) .. (300,100) .. (0,0); Ending Loop;</Script>
    </Function>
    <Function Name="FFade" Dim="1" Type="periodic"><XParam>0.5*sin(2*t)+0.5</XParam></Function>
    <Function Name="FPulse" Dim="2" Type="periodic"><XParam>0.2*sin(3*t)+1</XParam><YParam>0.2*sin(3*t)+1</YParam></Function>
    <Function Name="FColor" Dim="3" Type="constant"><Value>(1,1,1)</Value></Function>
  </Functions>
  <Morphs>
    <Morph Name="MPath" Dim="2"><Functions><Function Name="FPath"/></Functions></Morph>
    <Morph Name="MFade" Dim="1"><Functions><Function Name="FFade"/></Functions></Morph>
    <Morph Name="MPulse" Dim="2"><Functions><Function Name="FPulse"/></Functions></Morph>
    <Morph Name="MColor" Dim="3"><Functions><Function Name="FColor"/></Functions>
      <Properties><Property Name="Scale">(100,100,100)..(255,255,255)</Property></Properties></Morph>
  </Morphs>
  <Particles>
    <Particle Name="Spark">
      <Parameter Name="Position" Dim="2" Morph="MPath" ClonedMorph="true"/>
      <Parameter Name="Alpha" Dim="1" Morph="MFade"/>
      <Parameter Name="Color" Dim="3" Morph="MColor" ClonedMorph="true"/>
      <Parameter Name="Size" Dim="2" Morph="MPulse"/>
    </Particle>
  </Particles>
  <ParticleSystems>)" +
         system + R"(</ParticleSystems>
</ParticleEffect>)";
}

std::unique_ptr<TZanParticleEffect> RunningEffect(const std::string& system) {
  TMemoryStream stream(EffectText(system));
  TZanParticleEffect loaded;
  loaded.LoadFromStream(&stream);
  TRandSeedScope seed(12345);
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->Assign(&loaded);
  effect->SetStartTime(plat::Tick(1000));
  effect->Init();
  effect->Update(plat::Tick(1000));
  return effect;
}

void RunFrames(benchmark::State& state, TZanParticleEffect& effect, int64_t particles) {
  uint32_t time = 1000;
  for (auto _ : state) {
    for (int32_t frame = 0; frame < Frames; ++frame) effect.Update(plat::Tick(time += FrameMs));
    benchmark::DoNotOptimize(effect.LiveCount);
  }
  state.counters["ns_per_particle"] =
      benchmark::Counter(static_cast<double>(state.iterations() * Frames * particles),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A steady crowd: the initial particles spread along the path, nothing thrown or removed.
void BM_ParticleEffectUpdate(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto effect =
      RunningEffect(R"(<ParticleSystem Name="Sys" Template="Spark"><InitParticles>)" + std::to_string(n) +
                    "</InitParticles><InitInterval>/" + std::to_string(n) + "</InitInterval></ParticleSystem>");
  RunFrames(state, *effect, n);
}
BENCHMARK(BM_ParticleEffectUpdate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A stream: every frame a throw of n/50 particles that live 0.8 s, so about n are alive and
// n/50 are made and freed each frame. A thrown particle needs its own record, its parameter
// list and its copies of the two cloned morphs; allocs_per_thrown shows what it costs.
void BM_ParticleEffectThrows(benchmark::State& state) {
  const int64_t n = state.range(0);
  auto effect = RunningEffect(R"(<ParticleSystem Name="Sys" Template="Spark"><ThrowInterval>0.016</ThrowInterval>)"
                              "<ParticlesPerThrow>" + std::to_string(n / 50) +
                              "</ParticlesPerThrow><MaxLifetime>0.8</MaxLifetime></ParticleSystem>");
  const uint64_t before = AllocationsSoFar();
  RunFrames(state, *effect, n);
  const double thrown = double(state.iterations()) * Frames * double(n / 50);
  state.counters["allocs_per_thrown"] = double(AllocationsSoFar() - before) / thrown;
}
BENCHMARK(BM_ParticleEffectThrows)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A template of n parameters, as damaged or hand-made files may carry: the file's cost should
// grow in step with its size.
void BM_LoadEffectFileParameters(benchmark::State& state) {
  const int64_t n = state.range(0);
  std::string text = R"(<ParticleEffect Name="Many"><Functions/><Morphs/><Particles><Particle Name="P">)";
  for (int64_t i = 0; i < n; ++i) text += "<Parameter Name=\"Q" + std::to_string(i) + "\" Dim=\"2\"/>";
  text += "</Particle></Particles><ParticleSystems/></ParticleEffect>";
  for (auto _ : state) {
    TMemoryStream stream(text);
    TZanParticleEffect effect;
    effect.LoadFromStream(&stream);
    if (effect.GetTemplate(0)->GetParamTypeCount() != n + 6) state.SkipWithError("parameters missing");
  }
  state.SetComplexityN(n);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadEffectFileParameters)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// An effect file with n functions, morphs, templates or systems (by the argument's kind): each
// is found by name as it is added, so the file's cost should grow in step with its size.
enum TNamedKind : int64_t { NamedFunctions, NamedMorphs, NamedTemplates, NamedSystems };

std::string ManyNamesText(int64_t kind, int64_t n) {
  std::string items;
  for (int64_t i = 0; i < n; ++i) {
    const std::string name = "\"N" + std::to_string(i) + "\"";
    if (kind == NamedFunctions) items += "<Function Name=" + name + " Dim=\"1\" Type=\"constant\"/>";
    if (kind == NamedMorphs) items += "<Morph Name=" + name + " Dim=\"1\"><Functions><Function Name=\"F\"/></Functions></Morph>";
    if (kind == NamedTemplates) items += "<Particle Name=" + name + "/>";
    if (kind == NamedSystems) items += "<ParticleSystem Name=" + name + " Template=\"P\"/>";
  }
  auto section = [&](int64_t which, const char* tag, const std::string& fixed) {
    return "<" + std::string(tag) + ">" + (kind == which ? items : fixed) + "</" + tag + ">";
  };
  return R"(<ParticleEffect Name="Many">)" +
         section(NamedFunctions, "Functions", R"(<Function Name="F" Dim="1" Type="constant"/>)") +
         section(NamedMorphs, "Morphs", "") + section(NamedTemplates, "Particles", R"(<Particle Name="P"/>)") +
         section(NamedSystems, "ParticleSystems", "") + "</ParticleEffect>";
}

int32_t NamedCount(const TZanParticleEffect& effect, int64_t kind) {
  if (kind == NamedFunctions) return effect.Functions->Count();
  if (kind == NamedMorphs) return effect.Morphs->Count();
  if (kind == NamedTemplates) return effect.Templates->Count();
  return effect.GetParticleSystemCount();
}

void BM_LoadEffectFileNames(benchmark::State& state) {
  const int64_t kind = state.range(0);
  const int64_t n = state.range(1);
  const std::string text = ManyNamesText(kind, n);
  for (auto _ : state) {
    TMemoryStream stream(text);
    TZanParticleEffect effect;
    effect.LoadFromStream(&stream);
    if (NamedCount(effect, kind) != n) state.SkipWithError("items missing");
  }
  state.SetComplexityN(n);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadEffectFileNames)
    ->ArgNames({"kind", "n"})
    ->ArgsProduct({{NamedFunctions, NamedMorphs, NamedTemplates, NamedSystems}, {2000, 4000, 8000, 16000, 32000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
