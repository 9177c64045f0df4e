// Ambient sounds of the current scene and the game's own reading of the clock.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "sound/ZanSound.h"

namespace {

constexpr uint8_t SoundKind = 6;

// Only the kind and the sound's name count: hidden or disabled sound entries play too.
bool HasSound(const TScene* scene, const std::string& sound) {
  return scene != nullptr && std::any_of(scene->Items.begin(), scene->Items.end(), [&](const TLevelItem& entry) {
           return entry.Kind == SoundKind && entry.Sound == sound;
         });
}

}  // namespace

plat::Tick TGame::GetGameTick() const { return Services.Clock->GetTick(); }

void TGame::NextMusicTrack() {
  if (PlaylistTrackStart.IsSet()) PlaylistPauseSkipped = true;
}

void TGame::ChangeScenesSounds(int32_t fromScene, int32_t toScene) {
  try {
    // at() refuses an index past the scenes; any negative index means no scene.
    const TScene* from = fromScene >= 0 ? &Scenes.at(static_cast<size_t>(fromScene)) : nullptr;
    const TScene* to = toScene >= 0 ? &Scenes.at(static_cast<size_t>(toScene)) : nullptr;
    if (from == nullptr && to == nullptr) return;
    if (Services.SoundEngine == nullptr) throw std::logic_error("no sound engine");
    TZanSound& sound = *Services.SoundEngine;
    if (from != nullptr) {
      for (const TLevelItem& entry : from->Items) {
        if (entry.Kind == SoundKind && !HasSound(to, entry.Sound)) sound.StopSound(entry.Sound, false, 0);
      }
    }
    if (to != nullptr) {
      for (const TLevelItem& entry : to->Items) {
        // A sound of both scenes is still playing and goes on without a break.
        if (entry.Kind != SoundKind || HasSound(from, entry.Sound)) continue;
        // A scene shown again while it was current comes with no scene left: its repeating
        // sounds are still queued or looping, and a second chain would play on beside the first
        // into every scene that shares them.
        const bool repeats = entry.Periodic != 0 || entry.PeriodicLength > 0;
        if (repeats && sound.HasChain(entry.Sound)) continue;
        // Start 0 is the sound engine's now: the sound starts with the frame.
        sound.AddSoundEffect(entry.Sound, entry.Volume, {}, entry.Periodic != 0, entry.PeriodicLength, 0, 0, 0, 0, -1);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ChangeScenesSounds(" + IntToStr(fromScene) + ", " + IntToStr(toScene) + ")");
  }
}
