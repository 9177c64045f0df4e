#include "game/minigames/FrescoStrips.h"

#include "core/Random.h"
#include "game/MainGameInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"

namespace minigame {

TFreskaStrip CutFrescoStrip(TGame& game, const std::string& picture, const std::string& name, int32_t x, int32_t width,
                            int32_t height, plat::Tick now) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  if (surfaces.GetSurfaceIndexByName(name) >= 0) surfaces.DeleteSurface(name);
  surfaces.CreateSurface(name, width, height, "", 0, true, 0);
  const TRect column{x, 0, x + width, height};
  surfaces.Draw(picture, name, 0, 0, 255, 0, 0, &column, false, 0);
  surfaces.CopyAlphaChannel(picture, name, 0, 0, &column);
  TFreskaStrip strip;
  strip.Name = name;
  strip.X = x;
  // Drawn in this order from the one generator, so a seeded start repeats.
  strip.LastTime = static_cast<double>((now + -int64_t{Random(1000)}).Ms());
  strip.Speed = (Random(2) + 1) * 5;
  strip.Direction = Random(2) * 2 - 1;
  strip.Width = width;
  strip.Height = height;
  return strip;
}

void StepFrescoStrip(TFreskaStrip& strip, plat::Tick now, double divisor, double limit) {
  // LastTime may have been pushed past the wrap by a pause shift: reduce it to a tick first.
  const auto last = static_cast<uint32_t>(static_cast<int64_t>(strip.LastTime));
  const int32_t elapsed = plat::TimeSince(now, plat::Tick(last));
  strip.Offset += strip.Direction * strip.Speed * elapsed / divisor;
  strip.LastTime = now.Ms();
  if (strip.Offset > limit) {
    strip.Offset = limit;
    strip.Direction = -strip.Direction;
  } else if (strip.Offset < -limit) {
    strip.Offset = -limit;
    strip.Direction = -strip.Direction;
  }
}

}  // namespace minigame
