// The bells of s4_8: nine bells carried from the ground to their own hooks; the sixth hangs
// from the start and cannot be moved.
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace play_internal;
using minigame::FlyPanelBack;
using minigame::RequireSurfaces;
using minigame::SceneEntry;

namespace {

// Bell index 5 is the one that cannot be moved: PickUp skips it, CheckBellsComplete ignores it,
// and CreateBellsSurfaces hangs it on hook 8, which then always counts as taken for every other
// bell.
constexpr size_t FixedBell = 5;
constexpr int32_t FixedHook = 8;
constexpr int32_t HookReach = 50;  // a drop nearer than this hangs the bell
constexpr const char* Back = "s4_8_2.jpg";
constexpr const char* Snapshot = "s4_8_PanelBig.png";
constexpr const char* SceneList = "Game1_s4_8";
// A click inside this strip closes the close-up, and this is checked even after the puzzle is
// solved.
constexpr TRect CloseStrip{160, 580, 640, 600};
// Gives one home per bell, in bell order; the number of points here decides how many bells
// CreateBellsSurfaces builds.
constexpr const char* Homes = "(52,478) (144,499) (210,490) (284,470) (375,482) (679,262) (459,449) (559,460) (658,462)";
constexpr const char* Hooks = "(106,404) (172,193) (260,323) (338,250) (427,220) (492,267) (567,226) (639,365) (710,265)";

// The hook each bell belongs on, and where it hangs from, by bell index.
constexpr std::array<int32_t, 9> SolutionHooks = {1, 4, 6, 3, 5, 8, 2, 7, 0};
// Each bell's shift is added both by HangingPoint when a drop is measured and by HangBell when the
// bell is placed.
constexpr std::array<TPoint, 9> HangOffsets = {{{-3, 0}, {0, 0}, {0, 0}, {9, 0}, {-5, 0}, {0, 0}, {-9, -2}, {-13, -2}, {3, 0}}};

// Gives the top centre of the bell moved by its shift. For example, a bell 40 wide at (52,478)
// with shift (-3,0) gives (69,478).
TPoint HangingPoint(const TBell& bell) { return {bell.X + bell.Width / 2 + bell.HangDX, bell.Y + bell.HangDY}; }

// PickUp never clears a bell's Hook, so a held bell still claims its old hook; skipping except
// lets it be dropped back there.
bool HookTaken(const TGame& game, int32_t hook, size_t except) {
  for (size_t i = 0; i < game.Bells.size(); ++i)
    if (i != except && game.Bells[i].Hook == hook) return true;
  return false;
}

// Setting the hook to -1 frees the hook for other bells and makes CheckBellsComplete see the bell
// as unhung.
void SendHome(TBell& bell) {
  bell.X = bell.HomeX, bell.Y = bell.HomeY;
  bell.Hook = -1;
}

// Every movable bell under the pointer is picked up in turn; the last one, drawn on top, stays
// held.
void PickUp(TGame& game, TPoint p) {
  // The loop does not stop at the first hit. Bells are drawn in index order, so the highest index
  // under the pointer is the one on top and the one that ends up held; a click sound plays for
  // each hit.
  for (size_t i = 0; i < game.Bells.size(); ++i) {
    const TBell& bell = game.Bells[i];
    if (bell.Fixed || !PointInRect({bell.X, bell.Y, bell.X + bell.Width, bell.Y + bell.Height}, p)) continue;
    game.HeldBell = static_cast<int32_t>(i);
    game.GrabOffsetX = p.X - bell.X, game.GrabOffsetY = p.Y - bell.Y;
    PlaySoundEvent(game, "Click");
  }
}

// The held bell hangs on the first free hook within reach, else falls home.
void Drop(TGame& game) {
  // MouseDownInBells checks that HeldBell is in range before calling here.
  const size_t held = static_cast<size_t>(game.HeldBell);
  TBell& bell = game.Bells[held];
  const TPoint hanging = HangingPoint(bell);
  // This is cleared first so DrawBells stops moving the bell with the pointer. The bell keeps the
  // position DrawBells last gave it, and that is where the drop is measured from.
  game.HeldBell = -1;
  PlaySoundEvent(game, "Click");
  // Hooks are tried in index order, not by nearness: with hook 2 at 40 and hook 3 at 10, both
  // within reach and free, the bell goes on hook 2.
  for (size_t h = 0; h < game.BellHooks.size(); ++h) {
    const int32_t hook = static_cast<int32_t>(h);
    if (Distance(game.BellHooks[h], hanging) >= HookReach || HookTaken(game, hook, held)) continue;
    game.HangBell(bell, hook);
    game.CheckBellsComplete();
    return;
  }
  SendHome(bell);
}

}  // namespace

