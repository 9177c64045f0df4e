#include "graphics/BlendKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

TZanSurface Surface(int32_t width, int32_t height, uint8_t colour, uint8_t alpha, bool withAlpha = true) {
  TZanSurface s;
  s.Width = width;
  s.Height = height;
  s.Pixels.assign(size_t(width) * height * 3, colour);
  if (withAlpha) s.Alpha.assign(s.Pixels.size(), alpha);
  return s;
}

uint8_t& At(TZanSurface& s, int32_t x, int32_t y, int c = 0) { return s.Pixels[(size_t(y) * s.Width + x) * 3 + c]; }

bool HasVectorForm() { return FastestVectorBlendKernels() != nullptr; }

// What every kernel takes; each puts its own arguments between the place and the rectangle.
struct Call {
  const TZanSurface& S;
  TZanSurface& D;
  int32_t X, Y;
  const TRect& R;
};

// Every kernel, called the way the blits call it, on one source rectangle at (x, y).
struct NamedKernel {
  const char* Name;
  std::function<void(const TBlendKernels&, const Call&)> Kernel;
  void Run(const TBlendKernels& k, const TZanSurface& s, TZanSurface& d, int32_t x, int32_t y, const TRect& r) const {
    Kernel(k, {s, d, x, y, r});
  }
};

std::vector<NamedKernel> AllKernels() {
  using K = TBlendKernels;
  const uint8_t g = 200, w = 90;
  const TColor tint = 0x00336699;
  return {
      {"Draw",
       [](const K& k, const Call& c) { k.DrawRectToCanvas(c.S, c.D, c.X, c.Y, c.R); }},
      {"DrawAlpha",
       [=](const K& k, const Call& c) { k.DrawAlphaRectToCanvas(c.S, c.D, c.X, c.Y, g, c.R); }},
      {"DrawTint",
       [=](const K& k, const Call& c) { k.DrawTintRectToCanvas(c.S, c.D, c.X, c.Y, g, tint, w, c.R); }},
      {"DrawAdd",
       [](const K& k, const Call& c) { k.DrawAddRectToCanvas(c.S, c.D, c.X, c.Y, c.R); }},
      {"DrawAddAlpha",
       [=](const K& k, const Call& c) { k.DrawAddAlphaRectToCanvas(c.S, c.D, c.X, c.Y, g, c.R); }},
      {"DrawAddTint",
       [=](const K& k, const Call& c) { k.DrawAddTintRectToCanvas(c.S, c.D, c.X, c.Y, g, tint, w, c.R); }},
      {"DrawFlat",
       [](const K& k, const Call& c) { k.DrawFlatRectToCanvas(c.S, c.D, c.X, c.Y, c.R); }},
      {"DrawReal",
       [](const K& k, const Call& c) { k.DrawRealRectToCanvas(c.S, c.D, c.X, c.Y, c.R); }},
      {"DrawRealAlpha",
       [=](const K& k, const Call& c) { k.DrawRealAlphaRectToCanvas(c.S, c.D, c.X, c.Y, g, c.R); }},
      {"DrawRealTint",
       [=](const K& k, const Call& c) { k.DrawRealTintRectToCanvas(c.S, c.D, c.X, c.Y, g, tint, w, c.R); }},
      {"DrawRealAdd",
       [](const K& k, const Call& c) { k.DrawRealAddRectToCanvas(c.S, c.D, c.X, c.Y, c.R); }},
      {"DrawRealAddAlpha",
       [=](const K& k, const Call& c) { k.DrawRealAddAlphaRectToCanvas(c.S, c.D, c.X, c.Y, g, c.R); }},
      {"DrawRealAddTint",
       [=](const K& k, const Call& c) { k.DrawRealAddTintRectToCanvas(c.S, c.D, c.X, c.Y, g, tint, w, c.R); }},
  };
}

const TBlendKernels FlagSets[] = {{false, false}, {true, false}, {true, true}};

