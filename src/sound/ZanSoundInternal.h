// Helpers shared by the sound engine's files.
#pragma once

#include <cstdint>
#include <string>

// Ticks wrap after 49.7 days; a later tick is one less than half the range ahead. A sum of a
// tick and a delay that wrapped still compares right this way.
inline int32_t TickDiff(uint32_t later, uint32_t earlier) { return static_cast<int32_t>(later - earlier); }
inline bool TickAfter(uint32_t a, uint32_t b) { return TickDiff(a, b) > 0; }

// Names that end in "ogg" or "wav", in any letter case.
bool IsSoundFileName(const std::string& name);
