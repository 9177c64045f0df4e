// Operations of the flight game, the flashlight and the notebook that are not built yet: each
// writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

// Unlike the full flight start, this one sets no widgets, loads no pictures and plays no music, so
// the game stays in whatever state and window it was in.
void TGame::StartFly() {
  LogNotBuilt("TGame.StartFly");
}

void TGame::StartNextStage() {
  LogNotBuilt("TGame.StartNextStage");
}

// The frame time is only handed to LogNotBuilt with the name; no plane, sky or heading moves.
void TGame::TickFly(uint32_t now) {
  LogNotBuilt("TGame.TickFly", now);
}

void TGame::DrawKM(const std::string& surface) {
  LogNotBuilt("TGame.DrawKM", surface);
}

// Nothing is drawn, so the surface keeps whatever the frame drew onto it before this call.
void TGame::DrawFly(const std::string& surface) {
  LogNotBuilt("TGame.DrawFly", surface);
}

// No EnterMiniGame call and no pictures loaded, so the game state does not switch to the
// flashlight.
void TGame::StartFlashlight() {
  LogNotBuilt("TGame.StartFlashlight");
}

void TGame::DrawFlashlight(const std::string& surface) {
  LogNotBuilt("TGame.DrawFlashlight", surface);
}

void TGame::StartNotebook() {
  LogNotBuilt("TGame.StartNotebook");
}

void TGame::TickNoteBook(uint32_t now) {
  LogNotBuilt("TGame.TickNoteBook", now);
}

void TGame::DrawNotebook(const std::string& surface) {
  LogNotBuilt("TGame.DrawNotebook", surface);
}

// With the press, release and move handlers all empty, none of them depends on the others being
// called first.
void TGame::MouseDownNotebook() {
  LogNotBuilt("TGame.MouseDownNotebook");
}

void TGame::MouseUpNotebook() {
  LogNotBuilt("TGame.MouseUpNotebook");
}

void TGame::MouseMoveNotebook() {
  LogNotBuilt("TGame.MouseMoveNotebook");
}
