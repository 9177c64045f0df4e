/*
 * Checks the whole-game hint search and the route search it relies on, using scene graphs built
 * from lists of transitions. Graph turns each row into scenes g0, g1, ... whose transitions are
 * side-by-side squares and whose target scenes hold an item. HintInAllScenes asks for a hint from
 * scene 0 under a fixed random seed. The table test expects the transition toward the nearest
 * scene holding an item. The last test compares FindPathBetweenScenes with RecursivePath, a
 * depth-first search, on random graphs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"

namespace {

// A transition: its target scene ("g" + number, or any name) and whether a mini-game starts on it.
struct Way {
  std::string To;
  // An empty name means no mini-game; RecursivePath follows only transitions whose StartMiniGame
  // is empty.
  const char* MiniGame = "";
  bool Visible = true;
};

// Scenes "g0", "g1", ... with the given transitions in entry order; scenes listed in targets
// hold an item to collect. Transition k of a scene has its outline around (10 k + 5, 5).
void Graph(TGame& game, const std::vector<std::vector<Way>>& ways, const std::vector<int32_t>& targets) {
  for (size_t s = 0; s < ways.size(); ++s) {
    TScene scene;
    scene.ID = "g" + std::to_string(s);
    for (size_t k = 0; k < ways[s].size(); ++k) {
      TLevelItem e;
      e.Kind = 3;
      e.ItemsID = scene.ID + "-" + ways[s][k].To;
      e.SceneID = ways[s][k].To;
      e.StartMiniGame = ways[s][k].MiniGame;
      e.Visible = ways[s][k].Visible ? 1 : 0;
      e.Enable = 1;
      // Transition k spans x from 10k to 10k + 10, so its centre (10k + 5, 5) is the point the
      // tests expect for entry k.
      const int32_t x = static_cast<int32_t>(10 * k);
      e.Poligon1 = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}};
      scene.Items.push_back(e);
    }
    // The item goes after the transitions, so transition indices stay equal to k in target scenes
    // too.
    if (std::find(targets.begin(), targets.end(), static_cast<int32_t>(s)) != targets.end()) {
      TLevelItem item;
      item.Kind = 1;
      item.ItemsID = "Item_" + scene.ID;
      item.Visible = 1;
      item.Enable = 1;
      scene.Items.push_back(item);
    }
    game.Scenes.push_back(std::move(scene));
  }
}

// The route search as a plain recursion over every simple route, for comparison.
int32_t RecursivePath(const TGame& game, int32_t from, int32_t to, TIntegers path) {
  // A transition to a missing scene resolves to -1 through GetSceneByID, and that branch ends
  // here.
  if (from < 0) return -1;
  const TLevelItems& items = game.Scenes[static_cast<size_t>(from)].Items;
  const auto plain = [](const TLevelItem& e) {
    return e.Kind == 3 && e.Visible != 0 && e.Enable != 0 && e.StartMiniGame.empty();
  };
  // A direct transition to the goal wins before any deeper route is tried; with to below zero
  // nothing matches.
  for (size_t i = 0; i < items.size(); ++i)
    if (plain(items[i]) && to >= 0 && game.GetSceneByID(items[i].SceneID) == to) return static_cast<int32_t>(i);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!plain(items[i])) continue;
    const int32_t target = game.GetSceneByID(items[i].SceneID);
    // Skipping the scene itself and scenes already on the route keeps the recursion finite on
    // cycles; path is a by-value copy, so each branch pushes and pops its own.
    if (target == from || std::find(path.begin(), path.end(), target) != path.end()) continue;
    path.push_back(target);
    // Answers the first transition in entry order from which any route exists, not the one on the
    // shortest route.
    if (RecursivePath(game, target, to, path) >= 0) return static_cast<int32_t>(i);
    path.pop_back();
  }
  return -1;
}

struct Found {
  int32_t Result = 0;
  int32_t Entry = -1;
  TPoint Point;
};

Found HintInAllScenes(TGame& game) {
  // A fixed seed makes any random choice inside the hint search repeat from run to run.
  TRandSeedScope seed(5);
  // Entry 42 and point (7, 7) are preset so a test can see that a call answering 0 leaves both
  // untouched.
  Found f{0, 42, {7, 7}};
  f.Result = game.GetItemForHintInAllScnes(0, f.Entry, f.Point);
  return f;
}

}  // namespace

TEST(TGame_GetItemForHintInAllScnes, GivesTheTransitionTowardTheNearestSceneWithATarget) {
  struct Row {
    const char* Name;
    std::vector<std::vector<Way>> Ways;
    std::vector<int32_t> Targets;
    int32_t Entry;  // -1: nothing found
  };
  // In "the nearer of two", g2 is one step away through entry 1 while g3 is two steps through
  // entry 0, so entry 1 wins although entry 0 is walked first; in the missing-target row, entry 0
  // leads nowhere and entry 1 reaches g1.
  const Row rows[] = {
      {"a tree", {{{"g1"}, {"g2"}}, {{"g3"}}, {{"g4"}}, {}, {}}, {4}, 1},
      {"a cycle", {{{"g1"}}, {{"g2"}}, {{"g0"}}}, {2}, 0},
      {"the nearer of two, reached later", {{{"g1"}, {"g2"}}, {{"g3"}}, {}, {}}, {2, 3}, 1},
      {"two at equal depth: the first walked", {{{"g1"}, {"g2"}}, {{"g3"}}, {{"g4"}}, {}, {}}, {3, 4}, 0},
      {"no mini-game transition is followed", {{{"g1", "Lift"}, {"g2"}}, {}, {}}, {1}, -1},
      {"nor a hidden one", {{{"g1", "", false}}, {}}, {1}, -1},
      {"a dead end", {{}, {}}, {1}, -1},
      {"a target scene that does not exist", {{{"nowhere"}, {"g1"}}, {}}, {1}, 1},
      {"the current scene itself is no target", {{{"g1"}}, {{"g0"}}}, {0}, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TGame game;
    Graph(game, row.Ways, row.Targets);
    LogCapture log;
    const Found f = HintInAllScenes(game);
    if (row.Entry < 0) {
      EXPECT_EQ(f.Result, 0);
      EXPECT_EQ(f.Entry, 42);
      EXPECT_EQ(f.Point, TPoint({7, 7}));
    } else {
      EXPECT_EQ(f.Result, 1);
      EXPECT_EQ(f.Entry, row.Entry);
      EXPECT_EQ(f.Point, TPoint({10 * row.Entry + 5, 5}));
    }
    // No row, not even the one with a transition to a missing scene, may log an error.
    EXPECT_EQ(log.Log().ErrorsCount, 0);
  }
}

TEST(TGame_GetItemForHintInAllScnes, AnOpenCloseUpAnswersForEveryScene) {
  // The box close-up with only the key held answers 0 wherever it is asked.
  TGame game;
  Graph(game, {{{"g1"}}, {}}, {1});
  game.CloseUpOpen = 1;
  game.CloseUpKind = 8;
  TLevelItem key;
  key.ItemsID = "Item_S0_Key";
  key.Kind = 1;
  // The inventory holds the local key's address, so the key must outlive both hint calls.
  game.Player.Items.push_back(&key);
  EXPECT_EQ(HintInAllScenes(game).Result, 0);
  game.Player.Items.clear();  // now the box itself is the answer, in every scene
  const Found f = HintInAllScenes(game);
  EXPECT_EQ(f.Result, 1);
  EXPECT_EQ(f.Entry, 0);
}

TEST(TGame_FindPathBetweenScenes, LogsATransitionToAMissingSceneAndTriesTheNext) {
  TGame game;
  Graph(game, {{{"nowhere"}, {"g1"}}, {{"g2"}}, {}}, {});
  LogCapture log;
  // Entry 0 leads to a missing scene, which is logged by its ID, and entry 1 then reaches g2
  // through g1.
  EXPECT_EQ(game.FindPathBetweenScenes(0, 2, {0}), 1);
  EXPECT_TRUE(log.Contains("TGame.FindPathBetweenScenes(nowhere, g2)"));
  // A start index beyond the three scenes is logged by its number and answers -1.
  EXPECT_EQ(game.FindPathBetweenScenes(5, 2, {0}), -1);
  EXPECT_TRUE(log.Contains("TGame.FindPathBetweenScenes(5, g2)"));
}

TEST(TGame_FindPathBetweenScenes, FindsWhatTheRecursionOverEveryRouteFinds) {
  std::mt19937 random(2024);
  const auto below = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
  LogCapture log;  // missing scenes are logged
  int32_t found = 0;
  for (int32_t graph = 0; graph < 400; ++graph) {
    // Two to eight scenes, each with zero to four transitions; about one target in twelve is
    // missing, one transition in eight starts a mini-game and one in ten is hidden.
    const int32_t n = 2 + below(7);
    std::vector<std::vector<Way>> ways(static_cast<size_t>(n));
    for (auto& scene : ways) {
      const int32_t count = below(5);
      for (int32_t k = 0; k < count; ++k) {
        Way way;
        way.To = below(12) == 0 ? "nowhere" : "g" + std::to_string(below(n));
        way.MiniGame = below(8) == 0 ? "HO" : "";
        way.Visible = below(10) != 0;
        scene.push_back(way);
      }
    }
    TGame game;
    Graph(game, ways, {});
    for (int32_t pair = 0; pair < 4; ++pair) {
      const int32_t from = below(n);
      const int32_t to = below(n);
      TIntegers path{from};
      // A third of the queries start with an extra scene already on the route, which both searches
      // must skip.
      if (below(3) == 0) path.push_back(below(n));
      SCOPED_TRACE("graph " + std::to_string(graph) + " from " + std::to_string(from) + " to " + std::to_string(to));
      const int32_t expected = RecursivePath(game, from, to, path);
      // ASSERT stops at the first mismatch, and the trace names the graph and pair to replay.
      ASSERT_EQ(game.FindPathBetweenScenes(from, to, path), expected);
      found += expected >= 0 ? 1 : 0;
    }
  }
  // Of the 1600 queries, more than 400 must have a route.
  EXPECT_GT(found, 400);  // the graphs are varied enough to have routes as well as none
}
