// The mini-game and puzzle states: each composes its frame around the game's own drawing,
// ticks its meters and timers, hands the mouse and keys to the game, and holds the keys of the
// testing mode. Also the fresco window's buttons.
#include <algorithm>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/FrameSteps.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

// Each up or down key press in the flight changes FlightSpeed by this step; no bound is applied
// here.
constexpr double FlightSpeedStep = 0.1;
// Buttons 1 .. 10 are registered, and each turns the strip one below its number.
constexpr int32_t FrescoButtons = 10;

// Each draw handler calls this first, so everything drawn after it lies over the backdrop.
void Backdrop(TZanGameEngine& window, const char* picture) { window.SurfaceEngine->MoveBits(picture, FrameSurface); }
void Widgets(TZanGameEngine& window) { window.InterfaceEngine->Draw(); }
// Gates the testing shortcuts below: F1 acts only while testing mode is on.
bool TestingF1(const TZanGameEngine& window) { return window.TestingModeOn() && LastKey == plat::VkF1; }

// The meters and the story's timers that run under most puzzles.
void TickStoryAndSkip(plat::Tick now) {
  Game->TickSkipButton(now);
  // A press in the puzzle ends the top caption, which only this tick takes away.
  Game->TickTopCaption(now);
  Game->TickCreateHistory(now);
  Game->TickCaptions(now);
  Game->TickBookAndTattosScroll(now);
}

// The completion window once the game's done time has passed.
void ShowCompleteWhenDone(TZanGameEngine& window) {
  // The done time is reset after the window is shown, so the window is shown once and not on every
  // later frame.
  if (!Game->MiniGameDone.HasPassed(window.FrameTime())) return;
  window.InterfaceEngine->ShowModal("WMiniGameComplete");
  Game->MiniGameDone = {};
}

// Draw handlers.

void DrawMemorySurface_Puzzle3(TZanGameEngine& window) {
  // The order sets the layers: backdrop, puzzle at the origin, widgets, then the effect list on
  // top.
  Backdrop(window, "s4_4_panel.jpg");
  Game->DrawPuzzle3(FrameSurface, 0, 0);
  Widgets(window);
  RunList(window, "Puzzle3");
}

void DrawMemorySurface_Bells(TZanGameEngine& window) {
  Backdrop(window, "s4_8_2.jpg");
  Game->DrawBells(FrameSurface);
  Widgets(window);
  RunList(window, "Bells");
}

void DrawMemorySurface_Puzzle2(TZanGameEngine& window) {
  Backdrop(window, "BackGround");
  // Only variant 0 draws the extra back picture under the puzzle.
  if (Game->Puzzle2.Variant == 0) window.SurfaceEngine->DrawFlat("s2_7_1_Back.png", FrameSurface, 0, 0, nullptr, false, 0);
  Game->DrawPuzzle2(FrameSurface);
  Widgets(window);
  RunList(window, "Puzzle2");
  RunList(window, "Scroll");
  RunList(window, "Book");
}

void DrawMemorySurface_BrokenLift(TZanGameEngine& window) {
  Backdrop(window, "BackGround");
  Game->DrawBrokenLift(FrameSurface);
  // The cross-fade comes before the widgets, so the widgets are drawn over it.
  CrossFadeFromPrevious(window);
  Widgets(window);
  RunList(window, "Lift");
}

}  // namespace

// This one lies outside the unnamed namespace, so other files can name it.
void DrawMemorySurface_Lanterns(TZanGameEngine& window) {
  Backdrop(window, "BackGround");
  Game->DrawLanterns(FrameSurface);
  CrossFadeFromPrevious(window);
  Widgets(window);
  RunList(window, "Lanterns");
  RunList(window, "Scroll");
  RunList(window, "Book");
}

