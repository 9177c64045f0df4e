#include "game/MainGame.h"

int32_t TGame::GetCountVisibleLetterInScene(int32_t sceneIndex) const {
  int32_t count = 0;
  for (const TSceneLetter& letter : SceneLetters) {
    if (letter.Hidden != 0 && letter.SceneIndex == sceneIndex) ++count;
  }
  return count;
}
