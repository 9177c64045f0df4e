// What play shows over its screen that only play's own frame moves or takes away: put away at
// once when a screen that stops that frame replaces it, held under a window that lies over it
// and hands it back, its timed words then shown again for the time they had left once that
// window has left the screen.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"

using play_internal::SceneCaption;

namespace {

const std::string TopStrip = "WGame_TFTopHint";
const std::string TopStripPicture = "WGame_LTopHint";
// The effects the book and the scroll shrink back to their buttons by, in the lists they play in.
const std::string BookClosing = "efPanelCloseBook.xml";
const std::string BookList = "Book";
const std::string ScrollClosing = "efPanelCloseScroll.xml";

void ShowStrip(const TGame& game, bool shown) {
  SetWidgetVisible(game, TopStrip, shown);
  SetWidgetVisible(game, TopStripPicture, shown);
}

// The effect started and its lifetime not yet over. One that runs for good is no cover that
// leaves: words would wait behind it forever.
bool StillLeaving(const TZanParticleEffect* effect, plat::Tick now) {
  return effect != nullptr && effect->HasLifetime && !effect->Finished &&
         plat::TimeSince(now, effect->StartTime) < static_cast<int64_t>(effect->Lifetime);
}

// The instance in the list; asked every frame, a screen without the list is no fault to log.
const TZanParticleEffect* InList(const TZanEffectLists& effects, const std::string& name, const std::string& list) {
  const int32_t index = effects.GetEffectListIndexByName(list);
  const int32_t at = index >= 0 ? effects.GetEffectIndexInList(name, index) : -1;
  return at >= 0 ? effects.EffectLists[static_cast<size_t>(index)].Effects[static_cast<size_t>(at)].get() : nullptr;
}

}  // namespace

TZanLabel* play_internal::SceneCaption(const TGame& game) {
  TZanInterfaceEngine* widgets = game.Services.InterfaceEngine;
  if (widgets == nullptr || game.CaptionLabel <= 0 || game.CaptionLabel >= widgets->Count()) return nullptr;
  auto* label = dynamic_cast<TZanLabel*>(widgets->Objects[static_cast<size_t>(game.CaptionLabel)].get());
  if (label == nullptr || (label->Name() != "WGame_Dialog1" && label->Name() != "WGame_Dialog2")) return nullptr;
  return label;
}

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

// A cover on its way off the screen holds no words anew: the held ones wait for it to go, and words
// a press on play puts up meanwhile show at once (ShowCaption ends the hold).
void TGame::KeepTimedWordsToPlay(plat::Tick now) {
  try {
    if (WindowOverPlay()) {
      HoldTimedWords(now);
    } else if (!CoverLeavingPlay(now)) {
      ShowHeldWords(now);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.KeepTimedWordsToPlay");
  }
}

bool TGame::CoverLeavingPlay(plat::Tick now) const {
  const TZanEffectLists* effects = Services.EffectLists;
  if (effects == nullptr) return false;
  if (StillLeaving(InList(*effects, BookClosing, BookList), now)) return true;
  if (const std::string scene = CurrentSceneID(*this); !scene.empty())
    if (StillLeaving(InList(*effects, ScrollClosing, "Game2_" + scene), now)) return true;
  // A window that fades out by a closing effect of its own; about to start it, it still shows.
  const TZanInterfaceEngine* widgets = Services.InterfaceEngine;
  const TZanForm* closing = widgets != nullptr ? widgets->ClosingForm() : nullptr;
  if (closing == nullptr) return false;
  const TZanParticleEffect* effect = effects->GetEffectTemplate(closing->ClosingEffectName());
  if (effect == nullptr || !effect->HasLifetime) return false;
  return !closing->ClosingRunning() || StillLeaving(effect, now);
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
  SceneCaptionHeld = false;
}

// A caption a scene's script queued for later speaks of that scene (the jetty's lantern line):
// it goes when play leaves the scene for another or for a game of its own, rather than showing
// over what came next. The message windows queued with it are for the player wherever play is.
void TGame::DropQueuedSceneCaptions() {
  std::erase_if(DelayedCaptions, [](const TDelayedCaption& queued) { return !queued.OpensMessageWindow(); });
}
