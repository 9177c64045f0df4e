#include "platform/HeapReserve.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

#include "platform/LargeMemory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define GLOAM_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GLOAM_SANITIZED_HEAP 1
#endif

namespace plat {

bool ReserveHeapInLargePages(size_t bytes) {
#if defined(__GLIBC__) && !defined(GLOAM_SANITIZED_HEAP)
  // glibc's largest threshold for serving a block by a mapping of its own (4 MB x the word
  // size): such a mapping takes 4 KB faults again, and its pages go back to the system when freed.
  constexpr int LargestHeapBlock = 32 << 20;
  if (bytes == 0 || bytes > size_t(1) << 30) return false;
  // The heap grows by the reserve whenever it must grow, and gives memory back only above it,
  // so the advised part is not handed back and asked for again page by page.
  const int reserve = int(bytes);
  if (mallopt(M_MMAP_THRESHOLD, LargestHeapBlock) == 0 || mallopt(M_TOP_PAD, reserve) == 0 ||
      mallopt(M_TRIM_THRESHOLD, reserve * 2) == 0)
    return false;
  // A block larger than the heap's free top makes it grow now, by the block and the reserve;
  // freed, it all stays as the heap's free top, untouched, so the pages of the new part are
  // still to be faulted in and can come large.
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  void* grow = std::malloc(LargestHeapBlock / 2);
  if (grow == nullptr) return false;
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  std::free(grow);
  if (before == uintptr_t(-1) || after <= before) return false;
  AdviseLargePages(reinterpret_cast<void*>(before), size_t(after - before));
  return true;
#else
  (void)bytes;
  return false;
#endif
}

}  // namespace plat
