// The story's records: queued page turns of the story book and the cut-scene steps. Plain
// values owned by TGame.
#pragma once

#include <cstdint>
#include <string>

#include "game/story/SequenceSteps.h"
#include "platform/Tick.h"

// One page turn of the story book, completed by the book's tick.
struct TBookTurn {
  plat::Tick DueAt;  // completed on the first frame after it
  int32_t TargetPage = 0;  // the spread's left page after the turn
  std::string EffectName;
  std::string SurfaceName;
};
