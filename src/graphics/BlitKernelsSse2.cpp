// The vector form with SSE2 (every x86-64 has it): 16-byte registers, two 8-byte groups each.
#include "graphics/BlitKernelsInternal.h"

#if defined(__SSE2__)

#include "graphics/BlitKernelsVector.h"

const TBlendKernelForm* Sse2BlendKernels() {
  static const TBlendKernelForm form = VectorForm<Xmm>("sse2");
  return &form;
}

#else

const TBlendKernelForm* Sse2BlendKernels() { return nullptr; }

#endif
