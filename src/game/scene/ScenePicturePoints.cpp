/*
 * Picks random points on the visible pixels of a named picture and reads single alpha values. Both
 * functions find the surface by name through the services' surface engine when one is set, and
 * read alpha through AlphaAt. AlphaAt gives 0 for a missing surface or an outside pixel. On an
 * exception each function logs its call and returns what it has.
 */
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// The alpha plane stores each pixel's alpha three times.
uint8_t AlphaAt(const TZanSurface* surface, int32_t x, int32_t y) {
  if (surface == nullptr || !surface->HasAlpha() || x < 0 || y < 0 || x >= surface->Width || y >= surface->Height)
    return 0;
  // Only the first of the three copies is read. For example, pixel (2, 1) on a surface 10 wide
  // sits at (1*10+2)*3 = 36.
  return surface->Alpha[(static_cast<size_t>(y) * static_cast<size_t>(surface->Width) + static_cast<size_t>(x)) * 3];
}

const TZanSurface* FindSurface(const TGameServices& services, const std::string& name) {
  return services.SurfaceEngine ? services.SurfaceEngine->FindSurface(name) : nullptr;
}

}  // namespace

TPoints TGame::GeneatePointsInPicture(const std::string& picture, int32_t count, TPoint offset, const TRect& bounds) {
  constexpr int32_t triesPerPoint = 1001;
  TPoints points;
  try {
    // The surface is looked up once: nothing adds or deletes surfaces while the points are drawn.
    const TZanSurface* surface = FindSurface(Services, picture);
    const int32_t width = surface ? surface->Width : 0;
    const int32_t height = surface ? surface->Height : 0;
    while (count > 0) {
      bool found = false;
      for (int32_t tries = 0; tries < triesPerPoint && !found; ++tries) {
        const int32_t y = Random(height);
        const int32_t x = Random(width);
        // Bounds are tested in picture coordinates, before the offset is added. Without a surface
        // AlphaAt gives 0, so no try succeeds and the result is empty.
        found = PointInRect(bounds, {x, y}) && AlphaAt(surface, x, y) > 50;
        if (found) points.push_back(scene_file::WrapAdd({x, y}, offset));
      }
      // One point that is not found within its tries stops the search, so asking for 5 may return
      // 3.
      if (!found) break;
      --count;
    }
  } catch (const std::exception&) {
    // The points already found are still returned.
    LogEngine().AddError("TGame.GeneatePointsInPicture(" + picture + ")");
  }
  return points;
}

uint8_t TGame::GetAlphaFromSurf(const std::string& surfaceName, int32_t x, int32_t y) {
  try {
    return AlphaAt(FindSurface(Services, surfaceName), x, y);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.GetAlphaFromSurf(" + surfaceName + ", " + IntToStr(x) + ", " + IntToStr(y) + ")");
    return 0;
  }
}
