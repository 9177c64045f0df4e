// The Skip button of the mini-games: it completes whatever game runs.
#include <exception>
#include <stdexcept>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"

namespace {

// Sequence step the skipped cards game jumps to; SequenceDue below makes it run one second after
// the press.
constexpr int32_t CardsDoneStep = 2187;

}  // namespace

// True when the running mini-game has already set its end mark; any state not listed here never
// counts as ending.
bool TGame::PuzzleEnding() const {
  switch (State) {
    case game_state::Puzzle2: return Puzzle2DoneAt.IsSet();
    case game_state::Bells:
    case game_state::Puzzle3:
    case game_state::Maneken: return MiniGameDone.IsSet();
    case game_state::BrokenLift: return LiftSolvedAt.IsSet();
    case game_state::Butterfly: return RazorHideAt.IsSet();
    default: return false;
  }
}

void TGame::BSkipMouseUp() {
  try {
    // A game that is already winding down is left alone, so a second press cannot complete it
    // twice.
    if (PuzzleEnding()) return;
    const plat::Tick now = FrameNow(*this);
    // Each step reads the state afresh: a completion that returns to the scene ends the rest.
    if (State == game_state::Bells) {
      CompleteBells();
      HangBellsOnSolution();
    }
    if (State == game_state::Puzzle3 && !MiniGameDone.IsSet()) {
      for (TPuzzle3Plate& plate : Puzzle3Plates) {
        plate.Step = 0;
        RenderPuzzle3Plate(plate);
      }
      CompletePuzzle3();
    }
    if (State == game_state::Maneken && !MiniGameDone.IsSet()) CompleteManeken();
    // Cards: the rotation starts now, step CardsDoneStep is due after 1000 ms, and the game counts
    // as done after 3000 ms.
    if (State == game_state::Puzzle) {
      CardsRotateAt = now;
      MiniGameDone = now + 3000;
      SequenceStep = CardsDoneStep;
      SequenceDue = now + 1000;
    }
    if (State == game_state::Puzzle2) CompletePuzzle2();
    if (State == game_state::BrokenLift && !LiftSolvedAt.IsSet()) LiftSolvedAt = now;
    // The puzzles inside the scene screen, whatever the state.
    if (CurrentScene >= 0 && static_cast<size_t>(CurrentScene) < Scenes.size()) {
      const std::string& id = Scenes[static_cast<size_t>(CurrentScene)].ID;
      if (id == "s2_8") CreateAllNodesCompleteEvent();
      else if (id == "s3_9_1") CreateCompleteIn_S3_9_1();
      else if (id == "s3_2_1") CreateCompleteIn_S3_2_1();
    }
    if (State == game_state::Butterfly && !RazorHideAt.IsSet()) FinishButterfly(now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.BSkipMouseUp");
  }
}
