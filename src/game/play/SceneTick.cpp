// The scene screen's frame: the due times other code arms fire in a fixed order, the task list
// slides in from the left while the pointer rests in its corner, the lift rides, the panel
// closes by itself, the inventory hint follows the pointer, and the meters, captions, panel and
// items take their turn. A due time fires once, on the first frame after it (a scene change
// also on its own frame), across the wrap of the tick.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"

using namespace play_internal;

namespace {

constexpr uint32_t TaskListSlideMs = 500;
constexpr uint32_t HoverMs = 500;
constexpr int32_t TaskListOut = -400;
constexpr TRect TaskListCorner{4, 460, 73, 569};
constexpr uint32_t LiftStandMs = 1000;

const std::string TaskList = "WGame_ELTasks";
const std::string InventoryHint = "WGame_ELHint";
const std::string Masha = "WGame_TFTools_LMasha";
const std::string HintFont = "TimesNewRoman";

// The close-ups whose sparkles come with their close button.
constexpr std::array<void (TGame::*)(), 6> LockSparkles = {
    &TGame::CreateEffectInLock8,  &TGame::CreateEffectInLock9,  &TGame::CreateEffectInLock10,
    &TGame::CreateEffectInLock11, &TGame::CreateEffectInLock12, &TGame::CreateEffectInLock13};

// Clears a due time after its action, also when the action fails, for actions that look at it.
class TClearAfter {
public:
  explicit TClearAfter(plat::DueTick& due) : FDue(due) {}
  TClearAfter(const TClearAfter&) = delete;
  TClearAfter& operator=(const TClearAfter&) = delete;
  ~TClearAfter() { FDue.Clear(); }

private:
  plat::DueTick& FDue;
};

TZanInterfaceObject* FindWidget(const TGame& game, const std::string& name) {
  if (game.Services.InterfaceEngine == nullptr) return nullptr;
  return dynamic_cast<TZanInterfaceObject*>(game.Services.InterfaceEngine->GetObjectByName(name));
}

// Hides or shows only on a change: showing again would restart a caption label's output.
void ShowWidget(TZanInterfaceObject& widget, bool visible) {
  if (widget.Visible() != visible) widget.SetVisible(visible);
}

bool InScenes(const TGame& game, int32_t index) { return index >= 0 && static_cast<size_t>(index) < game.Scenes.size(); }

// Whether the current scene is the one of that ID; copies nothing, for every frame.
bool CurrentSceneIs(const TGame& game, const char* id) {
  return InScenes(game, game.CurrentScene) && game.Scenes[static_cast<size_t>(game.CurrentScene)].ID == id;
}

// The number's decimal digits, as IntToStr writes them, added to a 16-bit text.
void AppendDecimal(std::u16string& text, int32_t value) {
  std::array<char, 12> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  for (const char* c = digits.data(); c != end; ++c) text += static_cast<char16_t>(*c);
}

class TSceneTick {
public:
  TSceneTick(TGame& game, plat::Tick now) : G(game), Now(now) {}

  void TaskListHover(TZanInterfaceObject& label) {
    if (PointInRect(TaskListCorner, PointerPos(G))) {
      if (!label.Visible() && !G.TaskListHoverStart.IsSet() && !G.NewTaskWill()) G.TaskListHoverStart = Now;
    } else {
      G.TaskListHoverStart.Clear();
      if (label.Visible()) {
        G.TaskListShowStart.Clear();
        if (!G.TaskListHideStart.IsSet()) G.TaskListHideStart = Now;
      }
    }
    if (!SetLongerAgoThan(G.TaskListHoverStart, HoverMs, Now)) return;
    G.TaskListHoverStart.Clear();
    if (!G.FillTaskLabel()) return;
    G.TaskListShowStart = Now;
    G.TaskListHideStart.Clear();
    ShowWidget(label, true);
    label.SetLeft(TaskListOut);
  }

  void TaskListSlide(TZanInterfaceObject& label) {
    if (G.TaskListShowStart.HasPassed(Now)) {
      const auto elapsed = static_cast<uint32_t>(MsSince(G.TaskListShowStart, Now));
      label.SetLeft(elapsed < TaskListSlideMs ? RoundToInt32(400 * Ease(elapsed) - 400 + 1) : 1);
    }
    if (G.TaskListHideStart.HasPassed(Now)) {
      const auto elapsed = static_cast<uint32_t>(MsSince(G.TaskListHideStart, Now));
      if (elapsed < TaskListSlideMs) {
        label.SetLeft(RoundToInt32(0 - 400 * Ease(elapsed)));
      } else {
        label.SetLeft(TaskListOut);
        ShowWidget(label, false);
      }
    }
  }

