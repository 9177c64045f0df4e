#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/PlayPanels.h"
#include "support/SceneEntryFixture.h"

namespace {

class MiniGameStartLabels : public SceneEntryFixture {
public:
  MiniGameStartLabels() {
    for (const char* id : {"s1_1", "s3_10"}) AddScene(id, "");
    Game.CurrentScene = Game.GetSceneByID("s1_1");
    for (const char* form : {"WGame", "WNotebook", "WFreska"}) Interface.AddObject(form, "", "TZanForm");
    Game.State = game_state::GamePlay;
    play_panels::PutUp(Interface, Game, Now());
  }
};

}  // namespace

// Play's window stops ticking under a mini-game or the map, so its task list caught mid-slide,
// its inventory hint, the top caption's strip and the scene's caption stayed frozen over the
// game (the jetty's caption across the boat's search) and came back so when play resumed.
TEST(MiniGameStart, EveryStartAndTheMapPutAwayEveryPanelOverPlay) {
  struct Row {
    const char* Name;
    uint8_t State;
    std::function<void(TGame&)> Start;
  };
  const Row rows[] = {
      {"magazine", game_state::Maneken, [](TGame& g) { g.StartManeken(); }},
      {"flight", game_state::Fly, [](TGame& g) { g.StartFly(); }},
      {"hidden objects", game_state::MiniGame, [](TGame& g) { g.StartMiniGame("", g.CurrentScene, 0); }},
      {"hidden pieces", game_state::MiniGame, [](TGame& g) { g.StartMiniGame("", g.CurrentScene, 2); }},
      {"cards", game_state::Puzzle, [](TGame& g) { g.StartPuzzle(); }},
      {"fresco", game_state::Freska, [](TGame& g) { g.StartFreska(); }},
      {"notebook", game_state::Notebook, [](TGame& g) { g.StartNotebook(); }},
      {"butterfly", game_state::Butterfly, [](TGame& g) { g.StartBabochka(); }},
      {"lanterns", game_state::Lanterns, [](TGame& g) { g.StartLanterns(); }},
      {"plates", game_state::Puzzle3, [](TGame& g) { g.StartPuzzle3(); }},
      {"bells", game_state::Bells, [](TGame& g) { g.StartBells(); }},
      {"flashlight", game_state::Flashlight, [](TGame& g) { g.StartFlashlight(); }},
      {"picture in the scene", game_state::Picture, [](TGame& g) { g.StartPicture(1); }},
      {"picture from the extras", game_state::Picture, [](TGame& g) { g.StartPicture(0); }},
      {"wires", game_state::BrokenLift, [](TGame& g) { g.StartBrokenLift(); }},
      {"grid", game_state::Puzzle2, [](TGame& g) { g.StartPuzzle2(0, 0); }},
      {"grid from the extras", game_state::Puzzle2, [](TGame& g) { g.StartPuzzle2(1, 0); }},
      {"map", game_state::Map, [](TGame& g) { g.ShowMap(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    MiniGameStartLabels f;
    r.Start(f.Game);
    ASSERT_EQ(f.Game.State, r.State);
    play_panels::ExpectPutAway(f.Interface, f.Game);
  }
}

// The jetty's lantern line, queued to show 4 s after the lantern was hung, showed across the
// top of the boat's search when the boat was entered within that time. The messages queued
// with it still come wherever play is.
TEST(MiniGameStart, AQueuedCaptionOfTheSceneLeftDoesNotShowOverWhatCameNext) {
  struct Row {
    const char* Name;
    std::function<void(TGame&)> Leave;
    bool Left;
  };
  const Row rows[] = {
      {"a game of the scene", [](TGame& g) { g.StartPuzzle(); }, true},
      {"another scene", [](TGame& g) { g.ShowScene(g.GetSceneByID("s3_10"), false); }, true},
      {"the same scene shown again", [](TGame& g) { g.ShowScene(g.CurrentScene, false); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    MiniGameStartLabels f;
    for (const uint8_t kind : {uint8_t{1}, uint8_t{10}, uint8_t{0}, uint8_t{11}}) {
      TDelayedCaption queued;
      queued.DueAt = f.Now() + 4000;
      queued.Text = u"The lantern burns";
      queued.Kind = kind;
      f.Game.DelayedCaptions.push_back(queued);
    }
    r.Leave(f.Game);
    std::vector<uint8_t> kinds;
    for (const TDelayedCaption& queued : f.Game.DelayedCaptions) kinds.push_back(queued.Kind);
    EXPECT_EQ(kinds, r.Left ? std::vector<uint8_t>({10, 11}) : std::vector<uint8_t>({1, 10, 0, 11}));
  }
}
