// The story's records: queued page turns of the story book and the cut-scene steps. Plain
// values owned by TGame.
#pragma once

#include <cstdint>
#include <string>

#include "game/story/SequenceSteps.h"
#include "platform/Tick.h"

// What of the story play had under way when it was left for the title, kept for that game: the
// script armed to start and the dialogue's step, each with the time it had left; whose game it
// is and where it was left.
struct THeldStory {
  std::string Script;  // empty: none armed
  int32_t ScriptLeftMs = 0;
  int32_t Step = 0;         // 0: no dialogue under way
  int32_t StepLeftMs = -1;  // till the step is due; -1: not armed
  int32_t StepAgeMs = -1;   // since the step's start; -1: none marked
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
