/*
 * Times morph evaluation. A Libraries object fills a function library with one periodic and one
 * parabolic function for each dimension from 1 to 3. Add builds a morph from the two functions of
 * its dimension, with scale, rotation and position set, and stores it in the morph library. Each
 * benchmark moves the tick forward by 16 on every iteration and asks a morph for its value. Morph
 * pointers belong to a Libraries object's Morphs, so that object must outlive them.
 */
#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "effects/ZanFXLib.h"
#include "effects/ZanFXMorph.h"

namespace {

struct Libraries {
  TZanMorphFuncLib Funcs;
  TZanMorphLib Morphs;

  Libraries() {
    for (uint8_t dim = 1; dim <= 3; ++dim) {
      auto wave = std::make_unique<TZanPeriodicFunc>();
      wave->SetName("Wave" + std::to_string(dim));
      wave->Dim = dim;
      // The same expression is parsed for each of the three indices 0 to 2, whatever Dim is.
      for (int32_t i = 0; i < 3; ++i) wave->ParseExpression(i, "0.5*sin(0.3*sin(t)+2*t)*cos(3*t)+1");
      AddFuncToLib(&Funcs, std::move(wave));
      auto fall = std::make_unique<TZanParabolicFunc>();
      fall->SetName("Fall" + std::to_string(dim));
      fall->Dim = dim;
      fall->StartVelocity = TVector{30.0f, -20.0f, 10.0f};
      fall->Acceleration = TVector{0.0f, 9.8f, 0.0f};
      AddFuncToLib(&Funcs, std::move(fall));
    }
  }

  // The function names are built from dim and match those the constructor makes only for dims 1 to
  // 3.
  TZanMorph* Add(const std::string& name, int32_t dim) {
    auto morph = CreateMorph(name, dim, plat::Tick(0), &Morphs, &Funcs, "");
    morph->AddFuncByName("Wave" + std::to_string(dim));
    morph->AddFuncByName("Fall" + std::to_string(dim));
    morph->SetScale({2.0f, 2.0f, 2.0f});
    morph->SetRotation({0.5f, 0.25f, 0.125f});
    morph->SetPosition({400.0f, 300.0f, 0.0f});
    // The local morph is moved into Morphs, so the pointer handed back is fetched from the library
    // by what AddMorphToLib returns.
    return GetMorphFromLib(&Morphs, AddMorphToLib(&Morphs, std::move(morph)));
  }
};

void BM_Morph2DTwoFunctionsScaledRotatedMoved(benchmark::State& state) {
  Libraries libs;
  TZanMorph* morph = libs.Add("M", 2);
  uint32_t time = 0;
  // Adding 16 each iteration means no two calls ask for the same tick.
  for (auto _ : state) benchmark::DoNotOptimize(morph->GetValue2D(plat::Tick(time += 16)));
}
BENCHMARK(BM_Morph2DTwoFunctionsScaledRotatedMoved);

void BM_Morph3DScreenPos(benchmark::State& state) {
  Libraries libs;
  TZanMorph* morph = libs.Add("M", 3);
  uint32_t time = 0;
  for (auto _ : state) benchmark::DoNotOptimize(morph->GetScreenPos(plat::Tick(time += 16)));
}
BENCHMARK(BM_Morph3DScreenPos);

void BM_MorphWithChildDrivenParameter(benchmark::State& state) {
  Libraries libs;
  // The morph "Driver" is added first, so the dynamic parameter on M can name it.
  libs.Add("Driver", 1);
  TZanMorph* morph = libs.Add("M", 2);
  morph->AddDynamicParam(TZanMorph::TypeFuncParam, {}, {}, "Driver", 0, 2);  // Wave2.a1
  uint32_t time = 0;
  for (auto _ : state) benchmark::DoNotOptimize(morph->GetValue2D(plat::Tick(time += 16)));
}
BENCHMARK(BM_MorphWithChildDrivenParameter);

// One frame of 2,000 particles, each with its own randomised copy of six parameter morphs
// (position, alpha, colour, colour value, frame, size).
void BM_Frame2000ParticlesSixParameters(benchmark::State& state) {
  Libraries libs;
  // These dimensions follow the order in the comment above: position 2, alpha 1, colour 3, colour
  // value 1, frame 1, size 2.
  const int32_t dims[6] = {2, 1, 3, 1, 1, 2};
  std::vector<TZanMorph*> templates;
  for (int32_t p = 0; p < 6; ++p) {
    TZanMorph* morph = libs.Add("P" + std::to_string(p), dims[p]);
    morph->AddDynamicParam(TZanMorph::TypePosition, {0, 0, 0}, {800, 600, 0}, "", -1, -1);
    morph->AddDynamicParam(TZanMorph::TypeStartTime, {0, 0, 0}, {2, 0, 0}, "", -1, -1);
    templates.push_back(morph);
  }
  // The fixed seed makes the 12,000 randomised copies the same in every run.
  TRandSeedScope seed(12345);
  std::vector<std::unique_ptr<TZanMorph>> particles;
  for (int32_t i = 0; i < 2000; ++i) {
    for (TZanMorph* source : templates) {
      auto copy = std::make_unique<TZanMorph>();
      copy->AssignWithLibs(source, &libs.Funcs, &libs.Morphs);
      // Particle i gets time origin i, so the copies are staggered by one tick each.
      copy->SetTimeOrigin(plat::Tick(static_cast<uint32_t>(i)));
      copy->Init();
      particles.push_back(std::move(copy));
    }
  }
  uint32_t time = 0;
  // The count is taken after all copies exist, so only allocations in the timed loop are reported.
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    time += 16;
    for (const auto& morph : particles) benchmark::DoNotOptimize(morph->GetValueByDim(plat::Tick(time)));
  }
  ReportAllocationsPerFrame(state, before);
  // Each iteration evaluates 2,000 × 6 = 12,000 morphs.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(particles.size()));
}
BENCHMARK(BM_Frame2000ParticlesSixParameters)->Unit(benchmark::kMicrosecond);

}  // namespace
