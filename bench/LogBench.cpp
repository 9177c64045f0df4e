// Log lines per second: every written line opens, appends and closes its file.
#include <benchmark/benchmark.h>

#include <string>

#include "core/ZanLogEngine.h"
#include "platform/Clock.h"
#include "support/TempDir.h"

namespace {

void BM_LogWrittenLines(benchmark::State& state) {
  TempDir folder;
  TZanLogEngine engine(plat::SystemClock(), folder.Path(), false);
  const std::string texts[2] = {"TZanSurfaceEngine.Draw(Missing) - surface not found",
                                "TZanInterfaceEngine.SetProperty(Form1.Label2.Caption) - done"};
  size_t i = 0;
  for (auto _ : state) engine.AddError(texts[i++ & 1]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogWrittenLines);

// Identical reports fold into one counted line and touch no file.
void BM_LogFoldedRepeats(benchmark::State& state) {
  TempDir folder;
  TZanLogEngine engine(plat::SystemClock(), folder.Path(), false);
  for (auto _ : state) engine.AddError("TZanSurfaceEngine.Draw(Missing) - surface not found");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogFoldedRepeats);

}  // namespace
