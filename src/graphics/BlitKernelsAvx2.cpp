// The vector form with AVX2, for processors that report it: 32-byte registers, four 8-byte
// groups each, the same bytes as the SSE2 form. This file alone is compiled with -mavx2.
#include "graphics/BlitKernelsInternal.h"

#if defined(__AVX2__)

#include "graphics/BlitKernelsVector.h"

const TBlendKernelForm* Avx2BlendKernels() {
  if (!__builtin_cpu_supports("avx2")) return nullptr;
  static const TBlendKernelForm form = VectorForm<Ymm>("avx2");
  return &form;
}

#else

const TBlendKernelForm* Avx2BlendKernels() { return nullptr; }

#endif
