// The recording on the monitor of s1_3: three stills with effects and five lines of dialogue,
// each change of still covered by noise; from the scene it returns there with a dialogue.
#include <algorithm>
#include <array>
#include <exception>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/story/CutSceneInternal.h"
#include "game/story/SequenceSteps.h"
#include "game/story/StoryInternal.h"

using namespace cutscene;

namespace {

// The first slide-show row. ShowVideo arms it 2 s after it starts the show.
constexpr int32_t FirstStep = 1001;
// The dialogue step armed on returning to s1_3 after the show.
constexpr int32_t ReturnDialogue = 2112;
constexpr uint32_t LeadInMs = 2000;
constexpr uint32_t ReturnDialogueDelay = 500;
// How long the play panel is kept open after the return: five minutes.
constexpr uint32_t PanelHoldMs = 300000;
// How long the noise fades out at the start of the third still.
constexpr uint32_t NoiseFadeMs = 300;
const std::string Monitor = "PictForMonik";
const std::string Frame = "MemorySurface";

// The noise frames DrawNoise picks from at random, one per draw.
const std::array<std::string, 10> Noise = {"image 01.jpg", "image 02.jpg", "image 03.jpg", "image 04.jpg",
                                           "image 05.jpg", "image 06.jpg", "image 07.jpg", "image 08.jpg",
                                           "image 09.jpg", "image 10.jpg"};
const std::array<std::string, 3> Stills = {"video_01.jpg", "video_02.jpg", "video_06.jpg"};

// Hides the five speaker and dialogue labels, so no name shows over the stills.
void HideDialogLabels(TGame& g) {
  for (const char* label : {"WDialog_LVictor", "WDialog_LDoctor", "WDialog_LDialog1", "WDialog_LDialog2", "WDialog_LMasha"})
    SetWidgetVisible(g, label, false);
}

// Rows.

void FirstStill(TGame& g, plat::Tick now) {
  // Sets CaptionPictureFades to 1 for the whole show.
  g.CaptionPictureFades = 1;
  SetWidgetVisible(g, "WDialog_BSkip", true);
  DrawOpaque(g, Stills[0], BackGround, 0, 0);
  for (const char* effect : {"efNote.xml", "efPropeler.xml", "efPrePaper.xml", "efPhoneLed.xml", "efLampLed.xml"})
    AddNamedEffect(g, effect, DialogList, now, 0, 0);
  HideDialogLabels(g);
}

// Removes the monitor effect ShowVideo added, once the first still is up.
void MonitorOff(TGame& g, plat::Tick) { RemoveDialogEffect(g, "efMonik.xml"); }

void SecondStill(TGame& g, plat::Tick now) {
  RemoveDialogEffect(g, "efNote.xml");
  AddNamedEffect(g, "efNote2.xml", DialogList, now, 0, 0);
  DrawOpaque(g, Stills[1], BackGround, 0, 0);
}

void ThirdStill(TGame& g, plat::Tick now) {
  RemoveDialogEffect(g, "efNote2.xml");
  AddNamedEffect(g, "efNote3.xml", DialogList, now, 0, 0);
  DrawOpaque(g, Stills[2], BackGround, 0, 0);
}

// Opened from the extras window the show ends at the title, from the scene it goes back there.
void Finish(TGame& g, plat::Tick) {
  // The step is cleared first, so nothing more runs even when the previous state is neither the
  // title nor play.
  g.SequenceStep = 0;
  if (g.PrevState == game_state::Title) {
    RequireShell(g).ShowTitle(false, false);
  } else if (g.PrevState == game_state::GamePlay) {
    g.ReturnFromVideoToGame();
  }
}

// A caption row from RSDialogCD at y 50. Its wait is 55 ms per UTF-16 unit plus the 17 wrapping
// units, plus 1 s. Example: a 40-unit line waits 55 × 57 + 1000 = 4135 ms.
constexpr TSequenceStep Line(int32_t step, const char* key, int32_t x, uint8_t kind, int32_t width, int32_t next,
                             bool start = true) {
  return {.Step = step, .Shape = TStepShape::Speech, .Strings = "RSDialogCD", .Key = key, .X = x, .Y = 50, .Kind = kind,
          .Width = width, .Next = next, .WaitRule = TStepWait::SlideShowReading, .MarksStepStart = start};
}
// Fades the shown caption and waits 300 ms by default. Fades 1 also sets CaptionPictureFades, as
// row 1033 does.
constexpr TSequenceStep Pause(int32_t step, int32_t next, int32_t wait = 300, int8_t fades = -1) {
  return {.Step = step, .Shape = TStepShape::Pause, .Next = next, .Wait = wait, .MarksStepStart = true,
          .PictureFades = fades};
}
constexpr TSequenceStep Advance(int32_t step, int32_t next, int32_t wait, TStepConsequence consequence, bool start) {
  return {.Step = step, .Shape = TStepShape::Advance, .Next = next, .Wait = wait, .MarksStepStart = start,
          .Consequence = consequence};
}

// Sorted by Step, as FindStep's binary search needs. The steps between 1012 and 1030 and between
// 1037 and 1071 are skipped through Next. While 1012 and 1071 are the armed steps, DrawNoise
// covers the change of still.
constexpr std::array Rows = {
    Advance(1001, 1002, 100, FirstStill, true),
    Advance(1002, 1004, 0, MonitorOff, false),
    Line(1004, "L1_2", 230, 3, 450, 1005),
    Pause(1005, 1006),
    Line(1006, "L1_3", 350, 2, 450, 1007),
    Pause(1007, 1012),
    Advance(1012, 1030, 500, SecondStill, true),
    Line(1030, "L2_1", 250, 3, 500, 1033),
    Pause(1033, 1036, 300, 1),
    Line(1036, "L2_3", 550, 2, 400, 1037, false),
    Pause(1037, 1071),
    Advance(1071, 1072, 500, ThirdStill, true),
    Line(1072, "L5_1", 250, 3, 500, 1073),
    Pause(1073, 2000, 2000),
    TSequenceStep{.Step = 2000, .Consequence = Finish},
};

// Victor's disk leaves the monitor: its zone and the effects of the drive go, the objects the
// dialogue hands out appear.
void ClearMonitor(TGame& g) {
  TLevelItem* zone = nullptr;
  g.GetItemInSceneByID("s1_3", "Zone_S1_ForDisk", zone, 2);
  if (zone != nullptr) {
    zone->Enable = 0;
    zone->Visible = 0;
    for (const TStarEffect& star : zone->StarEffects) {
      const int32_t list = RequireEffects(g).GetEffectListIndexByName(star.ListName);
      // Deletes only the effects found in their list. A star whose list or effect is absent is
      // passed over.
      if (list >= 0 && RequireEffects(g).GetEffectIndexInList(star.EffectName, list) >= 0)
        RequireEffects(g).DeleteEffectFromList(star.EffectName, star.ListName);
    }
  }
  for (const char* id : {"Item_S1_PencilQuest", "Item_S1_TattooQuest", "Item_S1_PapkaQuest"}) {
    TLevelItem* item = nullptr;
    g.GetItemInSceneByID("s1_3", id, item, 0);
    if (item == nullptr) continue;
    item->Enable = 1;
    item->Visible = 1;
  }
  const std::string list = "Game1_s1_3";
  const int32_t listIndex = RequireEffects(g).GetEffectListIndexByName(list);
  // Without the Game1_s1_3 list, none of the drive effects are looked for.
  if (listIndex < 0) return;
  for (const char* effect : {"efInsertDVD.xml", "efInsertFlashka.xml", "efEnterPassword.xml", "efMonitor.xml", "efInsertDisc.xml"})
    if (RequireEffects(g).GetEffectIndexInList(effect, listIndex) >= 0) RequireEffects(g).DeleteEffectFromList(effect, list);
}

}  // namespace