TEST(TBlendKernels, PrepareRectPointersMovesToTheRectangle) {
  uint8_t destPlane[1] = {}, srcPlane[1] = {}, alphaPlane[1] = {};
  uint8_t* dest = destPlane;
  const uint8_t* src = srcPlane;
  const uint8_t* alpha = alphaPlane;
  int32_t destSkip = -1, srcSkip = -1;
  PrepareRectPointers(5, 7, 20, 10, TRect{2, 3, 6, 8}, dest, src, alpha, destSkip, srcSkip);
  EXPECT_EQ(dest - destPlane, (20 * 7 + 5) * 3);
  EXPECT_EQ(src - srcPlane, (10 * 3 + 2) * 3);
  EXPECT_EQ(alpha - alphaPlane, (10 * 3 + 2) * 3);
  EXPECT_EQ(destSkip, 16);
  EXPECT_EQ(srcSkip, 6);
}

// Row skips were once packed into 16 bits and wrapped on surfaces more than 21845
// pixels wider than the rectangle; the second row must land right below the first.
TEST(TBlendKernels, WideSurfacesKeepFullRowStrides) {
  for (const NamedKernel& kernel : AllKernels()) {
    for (const TBlendKernels& kernels : FlagSets) {
      SCOPED_TRACE(kernel.Name);
      const TZanSurface src = Surface(25000, 3, 90, 255);
      TZanSurface dest = Surface(30000, 3, 10, 0);
      kernel.Run(kernels, src, dest, 5, 0, TRect{24990, 0, 24993, 3});
      const int32_t side = std::string(kernel.Name).starts_with("DrawReal") ? 2 : 3;
      for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 5; x < 5 + side; ++x) EXPECT_NE(At(dest, x, y), 10) << x << "," << y;
      }
      const ptrdiff_t untouched = std::count(dest.Pixels.begin(), dest.Pixels.end(), uint8_t{10});
      EXPECT_EQ(untouched, ptrdiff_t(dest.Pixels.size()) - side * side * 3);
    }
  }
}

TEST(TBlendKernels, ProcessorFlagsChooseTheArithmetic) {
  if (!HasVectorForm()) GTEST_SKIP() << "no vector form on this processor";
  struct Case {
    bool UseMMX, UseSSE2;
    uint8_t Draw;              // s 1 over d 17 at alpha 240
    int SubPixelGroupBytes;    // of the 15 bytes of a 5-pixel row, how many a group computes
  };
  const Case cases[] = {{false, false, 0, -1}, {true, false, 2, 8}, {true, true, 2, 0}, {false, true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.UseMMX) + std::to_string(c.UseSSE2));
    const TBlendKernels kernels(c.UseMMX, c.UseSSE2);
    TZanSurface dest = Surface(1, 1, 17, 0);
    kernels.DrawRectToCanvas(Surface(1, 1, 1, 240), dest, 0, 0, TRect{0, 0, 1, 1});
    EXPECT_EQ(dest.Pixels[0], c.Draw);

    // A transparent top row over an opaque one: inside a group every byte mixes to alpha 254,
    // a trailing byte keeps the destination because its own alpha byte is 0.
    TZanSurface src = Surface(6, 2, 0, 255);
    std::fill_n(src.Alpha.begin(), 18, 0);
    TZanSurface row = Surface(6, 2, 200, 0);
    kernels.DrawRealRectToCanvas(src, row, 0.0, 0.0, TRect{0, 0, 6, 2});
    for (int i = 0; i < 36; ++i) {
      const int expected = i >= 15 ? 200 : c.SubPixelGroupBytes < 0 ? 0 : i < c.SubPixelGroupBytes ? 1 : 200;
      EXPECT_EQ(row.Pixels[i], expected) << "byte " << i;
    }
  }
}

