// The colour type shared by the surface engine, its drawing interface and the widgets.
#pragma once

#include <cstdint>

// Red in the low byte, then green, then blue; the fourth byte is ignored.
using TColor = uint32_t;
