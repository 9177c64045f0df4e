// The prologue played from the extras window: its pictures, its rows of steps 0 to 86 and 1000,
// and its drawing, a slow pan with effects moving along, zooms laid over it and two portraits.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanFXParticles.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/story/CutSceneInternal.h"
#include "game/story/SequenceSteps.h"
#include "game/story/StoryInternal.h"

using namespace cutscene;

namespace {

// Scratch surface for the zooms: DrawZoomed renders a zoomed picture into it, then blits it onto
// the target. LoadPictForPreHistory creates it once, at 1600 x 1200, if it is not already there.
const std::string Work = "MemorySurfaceDialog";
const std::string Pan = "History_new_01.jpg";
const std::string Study = "History_new_02.jpg";
const std::string Office = "History_new_03.jpg";
const std::string Window = "History_new_04.jpg";
const std::string Masha = "History_Masha.png";
const std::string Victor = "History_Victor3.png";
const std::string VictorAtWindow = "History_Victor2.png";
const std::string WindowBack = "History_Fon_Window_small.jpg";
constexpr int32_t WorkWidth = 1600;
constexpr int32_t WorkHeight = 1200;
constexpr TRect Screen{0, 0, 800, 600};
// Black bars 50 pixels high that Begin paints over the top and bottom of the background.
constexpr TRect TopBar{0, 0, 800, 50};
constexpr TRect BottomBar{0, 550, 800, 600};

// Ticks of the pan and the zooms (plat::ElapsedMs), multiplied in 32 bits.
double Scaled(uint32_t ticks, uint32_t factor, double divisor) { return static_cast<double>(ticks * factor) / divisor; }
// The time the pending step has run, 0 while its start still lies ahead (a hold can put it
// there after quick clicks), so no fade or pan jumps to its end.
uint32_t StepElapsed(const TGame& game, plat::Tick now) {
  // MsSince is signed, so a step start pushed into the future, as DrawWindowZoom does, reads as
  // negative here and is returned as 0.
  const int32_t e = MsSince(game.SequenceStepStart, now);
  return e > 0 ? static_cast<uint32_t>(e) : 0;
}
// Rounds first, then clamps, so 300.4 gives 255 and -2 gives 0.
uint8_t AlphaOf(double value) { return static_cast<uint8_t>(std::clamp(RoundToInt32(value), 0, 255)); }
// 0 to 255 over span ms, and back.
uint8_t FadeIn(uint32_t elapsed, uint32_t span) { return AlphaOf(std::min(elapsed, span) * 255.0 / span); }
// Example: FadeOut(250, 500) gives 255 - 127.5, about 128, and any elapsed time from 500 on gives
// 0.
uint8_t FadeOut(uint32_t elapsed, uint32_t span) { return AlphaOf(255 - std::min(elapsed, span) * 255.0 / span); }

// Paints the whole 800 x 600 screen rectangle in colour 0 at the given alpha; the black fades in
// DrawLayer1 use this.
void Fill(TZanSurfaceEngine& surfaces, const std::string& target, uint8_t alpha) {
  surfaces.DrawRectangle(target, &Screen, 0, alpha);
}

void DrawAt(TZanSurfaceEngine& surfaces, const std::string& picture, const std::string& target, double x, double y,
            uint8_t alpha) {
  // Fractional positions go straight to DrawReal, so the slow pans move smoothly.
  surfaces.DrawReal(picture, target, x, y, alpha, 0, 0, nullptr, false, 0);
}

// The picture zoomed by factor into the work surface and drawn from there at (x, y). Of the
// 1600 x 1200 zoom only the part the blit reads is rendered, with the bytes the whole zoom
// gives it: the blend zoom is the turn by 0 with the nearest pixel, and the backdrops are
// opaque, so nothing under the part shows through.
void DrawZoomed(TZanSurfaceEngine& surfaces, const std::string& picture, double factor, const std::string& target,
                double x, double y, uint8_t alpha) {
  const TZanSurface* work = surfaces.FindSurface(Work);
  const TZanSurface* screen = surfaces.FindSurface(target);
  TRealBlitClip clip;
  // The work surface is re-rendered only when the blit would show something. Otherwise it keeps
  // its earlier content, and DrawAt still runs with the same alpha.
  if (alpha > 0 && work != nullptr && screen != nullptr &&
      ClipBlitRectReal(x, y, nullptr, work->Width, work->Height, screen->Width, screen->Height, surfaces.ScreenWidth,
                       surfaces.ScreenHeight, clip))
    surfaces.RotoZoomSurfacePart(picture, Work, 0, factor, false, false, &clip.Src);
  DrawAt(surfaces, Work, target, x, y, alpha);
}

const std::string Pendulum = "efMayatnik.xml";
// The effects that ride along with the pan picture.
const std::array<std::string, 4> Riders = {"efPreVictor1.xml", "efDimSigaret1.xml", "efDimSigaret2.xml",
                                           "efDimSigaret3.xml"};

// The engine's move builds its warning text before it looks; every frame looks first, and only a
// missing instance goes through the move that reports it.
void MoveEffect(TGame& game, const std::string& effect, double x, double y) {
  TZanEffectLists* effects = game.Services.EffectLists;
  // Without an effect engine nothing is moved and nothing is reported.
  if (effects == nullptr) return;
  if (TZanParticleEffect* instance = effects->GetEffectFromList(effect, DialogList)) {
    instance->X = static_cast<float>(x);
    instance->Y = static_cast<float>(y);
  } else {
    effects->SetPositionForEffectFromList(effect, DialogList, x, y);
  }
}

void MoveRiders(TGame& game, double x, double y) {
  // All four riders take the same position, each relative to where it was added at (0, 0).
  for (const std::string& effect : Riders) MoveEffect(game, effect, x, y);
}

// Opening pan: 584 pixels in 150 s from the left edge at -584.
double OpeningPan(const TGame& game, plat::Tick now) { return Scaled(plat::ElapsedMs(now, game.PrologueStart), 584, 150000); }

// Background layer, chosen by step. Steps 1-4 run the opening pan, 5-7 also record its x, 11-23
// run the return pan, and 44-45 are black. Any other step draws nothing here. Step 0 relies on
// Begin having drawn the pan into BackGround at (-584, -87).
void DrawLayer0(TGame& g, TZanSurfaceEngine& surfaces, const std::string& target, int32_t step, plat::Tick now) {
  if (step >= 1 && step <= 4) {
    const double p = OpeningPan(g, now);
    DrawAt(surfaces, Pan, target, p - 584, -87, 255);
    MoveRiders(g, p, 0);
  } else if (step >= 5 && step <= 7) {
    // Stored every frame, so the return pan at step 11 starts from the x the picture reached by
    // step 7. Steps 8-10 leave the value untouched.
    g.ProloguePanX = OpeningPan(g, now) - 584;
    DrawAt(surfaces, Pan, target, g.ProloguePanX, -87, 255);
  } else if (step >= 11 && step <= 23) {
    // The return pan brings the picture from where the opening pan left it to (0, 0) in 15 s.
    const uint32_t t = std::min<uint32_t>(StepElapsed(g, now), 15000);
    // ProloguePanX is negative after the opening pan. Storing its absolute value keeps later
    // frames reading the same p. Example: x = -544 gives p = 544, and the picture moves from
    // (-544, -87) to (0, 0) over 15 s.
    const double p = std::abs(g.ProloguePanX);
    g.ProloguePanX = p;
    const double across = t * p / 15000;
    const double down = Scaled(t, 87, 15000);
    DrawAt(surfaces, Pan, target, across - p, down - 87, 255);
    // With p = 544 the pendulum goes from (-328, 361) to (216, 448).
    MoveEffect(g, Pendulum, 216 - p + across, down + 361);
    // With p = 544 the riders go from x = 40 to 540 while they drop by the same 87 pixels as the
    // picture.
    MoveRiders(g, Scaled(t, 500, 15000) + 584 - p, down);
  } else if (step == 44 || step == 45) {
    Fill(surfaces, target, 255);
  }
}

// Step 19's window: fades in over a second, holds the return pan once for 5 s behind it, and
// fades out over the last second before its step runs.
void DrawWindowZoom(TGame& g, TZanSurfaceEngine& surfaces, const std::string& target, plat::Tick now) {
  // Fade-in time since PrologueZoomStart, capped at 1000 ms. The first frame past the cap moves
  // SequenceStepStart 5 s later, which sends the return pan's StepElapsed back. ProloguePanHeld
  // keeps this to one hold until ReleasePan clears it.
  uint32_t a = plat::ElapsedMs(now, g.PrologueZoomStart);
  if (a > 1000) {
    a = 1000;
    if (g.ProloguePanHeld == 0) {
      g.SequenceStepStart = g.SequenceStepStart.At() + 5000;
      g.ProloguePanHeld = 1;
    }
  }
  // The last second before the step runs fades the window out.
  if (g.SequenceDue.IsSet()) {
    // Example: 400 ms before the due time, a becomes 400 and the alpha 102.
    const int32_t left = plat::TimeSince(g.SequenceDue.At(), now);
    if (left >= 0 && left < 1000) a = static_cast<uint32_t>(left);
  }
  // PrologueZoom2Start is set together with PrologueZoomStart by StartBothZooms at step 16.
  // Example: at z = 50000 the factor is 2 and the picture is drawn at (-500, -400).
  const uint32_t z = plat::ElapsedMs(now, g.PrologueZoom2Start);
  DrawZoomed(surfaces, Window, 1 + z / 50000.0, target, -400 - Scaled(z, 100, 50000), -300 - Scaled(z, 100, 50000),
             AlphaOf(a * 255.0 / 1000));
}

void DrawOffice(TGame& g, TZanSurfaceEngine& surfaces, const std::string& target, plat::Tick now) {
  // Zooms from 1 to 2 over 40 s, with y rising from -300 by 300 pixels in that time. Example: at z
  // = 20000 the factor is 1.5 and the position is (-399.5, -150). The portrait is drawn over it at
  // (199, 58).
  const uint32_t z = plat::ElapsedMs(now, g.PrologueZoomStart);
  DrawZoomed(surfaces, Office, 1 + z / 40000.0, target, z / 40000.0 - 400, Scaled(z, 300, 40000) - 300, 255);
  DrawOpaque(g, Victor, target, 199, 58);
}

void DrawLayer1(TGame& g, TZanSurfaceEngine& surfaces, const std::string& target, int32_t step, plat::Tick now) {
  // slide and victorX count from StartSlide, which steps 45 and 76 call. Ten seconds after it,
  // Masha stands at x 253 and Victor at x -40.
  const uint32_t e = StepElapsed(g, now);
  const double slide = plat::ElapsedMs(now, g.PrologueSlideStart) / 200.0;
  const double victorX = plat::ElapsedMs(now, g.PrologueSlideStart) / 250.0 - 80;
  if (step >= 5 && step <= 11) {
    const uint32_t z = plat::ElapsedMs(now, g.PrologueZoomStart);
    // Step 11 fades the study out in 500 ms. Steps 5-10 fade it in over a second of the pending
    // step's time.
    const uint8_t alpha = step == 11 ? FadeOut(e, 500) : FadeIn(e, 1000);
    // Over 50 s the zoom goes from 1 to 2, x from -400 to 0 and y from -300 to -600.
    DrawZoomed(surfaces, Study, 1 + z / 50000.0, target, Scaled(z, 400, 50000) - 400, -300 - Scaled(z, 300, 50000),
               alpha);
  } else if (step == 19) {
    DrawWindowZoom(g, surfaces, target, now);
  } else if (step >= 31 && step <= 43) {
    // The black fill starts 800 ms into the step and is opaque at 1800 ms.
    if (e > 800) Fill(surfaces, target, FadeIn(e - 800, 1000));
  } else if (step == 44 || step == 45) {
    Fill(surfaces, target, 255);
  } else if (step >= 46 && step <= 51) {
    // Step 46 fades Masha in over a second; steps 47-51 show her fully opaque.
    DrawAt(surfaces, Masha, target, 303 - slide, 20, step == 46 ? FadeIn(e, 1000) : 255);
  } else if (step == 52) {
    // The step lasts a second; a later frame keeps it faded out.
    const uint8_t alpha = FadeOut(e, 1000);
    Fill(surfaces, target, alpha);
    DrawAt(surfaces, Masha, target, 303 - slide, 20, alpha);
    const uint32_t z = plat::ElapsedMs(now, g.PrologueZoomStart);
    // Same zoom clock as DrawOffice, but x follows 200 pixels per 50 s here.
    DrawZoomed(surfaces, Office, 1 + z / 40000.0, target, -400 - Scaled(z, 200, 50000), Scaled(z, 300, 40000) - 300,
               255);
    DrawOpaque(g, Victor, target, 199, 58);
  } else if (step >= 53 && step <= 77) {
    DrawOffice(g, surfaces, target, now);
    // Step 77 fades the window backdrop and Victor in over the office in one second. From step 78
    // the backdrop comes from BackGround, which OpenWindow has drawn.
    if (step == 77) {
      const uint8_t f = FadeIn(e, 1000);
      surfaces.Draw(WindowBack, target, 0, 0, f, 0, 0, nullptr, false, 0);
      DrawAt(surfaces, VictorAtWindow, target, victorX, 0, f);
    }
  } else if (step >= 78 && step <= 86) {
    DrawAt(surfaces, VictorAtWindow, target, victorX, 0, 255);
  }
}

// Rows.

void Begin(TGame& g, plat::Tick now) {
  // Consequence of step 0. It draws the pan picture into BackGround at the position layer 0 uses
  // at p = 0, adds the black bars, and leaves the skip button as the only visible control.
  TZanSurfaceEngine& surfaces = RequireSurfaces(g);
  DrawOpaque(g, Pan, BackGround, -584, -87);
  surfaces.DrawRectangle(BackGround, &BottomBar, 0, 255);
  surfaces.DrawRectangle(BackGround, &TopBar, 0, 255);
  SetWidgetVisible(g, "WDialog_BSkip", true);
  for (const char* label : {"WDialog_LMasha", "WDialog_LVictor", "WDialog_LDoctor", "WDialog_LDialog1", "WDialog_LDialog2"})
    SetWidgetVisible(g, label, false);
  RenewDialogList(g);
  // The smoke effects get start times 3, 2 and 1 s before now, so they are staggered.
  AddNamedEffect(g, "efDimSigaret1.xml", DialogList, now + -3000, 0, 0);
  AddNamedEffect(g, "efDimSigaret2.xml", DialogList, now + -2000, 0, 0);
  AddNamedEffect(g, "efDimSigaret3.xml", DialogList, now + -1000, 0, 0);
  AddNamedEffect(g, "efMayatnik.xml", DialogList, now, -368, 361);
  AddNamedEffect(g, "efPreVictor0.xml", DialogList, now, 0, 0);
  AddNamedEffect(g, "efPreVictor1.xml", DialogList, now, 0, 0);
  // Set last; OpeningPan measures from this tick.
  g.PrologueStart = now;
}

// Called at step 4 (StartZoom), step 16 (StartBothZooms), and steps 45 and 76 (StartSlide).
void StartZoom(TGame& g, plat::Tick now) { g.PrologueZoomStart = now; }
void StartBothZooms(TGame& g, plat::Tick now) { g.PrologueZoomStart = g.PrologueZoom2Start = now; }
void StartSlide(TGame& g, plat::Tick now) { g.PrologueSlideStart = now; }
// Step 10 clears the hold flag so that DrawWindowZoom can hold the return pan once during step 19.
void ReleasePan(TGame& g, plat::Tick) { g.ProloguePanHeld = 0; }

// Step 11: efPreVictor0 gives way to efPreVictor, started 17 s later. The pendulum is re-added at
// (-284, 361), and BackGround shows the pan at (0, 0), where the return pan ends.
void TurnBack(TGame& g, plat::Tick now) {
  RemoveDialogEffect(g, "efPreVictor0.xml");
  AddNamedEffect(g, "efPreVictor.xml", DialogList, now + 17000, 0, 0);
  RemoveDialogEffect(g, "efMayatnik.xml");
  AddNamedEffect(g, "efMayatnik.xml", DialogList, now, -284, 361);
  DrawOpaque(g, Pan, BackGround, 0, 0);
}

void DropWindowLight(TGame& g, plat::Tick) { RemoveDialogEffect(g, "efPreVictor1.xml"); }

// The second shape takes its place off screen first, so that it starts where the first stands.
void AddSecondShape(TGame& g, plat::Tick now) {
  AddNamedEffect(g, "efPreVictor2.xml", DialogList, now, 0, 0);
  RequireEffects(g).SetPositionForEffectFromList("efPreVictor2.xml", DialogList, 1000, 1000);
  // Updating the list at now applies the off-screen position right away.
  RequireEffects(g).UpdateEffectList(DialogList, now);
}

// Step 31: the second shape moves to (0, 0) and the first goes to (1000, 1000).
void SwapShapes(TGame& g, plat::Tick) {
  RequireEffects(g).SetPositionForEffectFromList("efPreVictor2.xml", DialogList, 0, 0);
  RequireEffects(g).SetPositionForEffectFromList("efPreVictor.xml", DialogList, 1000, 1000);
}

void DropShapes(TGame& g, plat::Tick) {
  RemoveDialogEffect(g, "efPreVictor.xml");
  RemoveDialogEffect(g, "efPreVictor1.xml");
}

// Step 43: the remaining shape and the pendulum go, and BackGround turns black under layer 1's
// fade.
void Darken(TGame& g, plat::Tick) {
  RemoveDialogEffect(g, "efPreVictor2.xml");
  RemoveDialogEffect(g, "efMayatnik.xml");
  RequireSurfaces(g).FillSurfaceByValue(BackGround, 0);
}

// Step 51: restarts the zoom clock that step 52 and DrawOffice read.
void EnterOffice(TGame& g, plat::Tick now) {
  DrawOpaque(g, Office, BackGround, 0, 0);
  g.PrologueZoomStart = now;
}

void ShowMasha(TGame& g, plat::Tick) {
  SetWidgetVisible(g, "WDialog_LMasha", true);
  SetWidgetProperty(g, "WDialog_LMasha", "Left", "12");
}

void OpenWindow(TGame& g, plat::Tick) { DrawOpaque(g, WindowBack, BackGround, 0, 0); }

// Run from the extras window, the prologue ends at the title; otherwise the first scene follows.
void Finish(TGame& g, plat::Tick) {
  g.SequenceStep = 1;
  if (g.FromExtrasMenu == 1) {
    RequireShell(g).ShowTitle(false, false);
    return;
  }
  g.State = game_state::GamePlay;
  ShowOnly(g, "WGame");
  g.ShowScene(g.GetSceneByID("s1_4"), false);
}

// Speech row from the RSHistory strings, centred at x 400. By default it sits at y 540 with kind
// 6. LowCaption moves it to y 550 at width 580; TopCaption puts it at y 90 with kind 7 and always
// marks the step start.
constexpr TSequenceStep Caption(int32_t step, const char* key, int32_t width, int32_t wait, bool start,
                                TStepConsequence consequence = nullptr, int32_t next = -1, int32_t y = 540) {
  return {.Step = step, .Shape = TStepShape::Speech, .Strings = "RSHistory", .Key = key, .X = 400, .Y = y, .Kind = 6,
          .Width = width, .Next = next, .Wait = wait, .MarksStepStart = start, .Consequence = consequence};
}
constexpr TSequenceStep LowCaption(int32_t step, const char* key, int32_t wait) {
  return Caption(step, key, 580, wait, true, nullptr, -1, 550);
}
constexpr TSequenceStep TopCaption(int32_t step, const char* key, int32_t x, int32_t width, int32_t wait,
                                   TStepConsequence consequence = nullptr) {
  return {.Step = step, .Shape = TStepShape::Speech, .Strings = "RSHistory", .Key = key, .X = x, .Y = 90, .Kind = 7,
          .Width = width, .Wait = wait, .MarksStepStart = true, .Consequence = consequence};
}
// Pause defaults to a 300 ms wait and a PictureFades of -1.
constexpr TSequenceStep Pause(int32_t step, bool start, int32_t next = -1, int32_t wait = 300, int8_t fades = -1,
                              TStepConsequence consequence = nullptr) {
  return {.Step = step, .Shape = TStepShape::Pause, .Next = next, .Wait = wait, .MarksStepStart = start,
          .PictureFades = fades, .Consequence = consequence};
}
constexpr TSequenceStep Advance(int32_t step, int32_t wait, TStepConsequence consequence = nullptr, bool start = false,
                                int32_t next = -1) {
  return {.Step = step, .Shape = TStepShape::Advance, .Next = next, .Wait = wait, .MarksStepStart = start,
          .Consequence = consequence};
}

// Step numbers have gaps. Each row with an explicit next jumps over a gap: 16 to 19, 19 to 20, 22
// to 29, 55 to 60, 65 to 76, 83 to 86 and 86 to 1000. DrawLayer0 and DrawLayer1 test these same
// numbers, so renumbering a row means changing them too.
constexpr std::array Rows = {
    Caption(0, "L1", 800, 5000, true, Begin),
    Pause(1, true),
    Caption(2, "L2", 760, 7000, true),
    Pause(3, true),
    Caption(4, "L3", 600, 5000, true, StartZoom),
    Pause(5, false),
    Caption(6, "L4", 600, 5000, false),
    Pause(7, false),
    Caption(8, "L5", 600, 5000, false),
    Pause(9, false),
    Advance(10, 500, ReleasePan, true),
    Advance(11, 300, TurnBack),
    Caption(12, "L6", 800, 5000, false),
    Pause(13, false),
    Caption(14, "L6_2", 600, 4000, false),
    Pause(15, false),
    Caption(16, "L6_3", 600, 7000, false, StartBothZooms, 19),
    Pause(19, false, 20, 1100),
    Advance(20, 0, DropWindowLight),
    Caption(21, "L7", 600, 3000, false),
    Pause(22, false, 29),
    Caption(29, "L8_2", 600, 3000, true),
    Advance(30, 50, AddSecondShape, true),
    Advance(31, 200, SwapShapes),
    Advance(32, 200),
    Advance(33, 200),
    Advance(34, 200),
    Advance(35, 200),
    Advance(36, 200),
    Advance(37, 200),
    Advance(38, 300),
    Advance(39, 100),
    Caption(40, "L9", 600, 2500, false, DropShapes),
    Pause(41, false),
    Advance(42, 0),
    Caption(43, "L10", 600, 2500, true, Darken),
    Pause(44, true),
    Caption(45, "L11", 600, 3000, true, StartSlide),
    Pause(46, true),
    Caption(47, "L12", 600, 3000, false),
    Pause(48, false),
    Caption(49, "L12_2", 600, 3000, false),
    Pause(50, false),
    Advance(51, 1000, EnterOffice, true),
    TopCaption(52, "L13", 570, 200, 2000, ShowMasha),
    Pause(53, true),
    LowCaption(54, "L14", 6000),
    Pause(55, true, 60),
    LowCaption(60, "L17", 6000),
    Pause(61, true),
    TopCaption(62, "L18", 600, 340, 7000),
    Pause(63, true),
    LowCaption(64, "L19", 6000),
    Pause(65, true, 76, 300, 0),
    TopCaption(76, "L25", 620, 300, 3000, StartSlide),
    Pause(77, false, -1, 300, 0, OpenWindow),
    TopCaption(78, "L26", 620, 300, 3000),
    Pause(79, true),
    TopCaption(80, "L27", 620, 300, 3000),
    Pause(81, true),
    TopCaption(82, "L28", 620, 200, 4000),
    Pause(83, true, 86, 300, 1),
    Advance(86, 0, nullptr, false, 1000),
    TSequenceStep{.Step = 1000, .Consequence = Finish},
};

// Loaded by LoadPictForPreHistory(1). Several of them, such as the Shadow and Svet pictures, are
// never drawn by name in this file.
const std::array<std::string, 19> ProloguePictures = {
    "Tatoo_3.png",  "History_new_01.jpg", "History_new_02.jpg", "History_new_03.jpg", "History_Victor3.png",
    "Shadow_1.png", "Shadow_2.png",       "Shadow_3.png",       "Shadow_4.png",       "Shadow_5.png",
    "Shadow_6.png", "Shadow_7.png",       "Shadow_8.png",       "Shadow_9.png",       "Svet_1.png",
    "History_Masha.png", "History_new_04.jpg", "History_Victor2.png", "History_Fon_Window_small.jpg"};

}  // namespace

