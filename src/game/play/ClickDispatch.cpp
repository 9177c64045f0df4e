// A left click on the scene: the guards in their fixed order, then the scene's entries in
// their stored order until one takes the click.
#include <exception>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"

using namespace click_internal;
using namespace play_internal;

namespace {

// A zone whose use clicks again can keep hitting itself; deeper clicks are refused.
constexpr int32_t MaxClickDepth = 16;

class TDepthScope {
public:
  explicit TDepthScope(int32_t& depth) : FDepth(depth) { ++FDepth; }
  TDepthScope(const TDepthScope&) = delete;
  TDepthScope& operator=(const TDepthScope&) = delete;
  ~TDepthScope() { --FDepth; }

private:
  int32_t& FDepth;
};

bool InRect(TPoint p, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return PointInRect(TRect{left, top, right, bottom}, p);
}

// The talk bubble takes the click to bring the next timed hint forward; false when the
// scene has none left and the click goes on.
bool BringHintForward(TGame& game, plat::Tick now) {
  if (game.CurrentScene < 0 || static_cast<size_t>(game.CurrentScene) >= game.Scenes.size()) return false;
  // With no top caption shown, or one whose time is over, the hint is due at once.
  const int64_t remaining =
      game.TopHintShownAt.IsSet() ? int64_t{game.TopHintDuration} - MsSince(game.TopHintShownAt, now) : -1;
  for (TLevelItem& entry : game.Scenes[static_cast<size_t>(game.CurrentScene)].Items) {
    if (entry.Kind != 5 || entry.HintTime == 0 || !play_internal::HintStepOpen(game, entry)) continue;
    const int64_t hintTime = entry.HintTime;
    entry.HintTime = remaining >= 0 && remaining < hintTime ? static_cast<int32_t>(hintTime - remaining) : 1;
    return true;
  }
  game.HintBubbleEnd = now;
  return false;
}

void CloseTalkAfterTransition(TGame& game) {
  SetWidgetProperty(game, "WGame_Dialog1", "Visible", "False");
  SetWidgetProperty(game, "WGame_Dialog1", "PictureAlpha", "255");
  SetWidgetProperty(game, "WGame_Figure1", "LineAlpha", "255");
  SetWidgetProperty(game, "WGame_Figure1", "Visible", "False");
  game.HideTopCaption();
}

// Close-ups that take every click, and those whose own handler does.
bool ClickInCloseUp(TGame& game) {
  if (game.CloseUpOpen == 0) return false;
  switch (game.CloseUpKind) {
    case 1: case 3: case 14: case 15: return true;
    case 7: game.MouseDownInLift(); return true;
    default: return false;
  }
}

bool ClickInLockCloseUp(TGame& game, const TClick& click) {
  if (game.CloseUpOpen == 0) return false;
  switch (game.CloseUpKind) {
    case 2: ClickInFolder(game, click); return true;
    case 8: game.MouseDownInLock8(); return true;
    case 9: game.MouseDownInLock9(); return true;
    case 10: game.MouseDownInLock10(); return true;
    case 11: game.MouseDownInLock11(); return true;
    case 12: game.MouseDownInLock12(); return true;
    case 13: game.MouseDownInLock13(); return true;
    default: return false;
  }
}

// Steps before the scene's entries; true when one of them ended the click.
bool ClickTakenBeforeEntries(TGame& game, TClick& click) {
  const std::string top = TopModalWindowName(game);
  if (top == "WMessageWindow" || game.NewTaskWill()) return true;
  if (game.CloseUpCloseButton > 0 && WidgetVisibleAt(game, game.CloseUpCloseButton) &&
      InRect(click.Pointer, game.CloseUpCloseX, game.CloseUpCloseY, game.CloseUpCloseX + 72, game.CloseUpCloseY + 25))
    return true;
  if (top == "WHOComplete" || top == "WSurvey" || game.LiftMoveEnd.IsSet()) return true;
  const std::string sceneID = CurrentSceneID(game);
  if (sceneID == "s3_2_1") {
    game.MouseDownInFire();
    return true;
  }
  if (game.State == game_state::MiniGame && WidgetVisible(game, "WGame_TFGlassesSmall") &&
      InRect(click.Pointer, 319, 0, 480, 50))
    return true;
  const bool readsOn = game.PressReadsOnWords();
  if (readsOn && game.TopHintShownAt.IsSet()) game.TopHintShownAt = click.Now + (500 - int64_t{game.TopHintDuration});
  if (game.DrumOpen != 0) {
    game.MouseDownBarabanIn_s2_6();
    return true;
  }
  if (game.ItemInHand == nullptr && ClickScrollLetter(game, click)) {
    click.Acted = true;
    return true;
  }
  if (readsOn && WidgetVisible(game, "WGame_Dialog1") && game.HintBubbleEnd.IsPending(click.Now) &&
      BringHintForward(game, click.Now))
    return true;
  // No sequence step uses this range any more; a click in it still only hurries the next step.
  if (game.SequenceStep >= 3000 && game.SequenceStep <= 3999) {
    game.SequenceDue = click.Now;
    return true;
  }
  if (ClickInCloseUp(game)) return true;
  if (game.State != game_state::MiniGame &&
      InRect(click.Pointer, game.PanelX, game.PanelY, game.PanelX + 550, game.PanelY + 100)) {
    game.MouseDownOnInventory();
    return true;
  }
  if (ClickInLockCloseUp(game, click)) return true;
  if (game.MouseDownOnPerehod()) {
    CloseTalkAfterTransition(game);
    click.Acted = true;
    return true;
  }
  if (sceneID == "s3_9_1") game.MouseDown_s3_9_1();
  return false;
}

TEntryOutcome HandleHit(TGame& game, TClick& click, TLevelItem& entry, int32_t index) {
  switch (entry.Kind) {
    case 1: return CollectItem(game, click, entry, index);
    case 2: return HitZone(game, click, entry, index);
    default: return ApplyCaptionRule(game, click, entry, index);
  }
}

// The entries of the current scene in stored order. Scripts may change the scene, so every
// pass reads the scene that is current then.
void ClickOnEntries(TGame& game, TClick& click) {
  const std::string sceneID = CurrentSceneID(game);
  const bool lanternScene = sceneID == "s1_5";
  const bool keysScene = sceneID == "s2_2";
  for (int32_t i = 0;; ++i) {
    TLevelItem* entry = EntryAt(game, game.CurrentScene, i);
    if (entry == nullptr) break;
    if (lanternScene && game.MouseDownInScen_s1_5(i)) return;
    if (entry->Kind == 1 && entry->Enable == 0) continue;
    if (!game.ClickOnItem(*entry, click.Pointer)) continue;
    if (keysScene && ScrollUnderKeys(game, *entry, click.Pointer)) continue;
    const TEntryOutcome outcome = HandleHit(game, click, *entry, i);
    click.Acted = click.Acted || outcome != TEntryOutcome::Next;
    if (outcome == TEntryOutcome::End) return;
    if (outcome == TEntryOutcome::Use) {
      UseZone(game, click, game.CurrentScene, i);
      return;
    }
  }
  // Nothing used: the item held since the click began goes back; one taken by it stays.
  if (game.ItemInHand != nullptr && game.ItemInHand == click.HeldAtStart) game.ReturnItemToPanel();
}

}  // namespace