// At a whole position every weight but the one of the pixel below right is 0: the picture
// lands one pixel left and up and one step darker and more transparent than with Draw.
TEST(TBlendKernels, WholeSubPixelPositionTakesTheNeighbourBelowRight) {
  std::mt19937 rng(7);
  TZanSurface src = Surface(4, 3, 0, 255);
  for (auto& b : src.Pixels) b = static_cast<uint8_t>(rng());
  struct Case {
    double X, Y;
    int32_t DestX, DestY;
  };
  for (const Case& c : {Case{5.0, 7.0, 5, 7}, Case{1.0, 1.0, 1, 1}}) {
    for (const TBlendKernels& kernels : FlagSets) {
      SCOPED_TRACE(std::to_string(c.X));
      TZanSurface dest = Surface(12, 12, 0, 0);
      kernels.DrawRealRectToCanvas(src, dest, c.X, c.Y, TRect{0, 0, 4, 3});
      for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
          const int32_t i = x - c.DestX, j = y - c.DestY;
          for (int ch = 0; ch < 3; ++ch) {
            const bool written = i >= 0 && i < 3 && j >= 0 && j < 2;
            const uint32_t mixed = written ? At(src, i + 1, j + 1, ch) * 255u >> 8 : 0;
            EXPECT_EQ(At(dest, x, y, ch), written ? mixed * 254 >> 8 : 0) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(TBlendKernels, FractionalPositionsWeighAUniformSource) {
  struct Case {
    double Fraction;
    uint8_t Expected;  // colour 100 mixed with the weights' sum, blended with the mixed alpha
  };
  for (const Case& c : {Case{0.0, 98}, Case{0.25, 96}, Case{0.5, 96}, Case{0.999, 97}}) {
    for (const TBlendKernels& kernels : FlagSets) {
      SCOPED_TRACE(std::to_string(c.Fraction));
      TZanSurface dest = Surface(8, 8, 0, 0);
      kernels.DrawRealRectToCanvas(Surface(4, 4, 100, 255), dest, 2 + c.Fraction, 3 + c.Fraction, TRect{0, 0, 4, 4});
      for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
          const bool written = x >= 2 && x < 5 && y >= 3 && y < 6;
          EXPECT_EQ(At(dest, x, y, 1), written ? c.Expected : 0) << x << "," << y;
        }
      }
    }
  }
}

// Negative positions reach the kernel through the real clipping: columns or rows dropped and
// a position between 0 and 1 (exactly 1 for a whole negative number).
TEST(TBlendKernels, NegativeSubPixelPositionsThroughTheClipping) {
  TZanSurface src = Surface(8, 6, 0, 255);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 8; ++x) std::fill_n(&At(src, x, y), 3, uint8_t(30 * x));
  }
  struct Case {
    double X, Y;
    TPoint Drawn;      // a destination pixel and its value
    uint8_t Value;
    TPoint Untouched;  // a destination pixel the blit must leave alone
  };
  const Case cases[] = {
      {-0.25, 0.0, {0, 0}, 36, {6, 0}},   // columns 1 and 2 mixed 191 : 63
      {-0.25, 0.0, {5, 4}, 182, {6, 4}},  // columns 6 and 7
      {-2.0, 0.0, {1, 0}, 118, {0, 0}},   // three columns dropped, position 1.0: column 4
      {-2.0, 0.0, {4, 0}, 207, {5, 0}},
      {0.0, -2.0, {0, 1}, 28, {0, 0}},    // three rows dropped, position 1.0
      {0.0, -2.0, {0, 2}, 28, {0, 3}},
  };
  for (const Case& c : cases) {
    for (const TBlendKernels& kernels : FlagSets) {
      SCOPED_TRACE(std::to_string(c.X) + ", " + std::to_string(c.Y));
      TZanSurface dest = Surface(10, 6, 0, 0);
      TRealBlitClip clip;
      ASSERT_TRUE(ClipBlitRectReal(c.X, c.Y, nullptr, src.Width, src.Height, dest.Width, dest.Height, 800, 600, clip));
      kernels.DrawRealRectToCanvas(src, dest, clip.X2, clip.Y2, clip.Src);
      EXPECT_EQ(At(dest, c.Drawn.X, c.Drawn.Y), c.Value);
      EXPECT_EQ(At(dest, c.Untouched.X, c.Untouched.Y), 0);
    }
  }
}

