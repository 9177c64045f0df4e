/*
 * Checks the blend rectangle routines of every kernel form against hand-worked examples, and
 * checks the vector forms against ModelBlend on random rectangles placed at the planes' edges and
 * on every (source, destination, alpha) byte triple. Each routine is found by name in BlendEntries
 * and called through its member pointer on a form. RectFor builds every TBlendRect, and each test
 * then sets Alpha, TintColour, TintAmount and Weights before the call. RealBlendWeights is checked
 * on its own for truncated products and their sums.
 */
#include "graphics/BlitKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "BlendModel.h"

namespace {

// A linear search by name that throws std::invalid_argument for an unknown name, so a misspelt
// example entry fails its test instead of running another routine.
const BlendEntry& Entry(const std::string& name) {
  for (const BlendEntry& e : BlendEntries()) {
    if (name == e.Name) return e;
  }
  throw std::invalid_argument(name);
}

// Keeps only the forms flagged Vector; the list can be empty on a processor without them, and the
// model tests then skip.
std::vector<const TBlendKernelForm*> VectorForms() {
  std::vector<const TBlendKernelForm*> forms;
  for (const TBlendKernelForm* f : AvailableBlendKernels()) {
    if (f->Vector) forms.push_back(f);
  }
  return forms;
}

// Equals RealBlendWeights for whole-number offsets: the cases below give w0 to w2 as 0 and w3 as
// 255 for (5.0, 7.0) and (1.0, 1.0).
constexpr uint32_t WholePixelWeights = 255u << 24;  // w3 alone: the weights of a whole position

// One row of `pixels` destination pixels, every source byte s, alpha bytes (a0, a1, a2) in every
// pixel, every destination byte d. Sub-pixel entries read a source one pixel wider and one
// row higher, mixed with whole-pixel weights.
struct Example {
  const char* What;
  const char* Entry;
  int Pixels;
  uint8_t S, D;
  uint8_t A[3];
  // Global alpha, copied into TBlendRect::Alpha.
  uint8_t G;
  uint32_t Tint;
  // Tint amount, copied into TBlendRect::TintAmount.
  uint8_t W;
  // Index of the destination byte read back, from 0 to 3 * Pixels - 1.
  int Byte;
  // Expected results of the plain loop and of every vector form; the Plain value of Real16 is
  // never checked.
  int Plain;
  int Vector;
};

// Fills one destination row with D and a source of S whose alpha bytes repeat A pixel by pixel
// (byte i gets A[i % 3]), blends the whole plane through the named entry of the given form, and
// returns the chosen destination byte.
uint8_t RunExample(const Example& x, const TBlendKernelForm& form) {
  const BlendEntry& e = Entry(x.Entry);
  // Sub-pixel entries get one extra source column and a second row because RectFor drops the last
  // column and row for them, so the placed rectangle still covers Pixels destination pixels on one
  // row.
  Planes src(x.Pixels + (e.SubPixel ? 1 : 0), e.SubPixel ? 2 : 1);
  Planes dest(x.Pixels, 1);
  std::fill(src.Pixels.begin(), src.Pixels.end(), x.S);
  for (size_t i = 0; i < src.Alpha.size(); ++i) src.Alpha[i] = x.A[i % 3];
  std::fill(dest.Pixels.begin(), dest.Pixels.end(), x.D);
  TBlendRect r = RectFor(src, dest, 0, 0, src.Width, src.Height, 0, 0, e.SubPixel);
  r.Alpha = x.G;
  r.TintColour = x.Tint;
  r.TintAmount = x.W;
  // Set for every entry; only the sub-pixel entries mix source positions with it.
  r.Weights = WholePixelWeights;
  (form.*e.Proc)(r);
  return dest.Pixels[x.Byte];
}

// Worked examples of both arithmetics: the plain loop and the vector form's 8-byte groups.
TEST(BlitKernels, WorkedExamplesOfBothForms) {
  // Fields in order are What, Entry, Pixels, S, D, A, G, Tint, W, Byte, Plain and Vector. For
  // example, the first row draws s 1 over d 17 at alpha 240 on one pixel, reads byte 0 and expects
  // 0 from the plain loop and 2 from the vector forms. Three pixels make 9 bytes: bytes 0 to 7 are
  // one 8-byte group and byte 8 is trailing, which is what separates the examples for bytes 7 and
  // 8.
  const Example examples[] = {
      {"s 1 over d 17 at 240", "Draw", 1, 1, 17, {240, 240, 240}, 255, 0, 0, 0, 0, 2},
      {"200 over 200 at 128: products rounded down apart",
       "Draw",
       1,
       200,
       200,
       {128, 128, 128},
       255,
       0,
       0,
       0,
       199,
       200},
      {"white over white", "Draw", 1, 255, 255, {128, 128, 128}, 255, 0, 0, 2, 253, 255},
      {"white over white where the weight rounds to 0",
       "DrawAlpha",
       1,
       255,
       255,
       {200, 200, 200},
       1,
       0,
       0,
       2,
       254,
       255},
      {"opaque 255 over 0 among trailing bytes", "Draw", 1, 255, 0, {255, 255, 255}, 255, 0, 0, 0, 255, 254},
      {"opaque 255 over 0 in an all-255 group", "Draw", 3, 255, 0, {255, 255, 255}, 255, 0, 0, 7, 255, 255},
      {"opaque 255 over 0 in the ninth byte", "Draw", 3, 255, 0, {255, 255, 255}, 255, 0, 0, 8, 255, 254},
      {"plain reads the first alpha byte only", "Draw", 1, 50, 100, {255, 0, 0}, 255, 0, 0, 1, 50, 100},
      {"alpha 1 darkens in the plain loop only", "DrawAlpha", 1, 0, 100, {200, 200, 200}, 1, 0, 0, 0, 99, 100},
      {"global alpha weighs the alpha first", "DrawAlpha", 1, 1, 17, {255, 255, 255}, 241, 0, 0, 1, 0, 2},
      {"tint 1 toward 0 of 200", "DrawTint", 1, 200, 0, {255, 255, 255}, 255, 0, 1, 0, 196, 197},
      {"tint colour byte per channel", "DrawTint", 1, 0, 0, {255, 255, 255}, 255, 0x00FF0000, 255, 2, 252, 252},
      {"tint colour of another channel", "DrawTint", 1, 0, 0, {255, 255, 255}, 255, 0x00FF0000, 255, 1, 0, 0},
      {"tinted pixel whose weight rounds to 0 is skipped", "DrawTint", 1, 0, 100, {1, 1, 1}, 100, 0, 10, 0, 100, 100},
      {"additive saturates", "Add", 3, 100, 200, {255, 255, 255}, 255, 0, 0, 0, 255, 255},
      {"additive all-255 group adds unscaled", "Add", 3, 100, 10, {255, 255, 255}, 255, 0, 0, 0, 109, 110},
      {"additive trailing byte scales", "Add", 3, 100, 10, {255, 255, 255}, 255, 0, 0, 8, 109, 109},
      {"additive with global alpha agrees", "AddAlpha", 1, 100, 50, {200, 200, 200}, 128, 0, 0, 0, 89, 89},
      {"additive tint", "AddTint", 1, 200, 0, {255, 255, 255}, 255, 0, 1, 0, 196, 197},
      {"opaque black sub-pixel over white", "Real", 1, 0, 255, {255, 255, 255}, 255, 0, 0, 0, 0, 1},
      {"opaque black in the 16-byte row", "Real16", 1, 0, 255, {255, 255, 255}, 255, 0, 0, 0, 0, 1},
      {"sub-pixel global alpha 0 after mixing", "RealAlpha", 1, 0, 100, {255, 255, 255}, 1, 0, 0, 0, 99, 100},
      {"sub-pixel tint", "RealTint", 1, 200, 0, {255, 255, 255}, 255, 0, 1, 0, 194, 195},
      {"sub-pixel add", "RealAdd", 1, 255, 0, {255, 255, 255}, 255, 0, 0, 0, 252, 252},
      {"sub-pixel add with global alpha", "RealAddAlpha", 1, 255, 0, {255, 255, 255}, 128, 0, 0, 0, 126, 126},
      {"sub-pixel add tint", "RealAddTint", 1, 200, 0, {255, 255, 255}, 255, 0, 1, 0, 194, 195},
  };
  const auto vectorForms = VectorForms();
  for (const Example& x : examples) {
    SCOPED_TRACE(std::string(x.Entry) + ": " + x.What);
    // Real16 is checked against the vector forms only.
    if (std::string(x.Entry) != "Real16") {
      EXPECT_EQ(RunExample(x, PlainBlendKernels()), x.Plain);
    }
    for (const TBlendKernelForm* form : vectorForms) {
      SCOPED_TRACE(form->Name);
      EXPECT_EQ(RunExample(x, *form), x.Vector);
    }
  }
}

// Planes start zeroed, so the white source has alpha 0 everywhere, while global alpha, tint amount
// and weights are non-zero; every provided routine of every form, plain included, must leave the
// patterned destination byte for byte as it was.
TEST(BlitKernels, TransparentSourceLeavesDestination) {
  for (const TBlendKernelForm* form : AvailableBlendKernels()) {
    for (const BlendEntry& e : BlendEntries()) {
      // A form may leave a routine null; such entries are skipped here.
      if (form->*e.Proc == nullptr) continue;
      SCOPED_TRACE(std::string(form->Name) + " " + e.Name);
      Planes src(12, 3), dest(12, 3);
      std::fill(src.Pixels.begin(), src.Pixels.end(), 255);
      for (size_t i = 0; i < dest.Pixels.size(); ++i) dest.Pixels[i] = static_cast<uint8_t>(i * 7);
      const auto before = dest.Pixels;
      TBlendRect r = RectFor(src, dest, 0, 0, 12, 3, 0, 0, e.SubPixel);
      r.Alpha = 200;
      r.TintAmount = 100;
      r.Weights = RealBlendWeights(0.3, 0.6);
      (form->*e.Proc)(r);
      EXPECT_EQ(dest.Pixels, before);
    }
  }
}

enum class AlphaPattern { RandomPixels, RandomBytes, Opaque, Transparent, OpaqueRunAcrossGroups, ZeroOrOpaque };

// A quarter of the draws give 0, a quarter give 255, and the rest give bits 8 to 15 of the draw,
// so the extremes that trigger special cases come up often.
uint8_t ColourByte(std::mt19937& rng) {
  const uint32_t v = rng();
  return (v & 3) == 0 ? 0 : (v & 3) == 1 ? 255 : static_cast<uint8_t>(v >> 8);
}

// Draws one value per pixel for every pattern (keeping the generator's sequence the same whatever
// the pattern) and copies it to the pixel's three alpha bytes, except RandomBytes, which draws
// each byte separately.
void FillAlpha(Planes& p, AlphaPattern pattern, std::mt19937& rng) {
  for (int32_t y = 0; y < p.Height; ++y) {
    for (int32_t x = 0; x < p.Width; ++x) {
      uint8_t v = static_cast<uint8_t>(rng());
      if (pattern == AlphaPattern::Opaque) v = 255;
      if (pattern == AlphaPattern::Transparent) v = 0;
      if (pattern == AlphaPattern::ZeroOrOpaque) v = (v & 1) ? 255 : 0;
      // Pixels 4 to 7 of the placed rectangle are bytes 12 to 23: a whole 255 group and two
      // mixed groups on either side.
      if (pattern == AlphaPattern::OpaqueRunAcrossGroups && x >= 6 && x <= 9) v = 255;
      // Source column x is rectangle pixel x - 2 because CompareWithModel takes the rectangle from
      // source column 2.
      const size_t i = p.At(x, y);
      for (int c = 0; c < 3; ++c) {
        // With RandomBytes the three alpha bytes of one pixel can differ, which exercises the
        // rules that read alpha byte by byte.
        p.Alpha[i + c] = pattern == AlphaPattern::RandomBytes ? ColourByte(rng) : v;
      }
    }
  }
}

// The rectangle sits at the right and bottom edges of both planes, so a read or write past a
// row's last byte on the last row leaves the allocation and the address sanitizer sees it.
void CompareWithModel(const TBlendKernelForm& form, const BlendEntry& e, int32_t width, int32_t height,
                      AlphaPattern pattern, std::mt19937& rng) {
  // The source rectangle starts at (2, 1), so its last column is width + 1 and its last row is
  // height, the source's last ones; placed at (3, 2), it likewise ends on the destination's last
  // column and row.
  Planes src(width + 2, height + 1), dest(width + 3, height + 2);
  for (auto& b : src.Pixels) b = ColourByte(rng);
  for (auto& b : dest.Pixels) b = ColourByte(rng);
  FillAlpha(src, pattern, rng);
  // A copy taken before the call, so the model starts from the same destination bytes the form
  // saw.
  Planes expected = dest;
  TBlendRect r = RectFor(src, dest, 2, 1, width, height, 3, 2, e.SubPixel);
  // Global alpha is drawn from 1 to 254 and tint amount from 1 to 255, leaving out 0 (and 255 for
  // alpha).
  r.Alpha = static_cast<uint8_t>(1 + rng() % 254);
  r.TintColour = rng();
  r.TintAmount = static_cast<uint8_t>(1 + rng() % 255);
  // Fractional offsets from 0 to 0.999 in steps of 0.001.
  r.Weights = RealBlendWeights(double(rng() % 1000) / 1000.0, double(rng() % 1000) / 1000.0);
  (form.*e.Proc)(r);
  // The same geometry and parameters, but written into the copy by the model.
  TBlendRect m = RectFor(src, expected, 2, 1, width, height, 3, 2, e.SubPixel);
  m.Alpha = r.Alpha;
  m.TintColour = r.TintColour;
  m.TintAmount = r.TintAmount;
  m.Weights = r.Weights;
  ModelBlend(e, m);
  ASSERT_EQ(dest.Pixels, expected.Pixels) << "width " << width << " height " << height << " pattern "
                                          << int(pattern) << " weights " << r.Weights;
}

// Runs every vector form and entry over 15 widths, heights 1 to 3 and all six alpha patterns; the
// widths straddle the 8- and 16-byte boundaries, and the fixed seed makes a failure repeat.
TEST(BlitKernels, VectorFormsFollowTheModelOnRandomRects) {
  const auto vectorForms = VectorForms();
  if (vectorForms.empty()) GTEST_SKIP() << "no vector form on this processor";
  const AlphaPattern patterns[] = {AlphaPattern::RandomPixels, AlphaPattern::RandomBytes,
                                   AlphaPattern::Opaque,       AlphaPattern::Transparent,
                                   AlphaPattern::OpaqueRunAcrossGroups, AlphaPattern::ZeroOrOpaque};
  const int32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 22, 43};
  std::mt19937 rng(20261214);
  for (const TBlendKernelForm* form : vectorForms) {
    for (const BlendEntry& e : BlendEntries()) {
      SCOPED_TRACE(std::string(form->Name) + " " + e.Name);
      for (int32_t width : widths) {
        for (int32_t height = 1; height <= 3; ++height) {
          for (AlphaPattern pattern : patterns) {
            // Stops at the first comparison that fails.
            ASSERT_NO_FATAL_FAILURE(CompareWithModel(*form, e, width, height, pattern, rng));
          }
        }
      }
    }
  }
}