namespace sequence_tables {

// Rows is a namespace-scope array, so the span stays valid for the whole run.
std::span<const TSequenceStep> PrologueSteps() { return Rows; }

}  // namespace sequence_tables

void TGame::LoadPictForPreHistory(uint8_t part) {
  try {
    // Only part 1 loads anything; any other part returns at once.
    if (part != 1) return;
    IGameShell& shell = RequireShell(*this);
    for (const std::string& picture : ProloguePictures) shell.LoadSurfFromFileOrFileFolder(picture, "");
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    // An existing work surface is kept as it is.
    if (surfaces.FindSurface(Work) == nullptr) surfaces.CreateSurface(Work, WorkWidth, WorkHeight, "", 0, true, 255);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadPictForPreHistory(" + UIntToStr(part) + ")");
  }
}

void TGame::DrawPrehistory(const std::string& surface, int32_t layer) {
  try {
    // Without a surface engine or a shell the frame draws nothing.
    if (Services.SurfaceEngine == nullptr || Shell == nullptr) return;
    const plat::Tick now = Shell->FrameTime();
    // When DrawNoise reports that it drew, neither layer is drawn.
    if (DrawNoise(*this, *Services.SurfaceEngine, surface, now)) return;
    // Layer 0 draws the background; any other layer number draws layer 1.
    if (layer == 0) {
      DrawLayer0(*this, *Services.SurfaceEngine, surface, SequenceStep, now);
    } else {
      DrawLayer1(*this, *Services.SurfaceEngine, surface, SequenceStep, now);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawPrehistory(" + surface + ")");
  }
}
