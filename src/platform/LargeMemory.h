// Advice to the operating system about a large block of memory about to be filled.
#pragma once

#include <cstddef>

namespace plat {

// Asks for the whole pages inside the block to come as large pages where the system offers
// them, so filling a block of many megabytes takes a few page faults rather than one every
// 4 KB. A block below a large page, or a system without them, is left as it is.
void AdviseLargePages(void* data, size_t bytes);

}  // namespace plat