// Bell i gets picture Bell_(i+1).png, so there are nine pictures for nine homes; each size is read
// from the loaded surface.
void TGame::CreateBellsSurfaces() {
  try {
    IGameShell& shell = RequireShell(*this);
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    // The state's frame copies the close-up's background, so it is loaded with the bells.
    shell.LoadSurfFromFileOrFileFolder(Back, "");
    const TPoints homes = StrToPoints(Homes);
    BellHooks = StrToPoints(Hooks);
    // Clearing first means a second call rebuilds the bells instead of adding to them.
    Bells.clear();
    for (size_t i = 0; i < homes.size(); ++i) {
      TBell bell;
      bell.Picture = "Bell_" + IntToStr(static_cast<int32_t>(i + 1)) + ".png";
      shell.LoadSurfFromFileOrFileFolder(bell.Picture, "");
      TPoint size;
      surfaces.GetSurfaceSize(bell.Picture, size);
      bell.Width = size.X, bell.Height = size.Y;
      bell.HomeX = homes[i].X, bell.HomeY = homes[i].Y;
      bell.X = bell.HomeX, bell.Y = bell.HomeY;
      bell.HangDX = HangOffsets[i].X, bell.HangDY = HangOffsets[i].Y;
      bell.Fixed = i == FixedBell;
      Bells.push_back(bell);
    }
    // at() throws when fewer than six bells were built; the catch below logs it.
    HangBell(Bells.at(FixedBell), FixedHook);
  } catch (const std::exception&) {
    LogEngine().AddError("CreateBellsSurfaces");
  }
}

void TGame::DeleteBellsSurfaces() {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    for (const TBell& bell : Bells) surfaces.DeleteSurface(bell.Picture);
    surfaces.DeleteSurface(Back);
    if (surfaces.GetSurfaceIndexByName(Snapshot) >= 0) surfaces.DeleteSurface(Snapshot);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DeleteBellsSurfaces");
  }
}

// A hook outside the table, such as -1, leaves the bell untouched. Otherwise the bell's left edge
// is set so that its centre plus its shift sits at the hook's X.
void TGame::HangBell(TBell& bell, int32_t hook) {
  if (hook < 0 || hook >= static_cast<int32_t>(BellHooks.size())) return;
  const TPoint& at = BellHooks[static_cast<size_t>(hook)];
  bell.X = at.X + bell.HangDX - bell.Width / 2;
  bell.Y = at.Y + bell.HangDY;
  bell.Hook = hook;
}

// Places each movable bell directly, without checking whether the hook is taken and without
// calling CheckBellsComplete.
void TGame::HangBellsOnSolution() {
  for (size_t i = 0; i < Bells.size() && i < SolutionHooks.size(); ++i)
    if (!Bells[i].Fixed) HangBell(Bells[i], SolutionHooks[i]);
}

