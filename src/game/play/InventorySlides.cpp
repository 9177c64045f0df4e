// The inventory panel's slides: the panel and the entries on it move up to open and down to
// close, over 350 ms each; holds keep it open for a while after an item came back.
#include <cmath>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"

using namespace play_internal;

namespace {

// The length of every slide: the main panel's cubic slide and both linear hidden-object panel
// slides.
constexpr uint32_t SlideMs = 350;
const std::string ItemsPanel = "WGame_TFTools_TFItems";
const std::string HOItemsPanel = "WGame_TFTools_TFHOItems";
const std::string HO2ItemsPanel = "WGame_TFTools_TFHO2";

// A keep-open time never set keeps nothing open.
bool KeptOpen(const plat::DueTick& keepOpenUntil, plat::Tick now) {
  // True only while a keep-open time is set and not yet due.
  return keepOpenUntil.IsSet() && !keepOpenUntil.IsDue(now);
}
bool KeepOpenOver(const plat::DueTick& keepOpenUntil, plat::Tick now) {
  // True when no keep-open time is set or it has passed; both the hold check and the closing slide
  // wait for this.
  return !keepOpenUntil.IsSet() || keepOpenUntil.HasPassed(now);
}

// Moves every entry but the held one by dy with the panel: a flying entry's target moves, the
// others start a slide of their own.
void MoveWithPanel(TGame& game, int32_t dy, plat::Tick now, bool dropPanelEffects) {
  // The held entry stays with the pointer.
  for (TLevelItem* e : game.Player.Items) {
    if (e == game.ItemInHand) continue;
    // A flying entry keeps its timing, and only its destination shifts.
    if (e->Flying != 0) {
      e->FlightTo.Y += dy;
      continue;
    }
    e->Flying = 1;
    e->FlightStart = now;
    e->FlightEnd = e->FlightStart + SlideMs;
    e->FlightFrom = e->PicturePos;
    e->FlightTo = {e->PicturePos.X, e->PicturePos.Y + dy};
    // Panel effects are dropped only when closing, for entries that start a new slide.
    if (dropPanelEffects) DeletePanelEffect(game, *e);
  }
}

// x^3 of the slide's time, so the slide moves slowly at its closed end.
int32_t CubicTop(const TGame& game, uint32_t part) {
  // part 0 gives PanelOpenTop and part 350 gives PanelClosedTop. For example, part 175 gives x =
  // 0.5, which is 0.125 of the distance. Opening passes 350 minus the elapsed time, so it starts
  // at the closed top.
  const double x = static_cast<double>(part) / SlideMs;
  return RoundToInt32(x * x * x * (game.PanelClosedTop - game.PanelOpenTop) + game.PanelOpenTop);
}

int32_t LinearTop(int32_t openTop, int32_t closedTop, uint32_t part) {
  // A straight line between the two tops. For example, tops 500 and 600 at part 175 give 550.
  return RoundToInt32(openTop + static_cast<double>(closedTop - openTop) * part / SlideMs);
}

// Flying entries whose target lies off the panel's line are pulled onto it.
void SnapFlyingToPanel(TGame& game) {
  // The panel's line sits 37 px below its top. Entries whose centre is more than 10 px off that
  // line are retargeted to centre on it.
  const int32_t line = game.PanelY + 37;
  for (TLevelItem* e : game.Player.Items) {
    if (e->Flying == 0) continue;
    const int32_t half = e->PanelPictureSize.Y / 2;
    if (std::abs(e->FlightTo.Y + half - line) > 10) e->FlightTo.Y = line - half;
  }
}

void TickHolds(TGame& game, plat::Tick now) {
  // Holds do nothing in a mini-game, or while a keep-open time is set and not yet passed.
  if (game.State == game_state::MiniGame || !KeepOpenOver(game.PanelKeepOpenUntil, now)) return;
  bool expired = false;
  for (plat::Tick hold : game.PanelHolds) expired = expired || plat::EarlierThan(hold, now);
  if (!expired) return;
  // The panel closes only when the pointer is above y 520, so a pointer over the panel keeps it
  // open.
  if (game.PanelOpen != 0 && PointerPos(game).Y < 520) game.CloseItems(now, false);
  // Only the front hold is removed per tick, even when another one expired. All panel effects are
  // dropped.
  game.PanelHolds.erase(game.PanelHolds.begin());
  for (const TLevelItem* e : game.Player.Items) DeletePanelEffect(game, *e);
}

void TickItemsSlides(TGame& game, plat::Tick now) {
  // The closing slide waits until any keep-open time has passed.
  if (KeepOpenOver(game.PanelKeepOpenUntil, now) && game.PanelCloseStart.HasPassed(now)) {
    const auto elapsed = static_cast<uint32_t>(MsSince(game.PanelCloseStart, now));
    if (elapsed < SlideMs) {
      game.PanelY = CubicTop(game, elapsed);
    } else {
      game.PanelY = game.PanelClosedTop;
      SnapFlyingToPanel(game);
      // Elsewhere (a menu over the scene) the end of the slide comes again every frame.
      if (game.State == game_state::GamePlay || game.State == game_state::MiniGame) game.PanelCloseStart.Clear();
    }
    SetWidgetTop(game, ItemsPanel, game.PanelY);
  }
  if (game.PanelOpenStart.HasPassed(now)) {
    const auto elapsed = static_cast<uint32_t>(MsSince(game.PanelOpenStart, now));
    if (elapsed < SlideMs) {
      game.PanelY = CubicTop(game, SlideMs - elapsed);
    } else {
      game.PanelOpenStart.Clear();
      // PanelOpen becomes 1 only at the end of the opening slide; CloseItems clears it when a
      // close starts.
      game.PanelOpen = 1;
      game.PanelY = game.PanelOpenTop;
      SnapFlyingToPanel(game);
    }
    SetWidgetTop(game, ItemsPanel, game.PanelY);
  }
}

// Holds references into TGame, so one set of slide code drives both hidden-object panels. It is
// built fresh for each call and must not outlive the game.
struct THOPanel {
  plat::DueTick& OpenStart;
  plat::DueTick& CloseStart;
  uint8_t& Open;
  int32_t& Top;
  int32_t OpenTop;
  int32_t ClosedTop;
  const std::string& Widget;
};

void TickHOSlide(TGame& game, const THOPanel& panel, plat::Tick now) {
  if (panel.CloseStart.HasPassed(now)) {
    const auto elapsed = static_cast<uint32_t>(MsSince(panel.CloseStart, now));
    if (elapsed < SlideMs) {
      panel.Top = LinearTop(panel.OpenTop, panel.ClosedTop, elapsed);
    } else {
      panel.CloseStart.Clear();
      panel.Top = panel.ClosedTop;
    }
    SetWidgetTop(game, panel.Widget, panel.Top);
  }
  if (panel.OpenStart.HasPassed(now)) {
    const auto elapsed = static_cast<uint32_t>(MsSince(panel.OpenStart, now));
    if (elapsed < SlideMs) {
      panel.Top = LinearTop(panel.OpenTop, panel.ClosedTop, SlideMs - elapsed);
    } else {
      panel.OpenStart.Clear();
      panel.Open = 1;
      panel.Top = panel.OpenTop;
    }
    SetWidgetTop(game, panel.Widget, panel.Top);
  }
}

THOPanel HOPanel(TGame& game) {
  return {game.HOPanelOpenStart, game.HOPanelCloseStart, game.HOPanelOpen, game.HOPanelTop,
          game.HOPanelOpenTop,   game.HOPanelClosedTop,  HOItemsPanel};
}

THOPanel HO2Panel(TGame& game) {
  return {game.HO2PanelOpenStart, game.HO2PanelCloseStart, game.HO2PanelOpen, game.HO2PanelTop,
          game.HO2PanelOpenTop,   game.HO2PanelClosedTop,  HO2ItemsPanel};
}

// Opening cancels any close, and Open becomes 1 only when the slide ends. Closing clears Open at
// once.
void StartHOSlide(TGame& game, const THOPanel& panel, bool opening, plat::Tick now, bool quiet) {
  if (opening) {
    panel.CloseStart.Clear();
    panel.OpenStart = now;
  } else {
    panel.Open = 0;
    panel.CloseStart = now;
    panel.OpenStart.Clear();
  }
  if (!quiet) PlaySoundEvent(game, "PanelShow");
}

}  // namespace

