// The game object: the one TGame holds the game's state and runs its logic. Its owner, the
// main window, creates it, sets Game, fills Services and Shell, and frees it at shutdown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "core/SFunctions.h"
#include "core/ZanParser.h"
#include "game/GameServices.h"
#include "platform/Tick.h"
#include "game/minigames/MiniGameRecords.h"
#include "game/play/ScenePlayRecords.h"
#include "game/scene/SceneModelRecords.h"
#include "game/story/StoryRecords.h"
#include "game/story/ZanHistory.h"

class TMemoryStream;

// Every subsystem's operations read and write each other's fields directly, so all of them
// are members of this one class; each subsystem declares its share in its members file.
class TGame {
public:
  TGame() = default;
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  TGameServices Services;
  IGameShell* Shell = nullptr;  // not owned

#include "game/scene/SceneModelMembers.inc"
#include "game/play/ScenePlayMembers.inc"
#include "game/play/SceneEntryMembers.inc"
#include "game/play/ClickDispatchMembers.inc"
#include "game/play/SceneTickMembers.inc"
#include "game/play/HintMembers.inc"
#include "game/play/TransitionMembers.inc"
#include "game/play/CloseUpMembers.inc"
#include "game/play/SceneDrawMembers.inc"
#include "game/minigames/MiniGameMembers.inc"
#include "game/story/StoryMembers.inc"
};

// The process's game object, set by its owner; null while there is none.
extern TGame* Game;
