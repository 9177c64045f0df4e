// The scene drawing the transitions need is built elsewhere; until then it writes its hint.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::DrawGamePlay(const std::string& surface) { LogNotBuilt("TGame.DrawGamePlay", surface); }
