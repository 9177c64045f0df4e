// The story's records: queued page turns of the story book and the cut-scene steps. Plain
// values owned by TGame.
#pragma once

#include <cstdint>
#include <string>

#include "game/story/SequenceSteps.h"

// One page turn of the story book, completed by the book's tick.
struct TBookTurn {
  uint32_t DueAt = 0;  // tick
  int32_t TargetPage = 0;  // the spread's left page after the turn
  std::string EffectName;
  std::string SurfaceName;
};
