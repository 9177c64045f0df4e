// The hint search over other scenes: a walk over the plain transitions to the nearest scene
// with a target, and the transition of the current scene that starts a route there.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/play/HintInternal.h"

using namespace hint_internal;

namespace {

bool Contains(const TIntegers& list, int32_t value) { return std::find(list.begin(), list.end(), value) != list.end(); }

const TScene& SceneAt(const TGame& game, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= game.Scenes.size()) throw std::out_of_range("scene");
  return game.Scenes[static_cast<size_t>(index)];
}

std::string SceneName(const TGame& game, int32_t index) {
  const bool known = index >= 0 && static_cast<size_t>(index) < game.Scenes.size();
  return known ? game.Scenes[static_cast<size_t>(index)].ID : IntToStr(index);
}

// The scene each plain transition of each scene leads to, -1 for a target that names no scene;
// one entry per transition, so a route search asks GetSceneByID once per transition.
struct TSceneGraph {
  std::vector<std::vector<int32_t>> Targets;

  explicit TSceneGraph(const TGame& game) : Targets(game.Scenes.size()) {
    for (size_t s = 0; s < game.Scenes.size(); ++s)
      for (const TLevelItem& e : game.Scenes[s].Items)
        if (PlainTransition(e)) Targets[s].push_back(game.GetSceneByID(e.SceneID));
  }

  // Whether to is reached from start through scenes not marked; marks what it passes.
  bool Reaches(int32_t start, int32_t to, std::vector<uint8_t>& marked) const {
    std::vector<int32_t> pending{start};
    while (!pending.empty()) {
      const int32_t scene = pending.back();
      pending.pop_back();
      for (const int32_t target : Targets[static_cast<size_t>(scene)]) {
        if (target < 0) continue;
        if (target == to) return true;
        if (marked[static_cast<size_t>(target)] != 0) continue;
        marked[static_cast<size_t>(target)] = 1;
        pending.push_back(target);
      }
    }
    return false;
  }
};

}  // namespace

void TGame::GetItemForHintInAllScnesRec(int32_t sceneIndex, TIntegers& visited, int32_t depth, TIntegers& depths,
                                        TIntegers& codes) {
  try {
    TIntegers targets;
    for (const TLevelItem& e : SceneAt(*this, sceneIndex).Items) {
      if (!PlainTransition(e)) continue;
      // A transition to a scene that does not exist is never a step.
      const int32_t target = GetSceneByID(e.SceneID);
      if (target >= 0 && !Contains(visited, target)) targets.push_back(target);
    }
    // A target reached through an earlier sibling is appended and walked again; each level only
    // collects targets not visited yet, so the walk ends.
    for (const int32_t target : targets) {
      visited.push_back(target);
      int32_t entry = -1;
      TPoint point;
      codes.push_back(GetItemForHint(target, entry, point));
      depths.push_back(depth);
      GetItemForHintInAllScnesRec(target, visited, depth + 1, depths, codes);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.GetItemForHintInAllScnesRec");
  }
}

int32_t TGame::GetItemForHintInAllScnes(int32_t sceneIndex, int32_t& entryIndex, TPoint& point) {
  int32_t result = 0;
  try {
    TIntegers visited{sceneIndex};
    TIntegers depths{0};
    TIntegers codes{0};
    GetItemForHintInAllScnesRec(sceneIndex, visited, 1, depths, codes);
    int32_t best = -1;
    int32_t nearest = 100;
    for (size_t i = 1; i < visited.size(); ++i) {
      if (codes[i] <= 0 || depths[i] >= nearest) continue;
      nearest = depths[i];
      best = static_cast<int32_t>(i);
    }
    if (best < 0) return 0;
    const int32_t entry = FindPathBetweenScenes(sceneIndex, visited[static_cast<size_t>(best)], {sceneIndex});
    if (entry < 0) return 0;
    entryIndex = entry;
    result = 1;
    OutlineCentre(SceneAt(*this, sceneIndex).Items[static_cast<size_t>(entry)], point);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.GetItemForHintInAllScnes");
  }
  return result;
}

// The first route in entry order, as a depth-first recursion over the routes would find it:
// a transition of fromScene is taken when it leads to toScene, else the first whose target
// (neither fromScene nor in path) reaches toScene through scenes outside path. One search per
// candidate decides that, where the recursion would try every simple route.
int32_t TGame::FindPathBetweenScenes(int32_t fromScene, int32_t toScene, TIntegers path) {
  int32_t result = -1;
  try {
    const TLevelItems& items = SceneAt(*this, fromScene).Items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!PlainTransition(items[i])) continue;
      const int32_t target = GetSceneByID(items[i].SceneID);
      if (target >= 0 && target == toScene) return static_cast<int32_t>(i);
    }
    const TSceneGraph graph(*this);
    for (size_t i = 0; i < items.size(); ++i) {
      if (!PlainTransition(items[i])) continue;
      const int32_t target = GetSceneByID(items[i].SceneID);
      if (target < 0) {
        LogEngine().AddError("TGame.FindPathBetweenScenes(" + items[i].SceneID + ", " + SceneName(*this, toScene) + ")");
        continue;
      }
      if (target == fromScene || Contains(path, target)) continue;
      std::vector<uint8_t> marked(Scenes.size());
      for (const int32_t scene : path)
        if (scene >= 0 && static_cast<size_t>(scene) < marked.size()) marked[static_cast<size_t>(scene)] = 1;
      marked[static_cast<size_t>(target)] = 1;
      if (graph.Reaches(target, toScene, marked)) return static_cast<int32_t>(i);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.FindPathBetweenScenes(" + SceneName(*this, fromScene) + ", " +
                         SceneName(*this, toScene) + ")");
  }
  return result;
}
