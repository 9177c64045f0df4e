// Which blend kernel forms this program holds, and the sub-pixel weights shared by all forms.
#include "graphics/BlitKernels.h"

#include <array>
#include <cmath>

#include "graphics/BlitKernelsInternal.h"

namespace {

struct FormList {
  std::array<const TBlendKernelForm*, 3> Forms{};
  size_t Count = 0;
  void Add(const TBlendKernelForm* form) {
    if (form != nullptr) Forms[Count++] = form;
  }
};

const FormList& Forms() {
  static const FormList list = [] {
    FormList l;
    l.Add(&PlainBlendKernels());
    l.Add(Sse2BlendKernels());
    l.Add(Avx2BlendKernels());
    return l;
  }();
  return list;
}

// trunc of a product that lies in [0, 255] for any position the clipping hands over; anything
// else (a caller's NaN) is held to that range rather than becoming an undefined conversion.
uint32_t WeightByte(double product) {
  if (!(product > 0.0)) return 0;
  if (product >= 255.0) return 255;
  return static_cast<uint32_t>(product);
}

}  // namespace

std::span<const TBlendKernelForm* const> AvailableBlendKernels() {
  const FormList& list = Forms();
  return {list.Forms.data(), list.Count};
}

const TBlendKernelForm* FastestVectorBlendKernels() {
  const auto forms = AvailableBlendKernels();
  return forms.back()->Vector ? forms.back() : nullptr;
}

uint32_t RealBlendWeights(double X, double Y) {
  const double u = X - std::trunc(X);
  const double v = Y - std::trunc(Y);
  const double restU = 1.0 - u;
  const double restV = 1.0 - v;
  const uint32_t w0 = WeightByte(255.0 * u * v);
  const uint32_t w1 = WeightByte(255.0 * restU * v);
  const uint32_t w2 = WeightByte(255.0 * u * restV);
  const uint32_t w3 = WeightByte(255.0 * restU * restV);
  return w0 | w1 << 8 | w2 << 16 | w3 << 24;
}
