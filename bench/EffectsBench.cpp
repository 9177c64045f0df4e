#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

#include "AllocationCount.h"
#include "effects/ZanFXBase.h"
#include "effects/ZanFXPath.h"

// Counts every allocation of the benchmark program, so the evaluation benchmarks can report
// that they make none.
namespace {
std::atomic<uint64_t> AllocationCount{0};
std::atomic<uint64_t> BytesInUse{0};
std::atomic<uint64_t> PeakBytes{0};

void CountFreed(void* p) {
  if (p != nullptr) BytesInUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}
}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that they replace each
// other and warns about the pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  AllocationCount.fetch_add(1, std::memory_order_relaxed);

  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const uint64_t inUse = BytesInUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  uint64_t peak = PeakBytes.load(std::memory_order_relaxed);
  while (inUse > peak && !PeakBytes.compare_exchange_weak(peak, inUse, std::memory_order_relaxed)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  CountFreed(p);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  CountFreed(p);
  std::free(p);
}

uint64_t AllocationsSoFar() { return AllocationCount.load(); }
uint64_t HeapBytesInUse() { return BytesInUse.load(); }
uint64_t HeapPeakBytes() { return PeakBytes.load(); }
void ResetHeapPeak() { PeakBytes.store(BytesInUse.load()); }

namespace {

std::string CurvedScript(int pieces) {
  std::string script = "Set Bezier; Set Timing 0.5; Path (0,0)";
  for (int i = 1; i <= pieces; ++i) {
    script += " .. (" + std::to_string(i * 10) + "," + std::to_string(i % 2 == 0 ? 0 : 7) + ")";
  }
  return script + "; Ending Loop;";
}

// Times sweep the whole path, so the piece walk is measured on average, not only its start.
void EvaluateOverTime(benchmark::State& state, const TZanMorphFunc& f, uint32_t span) {
  const uint64_t before = AllocationCount.load();
  uint32_t time = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.GetValue(time, false));
    time = (time + 37) % span;
  }
  state.counters["allocs"] = static_cast<double>(AllocationCount.load() - before);
}

void BM_ConstantGetValue(benchmark::State& state) {
  TZanConstantFunc f;
  f.Value = {1, 2, 3};
  EvaluateOverTime(state, f, 10000);
}
BENCHMARK(BM_ConstantGetValue);

void BM_ParabolicGetValue(benchmark::State& state) {
  TZanParabolicFunc f;
  f.StartVelocity = {1, 2, 3};
  f.Acceleration = {0.5f, 0.5f, 0.5f};
  EvaluateOverTime(state, f, 10000);
}
BENCHMARK(BM_ParabolicGetValue);

void BM_PeriodicGetValue(benchmark::State& state) {
  TZanPeriodicFunc f;
  f.ParseExpression(0, "2*sin(0.5*sin(2*t)+3*t+1)*cos(t)+5");
  f.ParseExpression(1, "cos(2*t)");
  EvaluateOverTime(state, f, 10000);
}
BENCHMARK(BM_PeriodicGetValue);

void BM_PathGetValue(benchmark::State& state) {
  TZanPiecewiseFunc f;
  f.SetScript(CurvedScript(static_cast<int>(state.range(0))));
  EvaluateOverTime(state, f, static_cast<uint32_t>(f.TotalDuration * 2));
}
BENCHMARK(BM_PathGetValue)->Arg(1)->Arg(10)->Arg(100);

// Points of a long path in an effect file: loading it grows with its length, not its square.
void BM_PathSetScript(benchmark::State& state) {
  const std::string script = CurvedScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TZanPiecewiseFunc f;
    f.SetScript(script);
    benchmark::DoNotOptimize(f.TotalLength);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PathSetScript)->Arg(10)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity();

void BM_BezierLength(benchmark::State& state) {
  const TBezierControls c = {0, 300, -100, 200, 0, 250, 250, 0, 0, 0, 0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(BezierLength(c, 2, 1e-6f));
}
BENCHMARK(BM_BezierLength);

}  // namespace
