// The extras window, which replays mini-games, episodes and story pieces outside the story,
// and the buttons of the mini-game windows. Runs started here are marked as extras runs, so
// their ends lead back to the title.
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

constexpr int32_t PrologueFirstStep = 0;
constexpr int32_t SlideShowFirstStep = 1001;

void WSelectMiniGame_BCancel_MouseUp(TZanGameEngine& window) {
  Guarded("WSelectMiniGame_BCancel_MouseUp", [&] { window.InterfaceEngine->HideTopModal(); });
}

void WSelectMiniGame_BButterfly_MouseUp(TZanGameEngine& window) {
  Guarded("WSelectMiniGame_BButterfly_MouseUp", [&] {
    Game->StartBabochka();
    SetFlag(window, "WGame_TFTools_TFItems", "Visible", false);
  });
}

}  // namespace

// The story runs this one too, after a scripted scene: only a press in the selection window
// makes the run an extras run, which ends at the title. A mark left over from an earlier
// extras run would send the story's close button to the title too.
void WSelectMiniGame_BCards_MouseUp(TZanGameEngine& window) {
  Guarded("WSelectMiniGame_BCards_MouseUp", [&] {
    const TZanForm* top = window.InterfaceEngine->GetTopModal();
    Game->FromExtrasMenu = top != nullptr && top->Name() == "WSelectMiniGame" ? 1 : 0;
    Game->CreateSuracesForHintButton();
    Game->StartPuzzle();
  });
}

namespace {

void WSelectMiniGame_BFlight_MouseUp(TZanGameEngine&) {
  Guarded("WSelectMiniGame_BFlight_MouseUp", [] { Game->StartFly(); });
}

void WSelectMiniGame_BNotebook_MouseUp(TZanGameEngine&) {
  Guarded("WSelectMiniGame_BNotebook_MouseUp", [] { Game->StartNotebook(); });
}

void WSelectMiniGame_BFlashlight_MouseUp(TZanGameEngine&) {
  Guarded("WSelectMiniGame_BFlashlight_MouseUp", [] { Game->StartFlashlight(); });
}

// Mode 0 is the extras run on the picture's own backdrop.
void WSelectMiniGame_BPicture_MouseUp(TZanGameEngine&) {
  Guarded("WSelectMiniGame_BPicture_MouseUp", [] { Game->StartPicture(0); });
}

void WSelectMiniGame_BPuzzle_MouseUp(TZanGameEngine&) { Game->StartPuzzle2(1, 0); }

void WSelectMiniGame_BFreska_MouseUp(TZanGameEngine&) {
  Game->StartFreska();
  Game->FromExtrasMenu = 1;
}

// The episode starts a second later from the Map state's tick, under its chapter picture, for
// the current player reset to the template. The reset and all the run's play stay in memory:
// the player's saved progress comes back at the title.
void StartEpisode(TZanGameEngine& window, const char* handler, int32_t episode) {
  Guarded(handler, [&] {
    window.PlayersFileHeld = true;
    window.ClearGamePlayer();
    Game->Player.Episode = episode;
    window.SavePlayer("", true);
    // A tester starts the chapter itself, not the story that leads into it, under its picture.
    Game->PassChapterStory(episode);
    WContinue_BPlaySaved_MouseUp(window);
  });
}

}  // namespace

void WSelectMiniGame_BGame_MouseUp(TZanGameEngine& window) { StartEpisode(window, "WSelectMiniGame_BGame_MouseUp", 1); }
void WSelectMiniGame_BEpisode2_MouseUp(TZanGameEngine& window) {
  StartEpisode(window, "WSelectMiniGame_BEpisode2_MouseUp", 2);
}
void WSelectMiniGame_BEpisode3_MouseUp(TZanGameEngine& window) {
  StartEpisode(window, "WSelectMiniGame_BEpisode3_MouseUp", 3);
}
void WSelectMiniGame_BEpisode4_MouseUp(TZanGameEngine& window) {
  StartEpisode(window, "WSelectMiniGame_BEpisode4_MouseUp", 4);
}

