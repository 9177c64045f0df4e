// The scene's frame tick and the item tick, not built yet: each writes its hint and changes
// nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::TickGame(uint32_t now) { LogNotBuilt("TGame.TickGame", now); }
void TGame::TickItems(uint32_t now) { LogNotBuilt("TGame.TickItems", now); }
