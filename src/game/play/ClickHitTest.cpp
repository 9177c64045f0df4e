// The hit test of one scene entry: its picture, its outlines and, with an item held, the held
// picture's centre and corners.
#include <array>
#include <exception>

#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/play/SceneDrawInternal.h"

namespace {

using scene_draw::ClampedSum;

constexpr uint8_t AlphaThreshold = 50;  // a pixel must be more opaque than this to take a click

bool InPicture(TGame& game, const TLevelItem& entry, TPoint point, bool alphaTest) {
  if (entry.Picture.empty()) return false;
  const TRect r{entry.PicturePos.X, entry.PicturePos.Y, ClampedSum(entry.PicturePos.X, entry.PictureSize.X),
                ClampedSum(entry.PicturePos.Y, entry.PictureSize.Y)};
  if (!PointInRect(r, point)) return false;
  return !alphaTest ||
         game.GetAlphaFromSurf(entry.Picture, point.X - entry.PicturePos.X, point.Y - entry.PicturePos.Y) > AlphaThreshold;
}

// The picture decides unless the first outline has at least two points; the second outline
// only adds.
bool HitsAt(TGame& game, const TLevelItem& entry, TPoint point, bool alphaTest) {
  bool hit = entry.Poligon1.size() > 1 ? PointInPolygon(entry.Poligon1, point) : InPicture(game, entry, point, alphaTest);
  if (!hit && entry.Poligon2.size() > 1) hit = PointInPolygon(entry.Poligon2, point);
  return hit;
}

// Centre, then the corners clockwise from the top left; held to the 32-bit range, where a
// picture placed near the limits would wrap to the other side of the screen.
std::array<TPoint, 5> HeldPoints(const TLevelItem& held) {
  const TPoint at = held.PicturePos;
  const TPoint size = held.PanelPictureSize;
  const int32_t right = ClampedSum(at.X, size.X), bottom = ClampedSum(at.Y, size.Y);
  return {TPoint{ClampedSum(at.X, size.X / 2), ClampedSum(at.Y, size.Y / 2)}, at, TPoint{right, at.Y},
          TPoint{right, bottom}, TPoint{at.X, bottom}};
}

}  // namespace

bool TGame::ClickOnItem(const TLevelItem& entry, TPoint point) {
  try {
    if (entry.Visible == 0) return false;
    const TLevelItem* held = ItemInHand;
    if (held != nullptr && (entry.Kind == 1 || (held->ItemsID == entry.ItemsID && held->Kind == entry.Kind))) return false;
    bool hit = HitsAt(*this, entry, point, entry.ClickOnAlpha != 0);
    if (!hit && held != nullptr) {
      for (TPoint corner : HeldPoints(*held)) {
        if (HitsAt(*this, entry, corner, false)) {
          hit = true;
          break;
        }
      }
    }
    // The well's way on stays shut to a click until the lantern lights it.
    if (hit && entry.Enable == 0 && entry.ItemsID == "s1_5-s1_6" && CurrentSceneID(*this) == "s1_5")
      hit = held != nullptr && held->ItemsID == "Item_S1_FonarQuest";
    return hit;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ClickOnItem(" + entry.ItemsID + ")");
    return false;
  }
}
