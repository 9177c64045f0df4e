// The named blits and the colour and alpha kernels: the warm-grey recolouring of the scene, the
// alpha blur, and a blend through its named front end beside the bare kernel, whose difference
// is the per-call cost of looking up, clipping and choosing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "graphics/BlendKernels.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// A picture whose alpha runs through every value along each row, and varied colour.
void MakePicture(TZanSurfaceEngine& engine, const std::string& name, int32_t width, int32_t height) {
  engine.CreateSurface(name, width, height, "", 0, true, 0);
  TZanSurface& s = *engine.FindSurface(name);
  for (size_t i = 0; i < s.Pixels.size(); ++i) s.Pixels[i] = static_cast<uint8_t>(i * 131 >> 3);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) std::memset(&s.Alpha[(size_t(y) * width + x) * 3], (x * 7 + y) & 0xFF, 3);
}

void BM_ChangeRGB800x531(benchmark::State& state) {
  TZanSurfaceEngine engine;
  MakePicture(engine, "MemorySurface", 800, 600);
  engine.CreateSurface("HOShadow", 800, 600, "", 0, true, 255);
  for (auto _ : state) {
    engine.ChangeRGB("MemorySurface", 530, 1.0, 0.9, 0.7, "HOShadow");
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 531);
}
BENCHMARK(BM_ChangeRGB800x531)->Unit(benchmark::kMicrosecond);

void BM_BlurAlphaChannel256x256x4(benchmark::State& state) {
  TZanSurfaceEngine engine;
  MakePicture(engine, "S", 256, 256);
  engine.CreateSurface("D", 256, 256, "", 0, true, 0);
  for (auto _ : state) {
    engine.BlurAlphaChannel("S", "D", 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256 * 4);
}
BENCHMARK(BM_BlurAlphaChannel256x256x4)->Unit(benchmark::kMicrosecond);

// Full screen (800 x 600) once, or 64 x 64 sprites 500 times, at the given alpha; the first
// call of each round lands at (0, 0).
struct BlendCase {
  int32_t Side;
  int32_t Calls;
};
BlendCase CaseOf(const benchmark::State& state) {
  return state.range(0) == 0 ? BlendCase{0, 1} : BlendCase{int32_t(state.range(0)), 500};
}

void SetUpBlend(TZanSurfaceEngine& engine, const BlendCase& c) {
  MakePicture(engine, "Picture", c.Side == 0 ? 800 : c.Side, c.Side == 0 ? 600 : c.Side);
  MakePicture(engine, "MemorySurface", 800, 600);
}

void BM_DrawNamed(benchmark::State& state) {
  TZanSurfaceEngine engine;
  const BlendCase c = CaseOf(state);
  SetUpBlend(engine, c);
  const auto alpha = static_cast<uint8_t>(state.range(1));
  for (auto _ : state) {
    for (int32_t i = 0; i < c.Calls; ++i)
      engine.Draw("Picture", "MemorySurface", (i * 37) % 700, (i * 23) % 500, alpha, 0, 0, nullptr, true, 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawNamed)->Args({0, 255})->Args({0, 128})->Args({64, 255})->Args({64, 128});

void BM_DrawKernelOnly(benchmark::State& state) {
  TZanSurfaceEngine engine;
  const BlendCase c = CaseOf(state);
  SetUpBlend(engine, c);
  const auto alpha = static_cast<uint8_t>(state.range(1));
  const TZanSurface& src = *engine.FindSurface("Picture");
  TZanSurface& dest = *engine.FindSurface("MemorySurface");
  const TRect whole{0, 0, src.Width, src.Height};
  const TBlendKernels& kernels = engine.BlendKernels();
  for (auto _ : state) {
    for (int32_t i = 0; i < c.Calls; ++i) {
      const int32_t x = (i * 37) % 700, y = (i * 23) % 500;
      if (alpha == 255)
        kernels.DrawRectToCanvas(src, dest, x, y, whole);
      else
        kernels.DrawAlphaRectToCanvas(src, dest, x, y, alpha, whole);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawKernelOnly)->Args({0, 255})->Args({0, 128})->Args({64, 255})->Args({64, 128});

}  // namespace
