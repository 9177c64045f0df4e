/*
 * Unit tests of small TGame helpers on a bare game: counting the hidden letters of a scene,
 * evaluating a cubic Bezier with round-half-to-even, logging a Bezier parameter far out of range,
 * and calling the empty hooks.
 */
#include <gtest/gtest.h>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"

TEST(TGame, GetCountVisibleLetterInSceneCountsHiddenLettersOfThatScene) {
  TGame game;
  const struct {
    int32_t Scene;
    uint8_t Hidden;
  } letters[] = {{2, 1}, {2, 0}, {2, 1}, {3, 1}, {0, 0}};
  for (const auto& l : letters) {
    TSceneLetter letter;
    letter.SceneIndex = l.Scene;
    letter.Hidden = l.Hidden;
    game.SceneLetters.push_back(letter);
  }
  const struct {
    int32_t Scene;
    int32_t Count;
  } cases[] = {{2, 2}, {3, 1}, {0, 0}, {5, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Scene);
    EXPECT_EQ(game.GetCountVisibleLetterInScene(c.Scene), c.Count);
  }
}

TEST(TGame, BezieEndsAndRoundingOfHalves) {
  TGame game;
  struct Case {
    TPoint P0, P1, P2, P3;
    double T;
    TPoint Expected;
  };
  const Case cases[] = {
      {{10, 20}, {100, -50}, {7, 9}, {300, 400}, 0.0, {10, 20}},
      {{10, 20}, {100, -50}, {7, 9}, {300, 400}, 1.0, {300, 400}},
      // At a half the point is (P0 + 3 P1 + 3 P2 + P3) / 8: 4/8 and 12/8 round to the even 0 and 2.
      {{4, 12}, {0, 0}, {0, 0}, {0, 0}, 0.5, {0, 2}},
      {{0, 0}, {8, 16}, {16, 0}, {8, -8}, 0.5, {10, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    TPoint result{-1, -1};
    // The argument order is P0, P1, T, P2, P3. In the last case at T = 0.5, X = (0 + 24 + 48 + 8)
    // / 8 = 10 and Y = (0 + 48 + 0 - 8) / 8 = 5.
    game.bezie(c.P0, c.P1, c.T, c.P2, c.P3, result);
    EXPECT_EQ(result, c.Expected);
  }
}

TEST(TGame, BezieOutOfRangeLogsAndGivesTheOrigin) {
  LogCapture log;
  TGame game;
  TPoint result{7, 7};
  // A parameter of 1000000 gives the origin and logs the value with two decimals.
  game.bezie({0, 0}, {0, 0}, 1000000.0, {0, 0}, {100, 100}, result);
  EXPECT_EQ(result, (TPoint{0, 0}));
  EXPECT_TRUE(log.Contains("TGame.bezie(1000000.00)"));
}

TEST(TGame, EmptyHooksChangeNothing) {
  LogCapture log;
  TGame game;
  game.State = game_state::MiniGame;
  game.TransitionHook();
  game.ShowHintInMiniGame();
  EXPECT_EQ(game.State, game_state::MiniGame);
  EXPECT_EQ(log.Log().HintsCount + log.Log().ErrorsCount, 0);
}
