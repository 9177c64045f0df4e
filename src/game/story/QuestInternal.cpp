/*
 * Looks up level entries for quest code: FindEntry returns what GetItemInSceneByID finds, or null,
 * RequireEntry throws instead of returning null, and Listed searches the player's inventory.
 */
#include "game/story/QuestInternal.h"

#include <stdexcept>

#include "game/ScenePlayInternal.h"
#include "sound/ZanSound.h"

namespace quest_internal {

TLevelItem* FindEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode) {
  // Starts as null so that a lookup that sets nothing yields null.
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID(sceneID, id, entry, mode);
  return entry;
}

TLevelItem& RequireEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode) {
  TLevelItem* entry = FindEntry(game, sceneID, id, mode);
  if (entry == nullptr) throw std::runtime_error("no entry " + id + " in " + sceneID);
  return *entry;
}

TLevelItem* Listed(const TGame& game, const std::string& id) { return play_internal::FindListed(game.Player.Items, id); }

}  // namespace quest_internal
