// The play screens: the scene, the hidden-object screen, the backdrop under the in-game menu and
// the cut-scene screen compose the frame in their own order; their ticks, clicks and the keys of
// the testing mode. Most handlers hand the event to the game.
#include <algorithm>
#include <string>

#include "core/Numbers.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Input.h"
#include "shell/MainUnit.h"
#include "shell/FrameSteps.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

constexpr const char* Frame = FrameSurface;
constexpr const char* BackGround = "BackGround";
constexpr TRect Screen{0, 0, 800, 600};
constexpr uint32_t VideoDelay = 500;          // ms
constexpr uint32_t SequenceJumpDelay = 100;   // ms
constexpr int32_t PlaySequenceStep = 2170;    // the episode's opening dialogue
constexpr int32_t SepiaLastRow = 530;         // the silhouette mode leaves the inventory untoned
constexpr uint32_t CloseUpFrameColour = 0xFFFFFFFF;

bool OnScene(const char* id) {
  const std::string* scene = CurrentSceneId();
  return scene != nullptr && *scene == id;
}

// The scene layer and the inventory passes of scene play.
void DrawSceneLayer() { Game->DrawGamePlay(Frame); }
void DrawItems(int32_t pass) { Game->DrawPlayerItems(Frame, pass); }
// The hint's pointer, like the held item, lies over play's own window only: not over a message,
// the pause or a question above it.
void DrawRatAndHintPointer(TZanGameEngine& window) {
  Game->DrawLevelItemRat(Frame);
  const std::string top = window.InterfaceEngine->TopModalName();
  if (top.empty() || top == "WGame") Game->DrawHintPerehod(Frame);
}

// Steps 2 to 4 of the scene: its effects, and episode 1's two shared lists, which keep running
// on every scene of the episode but are drawn only on their own.
void DrawSceneEffects(TZanGameEngine& window) {
  const std::string* scene = CurrentSceneId();
  if (scene == nullptr) return;
  const bool onS1_7 = *scene == "s1_7";
  const bool onS1_7_1 = *scene == "s1_7_1";
  if (!onS1_7 && !onS1_7_1) RunSceneList(window, "Game0_");
  if (scene->starts_with("s1")) {
    TZanEffectLists& lists = *window.EffectLists;
    const plat::Tick now = window.FrameTime();
    for (const char* list : {"Game0_s1_7", "Game0_s1_7_1"})
      if (lists.GetEffectListIndexByName(list) >= 0) lists.UpdateEffectList(list, now);
    const char* drawn = onS1_7 ? "Game0_s1_7" : onS1_7_1 ? "Game0_s1_7_1" : nullptr;
    if (drawn != nullptr && lists.GetEffectListIndexByName(drawn) >= 0) lists.DrawEffectList(drawn, Frame, now, 0, 0);
  }
}

// The kinds whose darkening the inventory drawing makes itself, under its close-up picture.
bool ItemsDarkenCloseUp(int32_t kind) { return kind == 2 || kind == 3 || (kind >= 8 && kind <= 15); }

