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

}  // namespace

int32_t TGame::GetSceneByID(const std::string& id) const {
  for (size_t i = 0; i < Scenes.size(); ++i) {
    if (Scenes[i].ID == id) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TGame::GetItemInSceneByID(const std::string& sceneID, const std::string& itemID, TLevelItem*& item,
                                  uint8_t mode) {
  item = nullptr;
  const int32_t scene = GetSceneByID(sceneID);
  if (scene < 0 || mode == 1) return -1;
  return FindEntry(Scenes[scene].Items, itemID, mode, item);
}

int32_t TGame::GetItemInAnySceneByID(const std::string& itemID, TLevelItem*& item, uint8_t mode) {
  item = nullptr;
  for (TScene& scene : Scenes) {
    const int32_t index = FindEntry(scene.Items, itemID, mode, item);
    if (index >= 0) return index;
  }
  return -1;
}
