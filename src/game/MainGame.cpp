#include "game/MainGame.h"

TGame* Game = nullptr;
