// The inventory panel's operations.
#include "game/MainGame.h"

#include <exception>

#include "core/ZanLogEngine.h"
#include "game/MainGameInternal.h"

void TGame::SolveGroupNForItem(TLevelItem* head) {
  constexpr const char* error = "TGame.SolveGroupNForItem";
  if (head == nullptr) {
    LogEngine().AddError(error);
    return;
  }
  head->GroupCount = 0;
  head->GroupSize = 0;
  head->GroupParts.clear();
  try {
    for (size_t i = 0; i < Scenes.size(); ++i) {
      const TLevelItems& items = Scenes[i].Items;
      for (size_t j = 0; j < items.size(); ++j) {
        if (items[j].Group != head->ItemsID) continue;
        ++head->GroupSize;
        head->GroupParts.push_back({static_cast<int32_t>(i), static_cast<int32_t>(j)});
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError(error);
  }
}

bool TGame::CompareItem(std::string_view name, std::string_view list) {
  if (list == name) return true;
  if (list.find(';') == std::string_view::npos) return false;
  // Every piece ends at a ";"; a list without a closing one ends at its last character.
  while (!list.empty()) {
    const size_t end = list.find(';');
    if (list.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

void TGame::CreateSurfaceForGroupHead(TLevelItem* head) { LogNotBuilt("TGame.CreateSurfaceForGroupHead", head); }

void TGame::CreateSurfaceForGroupHeadEmpty(TLevelItem* head) {
  LogNotBuilt("TGame.CreateSurfaceForGroupHeadEmpty", head);
}
