#include "game/MainGame.h"

namespace {

// Mode 1 asks for an item; only the search over all scenes offers it.
bool Matches(const TLevelItem& entry, const std::string& id, uint8_t mode) {
  switch (mode) {
    case 0: return entry.ItemsID == id;
    case 1: return entry.Kind == 1 && entry.ItemsID == id;
    case 2: return entry.Kind == 2 && entry.ZonesID == id;
    default: return false;
  }
}

int32_t FindEntry(TLevelItems& items, const std::string& id, uint8_t mode, TLevelItem*& item) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (Matches(items[i], id, mode)) {
      item = &items[i];
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

// Entries are never added or removed while an episode is loaded, so the index is current as
// long as every scene still has the entry storage it was built over.
bool IndexIsCurrent(const TSceneEntryIndex& index, const std::vector<TScene>& scenes) {
  if (index.BuiltOver.size() != scenes.size()) return false;
  for (size_t i = 0; i < scenes.size(); ++i) {
    const auto& [entries, count] = index.BuiltOver[i];
    if (entries != scenes[i].Items.data() || count != scenes[i].Items.size()) return false;
  }
  return true;
}

}  // namespace

int32_t TGame::GetSceneByID(const std::string& id) const {
  for (size_t i = 0; i < Scenes.size(); ++i) {
    if (Scenes[i].ID == id) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TGame::GetItemInSceneByID(const std::string& sceneID, const std::string& itemID, TLevelItem*& item,
                                  uint8_t mode) {
  return GetItemInScene(GetSceneByID(sceneID), itemID, item, mode);
}

int32_t TGame::GetItemInScene(int32_t sceneIndex, const std::string& itemID, TLevelItem*& item, uint8_t mode) {
  item = nullptr;
  if (sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= Scenes.size() || mode == 1) return -1;
  return FindEntry(Scenes[static_cast<size_t>(sceneIndex)].Items, itemID, mode, item);
}

int32_t TGame::GetItemInAnySceneByID(const std::string& itemID, TLevelItem*& item, uint8_t mode) {
  item = nullptr;
  if (mode > 2) return -1;
  if (!IndexIsCurrent(SceneEntryIndex, Scenes)) {
    for (TScene& scene : Scenes) {
      const int32_t index = FindEntry(scene.Items, itemID, mode, item);
      if (index >= 0) return index;
    }
    return -1;
  }
  const auto& byID = mode == 2 ? SceneEntryIndex.ByZonesID : SceneEntryIndex.ByItemsID;
  const auto found = byID.find(itemID);
  if (found == byID.end()) return -1;
  // The positions are in load order, so the first that matches is the scan's answer; the
  // kind is tested here because using an item changes it.
  for (const TSceneEntryIndex::TPosition& at : found->second) {
    TLevelItem& entry = Scenes[at.Scene].Items[at.Entry];
    if (Matches(entry, itemID, mode)) {
      item = &entry;
      return at.Entry;
    }
  }
  return -1;
}

void TGame::IndexSceneEntries() {
  TSceneEntryIndex index;
  for (size_t s = 0; s < Scenes.size(); ++s) {
    const TLevelItems& items = Scenes[s].Items;
    index.BuiltOver.emplace_back(items.data(), items.size());
    for (size_t e = 0; e < items.size(); ++e) {
      const TSceneEntryIndex::TPosition at{static_cast<int32_t>(s), static_cast<int32_t>(e)};
      index.ByItemsID[items[e].ItemsID].push_back(at);
      index.ByZonesID[items[e].ZonesID].push_back(at);
    }
  }
  SceneEntryIndex = std::move(index);
}
