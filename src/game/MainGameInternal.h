// Helpers shared by the game library's own files, in src/game and its folders; nothing outside
// src/game includes this.
#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "platform/Tick.h"
#include "game/scene/SceneModelRecords.h"

class IGameShell;
class TFileFolder;
class TGame;
class TZanEffectLists;
class TZanParser;
class TZanSurfaceEngine;

// The shell and the engines the game works with; each throws std::logic_error when the owner
// gave none, which the guard of the operation that needed it logs.
IGameShell& RequireShell(const TGame& game);
// The tick the shell took for this frame, which the game's rules run on; throws without a shell.
plat::Tick FrameNow(const TGame& game);
TZanEffectLists& RequireEffects(const TGame& game);
TZanSurfaceEngine& RequireSurfaces(const TGame& game);

// The pointer's logical position as the shell keeps it; (0, 0) when the shell gives none.
TPoint PointerPos(const TGame& game);
// The ID of the current scene, "" when there is none.
std::string CurrentSceneID(const TGame& game);
// The name of the top modal window, "" when none is shown.
std::string TopModalWindowName(const TGame& game);
// The sound option's level in percent; 100 when the shell gives none.
int32_t SoundOptionVolume(const TGame& game);
// Queues the sound event at volume percent of the level its table gives, to start at the tick
// start, or at once while start is unset; nothing without a sound engine.
void PlaySoundAt(const TGame& game, const std::string& event, int32_t volume, plat::DueTick start);
// The sound event plays once, now, at the level its table gives.
void PlaySoundEvent(const TGame& game, const std::string& event);
// An instance named after its effect, added to the list at start, placed at (x, y).
void AddNamedEffect(const TGame& game, const std::string& effect, const std::string& list, plat::Tick start,
                    int32_t x = 0, int32_t y = 0);
// A place or size a content file gives, returned as it is: a million pixels past the screen is
// no place, and keeping within that keeps sums with sizes and offsets inside 32 bits. Anything
// else throws std::invalid_argument, which ends the file being read.
int32_t CoordinateInReach(int32_t value);
TPoint PointInReach(TPoint point);
// Whether both coordinates are within that reach, for readers that skip what is out of it.
bool InReach(TPoint point);
// Parses the packed file's entry; false without a packed file or such an entry.
bool ParsePackedFile(TZanParser& parser, const std::string& fileName, TFileFolder* packed);
// Parses the file on disk when it is there (a development copy), else the packed entry; false
// when neither is there.
bool ParseDiskOrPacked(TZanParser& parser, const std::string& diskPath, const std::string& packedName,
                       TFileFolder* packed);
// Widget properties by name, as texts; a missing widget or interface engine is ignored.
void SetWidgetProperty(const TGame& game, const std::string& widget, const std::string& property,
                       const std::string& value);
void SetWidgetVisible(const TGame& game, const std::string& widget, bool visible);
// Top without building any text, for what runs every frame.
void SetWidgetTop(const TGame& game, const std::string& widget, int32_t top);

// The light mask of a flashlight view, made afresh: a black 253 x 252 picture whose alpha is
// the light picture's brightness.
void MakeLightMask(TZanSurfaceEngine& surfaces, const std::string& mask, const std::string& light);

