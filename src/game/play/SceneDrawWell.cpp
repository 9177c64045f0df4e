// The well of s1_5: the boards that close it lie in the dark, and with the lantern in hand the
// whole screen goes black but for a lit disc round the pointer, in which the boards show lit.
// The first 20 entries of the scene are its boards' places; its pictures among them are boards.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/Numbers.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/play/SceneDrawInternal.h"
#include "graphics/ZanSurfaceEngine.h"

namespace scene_draw {

namespace {

constexpr size_t BoardPlaces = 20;
constexpr uint8_t PictureKind = 0;
constexpr int32_t LightRadius = 126;
constexpr int32_t ScreenWidth = 800;
constexpr int32_t ScreenHeight = 600;
constexpr uint8_t LightMaskMode = 75;
constexpr TPoint RopeDownAt{408, 149};
constexpr TPoint RopeUpAt{408, -5};
const std::string RopeDown = "kolodec_rope_d.png";
const std::string RopeUp = "kolodec_rope_u.png";
const std::string Boards = "Boards";
const std::string LitScene = "s1_5_l.jpg";

// The surfaces of the lantern view for one background B, named once.
struct TLanternNames {
  std::string Background;
  std::string Lit;      // "B_" + B
  std::string Normals;  // "N_" + B
  std::string Light;    // "L_" + B
  std::string Mask;     // "L2_" + B
};

const TLanternNames& LanternNames(const std::string& background) {
  static TLanternNames names;
  if (names.Background != background || names.Lit.empty())
    names = {background, "B_" + background, "N_" + background, "L_" + background, "L2_" + background};
  return names;
}

const TLevelItems& SceneEntries(const TGame& game) { return game.Scenes[static_cast<size_t>(game.CurrentScene)].Items; }

size_t BoardCount(const TLevelItems& entries) { return std::min(entries.size(), BoardPlaces); }

bool Fading(const TLevelItem& entry, plat::Tick now) { return entry.FadeOutAt.IsPending(now); }

// How far a board being removed has risen: 1..49 while it shows, else 0.
int32_t Rise(const TLevelItem& entry, plat::Tick now) {
  const int32_t k = RoundToInt32(50.0 + MsSince(entry.FadeOutAt, now) * 50.0 / 500.0);
  return k > 0 && k < 50 ? k : 0;
}

// Without the lantern: every board dark, or with no item held only those up to the first entry
// still enabled; the rope hangs in front.
void DrawBoardsInDark(TGame& game, TZanSurfaceEngine& surfaces, const std::string& surface, bool stopAtEnabled) {
  const TLevelItems& entries = SceneEntries(game);
  DrawAt(surfaces, RopeDown, surface, RopeDownAt);
  for (size_t i = 0; i < BoardCount(entries); ++i) {
    const TLevelItem& e = entries[i];
    if (e.Kind == PictureKind) DrawDark(surfaces, e.Picture, surface, e.PicturePos);
    if (stopAtEnabled && e.Enable != 0) break;
  }
  DrawAt(surfaces, RopeUp, surface, RopeUpAt);
}

// Walks the boards in place up to the first enabled one, then only those still fading; draw
// gets the entry and its rise (0 for a board in place). True when any entry counted.
template <typename TDraw>
bool WalkBoards(const TLevelItems& entries, plat::Tick now, TDraw draw) {
  bool counted = false;
  bool behindTop = false;
  for (size_t i = 0; i < BoardCount(entries); ++i) {
    const TLevelItem& e = entries[i];
    const bool fading = Fading(e, now);
    if (e.Kind != PictureKind && !fading) continue;
    counted = true;
    if (!behindTop && e.Kind == PictureKind) draw(e, 0);
    if (fading) {
      if (const int32_t k = Rise(e, now)) draw(e, k);
    }
    if (e.Enable != 0) behindTop = true;
  }
  return counted;
}

void DarkenOutsideLight(TZanSurfaceEngine& surfaces, TPoint p) {
  const int32_t left = std::clamp(p.X - LightRadius, 0, ScreenWidth);
  const int32_t right = std::clamp(p.X + LightRadius + 1, 0, ScreenWidth);
  const int32_t top = std::clamp(p.Y - LightRadius, 0, ScreenHeight);
  const int32_t bottom = std::clamp(p.Y + LightRadius + 1, 0, ScreenHeight);
  const TRect outside[4] = {{0, 0, left, ScreenHeight},
                            {left, 0, right, top},
                            {right, 0, ScreenWidth, ScreenHeight},
                            {left, bottom, right, ScreenHeight}};
  for (const TRect& r : outside)
    if (r.Right > r.Left && r.Bottom > r.Top) surfaces.FillAlphaChannelByValue(Boards, 0, &r);
}

void DrawLanternView(TGame& game, TZanSurfaceEngine& surfaces, const std::string& surface) {
  const plat::Tick now = FrameNow(game);
  const TPoint p = PointerPos(game);
  const TLanternNames& n = LanternNames(game.FlashlightBackground);
  surfaces.FillSurfaceByValue(surface, 0);
  surfaces.FillSurfaceByValue(n.Lit, 0);
  surfaces.DrawBumpFlat(n.Normals, n.Light, n.Lit, 0, 0, p.X, p.Y, nullptr, true, 1);
  DrawAt(surfaces, n.Background, surface, {0, 0});
  surfaces.DrawAdd(n.Lit, surface, 0, 0, 255, 0, 0, nullptr, true, 1);
  surfaces.FillAlphaChannelByValue(LitScene, 0, nullptr);
  surfaces.CopyAlphaChannel(n.Mask, LitScene, p.X - LightRadius, p.Y - LightRadius, nullptr);
  DrawAt(surfaces, LitScene, surface, {0, 0}, 250);

  surfaces.FillSurfaceByValue(Boards, 0);
  surfaces.FillAlphaChannelByValue(Boards, 0, nullptr);
  DrawAt(surfaces, RopeDown, surface, RopeDownAt);
  const TLevelItems& entries = SceneEntries(game);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!SkippedInScene(game, entries[i])) DrawInLoop(game, static_cast<int32_t>(i), entries[i], surface);
  }
  const bool counted = WalkBoards(entries, now, [&](const TLevelItem& e, int32_t k) {
    const TPoint at{e.PicturePos.X, e.PicturePos.Y - k};
    const uint8_t alpha = static_cast<uint8_t>(255 - 3 * k);
    DrawAt(surfaces, e.Picture, Boards, at, alpha);
    DrawDark(surfaces, e.Picture, surface, at, alpha);
  });
  surfaces.SwapAlphaChannel(Boards);
  WalkBoards(entries, now, [&](const TLevelItem& e, int32_t k) {
    surfaces.Draw(e.Picture, Boards, e.PicturePos.X, e.PicturePos.Y - k, static_cast<uint8_t>(255 - 5 * k), White,
                  DarkTint, nullptr, true, 1);
  });
  surfaces.SwapAlphaChannel(Boards);
  if (counted) {
    DarkenOutsideLight(surfaces, p);
    surfaces.CopyAlphaChannel(n.Mask, Boards, p.X - LightRadius, p.Y - LightRadius, nullptr, LightMaskMode);
    surfaces.CopyAlphaChannel(n.Mask, Boards, p.X - LightRadius, p.Y - LightRadius, nullptr, LightMaskMode);
    DrawAt(surfaces, Boards, surface, {0, 0});
  }
  DrawAt(surfaces, RopeUp, surface, RopeUpAt);
}

}  // namespace

void DrawWell(TGame& game, const std::string& surface) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  const TLevelItem* held = game.ItemInHand;
  if (held == nullptr) {
    TLevelItem* wayOn = nullptr;
    game.GetItemInScene(game.CurrentScene, "s1_5-s1_6", wayOn, 0);
    if (wayOn == nullptr || wayOn->Enable == 0) DrawBoardsInDark(game, surfaces, surface, true);
  } else if (held->ItemsID != "Item_S1_FonarQuest") {
    DrawBoardsInDark(game, surfaces, surface, false);
  } else {
    DrawLanternView(game, surfaces, surface);
  }
}

}  // namespace scene_draw