// The neck and lift-panel close-ups lie in a white two-pixel frame on a pale veil.
void DrawCloseUpFrame(TZanGameEngine& window) {
  TGame& game = *Game;
  const int32_t kind = game.CloseUpKind;
  if (game.CloseUpOpen == 0 || (kind != 1 && kind != 7) || !WidgetFlag(window, "WGame_BClose", "Visible")) return;
  TZanSurfaceEngine& surfaces = *window.SurfaceEngine;
  const TRect r = game.CloseUpRect;
  for (int32_t d : {0, 1}) {
    surfaces.DrawLine(Frame, 255, r.Left + d, r.Top, r.Left + d, r.Bottom, CloseUpFrameColour);
    surfaces.DrawLine(Frame, 255, r.Right - d, r.Top, r.Right - d, r.Bottom, CloseUpFrameColour);
    surfaces.DrawLine(Frame, 255, r.Left, r.Top + d, r.Right, r.Top + d, CloseUpFrameColour);
    surfaces.DrawLine(Frame, 255, r.Left, r.Bottom - d, r.Right, r.Bottom - d, CloseUpFrameColour);
  }
  surfaces.DrawRectangle(Frame, &r, 0xFFFFFF, 128);
  if (kind == 1) {
    surfaces.DrawFlat("s1_1_neck.png", Frame, r.Left + 5, r.Top + 5, nullptr, false, 0);
    return;
  }
  if (const std::string* list = SceneListName("Game2_")) {
    if (window.EffectLists->GetEffectFromList("efPictPanel3_3From.xml", *list) != nullptr)
      window.EffectLists->DeleteEffectFromList("efPictPanel3_3From.xml", *list);
  }
  surfaces.DrawFlat("s3_3_PanelBig.png", Frame, r.Left + 5, r.Top + 5, nullptr, false, 0);
  game.DrawLiftPanel(Frame, 0, 0);
  game.DrawNumbersInLift(Frame, 0, 0, 0);
}

void DrawMemorySurface_GamePlay(TZanGameEngine& window) {
  Guarded("_DrawMemorySurface_GamePlay", [&] {
    TGame& game = *Game;
    window.SurfaceEngine->MoveBits(BackGround, Frame);
    DrawSceneEffects(window);
    DrawSceneLayer();
    if (game.Player.Difficulty == 0) RunList(window, "GameHO");
    if (game.CloseUpOpen != 0) game.CursorKind = 0;
    if (game.EffectsOverCloseUp != 0) {
      DrawItems(0);
      RunSceneList(window, "Game1_");
    } else {
      RunSceneList(window, "Game1_");
      DrawItems(0);
    }
    game.StepCloseUpDim(window.FrameTime());
    if (game.CloseUpDim > 0 && !ItemsDarkenCloseUp(game.CloseUpKind))
      window.SurfaceEngine->DrawRectangle(Frame, &Screen, 0, static_cast<uint8_t>(std::min(game.CloseUpDim, 255)));
    if (game.SequenceStep >= 3000 && game.SequenceStep <= 3999) game.DrawPrehistory(Frame, 0);
    DrawCloseUpFrame(window);
    window.InterfaceEngine->Draw();
    RunList(window, "Perehod");
    RunSceneList(window, "Game2_");
    DrawItems(1);
    RunList(window, "Scroll");
    RunList(window, "Book");
    CrossFadeFromPrevious(window);
    DrawRatAndHintPointer(window);
  });
}

// The silhouette mode tones the scene above the inventory in sepia where the mask covers it.
void ToneSilhouettes(TZanGameEngine& window) {
  window.SurfaceEngine->ChangeRGB(Frame, SepiaLastRow, 1.0, 0.9, 0.7, "HOShadow");
}

// The found items and the scene's top effects, on their way to the goal list.
void DrawFoundItemsLayer(TZanGameEngine& window) {
  Game->DrawMiniGamePictures(Frame, 1);
  RunList(window, "Perehod");
  RunSceneList(window, "Game2_");
}

void DrawMemorySurface_MiniGame(TZanGameEngine& window) {
  Guarded("_DrawMemorySurface_MiniGame", [&] {
    TGame& game = *Game;
    window.SurfaceEngine->MoveBits(BackGround, Frame);
    DrawSceneEffects(window);
    game.DrawMiniGamePictures(Frame, 0);
    DrawSceneLayer();
    RunSceneList(window, "Game1_");
    DrawItems(0);
    if (game.HOMode == 1) {
      ToneSilhouettes(window);
      if (window.DebugOverlay) game.DrawMiniGamePictures(Frame, 0);
    }
    RunSceneList(window, "Game15_");
    // A message window lies above the flying items, except the two tutorial messages that
    // point at them.
    const bool messageOnTop = window.InterfaceEngine->TopModalName() == "WMessageWindow" && game.MessageKey != "Game0_0" &&
                              game.MessageKey != "Hint1";
    if (messageOnTop) {
      DrawFoundItemsLayer(window);
      window.InterfaceEngine->Draw();
    } else {
      window.InterfaceEngine->Draw();
      DrawFoundItemsLayer(window);
    }
    DrawItems(1);
    RunList(window, "Scroll");
    RunList(window, "Book");
    CrossFadeFromPrevious(window);
    if (game.HOMode == 1) game.CursorKind = 0;
  });
}

