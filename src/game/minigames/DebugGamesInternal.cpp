/*
 * Small helpers for the debug games: the path of the XML folder under the program directory, the
 * first font of the font engine, clearing a surface, and drawing a picture at a point.
 */
#include "game/minigames/DebugGamesInternal.h"

#include <stdexcept>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"

namespace debug_games {

std::string XmlFolder(const TGame& game) { return game.Services.ExeDir + "..\\GameFolder\\" + "\\Data\\XMLS\\"; }

TZanFont* FirstFont(const TGame& game) {
  const TZanFontEngine* fonts = game.Services.FontEngine;
  // Null without a font engine, without fonts, or when the first object is not a TZanFont.
  if (fonts == nullptr || fonts->Objects.empty()) return nullptr;
  return dynamic_cast<TZanFont*>(fonts->Objects.front().get());
}

void ClearSurface(TZanSurfaceEngine& surfaces, const std::string& name) {
  // Zero colour followed by zero alpha leaves the whole surface transparent.
  surfaces.FillSurfaceByValue(name, 0);
  surfaces.FillAlphaChannelByValue(name, 0, nullptr);
}

void DrawAt(TZanSurfaceEngine& surfaces, const std::string& source, const std::string& target, int32_t x, int32_t y,
            uint8_t alpha) {
  surfaces.Draw(source, target, x, y, alpha, 0, 0, nullptr, true, 1);
}

}  // namespace debug_games
