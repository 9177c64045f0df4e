/*
 * Checks the shader row routine: ShaderRowPlain and, where ShaderRowSse2 returns one, the SSE2
 * form, each given an output row, the row above offset one pixel in, nine weight planes one stride
 * apart, a byte count, the plane offset and the stride. A centre-only weight fixes the rounding,
 * and random rows must match byte for byte.
 */
#include "graphics/LightingKernels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ShaderRowForm {
  const char* Name;
  TShaderRowProc Row;
};

std::vector<ShaderRowForm> Forms() {
  std::vector<ShaderRowForm> forms = {{"plain", &ShaderRowPlain}};
  if (ShaderRowSse2() != nullptr) forms.push_back({"sse2", ShaderRowSse2()});
  return forms;
}

// Three source rows of width pixels around an output row of `bytes` bytes starting at column 1,
// and the nine weight planes of that row.
struct RowFixture {
  explicit RowFixture(int32_t width)
      : Width(width), Src(size_t(width) * 9, 0), Weights(size_t(width) * 27, 0) {}
  int32_t Width = 0;
  std::vector<uint8_t> Src, Weights;
  ptrdiff_t Stride() const { return Width * 3; }
  // Weight plane k begins at k × stride bytes, so plane 4 is the centre.
  ptrdiff_t Plane() const { return Stride(); }
  // Skips column 0, so output byte 0 lines up with column 1 and every neighbour stays inside the
  // rows.
  const uint8_t* Above() const { return Src.data() + 3; }
};

uint8_t Next(uint32_t& seed) { return uint8_t((seed = seed * 134775813 + 1) >> 24); }

}  // namespace

// For example, (255 × 200 + 254) >> 8 = 200, while (255 × 255 + 254) >> 8 = 254.
TEST(ShaderRow, CentreWeightAloneKeepsBytesBut255) {
  // Weight 255 on the centre: (255 s + 254) >> 8.
  const uint8_t values[] = {255, 200, 1, 0, 128, 254, 17, 90};
  RowFixture f(10);
  for (int b = 0; b < 24; ++b) {
    f.Src[size_t(f.Stride() + 3 + b)] = values[b % 8];
    f.Weights[size_t(4 * f.Plane() + b)] = 255;
  }
  for (const ShaderRowForm& form : Forms()) {
    SCOPED_TRACE(form.Name);
    std::vector<uint8_t> out(24, 7);
    form.Row(out.data(), f.Above(), f.Weights.data(), 24, f.Plane(), f.Stride());
    for (int b = 0; b < 24; ++b) EXPECT_EQ(out[size_t(b)], values[b % 8] == 255 ? 254 : values[b % 8]) << b;
  }
}

TEST(ShaderRow, FormsAgreeOnEveryByteAndWriteWholeGroupsOnly) {
  // Random weights sum far above 256, so the 16-bit wrap and the saturation both occur.
  uint32_t seed = 99;
  for (int32_t rowBytes : {8, 16, 24, 40, 47, 93}) {
    SCOPED_TRACE(rowBytes);
    RowFixture f(rowBytes / 3 + 3);
    for (uint8_t& b : f.Src) b = Next(seed);
    for (uint8_t& b : f.Weights) b = Next(seed) % 3 == 0 ? 255 : Next(seed);
    std::vector<uint8_t> plain(size_t(rowBytes) + 8, 0xAB);
    ShaderRowPlain(plain.data(), f.Above(), f.Weights.data(), rowBytes, f.Plane(), f.Stride());
    // Only whole 8-byte groups are written: 47 bytes write 40 and 93 write 88, and the rest keep
    // 0xAB.
    const size_t written = size_t(rowBytes / 8 * 8);
    EXPECT_EQ(std::vector<uint8_t>(plain.begin() + ptrdiff_t(written), plain.end()),
              std::vector<uint8_t>(plain.size() - written, 0xAB));
    for (const ShaderRowForm& form : Forms()) {
      std::vector<uint8_t> out(plain.size(), 0xAB);
      form.Row(out.data(), f.Above(), f.Weights.data(), rowBytes, f.Plane(), f.Stride());
      EXPECT_EQ(out, plain) << form.Name;
    }
  }
}
