// What play shows over its screen that only play's own frame moves or takes away: put away at
// once when a screen that stops that frame replaces it, held under a window that lies over it
// and hands it back, its timed words then shown again for the time they had left.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"

namespace {

const std::string TopStrip = "WGame_TFTopHint";
const std::string TopStripPicture = "WGame_LTopHint";

// The caption label ShowCaption filled last when it is one of the scene's; the story's and the
// notebook's go with their own screens.
TZanLabel* SceneCaption(const TGame& game) {
  TZanInterfaceEngine* widgets = game.Services.InterfaceEngine;
  if (widgets == nullptr || game.CaptionLabel <= 0 || game.CaptionLabel >= widgets->Count()) return nullptr;
  auto* label = dynamic_cast<TZanLabel*>(widgets->Objects[static_cast<size_t>(game.CaptionLabel)].get());
  if (label == nullptr || (label->Name() != "WGame_Dialog1" && label->Name() != "WGame_Dialog2")) return nullptr;
  return label;
}

void ShowStrip(const TGame& game, bool shown) {
  SetWidgetVisible(game, TopStrip, shown);
  SetWidgetVisible(game, TopStripPicture, shown);
}

}  // namespace

void TGame::PutAwayPlayPanels() {
  try {
    PutAwayHoverLabels();
    DropHeldWords();
    HideTopCaption();
    FinishSceneCaption();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.PutAwayPlayPanels");
  }
}

void TGame::HoldPlayPanels() {
  try {
    PutAwayHoverLabels();
    HoldTimedWords(FrameNow(*this));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.HoldPlayPanels");
  }
}

void TGame::KeepTimedWordsToPlay(plat::Tick now) {
  try {
    if (PlayCovered()) {
      HoldTimedWords(now);
    } else {
      ShowHeldWords(now);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.KeepTimedWordsToPlay");
  }
}

// The times stay as they stand while held, and the ticks that would move them wait: the span
// held is added to them all at once when the words show again.
void TGame::HoldTimedWords(plat::Tick now) {
  if (WordsHeldAt.IsSet()) return;
  TZanLabel* caption = SceneCaption(*this);
  if (caption != nullptr && caption->Visible() && HintBubbleEnd.HasPassed(now)) {
    FinishSceneCaption();
    caption = nullptr;
  }
  const bool strip = click_internal::WidgetVisible(*this, TopStrip);
  const bool shown = caption != nullptr && caption->Visible();
  if (!strip && !shown) return;
  WordsHeldAt = now;
  StripHeld = strip;
  SceneCaptionHeld = shown;
  if (strip) ShowStrip(*this, false);
  if (shown) caption->SetVisible(false);
}

// A dialogue's next step ends or replaces its words: it waits with them, and the pause, which
// moves it too, leaves it to them meanwhile (ReInitTimers).
void TGame::ShowHeldWords(plat::Tick now) {
  if (!WordsHeldAt.IsSet()) return;
  const int32_t span = std::max(0, MsSince(WordsHeldAt, now));
  WordsHeldAt.Clear();
  MoveTimedWordsBy(span);
  if (StripHeld) ShowStrip(*this, true);
  if (TZanLabel* caption = SceneCaption(*this); caption != nullptr && SceneCaptionHeld) caption->SetVisible(true);
  StripHeld = false;
  SceneCaptionHeld = false;
}

void TGame::MoveTimedWordsBy(int32_t span) {
  for (plat::DueTick* stamp :
       {&TopHintShownAt, &TopHintSlideStart, &CaptionShownAt, &HintBubbleEnd, &SequenceDue, &SequenceStepStart})
    if (stamp->IsSet()) *stamp = stamp->At() + span;
}

void TGame::DropHeldWords() {
  if (!WordsHeldAt.IsSet()) return;
  WordsHeldAt.Clear();
  if (StripHeld) HideTopCaption();
  if (SceneCaptionHeld) {
    CaptionShownAt.Clear();
    HintBubbleEnd.Clear();
  }
  StripHeld = false;
  SceneCaptionHeld = false;
}

// A caption waiting for its end is taken away as that end would; one shown for good ends its
// fade-in, which would otherwise stay half-way.
void TGame::FinishSceneCaption() {
  TZanLabel* label = SceneCaption(*this);
  if (label == nullptr) return;
  const uint8_t alpha = HintBubbleEnd.IsSet() ? 0 : 255;
  if (HintBubbleEnd.IsSet() || CaptionShownAt.IsSet()) {
    label->SetAlpha(alpha);
    if (CaptionPictureFades == 1) label->SetPictureAlpha(alpha);
  }
  if (HintBubbleEnd.IsSet() && label->Visible()) label->SetVisible(false);
  CaptionShownAt.Clear();
  HintBubbleEnd.Clear();
}

// A caption a scene's script queued for later speaks of that scene (the jetty's lantern line):
// it goes when play leaves the scene for another or for a game of its own, rather than showing
// over what came next. The message windows queued with it are for the player wherever play is.
void TGame::DropQueuedSceneCaptions() {
  std::erase_if(DelayedCaptions, [](const TDelayedCaption& queued) { return !queued.OpensMessageWindow(); });
}
