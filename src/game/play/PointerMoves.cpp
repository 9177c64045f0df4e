// The pointer on the scene and hidden-object screens: the held item follows it, the bottom
// edge opens the inventory panel, and a dragged silhouette piece moves with it.
#include <exception>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"

using namespace play_internal;

namespace {

void HeldFollowsPointer(TGame& game, TPoint pointer) {
  if (game.ItemInHand != nullptr)
    game.ItemInHand->PicturePos = {pointer.X - game.ItemInHandOffsetX, pointer.Y - game.ItemInHandOffsetY};
}

bool PanelIdle(const TGame& game) {
  return !game.PanelOpenStart.IsSet() && !game.PanelCloseStart.IsSet() && game.PanelHolds.empty();
}

bool AtBottomEdge(TPoint p, int32_t right) { return p.X > 100 && p.X < right && p.Y > 592; }

void DragSilhouette(TGame& game, TPoint pointer) {
  if (game.HOMode != 1 || game.HOSelected < 0 || static_cast<size_t>(game.HOSelected) >= game.HOFindList.size()) return;
  TMiniGameKontur& piece = game.HOFindList[static_cast<size_t>(game.HOSelected)];
  piece.X = pointer.X - game.DragOffsetX;
  piece.Y = pointer.Y - game.DragOffsetY;
  const double x = piece.X + piece.Width / 2 + 16;
  const double y = piece.Y + piece.Height / 2 + 16;
  const std::string list = "Game2_" + CurrentSceneID(game);
  TZanEffectLists& effects = RequireEffects(game);
  effects.SetPositionForEffectFromList("E" + piece.FileName, list, x, y);
  effects.SetPositionForEffectFromList("E0" + piece.FileName, list, x, y);
}

bool CurrentSceneComplete(const TGame& game) {
  return game.CurrentScene >= 0 && static_cast<size_t>(game.CurrentScene) < game.Scenes.size() &&
         game.Scenes[static_cast<size_t>(game.CurrentScene)].Complete != 0;
}

}  // namespace

// Nothing of play hangs on the button's release on a scene: clicks act when pressed.
void TGame::MouseUpInGame() {}

void TGame::MouseMoveInGame() {
  try {
    const TPoint pointer = PointerPos(*this);
    HeldFollowsPointer(*this, pointer);
    if (AtBottomEdge(pointer, 710)) {
      PanelLeftAt.Clear();
      if (CurrentSceneID(*this) != "s3_2_1" && PanelOpen == 0 && PanelIdle(*this)) OpenItems(FrameNow(*this));
    }
    // Coming back above the edge does not cancel a close already armed: only the edge does.
    const bool inPanelZone = pointer.X >= 100 && pointer.X <= 710 && pointer.Y >= 520;
    if (!inPanelZone && !PanelLeftAt.IsSet() && PanelOpen != 0 && PanelIdle(*this)) PanelLeftAt = FrameNow(*this);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseMoveInGame");
  }
}

void TGame::MouseMoveInMiniGame() {
  try {
    const TPoint pointer = PointerPos(*this);
    HeldFollowsPointer(*this, pointer);
    // Won at the last find, the screen is complete; its window, not the inventory, comes next.
    if (CurrentSceneComplete(*this) && !HOCompleteAt.IsSet()) {
      if (AtBottomEdge(pointer, 700)) {
        if (PanelOpen == 0 && PanelIdle(*this)) OpenItems(FrameNow(*this));
      } else if ((pointer.X < 100 || pointer.X > 700 || pointer.Y < 520) && PanelOpen != 0 && PanelIdle(*this)) {
        CloseItems(FrameNow(*this), false);
      }
    }
    DragSilhouette(*this, pointer);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseMoveInMiniGame");
  }
}
