#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/SceneEntryFixture.h"

namespace {

class MiniGameStartLabels : public SceneEntryFixture {
public:
  MiniGameStartLabels() {
    for (const char* id : {"s1_1", "s3_10"}) AddScene(id, "");
    Game.CurrentScene = Game.GetSceneByID("s1_1");
    for (const char* form : {"WGame", "WNotebook", "WFreska"}) Interface.AddObject(form, "", "TZanForm");
    Game.State = game_state::GamePlay;
    for (const char* label : {"WGame_ELTasks", "WGame_ELHint"}) {
      Interface.AddObject(label, "", "TZanLabel");
      Interface.SetObjectProperty(label, "Visible", "True");
    }
    Interface.SetObjectProperty("WGame_ELTasks", "Left", "-150");
    Game.TaskListHideStart = Now();
    Game.PanelHoverSlot = 0;
  }

  std::string Widget(const char* name, const char* property) const {
    return VarToStr(Interface.GetObjectValue(name, property));
  }
};

}  // namespace

// Play's window stops ticking under a mini-game, so its task list caught mid-slide or its
// inventory hint stayed frozen over the game and came back so when play resumed.
TEST(MiniGameStart, EveryStartPutsAwayTheTaskListAndTheInventoryHint) {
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
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    MiniGameStartLabels f;
    r.Start(f.Game);
    ASSERT_EQ(f.Game.State, r.State);
    EXPECT_EQ(f.Widget("WGame_ELTasks", "Visible"), "False");
    EXPECT_EQ(f.Widget("WGame_ELTasks", "Left"), "-400");
    EXPECT_FALSE(f.Game.TaskListHoverStart.IsSet());
    EXPECT_FALSE(f.Game.TaskListShowStart.IsSet());
    EXPECT_FALSE(f.Game.TaskListHideStart.IsSet());
    EXPECT_EQ(f.Widget("WGame_ELHint", "Visible"), "False");
    EXPECT_EQ(f.Game.PanelHoverSlot, -1);
    EXPECT_FALSE(f.Game.PanelHoverStart.IsSet());
  }
}
