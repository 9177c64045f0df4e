/*
 * Shared start-up steps for the mini-games. They bring up the WGame window, switch the state and
 * place the Skip button, which starts disabled while its charge runs.
 */
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "interface/ZanInterfaceEngine.h"

// Every modal window is hidden before WGame is shown, so the game window is the only one up; an
// empty frame name shows no extra widget.
void TGame::ShowGameWindow(const std::string& frame) {
  if (Services.InterfaceEngine != nullptr) {
    Services.InterfaceEngine->HideModalList();
    Services.InterfaceEngine->ShowModal("WGame");
  }
  if (!frame.empty()) SetWidgetVisible(*this, frame, true);
}

void TGame::EnterMiniGame(uint8_t state) {
  // The labels move only while play ticks; left mid-slide they would stay frozen over the game.
  PutAwayPlayPanels();
  DropQueuedSceneCaptions();
  // The state changes only after the play panels and queued captions are cleared.
  State = state;
}

void TGame::PlaceSkipButton(int32_t left, int32_t top) {
  SetWidgetVisible(*this, "WGame_BSkip", true);
  SetWidgetProperty(*this, "WGame_BSkip", "Left", IntToStr(left));
  SetWidgetProperty(*this, "WGame_BSkip", "Top", IntToStr(top));
}

// The hover and press pictures both get the real Skip image; SkipChargeStart marks the moment the
// charge begins.
void TGame::StartSkipCharge(const std::string& button, plat::Tick now) {
  SetWidgetProperty(*this, button, "MouseOverPicture", "SkipButtonReal.png");
  SetWidgetProperty(*this, button, "MouseDownPicture", "SkipButtonReal.png");
  SkipChargeStart = now;
}

void TGame::ShowChargingSkipButton(int32_t left, int32_t top, plat::Tick now) {
  PlaceSkipButton(left, top);
  // The button stays disabled here; nothing in this method enables it again.
  SetWidgetProperty(*this, "WGame_BSkip", "Enabled", "False");
  StartSkipCharge("WGame_BSkip", now);
}