// A source wider than the destination at a negative whole position: the clipped rectangle
// reaches one column past the destination, but that column gives no pixel of its own, so
// width - 1 columns are drawn from column 1.
TEST(TBlendKernels, SubPixelBlitAtNegativeWholePositionFillsToTheEdge) {
  TZanSurface src = Surface(12, 4, 0, 255);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 12; ++x) std::fill_n(&At(src, x, y), 3, uint8_t(20 * x));
  }
  for (const TBlendKernels& kernels : FlagSets) {
    TZanSurface dest = Surface(8, 4, 0, 0);
    TRealBlitClip clip;
    ASSERT_TRUE(ClipBlitRectReal(-2.0, 0.0, nullptr, src.Width, src.Height, dest.Width, dest.Height, 800, 600, clip));
    kernels.DrawRealRectToCanvas(src, dest, clip.X2, clip.Y2, clip.Src);
    EXPECT_EQ(At(dest, 0, 1), 0);
    for (int32_t x = 1; x < 8; ++x) EXPECT_NE(At(dest, x, 1), 0) << "column " << x;
  }
}

TEST(TBlendKernels, NarrowSubPixelSourcesDrawNothing) {
  for (const NamedKernel& kernel : AllKernels()) {
    if (!std::string(kernel.Name).starts_with("DrawReal")) continue;
    for (const TRect& rect : {TRect{0, 0, 1, 4}, TRect{0, 0, 4, 1}}) {
      SCOPED_TRACE(kernel.Name);
      TZanSurface dest = Surface(6, 6, 40, 0);
      kernel.Run(FlagSets[2], Surface(4, 4, 200, 255), dest, 1, 1, rect);
      EXPECT_EQ(std::count(dest.Pixels.begin(), dest.Pixels.end(), uint8_t{40}), ptrdiff_t(dest.Pixels.size()));
    }
  }
}

TEST(TBlendKernels, KernelsWriteOnlyTheDestinationColourPlane) {
  for (const NamedKernel& kernel : AllKernels()) {
    for (const TBlendKernels& kernels : FlagSets) {
      SCOPED_TRACE(kernel.Name);
      TZanSurface src = Surface(9, 5, 0, 0);
      for (size_t i = 0; i < src.Pixels.size(); ++i) {
        src.Pixels[i] = static_cast<uint8_t>(i * 37);
        src.Alpha[i] = static_cast<uint8_t>(i / 3 * 53);
      }
      TZanSurface dest = Surface(11, 7, 128, 77);
      kernel.Run(kernels, src, dest, 1, 2, TRect{0, 0, 9, 5});
      EXPECT_EQ(std::count(dest.Alpha.begin(), dest.Alpha.end(), uint8_t{77}), ptrdiff_t(dest.Alpha.size()));
      EXPECT_NE(std::count(dest.Pixels.begin(), dest.Pixels.end(), uint8_t{128}), ptrdiff_t(dest.Pixels.size()));
    }
  }
}

TEST(TBlendKernels, DrawFlatCopiesRowsAlsoWithinOneSurface) {
  TZanSurface pic = Surface(6, 2, 0, 9);
  for (size_t i = 0; i < pic.Pixels.size(); ++i) pic.Pixels[i] = static_cast<uint8_t>(i);
  TZanSurface expected = pic;
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 5; x >= 1; --x) {
      for (int c = 0; c < 3; ++c) At(expected, x, y, c) = At(expected, x - 1, y, c);
    }
  }
  TBlendKernels(true, true).DrawFlatRectToCanvas(pic, pic, 1, 0, TRect{0, 0, 5, 2});
  EXPECT_EQ(pic.Pixels, expected.Pixels);
  EXPECT_EQ(pic.Alpha, expected.Alpha);
}

