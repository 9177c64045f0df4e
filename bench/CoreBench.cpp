/*
 * Times ParseFloat on one literal with a fraction and an exponent.
 */
#include <benchmark/benchmark.h>

#include "core/Numbers.h"

static void BM_ParseFloat(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseFloat("12345.6789e-2"));
}
BENCHMARK(BM_ParseFloat);
