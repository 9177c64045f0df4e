// Puzzle3, the rotating plates of s4_4: seven plates turned in steps of 15 degrees back into
// their places, then a panel that rises over the button which switches the laser off.
#include <exception>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

constexpr double StepDeg = 15;

}  // namespace

void TGame::RenderPuzzle3Plate(TPuzzle3Plate& plate) {
  if (Services.SurfaceEngine == nullptr) return;
  TZanSurfaceEngine& surfaces = *Services.SurfaceEngine;
  surfaces.FillSurfaceByValue(plate.RotatedName, 0);
  surfaces.FillAlphaChannelByValue(plate.RotatedName, 0, nullptr);
  surfaces.RotateSurface(plate.Picture, plate.RotatedName, plate.Step * StepDeg, true, true);
}
