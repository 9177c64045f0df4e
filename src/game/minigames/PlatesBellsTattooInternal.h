// Helpers shared by the files of the plates, the bells and the tattoo scroll; no other folder
// includes this.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/MainGame.h"
#include "game/play/ScenePlayInternal.h"
#include "graphics/ZanSurfaceEngine.h"

class TZanFont;

namespace plates_bells_tattoo {

using play_internal::RequireSurfaces;

// The close-up flies back into its scene (the effect of that template in list, from now) showing
// a fresh copy of its background with the puzzle drawn over it by drawPuzzle, and the scene
// screen takes over; the Skip button hides.
void FlyPanelBack(TGame& game, const std::string& effect, const std::string& list, const std::string& background,
                  const std::string& snapshot, const std::function<void(const std::string&)>& drawPuzzle);

// The entry of that scene by ItemsID (mode 0) or ZonesID (mode 2); a missing one is logged as a
// warning of operation, and the caller leaves its change out.
TLevelItem* SceneEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode,
                       const std::string& operation);

// The rules text of that "RSGameConstants" key opens in the message window a second after now.
void QueueRulesMessage(TGame& game, const std::string& key, uint32_t now);

// The gap between the two words of one tattoo.
inline bool IsBlank(const TWordPic& tile) { return tile.Letter == u" "; }

// The word of that episode on the scroll: the last episode's two words joined by a blank.
std::u16string EpisodeWord(const std::array<TTattooWord, 5>& tattoos, int32_t episode);

// The letters' font, null without a font engine or such a font.
TZanFont* LetterFontOf(const TGame& game);

}  // namespace plates_bells_tattoo