// Every (s, d, a) triple once, each 8-byte group holding eight alpha values, so the
// arithmetic (not the group rules) is checked everywhere.
TEST(BlitKernels, VectorFormsFollowTheModelOnEveryTriple) {
  const auto vectorForms = VectorForms();
  if (vectorForms.empty()) GTEST_SKIP() << "no vector form on this processor";
  constexpr int32_t Bytes = 1 << 24;
  // 5592406 pixels are 16777218 bytes, so the row holds every index below 2^24, and its last two
  // bytes keep their zero.
  constexpr int32_t Pixels = (Bytes + 2) / 3;
  Planes src(Pixels, 1), dest(Pixels, 1);
  for (int32_t i = 0; i < Bytes; ++i) {
    // Byte i gets source bits 8 to 15 of i and alpha bits 0 to 7, and the destination (set below)
    // gets bits 16 to 23. Each triple therefore occurs once, and 8 consecutive bytes hold 8
    // consecutive alpha values, so no group is all 255.
    src.Pixels[i] = static_cast<uint8_t>(i >> 8);
    src.Alpha[i] = static_cast<uint8_t>(i);
  }
  Planes expected(Pixels, 1);
  for (const BlendEntry& e : BlendEntries()) {
    // Sub-pixel entries read a second source row and are left to the other tests.
    if (e.SubPixel) continue;
    // Rewrites the destination pattern before every run so each form and the model start alike; a
    // null form runs ModelBlend.
    const auto run = [&](Planes& target, const TBlendKernelForm* form) {
      for (int32_t i = 0; i < Bytes; ++i) target.Pixels[i] = static_cast<uint8_t>(i >> 16);
      TBlendRect r = RectFor(src, target, 0, 0, Pixels, 1, 0, 0, false);
      r.Alpha = 173;
      r.TintColour = 0x0040C0FF;
      r.TintAmount = 91;
      if (form != nullptr) (form->*e.Proc)(r);
      else ModelBlend(e, r);
    };
    run(expected, nullptr);
    for (const TBlendKernelForm* form : vectorForms) {
      SCOPED_TRACE(std::string(form->Name) + " " + e.Name);
      run(dest, form);
      const auto diff = std::mismatch(dest.Pixels.begin(), dest.Pixels.end(), expected.Pixels.begin());
      EXPECT_TRUE(diff.first == dest.Pixels.end()) << "first difference at byte " << (diff.first - dest.Pixels.begin());
    }
  }
}

