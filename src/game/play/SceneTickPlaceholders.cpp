// The scene's frame tick, the item tick and captions, not built yet: each writes its hint and
// changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::TickGame(uint32_t now) { LogNotBuilt("TGame.TickGame", now); }
void TGame::TickItems(uint32_t now) { LogNotBuilt("TGame.TickItems", now); }

void TGame::ShowCaption(const std::string& text, int32_t x, int32_t y, int32_t duration, uint8_t style,
                        int32_t width, bool timed, const std::string& picture) {
  LogNotBuilt("TGame.ShowCaption", text, x, y, duration, style, width, timed, picture);
}

void TGame::TickCaption(uint32_t now) { LogNotBuilt("TGame.TickCaption", now); }

void TGame::CheckAddItemsCount(const std::string& tableName, const std::string& key, int32_t count) {
  LogNotBuilt("TGame.CheckAddItemsCount", tableName, key, count);
}
