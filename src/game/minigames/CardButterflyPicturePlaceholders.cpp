// Operations of the card puzzle, the butterfly and the picture code lock that are not built yet:
// each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

// Each of these TGame operations for the card puzzle, the butterfly and the picture code lock only
// passes its own qualified name and every argument it received to LogNotBuilt. None of them reads
// or changes game state here. A caller, such as a start, tick, draw or press handler, therefore
// gets no result and no side effect from this code apart from that hint.
void TGame::StartPuzzle() {
  LogNotBuilt("TGame.StartPuzzle");
}

void TGame::MouseDownInPuzzle() {
  LogNotBuilt("TGame.MouseDownInPuzzle");
}

void TGame::CheckCompletePuzzle() {
  LogNotBuilt("TGame.CheckCompletePuzzle");
}

void TGame::CreateRotateCards() {
  LogNotBuilt("TGame.CreateRotateCards");
}

void TGame::DrawPuzzle(const std::string& surface) {
  LogNotBuilt("TGame.DrawPuzzle", surface);
}

void TGame::DrawPuzzleBeoreIntervace(const std::string& surface) {
  LogNotBuilt("TGame.DrawPuzzleBeoreIntervace", surface);
}

void TGame::StartBabochka() {
  LogNotBuilt("TGame.StartBabochka");
}

// The tick time goes into the hint along with the name, as every argument does in this file.
void TGame::TickButterfly(uint32_t now) {
  LogNotBuilt("TGame.TickButterfly", now);
}

void TGame::DrawButterfly(const std::string& surface) {
  LogNotBuilt("TGame.DrawButterfly", surface);
}

void TGame::MouseDownInButterfly() {
  LogNotBuilt("TGame.MouseDownInButterfly");
}

void TGame::CreateEventAfterButterfly() {
  LogNotBuilt("TGame.CreateEventAfterButterfly");
}

// The mode number is handed on unchanged, so the hint shows which picture lock was asked for.
void TGame::StartPicture(int32_t mode) {
  LogNotBuilt("TGame.StartPicture", mode);
}

void TGame::TickPicture(uint32_t now) {
  LogNotBuilt("TGame.TickPicture", now);
}

void TGame::DrawPicture(const std::string& surface) {
  LogNotBuilt("TGame.DrawPicture", surface);
}

void TGame::MouseDownInPicture() {
  LogNotBuilt("TGame.MouseDownInPicture");
}

void TGame::CreateEventAfterPicture() {
  LogNotBuilt("TGame.CreateEventAfterPicture");
}

// Both the file name and the folder reach the hint, so it records which puzzle file a load asked
// for.
void TGame::LoadMiniGamePuzzle(const std::string& fileName, const std::string& folder) {
  LogNotBuilt("TGame.LoadMiniGamePuzzle", fileName, folder);
}

void TGame::AddInlight(int32_t index) {
  LogNotBuilt("TGame.AddInlight", index);
}

void TGame::AddToPuzzlePictUnderMouse(int32_t index) {
  LogNotBuilt("TGame.AddToPuzzlePictUnderMouse", index);
}

void TGame::LoadBabochka(const std::string& fileName, const std::string& folder) {
  LogNotBuilt("TGame.LoadBabochka", fileName, folder);
}

// Like the tick, the finish time is only passed on and is never stored.
void TGame::FinishButterfly(uint32_t now) {
  LogNotBuilt("TGame.FinishButterfly", now);
}

void TGame::CreateCompletePictureEvent() {
  LogNotBuilt("TGame.CreateCompletePictureEvent");
}
