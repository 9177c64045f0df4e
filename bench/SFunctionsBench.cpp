/*
 * Times three geometry helpers from core/SFunctions on a fixed twelve-point zone. They are a point
 * test swept along y = 330, the zone's area, and parsing eight bracketed points from text. Each
 * input is built once, before timing.
 */
#include <benchmark/benchmark.h>

#include "core/Random.h"
#include "core/SFunctions.h"

namespace {

// A twelve-sided zone, the size of a clickable area of a scene.
TPoints Zone() {
  return {{400, 200}, {470, 215}, {520, 260}, {540, 320}, {520, 380}, {470, 425},
          {400, 440}, {330, 425}, {280, 380}, {260, 320}, {280, 260}, {330, 215}};
}

}  // namespace

static void BM_PointInPolygon(benchmark::State& state) {
  const TPoints zone = Zone();
  int32_t x = 250;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PointInPolygon(zone, {x, 330}));
    // Stepping from 250 to 550 and back to 250 crosses the zone's x span of 260 to 540. Tested
    // points therefore fall both outside and inside it.
    x = x < 550 ? x + 1 : 250;
  }
}
BENCHMARK(BM_PointInPolygon);

static void BM_PolygonArea(benchmark::State& state) {
  const TPoints zone = Zone();
  TRandSeedScope seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(PolygonArea(zone));
}
BENCHMARK(BM_PolygonArea);

static void BM_StrToPoints(benchmark::State& state) {
  const std::string text = "(400,200)(470,215)(520,260)(540,320)(520,380)(470,425)(400,440)(330,425)";
  for (auto _ : state) benchmark::DoNotOptimize(StrToPoints(text));
}
BENCHMARK(BM_StrToPoints);
