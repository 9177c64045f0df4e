// A test game whose packed file holds a few pictures and one file made of the fuzzer's input,
// with the frame surface made: what a mini-game's loader reads from and draws into.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "support/EpisodeFixture.h"

namespace fuzz {

inline constexpr const char* FrameSurface = "MemorySurface";

inline void PackInput(EpisodeFixture& f, std::vector<PackedEntry> packed, const char* file, const uint8_t* data,
                      size_t size) {
  packed.push_back({file, std::string(AsText(data, size))});
  f.Repack(packed);
  f.Surfaces.CreateSurface(FrameSurface, 800, 600, "", 0, false, 0);
}

// The pointer never leaves the window, wherever the file puts what is clicked.
inline TPoint OnWindow(int64_t x, int64_t y) {
  return {int32_t(std::clamp<int64_t>(x, 0, 799)), int32_t(std::clamp<int64_t>(y, 0, 599))};
}

}  // namespace fuzz
