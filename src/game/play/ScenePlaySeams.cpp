// Operations of scene play that the shell already calls and that are not built yet: each
// writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::StartGame(int32_t episode) { LogNotBuilt("TGame.StartGame", episode); }
