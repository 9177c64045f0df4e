// The blend kernels against pixman (the same pixels: 24-bit colour, an 8-bit alpha mask) and
// memcpy. Each reference benchmark runs after ours and prints ours/reference as counters.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/BlendKernels.h"

namespace {

constexpr int32_t FrameWidth = 800;
constexpr int32_t FrameHeight = 600;
constexpr int SpriteCalls = 500;
constexpr int32_t SpriteSide = 64;

enum AlphaKind { Mixed, Opaque, Transparent };

// Mixed: each row a quarter transparent, a quarter opaque and half a ramp through 1 to 254.
uint8_t AlphaAt(AlphaKind kind, int32_t x, int32_t width) {
  if (kind != Mixed) return kind == Opaque ? 255 : 0;
  const int32_t quarter = width / 4;
  if (x < quarter) return 0;
  if (x < 2 * quarter) return 255;
  // Worked example for width 800: quarter is 200, so x 400 gives 1 and x 799 gives 1 + 399 * 253 /
  // 400 = 253 after integer division.
  return static_cast<uint8_t>(1 + (x - 2 * quarter) * 253 / (width - 2 * quarter));
}

TZanSurface Picture(int32_t width, int32_t height, AlphaKind kind) {
  TZanSurface s;
  s.Width = width;
  s.Height = height;
  // The alpha plane is as large as the colour plane, three equal bytes per pixel written by the
  // memset below; Mask reads only the first byte of each triple.
  s.Pixels.resize(size_t(width) * height * 3);
  s.Alpha.resize(s.Pixels.size());
  // Colour bytes come from a fixed formula truncated to 8 bits, so every run blends the same data:
  // i 1 gives 131 >> 3 = 16, i 2 gives 262 >> 3 = 32.
  for (size_t i = 0; i < s.Pixels.size(); ++i) s.Pixels[i] = static_cast<uint8_t>(i * 131 >> 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      std::memset(&s.Alpha[(size_t(y) * width + x) * 3], AlphaAt(kind, x, width), 3);
    }
  }
  return s;
}

// pixman's images over our planes: colour as 24-bit R, G, B bytes, alpha as an a8 mask.
struct PixmanImage {
  // The deleter unrefs the image when the holder dies. The image points into Bits, and moving a
  // vector keeps its buffer, so returning a PixmanImage by value leaves that pointer valid.
  std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> Image{nullptr, pixman_image_unref};
  std::vector<uint32_t> Bits;
};

PixmanImage Colour(int32_t width, int32_t height, pixman_format_code_t format, int bytesPerPixel) {
  PixmanImage p;
  // Row stride is rounded up to whole 4-byte words, and Bits holds stride * height / 4 words.
  // Width 800 at 3 bytes gives 2400, already aligned; width 65 would give 195, rounded to 196.
  const int stride = (width * bytesPerPixel + 3) / 4 * 4;
  // The destination starts as a nonzero constant pattern rather than zeros.
  p.Bits.assign(size_t(stride) * height / 4, 0x5A3C1E0Fu);
  p.Image.reset(pixman_image_create_bits(format, width, height, p.Bits.data(), stride));
  return p;
}

PixmanImage Mask(const TZanSurface& s) {
  PixmanImage p;
  // One mask byte per pixel with the same 4-byte rounding: width 64 gives stride 64, width 800
  // gives 800.
  const int stride = (s.Width + 3) / 4 * 4;
  p.Bits.assign(size_t(stride) * s.Height / 4, 0);
  auto* bytes = reinterpret_cast<uint8_t*>(p.Bits.data());
  for (int32_t y = 0; y < s.Height; ++y) {
    for (int32_t x = 0; x < s.Width; ++x) bytes[size_t(y) * stride + x] = s.Alpha[(size_t(y) * s.Width + x) * 3];
  }
  p.Image.reset(pixman_image_create_bits(PIXMAN_a8, s.Width, s.Height, p.Bits.data(), stride));
  return p;
}

// A sprite's colour and mask over a frame, all in pixman's images.
struct PixmanSprite {
  // Built in declaration order: a 64 x 64 sprite colour, its Mixed mask and a full 800 x 600
  // destination, all 24-bit.
  PixmanImage Src = Colour(SpriteSide, SpriteSide, PIXMAN_b8g8r8, 3);
  PixmanImage Mask = ::Mask(Picture(SpriteSide, SpriteSide, Mixed));
  PixmanImage Dest = Colour(FrameWidth, FrameHeight, PIXMAN_b8g8r8, 3);
};