// Rectangles the clipping never hands over, and a source without alpha, change nothing.
TEST(TBlendKernels, CallsOutsideTheContractDrawNothing) {
  struct Case {
    const char* What;
    TRect Rect;
    int32_t X, Y;
    bool SrcAlpha;
  };
  const Case cases[] = {
      {"rectangle past the source", {2, 0, 5, 2}, 0, 0, true},
      {"negative rectangle", {-1, 0, 2, 2}, 0, 0, true},
      {"empty rectangle", {1, 1, 1, 3}, 0, 0, true},
      {"placed past the destination", {0, 0, 4, 4}, 3, 0, true},
      {"placed before the destination", {0, 0, 2, 2}, 0, -1, true},
      {"source without alpha", {0, 0, 4, 4}, 0, 0, false},
  };
  for (const Case& c : cases) {
    for (const NamedKernel& kernel : AllKernels()) {
      if (!c.SrcAlpha && std::string(kernel.Name) == "DrawFlat") continue;
      SCOPED_TRACE(std::string(c.What) + " " + kernel.Name);
      TZanSurface dest = Surface(5, 5, 40, 0);
      kernel.Run(FlagSets[2], Surface(4, 4, 200, 255, c.SrcAlpha), dest, c.X, c.Y, c.Rect);
      EXPECT_EQ(std::count(dest.Pixels.begin(), dest.Pixels.end(), uint8_t{40}), ptrdiff_t(dest.Pixels.size()));
    }
  }
  TZanSurface dest = Surface(5, 5, 40, 0);
  for (double bad : {-0.5, std::nan(""), 1e300}) {
    TBlendKernels(true, true).DrawRealRectToCanvas(Surface(4, 4, 200, 255), dest, bad, 0.0, TRect{0, 0, 4, 4});
  }
  EXPECT_EQ(std::count(dest.Pixels.begin(), dest.Pixels.end(), uint8_t{40}), ptrdiff_t(dest.Pixels.size()));
}

// The blits' choice of blend: a tint wins even at full alpha, full alpha without a tint is the
// opaque blend (which ignores the tint colour), anything else the alpha blend. Each row's result
// must be the pixels of the kernel it expects, and differ from those of the others.
TEST(TBlendKernels, BlitsChooseTintThenOpaqueThenAlpha) {
  using Kind = TBlendKernels::TBlendKind;
  struct Case {
    const char* What;
    TBlendKernels::TBlendArgs Args;
    Kind Expected;
  };
  const TColor tint = 0x00336699;
  const Case cases[] = {
      {"tint at full alpha", {255, tint, 90}, Kind::Tint},
      {"tint at part alpha", {200, tint, 90}, Kind::Tint},
      {"full alpha, tint colour without amount", {255, tint, 0}, Kind::Opaque},
      {"part alpha", {200, tint, 0}, Kind::Alpha},
  };
  TZanSurface src = Surface(3, 3, 0, 0);
  for (size_t i = 0; i < src.Pixels.size(); ++i) {
    src.Pixels[i] = uint8_t(40 + i * 23);
    src.Alpha[i] = uint8_t(255 - (i / 3) * 20);
  }
  const TRect whole{0, 0, 3, 3};
  for (const TBlendKernels& kernels : FlagSets)
    for (const bool add : {false, true})
      for (const bool real : {false, true})
        for (const Case& c : cases) {
          SCOPED_TRACE(std::string(c.What) + (add ? " add" : "") + (real ? " real" : ""));
          const auto blend = [&](std::optional<Kind> kind) {
            TZanSurface dest = Surface(4, 4, 70, 0);
            if (real && kind) kernels.BlendRealRectToCanvas(*kind, add, src, dest, 0.25, 0.5, c.Args, whole);
            if (real && !kind) kernels.BlendRealRectToCanvas(add, src, dest, 0.25, 0.5, c.Args, whole);
            if (!real && kind) kernels.BlendRectToCanvas(*kind, add, src, dest, 1, 0, c.Args, whole);
            if (!real && !kind) kernels.BlendRectToCanvas(add, src, dest, 1, 0, c.Args, whole);
            return dest.Pixels;
          };
          const std::vector<uint8_t> chosen = blend(std::nullopt);
          EXPECT_EQ(chosen, blend(c.Expected));
          for (const Kind kind : {Kind::Opaque, Kind::Alpha, Kind::Tint}) {
            // A tint of amount 0 writes what the alpha blend writes: no pixel tells them apart.
            if (kind == c.Expected || (kind == Kind::Tint && c.Args.TintAmount == 0)) continue;
            EXPECT_NE(chosen, blend(kind)) << int(kind);
          }
        }
}

}  // namespace
