// Helpers shared by the files of the card puzzle, the butterfly and the picture code lock; no
// other folder includes this.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/MainGame.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "sound/ZanSound.h"

namespace card_butterfly_picture {

// The button of the last press; the left one when the shell gives none.
inline bool LeftButton(const TGame& game) {
  return game.Services.MouseButton == nullptr || *game.Services.MouseButton == plat::TMouseButton::mbLeft;
}

// The sound engine's own sound level, which these puzzles play their sounds at; 0 without one.
inline int32_t EngineSoundVolume(const TGame& game) {
  return game.Services.SoundEngine != nullptr ? game.Services.SoundEngine->SoundVolume() : 0;
}

// The list starts empty, whether it existed or not.
inline void RecreateEffectList(TGame& game, const std::string& list) {
  TZanEffectLists* effects = game.Services.EffectLists;
  if (effects == nullptr) throw std::logic_error("no effect lists");
  if (effects->GetEffectListIndexByName(list) >= 0) effects->DeleteEffectList(list);
  effects->AddEffectList(list);
}

// The instance's morph function of that name follows the path script from its start; false
// when the instance has no such path function.
inline bool SetPathScript(TZanParticleEffect& effect, const std::string& function, const std::string& script) {
  auto* path = dynamic_cast<TZanPiecewiseFunc*>(effect.GetFunction(effect.IndexOfFunction(function)));
  if (path == nullptr) return false;
  path->Reset();
  path->SetScript(script);
  return true;
}

// The font engine's first font, which the debug overlay writes with; null when there is none.
inline TZanFont* FirstFont(const TGame& game) {
  const TZanFontEngine* fonts = game.Services.FontEngine;
  return fonts != nullptr && !fonts->Objects.empty() ? dynamic_cast<TZanFont*>(fonts->Objects[0].get()) : nullptr;
}

}  // namespace card_butterfly_picture
