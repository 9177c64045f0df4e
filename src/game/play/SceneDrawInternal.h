// Helpers shared by the drawing files of scene play (scene, well, inventory, close-ups); the
// card, butterfly and picture-lock games draw with them too. Nothing outside src/game includes this.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/ScenePlayInternal.h"
#include "graphics/ZanSurfaceEngine.h"

namespace scene_draw {

inline constexpr TColor Black = 0x000000;
inline constexpr TColor White = 0xFFFFFF;
inline constexpr TColor Red = 255;
inline constexpr uint8_t DarkTint = 250;

using play_internal::RequireSurfaces;

inline bool DebugOverlayOn(const TGame& game) {
  return game.Services.DebugOverlay != nullptr && *game.Services.DebugOverlay;
}

inline bool SceneValid(const TGame& game) {
  return game.CurrentScene >= 0 && static_cast<size_t>(game.CurrentScene) < game.Scenes.size();
}

// The current scene's ID without a copy; "" when there is none.
inline const std::string& SceneId(const TGame& game) {
  static const std::string none;
  return SceneValid(game) ? game.Scenes[static_cast<size_t>(game.CurrentScene)].ID : none;
}

// The sum in 64 bits held to the 32-bit range: the far edge of an entry placed near the limits.
// A point, being 32-bit, lies inside the held edge exactly when it lies inside the true one.
inline int32_t ClampedSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// (left, top)-(right, bottom) with every edge inside.
inline bool InBox(TPoint p, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return p.X >= left && p.X <= right && p.Y >= top && p.Y <= bottom;
}

// Rounded half to even, as every rounding of the game.
inline uint8_t RoundAlpha(double value) {
  return static_cast<uint8_t>(std::clamp(RoundToInt32(value), 0, 255));
}

inline void DrawAt(TZanSurfaceEngine& surfaces, const std::string& picture, const std::string& surface, TPoint pos,
                   uint8_t alpha = 255) {
  surfaces.Draw(picture, surface, pos.X, pos.Y, alpha, 0, 0, nullptr, true, 1);
}

// The picture in black, nearly flat: how the well shows boards outside the lantern's light.
inline void DrawDark(TZanSurfaceEngine& surfaces, const std::string& picture, const std::string& surface, TPoint pos,
                     uint8_t alpha = 255) {
  surfaces.Draw(picture, surface, pos.X, pos.Y, alpha, Black, DarkTint, nullptr, true, 1);
}

// Four red lines round the rectangle, the debug overlay's outline.
inline void OutlineRect(TZanSurfaceEngine& surfaces, const std::string& surface, int32_t left, int32_t top,
                        int32_t right, int32_t bottom) {
  surfaces.DrawLine(surface, 255, left, top, right, top, Red);
  surfaces.DrawLine(surface, 255, right, top, right, bottom, Red);
  surfaces.DrawLine(surface, 255, right, bottom, left, bottom, Red);
  surfaces.DrawLine(surface, 255, left, bottom, left, top, Red);
}

// Items lying in the hand or in the inventory are drawn there, not in the scene; transitions
// are drawn by DrawPerehods.
inline bool SkippedInScene(const TGame& game, const TLevelItem& entry) {
  if (entry.Kind >= 3) return true;
  if (entry.Kind != 1) return false;
  if (game.ItemInHand != nullptr && game.ItemInHand->ItemsID == entry.ItemsID) return true;
  return std::find(game.Player.Items.begin(), game.Player.Items.end(), &entry) != game.Player.Items.end();
}

// One entry of a loop, then after(): a failure is logged with the entry's index and the loop
// goes on with the next entry.
template <typename TAfter>
void DrawInLoop(TGame& game, int32_t index, const TLevelItem& entry, const std::string& surface, TAfter after) {
  try {
    game.DrawLevelItem(index, entry, surface);
    after();
  } catch (const std::exception&) {
    LogEngine().AddError("DrawLevelItem i" + IntToStr(index));
  }
}

inline void DrawInLoop(TGame& game, int32_t index, const TLevelItem& entry, const std::string& surface) {
  DrawInLoop(game, index, entry, surface, [] {});
}

// The white frame of a close-up: two pixels on each edge of rect, then rect washed white at
// half opacity.
void DrawCloseUpFrame(TZanSurfaceEngine& surfaces, const std::string& surface, const TRect& rect);

// The open close-up of CloseUpKind with its pointer rules.
void DrawCloseUp(TGame& game, TZanSurfaceEngine& surfaces, const std::string& surface, plat::Tick now);

// The well of s1_5 after its entries: the boards in the dark, or the lantern's view.
void DrawWell(TGame& game, const std::string& surface);

}  // namespace scene_draw
