// Helpers shared by the frescoes, the lanterns and the grid puzzle; no other folder includes this.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/play/ScenePlayInternal.h"

class TZanEffectLists;
class TZanSurfaceEngine;

namespace fresco_internal {

using play_internal::RequireEffects;
using play_internal::RequireShell;
using play_internal::RequireSurfaces;

// Deletes the instance when it runs; a missing one or a missing list is no error.
void DeleteEffectIfPresent(TGame& game, const std::string& name, const std::string& list);
// Opens "WMessageWindow" with the text of key in "RSGameConstants".
void ShowRulesMessage(TGame& game, const std::string& key);
// The entry of scene sceneID (mode 0 by ItemsID, 2 by ZonesID) gets Visible and Enable; a
// missing entry is skipped.
void ShowEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode, uint8_t visible,
               uint8_t enable);

// Cuts column x of picture (width wide, the picture's height high) into a surface of its own,
// name, with the picture's alpha, and gives the strip a random phase, speed and direction.
TFreskaStrip CutFrescoStrip(TGame& game, const std::string& picture, const std::string& name, int32_t x, int32_t width,
                            int32_t height, uint32_t now);
// One movement step of a strip to now: Offset moves by Direction x Speed x elapsed / divisor and
// turns back at +-limit. The elapsed time is the wrap-safe difference of the ticks.
void StepFrescoStrip(TFreskaStrip& strip, uint32_t now, double divisor, double limit);

}  // namespace fresco_internal