// A row of 5 destination pixels is 15 bytes: the vector rows compute one 8-byte group and test
// the alpha byte of the 7 trailing bytes, the 16-byte row tests all 15.
TEST(BlitKernels, SubPixelTrailingBytesTestTheirOwnAlpha) {
  // Source colour stays 0 from construction, so a byte that is written comes out near 0 and a
  // skipped byte keeps 200. The plain loop writes all 15 bytes, the vector Real form writes its
  // one group (as 1) and leaves the trailing 7, and Real16 leaves all 15.
  Planes src(6, 2), dest(5, 1);
  std::fill(src.Alpha.begin() + 18, src.Alpha.end(), 255);  // transparent top row, opaque below
  std::fill(dest.Pixels.begin(), dest.Pixels.end(), 200);
  const auto run = [&](TBlendRectProc proc) {
    std::fill(dest.Pixels.begin(), dest.Pixels.end(), 200);
    TBlendRect r = RectFor(src, dest, 0, 0, 6, 2, 0, 0, true);
    r.Weights = WholePixelWeights;
    proc(r);
    return dest.Pixels;
  };
  std::vector<uint8_t> groupThenTrailing(15, 200);
  std::fill_n(groupThenTrailing.begin(), 8, 1);
  EXPECT_EQ(run(PlainBlendKernels().Real), std::vector<uint8_t>(15, 0));
  for (const TBlendKernelForm* form : VectorForms()) {
    SCOPED_TRACE(form->Name);
    EXPECT_EQ(run(form->Real), groupThenTrailing);
    EXPECT_EQ(run(form->Real16), std::vector<uint8_t>(15, 200));
  }
}