// Function-local static, created on first use, keyed by pair then by form; it carries our timings
// to the reference benchmarks that run later.
std::map<std::string, std::map<std::string, double>>& OurTimes() {
  static std::map<std::string, std::map<std::string, double>> times;
  return times;
}

// Runs body for every iteration and keeps its time per iteration: ours under (pair, form),
// a reference's as the denominator of one "<form>/ref" counter per recorded form of ours.
template <class Body>
void Timed(benchmark::State& state, const std::string& pair, const char* oursForm, Body body) {
  // Timed reads steady_clock around the whole loop itself, so ours and the reference are measured
  // with the same clock before their ratio is taken.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const double elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const double perIteration = elapsed / double(state.iterations());
  // A non-null form records our time; null marks a reference, which reads every form recorded
  // under the pair. Ours at 2,000 ns and a reference at 4,000 ns give counter "vector/ref" = 0.5.
  // If ours has not run first, operator[] yields an empty map and no counter appears.
  if (oursForm != nullptr) {
    OurTimes()[pair][oursForm] = perIteration;
    return;
  }
  for (const auto& [form, ours] : OurTimes()[pair]) state.counters[form + "/ref"] = ours / perIteration;
}

// Also the key under which Timed stores our time.
const char* FormName(bool vector) { return vector ? "vector" : "plain"; }

// One pair per alpha kind: arguments 0, 1 and 2 give "frame0", "frame1" and "frame2", so each kind
// is compared only with itself.
std::string FramePair(const benchmark::State& state) { return "frame" + std::to_string(state.range(0)); }

void BM_Draw_Frame(benchmark::State& state, bool vector) {
  const TZanSurface src = Picture(FrameWidth, FrameHeight, AlphaKind(state.range(0)));
  TZanSurface dest = Picture(FrameWidth, FrameHeight, Opaque);
  // Both constructor flags take the same bool.
  const TBlendKernels kernels(vector, vector);
  Timed(state, FramePair(state), FormName(vector), [&] {
    kernels.DrawRectToCanvas(src, dest, 0, 0, TRect{0, 0, FrameWidth, FrameHeight});
    // Marks the destination as used so the blend is not removed as dead work.
    benchmark::DoNotOptimize(dest.Pixels.data());
  });
}

void BM_Draw_Frame_Pixman(benchmark::State& state, pixman_format_code_t format, int bytesPerPixel) {
  const TZanSurface alpha = Picture(FrameWidth, FrameHeight, AlphaKind(state.range(0)));
  PixmanImage src = Colour(FrameWidth, FrameHeight, format, bytesPerPixel);
  PixmanImage mask = Mask(alpha);
  PixmanImage dest = Colour(FrameWidth, FrameHeight, format, bytesPerPixel);
  Timed(state, FramePair(state), nullptr, [&] {
    // OVER with the a8 mask as coverage over the whole frame, all source, mask and destination
    // offsets zero.
    pixman_image_composite32(PIXMAN_OP_OVER, src.Image.get(), mask.Image.get(), dest.Image.get(), 0, 0, 0, 0, 0, 0,
                             FrameWidth, FrameHeight);
    benchmark::DoNotOptimize(dest.Bits.data());
  });
}

// Each kernel form built into the program on the same mixed frame, through its table directly.
void BM_Draw_Frame_Form(benchmark::State& state, const TBlendKernelForm* form) {
  // Calls form->Draw on a hand-filled TBlendRect instead of going through TBlendKernels. The rows
  // are unpadded, so both strides and RowBytes are 800 * 3 = 2400. It times with the library loop
  // only, so it records nothing in OurTimes and gets no ratio counter.
  const TZanSurface src = Picture(FrameWidth, FrameHeight, Mixed);
  TZanSurface dest = Picture(FrameWidth, FrameHeight, Opaque);
  TBlendRect r;
  r.Dest = dest.Pixels.data();
  r.Src = src.Pixels.data();
  r.SrcAlpha = src.Alpha.data();
  r.DestStride = r.SrcStride = FrameWidth * 3;
  r.RowBytes = FrameWidth * 3;
  r.Rows = FrameHeight;
  for (auto _ : state) {
    form->Draw(r);
    benchmark::DoNotOptimize(dest.Pixels.data());
  }
}

