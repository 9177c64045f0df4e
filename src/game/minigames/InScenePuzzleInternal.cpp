/*
 * Small helpers the in-scene puzzles share: finding the shown scene with a range check, marking a
 * scene complete, loading a picture and reading its size, and setting an entry's flags, where a
 * null entry is skipped.
 */
#include "game/minigames/InScenePuzzleInternal.h"

#include "core/SFunctions.h"
#include "graphics/ZanSurfaceEngine.h"
#include "sound/ZanSound.h"

namespace in_scene {

TScene* SceneShown(TGame& game) {
  if (game.CurrentScene < 0 || static_cast<size_t>(game.CurrentScene) >= game.Scenes.size()) return nullptr;
  return &game.Scenes[static_cast<size_t>(game.CurrentScene)];
}

void MarkSceneComplete(TGame& game, int32_t sceneIndex) {
  // .at throws on an index outside Scenes before ScenesComplete is touched, so a bad index records
  // nothing.
  game.Scenes.at(static_cast<size_t>(sceneIndex)).Complete = 1;
  AddInteger(game.ScenesComplete, sceneIndex);
}

TPoint LoadedPictureSize(TGame& game, const std::string& picture) {
  TPoint size;
  if (picture.empty()) return size;
  if (game.Shell != nullptr) game.Shell->LoadSurfFromFileOrFileFolder(picture, "");
  TZanSurfaceEngine* surfaces = game.Services.SurfaceEngine;
  if (surfaces != nullptr && surfaces->GetSurfaceIndexByName(picture) >= 0) surfaces->GetSurfaceSize(picture, size);
  return size;
}

void ShowEntry(TLevelItem* entry, bool visible) {
  if (entry != nullptr) entry->Visible = visible ? 1 : 0;
}

void ShowAndEnable(TLevelItem* entry, bool on) {
  if (entry == nullptr) return;
  entry->Visible = on ? 1 : 0;
  entry->Enable = on ? 1 : 0;
}

}  // namespace in_scene