// The cases show that integer parts are ignored and each weight is 255 times a product of the
// fractional parts fx and fy, truncated: w0 = fx·fy, w1 = (1 − fx)·fy, w2 = fx·(1 − fy), w3 = (1 −
// fx)·(1 − fy). For (5.25, 7.5), w3 = 255 × 0.375 = 95.6, giving 95.
TEST(BlitKernels, RealBlendWeightsTruncateTheProducts) {
  struct Case {
    double X, Y;
    uint8_t W[4];
  };
  const Case cases[] = {
      {5.0, 7.0, {0, 0, 0, 255}},      {1.0, 1.0, {0, 0, 0, 255}},    {5.25, 7.5, {31, 95, 31, 95}},
      {0.5, 0.5, {63, 63, 63, 63}},    {0.999, 0.999, {254, 0, 0, 0}}, {0.75, 0.0, {0, 0, 191, 63}},
      {0.0, 0.25, {0, 63, 0, 191}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + ", " + std::to_string(c.Y));
    const uint32_t w = RealBlendWeights(c.X, c.Y);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w >> (8 * i) & 255, c.W[i]) << "w" << i;
  }
  // Each of the four truncations loses less than 1, so the sum lies from 252 to 255; (0.5, 0.5)
  // reaches 252 with 63 four times. The added 3.0 is an integer part and must not matter.
  for (int i = 0; i < 1000; ++i) {
    const uint32_t w = RealBlendWeights(i / 1000.0, (999 - i) / 1000.0 + 3.0);
    const uint32_t sum = (w & 255) + (w >> 8 & 255) + (w >> 16 & 255) + (w >> 24);
    EXPECT_TRUE(sum >= 252 && sum <= 255) << i << ": " << sum;
  }
}

}  // namespace
