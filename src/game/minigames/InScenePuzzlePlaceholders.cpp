// Operations of the ropes, the code drum, the fire monitors and the printer phrases that are not
// built yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::DrawNodes(const std::string& surface) {
  LogNotBuilt("TGame.DrawNodes", surface);
}

void TGame::CreateAllNodesCompleteEvent() {
  LogNotBuilt("TGame.CreateAllNodesCompleteEvent");
}

void TGame::StartBarabanIn_s2_6() {
  LogNotBuilt("TGame.StartBarabanIn_s2_6");
}

void TGame::DrawBarabanIn_s2_6Proc(const std::string& surface) {
  LogNotBuilt("TGame.DrawBarabanIn_s2_6Proc", surface);
}

void TGame::MouseDownBarabanIn_s2_6() {
  LogNotBuilt("TGame.MouseDownBarabanIn_s2_6");
}

void TGame::StartFire() {
  LogNotBuilt("TGame.StartFire");
}

void TGame::DrawFireInS3_2(const std::string& surface) {
  LogNotBuilt("TGame.DrawFireInS3_2", surface);
}

void TGame::MouseDownInFire() {
  LogNotBuilt("TGame.MouseDownInFire");
}

void TGame::LoadFrazasPictures(const std::string& fileName, const std::string& folder) {
  LogNotBuilt("TGame.LoadFrazasPictures", fileName, folder);
}

void TGame::Draw_s3_9_1(const std::string& surface) {
  LogNotBuilt("TGame.Draw_s3_9_1", surface);
}

void TGame::MouseDown_s3_9_1() {
  LogNotBuilt("TGame.MouseDown_s3_9_1");
}
