// Helpers shared by the item locks and the scene quest checks; no other folder includes this.
#pragma once

#include <cstdint>
#include <string>

#include "game/MainGame.h"

namespace quest_internal {

// The level "NewQuest" and "Quest_PlaceItem1" play at, whatever the sound option.
inline constexpr int32_t FullVolume = 100;
inline constexpr uint8_t UsedKind = 4;


// The entry of that scene by ItemsID (mode 0) or by a zone's ZonesID (mode 2). A missing one
// throws, naming it, so the operation's guard logs and ends the operation at that step.
TLevelItem& RequireEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode = 0);
// The same, null when the scene files lack it.
TLevelItem* FindEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode = 0);

// The first inventory entry of that ItemsID, or null.
TLevelItem* Listed(const TGame& game, const std::string& id);

}  // namespace quest_internal
