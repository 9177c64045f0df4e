// The cut-scene steps as data: one row per step number, played by one runner. The prologue,
// the slide show and the dialogues during play each keep a table of rows sorted by step.
#pragma once

#include <cstdint>
#include <span>

class TGame;

// What a row does besides its own actions.
enum class TStepShape : uint8_t {
  Speech,  // shows a caption from a strings object, then arms the next step after the reading wait
  Pause,   // fades the shown caption out, then arms the next step
  Advance, // only arms the next step after the row's wait
  End,     // step -1 due 10 ms later: one more run that finds nothing to do
  Stop,    // step and due time both 0: nothing runs any more
  Action,  // only the row's consequence, which arms whatever follows itself
};

// How long a speech step waits: Fixed uses the row's Wait; the others count the characters
// of the shown caption, "{Center}" and "{/Center}" included, plus one second.
enum class TStepWait : uint8_t {
  Fixed,
  SlideShowReading,  // 55 ms a character
  DialogueReading,   // 70 ms a character
};

// The row's own actions, run before its shape. now is the step's fresh frame tick.
using TStepConsequence = void (*)(TGame& game, plat::Tick now);

struct TSequenceStep {
  int32_t Step = 0;
  TStepShape Shape = TStepShape::Action;
  // Speech: the caption's strings object and key (a missing key shows nothing), and how
  // ShowCaption places it.
  const char* Strings = "";
  const char* Key = "";
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Kind = 0;  // ShowCaption's style
  int32_t Width = 0;
  int32_t Duration = 2000;  // ms the caption stays
  // Speech, Pause and Advance: the step armed next (-1: this step + 1) and its wait.
  int32_t Next = -1;
  TStepWait WaitRule = TStepWait::Fixed;
  int32_t Wait = 300;  // ms
  bool MarksStepStart = false;  // SequenceStepStart := now
  int8_t PictureFades = -1;  // CaptionPictureFades after the shape: 0 or 1; -1 leaves it
  TStepConsequence Consequence = nullptr;
};

// The three tables a game plays, each sorted by Step with every step at most once.
struct TSequenceTables {
  std::span<const TSequenceStep> Prologue;   // steps 0 to 86 and 1000
  std::span<const TSequenceStep> SlideShow;  // steps 1001 to 2000
  std::span<const TSequenceStep> Dialogue;   // steps 2100 to 2269
};

namespace sequence_tables {

// The game's own tables, and each of them.
TSequenceTables GameTables();
std::span<const TSequenceStep> PrologueSteps();
std::span<const TSequenceStep> SlideShowSteps();
std::span<const TSequenceStep> DialogueSteps();

// The row of that step in the table, or null.
const TSequenceStep* FindStep(std::span<const TSequenceStep> table, int32_t step);

// Plays one row: its consequence, then its shape. Errors reach the caller's guard.
void RunStep(TGame& game, const TSequenceStep& row);

// The reading wait of a caption of that many UTF-16 units, wrapping included.
int32_t ReadingWait(TStepWait rule, int32_t wait, size_t captionUnits);

}  // namespace sequence_tables
