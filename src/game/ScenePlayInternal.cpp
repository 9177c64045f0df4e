// Helpers of the scene-play files.
#include "game/ScenePlayInternal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/ZanEffectLists.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanInterfaceEngine.h"

namespace play_internal {

TLevelItem* FindListed(const std::vector<TLevelItem*>& items, const std::string& id) {
  // The search is linear and returns the first match, so a later entry with the same ItemsID is
  // never reached.
  const auto found = std::find_if(items.begin(), items.end(), [&](const TLevelItem* e) { return e->ItemsID == id; });
  return found == items.end() ? nullptr : *found;
}

int32_t CountListedMembers(const TGame& game, const std::string& headID) {
  // Only the player's inventory is counted, by Group equal to headID. An empty headID therefore
  // counts the entries outside any group.
  return static_cast<int32_t>(std::count_if(game.Player.Items.begin(), game.Player.Items.end(),
                                            [&](const TLevelItem* e) { return e->Group == headID; }));
}

double SlideEase(double s) {
  s = std::clamp(s, 0.0, 1.0);
  // At s = 0, cos(pi) = -1 gives 0. At s = 1, cos(0) gives 1. At s = 0.5, the exponent 1.2 gives
  // 0.5^1.2 ≈ 0.435, and cos(pi * 0.435) ≈ 0.202 gives about 0.601, so the ease is past halfway at
  // mid-time.
  return 0.5 + 0.5 * std::cos(std::numbers::pi * std::pow(1.0 - s, 1.2));
}

int32_t TextWidthInFont(const TGame& game, const std::string& fontName, const std::u16string& text) {
  if (game.Services.FontEngine == nullptr) return 0;
  const auto* font = dynamic_cast<const TZanFont*>(game.Services.FontEngine->GetObjectByName(fontName));
  // A name that belongs to no font makes the cast yield null, and the width reads 0.
  return font != nullptr ? font->GetTextWidth(text) : 0;
}

TZanEffectLabel* FindEffectLabel(const TGame& game, const std::string& name) {
  if (game.Services.InterfaceEngine == nullptr) return nullptr;
  return dynamic_cast<TZanEffectLabel*>(game.Services.InterfaceEngine->GetObjectByName(name));
}

void StartFlight(TLevelItem& entry, TPoint to, plat::Tick now, uint32_t durationMs) {
  entry.Flying = 1;
  entry.FlightStart = now;
  entry.FlightEnd = entry.FlightStart + durationMs;
  // The flight starts from PicturePos as it is at this moment, so the entry must already lie where
  // it is drawn.
  entry.FlightFrom = entry.PicturePos;
  entry.FlightTo = to;
}

void OpenFolder(TGame& game, TLevelItem& entry, plat::Tick now) {
  game.CreateLock(2);
  game.FolderItem = &entry;
  StartFlight(entry, {400, 300}, now, 500);
  // HomePos keeps the spot the entry left, which FlightFrom had just taken from PicturePos.
  entry.HomePos = entry.FlightFrom;
}

void DeleteEffectIfPresent(TGame& game, const std::string& name, const std::string& list) {
  TZanEffectLists& effects = RequireEffects(game);
  // The lookup before the delete makes a missing instance no error. RequireEffects still throws
  // when there are no effect lists.
  if (effects.GetEffectFromList(name, list) != nullptr) effects.DeleteEffectFromList(name, list);
}

void DeletePanelEffect(TGame& game, const TLevelItem& entry) {
  // An empty PanelEffect means the entry has none, and then no lookup is made at all.
  if (!entry.PanelEffect.empty()) DeleteEffectIfPresent(game, entry.PanelEffect, entry.PanelEffectList);
}

}  // namespace play_internal
