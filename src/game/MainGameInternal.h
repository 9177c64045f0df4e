// Helpers shared by the game library's own files; no other folder includes this.
#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/scene/SceneModelRecords.h"

class TGame;
class TZanSurfaceEngine;

// The pointer's logical position as the shell keeps it; (0, 0) when the shell gives none.
TPoint PointerPos(const TGame& game);
// The ID of the current scene, "" when there is none.
std::string CurrentSceneID(const TGame& game);
// The name of the top modal window, "" when none is shown.
std::string TopModalWindowName(const TGame& game);
// The sound event plays once, now, at the level its table gives; nothing without a sound engine.
void PlaySoundEvent(const TGame& game, const std::string& event);
// Widget properties by name, as texts; a missing widget or interface engine is ignored.
void SetWidgetProperty(const TGame& game, const std::string& widget, const std::string& property,
                       const std::string& value);
void SetWidgetVisible(const TGame& game, const std::string& widget, bool visible);
// Top without building any text, for what runs every frame.
void SetWidgetTop(const TGame& game, const std::string& widget, int32_t top);

// The light mask of a flashlight view, made afresh: a black 253 x 252 picture whose alpha is
// the light picture's brightness.
void MakeLightMask(TZanSurfaceEngine& surfaces, const std::string& mask, const std::string& light);

