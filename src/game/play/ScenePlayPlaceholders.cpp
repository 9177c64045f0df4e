// Operations of scene play that are not built yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::CreateLock(int32_t kind) { LogNotBuilt("TGame.CreateLock", kind); }

void TGame::ShowCaption(const std::u16string& text, int32_t x, int32_t y, int32_t duration, uint8_t style,
                        int32_t width, bool timed, const std::string& picture) {
  LogNotBuilt("TGame.ShowCaption", text, x, y, duration, style, width, timed, picture);
}
