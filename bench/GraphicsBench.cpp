// Picture loading against a bare libpng / libjpeg-turbo decode of the same file (what our
// loader adds: reading the file, the copy into planes, the alpha plane), and the rectangle
// fill over the whole 800 x 600 frame.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "core/MemoryStream.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t Width = 800;
constexpr int32_t Height = 600;

// A scene-like picture: smooth gradients with a little texture, so the codecs work as on
// real content rather than on flat colour.
std::vector<uint8_t> ScenePixels() {
  std::vector<uint8_t> rgb(size_t(Width) * Height * 3);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      uint8_t* p = &rgb[(size_t(y) * Width + x) * 3];
      const int texture = ((x * 7 + y * 13) ^ (x * y)) & 15;
      p[0] = uint8_t(x * 255 / Width + texture);
      p[1] = uint8_t(y * 255 / Height);
      p[2] = uint8_t((x + y) / 6 + texture);
    }
  return rgb;
}

struct PictureFiles {
  TempDir Dir;
  std::string Png = Dir / "scene.png";
  std::string Jpeg = Dir / "scene.jpg";
  PictureFiles() {
    const std::vector<uint8_t> rgb = ScenePixels();
    const std::vector<uint8_t> png = plat::EncodePng(Width, Height, rgb.data());
    const std::vector<uint8_t> jpeg = plat::EncodeJpeg(Width, Height, rgb.data());
    TMemoryStream(std::string_view(reinterpret_cast<const char*>(png.data()), png.size())).SaveToFile(Png);
    TMemoryStream(std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size())).SaveToFile(Jpeg);
  }
};

const PictureFiles& Files() {
  static const PictureFiles files;
  return files;
}

TCPUInfo NoFeatures() { return {}; }

void LoadThroughEngine(benchmark::State& state, bool png) {
  LogCapture quiet;  // the loaders' hints go to a scratch log
  TZanSurfaceEngine engine(NoFeatures());
  for (auto _ : state) {
    const bool made = png ? engine.CreateSurfaceByPNGFromFile("Scene", Files().Png)
                          : engine.CreateSurfaceByJPGFromFile("Scene", Files().Jpeg);
    benchmark::DoNotOptimize(made);
    engine.DeleteSurface("Scene");
  }
}

void BM_LoadPngThroughEngine(benchmark::State& state) { LoadThroughEngine(state, true); }
BENCHMARK(BM_LoadPngThroughEngine)->Unit(benchmark::kMillisecond);

// The same file read and decoded to RGB rows by libpng's simplified API, nothing else.
// The picture gets fresh memory each time, as a loaded surface does.
void BM_LoadPngBareLibpng(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> rgb(size_t(Width) * Height * 3);
    TMemoryStream file;
    file.LoadFromFile(Files().Png);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, file.Memory(), file.Size());
    image.format = PNG_FORMAT_RGB;
    png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_LoadPngBareLibpng)->Unit(benchmark::kMillisecond);

void BM_LoadJpegThroughEngine(benchmark::State& state) { LoadThroughEngine(state, false); }
BENCHMARK(BM_LoadJpegThroughEngine)->Unit(benchmark::kMillisecond);

void BM_LoadJpegBareLibjpeg(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> rgb(size_t(Width) * Height * 3);
    TMemoryStream file;
    file.LoadFromFile(Files().Jpeg);
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.Memory(), file.Size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = rgb.data() + size_t(info.output_scanline) * Width * 3;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_LoadJpegBareLibjpeg)->Unit(benchmark::kMillisecond);

void BM_DrawRectangleFullScreen(benchmark::State& state) {
  TZanSurfaceEngine engine(NoFeatures());
  engine.CreateSurface("MemorySurface", Width, Height, "", 0, true, 255);
  engine.FillSurfaceByValue("MemorySurface", 90);
  const TRect screen{0, 0, Width, Height};
  for (auto _ : state) engine.DrawRectangle("MemorySurface", &screen, 0x203040, uint8_t(state.range(0)));
  state.SetBytesProcessed(state.iterations() * int64_t(Width) * Height * 3);
}
BENCHMARK(BM_DrawRectangleFullScreen)->Arg(128)->Arg(255);

void BM_DrawLineDiagonal(benchmark::State& state) {
  TZanSurfaceEngine engine(NoFeatures());
  engine.CreateSurface("MemorySurface", Width, Height, "", 0, true, 255);
  for (auto _ : state) engine.DrawLine("MemorySurface", 200, 10.5, 20.25, 790.75, 590.5, 0xFFFFFF);
}
BENCHMARK(BM_DrawLineDiagonal);

}  // namespace
