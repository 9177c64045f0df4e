/*
 * Tests the prologue cut scene: CreateHistory runs a numbered step, TickCreateHistory moves on
 * when a step's due tick passes, and DrawPrehistory moves the pan, carries effects in the Dialog
 * list and darkens or lightens the screen by step and elapsed time. The fixture sets the clock to
 * Begin; tests set SequenceStep and SequenceStepStart directly and read effect positions, widgets
 * and single pixels. LoadPictForPreHistory creates the work surface the drawing uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CutSceneFixture.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanFXParticles.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"

namespace {

struct Prologue : CutSceneFixture {
  Prologue() { At(Begin); }

  // Where the instance of that effect stands in the list "Dialog".
  std::pair<float, float> EffectAt(const std::string& name) const {
    const TZanParticleEffect* effect = Effects.GetEffectFromList(name, "Dialog");
    // A missing effect reads as a point far off screen, so a position check fails instead of
    // crashing.
    return effect != nullptr ? std::pair{effect->X, effect->Y} : std::pair{-1e9f, -1e9f};
  }

  // A white 8 x 8 target for the fills and fades.
  uint8_t FillAfter(int32_t layer) {
    // Made white each time so the first pixel shows how far the fill darkened it.
    Surfaces.CreateSurface("Target", 8, 8, "", 0, true, 255);
    Surfaces.FillSurfaceByValue("Target", 255);
    Game.DrawPrehistory("Target", layer);
    const uint8_t pixel = Surfaces.FindSurface("Target")->Pixels[0];
    Surfaces.DeleteSurface("Target");
    return pixel;
  }

  // Every fixture starts the clock here; times below are offsets from it.
  const plat::Tick Begin{0x7FFF0000u};
};

TEST(TGame_Prologue, PlaysItsStepsToTheEndWithoutClicks) {
  const std::vector<std::string> keys = {"L1",  "L2",  "L3",    "L4",  "L5",  "L6",  "L6_2", "L6_3",
                                         "L7",  "L8_2", "L9",   "L10", "L11", "L12", "L12_2", "L13",
                                         "L14", "L17", "L18",   "L19", "L25", "L26", "L27",  "L28"};
  // Run both from the extras menu and from a new game, which end in different states.
  for (const uint8_t fromExtras : {1, 0}) {
    SCOPED_TRACE(int(fromExtras));
    Prologue f;
    const int32_t firstScene = f.AddScene("s1_4", "");
    f.Game.FromExtrasMenu = fromExtras;
    f.Game.State = game_state::Dialog;
    const CutSceneFixture::Walk walk = f.Play(0);
    ASSERT_EQ(walk.Steps.size(), 64u);
    EXPECT_EQ(walk.Keys, keys);
    EXPECT_EQ(walk.Steps.back(), 1000);
    EXPECT_EQ(walk.Offsets.back(), 114350u);
    EXPECT_EQ(walk.Offsets[7], 22900u);  // row 7
    EXPECT_EQ(walk.Offsets[10], 28500u);  // row 10
    EXPECT_EQ(walk.Final, 1);
    EXPECT_FALSE(f.Game.SequenceDue.IsSet());
    // From the extras menu the end calls the title once; from a new game it opens WGame on the
    // first added scene.
    EXPECT_EQ(f.Shell.TitleCalls.size(), fromExtras == 1 ? 1u : 0u);
    EXPECT_EQ(f.Game.State, fromExtras == 1 ? 6 : 1);
    if (fromExtras == 0) {
      EXPECT_EQ(f.Top(), "WGame");
      EXPECT_EQ(f.Game.CurrentScene, firstScene);
    }
  }
}

TEST(TGame_Prologue, ItsFirstStepSetsTheStageAndTheCaptionsTakeTheirBands) {
  Prologue f;
  f.Interface.ShowModal("WDialog");
  f.Game.CreateHistory(0);
  EXPECT_EQ(f.Game.PrologueStart, plat::Tick(f.Begin));
  EXPECT_EQ(f.Widget("WDialog_BSkip", "Visible"), "True");
  EXPECT_EQ(f.Widget("WDialog_LMasha", "Visible"), "False");
  EXPECT_EQ(f.Effects.GetEffectsInList("Dialog"),
            (std::vector<std::string>{"efDimSigaret1.xml", "efDimSigaret2.xml", "efDimSigaret3.xml", "efMayatnik.xml",
                                      "efPreVictor0.xml", "efPreVictor1.xml"}));
  EXPECT_EQ(f.EffectAt("efMayatnik.xml"), (std::pair{-368.0f, 361.0f}));
  EXPECT_EQ(f.Widget("WDialog_LDialog1", "Top"), "550");
  EXPECT_EQ(f.Game.SequenceStep, 1);
  // The first step waits 5000 ms before the next is due.
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(f.Begin + 5000));

  f.Game.CreateHistory(52);  // a top caption and Masha's portrait
  EXPECT_EQ(f.ShownKey(), CutSceneFixture::Text("L13"));
  EXPECT_EQ(f.Widget("WDialog_LDialog1", "Picture"), "HintWindow.png");
  EXPECT_EQ(f.Widget("WDialog_LMasha", "Visible"), "True");
  EXPECT_EQ(f.Widget("WDialog_LMasha", "Left"), "12");
}

// Skip jumps to the last step from wherever the prologue stands; its effects stay behind.
TEST(TGame_Prologue, TheLastStepEndsItFromAnyPoint) {
  Prologue f;
  f.Game.FromExtrasMenu = 1;
  for (const int32_t step : {0, 30}) f.Game.CreateHistory(step);
  // Making step 1000 due now lets the next tick run the last step.
  f.Game.SequenceStep = 1000;
  f.Game.SequenceDue = plat::Tick(f.Begin);
  f.At(f.Begin + 1);
  f.Game.TickCreateHistory(f.Begin + 1);
  EXPECT_EQ(f.Game.SequenceStep, 1);
  EXPECT_EQ(f.Shell.TitleCalls.size(), 1u);
  EXPECT_GE(f.Effects.GetEffectIndexInList("efPreVictor2.xml", f.Effects.GetEffectListIndexByName("Dialog")), 0);
}

TEST(TGame_Prologue, TheOpeningPanCarriesItsEffectsAndLeavesItsEdgeForTheReturn) {
  Prologue f;
  f.Game.CreateHistory(0);
  f.At(f.Begin + 75000);  // half way: 292 of 584 pixels
  f.Game.SequenceStep = 3;
  f.Game.DrawPrehistory("MemorySurface", 0);
  // While the pan runs, the effects move with it by 292 pixels.
  EXPECT_EQ(f.EffectAt("efPreVictor1.xml"), (std::pair{292.0f, 0.0f}));
  EXPECT_EQ(f.EffectAt("efDimSigaret3.xml"), (std::pair{292.0f, 0.0f}));
  f.Game.SequenceStep = 6;
  f.Game.DrawPrehistory("MemorySurface", 0);
  // After the pan its position is kept as -292, and the effects stay put.
  EXPECT_DOUBLE_EQ(f.Game.ProloguePanX, -292);
  EXPECT_EQ(f.EffectAt("efPreVictor1.xml"), (std::pair{292.0f, 0.0f}));  // no longer moved
}

TEST(TGame_Prologue, TheReturnPanBringsThePictureHomeInFifteenSeconds) {
  const struct {
    int32_t Elapsed;  // since the step began; negative: its start lies ahead
    float PendulumX;
    float PendulumY;
  } cases[] = {{0, 216 - 300, 361}, {7500, 216 - 150, 361 + 43.5f}, {15000, 216, 448}, {20000, 216, 448},
               // after quick clicks the hold may put the start ahead: the pan waits at its beginning
               {-4000, 216 - 300, 361}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Elapsed);
    Prologue f;
    f.Game.CreateHistory(0);
    f.Game.ProloguePanX = -300;
    f.Game.SequenceStep = 20;
    // Puts the step's start Elapsed ms before now; a negative value puts it ahead.
    f.Game.SequenceStepStart = f.Begin + -int64_t{c.Elapsed};
    f.Game.DrawPrehistory("MemorySurface", 0);
    // The pendulum follows the pan over 15000 ms: at 7500, x = 216 - 300/2 = 66 and y = 361 + (448
    // - 361)/2 = 404.5; after the end it rests at (216, 448).
    EXPECT_EQ(f.EffectAt("efMayatnik.xml"), (std::pair{c.PendulumX, c.PendulumY}));
    EXPECT_DOUBLE_EQ(f.Game.ProloguePanX, 300);
  }
}

// The window picture of step 19 holds the return pan once, and only once it is fully in.
TEST(TGame_Prologue, StepNineteenHoldsThePanOnceOnlyPastItsFirstSecond) {
  Prologue f;
  f.Surfaces.CreateSurface("MemorySurface", 8, 8, "", 0, true, 255);
  f.Game.SequenceStep = 19;
  f.Game.SequenceDue = plat::Tick(f.Begin) + 6000;
  f.Game.SequenceStepStart = f.Begin + -4000;
  // Both zooms began exactly 1000 ms ago, not yet past the first second.
  f.Game.PrologueZoomStart = f.Game.PrologueZoom2Start = f.Begin + -1000;
  f.Game.DrawPrehistory("MemorySurface", 1);
  EXPECT_EQ(f.Game.ProloguePanHeld, 0);
  EXPECT_EQ(f.Game.SequenceStepStart, plat::DueTick(f.Begin + -4000));
  for (const uint32_t later : {1u, 500u}) {
    f.At(f.Begin + later);
    f.Game.DrawPrehistory("MemorySurface", 1);
    EXPECT_EQ(f.Game.ProloguePanHeld, 1);
    // The first later draw pushes the start to Begin + 1000 and the draw at 500 leaves it there,
    // so the hold happens once.
    EXPECT_EQ(f.Game.SequenceStepStart, plat::DueTick(plat::Tick(f.Begin + 1000)));
  }
}

TEST(TGame_Prologue, TheFillsDarkenAndLightenTheScreenOnTime) {
  const struct {
    int32_t Step;
    int32_t Layer;
    uint32_t Elapsed;
    uint8_t Pixel;  // of a white target
  } cases[] = {{44, 0, 0, 0},       {45, 1, 0, 0},     {35, 1, 800, 255}, {35, 1, 1800, 0},
               {52, 1, 0, 0},       {52, 1, 1000, 255}, {52, 1, 1016, 255}, {10, 0, 0, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Step) + " after " + std::to_string(c.Elapsed));
    Prologue f;
    f.Game.SequenceStep = c.Step;
    f.Game.SequenceStepStart = f.Begin + -int64_t{c.Elapsed};
    // Steps 44 and 45 are black at once, step 35 is white at 800 ms and black at 1800, step 52
    // lightens from black to white by 1000 ms, and step 10 has no fill.
    EXPECT_EQ(f.FillAfter(c.Layer), c.Pixel);
  }
  Prologue f;  // half way the fills are half dark, darkening or lightening
  f.Game.SequenceStepStart = f.Begin + -500;
  f.Game.SequenceStep = 52;
  const uint8_t lightening = f.FillAfter(1);
  f.Game.SequenceStepStart = f.Begin + -1300;
  f.Game.SequenceStep = 40;
  const uint8_t darkening = f.FillAfter(1);
  // A lightening and a darkening fill half way through give the same mid grey.
  EXPECT_GT(lightening, 100);
  EXPECT_LT(lightening, 155);
  EXPECT_EQ(lightening, darkening);
}

TEST(TGame_Prologue, ItsPicturesLoadOnceWithTheWorkSurface) {
  Prologue f;
  f.Game.LoadPictForPreHistory(1);
  const TZanSurface* work = f.Surfaces.FindSurface("MemorySurfaceDialog");
  ASSERT_NE(work, nullptr);
  // The work surface is 1600 x 1200 and starts fully opaque.
  EXPECT_EQ(work->Width, 1600);
  EXPECT_EQ(work->Height, 1200);
  EXPECT_EQ(work->Alpha[0], 255);
  f.Surfaces.FillAlphaChannelByValue("MemorySurfaceDialog", 7, nullptr);
  // A second load keeps the existing surface, so the alpha 7 written into it stays.
  f.Game.LoadPictForPreHistory(1);
  EXPECT_EQ(f.Surfaces.FindSurface("MemorySurfaceDialog")->Alpha[0], 7);

  LogCapture log;
  f.Game.Shell = nullptr;
  // Without a shell the load logs one line naming itself and its argument.
  f.Game.LoadPictForPreHistory(1);
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"TGame.LoadPictForPreHistory(1)"});
  // Restored so the game holds a valid shell for the rest of the fixture's life.
  f.Game.Shell = &f.Shell;
}

}  // namespace
