// Helpers of scene play that the whole game shares: the scene-play files, the mini-games and the
// story use them. Nothing outside src/game includes this.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/MainGame.h"
#include "game/MainGameInternal.h"

class TZanEffectLabel;
class TZanEffectLists;
class TZanLabel;
class TZanSurfaceEngine;

namespace play_internal {

inline constexpr uint8_t UsedKind = 4;
// The one inventory entry the layout leaves alone while it is held.
inline constexpr const char* HeldTape = "Item_S3_5_TapeQuest";

inline bool IsUsed(const TLevelItem& entry) { return entry.Kind == UsedKind; }
// Entries outside any group own a slot; members are shown at their head's.
inline bool OwnsSlot(const TLevelItem& entry) { return entry.Group.empty(); }

using ::RequireEffects;
using ::RequireSurfaces;

// The first inventory entry whose ItemsID is id, or null.
TLevelItem* FindListed(const std::vector<TLevelItem*>& items, const std::string& id);
// How many inventory entries belong to the group of that head.
int32_t CountListedMembers(const TGame& game, const std::string& headID);

// The ease of the game's slides and arrivals: 0 at s = 0 to 1 at s = 1, slow at both ends;
// s is clamped to 0..1.
double SlideEase(double s);

// The text's width in the font of that name; 0 without a font engine or such a font.
int32_t TextWidthInFont(const TGame& game, const std::string& fontName, const std::u16string& text);
// The effect label of that name; null when there is none.
TZanEffectLabel* FindEffectLabel(const TGame& game, const std::string& name);

// The entry flies from where it lies to to, starting now.
void StartFlight(TLevelItem& entry, TPoint to, plat::Tick now, uint32_t durationMs);
// The folder close-up opens on entry, which flies to the middle of the screen.
void OpenFolder(TGame& game, TLevelItem& entry, plat::Tick now);

// The caption label ShowCaption filled last when it is one of the scene's ("WGame_Dialog1",
// "WGame_Dialog2"); null for the story's and the notebook's, which go with their own screens.
TZanLabel* SceneCaption(const TGame& game);

// A timed hint that names a scene (its SceneID) points the way into that scene: once that scene
// is finished the hint would send the player back to a step already done, so it stays silent.
// A hint that names none, or a scene the episode lacks, speaks whenever its time comes.
bool HintStepOpen(const TGame& game, const TLevelItem& hint);

// Deletes the instance when it runs; a missing one is no error.
void DeleteEffectIfPresent(TGame& game, const std::string& name, const std::string& list);
// The entry's panel effect, when it has one running.
void DeletePanelEffect(TGame& game, const TLevelItem& entry);

// The cursor kind the direction words of a transition's effect type name ("Up", "Right", ...,
// "FL"), searched in a fixed order where a later word found wins; cursor when it holds none.
uint8_t DirectionCursor(const std::string& effType, uint8_t cursor);

}  // namespace play_internal
