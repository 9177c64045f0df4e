// Helpers shared by the story's own files; no other folder includes this.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "game/MainGame.h"

namespace story_internal {

inline IGameShell& ShellOf(TGame& game) {
  if (game.Shell == nullptr) throw std::logic_error("no shell");
  return *game.Shell;
}

// The options' levels in percent; 100 when the shell gives none.
inline int32_t SoundLevel(const TGame& game) {
  return game.Services.SoundVolume != nullptr ? *game.Services.SoundVolume : 100;
}
inline int32_t MusicLevel(const TGame& game) {
  return game.Services.MusicVolume != nullptr ? *game.Services.MusicVolume : 100;
}

}  // namespace story_internal