namespace {

// The cut-scene screen over a black backdrop.
void ShowDialogScreen(TZanGameEngine& window) {
  window.InterfaceEngine->HideModalList();
  window.InterfaceEngine->ShowModal("WDialog");
  window.SurfaceEngine->FillSurfaceByValue("BackGround", 0);
}

void WSelectMiniGame_BPreHistory_MouseUp(TZanGameEngine& window) {
  ShowDialogScreen(window);
  Game->LoadPictForPreHistory(1);
  Game->CreateHistory(PrologueFirstStep);
  Game->State = game_state::Dialog;
  Game->FromExtrasMenu = 1;
}

// The slide show's end goes back to the title by the previous state, not by the extras mark.
void WSelectMiniGame_BVideo_MouseUp(TZanGameEngine& window) {
  ShowDialogScreen(window);
  TZanEffectLists& lists = *window.EffectLists;
  if (lists.GetEffectListIndexByName("Dialog") >= 0) lists.DeleteEffectList("Dialog");
  lists.AddEffectList("Dialog");
  Game->LoadPictForVideo();
  Game->CreateHistory(SlideShowFirstStep);
  Game->State = game_state::Dialog;
  Game->PrevState = game_state::Title;
}

void StartScriptFromExtras(const std::string& script) {
  Game->StartHistory(script, true);
  Game->FromExtrasMenu = 1;
}

void WSelectMiniGame_BPreHistory1_MouseUp(TZanGameEngine&) { StartScriptFromExtras("PreHistory"); }
void WSelectMiniGame_BPreHistory2_MouseUp(TZanGameEngine&) { StartScriptFromExtras("History2"); }

}  // namespace

// As the game screen's menu button, the clock stops only when the menu really opens.
void WMiniGame_BMenu_MouseUp(TZanGameEngine& window) {
  Guarded("WMiniGame_BMenu_MouseUp", [&] {
    if (MenuButtonReady(window)) OpenGameMenu(window, false);
  });
}

namespace {

void WMiniGame_BHint_MouseUp(TZanGameEngine&) {
  Guarded("WMiniGame_BHint_MouseUp", [] { Game->ShowHintInMiniGame(); });
}

void WMiniGame_LQuery_MouseUp(TZanGameEngine& window) { WMiniGame_BHint_MouseUp(window); }

void WSkipMiniGame_BOk_MouseUp(TZanGameEngine&) {}

void WSkipMiniGame_BCancel_MouseUp(TZanGameEngine& window) { window.InterfaceEngine->HideTopModal(); }

void WMiniGameComplete_BOK_MouseUp(TZanGameEngine& window) {
  Guarded("WMiniGameComplete_BOK_MouseUp", [&] { window.ShowTitle(false, false); });
}

void WNotebook_BClose_MouseUp(TZanGameEngine& window) { window.ShowTitle(false, false); }

}  // namespace

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::RegisterExtrasHandlers() {
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BCancel_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BButterfly_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BCards_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BFlight_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BNotebook_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BFlashlight_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BPicture_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BPuzzle_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BFreska_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BGame_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BEpisode2_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BEpisode3_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BEpisode4_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BPreHistory_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BVideo_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BPreHistory1_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectMiniGame_BPreHistory2_MouseUp));
  Publish(*this, SHELL_HANDLER(WMiniGame_BMenu_MouseUp));
  Publish(*this, SHELL_HANDLER(WMiniGame_BHint_MouseUp));
  Publish(*this, SHELL_HANDLER(WMiniGame_LQuery_MouseUp));
  Publish(*this, SHELL_HANDLER(WSkipMiniGame_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WSkipMiniGame_BCancel_MouseUp));
  Publish(*this, SHELL_HANDLER(WMiniGameComplete_BOK_MouseUp));
  Publish(*this, SHELL_HANDLER(WNotebook_BClose_MouseUp));
}