// Runs during static initialisation and registers one benchmark per form that
// AvailableBlendKernels returns; the bool only gives the lambda somewhere to run.
const bool FormBenchmarksRegistered = [] {
  for (const TBlendKernelForm* form : AvailableBlendKernels()) {
    benchmark::RegisterBenchmark((std::string("BM_Draw_Frame_Form/") + form->Name).c_str(), BM_Draw_Frame_Form, form);
  }
  return true;
}();

// The library runs benchmarks in registration order, so both of ours register before the pixman
// references that divide by their times.
BENCHMARK_CAPTURE(BM_Draw_Frame, vector, true)->Arg(Mixed)->Arg(Opaque)->Arg(Transparent);
BENCHMARK_CAPTURE(BM_Draw_Frame, plain, false)->Arg(Mixed)->Arg(Opaque)->Arg(Transparent);
BENCHMARK_CAPTURE(BM_Draw_Frame_Pixman, rgb24, PIXMAN_b8g8r8, 3)->Arg(Mixed)->Arg(Opaque)->Arg(Transparent);
// pixman's own favourite layout, four bytes a pixel, for scale.
BENCHMARK_CAPTURE(BM_Draw_Frame_Pixman, xrgb32, PIXMAN_x8r8g8b8, 4)->Arg(Mixed)->Arg(Opaque)->Arg(Transparent);

void BM_DrawFlat_Frame(benchmark::State& state) {
  const TZanSurface src = Picture(FrameWidth, FrameHeight, Opaque);
  TZanSurface dest = Picture(FrameWidth, FrameHeight, Opaque);
  // Always both flags on; the flat pair records a single form, "ours".
  const TBlendKernels kernels(true, true);
  Timed(state, "flat", "ours", [&] {
    kernels.DrawFlatRectToCanvas(src, dest, 0, 0, TRect{0, 0, FrameWidth, FrameHeight});
    benchmark::DoNotOptimize(dest.Pixels.data());
  });
}

void BM_DrawFlat_Frame_Memcpy(benchmark::State& state) {
  const TZanSurface src = Picture(FrameWidth, FrameHeight, Opaque);
  TZanSurface dest = Picture(FrameWidth, FrameHeight, Opaque);
  Timed(state, "flat", nullptr, [&] {
    // Copies the whole 1,440,000-byte colour plane and leaves alpha alone, as the baseline for a
    // flat draw.
    std::memcpy(dest.Pixels.data(), src.Pixels.data(), src.Pixels.size());
    benchmark::DoNotOptimize(dest.Pixels.data());
  });
}

void BM_DrawFlat_Frame_Pixman(benchmark::State& state) {
  PixmanImage src = Colour(FrameWidth, FrameHeight, PIXMAN_b8g8r8, 3);
  PixmanImage dest = Colour(FrameWidth, FrameHeight, PIXMAN_b8g8r8, 3);
  Timed(state, "flat", nullptr, [&] {
    // SRC with no mask replaces the destination pixels outright.
    pixman_image_composite32(PIXMAN_OP_SRC, src.Image.get(), nullptr, dest.Image.get(), 0, 0, 0, 0, 0, 0, FrameWidth,
                             FrameHeight);
    benchmark::DoNotOptimize(dest.Bits.data());
  });
}

BENCHMARK(BM_DrawFlat_Frame);
BENCHMARK(BM_DrawFlat_Frame_Memcpy);
BENCHMARK(BM_DrawFlat_Frame_Pixman);

// Sprite positions spread over the frame, the same for every run.
int32_t SpriteX(int i) { return i * 37 % (FrameWidth - SpriteSide); }
// Taken modulo the frame size minus the sprite side, so a 64-pixel sprite always fits: x stays at
// most 735 (735 + 64 = 799), y at most 535.
int32_t SpriteY(int i) { return i * 53 % (FrameHeight - SpriteSide); }

