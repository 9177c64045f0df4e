#include "platform/HeapReserve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The flags /proc/self/smaps gives the mapping that holds address, or "" when none does.
std::string MappingFlags(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= at && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

bool LargePagesOffered() { return std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled").good(); }

}  // namespace

// Blocks of megabytes taken after the reserve end in memory advised for large pages: they come
// from the grown heap, not from mappings of their own. (The reserve's first part, up to the
// first large-page boundary, cannot be advised, so the blocks' ends are looked at.)
TEST(HeapReserve, LaterLargeBlocksComeFromTheAdvisedHeap) {
  if (!plat::ReserveHeapInLargePages(size_t(64) << 20)) GTEST_SKIP() << "this allocator keeps its own heap";
  if (!LargePagesOffered()) GTEST_SKIP() << "the system has no large pages";
  for (const size_t bytes : {size_t(6) << 20, size_t(20) << 20}) {
    SCOPED_TRACE(bytes);
    auto* block = static_cast<char*>(std::malloc(bytes));
    ASSERT_NE(block, nullptr);
    const std::string flags = MappingFlags(block + bytes - 1);
    std::free(block);
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
  }
}

TEST(HeapReserve, RefusesAReserveOfNothing) { EXPECT_FALSE(plat::ReserveHeapInLargePages(0)); }
