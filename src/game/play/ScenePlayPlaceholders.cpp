// Operations of scene play that are not built yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::CreateLock(int32_t kind) { LogNotBuilt("TGame.CreateLock", kind); }

void TGame::CreateSafeLockSurface() { LogNotBuilt("TGame.CreateSafeLockSurface"); }
