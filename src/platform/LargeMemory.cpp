#include "platform/LargeMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace plat {

namespace {

constexpr uintptr_t LargePage = uintptr_t{2} << 20;

}  // namespace

void AdviseLargePages(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (start + LargePage - 1) & ~(LargePage - 1);
  const uintptr_t last = (start + bytes) & ~(LargePage - 1);
  if (data == nullptr || last <= first) return;
  // Only advice: a system that refuses it fills the block page by page, as without it.
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace plat
