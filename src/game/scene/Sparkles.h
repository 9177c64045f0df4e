// The quest sparkles of one entry: sparkle j is the instance StarEffects[j] in its effect list,
// shown at StarPoints[j]. Every switch of sparkles in the game goes through these, so the
// two lists are paired in one place. Game-internal: only the game library includes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "effects/ZanEffectLists.h"
#include "game/scene/SceneModelRecords.h"

namespace sparkles {

// The sparkle's instance runs in its list.
inline bool Present(const TZanEffectLists& effects, const TStarEffect& star) {
  return effects.GetEffectFromList(star.EffectName, star.ListName) != nullptr;
}

// Starts every sparkle that is not present, from templateName at its point. Only the sparkles
// that pair an effect with a point exist: a hidden-object door has one effect beside several
// points, and a cleared entry may keep its effects without points. startAt(j, n) gives the
// start tick of sparkle j of the n paired ones. The effect lists' errors reach the caller.
template <typename StartAt>
void On(TZanEffectLists& effects, const TLevelItem& entry, const std::string& templateName, StartAt startAt) {
  const size_t n = PairedStarCount(entry);
  for (size_t j = 0; j < n; ++j) {
    const TStarEffect& star = entry.StarEffects[j];
    if (Present(effects, star)) continue;
    const plat::Tick start = startAt(j, n);
    effects.AddEffectToList(star.EffectName, star.ListName, templateName, start, entry.StarPoints[j].X,
                            entry.StarPoints[j].Y);
  }
}

// Removes every present sparkle, over all of StarEffects whatever StarPoints holds.
inline void Off(TZanEffectLists& effects, const TLevelItem& entry) {
  for (const TStarEffect& star : entry.StarEffects) {
    if (Present(effects, star)) effects.DeleteEffectFromList(star.EffectName, star.ListName);
  }
}

// Removes the present sparkles that pair an effect with a point; effects beyond the points stay.
inline void OffPaired(TZanEffectLists& effects, const TLevelItem& entry) {
  const size_t n = PairedStarCount(entry);
  for (size_t j = 0; j < n; ++j) {
    const TStarEffect& star = entry.StarEffects[j];
    if (Present(effects, star)) effects.DeleteEffectFromList(star.EffectName, star.ListName);
  }
}

}  // namespace sparkles
