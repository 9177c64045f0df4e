// Helpers shared by the debug-mode games (the flight, the flashlight view and the notebook);
// no other folder includes this.
#pragma once

#include <cstdint>
#include <string>

#include "game/MainGame.h"

class TZanFont;
class TZanParser;
class TZanSurfaceEngine;

namespace debug_games {

// The development data folder the debug games read their files from, as the game spells it.
std::string XmlFolder(const TGame& game);

// The font engine's first font, or null.
TZanFont* FirstFont(const TGame& game);
// The surface's colour and alpha planes set to 0.
void ClearSurface(TZanSurfaceEngine& surfaces, const std::string& name);
// A plain blit: alpha as given, no tint, the whole source.
void DrawAt(TZanSurfaceEngine& surfaces, const std::string& source, const std::string& target, int32_t x, int32_t y,
            uint8_t alpha = 255);

}  // namespace debug_games
