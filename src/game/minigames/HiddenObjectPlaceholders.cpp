// Operations of the hidden-object screen and the Skip button that are not built yet: each writes
// its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::BSkipMouseUp() {
  LogNotBuilt("TGame.BSkipMouseUp");
}

void TGame::LoadMiniGamePictFromFile(const std::string& fileName, const std::string& folder, bool clear,
                                     int32_t sceneIndex) {
  LogNotBuilt("TGame.LoadMiniGamePictFromFile", fileName, folder, clear, sceneIndex);
}

void TGame::LoadMiniGamePictPieFromFile(const std::string& fileName, bool clear, int32_t sceneIndex) {
  LogNotBuilt("TGame.LoadMiniGamePictPieFromFile", fileName, clear, sceneIndex);
}

void TGame::StartMiniGame(const std::string& target, int32_t sceneIndex, uint8_t mode) {
  LogNotBuilt("TGame.StartMiniGame", target, sceneIndex, mode);
}

void TGame::MouseDownInMiniGame() {
  LogNotBuilt("TGame.MouseDownInMiniGame");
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

void TGame::TickMiniGame(uint32_t now) {
  LogNotBuilt("TGame.TickMiniGame", now);
}

void TGame::DrawMiniGamePictures(const std::string& surface, uint8_t pass) {
  LogNotBuilt("TGame.DrawMiniGamePictures", surface, pass);
}
