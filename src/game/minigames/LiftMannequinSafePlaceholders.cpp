// Operations of the lift, the wires, the mannequin magazine and the letter safe that are not built
// yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

// The name and arguments go to LogNotBuilt and no member of the game is read or written, so a
// caller sees no change in state.
void TGame::CreatePictureNumbersInLift() {
  LogNotBuilt("TGame.CreatePictureNumbersInLift");
}

void TGame::DrawLiftPanel(const std::string& surface, int32_t dx, int32_t dy) {
  LogNotBuilt("TGame.DrawLiftPanel", surface, dx, dy);
}

void TGame::DrawNumbersInLift(const std::string& surface, int32_t mode, int32_t dx, int32_t dy) {
  LogNotBuilt("TGame.DrawNumbersInLift", surface, mode, dx, dy);
}

void TGame::MouseDownInLift() {
  LogNotBuilt("TGame.MouseDownInLift");
}

void TGame::BreakLiftIN3_3() {
  LogNotBuilt("TGame.BreakLiftIN3_3");
}

void TGame::OpenLiftIN3_3() {
  LogNotBuilt("TGame.OpenLiftIN3_3");
}

void TGame::LoadBrokenLift(const std::string& fileName, const std::string& folder) {
  LogNotBuilt("TGame.LoadBrokenLift", fileName, folder);
}

void TGame::StartBrokenLift() {
  LogNotBuilt("TGame.StartBrokenLift");
}

// The tick is only passed to the log, so a frame loop calling this each tick neither moves nor
// ends the broken lift.
void TGame::TickBrokenLift(uint32_t now) {
  LogNotBuilt("TGame.TickBrokenLift", now);
}

void TGame::DrawBrokenLift(const std::string& surface) {
  LogNotBuilt("TGame.DrawBrokenLift", surface);
}

void TGame::MouseDownBrokenLift() {
  LogNotBuilt("TGame.MouseDownBrokenLift");
}

// No file is opened and no pieces are read, so whatever the magazine held before this call stays
// as it was.
void TGame::LoadManeken(const std::string& fileName, const std::string& folder) {
  LogNotBuilt("TGame.LoadManeken", fileName, folder);
}

void TGame::StartManeken() {
  LogNotBuilt("TGame.StartManeken");
}

void TGame::TickManeken(uint32_t now) {
  LogNotBuilt("TGame.TickManeken", now);
}

void TGame::DrawManeken(const std::string& surface) {
  LogNotBuilt("TGame.DrawManeken", surface);
}

void TGame::MouseDownManeken() {
  LogNotBuilt("TGame.MouseDownManeken");
}

void TGame::DeleteManekenSufaces() {
  LogNotBuilt("TGame.DeleteManekenSufaces");
}

void TGame::CreatePicturesForSafe_s3_8() {
  LogNotBuilt("TGame.CreatePicturesForSafe_s3_8");
}

void TGame::ReCreatePicturesForSafe_s3_8() {
  LogNotBuilt("TGame.ReCreatePicturesForSafe_s3_8");
}

void TGame::DrawSafe_s3_8(const std::string& surface, TPoint offset) {
  LogNotBuilt("TGame.DrawSafe_s3_8", surface, offset);
}

void TGame::HintIn_s3_8() {
  LogNotBuilt("TGame.HintIn_s3_8");
}

void TGame::SetEnablePictInLift() {
  LogNotBuilt("TGame.SetEnablePictInLift");
}

// No state, flag or effect changes here, so a caller waiting for the mannequin to count as solved
// keeps waiting.
void TGame::CompleteManeken() {
  LogNotBuilt("TGame.CompleteManeken");
}

void TGame::CreateManekenCompletEvent() {
  LogNotBuilt("TGame.CreateManekenCompletEvent");
}

void TGame::ReadyMagazineSkip(uint32_t now) {
  LogNotBuilt("TGame.ReadyMagazineSkip", now);
}

// The safe is never marked complete by this call; callers must not rely on it to advance the
// scene.
void TGame::CheckSafeComplete() {
  LogNotBuilt("TGame.CheckSafeComplete");
}
