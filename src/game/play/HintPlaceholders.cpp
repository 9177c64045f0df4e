// The hint button, not built yet: it writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::PressHint() { LogNotBuilt("TGame.PressHint"); }