// Bell positions are not reset here; they stay as CreateBellsSurfaces or earlier play left them.
void TGame::StartBells() {
  try {
    const plat::Tick now = FrameNow(*this);
    PlaceSkipButton(676, 5);
    StartSkipCharge("WGame_BSkip", now);
    for (const char* widget : {"WGame_TFTools", "WGame_BClose"}) SetWidgetVisible(*this, widget, false);
    TZanEffectLists& effects = RequireEffects(*this);
    DeleteEffectIfPresent(*this, "efPictPanel4_8From.xml", SceneList);
    // The list is deleted and added again so a new run starts with no leftover effects.
    if (effects.GetEffectListIndexByName("Bells") >= 0) effects.DeleteEffectList("Bells");
    effects.AddEffectList("Bells");
    EnterMiniGame(game_state::Bells);
    MiniGameDone = {};
    MiniGameFinished = false;
    HeldBell = -1;
    minigame::QueueRulesMessage(*this, "Game4_2", game_state::Bells, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartBells");
  }
}

void TGame::DrawBells(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    for (size_t i = 0; i < Bells.size(); ++i)
      if (static_cast<int32_t>(i) != HeldBell)
        surfaces.Draw(Bells[i].Picture, surface, Bells[i].X, Bells[i].Y, 255, 0, 0, nullptr, true, 1);
    // The held bell is drawn last so it is on top, and its position follows the pointer, keeping
    // the grab offset taken in PickUp.
    if (HeldBell >= 0 && static_cast<size_t>(HeldBell) < Bells.size()) {
      TBell& held = Bells[static_cast<size_t>(HeldBell)];
      const TPoint p = PointerPos(*this);
      held.X = p.X - GrabOffsetX, held.Y = p.Y - GrabOffsetY;
      surfaces.Draw(held.Picture, surface, held.X, held.Y, 255, 0, 0, nullptr, true, 1);
    }
    // When the debug overlay is on, each hook is outlined with a 10-by-10 square.
    if (Services.DebugOverlay == nullptr || !*Services.DebugOverlay) return;
    for (const TPoint& hook : BellHooks) {
      const TRect mark{hook.X - 5, hook.Y - 5, hook.X + 5, hook.Y + 5};
      surfaces.DrawRectangle(surface, &mark, 255, 125);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("DrawBells(" + surface + ")");
  }
}

// Once solved, only the close strip answers: a bell taken off and hung again would complete
// the puzzle a second time.
void TGame::MouseDownInBells() {
  try {
    const TPoint p = PointerPos(*this);
    // This runs before the done check so the strip still closes the close-up after solving.
    if (PointInRect(CloseStrip, p)) CloseBells();
    if (MiniGameDone.IsSet()) return;
    // Clicks alternate: one picks a bell up, the next drops it.
    if (HeldBell < 0)
      PickUp(*this, p);
    else if (static_cast<size_t>(HeldBell) < Bells.size())
      Drop(*this);
  } catch (const std::exception&) {
    LogEngine().AddError("MouseDownInBells");
  }
}

// Returns at the first movable bell that is off its solution hook. Completion also needs exactly
// nine bells, so a shorter table never completes.
void TGame::CheckBellsComplete() {
  try {
    for (size_t i = 0; i < Bells.size() && i < SolutionHooks.size(); ++i)
      if (i != FixedBell && Bells[i].Hook != SolutionHooks[i]) return;
    if (Bells.size() == SolutionHooks.size()) CompleteBells();
  } catch (const std::exception&) {
    LogEngine().AddError("CheckBellsComplete");
  }
}

void TGame::CompleteBells() {
  try {
    const plat::Tick now = FrameNow(*this);
    SetWidgetVisible(*this, "WGame_BSkip", false);
    // TickBells closes the close-up once this time, 4.5 seconds on, has passed.
    MiniGameDone = now + 4500;
    PlaySoundEvent(*this, "Quest1_OSStarted");
    RequireEffects(*this).AddEffectToList("efs4_8_1_Bells.xml", "Bells", "efs4_8_1_Bells.xml", now, 0, 0);
    SetZoneStarsEffect("s4_8", "Zone_S4_8_VetkaGame", false, 0);
    if (TLevelItem* game = SceneEntry(*this, "s4_8", "Zone_S4_8_VetkaGame", 2, "CompleteBells"))
      game->Enable = 0, game->Visible = 0;
    if (TLevelItem* branch = SceneEntry(*this, "s4_8", "Zone_S4_8_Vetka3", 2, "CompleteBells"))
      branch->Enable = 1, branch->Visible = 1;
    SetZoneStarsEffect("s4_8", "Zone_S4_8_Vetka3", true, 0);
    // Saving here keeps the swapped zone entries even if the program ends before the close.
    RequireShell(*this).SavePlayer("", false);
  } catch (const std::exception&) {
    LogEngine().AddError("CompleteBells");
  }
}

void TGame::TickBells(plat::Tick now) {
  try {
    TickHintButton(now);
    TickItems(now);
    if (MiniGameDone.HasPassed(now)) {
      // This is cleared before closing so the close runs only once.
      MiniGameDone = {};
      CloseBells();
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TickBells");
  }
}

void TGame::CloseBells() {
  try {
    // DrawBells is passed as the painter, so the snapshot shows the bells where they stand now.
    FlyPanelBack(*this, "efPictPanel4_8To.xml", SceneList, Back, Snapshot,
                 [this](const std::string& snapshot) { DrawBells(snapshot); });
    // Shows the tools panel again, which StartBells hid.
    SetWidgetVisible(*this, "WGame_TFTools", true);
  } catch (const std::exception&) {
    LogEngine().AddError("CloseBells");
  }
}
