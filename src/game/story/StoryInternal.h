// Helpers shared by the story's own files; no other folder includes this.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/MainGame.h"
#include "game/ScenePlayInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"

namespace story_internal {

// The music option's level in percent (the sound option's is SoundOptionVolume); 100 when the
// shell gives none.
inline int32_t MusicLevel(const TGame& game) {
  return game.Services.MusicVolume != nullptr ? *game.Services.MusicVolume : 100;
}

// The text of key in the strings object of that name; empty when either is missing.
inline std::u16string StringOf(const TGame& game, const std::string& strings, const std::string& key) {
  if (game.Services.InterfaceEngine == nullptr) return {};
  const auto* table = dynamic_cast<const TZanResourceStrings*>(game.Services.InterfaceEngine->GetObjectByName(strings));
  return table != nullptr ? table->GetString(key) : std::u16string();
}

}  // namespace story_internal
