// Helpers the story player's files share; no other folder includes this.
#pragma once

#include <cstdint>

#include "game/story/ZanHistory.h"

namespace history {

// Command codes of tAction.Code.
constexpr uint8_t CodeShow = 1;
constexpr uint8_t CodeHide = 2;
constexpr uint8_t CodeText = 3;
constexpr uint8_t CodeTextPlace = 4;
constexpr uint8_t CodeMove = 5;
constexpr uint8_t CodeSize = 6;
constexpr uint8_t CodeAlpha = 7;
constexpr uint8_t CodeWait = 8;
constexpr uint8_t CodeNewPicture = 9;
constexpr uint8_t CodePlay = 10;
constexpr uint8_t CodeBringToFront = 11;
constexpr uint8_t CodeHideText = 12;

// A Move coordinate "*": the picture's current position.
constexpr int32_t CurrentPosition = -1;

constexpr const char* DialogList = "Dialog";
constexpr const char* TextLabel = "WDialog_LDialog1";

// The zoom factor of pict's running zoom at now; a zoom whose span is 0 or less has ended.
double ZoomAt(const tPict& pict, plat::Tick now);
// The zoomed picture's size; false, drawing nothing, below one pixel, beyond the largest
// picture the engine holds, or for a factor under 0.001.
bool ZoomedSize(const tPict& pict, double zoom, int32_t& width, int32_t& height);

}  // namespace history
