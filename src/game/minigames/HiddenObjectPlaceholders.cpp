// Operations of the hidden-object screen that are not built yet: each writes its hint and
// changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::MouseDownInMiniGame() {
  LogNotBuilt("TGame.MouseDownInMiniGame");
}

void TGame::CreateSceneComplete() {
  LogNotBuilt("TGame.CreateSceneComplete");
}

void TGame::ChangeHORezim() {
  LogNotBuilt("TGame.ChangeHORezim");
}

void TGame::DrawPlus(const std::string& surface, TPoint point) {
  LogNotBuilt("TGame.DrawPlus", surface, point);
}

int32_t TGame::GetRandomBlurUnderMouse() {
  LogNotBuilt("TGame.GetRandomBlurUnderMouse");
  return -1;
}