void DrawOpaque(TZanGameEngine& window, const char* picture) { DrawBlended(window, picture, 255); }

// The interrupted screen under the menu, without its darkening, close-up frame, transitions,
// scroll, book, cross-fade and hint pointer; the rat runs under the menu's window.
void DrawMenuBackdrop(TZanGameEngine& window) {
  TGame& game = *Game;
  TZanSurfaceEngine& surfaces = *window.SurfaceEngine;
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  switch (game.PrevState) {
    case game_state::Bells:
      surfaces.MoveBits(BackGround, Frame);
      game.DrawBells(Frame);
      widgets.Draw();
      RunList(window, "Bells");
      return;
    case game_state::Puzzle3:
      surfaces.MoveBits("s4_4_panel.jpg", Frame);
      game.DrawPuzzle3(Frame, 0, 0);
      widgets.Draw();
      RunList(window, "Puzzle3");
      return;
    case game_state::Maneken:
      DrawManekenLayers(window);
      return;
    case game_state::BrokenLift:
      surfaces.MoveBits(BackGround, Frame);
      game.DrawBrokenLift(Frame);
      widgets.Draw();
      RunList(window, "Lift");
      return;
    case game_state::Puzzle2:
      surfaces.MoveBits(BackGround, Frame);
      game.DrawPuzzle2(Frame);
      widgets.Draw();
      return;
    case game_state::Lanterns:
      DrawMemorySurface_Lanterns(window);
      return;
    case game_state::GamePlay:
      DrawOpaque(window, BackGround);
      DrawSceneEffects(window);
      DrawSceneLayer();
      if (game.Player.Difficulty == 0) RunList(window, "GameHO");
      RunSceneList(window, "Game1_");
      DrawItems(0);
      RunSceneList(window, "Game2_");
      Game->DrawLevelItemRat(Frame);
      widgets.Draw();
      DrawItems(1);
      return;
    case game_state::MiniGame:
      DrawOpaque(window, BackGround);
      DrawSceneEffects(window);
      game.DrawMiniGamePictures(Frame, 0);
      DrawSceneLayer();
      RunSceneList(window, "Game1_");
      DrawItems(0);
      if (game.HOMode == 1) ToneSilhouettes(window);
      RunSceneList(window, "Game15_");
      widgets.Draw();
      game.DrawMiniGamePictures(Frame, 1);
      DrawItems(1);
      return;
    case game_state::Fly:
      DrawOpaque(window, BackGround);
      game.DrawFly(Frame);
      widgets.Draw();
      return;
    case game_state::Puzzle:
      surfaces.MoveBits(BackGround, Frame);
      game.DrawPuzzle(Frame);
      RunList(window, "Game1");
      widgets.Draw();
      return;
    case game_state::Butterfly:
      surfaces.MoveBits(BackGround, Frame);
      game.DrawButterfly(Frame);
      RunList(window, "Butterfly");
      widgets.Draw();
      return;
    case game_state::Flashlight:
      surfaces.MoveBits(BackGround, Frame);
      game.DrawFlashlight(Frame);
      RunList(window, "Flashlight");
      widgets.Draw();
      return;
    case game_state::Notebook:
      surfaces.MoveBits(BackGround, Frame);
      game.DrawNotebook(Frame);
      widgets.Draw();
      return;
    case game_state::Picture:
      surfaces.MoveBits(BackGround, Frame);
      game.DrawPicture(Frame);
      widgets.Draw();
      return;
    default:
      return;  // the previous frame stays
  }
}

