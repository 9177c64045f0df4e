// The game clock's pause. The stamps whose meaning is "time since" are moved by the paused
// span, and so is the cut-scene's next step, which keeps its distance from its step's start;
// every other due time keeps running, so what fell due during the pause fires on the first
// frame after it. Timed words on screen keep their time too: held under the pause's window as
// under any window over play (KeepTimedWordsToPlay), moved here when no window came.
#include <exception>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"

void TGame::StopTimers() {
  try {
    if (Paused != 0) return;
    Paused = 1;
    PauseStart = GetGameTick();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StopTimers");
  }
}

void TGame::ReInitTimers() {
  try {
    if (Paused == 0) return;
    Paused = 0;
    const int32_t span = plat::TimeSince(GetGameTick(), PauseStart);
    for (plat::Tick* stamp : {&FlightStart, &FlightLastTick}) *stamp += span;
    if (BankChangeStart.IsSet()) BankChangeStart = BankChangeStart.At() + span;
    if (SmallFresco != 0)
      for (TFreskaStrip& strip : SmallFrescoStrips) strip.LastTime += span;
    if (SceneEnterTime.IsSet()) SceneEnterTime = SceneEnterTime.At() + span;
    // Words held under the pause's window move themselves and the cut-scene's step, by all the
    // time they were covered, once they show again; words on screen through a pause with no
    // window (the focus lost over a puzzle) keep their time with the step.
    if (!WordsHeldAt.IsSet()) MoveTimedWordsBy(span);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ReInitTimers");
  }
}