void BM_DrawAdd_Sprites(benchmark::State& state, bool vector) {
  const TZanSurface src = Picture(SpriteSide, SpriteSide, Mixed);
  TZanSurface dest = Picture(FrameWidth, FrameHeight, Opaque);
  const TBlendKernels kernels(vector, vector);
  Timed(state, "add", FormName(vector), [&] {
    for (int i = 0; i < SpriteCalls; ++i) {
      // The source rect is always the whole sprite, placed at that call's position.
      kernels.DrawAddRectToCanvas(src, dest, SpriteX(i), SpriteY(i), TRect{0, 0, SpriteSide, SpriteSide});
    }
    benchmark::DoNotOptimize(dest.Pixels.data());
  });
}

void BM_DrawAdd_Sprites_Pixman(benchmark::State& state) {
  PixmanSprite p;
  Timed(state, "add", nullptr, [&] {
    for (int i = 0; i < SpriteCalls; ++i) {
      // ADD through the Mixed mask. Sprite positions are destination offsets, so the source and
      // mask origins stay 0, 0.
      pixman_image_composite32(PIXMAN_OP_ADD, p.Src.Image.get(), p.Mask.Image.get(), p.Dest.Image.get(), 0, 0, 0, 0,
                               SpriteX(i), SpriteY(i), SpriteSide, SpriteSide);
    }
    benchmark::DoNotOptimize(p.Dest.Bits.data());
  });
}

BENCHMARK_CAPTURE(BM_DrawAdd_Sprites, vector, true);
BENCHMARK_CAPTURE(BM_DrawAdd_Sprites, plain, false);
BENCHMARK(BM_DrawAdd_Sprites_Pixman);

// Cycles through 1/8 to 7/8: i 0 gives 0.125, i 6 gives 0.875 and i 7 wraps back to 0.125.
double SpriteFraction(int i) { return double(i % 7 + 1) / 8.0; }

void BM_DrawReal_Sprites(benchmark::State& state, bool vector) {
  const TZanSurface src = Picture(SpriteSide, SpriteSide, Mixed);
  TZanSurface dest = Picture(FrameWidth, FrameHeight, Opaque);
  const TBlendKernels kernels(vector, vector);
  Timed(state, "real", FormName(vector), [&] {
    for (int i = 0; i < SpriteCalls; ++i) {
      // The y fraction uses i + 3, so a call's two fractions differ: i 0 gets x + 0.125 and y +
      // 0.5.
      kernels.DrawRealRectToCanvas(src, dest, SpriteX(i) + SpriteFraction(i), SpriteY(i) + SpriteFraction(i + 3),
                                   TRect{0, 0, SpriteSide, SpriteSide});
    }
    benchmark::DoNotOptimize(dest.Pixels.data());
  });
}

// The same sub-pixel placement in pixman: colour and mask both shifted by the fraction
// through a bilinear-filtered translation.
void BM_DrawReal_Sprites_Pixman(benchmark::State& state) {
  PixmanSprite p;
  // The filter is set once outside the timed loop. The transform changes every call and is set
  // inside it.
  for (pixman_image_t* image : {p.Src.Image.get(), p.Mask.Image.get()}) {
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  Timed(state, "real", nullptr, [&] {
    for (int i = 0; i < SpriteCalls; ++i) {
      pixman_transform_t shift;
      // pixman maps destination coordinates through the transform into the source, so translating
      // by minus the fraction shows the picture shifted by plus the fraction.
      pixman_transform_init_translate(&shift, pixman_double_to_fixed(-SpriteFraction(i)),
                                      pixman_double_to_fixed(-SpriteFraction(i + 3)));
      pixman_image_set_transform(p.Src.Image.get(), &shift);
      pixman_image_set_transform(p.Mask.Image.get(), &shift);
      // OVER through the shifted mask, covering 63 x 63 destination pixels at the sprite's integer
      // position.
      pixman_image_composite32(PIXMAN_OP_OVER, p.Src.Image.get(), p.Mask.Image.get(), p.Dest.Image.get(), 0, 0, 0, 0,
                               SpriteX(i), SpriteY(i), SpriteSide - 1, SpriteSide - 1);
    }
    benchmark::DoNotOptimize(p.Dest.Bits.data());
  });
}

BENCHMARK_CAPTURE(BM_DrawReal_Sprites, vector, true);
BENCHMARK_CAPTURE(BM_DrawReal_Sprites, plain, false);
BENCHMARK(BM_DrawReal_Sprites_Pixman);

}  // namespace
