// Operations of the rotating plates, the bells and the tattoo scroll that are not built yet: each
// writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::CreatePuzzle3Surfaces() {
  LogNotBuilt("TGame.CreatePuzzle3Surfaces");
}

void TGame::DeletePuzzle3Surfaces() {
  LogNotBuilt("TGame.DeletePuzzle3Surfaces");
}

void TGame::StartPuzzle3() {
  LogNotBuilt("TGame.StartPuzzle3");
}

void TGame::TickPuzzle3(uint32_t now) {
  LogNotBuilt("TGame.TickPuzzle3", now);
}

void TGame::DrawPuzzle3(const std::string& surface, int32_t x, int32_t y) {
  LogNotBuilt("TGame.DrawPuzzle3", surface, x, y);
}

void TGame::MouseDownInPuzzle3() {
  LogNotBuilt("TGame.MouseDownInPuzzle3");
}

// Returns false for every index, whatever its value, so any caller that asks whether a cell of the
// third puzzle takes a click is told no.
bool TGame::CanClickInPuszzle3(int32_t index) {
  LogNotBuilt("TGame.CanClickInPuszzle3", index);
  return false;
}

void TGame::CheckPuzzle3Complete() {
  LogNotBuilt("TGame.CheckPuzzle3Complete");
}

void TGame::CompletePuzzle3() {
  LogNotBuilt("TGame.CompletePuzzle3");
}

void TGame::ClosePuzzle3() {
  LogNotBuilt("TGame.ClosePuzzle3");
}

void TGame::CheckBellsComplete() {
  LogNotBuilt("TGame.CheckBellsComplete");
}

void TGame::CompleteBells() {
  LogNotBuilt("TGame.CompleteBells");
}

void TGame::CloseBells() {
  LogNotBuilt("TGame.CloseBells");
}

void TGame::CreateBellsSurfaces() {
  LogNotBuilt("TGame.CreateBellsSurfaces");
}

void TGame::DeleteBellsSurfaces() {
  LogNotBuilt("TGame.DeleteBellsSurfaces");
}

void TGame::StartBells() {
  LogNotBuilt("TGame.StartBells");
}

void TGame::TickBells(uint32_t now) {
  LogNotBuilt("TGame.TickBells", now);
}

void TGame::DrawBells(const std::string& surface) {
  LogNotBuilt("TGame.DrawBells", surface);
}

void TGame::MouseDownInBells() {
  LogNotBuilt("TGame.MouseDownInBells");
}

void TGame::CreateWordPics() {
  LogNotBuilt("TGame.CreateWordPics");
}

void TGame::CreateWordPicsOnScroll() {
  LogNotBuilt("TGame.CreateWordPicsOnScroll");
}

// The letter, both surface names, the position and the alpha are handed only to the log call, so
// the message records the whole request and no surface is touched.
void TGame::DrawLetter(const std::u16string& letter, const std::string& target, const std::string& pad, int32_t x,
                       int32_t y, uint8_t alpha) {
  LogNotBuilt("TGame.DrawLetter", letter, target, pad, x, y, alpha);
}

void TGame::ShowLettersCount() {
  LogNotBuilt("TGame.ShowLettersCount");
}

void TGame::OpenScroll() {
  LogNotBuilt("TGame.OpenScroll");
}

void TGame::TickTattoos(uint32_t now) {
  LogNotBuilt("TGame.TickTattoos", now);
}

void TGame::DrawScrollLetters(const std::string& surface) {
  LogNotBuilt("TGame.DrawScrollLetters", surface);
}

void TGame::MouseDownInTattoos() {
  LogNotBuilt("TGame.MouseDownInTattoos");
}

void TGame::CreateCompleteScroll(uint32_t word) {
  LogNotBuilt("TGame.CreateCompleteScroll", word);
}