  void CloseUpAutoClose() {
    RequireShell(G).CloseCloseUp();
    if (CurrentSceneIs(G, "s0_2")) DeleteEffectIfPresent(G, "efs0_2_Hook.xml", "Game2_s0_2");
  }

  void LiftRide() {
    if (!G.LiftMoveEnd.IsSet()) return;
    const plat::Tick now(Now);
    if (G.LiftMoveEnd.IsPending(now) && plat::EarlierThan(G.LiftMoveStart + LiftStandMs, now)) {
      const double ride = plat::TimeSince(G.LiftMoveEnd.At(), G.LiftMoveStart) - double{LiftStandMs};
      const double s = 1 - plat::TimeSince(G.LiftMoveEnd.At(), now) / ride;
      const double v = std::clamp(std::atan((s - 0.5) * 10) / 2.8 + 0.5, 0.0, 1.0);
      // In doubles: the floors' difference overflows no integer, whatever they hold.
      const double span = static_cast<double>(G.LiftTargetLayer) - G.LiftStartLayer;
      G.CurrentLayer = RoundToInt32(span * v + G.LiftStartLayer);
    }
    if (!G.LiftBreakAt.IsSet() && G.LiftMoveEnd.HasPassed(now)) {
      G.LiftMoveEnd = {};
      G.OpenLiftIN3_3();
      G.CurrentLayer = G.LiftTargetLayer;
    }
  }

  void LiftBreak() {
    {
      const TClearAfter clear(G.LiftBreakAt);
      G.BreakLiftIN3_3();
    }
    G.LiftMoveEnd = {};
    G.CurrentLayer = G.LiftTargetLayer;
  }

  void PanelClosesByItself() {
    const bool left = SetLongerAgoThan(G.PanelLeftAt, HoverMs, Now);
    const bool still = !G.PanelOpenStart.IsSet() && !G.PanelCloseStart.IsSet() && G.PanelHolds.empty();
    if (left && G.PanelOpen != 0 && still) G.CloseItems(Now, false);
  }

  void MashaPictures(const std::string& picture) {
    for (const char* property : {"Picture", "MouseOverPicture", "MOuseDownPicture"})
      SetWidgetProperty(G, Masha, property, picture);
  }

  void MashaRises() {
    MashaPictures("MashaInGame.png");
    G.MashaDead = 0;
    const int32_t scene = G.GetSceneByID("s2_2");
    if (scene < 0) return;
    G.Scenes[static_cast<size_t>(scene)].Complete = 1;
    G.ScenesComplete.push_back(scene);
    if (scene == G.CurrentScene) G.AnnounceAreaComplete(scene);
  }

  // The name of the inventory entry under the pointer, with its group's count, at the slot.
  void InventoryHintLabel() {
    const bool rested = !G.PanelHoverStart.IsSet() || SetLongerAgoThan(G.PanelHoverStart, HoverMs, Now);
    if (!rested) return;
    G.PanelHoverStart.Clear();
    const int32_t slot = G.PanelHoverSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= G.Player.Items.size()) return;
    TLevelItem& entry = *G.Player.Items[static_cast<size_t>(slot)];
    if (entry.HintText.empty()) return;
    // The hint is rebuilt every frame the slot is hovered, in a kept buffer.
    std::u16string& caption = G.PanelHoverCaption;
    caption = entry.HintText;
    if (entry.GroupHead != 0 && entry.GroupSize > 1) {
      entry.GroupCount = CountListedMembers(G, entry.ItemsID);
      caption += u" (";
      AppendDecimal(caption, entry.GroupCount);
      caption += u'/';
      AppendDecimal(caption, entry.GroupSize);
      caption += u')';
    }
    TZanEffectLabel* label = FindEffectLabel(G, InventoryHint);
    if (label == nullptr) return;
    const int32_t width = TextWidthInFont(G, HintFont, caption) + 20;
    label->AutoSizeMinWidth = static_cast<uint32_t>(std::max(width, 0));
    label->SetWidth(width);
    caption.insert(0, u"{Center}");
    caption += u"{/Center}";
    // The same caption again would restart its output every frame.
    if (label->CaptionSource() != caption) label->SetCaption(Utf16ToUtf8(caption));
    label->SetLeft(entry.PicturePos.X + width > 800 ? 400 - width / 2 : entry.PicturePos.X);
    label->SetTop(480);
    ShowWidget(*label, true);
  }

