// The in-game menu: it pauses the game clock and offers resume, options, abort and quit; the
// confirmations lead back to the title or out of the program. Also the credits, the survey and
// game-complete buttons and the Menu state's key and tick handlers.
#include "core/ZanVariant.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

constexpr uint32_t FlightSkip = 10000;  // ms
constexpr const char* ExitQuestion = "WExitToMainMenu_LText";
constexpr const char* ProgressLostQuestion =
    "Return to the main menu? Your progress could not be saved, so it may be lost when the game ends.";
// A replay from the extras plays on the player's record in memory: leaving it writes nothing.
constexpr const char* ReplayQuestion = "Return to the main menu? This replay from the extras is not saved.";
// A search or a puzzle not won yet is played again from its start; the way to it is kept.
constexpr const char* SearchStartsAfreshQuestion =
    "Return to the main menu? Your journey is kept up to this search, but not what you found in it: the search "
    "starts afresh.";
constexpr const char* PuzzleStartsAfreshQuestion =
    "Return to the main menu? Your journey is kept up to this puzzle, but the puzzle starts afresh.";

// Play's tick stops under the menu: what slides or follows the pointer is put away first, and
// the words on screen are held for when play is back.
void ShowMenu(TZanGameEngine& window) {
  Game->HoldPlayPanels();
  window.InterfaceEngine->ShowModal("WGameMenu");
}

// A leave saves the progress: during a lift ride it would keep the floor the indicator passes
// and lose a breakdown still to come, and before a solved fire wall's completion the solution.
bool SceneEventRunning() { return Game->LiftMoveEnd.IsSet() || Game->FireCompleteAt.IsSet(); }

void WGameMenu_BResume_MouseUp(TZanGameEngine&) {
  Game->ReInitTimers();
  Game->State = Game->PrevState;
}

}  // namespace

// The clock stops only when the menu really opens: a pause nobody sees would hold every
// cut-scene back by all the time until the next resume.
void WGame_BMenu_MouseUp(TZanGameEngine& window) {
  Guarded("WGame_BMenu_MouseUp", [&] {
    if (Game->CloseUpOpen != 0 || window.InterfaceEngine->TopModalName() == "WSurvey" || Game->NewTaskWill() ||
        SceneEventRunning())
      return;
    if (MenuButtonReady(window)) OpenGameMenu(window, Game->State == game_state::CardGame);
  });
}

namespace {

void WGameMenu_BOptions_MouseUp(TZanGameEngine& window) {
  CallPublished(window, SHELL_HANDLER(WTitle_BOptions_MouseUp));
}

// What the save just made showed: "kept" only once it wrote the progress, and then what of it.
std::string ExitQuestionText(const TZanGameEngine& window) {
  if (window.LastSaveKeptProgress && Game->GameInPlayStartsAfresh())
    return Game->PrevState == game_state::MiniGame ? SearchStartsAfreshQuestion : PuzzleStartsAfreshQuestion;
  if (window.LastSaveKeptProgress) return window.ProgressKeptQuestion;
  return window.PlayersFileHeld ? ReplayQuestion : ProgressLostQuestion;
}

// The question promises only what a save has shown, so the leave's save is made as it opens:
// the pause has stopped the clock, and the leave saves in this same Menu state, so it writes what
// the leave would. A save that fails here is told to the player as every failed save is.
void AskExitToMainMenu(TZanGameEngine& window) {
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  if (window.ProgressKeptQuestion.empty())
    window.ProgressKeptQuestion = VarToStr(widgets.GetObjectValue(ExitQuestion, "Caption"));
  window.SavePlayer("", false);
  widgets.SetObjectProperty(ExitQuestion, "Caption", ExitQuestionText(window));
  widgets.ShowModal("WExitToMainMenu");
}

void WGameMenu_BAbortLevel_MouseUp(TZanGameEngine& window) {
  Guarded("WGameMenu_BAbortLevel_MouseUp", [&] { AskExitToMainMenu(window); });
}

void WGameMenu_BQuitGame_MouseUp(TZanGameEngine& window) {
  Guarded("WGameMenu_BQuitGame_MouseUp", [&] { AskExitToMainMenu(window); });
}

void WAbortLevel_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WAbortLevel_BOk_MouseUp", [&] {
    // Play is left: the words held under the pause go with it.
    Game->PutAwayPlayPanels();
    Game->ReLoadAllSurfForScene(Game->Player.Episode);
    window.SavePlayer("", false);
    window.InterfaceEngine->HideModalList();
    window.InterfaceEngine->ShowModal("WTitle");
    Game->ReInitTimers();
    Game->State = game_state::Title;
    window.ShowTitle(false, false);
  });
}

