// Drawing a history script: the pictures' moves, zooms and fades, advanced to the frame tick.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameServices.h"
#include "game/story/ZanHistory.h"
#include "game/story/ZanHistoryInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/PictureLimits.h"
#include "platform/Tick.h"

namespace {

constexpr double SmallestZoom = 0.001;

// The share of an animation done at now, within [0, 1]; ended once its end lies before now or
// when its span is 0 or less.
double Progress(plat::Tick start, plat::Tick end, plat::Tick now, bool& ended) {
  ended = !plat::EarlierThan(start, end) || plat::EarlierThan(end, now);
  return ended ? 1.0 : std::clamp(plat::Progress(start, end, now), 0.0, 1.0);
}

uint8_t AlphaByte(double alpha) { return static_cast<uint8_t>(std::clamp(RoundToInt32(alpha * 255), 0, 255)); }

// The zoom's surface at the zoomed size with an alpha plane, or nullptr when the engine refused it.
// A new one is made at the largest size its zoom reaches and brought down to this frame's, so a
// growing zoom resizes within the memory it already holds.
TZanSurface* ZoomSurfaceOfSize(TZanSurfaceEngine& engine, const tPict& pict, int32_t width, int32_t height) {
  const std::string& name = pict.ZoomSurface;
  TZanSurface* surface = engine.FindSurface(name);
  if (surface != nullptr && !surface->HasAlpha()) {
    engine.DeleteSurface(name);
    surface = nullptr;
  }
  if (surface == nullptr) {
    int32_t largestWidth = 0;
    int32_t largestHeight = 0;
    if (!history::ZoomedSize(pict, std::max(pict.ZoomFrom, pict.ZoomTo), largestWidth, largestHeight) ||
        largestWidth < width || largestHeight < height) {
      largestWidth = width;
      largestHeight = height;
    }
    engine.CreateSurface(name, largestWidth, largestHeight, "", 0, true, 0);
    surface = engine.FindSurface(name);
  }
  if (surface != nullptr && (surface->Width != width || surface->Height != height))
    engine.ResizeSurface(name, width, height);
  return engine.FindSurface(name);
}

// The part of a width x height picture that the frame's blit of pict reads on screen; false
// when nothing of it lands there.
bool LandingPart(const TZanSurfaceEngine& engine, const TZanSurface& screen, const tPict& pict, bool real,
                 int32_t width, int32_t height, TRect& part) {
  if (real) {
    TRealBlitClip clip;
    if (!ClipBlitRectReal(pict.X, pict.Y, nullptr, width, height, screen.Width, screen.Height, engine.ScreenWidth,
                          engine.ScreenHeight, clip))
      return false;
    part = clip.Src;
    return true;
  }
  TBlitClip clip;
  if (!ClipBlitRect(RoundToInt32(pict.X), RoundToInt32(pict.Y), nullptr, width, height, screen.Width, screen.Height,
                    clip))
    return false;
  part = clip.Src;
  return true;
}

void ClearPart(TZanSurface& surface, const TRect& part) {
  const size_t rowBytes = static_cast<size_t>(part.Right - part.Left) * 3;
  for (int32_t y = part.Top; y < part.Bottom; ++y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(surface.Width) + static_cast<size_t>(part.Left)) * 3;
    std::memset(surface.Pixels.data() + at, 0, rowBytes);
    std::memset(surface.Alpha.data() + at, 0, rowBytes);
  }
}

}  // namespace

namespace history {

double ZoomAt(const tPict& pict, plat::Tick now) {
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
  const plat::Tick now = Now();
  TZanEffectLists* effects = FServices != nullptr ? FServices->EffectLists : nullptr;
  if (effects != nullptr && effects->GetEffectListIndexByName(history::DialogList) >= 0)
    effects->UpdateEffectList(history::DialogList, now);
  const int32_t targetIndex = SurfaceEngine->GetSurfaceIndexByName(target);
  for (tPict& pict : Pictures)
    if (pict.Visible) DrawPicture(pict, target, targetIndex, now);
}

// Zoom, move and fade run independently and together; effects take only the position.
void TZanHistory::DrawPicture(tPict& pict, const std::string& target, int32_t targetIndex, plat::Tick now) {
  const bool zoomed = pict.Kind == 1 && pict.Zooming;
  double z = 1;
  int32_t zoomWidth = 0;
  int32_t zoomHeight = 0;
  const bool drawable = !zoomed || PrepareZoom(pict, now, z, zoomWidth, zoomHeight);
  bool ended = false;
  if (pict.Moving) {
    double f = Progress(pict.MoveStart, pict.MoveEnd, now, ended);
    if (ended) pict.Moving = false;
    if (pict.MoveMode == 1) f = std::sqrt(f);
    const double dx = zoomed ? (pict.Width * z - zoomWidth) / 2 : 0;
    const double dy = zoomed ? (pict.Height * z - zoomHeight) / 2 : 0;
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
    const uint8_t alpha = AlphaByte(pict.Alpha);
    const bool real = pict.Moving || pict.SubPixel;
    if (zoomed && alpha > 0) RenderZoom(pict, z, zoomWidth, zoomHeight, target, real);
    const std::string& surface = zoomed ? pict.ZoomSurface : pict.Name;
    if (real)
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

// The zoom of this frame and its size; a size the engine cannot hold leaves the picture out of
// this frame, logged once for the action.
bool TZanHistory::PrepareZoom(tPict& pict, plat::Tick now, double& z, int32_t& width, int32_t& height) {
  bool ended = false;
  const double f = Progress(pict.ZoomStart, pict.ZoomEnd, now, ended);
  if (ended) pict.Zooming = false;
  z = (1 - f) * pict.ZoomFrom + f * pict.ZoomTo;
  if (history::ZoomedSize(pict, z, width, height)) return true;
  if (!pict.ZoomRefusalLogged)
    LogEngine().AddWarning("TZanHistory.Draw - " + pict.Name + " cannot be zoomed to " + FloatToStr(z));
  pict.ZoomRefusalLogged = true;
  return false;
}

// Of the zoomed picture only the part the frame's blit reads from it is rendered, cleared first
// as a new surface would be: at twice the size three quarters of it lie off the screen. The
// surface keeps the zoomed size, resized in place, so a zoom stops allocating once it has been
// at its largest.
void TZanHistory::RenderZoom(const tPict& pict, double z, int32_t width, int32_t height, const std::string& target,
                             bool real) {
  TZanSurface* zoom = ZoomSurfaceOfSize(*SurfaceEngine, pict, width, height);
  const TZanSurface* screen = SurfaceEngine->FindSurface(target);
  TRect part;
  if (zoom == nullptr || screen == nullptr || !LandingPart(*SurfaceEngine, *screen, pict, real, width, height, part))
    return;
  ClearPart(*zoom, part);
  SurfaceEngine->RotoZoomSurfacePart(pict.Name, pict.ZoomSurface, 0, z, true, true, &part);
}
