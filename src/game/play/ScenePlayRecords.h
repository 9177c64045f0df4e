// Scene play's records: captions and message windows waiting for their time. Plain values
// owned by TGame.
#pragma once

#include <cstdint>
#include <string>

// A caption or message window that fires when its due time passes.
struct TDelayedCaption {
  uint32_t DueAt = 0;  // tick
  int32_t Duration = 0;  // ms
  int32_t X = 0;  // centre
  int32_t Y = 0;  // top
  std::u16string Text;
  uint8_t Kind = 0;  // 10 message window mode 1, 11 mode 2, else the caption style
  int32_t Width = 0;
};
