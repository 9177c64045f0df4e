// The bells of s4_8: nine bells carried from the ground to their own hooks; the sixth hangs
// from the start and cannot be moved.
#include <array>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

namespace {

// The hook each bell belongs on, by bell index.
constexpr std::array<int32_t, 9> SolutionHooks = {1, 4, 6, 3, 5, 8, 2, 7, 0};

}  // namespace

void TGame::HangBell(TBell& bell, int32_t hook) {
  if (hook < 0 || hook >= static_cast<int32_t>(BellHooks.size())) return;
  const TPoint& at = BellHooks[static_cast<size_t>(hook)];
  bell.X = at.X + bell.HangDX - bell.Width / 2;
  bell.Y = at.Y + bell.HangDY;
  bell.Hook = hook;
}

void TGame::HangBellsOnSolution() {
  for (size_t i = 0; i < Bells.size() && i < SolutionHooks.size(); ++i)
    if (!Bells[i].Fixed) HangBell(Bells[i], SolutionHooks[i]);
}
