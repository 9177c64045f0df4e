// New game and continue: a chapter picture in the loading window and a due time; the tick of
// the current state (Title for a new game, Map for a continue) then starts the episode.
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

constexpr uint32_t ContinueDelay = 1000;  // ms
constexpr uint32_t NewGameDelay = 600;    // ms

// The chapter picture as the loading window's picture and already in the next frame.
void ShowChapter(TZanGameEngine& window, int32_t episode) {
  const std::string picture = "Chapter" + IntToStr(episode) + ".jpg";
  window.LoadSurfFromFileOrFileFolder(picture, "");
  window.InterfaceEngine->SetObjectProperty(LoadingWindowName, "Picture", picture);
  if (window.SurfaceEngine->GetSurfaceIndexByName(picture) >= 0) window.SurfaceEngine->MoveBits(picture, "MemorySurface");
  window.InterfaceEngine->HideModalList();
  window.InterfaceEngine->ShowModal(LoadingWindowName);
}

// The loading window black, without a chapter picture: the chapter's story comes first and
// ends on that picture itself.
void ShowBlackLoading(TZanGameEngine& window) {
  window.InterfaceEngine->SetObjectProperty(LoadingWindowName, "Picture", "");
  for (const char* surface : {"BackGround", "MemorySurface"}) window.SurfaceEngine->FillSurfaceByValue(surface, 0);
  window.InterfaceEngine->HideModalList();
  window.InterfaceEngine->ShowModal(LoadingWindowName);
}

void SetDifficulty(TZanGameEngine& window, int32_t difficulty) {
  Game->Player.Difficulty = difficulty;
  WPlayNewGame_BPlay_MouseUp(window);
}

void WContinue_BNewGame_MouseUp(TZanGameEngine& window) {
  Guarded("WContinue_BNewGame_MouseUp", [&] { window.InterfaceEngine->ShowModal("WPlayNewGame"); });
}

void HideTop(TZanGameEngine& window) { window.InterfaceEngine->HideTopModal(); }

void WDifficultyLevel_BCasual_MouseUp(TZanGameEngine& window) { SetDifficulty(window, 0); }
void WDifficultyLevel_BExpert_MouseUp(TZanGameEngine& window) { SetDifficulty(window, 1); }

void WOnceMorePlay_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WOnceMorePlay_BOk_MouseUp", [&] { WPlayNewGame_BPlay_MouseUp(window); });
}

void WOnceMorePlay_BCancel_MouseUp(TZanGameEngine& window) {
  Guarded("WOnceMorePlay_BCancel_MouseUp", [&] { HideTop(window); });
}

// The loading screen before an episode.
void DrawMemorySurface_Map(TZanGameEngine& window) {
  window.SurfaceEngine->MoveBits("BackGround", "MemorySurface");
  window.InterfaceEngine->Draw();
}

void TickTimer_Map(TZanGameEngine& window) {
  Guarded("_TickTimer_Map", [&] {
    if (!Game->EpisodeStartAt.HasPassed(window.FrameTime())) return;
    Game->EpisodeStartAt.Clear();
    Game->StartGame(Game->EpisodeToStart);
  });
}

void MouseDown_Map(TZanGameEngine&) {}

}  // namespace

void WContinue_BPlaySaved_MouseUp(TZanGameEngine& window) {
  Guarded("WContinue_BPlaySaved_MouseUp", [&] {
    LoadingWindowName = "WLoadingLevel";
    const int32_t episode = Game->Player.Episode;
    window.InterfaceEngine->SetObjectProperty("WLoadingLevel_LLoading", "Top", "550");
    // A chapter's story cut short plays again before the chapter, its picture at its end.
    if (Game->OwesChapterStory(episode))
      ShowBlackLoading(window);
    else
      ShowChapter(window, episode);
    Game->EpisodeStartAt = window.FrameTime() + ContinueDelay;
    Game->EpisodeToStart = episode;
    Game->State = game_state::Map;
  });
}

// Whatever window leads here, the new game starts from a cleared record: only the difficulty
// just chosen (or the one kept), the id and whether the game was ever won carry over.
void WPlayNewGame_BPlay_MouseUp(TZanGameEngine& window) {
  Guarded("WPlayNewGame_BPlay_MouseUp", [&] {
    const int32_t difficulty = Game->Player.Difficulty;
    window.ClearGamePlayer();
    Game->Player.Difficulty = difficulty;
    Game->Player.Episode = 0;
    Game->CurrentScene = -1;
    Game->ScenesVisit.clear();
    window.SavePlayer("", true);
    window.LoadPlayer();
    ShowChapter(window, 0);
    Game->EpisodeStartAt = window.FrameTime() + NewGameDelay;
    Game->EpisodeToStart = 0;
  });
}

}  // namespace shell_handlers

using namespace shell_handlers;

std::string TZanGameEngine::LoadingWindow() const { return LoadingWindowName; }
void TZanGameEngine::SetLoadingWindow(const std::string& name) { LoadingWindowName = name; }

void TZanGameEngine::RegisterNewGameHandlers() {
  Publish(*this, SHELL_HANDLER(WContinue_BPlaySaved_MouseUp));
  Publish(*this, SHELL_HANDLER(WContinue_BNewGame_MouseUp));
  Publish(*this, SHELL_HANDLER(WPlayNewGame_BPlay_MouseUp));
  Publish(*this, "WPlayNewGame_BCancel_MouseUp", HideTop);
  Publish(*this, SHELL_HANDLER(WDifficultyLevel_BCasual_MouseUp));
  Publish(*this, SHELL_HANDLER(WDifficultyLevel_BExpert_MouseUp));
  Publish(*this, SHELL_HANDLER(WOnceMorePlay_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WOnceMorePlay_BCancel_MouseUp));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Map));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Map));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Map));
}
