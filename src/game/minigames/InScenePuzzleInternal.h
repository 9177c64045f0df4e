// Helpers the puzzles inside the scene screen share; no other folder includes this.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/MainGame.h"

namespace in_scene {

// The frame tick; the puzzles are driven by the shell, so a game without one is a fault.
inline uint32_t Now(const TGame& game) {
  if (game.Shell == nullptr) throw std::logic_error("no shell");
  return game.Shell->FrameTime();
}

inline bool DebugOverlayOn(const TGame& game) {
  return game.Services.DebugOverlay != nullptr && *game.Services.DebugOverlay;
}

// The current scene, or null when there is none.
TScene* SceneShown(TGame& game);

// Sets the scene's complete flag and records its index in ScenesComplete.
void MarkSceneComplete(TGame& game, int32_t sceneIndex);

// Loads the picture (also its surface's name) when it is missing and gives its size; (0, 0)
// when it could not be loaded.
TPoint LoadedPictureSize(TGame& game, const std::string& picture);

// Visible, or Visible and Enable, of the entry; a missing entry is skipped.
void ShowEntry(TLevelItem* entry, bool visible);
void ShowAndEnable(TLevelItem* entry, bool on);

}  // namespace in_scene
