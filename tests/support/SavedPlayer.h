// One player's record in memory that a test game saves into and a second game continues
// from, as Players.dat carries a player from one run to the next. Header-only.
#pragma once

#include "core/ZanPropertyHolder.h"
#include "game/MainGame.h"
#include "support/EpisodeFixture.h"
#include "support/PlayersTemplate.h"

class SavedPlayer {
public:
  SavedPlayer() {
    AddPlayerTemplate(Holder);
    Holder.AddState("Anna");
  }

  // Every save the game makes through its shell goes into the record; the scenes count as
  // the player's episode.
  void Attach(EpisodeFixture& f, int32_t episode) {
    f.Game.Services.PlayersHolder = &Holder;
    f.Game.Player.Episode = episode;
    f.Game.ScenesEpisode = episode;
    TGame* game = &f.Game;
    f.Shell.OnSavePlayer = [game](bool headerOnly) { game->SavePlayersProgress(headerOnly ? 1 : 0); };
  }

  // The record read into f's game, as Continue reads it over the episode's fresh scenes.
  void Continue(EpisodeFixture& f, int32_t episode) {
    Attach(f, episode);
    f.Game.LoadPlayersProgress();
  }

  TZanPropertyHolder Holder;
};
