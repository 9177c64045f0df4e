/*
 * Tests of the Skip button across the mini-games. SkipGame builds the scenes, the butterfly's
 * effect list, the game forms, nine bells with hooks and one turned plate, with the clock at Tick.
 * Each test sets a state, and sometimes a scene and stored stamps, then calls BSkipMouseUp. It
 * checks what Skip stamped, unlocked, queued, played and logged. Further tests cover stamps that
 * land on the first or last tick, how the bells and plates are finished, a failing Skip, and the
 * helpers that show the game window and charge the Skip button.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "sound/ZanSound.h"
#include "support/SceneEntryFixture.h"

namespace {

// Raw, as the rows of stored stamps below hold it.
constexpr uint32_t Tick = 10000000;

// Fixture state shared by every test here; the table tests build a fresh one per row.
class SkipGame : public SceneEntryFixture {
public:
  SkipGame() {
    // The clock and the frame both start at Tick, so every stamp Skip writes reads as Tick plus
    // its delay.
    Clock.SetTick(Tick);
    Shell.Frame = plat::Tick(Tick);
    for (const char* id : {"s2_8", "s3_9_1", "s3_2_1", "s3_2", "s1_1"}) AddScene(id, "");
    Effects.AddEffectList("Butterfly");
    RegisterEffect("efBritva.xml");
    for (const char* form : {"WGame", "WGame_TFPuzzle", "WGame_TFButterfly", "WGame_TFAllClose"})
      Interface.AddObject(form, "", "TZanForm");
    for (int32_t i = 0; i < 9; ++i) {
      TBell bell;
      // X and Y start at -1 so an unmoved bell is plain to see. HangDX = i - 4 and HangDY = -i
      // give each bell its own hang offset.
      bell.Width = 20 + i, bell.HangDX = i - 4, bell.HangDY = -i, bell.X = -1, bell.Y = -1;
      Game.Bells.push_back(bell);
      // Hook i is at (100 i, 10 i).
      Game.BellHooks.push_back({100 * i, 10 * i});
    }
    // Bell 5 already hangs, fixed on hook 8.
    Game.Bells[5].Hook = 8;
    Game.Bells[5].Fixed = true;
    Surfaces.CreateSurface("plate", 4, 4, "", 0, true, 255);
    Surfaces.CreateSurface("Rplate", 8, 8, "", 0, true, 255);
    // One plate, turned to step 7, drawing from the 4x4 "plate" into the 8x8 "Rplate".
    TPuzzle3Plate& plate = Game.Puzzle3Plates.emplace_back();
    plate.Picture = "plate", plate.RotatedName = "Rplate", plate.Step = 7;
  }

  // An empty id means no current scene, which is index -1.
  void InScene(const std::string& id) { Game.CurrentScene = id.empty() ? -1 : Game.GetSceneByID(id); }
};

// Joins the gtest base with SkipGame so TEST_F bodies use the fixture's members directly.
class MiniGameSkip : public ::testing::Test, public SkipGame {};

}  // namespace

TEST_F(MiniGameSkip, SkipRunsTheStepOfTheState) {
  // The stamps before and after Skip, in the raw form FromStored and ToStored convert. A nonzero
  // value before means that stamp was already set.
  struct Row {
    const char* Name;
    uint8_t State;
    const char* Scene;
    uint32_t MiniGameDone, RazorHideAt, LiftSolvedAt;
    uint32_t MiniGameDoneAfter, RazorHideAtAfter, LiftSolvedAtAfter;
  };
  // Bells end at Tick + 4500, plates at + 1000, and the magazine and cards at + 3000. The cards
  // restamp even when already stamped. The wires stamp LiftSolvedAt at Tick itself. The butterfly
  // stamps its end at + 3500 and the razor's hiding at + 550, but stamps nothing once the razor is
  // already due.
  const Row rows[] = {
      {"bells", game_state::Bells, "s1_1", 0, 0, 0, Tick + 4500, 0, 0},
      {"bells completing", game_state::Bells, "s1_1", 5, 0, 0, 5, 0, 0},
      {"Puzzle3", game_state::Puzzle3, "s1_1", 0, 0, 0, Tick + 1000, 0, 0},
      {"Puzzle3 completing", game_state::Puzzle3, "s1_1", 5, 0, 0, 5, 0, 0},
      {"magazine", game_state::Maneken, "s1_1", 0, 0, 0, Tick + 3000, 0, 0},
      {"magazine completing", game_state::Maneken, "s1_1", 5, 0, 0, 5, 0, 0},
      {"cards", game_state::Puzzle, "s1_1", 5, 0, 0, Tick + 3000, 0, 0},
      {"grid", game_state::Puzzle2, "s1_1", 0, 0, 0, 0, 0, 0},
      {"grid completing", game_state::Puzzle2, "s1_1", 0, 0, 0, 0, 0, 0},
      {"wires", game_state::BrokenLift, "s1_1", 0, 0, 0, 0, 0, Tick},
      {"wires solved", game_state::BrokenLift, "s1_1", 0, 0, 9, 0, 0, 9},
      {"ropes", game_state::GamePlay, "s2_8", 0, 0, 0, 0, 0, 0},
      {"printer", game_state::GamePlay, "s3_9_1", 0, 0, 0, 0, 0, 0},
      {"fire", game_state::GamePlay, "s3_2_1", 0, 0, 0, 0, 0, 0},
      {"another scene", game_state::GamePlay, "s1_1", 0, 0, 0, 0, 0, 0},
      {"no scene", game_state::GamePlay, "", 0, 0, 0, 0, 0, 0},
      {"cards over the ropes", game_state::Puzzle, "s2_8", 0, 0, 0, Tick + 3000, 0, 0},
      {"butterfly", game_state::Butterfly, "s1_1", 0, 0, 0, Tick + 3500, Tick + 550, 0},
      {"butterfly finishing", game_state::Butterfly, "s1_1", 0, 7, 0, 0, 7, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // Each row gets its own fixture so no state carries from one row to the next.
    SkipGame f;
    TGame& g = f.Game;
    g.State = r.State;
    f.InScene(r.Scene);
    g.MiniGameDone = plat::DueTick::FromStored(r.MiniGameDone);
    g.RazorHideAt = plat::DueTick::FromStored(r.RazorHideAt);
    g.LiftSolvedAt = plat::DueTick::FromStored(r.LiftSolvedAt);
    const std::string name = r.Name;
    // A solved grid waits for its ending; Skip has nothing left to skip.
    if (name == "grid completing") g.Puzzle2DoneAt = plat::Tick(Tick + 2000);
    // Captures the log so the error count can be checked after Skip.
    LogCapture log;
    g.BSkipMouseUp();
    // The grid and the printer unlock their story book pages when they are done; the butterfly's
    // page is kept as it finishes, before the door scene shows it.
    EXPECT_EQ(f.Game.Player.BookPages, name == "grid"        ? std::vector<int32_t>{15}
                                       : name == "printer"   ? std::vector<int32_t>{22}
                                       : name == "butterfly" ? std::vector<int32_t>{5}
                                                             : std::vector<int32_t>{});
    EXPECT_EQ((std::vector<uint32_t>{g.MiniGameDone.ToStored(), g.RazorHideAt.ToStored(), g.LiftSolvedAt.ToStored()}),
              (std::vector<uint32_t>{r.MiniGameDoneAfter, r.RazorHideAtAfter, r.LiftSolvedAtAfter}));
    const bool cards = r.State == game_state::Puzzle;
    // Only the cards set CardsRotateAt, and they set it to the current tick.
    EXPECT_EQ(g.CardsRotateAt, cards ? plat::DueTick(plat::Tick(Tick)) : plat::DueTick());
    // The in-scene puzzles complete wherever Skip finds their scene, under the cards too.
    const std::string scene = r.Scene;
    const bool ropes = scene == "s2_8" && (r.State == game_state::GamePlay || cards);
    const bool printer = scene == "s3_9_1" && r.State == game_state::GamePlay;
    const bool fire = scene == "s3_2_1" && r.State == game_state::GamePlay;
    // The cards queue step 2187 and the fire queues step 2265, both due 1000 ticks on; every other
    // row queues nothing.
    EXPECT_EQ(g.SequenceStep, cards ? 2187 : fire ? 2265 : 0);
    EXPECT_EQ(g.SequenceDue, plat::DueTick::FromStored(cards || fire ? Tick + 1000 : 0u));
    const bool bells = r.State == game_state::Bells && r.MiniGameDone == 0;
    // Skipped bells hang bell 0 on hook 1; bells that were already completing are left unhung.
    EXPECT_EQ(g.Bells[0].Hook, bells ? 1 : -1);
    const bool plates = r.State == game_state::Puzzle3 && r.MiniGameDone == 0;
    // Skipped plates reset plate 0 from step 7 to 0.
    EXPECT_EQ(g.Puzzle3Plates[0].Step, plates ? 0 : 7);
    const bool razor = r.State == game_state::Butterfly && r.RazorHideAt == 0;
    // The razor effect is created only when the butterfly is skipped with the razor not yet due to
    // hide.
    EXPECT_EQ(f.Instance("efBritva.xml", "Butterfly") != nullptr, razor);
    EXPECT_EQ(g.NodesComplete, ropes ? 1 : 0);
    // The printer leads to s3_9, the fire to s3_2 and the grid to s2_7; no other row changes
    // scene.
    EXPECT_EQ(g.SceneChangeTarget, printer ? "s3_9" : fire ? "s3_2" : name == "grid" ? "s2_7" : "");
    // The bells', the plates', the magazine's, the ropes' and the printer's completions play their own sound.
    std::vector<std::string> sounds;
    // The razor's two sounds come first; the later assignments replace them, since each row
    // matches at most one of these cases.
    if (razor) sounds = {"Quest1_AplayKey", "Quest1_OSStarted"};
    if (bells || plates || ropes || (r.State == game_state::Maneken && r.MiniGameDone == 0))
      sounds = {"Quest1_OSStarted"};
    if (printer) sounds = {"Quest1_OSStarted", "Quest3_Print"};
    EXPECT_EQ(f.SoundEvents(), sounds);
    // The error count is checked on every row except the skipped bells.
    if (!bells) {
      EXPECT_EQ(log.Log().ErrorsCount, 0);  // the bells' completion also looks for s4_8, not there
    }
  }
}

// A stamp of Skip's that landed on tick 0 read as "none": a second Skip stamped the wires' end
// again, and ran the butterfly's finish again, putting off the end of the run.
TEST(MiniGameSkipStamps, ASkipStampOnTickZeroOrTheLastTickIsNotTakenAgain) {
  // The two ends of the 32-bit tick range, where a stamp of Skip's falls exactly on 0 or
  // 0xFFFFFFFF.
  for (const uint32_t onMs : {0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(onMs);
    const plat::Tick on{onMs};
    {
      SkipGame f;
      f.Game.State = game_state::BrokenLift;  // the wires
      f.Shell.Frame = on;
      f.Game.BSkipMouseUp();
      // A second Skip 10 ticks later must keep the first wires stamp.
      f.Shell.Frame = on + 10;
      f.Game.BSkipMouseUp();
      EXPECT_EQ(f.Game.LiftSolvedAt, plat::DueTick(on));
    }
    {
      SkipGame f;
      f.Game.State = game_state::Butterfly;  // the butterfly
      // Starting 550 before "on" makes the razor's hide stamp, now + 550, land exactly on "on".
      f.Shell.Frame = on + -550;
      f.Game.BSkipMouseUp();
      EXPECT_EQ(f.Game.RazorHideAt, plat::DueTick(on));
      f.Shell.Frame = on + -540;
      f.Game.BSkipMouseUp();
      // The end stays the first Skip's, on - 550 + 3500; the second Skip does not restart the
      // finish.
      EXPECT_EQ(f.Game.MiniGameDone, plat::DueTick(on + -550 + 3500));
      // One butterfly effect only: the finish did not run twice.
      EXPECT_EQ(f.Effects.GetEffectsInList("Butterfly").size(), 1u);
    }
  }
}

TEST_F(MiniGameSkip, SkippedBellsHangOnTheirSolutionHooks) {
  Game.State = game_state::Bells;
  Game.BSkipMouseUp();
  // The solution hook of each of the nine bells, in bell order.
  const int32_t solution[] = {1, 4, 6, 3, 5, 8, 2, 7, 0};
  for (size_t i = 0; i < Game.Bells.size(); ++i) {
    SCOPED_TRACE(i);
    const TBell& bell = Game.Bells[i];
    EXPECT_EQ(bell.Hook, solution[i]);
    if (i == 5) {
      EXPECT_EQ((TPoint{bell.X, bell.Y}), (TPoint{-1, -1}));  // hangs already and stays as it is
      continue;
    }
    const TPoint hook = Game.BellHooks[static_cast<size_t>(solution[i])];
    // A hung bell's top left is the hook's X less half the bell's width plus HangDX, and the
    // hook's Y plus HangDY. Bell 0 (width 20, HangDX -4, hook 1 at (100, 10)) lands at (86, 10).
    EXPECT_EQ((TPoint{bell.X, bell.Y}), (TPoint{hook.X - bell.Width / 2 + bell.HangDX, hook.Y + bell.HangDY}));
  }
}

TEST_F(MiniGameSkip, SkippedBellsLeaveMissingHooksAlone) {
  // Only hooks 0..3 remain. Bell 0's hook 1 exists, while bell 1's hook 4 and bell 2's hook 6 do
  // not.
  Game.BellHooks.resize(4);
  Game.Bells.resize(3);
  Game.State = game_state::Bells;
  Game.BSkipMouseUp();
  EXPECT_EQ(Game.Bells[0].Hook, 1);
  EXPECT_EQ(Game.Bells[2].Hook, -1);  // its hook 6 is not there
  // Skipping past absent hooks logs no error.
  EXPECT_EQ(Log.Log().ErrorsCount, 0);
}

TEST_F(MiniGameSkip, SkippedPlatesAreDrawnUnturned) {
  Game.State = game_state::Puzzle3;
  Game.BSkipMouseUp();
  // After Skip the rotated surface is redrawn from the plate at step 0.
  const TZanSurface& rotated = *Surfaces.FindSurface("Rplate");
  EXPECT_EQ(rotated.Alpha[0], 0);  // cleared outside the plate
  EXPECT_EQ(rotated.Pixels[0], 0);
  EXPECT_EQ(rotated.Alpha[static_cast<size_t>(3 * 8 + 3) * 3], 255);  // the plate in the middle
}

TEST_F(MiniGameSkip, ASkipFailureIsLoggedAndTheGameDoesNotEnd) {
  Game.State = game_state::Butterfly;
  // With no effect lists the butterfly's Skip fails. The failure is logged under the method's
  // name, and the game end stays unset.
  Game.Services.EffectLists = nullptr;
  Game.BSkipMouseUp();
  EXPECT_TRUE(Log.Contains("TGame.BSkipMouseUp"));
  EXPECT_FALSE(Game.MiniGameDone.IsSet());
}

TEST_F(MiniGameSkip, StartHelpersReadyTheWindowAndTheSkipButton) {
  struct Row {
    const char* Game;
    const char* Frame;
    int32_t Left, Top;
    // Rows that disable go through ShowChargingSkipButton; the others place the button and start
    // its charge separately.
    bool Disabled;  // the start disables the button; otherwise Enabled is left as it was
  };
  const Row rows[] = {
      {"grid, variant 0", "", 676, 5, true},          {"grid, variants 1 and 2", "WGame_TFAllClose", 341, 567, true},
      {"wires", "", 676, 5, true},                    {"cards", "WGame_TFPuzzle", 685, 568, true},
      {"butterfly", "WGame_TFButterfly", 341, 567, true}, {"Puzzle3", "", 676, 5, false},
      {"bells", "", 676, 5, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Game);
    SkipGame f;
    TGame& g = f.Game;
    // The map is shown first, so the test also checks that the game window takes its place as the
    // top modal.
    f.Interface.ShowModal("WMap");
    // Enabled is preset to True so the rows that do not disable can show it was left alone.
    f.Interface.SetObjectProperty("WGame_BSkip", "Enabled", "True");
    g.ShowGameWindow(r.Frame);
    if (r.Disabled) {
      g.ShowChargingSkipButton(r.Left, r.Top, plat::Tick(Tick));
    } else {
      g.PlaceSkipButton(r.Left, r.Top);
      g.StartSkipCharge("WGame_BSkip", plat::Tick(Tick));
    }
    ASSERT_NE(f.Interface.GetTopModal(), nullptr);
    EXPECT_EQ(f.Interface.GetTopModal()->Name(), "WGame");
    EXPECT_FALSE(f.Interface.IsModal("WMap"));
    if (*r.Frame != '\0') {
      EXPECT_EQ(f.Widget(r.Frame, "Visible"), "True");
    }
    EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True");
    EXPECT_EQ(f.Widget("WGame_BSkip", "Enabled"), r.Disabled ? "False" : "True");
    EXPECT_EQ(f.Widget("WGame_BSkip", "MouseOverPicture"), "SkipButtonReal.png");
    EXPECT_EQ(f.Widget("WGame_BSkip", "MouseDownPicture"), "SkipButtonReal.png");
    EXPECT_EQ(f.Widget("WGame_BSkip", "Left"), std::to_string(r.Left));
    EXPECT_EQ(f.Widget("WGame_BSkip", "Top"), std::to_string(r.Top));
    // Both start paths record the charge start at the tick given.
    EXPECT_EQ(g.SkipChargeStart, plat::DueTick(plat::Tick(Tick)));
  }
  // The fresco's own button keeps its place and only charges.
  Interface.SetObjectProperty("WFreska_BSkip", "Left", "33");
  // Tick + 1 tells this charge start apart from the table's.
  Game.StartSkipCharge("WFreska_BSkip", plat::Tick(Tick + 1));
  EXPECT_EQ(Widget("WFreska_BSkip", "MouseDownPicture"), "SkipButtonReal.png");
  EXPECT_EQ(Widget("WFreska_BSkip", "Left"), "33");
  EXPECT_EQ(Game.SkipChargeStart, plat::DueTick(plat::Tick(Tick + 1)));
}
