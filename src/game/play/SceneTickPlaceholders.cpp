// The scene's frame tick, not built yet: it writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::TickGame(uint32_t now) { LogNotBuilt("TGame.TickGame", now); }
