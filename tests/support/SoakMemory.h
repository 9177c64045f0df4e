// The soak's memory check: what a checkpoint finds at the title (the live heap, each picture by
// name, the engines' stores) and the two bounds a soak's samples keep, one on the heap beside the
// pictures and one on the pictures. The samples are the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class TZanGameEngine;

struct TitleSample {
  int32_t Minute = 0;
  size_t HeapBytes = 0;
  std::map<std::string, size_t> Pictures;  // the bytes of each picture's planes, by its name
  size_t Templates = 0;
  size_t Lists = 0;
  size_t Instances = 0;
  size_t Streams = 0;
  size_t Widgets = 0;
  std::set<std::string> ListNames;

  size_t PictureBytes() const;
  // By name, the bytes its pictures hold beyond what the first sample held under the same name.
  std::map<std::string, size_t> Beyond(const TitleSample& first) const;
  size_t PicturesBeyond(const TitleSample& first) const;
};

namespace soak_memory {

// Past the larger of this and 5 % of the first, the heap beside the pictures has grown.
constexpr size_t HeapGrowthFloor = size_t(8) << 20;
// What the game keeps at the title once it was used: the book's spread and page, a search's two
// shadows, its pieces and glasses, the pointer's frames. Ten game minutes of seeds 1, 2, 3, 7
// and 42 keep up to 11.4 MB of them; one screen's picture with its alpha plane is 2.9 MB.
constexpr size_t PictureAllowance = size_t(16) << 20;

size_t LiveHeapBytes();
TitleSample SampleAtTitle(TZanGameEngine& engine, int32_t minute);

// The first minute of play fills what the game keeps once it was used (the pointer's frames, the
// book's pages): a longer soak compares its last sample with the one after that minute, a soak of
// one minute with the one before it. The pictures follow their own bound, so the heap is counted
// beside them. Empty while within the allowance; else the fault.
std::string HeapGrowth(const std::vector<TitleSample>& samples);
// Each sample comes after the checkpoint's fixed round (a new player's game played into the
// first scene and back to the title), as the first, before any play, did: beyond the pictures the
// first held, under their names and sizes, it may hold only what the game keeps once used. A
// picture made and never let go of comes under a name of its own, as two pictures never share
// one, and stays until the program ends: so each sample is bounded, not only the last. Empty while
// within the allowance; else the fault, at the sample furthest past it, with its largest pictures
// beyond the first.
std::string PictureGrowth(const std::vector<TitleSample>& samples);

}  // namespace soak_memory
