/*
 * Tests the slide show that the game plays as a cut scene, started either from the extras window
 * or from the monitor scene. The `SlideShow` fixture sets the clock to `Begin`, so every due time
 * the tests check is `Begin` plus a known number of milliseconds. Play walks the sequence from a
 * start step and returns the steps, keys, time offsets and final value, which each test compares
 * against the route it expects. Further tests cover the return to the monitor scene, the noise
 * drawn between stills, and loading and unloading the show's pictures.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CutSceneFixture.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/PlayPanels.h"

namespace {

// Each test builds its own fixture, and the constructor's `At(Begin)` runs before any game call,
// so all timing is measured from `Begin`.
struct SlideShow : CutSceneFixture {
  SlideShow() { At(Begin); }

  std::vector<std::string> InList(const std::string& list) const { return Effects.GetEffectsInList(list); }

  const plat::Tick Begin{0x7FFF0000u};
};

// Five lines of 24 characters wait 55 x 41 + 1000 ms each; the rest of the waits are fixed.
constexpr uint32_t ShowLength = 100 + 5 * (55 * 41 + 1000) + 4 * 300 + 2 * 500 + 2000;

// Whole length for this route: 55 × 41 = 2255, plus 1000 gives 3255 per line, times 5 gives 16275;
// adding 100, 1200, 1000 and 2000 gives `ShowLength` = 20575 ms.
TEST(TGame_SlideShow, FromTheExtrasWindowItEndsAtTheTitle) {
  SlideShow f;
  f.Game.State = game_state::Dialog;
  f.Game.PrevState = game_state::Title;
  f.Effects.AddEffectList("Dialog");  // as the extras window makes it
  const CutSceneFixture::Walk walk = f.Play(1001);
  EXPECT_EQ(walk.Steps, (std::vector<int32_t>{1001, 1002, 1004, 1005, 1006, 1007, 1012, 1030, 1033, 1036, 1037, 1071,
                                              1072, 1073, 2000}));
  EXPECT_EQ(walk.Keys, (std::vector<std::string>{"L1_2", "L1_3", "L2_1", "L2_3", "L5_1"}));
  EXPECT_EQ(walk.Offsets.back(), ShowLength);
  // The final value is 0 on this route and -1 on the route that goes back to the scene, and here
  // exactly one call goes to the title.
  EXPECT_EQ(walk.Final, 0);
  EXPECT_EQ(f.Shell.TitleCalls.size(), 1u);
  // Only these five effects stay in the list, in this order, when the show ends.
  EXPECT_EQ(f.InList("Dialog"), (std::vector<std::string>{"efPropeler.xml", "efPrePaper.xml", "efPhoneLed.xml",
                                                          "efLampLed.xml", "efNote3.xml"}));
}

// From the scene the show returns there and the dialogue after it plays to its end.
TEST(TGame_SlideShow, FromTheMonitorItReturnsToTheSceneAndItsDialogue) {
  SlideShow f;
  const int32_t monitor = f.AddScene("s1_3", "");
  f.Game.CurrentScene = monitor;
  // `PictForMonik` is expected to come out 800 wide, matching this surface.
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  f.Game.ShowVideo();
  EXPECT_EQ(f.Game.State, game_state::Dialog);
  EXPECT_EQ(f.Game.PrevState, game_state::GamePlay);
  EXPECT_EQ(f.Top(), "WDialog");
  EXPECT_EQ(f.Game.SequenceStep, 1001);
  // The first step waits 2000 ms after the start, so the walk below begins at `Begin` + 2001.
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(f.Begin + 2000));
  EXPECT_EQ(f.Game.SequenceStepStart, plat::DueTick(plat::Tick(f.Begin)));
  EXPECT_EQ(f.InList("Dialog"), std::vector<std::string>{"efMonik.xml"});
  const TZanSurface* monitorFrame = f.Surfaces.FindSurface("PictForMonik");
  ASSERT_NE(monitorFrame, nullptr);
  EXPECT_EQ(monitorFrame->Width, 800);

  // This is one millisecond past the first due time, so step 1001 is ready to run.
  f.At(f.Begin + 2001);
  const CutSceneFixture::Walk walk = f.Play(1001);
  // Compared with the route from the extras window, this one adds the two keys of the dialogue
  // that follows the return, and it ends at step 2117.
  EXPECT_EQ(walk.Keys, (std::vector<std::string>{"L1_2", "L1_3", "L2_1", "L2_3", "L5_1", "L7_7", "L7_8"}));
  EXPECT_EQ(walk.Steps.back(), 2117);
  EXPECT_EQ(walk.Final, -1);
  EXPECT_TRUE(f.Shell.TitleCalls.empty());
  EXPECT_EQ(f.Game.State, game_state::GamePlay);
  EXPECT_EQ(f.Game.CurrentScene, monitor);
  EXPECT_FALSE(f.Game.PanelKeepOpenUntil.IsSet());
}

// The show hid the scene's window with the task list caught in its slide, the inventory hint up
// or a caption fading; they came back so when the show returned to the scene.
TEST(TGame_SlideShow, TheMonitorsShowPutsAwayEveryPanelOfPlay) {
  SlideShow f;
  f.Game.CurrentScene = f.AddScene("s1_3", "");
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  f.Game.State = game_state::GamePlay;
  // The panels are put up at `Begin`, so they are still mid-slide or fading when `ShowVideo` runs.
  play_panels::PutUp(f.Interface, f.Game, plat::Tick(f.Begin));
  f.Game.ShowVideo();
  ASSERT_EQ(f.Game.State, game_state::Dialog);
  play_panels::ExpectPutAway(f.Interface, f.Game);
}

TEST(TGame_SlideShow, TheReturnClearsTheMonitorAndHandsOutItsObjects) {
  SlideShow f;
  const int32_t monitor = f.AddScene(
      "s1_3",
      "<Zones><Z ItemsID=\"Disk\" ZonesID=\"Zone_S1_ForDisk\"/></Zones>"
      "<Items><I ItemsID=\"Item_S1_PencilQuest\" Visible=\"False\" Enable=\"False\"/>"
      "<I ItemsID=\"Item_S1_PapkaQuest\" Visible=\"False\" Enable=\"False\"/></Items>");
  // Three effects are placed in the scene's list; after the return only `efNote.xml` should
  // remain.
  f.Effects.AddEffectList("Game1_s1_3");
  for (const char* effect : {"efInsertDVD.xml", "efMonitor.xml", "efNote.xml"}) {
    f.RegisterEffect(effect);
    f.Effects.AddEffectToList(effect, "Game1_s1_3", effect, f.Begin, 0, 0);
  }
  TLevelItem& disk = f.Entry(monitor, "Disk");
  disk.Enable = disk.Visible = 1;
  // `efGone.xml` is not in any list, and the zero error count at the end shows the return accepts
  // such a star effect.
  disk.StarEffects = {{"Game1_s1_3", "efMonitor.xml"}, {"Game1_s1_3", "efGone.xml"}};
  f.Game.State = game_state::Dialog;
  LogCapture log;
  f.Game.ReturnFromVideoToGame();
  EXPECT_EQ(f.Game.State, game_state::GamePlay);
  EXPECT_EQ(f.Top(), "WGame");
  EXPECT_EQ(f.Game.CurrentScene, monitor);
  // The return schedules step 2112 to run 500 ms later.
  EXPECT_EQ(f.Game.SequenceStep, 2112);
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(f.Begin + 500));
  EXPECT_EQ(disk.Enable + disk.Visible, 0);
  for (const char* id : {"Item_S1_PencilQuest", "Item_S1_PapkaQuest"}) {
    EXPECT_EQ(f.Entry(monitor, id).Visible, 1) << id;
    EXPECT_EQ(f.Entry(monitor, id).Enable, 1) << id;
  }
  EXPECT_EQ(f.InList("Game1_s1_3"), std::vector<std::string>{"efNote.xml"});
  // The panel is kept open for 300000 ms, that is five minutes after `Begin`.
  EXPECT_EQ(f.Game.PanelKeepOpenUntil, plat::Tick(f.Begin + 300000));
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

// The noise covers each change of still, and fades out over the third one's first 300 ms.
TEST(TGame_SlideShow, TheNoiseBurstsCoverTheChangesOfStill) {
  SlideShow f;
  for (int32_t n = 1; n <= 10; ++n) {
    // Picture n is filled with 20 × n, so image 01 is 20 and image 10 is 200.
    const std::string name = std::string("image ") + (n < 10 ? "0" : "") + std::to_string(n) + ".jpg";
    f.Surfaces.CreateSurface(name, 4, 4, "", 0, true, 255);  // a loaded picture has its alpha
    f.Surfaces.FillSurfaceByValue(name, static_cast<uint8_t>(20 * n));
  }
  f.Surfaces.CreateSurface("Target", 4, 60, "", 0, false, 0);
  const auto shown = [&](int32_t step, uint32_t elapsed, int32_t layer) {
    f.Surfaces.FillSurfaceByValue("Target", 0);
    f.Game.SequenceStep = step;
    // Sets the step's start to `elapsed` ms before the current clock.
    f.Game.SequenceStepStart = f.Begin + -int64_t{elapsed};
    f.Game.DrawPrehistory("Target", layer);
    return f.Surfaces.FindSurface("Target")->Pixels[3 * 4 * 50];
  };
  // A byte that is a multiple of 20 is either one whole picture or nothing at all. More than three
  // distinct values across 20 frames shows the noise switching between pictures.
  std::set<uint8_t> pictures;
  for (int frame = 0; frame < 20; ++frame)
    for (const int32_t step : {1012, 1071}) pictures.insert(shown(step, 0, frame % 2));
  EXPECT_GT(pictures.size(), 3u);
  for (const uint8_t picture : pictures) EXPECT_EQ(picture % 20, 0) << int(picture);

  // The fade, against the same picture drawn at the alpha it should have.
  for (int32_t n = 1; n <= 10; ++n)
    f.Surfaces.FillSurfaceByValue(std::string("image ") + (n < 10 ? "0" : "") + std::to_string(n) + ".jpg", 200);
  const struct {
    uint32_t Elapsed;
    uint8_t Alpha;
  } fades[] = {{0, 255}, {150, 128}, {299, 1}};
  f.Surfaces.CreateSurface("Reference", 4, 4, "", 0, false, 0);
  for (const auto& c : fades) {
    SCOPED_TRACE(c.Elapsed);
    f.Surfaces.FillSurfaceByValue("Reference", 0);
    // Drawing the same picture at the expected alpha gives the reference byte, so the check does
    // not depend on the blend formula.
    f.Surfaces.Draw("image 10.jpg", "Reference", 0, 0, c.Alpha, 0, 0, nullptr, false, 0);
    EXPECT_EQ(shown(1072, c.Elapsed, 1), f.Surfaces.FindSurface("Reference")->Pixels[0]);
  }
  // From 300 ms into step 1072, and on step 1073, layer 0 draws nothing over the cleared target.
  EXPECT_EQ(shown(1072, 300, 0), 0);
  EXPECT_EQ(shown(1073, 0, 0), 0);
}

TEST(TGame_SlideShow, ItsPicturesLoadAndGoAsOne) {
  SlideShow f;
  f.Surfaces.CreateSurface("video_02.jpg", 4, 4, "", 0, false, 0);
  f.Surfaces.CreateSurface("image 07.jpg", 4, 4, "", 0, false, 0);
  LogCapture log;
  f.Game.ReLoadPictForVideo();
  // The second call has nothing left to delete, and the zero error count shows this is not treated
  // as an error.
  f.Game.ReLoadPictForVideo();  // nothing left to delete
  EXPECT_EQ(f.Surfaces.FindSurface("video_02.jpg"), nullptr);
  EXPECT_EQ(f.Surfaces.FindSurface("image 07.jpg"), nullptr);
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  // With no shell, loading logs only its own name.
  f.Game.Shell = nullptr;
  f.Game.LoadPictForVideo();
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"TGame.LoadPictForVideo"});
  // The shell is put back so the rest of the fixture works with it as before.
  f.Game.Shell = &f.Shell;
}

}  // namespace
