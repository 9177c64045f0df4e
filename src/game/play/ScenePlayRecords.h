// Scene play's records: captions and message windows waiting for their time. Plain values
// owned by TGame.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Tick.h"

// A caption or message window that fires when its due time passes.
struct TDelayedCaption {
  plat::Tick DueAt;  // fires on the first frame after it
  int32_t Duration = 0;  // ms
  int32_t X = 0;  // centre
  int32_t Y = 0;  // top
  std::u16string Text;
  uint8_t Kind = 0;  // 10 message window mode 1, 11 mode 2, else the caption style
  int32_t Width = 0;
  // The game state whose window the message speaks of (the scroll, a puzzle's rules); when the
  // player has left it before the message is due, the message goes with it. 0: any state.
  uint8_t ShownIn = 0;

  bool OpensMessageWindow() const { return Kind == 10 || Kind == 11; }
};
