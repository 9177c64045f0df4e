// The story's records: queued page turns of the story book and the cut-scene steps. Plain
// values owned by TGame.
#pragma once

#include <cstdint>
#include <string>

#include "game/story/SequenceSteps.h"
#include "platform/Tick.h"

// A story play armed to start later, kept while its game is left for the title: whose game it
// is, where it was left, and how much of its delay was still to run.
struct THeldStory {
  std::string Name;
  int32_t LeftMs = 0;
  int32_t PlayerId = 0;
  std::u16string PlayerName;
  int32_t Episode = 0;
  std::string SceneID;
};

// One page turn of the story book, completed by the book's tick.
struct TBookTurn {
  plat::Tick DueAt;  // completed on the first frame after it
  int32_t TargetPage = 0;  // the spread's left page after the turn
  std::string EffectName;
  std::string SurfaceName;
};