void DrawMemorySurface_Menu(TZanGameEngine& window) {
  Guarded("_DrawMemorySurface_Menu", [&] { DrawMenuBackdrop(window); });
}

void MouseMove_Menu(TZanGameEngine&) {}

void TickTimer_GamePlay(TZanGameEngine& window) {
  Guarded("_TickTimer_GamePlay", [&] { Game->TickGame(window.FrameTime()); });
}

void TickTimer_MiniGame(TZanGameEngine& window) { Game->TickMiniGame(window.FrameTime()); }

void MouseDown_GamePlay(TZanGameEngine& window) {
  TGame& game = *Game;
  // A press hurries a dialogue on, but for one asking for a window over play, under which the
  // dialogue waits with its words.
  if (game.SequenceStep >= 2000 && game.SequenceStep <= 2999 && game.PressReadsOnWords())
    game.SequenceDue = window.FrameTime();
  if (MouseButtonPressed == plat::TMouseButton::mbLeft) {
    game.MouseDownInGame();
  } else if (MouseButtonPressed == plat::TMouseButton::mbRight) {
    game.ReturnItemToPanel("");
  }
}

void MouseDown_MiniGame(TZanGameEngine&) {
  Guarded("_MouseDown_MiniGame", [] {
    TGame& game = *Game;
    if (MouseButtonPressed == plat::TMouseButton::mbRight) {
      game.ReturnItemToPanel("");
      return;
    }
    if (MouseButtonPressed != plat::TMouseButton::mbLeft || game.MousePenaltyEnd.IsSet()) return;
    // Once the game is won, in silhouette mode or while the glasses change, the click is the
    // hidden-object game's alone; otherwise the panel, close-ups and transitions come first. A
    // press that acted there (the way back taken, an item given) is no miss, nor is one on the
    // screen it led to.
    if (game.HOCompleteAt.IsSet() || game.HOMode != 0 || game.GlassesSwitchEnd.IsSet()) {
      game.MouseDownInMiniGame();
      return;
    }
    if (!game.MouseDownInGame() && !game.PressActed && game.State == game_state::MiniGame) game.MouseDownInMiniGame();
  });
}

void MouseMove_GamePlay(TZanGameEngine&) { Game->MouseMoveInGame(); }
void MouseUp_GamePlay(TZanGameEngine&) { Game->MouseUpInGame(); }
void MouseMove_MiniGame(TZanGameEngine&) { Game->MouseMoveInMiniGame(); }

// Enter jumps to the scene typed so far ("1 3" is s1_3); every other key is typed.
void TypeSceneKey(TZanGameEngine& window) {
  if (LastKey != plat::VkReturn) {
    window.TypedSceneId += static_cast<char>(LastKey);
    return;
  }
  std::string id = "s" + window.TypedSceneId;
  for (char& c : id)
    if (c == ' ') c = '_';
  window.TypedSceneId.clear();
  const int32_t index = Game->GetSceneByID(id);
  if (index >= 0) Game->ShowScene(index, false);
}

void JumpToEpisodeDialogue(TZanGameEngine& window) {
  Game->SequenceStep = PlaySequenceStep;
  Game->SequenceDue = window.FrameTime() + SequenceJumpDelay;
}

void TestingKey(TZanGameEngine& window) {
  TGame& game = *Game;
  TypeSceneKey(window);
  switch (LastKey) {
    case plat::VkF1:
      if (OnScene("s1_3")) {
        game.ShowVideoAt = window.FrameTime() + VideoDelay;
      } else if (OnScene("s2_8")) {
        game.CreateAllNodesCompleteEvent();
      }
      break;
    case plat::VkF1 + 1:
      if (game.Player.Episode != 0) break;
      game.ShowMap();
      game.Player.Episode += 1;
      window.SavePlayer("", false);
      WContinue_BPlaySaved_MouseUp(window);
      if (game.Player.Episode == 1) JumpToEpisodeDialogue(window);
      break;
    case plat::VkF1 + 2:
      if (game.Player.Episode == 1) JumpToEpisodeDialogue(window);
      break;
    case plat::VkF1 + 3:
      game.ReLoadAllSurfForScene(game.Player.Episode);
      window.ShowTitle(true, false);
      break;
    case plat::VkF1 + 4:
      window.SavePlayer("", false);
      break;
    default:
      break;
  }
}

