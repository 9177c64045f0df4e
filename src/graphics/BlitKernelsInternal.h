// Graphics-folder wiring of the kernel forms: each vector form lives in a file compiled with
// its own instruction-set flags and is reached only through these accessors.
#pragma once

#include "graphics/BlitKernels.h"

// nullptr when the form is not built into this program.
const TBlendKernelForm* Sse2BlendKernels();
// Also nullptr when the running processor lacks AVX2.
const TBlendKernelForm* Avx2BlendKernels();
