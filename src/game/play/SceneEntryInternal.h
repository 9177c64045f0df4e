// What entering a scene shares between its steps and its per-scene rules; only the scene-play
// files include this.
#pragma once

#include <cstdint>
#include <string>

#include "game/MainGame.h"

class TZanEffectLists;

namespace scene_entry {

// One entering of a scene: the scene, the effect lists and the tick the rules start things at.
struct TEntering {
  TGame& Game;
  TZanEffectLists& Effects;
  int32_t Index = 0;
  TScene& Scene;
  plat::Tick Now;  // the frame's tick; a rule may take the clock's tick instead

  const std::string& ID() const { return Scene.ID; }
  // The entry of scene sceneID by its ItemsID (mode 0) or a zone by its second name (mode 2);
  // null when there is none.
  TLevelItem* Find(const std::string& sceneID, const std::string& id, uint8_t mode = 0) const;
  // The instance named as its template, in list prefix + the scene's ID.
  void AddEffect(const std::string& effect, const std::string& prefix, plat::Tick start, TPoint at = {}) const;
  void RemoveEffect(const std::string& effect, const std::string& prefix) const;
  void PlaySound(const std::string& sound, plat::Tick start) const;
};

// The rules of the scene's ID that run on every entry, then those of a first visit.
void RunEveryEntryRules(TEntering& entering);
void RunFirstVisitRules(TEntering& entering);

}  // namespace scene_entry
