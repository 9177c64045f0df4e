// Terms shared by the hint search and the hint button: what the inventory holds, the points a
// hint flies to, and the random pick among candidates. Only scene play's hint files include it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Random.h"
#include "core/SFunctions.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

namespace hint_internal {

inline constexpr TPoint NoPoint{-1, -1};

inline bool VE(const TLevelItem& e) { return e.Visible != 0 && e.Enable != 0; }
inline bool VEZ(const TLevelItem& e) { return VE(e) && e.ZoneStar != 0; }
// A used item counts no more; a group head only once all its members are collected.
inline bool Usable(const TLevelItem& e) { return e.Kind != 4 && e.GroupCount == e.GroupSize; }
// A transition the walk over scenes follows: no mini-game starts on it.
inline bool PlainTransition(const TLevelItem& e) { return e.Kind == 3 && VE(e) && e.StartMiniGame.empty(); }

inline bool Holds(const TGame& game, std::string_view id) {
  return std::any_of(game.Player.Items.begin(), game.Player.Items.end(),
                     [&](const TLevelItem* e) { return e->ItemsID == id; });
}
inline bool HoldsUsable(const TGame& game, std::string_view id) {
  return std::any_of(game.Player.Items.begin(), game.Player.Items.end(),
                     [&](const TLevelItem* e) { return e->ItemsID == id && Usable(*e); });
}

inline TPoint CornerCentre(const TLevelItem& e) { return PolygonCenter(e.PictureCorners); }
inline TPoint PolygonCentre(const TLevelItem& e) { return PolygonCenter(e.Poligon1); }
inline TPoint PictureCentre(const TLevelItem& e) {
  return {e.PicturePos.X + e.PictureSize.X / 2, e.PicturePos.Y + e.PictureSize.Y / 2};
}
// The centre of the first outline the entry has: picture corners, then either polygon.
inline bool OutlineCentre(const TLevelItem& e, TPoint& centre) {
  for (const TPoints* outline : {&e.PictureCorners, &e.Poligon1, &e.Poligon2}) {
    if (outline->empty()) continue;
    centre = PolygonCenter(*outline);
    return true;
  }
  return false;
}
inline TPoint HintPoint(const TLevelItem& e) {
  TPoint centre = NoPoint;
  OutlineCentre(e, centre);
  return centre;
}

// One element drawn from the process-wide generator; no draw and -1 for an empty list.
inline int32_t PickCandidate(const TIntegers& candidates) {
  if (candidates.empty()) return -1;
  return candidates[static_cast<size_t>(Random(static_cast<int32_t>(candidates.size())))];
}

// The sound option the game queues its sound events with.

// The effect list of the current scene that hints fly in.
inline std::string SceneList(const TGame& game) { return "Game2_" + CurrentSceneID(game); }

// The path script of the hint stars, from the hint button to target.
std::string HintStarsPath(TPoint target);
// The stars of a hint (template "efHintStars.xml", from now + 100) set flying to target in the
// effect list; throws when their instance could not be made, which ends the hint uncharged.
void LaunchHintStars(TGame& game, const std::string& list, const std::string& name, TPoint target, plat::Tick now);
// The launch, then the burst at the target ("_" + name, "efHintStars2.xml") at now + 1100 and,
// withSound, "HintInLevel" then.
void FlyHintStars(TGame& game, const std::string& list, const std::string& name, TPoint target, plat::Tick now,
                  bool withSound);
void QueueHintSound(TGame& game, plat::Tick at);

// The hint in the hidden-object, card and butterfly screens; true when one was given.
bool HintInHiddenObjects(TGame& game, plat::Tick now);
bool HintInCardPuzzle(TGame& game, plat::Tick now);
bool HintInButterfly(TGame& game, plat::Tick now);

}  // namespace hint_internal
