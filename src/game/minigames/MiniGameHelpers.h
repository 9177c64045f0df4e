// Helpers every mini-game may use: the frame and the pointer, effects and messages, the scene's
// entries, pictures and the games' own files. No other folder includes this.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "sound/ZanSound.h"

class TZanParser;
class TZanXMLTag;

namespace minigame {

using play_internal::RequireEffects;
using play_internal::RequireSurfaces;

// The pointer and the overlay.

// The button of the last press; the left one when the shell gives none.
inline bool LeftButton(const TGame& game) {
  return game.Services.MouseButton == nullptr || *game.Services.MouseButton == plat::TMouseButton::mbLeft;
}

// A press in a puzzle first ends the top hint's strip, but for one on a button that opens a
// window over the puzzle, under which the strip is held (TGame::PressReadsOnWords): whether the
// press reads on past the words.
bool EndTopHintAtPress(TGame& game, plat::Tick now);
// The same, and the showing caption sent away too.
void DismissCaptions(TGame& game, plat::Tick now);

inline bool DebugOverlayOn(const TGame& game) {
  return game.Services.DebugOverlay != nullptr && *game.Services.DebugOverlay;
}

// The font engine's first font, which the debug overlay writes with; null when there is none.
inline TZanFont* FirstFont(const TGame& game) {
  const TZanFontEngine* fonts = game.Services.FontEngine;
  return fonts != nullptr && !fonts->Objects.empty() ? dynamic_cast<TZanFont*>(fonts->Objects[0].get()) : nullptr;
}

// Effects, sounds and messages.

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

// Deletes the instance when it runs; a missing one or a missing list is no error.
void DeleteEffectIfPresent(TGame& game, const std::string& name, const std::string& list);

// The close-up flies back into its scene (the effect of that template in list, from now) showing
// a fresh copy of its background with the puzzle drawn over it by drawPuzzle, and the scene
// screen takes over; the Skip button hides.
void FlyPanelBack(TGame& game, const std::string& effect, const std::string& list, const std::string& background,
                  const std::string& snapshot, const std::function<void(const std::string&)>& drawPuzzle);

// Opens "WMessageWindow" with the text of key in "RSGameConstants".
void ShowRulesMessage(TGame& game, const std::string& key);

// The rules text of that "RSGameConstants" key opens in the message window a second after now,
// only if play is still in state (the game the rules are for) then.
void QueueRulesMessage(TGame& game, const std::string& key, uint8_t state, plat::Tick now);

// The scenes and their entries.

// The current scene, or null when there is none.
TScene* SceneShown(TGame& game);

// Sets the scene's complete flag and records its index in ScenesComplete.
void MarkSceneComplete(TGame& game, int32_t sceneIndex);

// The entry of that scene by ItemsID (mode 0) or ZonesID (mode 2), null when missing.
TLevelItem* FindSceneEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode = 0);
// The same, a missing one logged as a warning of operation; the caller leaves its change out.
TLevelItem* SceneEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode,
                       const std::string& operation);

// Visible and Enable of an entry of that scene; a missing entry is skipped.
void SetEntry(TGame& game, const std::string& sceneID, const std::string& id, bool visible, bool enable);

// The entry of scene sceneID (mode 0 by ItemsID, 2 by ZonesID) gets Visible and Enable; a
// missing entry is skipped.
void ShowEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode, uint8_t visible,
               uint8_t enable);

// Visible, or Visible and Enable, of the entry; a missing entry is skipped.
void ShowEntry(TLevelItem* entry, bool visible);
void ShowAndEnable(TLevelItem* entry, bool on);

// What a solve keeps while its show is still to come: the entry turns visible (or hidden) at
// due, when the show does it, and a save before then writes it turned. Called again with the
// show's exact time, it follows that time; an entry already as asked stays so. A missing entry
// is skipped.
void TurnVisibleAt(TLevelItem* entry, bool visible, plat::Tick due);
// The show's own change: the entry turns now, and a turn still pending is dropped.
void TurnVisibleNow(TLevelItem* entry, bool visible);

// Pictures, surfaces and the games' own files.

// Loads the picture (also its surface's name) when it is missing and gives its size; (0, 0)
// when it could not be loaded.
TPoint LoadedPictureSize(TGame& game, const std::string& picture);

// The surface's colour and alpha planes set to 0.
void ClearSurface(TZanSurfaceEngine& surfaces, const std::string& name);

// A plain blit: alpha as given, no tint, the whole source.
void DrawAt(TZanSurfaceEngine& surfaces, const std::string& source, const std::string& target, int32_t x, int32_t y,
            uint8_t alpha = 255);

// The development data folder the debug games read their files from, as the game spells it.
std::string XmlFolder(const TGame& game);

// The whole text as an integer; anything else throws, which ends the file being read.
int32_t StrictInt(std::string_view text);
// StrictInt of a coordinate or size, within the reach of CoordinateInReach.
int32_t StrictCoordinate(std::string_view text);

// The "LayerSet" children of the first "Layers" of the document's first tag, in order.
std::vector<const TZanXMLTag*> LayerSets(const TZanParser& parser);

}  // namespace minigame
