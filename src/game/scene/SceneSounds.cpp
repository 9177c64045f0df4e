#include "game/MainGame.h"

uint32_t TGame::GetGameTick() const { return Services.Clock->TickMs(); }
