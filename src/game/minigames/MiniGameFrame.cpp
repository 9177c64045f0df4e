// The Skip button of the mini-games: it completes whatever game runs.
#include <exception>
#include <stdexcept>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

namespace {

constexpr uint8_t StatePuzzle3 = 18;
constexpr uint8_t StateBells = 19;
constexpr uint8_t StatePuzzle2 = 26;
constexpr uint8_t StateBrokenLift = 27;
constexpr uint8_t StateManeken = 31;
constexpr uint8_t StatePuzzle = 33;
constexpr uint8_t StateButterfly = 34;

constexpr int32_t CardsDoneStep = 2187;

}  // namespace

void TGame::BSkipMouseUp() {
  try {
    const uint32_t now = GetGameTick();
    // Each step reads the state afresh: a completion that returns to the scene ends the rest.
    if (State == StateBells) {
      CompleteBells();
      HangBellsOnSolution();
    }
    if (State == StatePuzzle3 && MiniGameDone == 0) {
      for (TPuzzle3Plate& plate : Puzzle3Plates) {
        plate.Step = 0;
        RenderPuzzle3Plate(plate);
      }
      CompletePuzzle3();
    }
    if (State == StateManeken && MiniGameDone == 0) CompleteManeken();
    if (State == StatePuzzle) {
      CardsRotateAt = now;
      MiniGameDone = now + 3000;
      SequenceStep = CardsDoneStep;
      SequenceDue = now + 1000;
    }
    if (State == StatePuzzle2) CompletePuzzle2();
    if (State == StateBrokenLift && LiftSolvedAt == 0) LiftSolvedAt = now;
    // The puzzles inside the scene screen, whatever the state.
    if (CurrentScene >= 0 && static_cast<size_t>(CurrentScene) < Scenes.size()) {
      const std::string& id = Scenes[static_cast<size_t>(CurrentScene)].ID;
      if (id == "s2_8") CreateAllNodesCompleteEvent();
      else if (id == "s3_9_1") CreateCompleteIn_S3_9_1();
      else if (id == "s3_2_1") CreateCompleteIn_S3_2_1();
    }
    if (State == StateButterfly && RazorHideAt == 0) FinishButterfly(now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.BSkipMouseUp");
  }
}
