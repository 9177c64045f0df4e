// The hint and skip meters and the hint button, not built yet: each writes its hint and
// changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::CreateSuracesForHintButton() { LogNotBuilt("TGame.CreateSuracesForHintButton"); }
void TGame::TickHintButton(uint32_t now) { LogNotBuilt("TGame.TickHintButton", now); }
void TGame::TickSkipButton(uint32_t now) { LogNotBuilt("TGame.TickSkipButton", now); }
void TGame::PressHint() { LogNotBuilt("TGame.PressHint"); }
