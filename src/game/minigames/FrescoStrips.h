// The moving strips of the fresco window and the small fresco.
#pragma once

#include <cstdint>
#include <string>

#include "game/MainGame.h"

namespace minigame {

// Cuts column x of picture (width wide, the picture's height high) into a surface of its own,
// name, with the picture's alpha, and gives the strip a random phase, speed and direction.
TFreskaStrip CutFrescoStrip(TGame& game, const std::string& picture, const std::string& name, int32_t x, int32_t width,
                            int32_t height, plat::Tick now);
// One movement step of a strip to now: Offset moves by Direction x Speed x elapsed / divisor and
// turns back at +-limit. The elapsed time is the wrap-safe difference of the ticks.
void StepFrescoStrip(TFreskaStrip& strip, plat::Tick now, double divisor, double limit);

}  // namespace minigame
