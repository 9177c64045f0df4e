// The test episode, read once for a whole fuzzing run: each input starts a fresh game from a
// copy of the scenes as they were loaded.
#pragma once

#include <vector>

#include "game/MainGame.h"
#include "support/EpisodeFixture.h"

namespace fuzz {

struct EpisodeWorld {
  EpisodeWorld() {
    Fixture.LoadEpisode(false);
    Scenes = Fixture.Game.Scenes;
  }
  EpisodeFixture Fixture;
  std::vector<TScene> Scenes;
};

}  // namespace fuzz
