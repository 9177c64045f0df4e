/*
 * Implements each IZanGraphic operation by forwarding to the surface engine that Engine points to,
 * or to the effect templates behind Effects. Drawing calls pass their target through TargetOf, so
 * an empty one lands on DefaultTarget. DrawEffect always uses DefaultTarget, and DrawWithAlpha
 * uses dest exactly as given. Several operations return early on an empty picture or effect name
 * without reaching the engine. Missing surfaces in DrawWithAlpha and an unknown effect in
 * SetResourceForEffect are logged here as warnings.
 */
#include "graphics/ZanInterfaceMethods.h"

#include <cstdint>

#include "core/ZanLogEngine.h"
#include "graphics/ZanEngineEffects.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// Turns an inclusive last column or row into a half-open end, so Right 9 gives 10. At INT32_MAX
// the value stays where it is, and such a rectangle loses its final column instead of overflowing
// a signed int.
int32_t OneBeyond(int32_t last) { return last == INT32_MAX ? last : last + 1; }

}  // namespace

void TZanInterfaceMethods::Draw(const std::string& src, int32_t x, int32_t y, const std::string& target,
                                uint8_t alpha, const TRect* srcRect, TColor tintColour, uint8_t tintAmount) {
  // An empty picture name draws nothing and never reaches the engine's lookup.
  if (src.empty()) return;
  Engine->Draw(src, TargetOf(target), x, y, alpha, tintColour, tintAmount, srcRect, UpdateCells, CellFlag);
}

void TZanInterfaceMethods::DrawRect(const TRect& rect, bool filled, const std::string& target, TColor colour,
                                    uint8_t alpha) {
  const std::string& dest = TargetOf(target);
  if (filled) {
    Engine->DrawRectangle(dest, &rect, colour, alpha);
    return;
  }
  // The four lines share their corners, so the path closes at (Left, Top). For rect {0,0,10,5},
  // the outline covers columns 0..10 and rows 0..5.
  Engine->DrawLine(dest, alpha, rect.Left, rect.Top, rect.Right, rect.Top, colour);
  Engine->DrawLine(dest, alpha, rect.Right, rect.Top, rect.Right, rect.Bottom, colour);
  Engine->DrawLine(dest, alpha, rect.Right, rect.Bottom, rect.Left, rect.Bottom, colour);
  Engine->DrawLine(dest, alpha, rect.Left, rect.Bottom, rect.Left, rect.Top, colour);
}

void TZanInterfaceMethods::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& target,
                                    TColor colour, uint8_t alpha) {
  Engine->DrawLine(TargetOf(target), alpha, x1, y1, x2, y2, colour);
}

void TZanInterfaceMethods::DrawChars(const std::string& picture, const TRects& rects, const TPoints& points,
                                     const std::string& target, TColor tintColour, uint8_t tintAmount,
                                     uint8_t alpha) {
  // If the rects and points counts differ, nothing is drawn at all; no matching prefix is drawn
  // either.
  if (picture.empty() || rects.empty() || rects.size() != points.size()) return;
  const std::string& dest = TargetOf(target);
  for (size_t i = 0; i < rects.size(); ++i) {
    // Glyph rectangles include their last column and row; blits take half-open ones. A font's
    // rectangle may end at the integer limit, where one more would overflow.
    const TRect source{rects[i].Left, rects[i].Top, OneBeyond(rects[i].Right), OneBeyond(rects[i].Bottom)};
    // Each glyph is a separate engine Draw with the same tint and alpha. For example, glyph
    // {10,0,17,11} becomes source {10,0,18,12}, an 8 x 12 block placed at points[i].
    Engine->Draw(picture, dest, points[i].X, points[i].Y, alpha, tintColour, tintAmount, &source, UpdateCells,
                 CellFlag);
  }
}

