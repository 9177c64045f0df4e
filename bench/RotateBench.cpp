// Rotation, zoom, shader and bump drawing, with pixman's bilinear transform of the same
// picture as a yardstick for the rotation.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/ZanSurfaceEngine.h"

namespace {

// Returns GetCPUInfo's view of the running machine, which each engine here is built from.
TCPUInfo RunningCpu() {
  TCPUInfo cpu;
  GetCPUInfo(cpu);
  return cpu;
}

// A surface of noise with the given alpha (noise too when alpha is 0).
void MakeNoise(TZanSurfaceEngine& engine, const std::string& name, int32_t w, int32_t h, uint8_t alpha) {
  engine.CreateSurface(name, w, h, "", 0, true, alpha);
  TZanSurface& s = *engine.FindSurface(name);
  uint32_t seed = 12345;
  // A linear congruential step that keeps the top byte, with a fixed seed, so every run gets the
  // same noise.
  auto next = [&] { return uint8_t((seed = seed * 134775813 + 1) >> 24); };
  for (uint8_t& b : s.Pixels) b = next();
  // Alpha is walked in steps of three, and each group of three bytes gets one value.
  if (alpha == 0)
    for (size_t i = 0; i < s.Alpha.size(); i += 3) s.Alpha[i] = s.Alpha[i + 1] = s.Alpha[i + 2] = next();
}

// The 128 × 128 texture and the 30 degree turn are shared by our rotation and pixman's, so the two
// draw the same work.
constexpr int32_t TexSide = 128;
constexpr double TurnDeg = 30;

struct RotationScene {
  TZanSurfaceEngine Engine{RunningCpu()};
  RotationScene() {
    Engine.CreateRotationBuffer(1600, 1200);
    MakeNoise(Engine, "Tex", TexSide, TexSide, 255);
  }
  void Draw(double zoom) {
    Engine.RotoZoomSurfacePos("Tex", RotationBufferName, 0, 0, TurnDeg, zoom, nullptr, true, true, false);
  }
};

// The same turn through pixman: a 32-bit copy of the texture into a square of the same side.
struct PixmanScene {
  std::vector<uint32_t> SrcBits = std::vector<uint32_t>(TexSide * TexSide);
  std::vector<uint32_t> DestBits;
  pixman_image_t* Src = nullptr;
  pixman_image_t* Dest = nullptr;
  int32_t Side = 0;

