// Converting a whole 800 x 600 frame into the back buffer, against SDL's own converter
// doing the same work on the same frame; and a screenful of bitmap-font text.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "core/MemoryStream.h"
#include "core/Random.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// One frame for a pixel format: AnalyzePixelFormat reads the format through PrimarySurface, which
// is then cleared again; MemorySurface is filled with seeded random bytes, and back is a zeroed
// buffer in that format.
struct Frame {
  explicit Frame(const plat::DisplayPixelFormat& format) : engine(TCPUInfo{}) {
    primary.Format = format;
    engine.PrimarySurface = &primary;
    engine.AnalyzePixelFormat();
    engine.PrimarySurface = nullptr;
    engine.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    // Seeding 7 for this scope gives both converters the same pixels on every run.
    TRandSeedScope seed(7);
    for (uint8_t& byte : engine.FindSurface("MemorySurface")->Pixels) byte = uint8_t(Random(256));
    back.Width = 800;
    back.Height = 600;
    back.Format = format;
    // Bytes per row: 800 * 4 = 3200 at 32 bits, 800 * 2 = 1600 at 16.
    back.Pitch = 800 * int32_t(format.RGBBitCount / 8);
    back.Pixels.assign(size_t(back.Pitch) * 600, 0);
  }
  plat::DisplaySurface primary;
  plat::DisplaySurface back;
  TZanSurfaceEngine engine;
};

void ConvertFrame(benchmark::State& state, const plat::DisplayPixelFormat& format) {
  Frame frame(format);
  for (auto _ : state) {
    frame.engine.DrawToDDrawSurface("MemorySurface", &frame.back, 0, 0, nullptr);
    benchmark::DoNotOptimize(frame.back.Pixels.data());
  }
}

void SdlConvertFrame(benchmark::State& state, const plat::DisplayPixelFormat& format, uint32_t sdlFormat) {
  Frame frame(format);
  const TZanSurface& source = *frame.engine.FindSurface("MemorySurface");
  for (auto _ : state) {
    // The source is read as packed 3-byte pixels, 800 * 3 = 2400 bytes per row.
    SDL_ConvertPixels(800, 600, SDL_PIXELFORMAT_RGB24, source.Pixels.data(), 2400, sdlFormat,
                      frame.back.Pixels.data(), frame.back.Pitch);
    benchmark::DoNotOptimize(frame.back.Pixels.data());
  }
}

// The masks give 8-8-8 at 32 bits and 5-6-5 at 16 bits, the layouts of the SDL formats that the
// SDL cases convert into.
void BM_ConvertFrame32(benchmark::State& state) { ConvertFrame(state, {32, 0xFF0000, 0xFF00, 0xFF}); }
void BM_ConvertFrame16(benchmark::State& state) { ConvertFrame(state, {16, 0xF800, 0x07E0, 0x001F}); }
void BM_SdlConvertFrame32(benchmark::State& state) {
  SdlConvertFrame(state, {32, 0xFF0000, 0xFF00, 0xFF}, SDL_PIXELFORMAT_RGB888);
}
void BM_SdlConvertFrame16(benchmark::State& state) {
  SdlConvertFrame(state, {16, 0xF800, 0x07E0, 0x001F}, SDL_PIXELFORMAT_RGB565);
}

}  // namespace

BENCHMARK(BM_ConvertFrame32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlConvertFrame32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertFrame16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlConvertFrame16)->Unit(benchmark::kMicrosecond);

namespace {

// 20 lines of 100 characters in a 7 x 14 font of the printable ASCII range, drawn into the
// frame through the engine's drawing interface.
void BM_DrawText20x100(benchmark::State& state) {
  TZanSurfaceEngine engine;
  engine.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  // 96 glyph cells, each 7 pixels wide, side by side, one for each code from 32 to 127.
  engine.CreateSurface("BenchFont", 96 * 7, 14, "", 0, true, 255);
  engine.GraphicInterface->DefaultTarget = "MemorySurface";
  std::string metrics;
  // One entry per code with its cell's x position; code 65, for example, gives 65:231:0:0:6:1,
  // since (65 - 32) * 7 = 231.
  for (int32_t code = 32; code < 128; ++code)
    metrics += (metrics.empty() ? "" : ",") + std::to_string(code) + ":" + std::to_string((code - 32) * 7) +
               ":0:0:6:1";
  TZanFontEngine fonts;
  fonts.Graphic = engine.GraphicInterface;
  TMemoryStream description("<ZanFont Name=\"Bench\" Height=\"14\" Picture=\"BenchFont\" Metrics=\"" + metrics +
                            "\"/>");
  fonts.LoadFromStream(description);
  auto& font = *dynamic_cast<TZanFont*>(fonts.GetObjectByName("Bench"));
  std::u16string line;
  // Characters 33 to 122, repeating: 33 + i % 90, so i = 95 gives 38.
  for (int32_t i = 0; i < 100; ++i) line += char16_t(33 + i % 90);
  for (auto _ : state) {
    // Rows are 28 pixels apart, twice the font height, so the last row starts at y = 10 + 19 * 28
    // = 542.
    for (int32_t row = 0; row < 20; ++row) font.DrawText(4, 10 + row * 28, 0xFFFFFF, 255, line, "", 0, 0, 0);
    benchmark::DoNotOptimize(engine.Surfaces.data());
  }
}

}  // namespace

BENCHMARK(BM_DrawText20x100)->Unit(benchmark::kMicrosecond);
