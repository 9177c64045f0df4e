// The rows of the cut-scene tables.
#include "game/story/SequenceSteps.h"

namespace sequence_tables {

std::span<const TSequenceStep> PrologueSteps() { return {}; }
std::span<const TSequenceStep> SlideShowSteps() { return {}; }
std::span<const TSequenceStep> DialogueSteps() { return {}; }

}  // namespace sequence_tables
