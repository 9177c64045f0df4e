// Helpers of the scene-play files.
#include "game/play/ScenePlayInternal.h"

#include "effects/ZanEffectLists.h"

namespace play_internal {

// Looks the name up first, so an effect that is absent from the list leaves the list as it is.
void DeleteEffectIfPresent(TGame& game, const std::string& name, const std::string& list) {
  TZanEffectLists& effects = RequireEffects(game);
  if (effects.GetEffectFromList(name, list) != nullptr) effects.DeleteEffectFromList(name, list);
}

// An entry with no panel effect name is skipped.
void DeletePanelEffect(TGame& game, const TLevelItem& entry) {
  if (!entry.PanelEffect.empty()) DeleteEffectIfPresent(game, entry.PanelEffect, entry.PanelEffectList);
}

}  // namespace play_internal
