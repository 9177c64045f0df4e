#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/MainGame.h"
#include "support/CloseUpFixture.h"

namespace {

// Opening and closing one close-up, its pictures loaded before; the folder (kind 2) reads its
// picture from the packed file again at both ends. Each pair runs inside a click, so it has half
// a frame, 8 ms.
void BM_OpenAndCloseCloseUp(benchmark::State& state) {
  const int32_t kind = static_cast<int32_t>(state.range(0));
  CloseUpFixture f;
  f.UseScene("s2_2", "");
  TGame& g = f.Game;
  for (auto _ : state) {
    g.CreateLock(kind);
    g.CreateUnLock(kind);
    f.Effects.DeleteEffectList("Game2_s2_2");  // the effects would pile up over the runs
    f.Effects.AddEffectList("Game2_s2_2");
  }
  if (g.CloseUpOpen != 0) state.SkipWithError("the close-up stayed open");
}
BENCHMARK(BM_OpenAndCloseCloseUp)->Arg(2)->Arg(7)->Arg(10)->Arg(12)->Arg(13)->Unit(benchmark::kMillisecond);

}  // namespace