void TGame::OpenItems(plat::Tick now) {
  try {
    // Ignored while an opening slide runs. Any closing slide is cancelled, and the entries follow
    // the panel up.
    if (PanelOpenStart.IsSet()) return;
    PanelCloseStart.Clear();
    PanelOpenStart = now;
    PlaySoundEvent(*this, "PanelShow");
    MoveWithPanel(*this, PanelOpenTop - PanelClosedTop, now, false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.OpenItems(" + UIntToStr(now.Ms()) + ")");
  }
}

void TGame::CloseItems(plat::Tick now, bool quiet) {
  try {
    // Refused while kept open, inside a mini-game except in scene "s1_7_1", or when a close has
    // already started.
    if (KeptOpen(PanelKeepOpenUntil, now)) return;
    const bool sceneAllows = State != game_state::MiniGame || CurrentSceneID(*this) == "s1_7_1";
    if (!sceneAllows || PanelCloseStart.IsSet()) return;
    PanelOpen = 0;
    PanelCloseStart = now;
    PanelOpenStart.Clear();
    if (!quiet) PlaySoundEvent(*this, "PanelShow");
    // The entries follow the panel down and lose their panel effects.
    MoveWithPanel(*this, PanelClosedTop - PanelOpenTop, now, true);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CloseItems(" + UIntToStr(now.Ms()) + ")");
  }
}

void TGame::OpenItems2(plat::Tick now, bool quiet) {
  try {
    StartHOSlide(*this, HOPanel(*this), true, now, quiet);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.OpenItems2(" + UIntToStr(now.Ms()) + ")");
  }
}

void TGame::CloseItems2(plat::Tick now, bool quiet) {
  try {
    StartHOSlide(*this, HOPanel(*this), false, now, quiet);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CloseItems2(" + UIntToStr(now.Ms()) + ")");
  }
}

void TGame::OpenItems3(plat::Tick now, bool quiet) {
  try {
    StartHOSlide(*this, HO2Panel(*this), true, now, quiet);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.OpenItems3(" + UIntToStr(now.Ms()) + ")");
  }
}

void TGame::CloseItems3(plat::Tick now, bool quiet) {
  try {
    StartHOSlide(*this, HO2Panel(*this), false, now, quiet);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CloseItems3(" + UIntToStr(now.Ms()) + ")");
  }
}

void TGame::TickItemsPanel(plat::Tick now) {
  try {
    // Holds are checked before the slides, so a close they start is then handled by the slide
    // step.
    TickHolds(*this, now);
    TickItemsSlides(*this, now);
    TickHOSlide(*this, HOPanel(*this), now);
    TickHOSlide(*this, HO2Panel(*this), now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickItemsPanel");
  }
}
