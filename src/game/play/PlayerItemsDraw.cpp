// What lies in front of the scene: the inventory panel with its brackets and items, the open
// close-up (CloseUpDraw.cpp) and the item held on the pointer; and the inventory slot the
// pointer rests on, which the scene tick turns into the item's hint.
#include <cstdint>
#include <exception>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/SceneDrawInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"

using namespace scene_draw;

namespace {

constexpr int32_t VisibleSlots = 8;
constexpr int32_t SlotStep = 64;
constexpr int32_t FadeInMs = 500;
constexpr int32_t HoverRowBelow = 520;
const std::string PanelForm = "WGame_TFTools_TFItems";
const std::string PanelPicture = "InventoryPanel.png";
const std::string HintLabel = "WGame_ELHint";
const std::string PlayWindow = "WGame";
const std::string TattooPencil = "Item_S1_TattooQuest";
const std::string PencilPicture = "s1_8_papkaBig_leftHole2.png";
const std::string Lantern = "Item_S1_FonarQuest";
const std::string FlyingFolder = "Item_S1_PapkaQuest";

bool DimmedHere(int32_t kind) { return kind == 2 || kind == 3 || (kind >= 8 && kind <= 15); }

bool SlotVisible(const TGame& game, const TLevelItem& e) {
  return e.Slot >= game.PanelFirstSlot && e.Slot < game.PanelFirstSlot + VisibleSlots;
}

// The entry's place on the panel, edges inside.
bool PointerOn(const TLevelItem& e, TPoint p) {
  return InBox(p, e.PicturePos.X, e.PicturePos.Y, ClampedSum(e.PicturePos.X, e.PanelPictureSize.X),
               ClampedSum(e.PicturePos.Y, e.PanelPictureSize.Y));
}

void DrawDarkening(TGame& game, TZanSurfaceEngine& surfaces, const std::string& surface, plat::Tick now) {
  if (!DimmedHere(game.CloseUpKind)) return;
  game.StepCloseUpDim(now);
  if (game.CloseUpDim <= 0) return;
  const TRect screen{0, 0, 800, 600};
  surfaces.DrawRectangle(surface, &screen, Black, static_cast<uint8_t>(std::min(game.CloseUpDim, 255)));
}

// A new item fades in over its first 500 ms on the panel; the window is open at both ends.
uint8_t FadeInAlpha(const TLevelItem& e, plat::Tick now) {
  if (!e.PanelShowAt.IsSet()) return 255;
  const int32_t shown = MsSince(e.PanelShowAt, now);
  return shown > 0 && shown < FadeInMs ? RoundAlpha(shown * 255.0 / FadeInMs) : 255;
}

bool DrawnOnPanel(const TGame& game, const TLevelItem& e) {
  const bool groupOk = e.Group.empty() || (e.Flying != 0 && e.Visible != 0);
  return e.OnPanel != 0 && !play_internal::IsUsed(e) && groupOk && &e != game.ItemInHand && !e.PictureOnPanel.empty() &&
         SlotVisible(game, e) && !(e.Flying != 0 && e.ItemsID == FlyingFolder);
}

void DrawPanel(TGame& game, TZanSurfaceEngine& surfaces, const std::string& surface, plat::Tick now) {
  TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  auto* form = ui != nullptr ? dynamic_cast<TZanInterfaceObject*>(ui->GetObjectByName(PanelForm)) : nullptr;
  const TPoint origin = form != nullptr ? TPoint{form->Left() + form->PictureShiftLeft(), form->Top() + form->PictureShiftTop()}
                                        : TPoint{};
  DrawAt(surfaces, PanelPicture, surface, origin);
  if (form != nullptr) form->Draw(surface);
  for (size_t i = 0; i < game.SlotGroupFrames.size(); ++i) {
    const std::string& bracket = game.SlotGroupFrames[i];
    if (!bracket.empty()) DrawAt(surfaces, bracket, surface, {origin.X + SlotStep * static_cast<int32_t>(i + 1) + 3, origin.Y + 15});
  }
  const bool outlines = DebugOverlayOn(game);
  for (const TLevelItem* entry : game.Player.Items) {
    const TLevelItem& e = *entry;
    if (e.PanelShowAt.IsPending(now)) continue;
    if (DrawnOnPanel(game, e)) DrawAt(surfaces, e.PictureOnPanel, surface, e.PicturePos, FadeInAlpha(e, now));
    if (outlines)
      OutlineRect(surfaces, surface, e.PicturePos.X, e.PicturePos.Y, ClampedSum(e.PicturePos.X, e.PanelPictureSize.X),
                  ClampedSum(e.PicturePos.Y, e.PanelPictureSize.Y));
  }
}

// The hand lies over play's own window only, not over a window above it (a message, the pause
// and the questions after it); with no window shown it is drawn.
bool PlayWindowOnTop(const TGame& game) {
  const TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  const TZanForm* top = ui != nullptr ? ui->GetTopModal() : nullptr;
  return top == nullptr || top->Name() == PlayWindow;
}

void DrawHeldItem(TGame& game, TZanSurfaceEngine& surfaces, const std::string& surface, plat::Tick now) {
  const TLevelItem* held = game.ItemInHand;
  if (held == nullptr || !PlayWindowOnTop(game)) return;
  if (held->ItemsID == TattooPencil) {
    const TPoint p = PointerPos(game);
    DrawAt(surfaces, PencilPicture, surface, {p.X - 103, p.Y - 134});
    return;
  }
  if (held->Visible == 0 || game.HeldItemHiddenUntil.IsPending(now)) return;
  TPoint at = held->PicturePos;
  if (held->ItemsID == Lantern && SceneId(game) == "s1_5") at = {at.X + 40, at.Y + 55};
  DrawAt(surfaces, held->PictureOnPanel, surface, at);
}

// An inventory entry that may show its hint: not used, not a group member, in a visible slot.
bool Hoverable(const TGame& game, const TLevelItem& e) {
  return !play_internal::IsUsed(e) && play_internal::OwnsSlot(e) && SlotVisible(game, e);
}

void KeepHover(TGame& game, plat::Tick now) {
  const TPoint p = PointerPos(game);
  const auto& items = game.Player.Items;
  if (p.Y > HoverRowBelow && game.PanelHoverSlot == -1 && game.ItemInHand == nullptr) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (Hoverable(game, *items[i]) && PointerOn(*items[i], p)) {
        game.PanelHoverSlot = static_cast<int32_t>(i);
        game.PanelHoverStart = now;
      }
    }
  }
  if (game.PanelHoverSlot == -1) return;
  // An inventory that shrank under the hovered slot counts as the pointer having left it.
  const bool gone = game.PanelHoverSlot < 0 || static_cast<size_t>(game.PanelHoverSlot) >= items.size();
  const TLevelItem* hovered = gone ? nullptr : items[static_cast<size_t>(game.PanelHoverSlot)];
  if (gone || !PointerOn(*hovered, p) || game.ItemInHand != nullptr || !SlotVisible(game, *hovered)) {
    game.PanelHoverSlot = -1;
    game.PanelHoverStart.Clear();
    SetWidgetVisible(game, HintLabel, false);
  }
}

}  // namespace

void TGame::StepCloseUpDim(plat::Tick now) {
  if (!CloseUpDimStart.HasPassed(now)) return;
  const uint32_t span = plat::ElapsedMs(CloseUpDimEnd, CloseUpDimStart.At());
  const auto done = static_cast<uint32_t>(MsSince(CloseUpDimStart, now));
  if (plat::IsDue(now, CloseUpDimEnd) || CloseUpDimFrom == CloseUpDimTo || span == 0 || done >= span) {
    CloseUpDim = CloseUpDimTo;
    return;
  }
  CloseUpDim = RoundToInt32(CloseUpDimFrom + static_cast<double>(CloseUpDimTo - CloseUpDimFrom) * done / span);
}

void TGame::DrawPlayerItems(const std::string& surface, int32_t pass) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    const plat::Tick now = FrameNow(*this);
    if (pass == 0) {
      DrawDarkening(*this, surfaces, surface, now);
      DrawPanel(*this, surfaces, surface, now);
      if (CloseUpOpen != 0) DrawCloseUp(*this, surfaces, surface, now);
    } else {
      DrawHeldItem(*this, surfaces, surface, now);
    }
    KeepHover(*this, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawPlayerItems(" + surface + ")");
  }
}