namespace sequence_tables {

std::span<const TSequenceStep> SlideShowSteps() { return Rows; }

}  // namespace sequence_tables

namespace cutscene {

bool DrawNoise(TGame& game, TZanSurfaceEngine& surfaces, const std::string& target, plat::Tick now) {
  uint8_t alpha = 255;
  // Step 1072 is armed by row 1071, whose run also sets SequenceStepStart. The noise therefore
  // fades during the first 300 ms of that row's 500 ms wait, and then stops.
  if (game.SequenceStep == 1072) {
    const int32_t d = MsSince(game.SequenceStepStart, now);  // a start ahead counts as 0
    if (d >= static_cast<int32_t>(NoiseFadeMs)) return false;
    // Example: 100 ms after the start the alpha is 255 − 100 × 255 / 300 = 170. At 300 ms or later
    // nothing is drawn.
    alpha = static_cast<uint8_t>(RoundToInt32(255 - std::max(d, 0) * 255.0 / NoiseFadeMs));
  } else if (game.SequenceStep != 1012 && game.SequenceStep != 1071) {
    return false;
  }
  // Draws at y 50, as the caption rows are placed. Returns true only when a noise frame was drawn.
  surfaces.Draw(Noise[static_cast<size_t>(Random(10))], target, 0, 50, alpha, 0, 0, nullptr, false, 0);
  return true;
}

}  // namespace cutscene

