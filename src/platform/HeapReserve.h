// The program's heap, made ready at start-up for the many megabytes of pictures, sounds and
// frames it fills at once. Called once by main, before anything else allocates much.
#pragma once

#include <cstddef>

namespace plat {

// Keeps blocks up to the allocator's largest threshold on the heap and grows the heap at once
// by `bytes`, asked for in large pages where the system offers them: start-up then takes a few
// page faults a megabyte instead of one every 4 KB. The heap never shrinks below that reserve.
// False where the allocator or the system does not allow it (another C library, a sanitizer's
// allocator); the heap then grows as the allocator grows it by default.
bool ReserveHeapInLargePages(size_t bytes);

}  // namespace plat
