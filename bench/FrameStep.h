#pragma once

#include <cstdint>

// The step every frame benchmark advances its clock by: one frame of the game's 60 Hz.
inline constexpr uint32_t FrameMs = 16;