void PlayKey(TZanGameEngine& window) {
  if (LastKey == plat::VkEscape) CallPublished(window, SHELL_HANDLER(WGame_BMenu_MouseUp));
  if (window.TestingModeOn()) TestingKey(window);
}

}  // namespace

void KeyDown_GamePlay(TZanGameEngine& window) {
  Guarded("_KeyDown_GamePlay", [&] { PlayKey(window); });
}

namespace {

void KeyDown_MiniGame(TZanGameEngine& window) {
  Guarded("_KeyDown_MiniGame", [&] {
    PlayKey(window);
    if (window.TestingModeOn() && LastKey == plat::VkF1) Game->HOCompleteAt = window.FrameTime();
  });
}

void DrawMemorySurface_Dialog(TZanGameEngine& window) {
  Guarded("_DrawMemorySurface_Dialog", [&] {
    TGame& game = *Game;
    TZanSurfaceEngine& surfaces = *window.SurfaceEngine;
    surfaces.MoveBits(BackGround, Frame);
    if (game.SequenceStep == 1001) {
      // The slide show opens with a fade to black over 255 ms; a start ahead counts as done.
      const plat::Tick now = window.FrameTime();
      const int32_t since = MsSince(game.SequenceStepStart, now);
      const uint32_t elapsed = since < 0 ? 255 : static_cast<uint32_t>(since);
      surfaces.DrawRectangle(Frame, &Screen, 0, static_cast<uint8_t>(std::min<uint32_t>(elapsed, 255)));
    }
    game.DrawPrehistory(Frame, 0);
    RunList(window, "Dialog");
    game.DrawPrehistory(Frame, 1);
    constexpr TRect bottomBar{0, 550, 800, 600};
    constexpr TRect topBar{0, 0, 800, 50};
    surfaces.DrawRectangle(Frame, &bottomBar, 0, 255);
    surfaces.DrawRectangle(Frame, &topBar, 0, 255);
    window.InterfaceEngine->Draw();
  });
}

void TickTimer_Dialog(TZanGameEngine& window) {
  Guarded("_TickTimer_Dialog", [&] { Game->TickDialog(window.FrameTime()); });
}

// A click hurries the prologue and the slide show to their next step.
void MouseDown_Dialog(TZanGameEngine& window) {
  if (Game->SequenceStep < 2000) Game->SequenceDue = window.FrameTime();
}

// No game operation enters Edit; its tick keeps the "Basic" effects moving on the live clock.
void TickTimer_Edit(TZanGameEngine& window) {
  Guarded("_TickTimer_Edit", [&] {
    if (window.EffectLists->GetEffectListIndexByName("Basic") >= 0)
      window.EffectLists->UpdateEffectList("Basic", window.GetTickTime());
  });
}

}  // namespace

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::RegisterGamePlayHandlers() {
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_GamePlay));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_GamePlay));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_GamePlay));
  PublishStateHandler(*this, SHELL_HANDLER(MouseMove_GamePlay));
  PublishStateHandler(*this, SHELL_HANDLER(MouseUp_GamePlay));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_GamePlay));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_MiniGame));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_MiniGame));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_MiniGame));
  PublishStateHandler(*this, SHELL_HANDLER(MouseMove_MiniGame));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_MiniGame));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Menu));
  PublishStateHandler(*this, SHELL_HANDLER(MouseMove_Menu));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Dialog));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Dialog));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Dialog));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Edit));
}
