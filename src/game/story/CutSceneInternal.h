// What the prologue, the slide show and the dialogues during play share: the engines their
// rows reach and the few actions several rows take. Included only by the story's own files.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/Geometry.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"

namespace cutscene {

constexpr uint32_t EndRunMs = 10;
inline const std::string DialogList = "Dialog";
inline const std::string BackGround = "BackGround";

// A row's engines (RequireSurfaces, RequireEffects and this); a missing one fails the row,
// which its table's guard logs.
inline TZanInterfaceEngine& Widgets(TGame& game) {
  if (game.Services.InterfaceEngine == nullptr) throw std::logic_error("no interface engine");
  return *game.Services.InterfaceEngine;
}

// The one window shown over nothing else.
inline void ShowOnly(TGame& game, const std::string& window) {
  TZanInterfaceEngine& widgets = Widgets(game);
  widgets.HideModalList();
  widgets.ShowModal(window);
}

// Picture drawn opaque at (x, y), whole.
inline void DrawOpaque(TGame& game, const std::string& picture, const std::string& target, int32_t x, int32_t y) {
  RequireSurfaces(game).Draw(picture, target, x, y, 255, 0, 0, nullptr, false, 0);
}

// The list "Dialog", emptied: deleted when present and made again.
inline void RenewDialogList(TGame& game) {
  TZanEffectLists& effects = RequireEffects(game);
  if (effects.GetEffectListIndexByName(DialogList) >= 0) effects.DeleteEffectList(DialogList);
  effects.AddEffectList(DialogList);
}

inline void RemoveDialogEffect(TGame& game, const std::string& file) {
  RequireEffects(game).DeleteEffectFromList(file, DialogList);
}

// The step that finds nothing to do, one run later.
inline void EndSequence(TGame& game, plat::Tick now) {
  game.SequenceStep = -1;
  game.SequenceDue = now + EndRunMs;
}

// The slide show's noise burst of the pending step, if it has one; false draws nothing.
bool DrawNoise(TGame& game, TZanSurfaceEngine& surfaces, const std::string& target, plat::Tick now);

}  // namespace cutscene
