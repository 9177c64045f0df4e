// The benchmark program's count of every allocation made so far (operator new is replaced
// once for the whole program), so a benchmark can report how many its work makes.
#pragma once

#include <cstdint>

uint64_t AllocationsSoFar();
