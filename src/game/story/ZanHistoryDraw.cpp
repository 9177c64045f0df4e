// Drawing a history script: the pictures' moves, zooms and fades, advanced to the frame tick.
#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameServices.h"
#include "game/story/ZanHistory.h"
#include "game/story/ZanHistoryInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/PictureLimits.h"

namespace {

constexpr double SmallestZoom = 0.001;

// The share of an animation done at now, within [0, 1]; ended once its end lies before now or
// when its span is 0 or less.
double Progress(uint32_t start, uint32_t end, uint32_t now, bool& ended) {
  const auto span = static_cast<int32_t>(end - start);
  ended = span <= 0 || TickBefore(end, now);
  if (ended) return 1.0;
  const double f = static_cast<double>(static_cast<int32_t>(now - start)) / span;
  return std::clamp(f, 0.0, 1.0);
}

uint8_t AlphaByte(double alpha) { return static_cast<uint8_t>(std::clamp(RoundToInt32(alpha * 255), 0, 255)); }

}  // namespace

namespace history {

double ZoomAt(const tPict& pict, uint32_t now) {
  bool ended = false;
  const double f = Progress(pict.ZoomStart, pict.ZoomEnd, now, ended);
  return (1 - f) * pict.ZoomFrom + f * pict.ZoomTo;
}

bool ZoomedSize(const tPict& pict, double zoom, int32_t& width, int32_t& height) {
  if (!(zoom >= SmallestZoom)) return false;
  width = RoundToInt32(pict.Width * zoom);
  height = RoundToInt32(pict.Height * zoom);
  return plat::PictureSizeAllowed(width, height);
}

}  // namespace history

void TZanHistory::Draw(const std::string& target) {
  if (SurfaceEngine == nullptr) return;
  const uint32_t now = Now();
  TZanEffectLists* effects = FServices != nullptr ? FServices->EffectLists : nullptr;
  if (effects != nullptr && effects->GetEffectListIndexByName(history::DialogList) >= 0)
    effects->UpdateEffectList(history::DialogList, now);
  const int32_t targetIndex = SurfaceEngine->GetSurfaceIndexByName(target);
  for (tPict& pict : Pictures)
    if (pict.Visible) DrawPicture(pict, target, targetIndex, now);
}

// Zoom, move and fade run independently and together; effects take only the position.
void TZanHistory::DrawPicture(tPict& pict, const std::string& target, int32_t targetIndex, uint32_t now) {
  double dx = 0;
  double dy = 0;
  const bool zoomed = pict.Kind == 1 && pict.Zooming;
  const bool drawable = !zoomed || PrepareZoom(pict, now, dx, dy);
  bool ended = false;
  if (pict.Moving) {
    double f = Progress(pict.MoveStart, pict.MoveEnd, now, ended);
    if (ended) pict.Moving = false;
    if (pict.MoveMode == 1) f = std::sqrt(f);
    pict.X = (1 - f) * pict.MoveFromX + f * pict.MoveToX + dx;
    pict.Y = (1 - f) * pict.MoveFromY + f * pict.MoveToY + dy;
  }
  if (pict.Fading) {
    const double f = Progress(pict.FadeStart, pict.FadeEnd, now, ended);
    if (ended) {
      pict.Fading = false;
      if (pict.AlphaTo == 0) pict.Visible = false;
    }
    pict.Alpha = (1 - f) * pict.AlphaFrom + f * pict.AlphaTo;
  }
  if (!pict.Visible || !drawable) return;
  if (pict.Kind == 1) {
    const std::string& surface = zoomed ? pict.ZoomSurface : pict.Name;
    const uint8_t alpha = AlphaByte(pict.Alpha);
    if (pict.Moving || pict.SubPixel)
      SurfaceEngine->DrawReal(surface, target, pict.X, pict.Y, alpha, 0, 0, nullptr, true, 1);
    else
      SurfaceEngine->Draw(surface, target, RoundToInt32(pict.X), RoundToInt32(pict.Y), alpha, 0, 0, nullptr, true, 1);
    return;
  }
  TZanEffectLists* effects = FServices != nullptr ? FServices->EffectLists : nullptr;
  if (effects == nullptr || targetIndex < 0) return;
  const int32_t list = effects->GetEffectListIndexByName(history::DialogList);
  const int32_t index = list < 0 ? -1 : effects->GetEffectIndexInList(pict.Name, list);
  if (index < 0) return;
  effects->SetPositionForEffectFromList(pict.Name, history::DialogList, pict.X, pict.Y);
  effects->DrawEffectToSurface(*effects->EffectLists[static_cast<size_t>(list)].Effects[static_cast<size_t>(index)],
                               targetIndex, 0, 0);
}

// The zoom's surface keeps its planes while the zoomed size stands and is cleared as a new one
// would be; a size the engine cannot hold leaves the picture out of this frame.
bool TZanHistory::PrepareZoom(tPict& pict, uint32_t now, double& dx, double& dy) {
  bool ended = false;
  const double f = Progress(pict.ZoomStart, pict.ZoomEnd, now, ended);
  if (ended) pict.Zooming = false;
  const double z = (1 - f) * pict.ZoomFrom + f * pict.ZoomTo;
  int32_t width = 0;
  int32_t height = 0;
  if (!history::ZoomedSize(pict, z, width, height)) {
    if (!pict.ZoomRefusalLogged)
      LogEngine().AddWarning("TZanHistory.Draw - " + pict.Name + " cannot be zoomed to " + FloatToStr(z));
    pict.ZoomRefusalLogged = true;
    return false;
  }
  TZanSurface* surface = SurfaceEngine->FindSurface(pict.ZoomSurface);
  if (surface != nullptr && surface->Width == width && surface->Height == height && surface->HasAlpha()) {
    std::fill(surface->Pixels.begin(), surface->Pixels.end(), uint8_t{0});
    std::fill(surface->Alpha.begin(), surface->Alpha.end(), uint8_t{0});
  } else {
    if (surface != nullptr) SurfaceEngine->DeleteSurface(pict.ZoomSurface);
    SurfaceEngine->CreateSurface(pict.ZoomSurface, width, height, "", 0, true, 0);
  }
  SurfaceEngine->RotoZoomSurface(pict.Name, pict.ZoomSurface, 0, z, true, true);
  dx = (pict.Width * z - width) / 2;
  dy = (pict.Height * z - height) / 2;
  return true;
}