void WExitToMainMenu_BContinue_MouseUp(TZanGameEngine& window) {
  window.InterfaceEngine->HideTopModal();
  WGameMenu_BResume_MouseUp(window);
  window.InterfaceEngine->HideTopModal();
}

void WQuit_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WQuit_BOk_MouseUp", [&] { WTitle_BQuit_MouseUp(window); });
}

void WGrot_BMenu_MouseUp(TZanGameEngine& window) {
  Guarded("WGrot_BMenu_MouseUp", [&] {
    Game->PrevState = Game->State;
    ShowMenu(window);
  });
}

void WGameOver_BOk_MouseUp(TZanGameEngine&) {}

void WGameComplete_BOK_MouseUp(TZanGameEngine&) {
  Guarded("WGameComplete_BOK_MouseUp", [&] {
    Game->GameCompleted = 1;
    Game->State = game_state::GamePlay;
    Game->OpenBook();
  });
}

bool UnderLevelWindow(const TZanGameEngine& window) {
  const std::string top = window.InterfaceEngine->TopModalName();
  return top == "WBeforeLevel" || top == "WDecorations";
}

void KeyDown_Menu(TZanGameEngine& window) {
  if (UnderLevelWindow(window)) return;
  if (LastKey == plat::VkEscape && window.InterfaceEngine->TopModalName() == "WGameMenu") {
    WGameMenu_BResume_MouseUp(window);
    if (window.InterfaceEngine->TopModalName() == "WGameMenu") window.InterfaceEngine->HideTopModal();
  }
  if (LastKey == plat::VkF4 && window.DebugModeOn()) Game->FlightStart += -static_cast<int64_t>(FlightSkip);
}

void TickTimer_Menu(TZanGameEngine& window) {
  Guarded("_TickTimer_Menu", [&] {
    const plat::Tick tick = Game->GetGameTick();
    if (window.InterfaceEngine->TopModalName() == "WBeforeLevel") Game->FlightStart = tick;
    if (window.EffectLists->GetEffectListIndexByName("High") >= 0) window.EffectLists->UpdateEffectList("High", tick);
  });
}

}  // namespace

bool MenuButtonReady(const TZanGameEngine& window) {
  return WidgetFlag(window, "WGame_BMenu", "Visible") && WidgetFlag(window, "WGame_BMenu", "Enabled");
}

void OpenGameMenu(TZanGameEngine& window, bool withCardsField) {
  // The held item goes home as the Menu button's own click sends it, in the state it was held in
  // (a hidden-object find goes back to its screen).
  Game->ReturnItemToPanel("");
  Game->StopTimers();
  Game->PrevState = Game->State;
  Game->State = game_state::Menu;
  ShowMenu(window);
  SetFlag(window, "WGameMenu_BSkip", "Visible", false);
  SetFlag(window, "WGameMenu_BReplay", "Visible", false);
  SetFlag(window, "WGameMenu_BCardsField", "Visible", withCardsField);
}

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::RegisterGameMenuHandlers() {
  Publish(*this, SHELL_HANDLER(WGame_BMenu_MouseUp));
  Publish(*this, SHELL_HANDLER(WGameMenu_BResume_MouseUp));
  Publish(*this, SHELL_HANDLER(WGameMenu_BOptions_MouseUp));
  Publish(*this, SHELL_HANDLER(WGameMenu_BAbortLevel_MouseUp));
  Publish(*this, SHELL_HANDLER(WGameMenu_BQuitGame_MouseUp));
  Publish(*this, "WExitToMainMenu_BExit_MouseUp", WAbortLevel_BOk_MouseUp);
  Publish(*this, SHELL_HANDLER(WExitToMainMenu_BContinue_MouseUp));
  Publish(*this, SHELL_HANDLER(WAbortLevel_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WQuit_BOk_MouseUp));
  Publish(*this, "WSurvey_BOk_MouseUp", WTitle_BQuit_MouseUp);
  Publish(*this, SHELL_HANDLER(WGrot_BMenu_MouseUp));
  Publish(*this, SHELL_HANDLER(WGameOver_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WGameComplete_BOK_MouseUp));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Menu));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Menu));
}
