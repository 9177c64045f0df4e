// The cut-scene step machine: one step number and one due time drive the prologue, the slide
// show and the dialogues during play. A due step fires from the tick of the state it plays in
// and runs its row of the table its number belongs to.
#include <algorithm>
#include <exception>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/story/SequenceSteps.h"
#include "game/story/StoryInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"

using story_internal::StringOf;

namespace {

constexpr int32_t PrologueLast = 86;
constexpr int32_t PrologueEnd = 1000;
constexpr uint32_t EndRunMs = 10;
constexpr int32_t WrapUnits = 17;  // "{Center}" and "{/Center}"
constexpr int32_t ReadingBaseMs = 1000;
constexpr int32_t FolderDialogue = 2170;
constexpr uint32_t FolderDialogueDelay = 500;

// The next step of the row after wait ms.
void ArmNext(TGame& game, const TSequenceStep& row, plat::Tick now, int32_t wait) {
  game.SequenceStep = row.Next >= 0 ? row.Next : row.Step + 1;
  game.SequenceDue = now + static_cast<uint32_t>(wait);
  if (row.MarksStepStart) game.SequenceStepStart = now;
}

bool InPrologueRange(int32_t step) { return (step >= 0 && step <= PrologueLast) || step == PrologueEnd; }

}  // namespace

namespace sequence_tables {

TSequenceTables GameTables() { return {PrologueSteps(), SlideShowSteps(), DialogueSteps()}; }

const TSequenceStep* FindStep(std::span<const TSequenceStep> table, int32_t step) {
  const auto row = std::lower_bound(table.begin(), table.end(), step,
                                    [](const TSequenceStep& r, int32_t s) { return r.Step < s; });
  return row != table.end() && row->Step == step ? &*row : nullptr;
}

int32_t ReadingWait(TStepWait rule, int32_t wait, size_t captionUnits) {
  const auto units = static_cast<int32_t>(captionUnits);
  switch (rule) {
    case TStepWait::SlideShowReading:
      return 55 * units + ReadingBaseMs;
    case TStepWait::DialogueReading:
      return 70 * units + ReadingBaseMs;
    case TStepWait::Fixed:
      break;
  }
  return wait;
}

void RunStep(TGame& game, const TSequenceStep& row) {
  const plat::Tick now = FrameNow(game);
  if (row.Consequence != nullptr) row.Consequence(game, now);
  switch (row.Shape) {
    case TStepShape::Speech: {
      const std::u16string text = StringOf(game, row.Strings, row.Key);
      // The words end by the dialogue's next step, not by a time of their own.
      if (game.ShowCaption(Utf16ToUtf8(text), row.X, row.Y, row.Duration, row.Kind, row.Width, true, ""))
        game.CaptionTimed = false;
      ArmNext(game, row, now, ReadingWait(row.WaitRule, row.Wait, text.size() + WrapUnits));
      break;
    }
    case TStepShape::Pause:
      game.HintBubbleEnd = now;
      ArmNext(game, row, now, row.Wait);
      break;
    case TStepShape::Advance:
      ArmNext(game, row, now, row.Wait);
      break;
    case TStepShape::End:
      game.SequenceStep = -1;
      game.SequenceDue = now + EndRunMs;
      break;
    case TStepShape::Stop:
      game.SequenceStep = 0;
      game.SequenceDue = {};
      break;
    case TStepShape::Action:
      break;
  }
  if (row.PictureFades >= 0) game.CaptionPictureFades = static_cast<uint8_t>(row.PictureFades);
}

}  // namespace sequence_tables

void TGame::TickCreateHistory(plat::Tick now) {
  try {
    // The next step would end or replace words held under a cover: it waits with them.
    if (WordsHeldAt.IsSet() || !SequenceDue.HasPassed(now)) return;
    SequenceDue = {};
    CreateHistory(SequenceStep);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickCreateHistory(" + UIntToStr(now.Ms()) + ")");
  }
}

void TGame::TickDialog(plat::Tick now) {
  try {
    TickCreateHistory(now);
    TickCaptions(now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickDialog(" + UIntToStr(now.Ms()) + ")");
  }
}

// Every action of the step, and the rest of the frame, count from the moment it runs.
void TGame::CreateHistory(int32_t step) {
  try {
    SequenceStep = step;
    RequireShell(*this).SetFrameTime(GetGameTick());
    if (InPrologueRange(step)) {
      if (const TSequenceStep* row = sequence_tables::FindStep(StepTables.Prologue, step))
        sequence_tables::RunStep(*this, *row);
      return;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateHistory(" + IntToStr(step) + ")");
    return;
  }
  CreateVideo(step);
}

void TGame::CreateVideo(int32_t step) {
  try {
    if (const TSequenceStep* row = sequence_tables::FindStep(StepTables.SlideShow, step)) {
      sequence_tables::RunStep(*this, *row);
      return;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateVideo(" + IntToStr(step) + ")");
    return;
  }
  CreateCaptionInGamePlay(step);
}

void TGame::CreateCaptionInGamePlay(int32_t step) {
  try {
    if (const TSequenceStep* row = sequence_tables::FindStep(StepTables.Dialogue, step))
      sequence_tables::RunStep(*this, *row);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateCaptionInGamePlay(" + IntToStr(step) + ")");
  }
}

void TGame::CheckpapkaBig_left_clear() {
  try {
    SequenceStep = FolderDialogue;
    SequenceDue = FrameNow(*this) + FolderDialogueDelay;
    SetWidgetVisible(*this, "WGame_BClose", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckpapkaBig_left_clear");
  }
}
