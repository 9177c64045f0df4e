/*
 * Checks the integer and real-valued blit clipping helpers against tables of positions. Each case
 * states whether anything is drawn and, if so, the cut source rectangle and the clamped
 * destination position. For the real-valued helper, the tables also check that the fraction of a
 * position pushed back onto the screen is kept.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "graphics/ZanSurfaceEngine.h"

namespace {

// Formats a rectangle as (Left,Top,Right,Bottom) so that a failed rectangle comparison prints its
// edges.
std::string Show(const TRect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

}  // namespace

TEST(ClipBlitRect, CutsTheSourceToBothSurfaces) {
  // Source 100 x 50 onto a 200 x 100 destination.
  const TRect beyond{-5, -5, 120, 60}, empty{10, 10, 10, 20}, pastRight{100, 0, 120, 10}, part{20, 10, 60, 30};
  // One row per position: Src is an optional source rectangle, Rect the expected cut source, and
  // OutX and OutY where the cut piece lands. For part {20,10,60,30} at X = -30, the 30 columns
  // left of the destination are dropped, leaving {50,10,60,30} at X 0. At X = 195 only 200 - 195 =
  // 5 columns fit.
  const struct {
    int32_t X, Y;
    const TRect* Src;
    bool Draws;
    TRect Rect;
    int32_t OutX, OutY;
  } cases[] = {
      {-10, 0, nullptr, true, {10, 0, 100, 50}, 0, 0},
      {195, 0, nullptr, true, {0, 0, 5, 50}, 195, 0},
      {0, -20, nullptr, true, {0, 20, 100, 50}, 0, 0},
      {-10, 90, nullptr, true, {10, 0, 100, 10}, 0, 90},
      {0, 0, &beyond, true, {0, 0, 100, 50}, 0, 0},
      {-30, 80, &part, true, {50, 10, 60, 30}, 0, 80},
      {200, 0, nullptr, false, {}, 0, 0},
      {0, 100, nullptr, false, {}, 0, 0},
      {-100, 0, nullptr, false, {}, 0, 0},
      {0, -50, nullptr, false, {}, 0, 0},
      {0, 0, &empty, false, {}, 0, 0},
      {0, 0, &pastRight, false, {}, 0, 0},
      {std::numeric_limits<int32_t>::min(), 0, nullptr, false, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.X) + "," + std::to_string(c.Y));
    TBlitClip clip;
    // ASSERT stops at the first wrong verdict, and the clip is compared only for cases that draw.
    ASSERT_EQ(ClipBlitRect(c.X, c.Y, c.Src, 100, 50, 200, 100, clip), c.Draws);
    if (!c.Draws) continue;
    EXPECT_EQ(clip.Src, c.Rect) << Show(clip.Src);
    EXPECT_EQ(clip.X, c.OutX);
    EXPECT_EQ(clip.Y, c.OutY);
  }
}

TEST(ClipBlitRectReal, TestsThePositionAgainstTheScreenAndKeepsTheFraction) {
  // Source 100 x 50 onto a 1600 x 1200 destination; the logical screen is 800 x 600.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    double X, Y;
    int32_t DestW;
    bool Draws;
    TRect Rect;
    int32_t Xi, Yi;
    double X2, Y2;
  } cases[] = {
      {10.5, 3.25, 1600, true, {0, 0, 100, 50}, 10, 3, 10.5, 3.25},
      {-0.25, 0, 1600, true, {1, 0, 100, 50}, 0, 0, 0.75, 0},
      {-2.0, 0, 1600, true, {3, 0, 100, 50}, 0, 0, 1.0, 0},
      {0, -1.5, 1600, true, {0, 2, 100, 50}, 0, 0, 0, 0.5},
      {-98.5, 0, 1600, true, {99, 0, 100, 50}, 0, 0, 0.5, 0},
      {750, 0, 800, true, {0, 0, 50, 50}, 750, 0, 750, 0},
      {900, 0, 1600, false, {}, 0, 0, 0, 0},
      {0, 600, 1600, false, {}, 0, 0, 0, 0},
      {-99.5, 0, 1600, false, {}, 0, 0, 0, 0},
      {nan, 0, 1600, false, {}, 0, 0, 0, 0},
      {0, -inf, 1600, false, {}, 0, 0, 0, 0},
      {-1e12, 0, 1600, false, {}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.X) + "," + std::to_string(c.Y));
    TRealBlitClip clip;
    ASSERT_EQ(ClipBlitRectReal(c.X, c.Y, nullptr, 100, 50, c.DestW, 1200, 800, 600, clip), c.Draws);
    if (!c.Draws) continue;
    EXPECT_EQ(clip.Src, c.Rect) << Show(clip.Src);
    EXPECT_EQ(clip.Xi, c.Xi);
    EXPECT_EQ(clip.Yi, c.Yi);
    EXPECT_DOUBLE_EQ(clip.X2, c.X2);
    EXPECT_DOUBLE_EQ(clip.Y2, c.Y2);
  }
}

TEST(ClipBlitRectReal, CutsTheSourceRectangleToTheSource) {
  const TRect beyond{-5, 10, 500, 40};
  TRealBlitClip clip;
  ASSERT_TRUE(ClipBlitRectReal(5, 5, &beyond, 100, 50, 800, 600, 800, 600, clip));
  EXPECT_EQ(clip.Src, (TRect{0, 10, 100, 40}));
}
