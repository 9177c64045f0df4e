// The buttons of the game screen "WGame" (flight steering, inventory panel, close-up, skip,
// scroll, book, hint, glasses, tutorial dialog), of the hidden-object completion window and of
// the map. Each is one game operation behind at most a guard; a failed guard does nothing.
#include <algorithm>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

constexpr int32_t FlightTurnStep = 5;
constexpr int32_t FlightTurnLimit = 10;
constexpr uint32_t EpisodeTwoDelay = 100;  // ms
constexpr int32_t TutorialSkipped = 99;

}  // namespace

void WGame_BLeft_MouseUp(TZanGameEngine&) {
  Game->FlightTurn = std::max(Game->FlightTurn - FlightTurnStep, -FlightTurnLimit);
}

void WGame_BRight_MouseUp(TZanGameEngine&) {
  Game->FlightTurn = std::min(Game->FlightTurn + FlightTurnStep, FlightTurnLimit);
}

void WGame_TFTools_TFItems_BDown_MouseUp(TZanGameEngine& window) { Game->CloseItems(window.FrameTime(), false); }

namespace {

void WGame_TFTools_TFItems_BUp_MouseUp(TZanGameEngine& window) { Game->OpenItems(window.FrameTime()); }
void WGame_TFTools_TFItems_BLeft_MouseUp(TZanGameEngine&) { Game->PanelMoveLeft(); }
void WGame_TFTools_TFItems_BRight_MouseUp(TZanGameEngine&) { Game->PanelMoveRight(); }
void WGame_TFTools_TFItems_LItems_MouseUp(TZanGameEngine&) {}

}  // namespace

// The card puzzle started from the extras window has no scene to return to.
void WGame_BClose_MouseUp(TZanGameEngine& window) {
  if (Game->State == game_state::Puzzle && Game->FromExtrasMenu != 0) {
    window.ShowTitle(true, false);
    return;
  }
  Game->CreateUnLock(Game->CloseUpKind);
}

namespace {

void WGame_BSkip_MouseUp(TZanGameEngine&) { Game->BSkipMouseUp(); }

// Neither opens over the card puzzle or while an announcement is open or pending.
bool ScrollAndBookFree() { return Game->State != game_state::Puzzle && !Game->NewTaskWill(); }

void WGame_BScroll_MouseUp(TZanGameEngine&) {
  if (ScrollAndBookFree()) Game->OpenScroll();
}

void WGame_BBook_MouseUp(TZanGameEngine&) {
  if (ScrollAndBookFree()) Game->OpenBook();
}

void WGame_BHint_MouseUp(TZanGameEngine&) { Game->PressHint(); }

// A press during the glasses' switch does not turn them back halfway; the glasses are a search's
// alone.
void SwitchGlasses(TZanGameEngine&) {
  if (Game->State == game_state::MiniGame && !Game->GlassesSwitchEnd.IsSet()) Game->ChangeHORezim();
}

void WGame_BSkipDialog_MouseUp(TZanGameEngine& window) {
  if (Game->TutorialStep < 1 || Game->TutorialStep > 98) return;
  for (const char* widget : {"WGame_BSkipDialog", "WGame_BSkipTutorial", "WGame_BNext", "WGame_IENext", "WGame_LDialog1",
                             "WGame_LDialogPicture1"})
    SetFlag(window, widget, "Visible", false);
  Game->TutorialStep = TutorialSkipped;
}

void WHOComplete_BOk_MouseUp(TZanGameEngine& window) {
  window.InterfaceEngine->HideTopModal();
  Game->WHOComplete_BOk();
}

void WMap_BExit_MouseUp(TZanGameEngine& window) { window.ShowTitle(false, false); }
void WMap_BPlay1_MouseUp(TZanGameEngine&) { Game->StartGame(1); }

// Episode 2 starts from the Map state's tick, after a black loading window had a frame.
void WMap_BPlay2_MouseUp(TZanGameEngine& window) {
  Game->EpisodeStartAt = window.FrameTime() + EpisodeTwoDelay;
  Game->EpisodeToStart = 2;
  window.SurfaceEngine->FillSurfaceByValue("BackGround", 0);
  window.SurfaceEngine->FillSurfaceByValue("MemorySurface", 0);
  window.InterfaceEngine->HideModalList();
  window.InterfaceEngine->ShowModal(LoadingWindowName);
}

}  // namespace

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::RegisterGameScreenButtonHandlers() {
  Publish(*this, SHELL_HANDLER(WGame_BLeft_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_BRight_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_TFTools_TFItems_BUp_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_TFTools_TFItems_BDown_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_TFTools_TFItems_BLeft_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_TFTools_TFItems_BRight_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_TFTools_TFItems_LItems_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_BClose_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_BSkip_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_BScroll_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_BBook_MouseUp));
  Publish(*this, SHELL_HANDLER(WGame_BHint_MouseUp));
  Publish(*this, "WGame_TFGlassesSmall_BTakeOnGlasses_MouseUp", SwitchGlasses);
  Publish(*this, "WGame_TFGlasses_BClose_MouseUp", SwitchGlasses);
  Publish(*this, "WGame_BSkipDialog_MouseDown", WGame_BSkipDialog_MouseUp);
  Publish(*this, SHELL_HANDLER(WGame_BSkipDialog_MouseUp));
  Publish(*this, SHELL_HANDLER(WHOComplete_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WMap_BExit_MouseUp));
  Publish(*this, SHELL_HANDLER(WMap_BPlay1_MouseUp));
  Publish(*this, SHELL_HANDLER(WMap_BPlay2_MouseUp));
}

// The game's requests run the buttons' handlers, through the table as the buttons do.
void TZanGameEngine::ContinueSavedGame() { CallPublished(*this, SHELL_HANDLER(WContinue_BPlaySaved_MouseUp)); }
void TZanGameEngine::StartCardPuzzle() { CallPublished(*this, SHELL_HANDLER(WSelectMiniGame_BCards_MouseUp)); }
void TZanGameEngine::CloseCloseUp() { CallPublished(*this, SHELL_HANDLER(WGame_BClose_MouseUp)); }
void TZanGameEngine::CloseItemsPanel() { CallPublished(*this, SHELL_HANDLER(WGame_TFTools_TFItems_BDown_MouseUp)); }
void TZanGameEngine::CloseScroll() { CallPublished(*this, SHELL_HANDLER(WTattoos_BClose_MouseUp)); }
