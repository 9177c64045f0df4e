// The small fresco of s2_4: the scene's own fresco in strips that stand in a random pose after
// each entry and drift while SmallFresco is set. The scene drawing draws the strips.
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/minigames/FrescoStrips.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

constexpr int32_t StripWidth = 19;
constexpr double Swing = 10;
constexpr double StepDivisor = 500;  // speed 5 moves 10 pixels a second

}  // namespace

void TGame::StartFreskaSmall() {
  try {
    IGameShell& shell = RequireShell(*this);
    const plat::Tick now = shell.FrameTime();
    SmallFrescoPicture = "s2_Mosaik1_1.png";
    shell.LoadSurfFromFileOrFileFolder(SmallFrescoPicture, "");
    TPoint size;
    RequireSurfaces(*this).GetSurfaceSize(SmallFrescoPicture, size);
    SmallFrescoWidth = size.X;
    SmallFrescoHeight = size.Y;
    SmallFrescoX = 500;
    SmallFrescoY = 220;
    SmallFrescoStripWidth = StripWidth;
    SmallFrescoStrips.clear();
    for (int32_t x = 0, i = 0; x < SmallFrescoWidth; x += StripWidth, ++i)
      SmallFrescoStrips.push_back(CutFrescoStrip(*this, SmallFrescoPicture, "FreskaSmall_" + IntToStr(i), x,
                                                 StripWidth, SmallFrescoHeight, now));
    // One step from the random phases gives the still pose of this visit.
    SmallFresco = 1;
    TickFreskaSmall(now);
    SmallFresco = 0;
  } catch (...) {
    LogEngine().AddError("TGame.StartFreskaSmall");
  }
}

void TGame::TickFreskaSmall(plat::Tick now) {
  try {
    if (SmallFresco == 0) return;
    for (TFreskaStrip& strip : SmallFrescoStrips) StepFrescoStrip(strip, now, StepDivisor, Swing);
  } catch (...) {
    LogEngine().AddError("TGame.TickFreskaSmall(" + UIntToStr(now.Ms()) + ")");
  }
}