  void CloseUpReady() {
    SetWidgetVisible(G, "WGame_BClose", true);
    if (G.CloseUpKind >= 8 && G.CloseUpKind <= 13) (G.*LockSparkles[static_cast<size_t>(G.CloseUpKind - 8)])();
  }

  void TransitionEnds() {
    if (G.PictureCloseUpPending == 1) G.StartPicture(1);
    // A transition whose entry lies outside its scene still shows its target.
    if (InScenes(G, G.ReturnScene)) {
      const TScene& scene = G.Scenes[static_cast<size_t>(G.ReturnScene)];
      if (G.ReturnItem >= 0 && static_cast<size_t>(G.ReturnItem) < scene.Items.size()) {
        const std::string& effect = scene.Items[static_cast<size_t>(G.ReturnItem)].EffPerehod;
        if (!effect.empty()) DeleteEffectIfPresent(G, effect, "Game1_" + scene.ID);
      }
    }
    G.ShowScene(G.TransitionTarget, false);
  }

private:
  double Ease(uint32_t elapsed) const { return SlideEase(static_cast<double>(elapsed) / TaskListSlideMs); }

  TGame& G;
  const plat::Tick Now;
};

}  // namespace

void TGame::PutAwayHoverLabels() {
  TaskListHoverStart.Clear();
  TaskListShowStart.Clear();
  TaskListHideStart.Clear();
  if (TZanInterfaceObject* tasks = FindWidget(*this, TaskList)) {
    tasks->SetLeft(TaskListOut);
    ShowWidget(*tasks, false);
  }
  PanelHoverSlot = -1;
  PanelHoverStart.Clear();
  if (TZanInterfaceObject* hint = FindWidget(*this, InventoryHint)) ShowWidget(*hint, false);
}

void TGame::TickGame(plat::Tick now) {
  try {
    const uint8_t state = State;  // the state a pending move was set in
    TSceneTick tick(*this, now);
    if (TZanInterfaceObject* tasks = FindWidget(*this, TaskList)) {
      tick.TaskListHover(*tasks);
      tick.TaskListSlide(*tasks);
    }
    if (SafeRedrawAt.HasPassed(now)) {
      const TClearAfter clear(SafeRedrawAt);
      CreateSafeLockSurface();
    }
    if (TakeDue(Puzzle3StartAt, now)) StartPuzzle3();
    if (TakeDue(BellsStartAt, now)) StartBells();
    if (TakeDue(PendingHistoryAt, now)) StartHistory(PendingHistory, true);
    if (TakeDue(CloseUpAutoCloseAt, now)) tick.CloseUpAutoClose();
    // The panel's puzzle waits for a pending move, whose taking disarms it: started under it,
    // the grid would refuse every press, and its screen would take the move and leave.
    if (!SceneChangeAt.IsSet() && TakeDue(Puzzle2StartAt, now)) StartPuzzle2(0, Puzzle2StartVariant);
    tick.LiftRide();
    if (LiftBreakAt.HasPassed(now)) tick.LiftBreak();
    tick.PanelClosesByItself();
    TickSkipButton(now);
    TickHintButton(now);
    if (DrumCloseAt.HasPassed(now)) DrumOpen = 0;
    if (TakeDue(MashaDeathAt1, now)) {
      tick.MashaPictures("");
      MashaDead = 1;
    }
    if (TakeDue(MashaDeathAt2, now)) tick.MashaRises();
    tick.InventoryHintLabel();
    if (CurrentScene > 0 && CurrentSceneIs(*this, "s2_4")) TickFreskaSmall(now);
    // The move waits while a puzzle or a story started above runs: it belongs to the scene.
    if (State == state) TakePendingMove(now);
    // After the move: opened first, the book or the scroll would take the move in its own
    // state and hand the moved-to scene back to the state under it.
    TickBookAndTattosScroll(now);
    TickCreateHistory(now);
    TickCaptions(now);
    if (TakeDue(ShowVideoAt, now)) ShowVideo();
    if (TakeDue(CloseUpReadyAt, now)) tick.CloseUpReady();
    TickCaption(now);
    if (TakeDue(PictureDoneAt, now)) CreateEventAfterPicture();
    if (TakeDue(ButterflyDoneAt, now)) CreateEventAfterButterfly();
    if (TakeDue(TransitionEffectEnd, now)) {
      tick.TransitionEnds();
      return;  // the new scene's panel and items start on the next frame
    }
    TickItemsPanel(now);
    TickItems(now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickGame");
  }
}
