// The benchmark program's count of every allocation made so far and of the bytes the heap
// holds (operator new is replaced once for the whole program), so a benchmark can report
// how many allocations its work makes and how much memory it holds at its peak.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

uint64_t AllocationsSoFar();
// Bytes allocated through operator new and not yet freed.
uint64_t HeapBytesInUse();
// The most HeapBytesInUse has been since the last ResetHeapPeak.
uint64_t HeapPeakBytes();
void ResetHeapPeak();

// The allocations made since before, per iteration, as the "allocs/frame" counter every
// frame benchmark reports.
inline void ReportAllocationsPerFrame(benchmark::State& state, uint64_t before) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
}
