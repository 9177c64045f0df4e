// Clicks and pointer moves on the scene, not built yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

bool TGame::MouseDownInGame() {
  LogNotBuilt("TGame.MouseDownInGame");
  return false;
}

bool TGame::ClickOnItem(const TLevelItem& entry, TPoint point) {
  LogNotBuilt("TGame.ClickOnItem", &entry, point);
  return false;
}

void TGame::MouseUpInGame() { LogNotBuilt("TGame.MouseUpInGame"); }
void TGame::MouseMoveInGame() { LogNotBuilt("TGame.MouseMoveInGame"); }
void TGame::MouseMoveInMiniGame() { LogNotBuilt("TGame.MouseMoveInMiniGame"); }
