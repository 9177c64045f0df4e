// What play shows over its screen that only play's own frame moves or takes away, put away at
// once when a screen that stops that frame opens over it or replaces it.
#include <exception>
#include <vector>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "interface/ZanLabel.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

// The scene's caption labels; the story's and the notebook's go with their own screens.
bool SceneCaptionLabel(const TZanLabel& label) {
  return label.Name() == "WGame_Dialog1" || label.Name() == "WGame_Dialog2";
}

}  // namespace

void TGame::PutAwayPlayPanels() {
  try {
    PutAwayHoverLabels();
    HideTopCaption();
    FinishSceneCaption();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.PutAwayPlayPanels");
  }
}

// A caption waiting for its end is taken away as that end would; one shown for good ends its
// fade-in, which would otherwise stay half-way.
void TGame::FinishSceneCaption() {
  TZanInterfaceEngine* widgets = Services.InterfaceEngine;
  if (widgets == nullptr || CaptionLabel <= 0 || CaptionLabel >= widgets->Count()) return;
  auto* label = dynamic_cast<TZanLabel*>(widgets->Objects[static_cast<size_t>(CaptionLabel)].get());
  if (label == nullptr || !SceneCaptionLabel(*label)) return;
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
