// Operations of the frescoes, the lanterns and the grid picture puzzle that are not built yet: each
// writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

// The qualified method name goes first in each call here, followed by any arguments the method
// received.
void TGame::StartFreska() {
  LogNotBuilt("TGame.StartFreska");
}

// Only the tick is passed on; no strip is stepped.
void TGame::TickFreska(uint32_t now) {
  LogNotBuilt("TGame.TickFreska", now);
}

void TGame::DrawFreska(const std::string& surface) {
  LogNotBuilt("TGame.DrawFreska", surface);
}

void TGame::MouseDownInFreska() {
  LogNotBuilt("TGame.MouseDownInFreska");
}

// The strip index goes to the log call unchecked.
void TGame::MouseDownInFreskaN(int32_t index) {
  LogNotBuilt("TGame.MouseDownInFreskaN", index);
}

void TGame::CloseFreska() {
  LogNotBuilt("TGame.CloseFreska");
}

void TGame::StartFreskaSmall() {
  LogNotBuilt("TGame.StartFreskaSmall");
}

void TGame::TickFreskaSmall(uint32_t now) {
  LogNotBuilt("TGame.TickFreskaSmall", now);
}

void TGame::StartLanterns() {
  LogNotBuilt("TGame.StartLanterns");
}

void TGame::DrawLanterns(const std::string& surface) {
  LogNotBuilt("TGame.DrawLanterns", surface);
}

void TGame::MouseDownInLanterns() {
  LogNotBuilt("TGame.MouseDownInLanterns");
}

void TGame::MouseMoveInLanterns() {
  LogNotBuilt("TGame.MouseMoveInLanterns");
}

void TGame::CheckLantersComplete() {
  LogNotBuilt("TGame.CheckLantersComplete");
}

// Both the menu flag and the variant are passed to the log call.
void TGame::StartPuzzle2(uint8_t fromMenu, int32_t variant) {
  LogNotBuilt("TGame.StartPuzzle2", fromMenu, variant);
}

void TGame::CreatePuzzle2Pict(int32_t variant) {
  LogNotBuilt("TGame.CreatePuzzle2Pict", variant);
}

void TGame::DrawPuzzle2(const std::string& surface) {
  LogNotBuilt("TGame.DrawPuzzle2", surface);
}

void TGame::MouseDownInPuzzle2() {
  LogNotBuilt("TGame.MouseDownInPuzzle2");
}

// The logged name keeps the method's own spelling.
void TGame::KeyDounInPuzzle2() {
  LogNotBuilt("TGame.KeyDounInPuzzle2");
}

void TGame::CompletePuzzle2() {
  LogNotBuilt("TGame.CompletePuzzle2");
}