void TZanInterfaceMethods::GetPictureSize(const std::string& name, int32_t& width, int32_t& height) {
  const TZanSurface* surface = Engine->FindSurface(name);
  width = surface != nullptr ? surface->Width : 0;
  height = surface != nullptr ? surface->Height : 0;
}

void TZanInterfaceMethods::GetScreenSize(int32_t& width, int32_t& height) {
  width = Engine->ScreenWidth;
  height = Engine->ScreenHeight;
}

bool TZanInterfaceMethods::UpdateEffect(const std::string& name, plat::Tick now) {
  if (name.empty() || Effects == nullptr) return false;
  // Only a Finished result gives true; every other result from UpdateEffectIfFound gives false.
  return Effects->UpdateEffectIfFound(name, now) == TEffectUpdate::Finished;
}

void TZanInterfaceMethods::ReStartEffect(const std::string& name, plat::Tick now) {
  if (name.empty()) return;
  if (Effects != nullptr) Effects->ReStartEffect(name, now);
}

void TZanInterfaceMethods::DrawEffect(const std::string& name, int32_t x, int32_t y) {
  if (name.empty()) return;
  // IZanGraphic's DrawEffect has no target parameter, so effects always draw onto DefaultTarget.
  if (Effects != nullptr) Effects->DrawEffect(name, DefaultTarget, x, y);
}

void TZanInterfaceMethods::DrawCorners(const std::string& src, int32_t x, int32_t y, int32_t width, int32_t height,
                                       const std::string& target, uint8_t alpha, TColor tintColour,
                                       uint8_t tintAmount) {
  if (src.empty()) return;
  Engine->DrawCorners(src, TargetOf(target), x, y, width, height, alpha, tintColour, tintAmount, UpdateCells,
                      CellFlag);
}

void TZanInterfaceMethods::CreateSurface(const std::string& name, int32_t width, int32_t height,
                                         const std::string& sourceName, int32_t kind, bool withAlpha,
                                         uint8_t alphaFill) {
  // Deleting first turns this into a replace, because the engine's CreateSurface refuses and logs
  // an existing name. If the new size is then refused, the old surface is already gone.
  Engine->DeleteSurface(name);
  Engine->CreateSurface(name, width, height, sourceName, kind, withAlpha, alphaFill);
}

void TZanInterfaceMethods::DrawWithAlpha(const std::string& src, const std::string& dest, int32_t x, int32_t y,
                                         uint8_t alpha, TColor tintColour, uint8_t tintAmount) {
  // With one alpha plane missing, the swaps would leave colour where alpha belongs.
  const TZanSurface* from = Engine->FindSurface(src);
  const TZanSurface* onto = Engine->FindSurface(dest);
  if (from == nullptr || onto == nullptr || !from->HasAlpha() || !onto->HasAlpha()) {
    LogEngine().AddWarning("TZanInterfaceMethods.DrawWithAlpha(" + src + "," + dest +
                           ") - Surface does not exists or has no alpha channel!");
    return;
  }
  // With both planes swapped, the flat copy writes src's alpha into dest's alpha plane under the
  // picture. The second pair of swaps must come before Draw, or the blend would read alpha bytes
  // as colour.
  Engine->SwapAlphaChannel(src);
  Engine->SwapAlphaChannel(dest);
  Engine->DrawFlat(src, dest, x, y, nullptr, true, 1);
  Engine->SwapAlphaChannel(src);
  Engine->SwapAlphaChannel(dest);
  Engine->Draw(src, dest, x, y, alpha, tintColour, tintAmount, nullptr, true, 1);
}

void TZanInterfaceMethods::SetResourceForEffect(const std::string& effectName, const std::string& key,
                                                const std::string& resource) {
  // Both a null Effects and a false return from SetResourceForTemplate end in the same warning.
  if (Effects != nullptr && Effects->SetResourceForTemplate(effectName, key, resource)) return;
  LogEngine().AddWarning("TZanInterfaceMethods.SetResourceForEffect(" + effectName + "," + key + "," + resource +
                         ") - Effect does not exists!");
}