namespace {

// The screen as it was when the puzzle started stays up for the opening.
void DrawMemorySurface_Maneken(TZanGameEngine& window) {
  Backdrop(window, "BackGround");
  // While the magazine intro's end is still pending, the saved screen covers the backdrop; the
  // layers are drawn over it either way.
  if (Game->MagazineIntroEnd.IsPending(window.FrameTime()))
    window.SurfaceEngine->DrawFlat("MemorySurfaceTemp", FrameSurface, 0, 0, nullptr, false, 0);
  DrawManekenLayers(window);
}

// The cards lie above the widgets.
void DrawMemorySurface_Puzzle(TZanGameEngine& window) {
  Guarded("_DrawMemorySurface_Puzzle", [&] {
    Backdrop(window, "BackGround");
    // Part of the puzzle is drawn before the widgets and the rest after them.
    Game->DrawPuzzleBeoreIntervace(FrameSurface);
    Widgets(window);
    Game->DrawPuzzle(FrameSurface);
    RunList(window, "Game1");
  });
}

// The inventory lies under the widgets and the held item over them, as on the scene screen.
void DrawMemorySurface_Butterfly(TZanGameEngine& window) {
  Guarded("_DrawMemorySurface_Butterfly", [&] {
    Backdrop(window, "BackGround");
    Game->DrawButterfly(FrameSurface);
    RunList(window, "Butterfly");
    Game->DrawPlayerItems(FrameSurface, 0);
    Widgets(window);
    Game->DrawPlayerItems(FrameSurface, 1);
    RunList(window, "Scroll");
    RunList(window, "Book");
  });
}

void DrawMemorySurface_Flashlight(TZanGameEngine& window) {
  Backdrop(window, "BackGround");
  Game->DrawFlashlight(FrameSurface);
  RunList(window, "Flashlight");
  Widgets(window);
}

void DrawMemorySurface_Notebook(TZanGameEngine& window) {
  Backdrop(window, "BackGround");
  Game->DrawNotebook(FrameSurface);
  Widgets(window);
}

void DrawMemorySurface_Picture(TZanGameEngine& window) {
  Backdrop(window, "BackGround");
  Game->DrawPicture(FrameSurface);
  RunList(window, "Perehod");
  Widgets(window);
  RunSceneList(window, "Game2_");
  RunList(window, "Scroll");
  RunList(window, "Book");
}

void DrawMemorySurface_Fly(TZanGameEngine& window) {
  Guarded("_DrawMemorySurface_Fly", [&] {
    Backdrop(window, "BackGround");
    Game->DrawFly(FrameSurface);
    Widgets(window);
    // The distance is drawn only once the time it was first shown has been set.
    if (Game->DistanceShownAt.IsSet()) Game->DrawKM(FrameSurface);
  });
}

// The rules label belongs to "WGame", which is not on the stack here: it is ticked and drawn
// by hand. The kept index is trusted only when it still names such a label.
TZanEffectLabel* FrescoRulesLabel(TZanGameEngine& window) {
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  const int32_t index = Game->FrescoLabelIndex;
  // The kept index must be inside the widget list and name an effect label. Otherwise the label is
  // looked up by name, and when neither works the fresco draw skips the label.
  if (index >= 0 && index < widgets.Count())
    if (auto* label = dynamic_cast<TZanEffectLabel*>(widgets.Objects[static_cast<size_t>(index)].get())) return label;
  return dynamic_cast<TZanEffectLabel*>(widgets.GetObjectByName("WGame_Dialog1"));
}

void DrawMemorySurface_Freska(TZanGameEngine& window) {
  Backdrop(window, "BackGround");
  Game->DrawFreska(FrameSurface);
  Widgets(window);
  if (TZanEffectLabel* label = FrescoRulesLabel(window)) {
    label->Tick(window.FrameTime());
    label->Draw(FrameSurface);
  }
}

// Tick handlers.

void TickTimer_Puzzle3(TZanGameEngine& window) {
  TickStoryAndSkip(window.FrameTime());
  Game->TickPuzzle3(window.FrameTime());
}

void TickTimer_Bells(TZanGameEngine& window) {
  TickStoryAndSkip(window.FrameTime());
  Game->TickBells(window.FrameTime());
}

void TickTimer_Puzzle2(TZanGameEngine& window) {
  // In Puzzle2 the hint button is ticked before the story timers.
  Game->TickHintButton(window.FrameTime());
  TickStoryAndSkip(window.FrameTime());
}

void TickTimer_BrokenLift(TZanGameEngine& window) { Game->TickBrokenLift(window.FrameTime()); }

// The scene change after the solved puzzle fires when its time is reached, or once the
// message over it is closed.
void TickTimer_Lanterns(TZanGameEngine& window) {
  const plat::Tick now = window.FrameTime();
  // The pending move is taken before the captions and the story are ticked.
  Game->TakePendingMove(now);
  Game->TickCaptions(now);
  Game->TickCreateHistory(now);
  Game->TickBookAndTattosScroll(now);
  Game->TickHintButton(now);
}

void TickTimer_Maneken(TZanGameEngine& window) { Game->TickManeken(window.FrameTime()); }

// Only an extras run ends in the completion window: in the story the label's close button
// leaves, and the window's way to the title would replay the script before the puzzle.
void TickTimer_Puzzle(TZanGameEngine& window) {
  const plat::Tick now = window.FrameTime();
  if (Game->FromExtrasMenu != 0)
    ShowCompleteWhenDone(window);
  else if (Game->MiniGameDone.HasPassed(now))
    Game->MiniGameDone = {};
  Game->TickSkipButton(now);
  Game->TickHintButton(now);
  Game->TickCreateHistory(now);
  Game->TickCaptions(now);
  Game->TickBookAndTattosScroll(now);
}

void TickTimer_Butterfly(TZanGameEngine& window) { Game->TickButterfly(window.FrameTime()); }
void TickTimer_Notebook(TZanGameEngine& window) { Game->TickNoteBook(window.FrameTime()); }
void TickTimer_Picture(TZanGameEngine& window) { Game->TickPicture(window.FrameTime()); }

void TickTimer_Fly(TZanGameEngine& window) {
  Guarded("_TickTimer_Fly", [&] {
    Game->TickFly(window.FrameTime());
    // The completion check runs after the flight tick, so a done time set during the tick is
    // checked in the same frame.
    ShowCompleteWhenDone(window);
  });
}

void TickTimer_Freska(TZanGameEngine& window) { Game->TickFreska(window.FrameTime()); }

// Mouse handlers.

void MouseDown_Puzzle3(TZanGameEngine&) { Game->MouseDownInPuzzle3(); }
void MouseDown_Bells(TZanGameEngine&) { Game->MouseDownInBells(); }
void MouseDown_Puzzle2(TZanGameEngine&) { Game->MouseDownInPuzzle2(); }
void MouseDown_BrokenLift(TZanGameEngine&) { Game->MouseDownBrokenLift(); }
void MouseDown_Lanterns(TZanGameEngine&) { Game->MouseDownInLanterns(); }
void MouseMove_Lanterns(TZanGameEngine&) { Game->MouseMoveInLanterns(); }
void MouseDown_Maneken(TZanGameEngine&) { Game->MouseDownManeken(); }
void MouseDown_Puzzle(TZanGameEngine&) {
  Guarded("_MouseDown_Puzzle", [] { Game->MouseDownInPuzzle(); });
}
void MouseDown_Butterfly(TZanGameEngine&) { Game->MouseDownInButterfly(); }
void MouseDown_Notebook(TZanGameEngine&) { Game->MouseDownNotebook(); }
void MouseMove_Notebook(TZanGameEngine&) { Game->MouseMoveNotebook(); }
void MouseUp_Notebook(TZanGameEngine&) { Game->MouseUpNotebook(); }
void MouseDown_Picture(TZanGameEngine&) { Game->MouseDownInPicture(); }
void MouseDown_Freska(TZanGameEngine&) { Game->MouseDownInFreska(); }

// Key handlers.

void KeyDown_Puzzle2(TZanGameEngine& window) {
  if (TestingF1(window)) Game->KeyDounInPuzzle2();
}

void KeyDown_BrokenLift(TZanGameEngine& window) {
  // Under testing F1, the lift counts as solved as of this frame.
  if (TestingF1(window)) Game->LiftSolvedAt = window.FrameTime();
}

// Every lantern onto its own shelf; a lantern without a shelf stays where it is.
void KeyDown_Lanterns(TZanGameEngine& window) {
  if (!TestingF1(window)) return;
  // Only lanterns that have a matching slot are moved; extra lanterns or slots are left alone.
  const size_t placed = std::min(Game->Lanterns.size(), Game->LanternSlots.size());
  for (size_t i = 0; i < placed; ++i) {
    TLantern& lantern = Game->Lanterns[i];
    // For example, a lantern 50 wide over a slot at x 100 goes to 25 + 25 + 100 = 150; one 80 high
    // over y 200 goes to 40 - 62 + 200 = 178.
    lantern.X = lantern.Width / 2 + 25 + Game->LanternSlots[i].X;
    lantern.Y = lantern.Height / 2 - 62 + Game->LanternSlots[i].Y;
  }
  // Completion is checked right after the move, so the solved state follows in the same key press.
  Game->CheckLantersComplete();
}

void KeyDown_Puzzle(TZanGameEngine& window) {
  if (TestingF1(window)) Game->CreateRotateCards();
}

void KeyDown_Butterfly(TZanGameEngine& window) {
  Guarded("_KeyDown_Butterfly", [&] {
    // The gameplay key handler runs first, so its keys also work in the butterfly game; F1 under
    // testing then marks the game done now.
    CallStateHandler(window, SHELL_HANDLER(KeyDown_GamePlay));
    if (TestingF1(window)) Game->MiniGameDone = window.FrameTime();
  });
}

void KeyDown_Fly(TZanGameEngine& window) {
  Guarded("_KeyDown_Fly", [&] {
    // Each key is tested on its own. Escape opens the game menu, and F1, F8 or W start the next
    // stage without the testing-mode check. ShowHints(0) runs on every key.
    const uint16_t key = LastKey;
    if (key == plat::VkEscape) CallPublished(window, SHELL_HANDLER(WGame_BMenu_MouseUp));
    if (key == plat::VkF1 || key == plat::VkF8 || key == plat::VkW) Game->StartNextStage();
    Game->ShowHints(0);
    if (key == plat::VkLeft) CallPublished(window, SHELL_HANDLER(WGame_BLeft_MouseUp));
    if (key == plat::VkRight) CallPublished(window, SHELL_HANDLER(WGame_BRight_MouseUp));
    if (key == plat::VkUp) Game->FlightSpeed += FlightSpeedStep;
    if (key == plat::VkDown) Game->FlightSpeed -= FlightSpeedStep;
  });
}

// Every strip takes the first strip's place and stands still: the fresco counts as solved, and
// what it opens is kept.
void LineUpFresco() {
  Game->FrescoSolved = 1;
  std::vector<TFreskaStrip>& strips = Game->FrescoStrips;
  if (!strips.empty()) {
    // The first strip is zeroed first, so every strip, itself included, copies zero offset, speed
    // and direction.
    strips.front().Offset = 0;
    strips.front().Speed = 0;
    strips.front().Direction = 0;
    for (TFreskaStrip& strip : strips) {
      strip.Offset = strips.front().Offset;
      strip.Speed = strips.front().Speed;
      strip.Direction = strips.front().Direction;
    }
  }
  // The win is kept only after the solved flag is set.
  Game->KeepFrescoWin();
}

void KeyDown_Freska(TZanGameEngine& window) {
  if (TestingF1(window)) LineUpFresco();
}

// The fresco window's buttons.

void WFreska_BSkip_MouseUp(TZanGameEngine&) {
  // Skipping solves the fresco before closing it, so what it opens is kept.
  LineUpFresco();
  Game->CloseFreska();
}

void WFreska_BClose_MouseUp(TZanGameEngine& window) {
  // From the extras menu, closing leads to the title; in the story it closes the fresco.
  if (Game->FromExtrasMenu != 0)
    window.ShowTitle(false, false);
  else
    Game->CloseFreska();
}

}  // namespace

}  // namespace shell_handlers