  explicit PixmanScene(double zoom) {
    uint32_t seed = 12345;
    // The top byte is forced to 0xFF, so every pixel is opaque in a8r8g8b8.
    for (uint32_t& p : SrcBits) p = (seed = seed * 134775813 + 1) | 0xFF000000u;
    // The side is the texture's diagonal times the zoom, plus one. At zoom 1 this is 181.02 → 181
    // + 1 = 182. At zoom 2 it is 362.03 → 363.
    Side = int32_t(std::sqrt(2.0) * TexSide * zoom) + 1;
    DestBits.assign(size_t(Side) * Side, 0);
    Src = pixman_image_create_bits(PIXMAN_a8r8g8b8, TexSide, TexSide, SrcBits.data(), TexSide * 4);
    Dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, Side, Side, DestBits.data(), Side * 4);
    const double theta = TurnDeg * std::numbers::pi / 180;
    // Pixman maps destination points back to the source, so the matrix holds the inverse turn,
    // with 1/zoom.
    const double a = std::cos(theta) / zoom;
    const double b = std::sin(theta) / zoom;
    const double c = Side / 2.0;
    const double s = TexSide / 2.0;
    // The matrix turns about the destination centre c and shifts onto the source centre s. At zoom
    // 1, a = 0.866, b = 0.5, c = 91 and s = 64. This gives shifts of 64 − 78.81 + 45.5 = 30.69 and
    // 64 − 45.5 − 78.81 = −60.31.
    pixman_transform_t t = {
        {{pixman_double_to_fixed(a), pixman_double_to_fixed(-b), pixman_double_to_fixed(s - a * c + b * c)},
         {pixman_double_to_fixed(b), pixman_double_to_fixed(a), pixman_double_to_fixed(s - b * c - a * c)},
         {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(Src, &t);
    pixman_image_set_filter(Src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  // The member vectors are destroyed after this body runs, so the pixel memory outlives both
  // images.
  ~PixmanScene() {
    pixman_image_unref(Src);
    pixman_image_unref(Dest);
  }
  // A copy would unref the same two images a second time, so copying is deleted.
  PixmanScene(const PixmanScene&) = delete;
  PixmanScene& operator=(const PixmanScene&) = delete;

  // PIXMAN_OP_SRC overwrites the whole Side × Side square each call.
  void Draw() { pixman_image_composite32(PIXMAN_OP_SRC, Src, nullptr, Dest, 0, 0, 0, 0, 0, 0, Side, Side); }
};

double ZoomArg(const benchmark::State& state) { return double(state.range(0)); }

void BM_RotoZoomSurfacePos(benchmark::State& state) {
  RotationScene scene;
  for (auto _ : state) scene.Draw(ZoomArg(state));
}
BENCHMARK(BM_RotoZoomSurfacePos)->Arg(1)->Arg(2);

void BM_PixmanBilinearRotate(benchmark::State& state) {
  PixmanScene scene(ZoomArg(state));
  for (auto _ : state) scene.Draw();
}
BENCHMARK(BM_PixmanBilinearRotate)->Arg(1)->Arg(2);

// Both in one run, alternating, so the ratio (ours over pixman's time) sees the same machine state.
void BM_RotoZoomOverPixmanRatio(benchmark::State& state) {
  RotationScene ours;
  PixmanScene theirs(ZoomArg(state));
  std::chrono::steady_clock::duration oursTime{}, theirsTime{};
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ours.Draw(ZoomArg(state));
    const auto t1 = std::chrono::steady_clock::now();
    theirs.Draw();
    const auto t2 = std::chrono::steady_clock::now();
    oursTime += t1 - t0;
    theirsTime += t2 - t1;
  }
  // The divisor is at least 1, so a pixman total that rounds to zero cannot divide by zero.
  state.counters["ratio"] = double(oursTime.count()) / double(std::max<int64_t>(1, theirsTime.count()));
}
BENCHMARK(BM_RotoZoomOverPixmanRatio)->Arg(1)->Arg(2);

void BM_RotateSurface800x600(benchmark::State& state) {
  TZanSurfaceEngine engine(RunningCpu());
  MakeNoise(engine, "Picture", 800, 600, 0);
  MakeNoise(engine, "MemorySurface", 800, 600, 255);
  // Any nonzero argument asks for the smooth rotation.
  for (auto _ : state) engine.RotateSurface("Picture", "MemorySurface", TurnDeg, state.range(0) != 0, false);
}
BENCHMARK(BM_RotateSurface800x600)->ArgName("smooth")->Arg(0)->Arg(1);

}  // namespace

namespace {

// A texture whose red, green and blue sweep the whole range, so every weight pattern occurs.
void MakeShaderTexture(TZanSurfaceEngine& engine, const std::string& name, int32_t w, int32_t h) {
  engine.CreateSurface(name, w, h, "", 0, true, 255);
  TZanSurface& s = *engine.FindSurface(name);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Pixels are three bytes each, in rows of w.
      uint8_t* p = s.Pixels.data() + (size_t(y) * w + x) * 3;
      // uint8_t wraps the coordinates every 256. At x = 300 the red byte is 44.
      p[0] = uint8_t(x);
      p[1] = uint8_t(y);
      p[2] = uint8_t(x ^ y);
    }
}

void BM_CreateShaderOfSurface512(benchmark::State& state) {
  TZanSurfaceEngine engine(RunningCpu());
  MakeShaderTexture(engine, "Tex", 512, 512);
  engine.CreateShaderOfSurface("Tex");  // the tangent table is built once, before timing
  for (auto _ : state) engine.CreateShaderOfSurface("Tex");
}
BENCHMARK(BM_CreateShaderOfSurface512);

void BM_DrawShader800x600(benchmark::State& state) {
  TCPUInfo cpu = RunningCpu();
  // When the argument is 0, the features are cleared before the engine is built, so it runs with
  // none of them.
  if (state.range(0) == 0) cpu.Features = {};
  TZanSurfaceEngine engine(cpu);
  MakeShaderTexture(engine, "Tex", 800, 600);
  engine.CreateShaderOfSurface("Tex");
  MakeNoise(engine, "MemorySurface", 800, 600, 255);
  for (auto _ : state) engine.DrawShader("Tex", "MemorySurface", 0, 0, 255, nullptr, true, 1);
}
BENCHMARK(BM_DrawShader800x600)->ArgName("vector")->Arg(0)->Arg(1);

void BM_DrawBump512(benchmark::State& state) {
  TZanSurfaceEngine engine(RunningCpu());
  MakeNoise(engine, "Map", 512, 512, 0);
  // The map is filled with noise in both colour and alpha before the conversion.
  engine.ConvertSurfaceToNormalMap("Map");
  MakeNoise(engine, "Light", 512, 512, 255);
  MakeNoise(engine, "MemorySurface", 800, 600, 255);
  TZanSurface& map = *engine.FindSurface("Map");
  TZanSurface& light = *engine.FindSurface("Light");
  TZanSurface& dest = *engine.FindSurface("MemorySurface");
  for (auto _ : state) engine.DrawBumpRectToCanvas(map, light, dest, 0, 0, 256, 256, {0, 0, 512, 512});
}
BENCHMARK(BM_DrawBump512);

}  // namespace
