#include "game/MainGame.h"

// The hint button of a hidden-object screen finds its own target; this asks nothing more.
void TGame::ShowHintInMiniGame() {}

void TGame::TransitionHook() {}