void TGame::LoadPictForVideo() {
  try {
    IGameShell& shell = RequireShell(*this);
    // Loads every still and noise frame that the rows and DrawNoise draw by name.
    for (const std::string& still : Stills) shell.LoadSurfFromFileOrFileFolder(still, "");
    for (const std::string& noise : Noise) shell.LoadSurfFromFileOrFileFolder(noise, "");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadPictForVideo");
  }
}

void TGame::ReLoadPictForVideo() {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    // Deletes the same surfaces LoadPictForVideo loads.
    for (const std::string& still : Stills) surfaces.DeleteSurface(still);
    for (const std::string& noise : Noise) surfaces.DeleteSurface(noise);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ReLoadPictForVideo");
  }
}

void TGame::ShowVideo() {
  try {
    const plat::Tick now = FrameNow(*this);
    // The scene's window comes back after the show as it was left.
    PutAwayPlayPanels();
    ShowOnly(*this, "WDialog");
    DrawOpaque(*this, Frame, BackGround, 0, 0);
    RenewDialogList(*this);
    AddNamedEffect(*this, "efMonik.xml", DialogList, now, 0, 0);
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    // The monitor surface is created at 800 × 600 only if it does not already exist, so repeated
    // shows reuse it.
    if (surfaces.FindSurface(Monitor) == nullptr) surfaces.CreateSurface(Monitor, 800, 600, "", 0, true, 0);
    DrawOpaque(*this, Frame, Monitor, 0, 0);
    SequenceStep = FirstStep;
    // SequenceStepStart is also set here, so step-based timing counts from the show's start until
    // row 1001 runs.
    SequenceDue = now + LeadInMs;
    SequenceStepStart = now;
    State = game_state::Dialog;
    // PrevState is set to play, so Finish leads back to s1_3 through ReturnFromVideoToGame.
    PrevState = game_state::GamePlay;
    HideDialogLabels(*this);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ShowVideo");
  }
}

void TGame::ReturnFromVideoToGame() {
  try {
    ShowOnly(*this, "WGame");
    State = game_state::GamePlay;
    SequenceStep = ReturnDialogue;
    ShowScene(GetSceneByID("s1_3"), false);
    DrawOpaque(*this, "s1_3.jpg", BackGround, 0, 0);
    const plat::Tick now = FrameNow(*this);
    SequenceStep = ReturnDialogue;
    // The return dialogue starts 500 ms after the scene is shown again.
    SequenceDue = now + ReturnDialogueDelay;
    ClearMonitor(*this);
    PanelKeepOpenUntil = now + PanelHoldMs;
    // Adds book page 6 as the last step of the return.
    AddBookPages("6");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ReturnFromVideoToGame");
  }
}