bool TGame::PressReadsOnWords() const {
  if (WordsHeldAt.IsSet()) return false;
  static const std::string buttons[] = {"WGame_BBook", "WGame_BScroll", "WGame_BMenu"};
  const TZanInterfaceEngine* widgets = Services.InterfaceEngine;
  if (widgets == nullptr) return true;
  const TPoint at = PointerPos(*this);
  for (const std::string& name : buttons) {
    const auto* button = dynamic_cast<const TZanLabel*>(widgets->GetObjectByName(name));
    if (button != nullptr && button->Visible() && button->Enabled && button->InsideForClick(at.X, at.Y)) return false;
  }
  return true;
}

bool TGame::MouseDownInGame() {
  if (ClickDepth >= MaxClickDepth) {
    LogEngine().AddError("TGame.MouseDownInGame");
    return false;
  }
  const TDepthScope depth(ClickDepth);
  TClick click;
  click.HeldAtStart = ItemInHand;
  if (ItemInHand != nullptr && ItemInHand->ItemsID == HeldTape && ItemInHand->Visible == 0) return false;
  try {
    click.Now = FrameNow(*this);
    click.Pointer = PointerPos(*this);
    if (!ClickTakenBeforeEntries(*this, click)) ClickOnEntries(*this, click);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInGame");
  }
  if ((click.Result || click.Acted) && !click.PuzzleMove) PressActed = true;
  return click.Result;
}