using namespace shell_handlers;

// This registers the state handlers for every mini-game state, then the fresco window's ten strip
// buttons and its skip and close buttons.
void TZanGameEngine::RegisterMiniGameScreenHandlers() {
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Puzzle3));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Bells));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Puzzle2));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_BrokenLift));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Lanterns));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Maneken));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Puzzle));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Butterfly));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Flashlight));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Notebook));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Picture));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Fly));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Freska));

  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Puzzle3));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Bells));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Puzzle2));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_BrokenLift));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Lanterns));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Maneken));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Puzzle));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Butterfly));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Notebook));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Picture));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Fly));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Freska));

  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Puzzle3));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Bells));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Puzzle2));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_BrokenLift));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Lanterns));
  PublishStateHandler(*this, SHELL_HANDLER(MouseMove_Lanterns));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Maneken));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Puzzle));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Butterfly));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Notebook));
  PublishStateHandler(*this, SHELL_HANDLER(MouseMove_Notebook));
  PublishStateHandler(*this, SHELL_HANDLER(MouseUp_Notebook));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Picture));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Freska));

  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Puzzle2));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_BrokenLift));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Lanterns));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Puzzle));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Butterfly));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Fly));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Freska));

  // Button Bn of the fresco window turns strip n - 1.
  for (int32_t button = 1; button <= FrescoButtons; ++button)
    Handlers.Add("WFreska_B" + std::to_string(button) + "_In_MouseUp", [button] { Game->MouseDownInFreskaN(button - 1); });
  Publish(*this, SHELL_HANDLER(WFreska_BSkip_MouseUp));
  Publish(*this, SHELL_HANDLER(WFreska_BClose_MouseUp));
}
