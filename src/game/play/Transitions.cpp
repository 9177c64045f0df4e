// Transitions: the one under the pointer (or the first enabled one, for a delayed move) is
// taken by its kind and by the state the game is in; a scripted one first runs its scripts and
// arms the delayed move.
#include <exception>
#include <stdexcept>
#include <string>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/TransitionsInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"

using namespace play_internal;

namespace transitions {

namespace {

constexpr int32_t DisabledCaptionMs = 6000;

std::string TopModal(const TGame& g) {
  if (g.Services.InterfaceEngine == nullptr) return "";
  const TZanForm* top = g.Services.InterfaceEngine->GetTopModal();
  return top != nullptr ? top->Name() : "";
}

bool WidgetVisible(const TGame& g, const std::string& name) {
  if (g.Services.InterfaceEngine == nullptr) return false;
  const auto* widget = dynamic_cast<const TZanInterfaceObject*>(g.Services.InterfaceEngine->GetObjectByName(name));
  return widget != nullptr && widget->Visible();
}

// The four states in which no transition reacts.
bool Refused(const TGame& g, plat::Tick now) {
  const std::string top = TopModal(g);
  if (top == "WHOComplete" || top == "WMessageWindow") return true;
  // The picture flying back to its wall in s1_1; that scene's list exists only in its episode.
  const TZanEffectLists* effects = g.Services.EffectLists;
  if (effects != nullptr && effects->GetEffectListIndexByName("Game1_s1_1") >= 0 &&
      effects->GetEffectFromList("efPictToWall.xml", "Game1_s1_1"))
    return true;
  if (CurrentSceneID(g) == "s1_3" && WidgetVisible(g, "WGame_Dialog1")) return true;
  return g.TransitionFadeEnd.IsSet() && !g.TransitionFadeEnd.IsDue(now);
}

// The move of a plain transition: through its effect, which the scene tick ends, or at once.
bool MovePlain(TGame& g, const TLevelItem& transition, int32_t target, plat::Tick now, bool& result) {
  if (!transition.EffPerehod.empty()) {
    AddNamedEffect(g, transition.EffPerehod, "Game1_" + CurrentSceneID(g), now);
    g.TransitionTarget = target;
    g.ReturnScene = g.CurrentScene;
    g.ReturnItem = transition.EntryIndex;
    g.TransitionEffectEnd = g.TransitionFadeEnd = now + g.TransitionFadeTime;
    g.PictureCloseUpPending = 0;
    return result = true;
  }
  if (transition.ItemsID == "s1_2_1-s1_2") AddNamedEffect(g, "efPictToWall2.xml", "Game1_s1_2", now);
  result = true;
  g.ShowScene(target, false);
  return true;
}

// Leaving a puzzle state through a transition, or the plain move in any other state.
bool TakeByState(TGame& g, const TLevelItem& transition, int32_t target, plat::Tick now, bool& result) {
  switch (g.State) {
    case game_state::Lanterns:
      result = true;
      if (g.Player.LanternsSolved != 0 && g.CurrentScene >= 0) {
        g.Scenes[static_cast<size_t>(g.CurrentScene)].Complete = 1;
        g.ScenesComplete.push_back(g.CurrentScene);
      }
      break;
    case game_state::Puzzle2:
      result = true;
      break;
    case game_state::Picture:
      g.TransitionFadeEnd = now + (g.TransitionFadeTime - 50);
      result = true;
      g.ShowScene(target, false);
      AddNamedEffect(g, "efPictToWall.xml", "Game1_" + g.Scenes[static_cast<size_t>(target)].ID, now);
      g.State = game_state::GamePlay;
      return true;
    case game_state::MiniGame:
      SetWidgetVisible(g, "WGame_TFGlasses", false);
      SetWidgetVisible(g, "WGame_TFGlassesSmall", false);
      result = true;
      g.ShowScene(target, false);
      g.State = game_state::GamePlay;
      if (g.HOPanelOpen != 0) g.CloseItems2(now, false);
      if (g.HO2PanelOpen != 0) g.CloseItems3(now, false);
      return true;
    default:
      return MovePlain(g, transition, target, now, result);
  }
  g.ShowScene(target, false);
  g.State = game_state::GamePlay;
  return true;
}

// A mini-game on the way: the scene the player came from is where it returns.
bool StartOnTheWay(TGame& g, void (TGame::*start)(), int32_t target, bool& result) {
  g.ReturnScene = g.CurrentScene;
  (g.*start)();
  result = true;
  g.ShowScene(target, false);
  return true;
}

bool TargetComplete(const TGame& g, int32_t target) { return g.Scenes[static_cast<size_t>(target)].Complete != 0; }

// Every way out of a hidden-object screen ends its completion window, which the last find
// may have armed just before a pending move fell due: left armed after the screen it would
// take every click, and Menu, book and scroll would refuse. The picture close-up too: its
// puzzle leaves for the scene the transition leads to, never back to the screen. The win the
// last find kept stays kept.
void EndHiddenObjectScreen(TGame& g) {
  if (g.State == game_state::MiniGame) g.ForgoHiddenObjectWindow();
}

bool Take(TGame& g, const TLevelItem& transition, int32_t target, plat::Tick now, bool& result) {
  // A puzzle armed just before (a panel, the bells) is its own scene's, not where this leads.
  g.DisarmScenePuzzles();
  EndHiddenObjectScreen(g);
  if (!transition.Sound.empty()) PlaySoundEvent(g, transition.Sound);
  const std::string& kind = transition.StartMiniGame;
  if (kind == "Lift") return StartOnTheWay(g, &TGame::StartBrokenLift, target, result);
  if (kind == "Lanterns") return StartOnTheWay(g, &TGame::StartLanterns, target, result);
  if (kind == "Puzzle") {
    g.ReturnScene = g.CurrentScene;
    g.StartPuzzle2(0, 0);
    result = true;
    g.ShowScene(target, false);
    return true;
  }
  if (kind == "Picture") {
    OpenPictureCloseUp(g, target, now);
    return result = false;
  }
  if (kind == "HO" && !TargetComplete(g, target)) {
    result = true;
    EnterHiddenObjectScene(g, transition, target, now);
    return true;
  }
  if (kind == "HOPie" && !TargetComplete(g, target)) {
    g.ReturnScene = g.CurrentScene;
    g.SceneChangeTarget = CurrentSceneID(g);
    g.StartMiniGame(transition.ZonesID, target, 2);
    return MovePlain(g, transition, target, now, result);
  }
  return TakeByState(g, transition, target, now, result);
}

// A scripted transition moves only after its scripts, when the delayed move falls due.
void RunScripted(TGame& g, const TLevelItem& transition, int32_t target, plat::Tick now) {
  g.RunItemsScripts(transition.SceneIndex, transition.EntryIndex);
  if (target < 0) {
    LogEngine().AddError("TGame.MouseDownOnPerehod - " + transition.ItemsID + " leads to no scene " + transition.SceneID);
    return;
  }
  g.SceneChangeTarget = g.Scenes[static_cast<size_t>(target)].ID;
  g.SceneChangeAt = now + static_cast<uint32_t>(transition.Time);
  g.DisarmScenePuzzles();
}

// Walks the current scene's transitions; result is what was reached when a service fails.
bool Walk(TGame& g, plat::Tick now, bool& result) {
  if (g.CurrentScene < 0 || static_cast<size_t>(g.CurrentScene) >= g.Scenes.size()) return false;
  // A scene's entries never change count while its episode is loaded, so they stay in place
  // while the walk changes scenes.
  TLevelItems& entries = g.Scenes[static_cast<size_t>(g.CurrentScene)].Items;
  const TPoint pointer = PointerPos(g);
  for (TLevelItem& transition : entries) {
    if (transition.Kind != 3) continue;
    const bool pending = g.SceneChangeAt.IsSet();
    if (!pending && !g.ClickOnItem(transition, pointer)) continue;
    const int32_t target = g.GetSceneByID(pending ? g.SceneChangeTarget : transition.SceneID);
    if (!transition.Scripts.empty() && !pending) {
      RunScripted(g, transition, target, now);
      return false;
    }
    if (g.State == game_state::MiniGame && g.ItemInHand != nullptr) g.ReturnItemToPanel();
    if (target < 0) continue;
    if (transition.Enable != 0) return Take(g, transition, target, now, result);
    if (!pending && !transition.CaptionText.empty())
      g.ShowCaption(Utf16ToUtf8(transition.CaptionText), 400, 0, DisabledCaptionMs, 1, 350, true, "");
  }
  return false;
}

}  // namespace

// The close-up's picture stands centred on the screen with the close button at its corner.
void OpenPictureCloseUp(TGame& g, int32_t target, plat::Tick now) {
  g.TransitionEffectEnd = g.TransitionFadeEnd = now + (g.TransitionFadeTime - 50);
  AddNamedEffect(g, "efPictFromWall.xml", "Game1_" + CurrentSceneID(g), now);
  g.CloseUpReadyAt = now + 500;
  TPoint size{};
  if (g.Services.SurfaceEngine != nullptr) g.Services.SurfaceEngine->GetSurfaceSize("s1-1-1.png", size);
  g.CloseUpRect = {394 - size.X / 2, 287 - size.Y / 2, 404 + size.X / 2, 297 + size.Y / 2};
  g.CloseUpCloseX = g.CloseUpRect.Right - 64;
  g.CloseUpCloseY = g.CloseUpRect.Bottom - 12;
  SetWidgetProperty(g, "WGame_BClose", "Left", IntToStr(g.CloseUpCloseX));
  SetWidgetProperty(g, "WGame_BClose", "Top", IntToStr(g.CloseUpCloseY));
  g.TransitionTarget = target;
  g.ReturnScene = g.CurrentScene;
  g.PictureCloseUpPending = 1;
  g.ReturnItemToPanel();
  if (g.PanelOpen != 0) RequireShell(g).CloseItemsPanel();
  SetWidgetVisible(g, "WGame_TFTools_TFItems_LItems", false);
}

}  // namespace transitions

bool TGame::MoveRefused(plat::Tick now) const { return transitions::Refused(*this, now); }

bool TGame::TakePendingMove(plat::Tick now) {
  if (!SceneChangeAt.IsDue(now) || MoveRefused(now)) return false;
  MouseDownOnPerehod();  // sees the pending change
  SceneChangeAt.Clear();
  return true;
}

bool TGame::MouseDownOnPerehod() {
  bool result = false;
  try {
    const plat::Tick now = FrameNow(*this);
    if (transitions::Refused(*this, now)) return false;
    return transitions::Walk(*this, now, result);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownOnPerehod");
    return result;
  }
}
