// Operations of the story that are not built yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::AddBookPages(const std::string& pages) {
  LogNotBuilt("TGame.AddBookPages", pages);
}

void TGame::OpenBook() {
  LogNotBuilt("TGame.OpenBook");
}

void TGame::TickBook(uint32_t now) {
  LogNotBuilt("TGame.TickBook", now);
}

void TGame::DrawBook(const std::string& surface) {
  LogNotBuilt("TGame.DrawBook", surface);
}

void TGame::TickBookAndTattosScroll(uint32_t now) {
  LogNotBuilt("TGame.TickBookAndTattosScroll", now);
}
