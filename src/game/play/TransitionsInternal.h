// The transitions' shared part: the close-up and the hidden-object entry a transition opens.
// Only the transitions' files include it.
#pragma once

#include <cstdint>

#include "game/MainGame.h"

namespace transitions {

void OpenPictureCloseUp(TGame& game, int32_t target, plat::Tick now);
// Enters the hidden-object scene target through transition, with its shadow picture and, on
// the first visit, its silhouette pieces made.
void EnterHiddenObjectScene(TGame& game, const TLevelItem& transition, int32_t target, plat::Tick now);

}  // namespace transitions
