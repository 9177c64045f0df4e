// A player's record as the progress loader reads it: the input is the players file, read
// with the players template made in code, and its current player is loaded into the test
// episode's scenes. The load never throws, and what it restores points only into the scenes.
#include <cstdlib>
#include <string>
#include <vector>

#include "EpisodeWorld.h"
#include "FuzzSupport.h"
#include "core/ZanPropertyHolder.h"
#include "game/MainGame.h"
#include "support/EpisodeFixture.h"
#include "support/PlayersTemplate.h"

namespace {

bool InScenes(const TGame& game, const TLevelItem* entry) {
  for (const TScene& scene : game.Scenes)
    if (!scene.Items.empty() && entry >= scene.Items.data() && entry < scene.Items.data() + scene.Items.size())
      return true;
  return false;
}

bool IndicesInScenes(const TGame& game, const TIntegers& indices) {
  for (const int32_t v : indices)
    if (v < 0 || static_cast<size_t>(v) >= game.Scenes.size()) return false;
  return true;
}

void Check(const TGame& game) {
  for (const TLevelItem* entry : game.Player.Items)
    if (!InScenes(game, entry)) std::abort();
  if (game.ItemInHand != nullptr && !InScenes(game, game.ItemInHand)) std::abort();
  if (game.CurrentScene < -1 || game.CurrentScene >= static_cast<int32_t>(game.Scenes.size())) std::abort();
  if (!IndicesInScenes(game, game.ScenesVisit) || !IndicesInScenes(game, game.ScenesComplete)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static fuzz::EpisodeWorld world;
  TZanPropertyHolder players;
  AddPlayerTemplate(players);
  players.LoadFromFile(fuzz::WriteScratchFile("Players.dat", fuzz::AsText(data, size)));
  TGame game;
  game.Services = world.Fixture.Game.Services;
  game.Services.PlayersHolder = &players;
  game.Shell = &world.Fixture.Shell;
  game.Scenes = world.Scenes;
  game.ScenesEpisode = 1;
  game.IndexSceneEntries();
  game.LoadPlayersProgress();
  Check(game);
  return 0;
}
