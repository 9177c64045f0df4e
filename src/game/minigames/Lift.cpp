// The lift of s3_3: the buttons of its panel close-up send it on rides, the floor indicators
// follow the ride (the scene tick moves them), the doors open on arrival, and the first ride to
// floor 13 breaks down at 10 until the wires are mended.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "game/ClickDispatchInternal.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

constexpr const char* LiftScene = "s3_3";
constexpr const char* WiresScene = "s3_3_1";
constexpr const char* ButtonPrefix = "Item_S3_3_PanelLayer";
constexpr uint32_t BreakAfterMs = 3000;
constexpr uint32_t RideMs = 4000;
constexpr uint32_t NeighbourRideMs = 1500;
constexpr int32_t BrokenFloor = 10;
// Where the lift can stand: its four buttons' floors and the one it breaks down at.
constexpr std::array<int32_t, 5> Floors = {-1, 0, BrokenFloor, 13, 51};
constexpr const char* ViewPrefix = "Item_S3_3_Layer";
constexpr int32_t DigitWidth = 14;  // of the small copies
constexpr int32_t DigitHeight = 19;

constexpr std::array<const char*, 4> ButtonSparkles = {"efPictPanel3_3_L13", "efPictPanel3_3_L0", "efPictPanel3_3_L-1",
                                                       "efPictPanel3_3_L51"};

// What lingers of the breakdown in the scene, all at (0, 0) in "Game1_s3_3", by start offset.
struct TBreakEffect {
  const char* File;
  uint32_t DelayMs;
};
constexpr std::array<TBreakEffect, 14> BreakEffects = {{{"efs3_3_LiftShake.xml", 0},
                                                        {"efs3_3_LiftVzriv.xml", 1500},
                                                        {"efS3_3_Sparkles.xml", 1500},
                                                        {"efs3_3_LiftBroken.xml", 1500},
                                                        {"efs3_3_LiftDim1.xml", 2000},
                                                        {"efs3_3_LiftDim21.xml", 2000},
                                                        {"efs3_3_LiftDim3.xml", 2000},
                                                        {"efs3_3_LiftDim31.xml", 2000},
                                                        {"efs3_3_LiftDim4.xml", 2000},
                                                        {"efs3_3_LiftDim41.xml", 2000},
                                                        {"efs3_3_Sparkles3.xml", 2000},
                                                        {"efs3_3_Sparkles31.xml", 2000},
                                                        {"efs3_3_LiftBrokenLamp.xml", 2000},
                                                        {"efs3_3_Ghost.xml", 2000}}};

// Index 0 is the minus sign, 1 to 10 the digits 0 to 9.
struct TDigitNames {
  std::array<std::string, 11> Big;
  std::array<std::string, 11> Small;
};

const TDigitNames& DigitNames() {
  static const TDigitNames names = [] {
    TDigitNames n;
    for (int32_t i = 0; i < 11; ++i) {
      const size_t k = static_cast<size_t>(i);
      n.Big[k] = i == 0 ? "NumbersInlift-.png" : "NumbersInlift" + IntToStr(i - 1) + ".png";
      n.Small[k] = "s_" + n.Big[k];
    }
    return n;
  }();
  return names;
}

constexpr size_t Minus = 0;
constexpr size_t Digit(int32_t d) { return static_cast<size_t>(d + 1); }

bool Visited(const TGame& game, int32_t scene) {
  return std::find(game.ScenesVisit.begin(), game.ScenesVisit.end(), scene) != game.ScenesVisit.end();
}

// The pressed floor button: the first enabled panel button under the pointer, in entry order.
int32_t PressedButton(const TScene& scene, TPoint pointer) {
  for (size_t i = 0; i < scene.Items.size(); ++i) {
    const TLevelItem& e = scene.Items[i];
    const TRect box{e.PicturePos.X, e.PicturePos.Y, e.PicturePos.X + e.PictureSize.X, e.PicturePos.Y + e.PictureSize.Y};
    if (e.Enable != 0 && PointInRect(box, pointer) && click_internal::StartsWith(e.ItemsID, ButtonPrefix))
      return static_cast<int32_t>(i);
  }
  return -1;
}

// The first press of 13 arms the breakdown, once: the wires' scene then counts as visited.
void ArmBreakdown(TGame& game, plat::Tick now) {
  const int32_t wires = game.GetSceneByID(WiresScene);
  // Without the wires' scene the lift could never be mended; it rides on instead.
  if (wires < 0) {
    LogEngine().AddError("TGame.MouseDownInLift");
    return;
  }
  if (Visited(game, wires)) return;
  game.LiftBreakAt = now + BreakAfterMs;
  game.ScenesVisit.push_back(wires);
}

void SetRide(TGame& game, const std::string& id, plat::Tick now) {
  game.LiftMoveStart = now;
  game.LiftStartLayer = game.LiftTargetLayer;
  if (id == "Item_S3_3_PanelLayer0") game.LiftTargetLayer = 0;
  if (id == "Item_S3_3_PanelLayer-1") game.LiftTargetLayer = -1;
  if (id == "Item_S3_3_PanelLayer13") game.LiftTargetLayer = 13;
  if (game.LiftBreakAt.IsSet()) game.LiftTargetLayer = BrokenFloor;
  if (id == "Item_S3_3_PanelLayer51") game.LiftTargetLayer = 51;
  const bool neighbours = std::abs(int64_t{game.LiftTargetLayer} - game.LiftStartLayer) == 1;
  game.LiftMoveEnd = now + (neighbours ? NeighbourRideMs : RideMs);
}

// Until the fire is out, floor -1 shows its burning view, a second into the ride.
void ShowFloorMinusOne(TGame& game, plat::Tick now) {
  TLevelItem* way = nullptr;
  if (game.GetItemInSceneByID("s3_2", "s3_2-s3_2_1", way, 0) < 0 || way->Visible == 0) return;
  TLevelItem* view = nullptr;
  if (game.GetItemInSceneByID(LiftScene, "Item_S3_3_Layer-1", view, 0) >= 0) {
    view->Visible = 0;
    view->VisibleToggleAt.Clear();
  }
  if (game.GetItemInSceneByID(LiftScene, "Item_S3_3_Layer-2", view, 0) >= 0) {
    view->Visible = 0;
    view->VisibleToggleAt = (now + 1000);
  }
}

void FlyDoor(TGame& game, const char* id, TPoint from, TPoint to, plat::Tick now) {
  TLevelItem* door = nullptr;
  if (game.GetItemInSceneByID(LiftScene, id, door, 0) < 0) return;
  door->FlightFrom = from;
  door->FlightTo = to;
  door->FlightStart = now;
  door->FlightEnd = door->FlightStart + 1000;
  door->Flying = 1;
}

// Toggles the entry's visibility at due, leaving Enable as given.
void ToggleLater(TGame& game, const char* id, bool enable, plat::Tick due) {
  TLevelItem* entry = nullptr;
  if (game.GetItemInSceneByID(LiftScene, id, entry, 0) < 0) return;
  entry->Enable = enable ? 1 : 0;
  entry->VisibleToggleAt = due;
}

}  // namespace

void TGame::MouseDownInLift() {
  try {
    const plat::Tick now = FrameNow(*this);
    if (CurrentScene < 0 || static_cast<size_t>(CurrentScene) >= Scenes.size()) return;
    const int32_t index = PressedButton(Scenes[static_cast<size_t>(CurrentScene)], PointerPos(*this));
    if (index < 0) return;
    const int32_t scene = CurrentScene;
    KeepLiftViewsLeft();
    RunItemsScripts(scene, index);
    // The scripts may have loaded scenes; take the entry afresh.
    const std::string id = Scenes.at(static_cast<size_t>(scene)).Items.at(static_cast<size_t>(index)).ItemsID;
    RequireShell(*this).CloseCloseUp();
    const std::string list = "Game2_" + Scenes.at(static_cast<size_t>(scene)).ID;
    for (const char* sparkle : ButtonSparkles) play_internal::DeleteEffectIfPresent(*this, sparkle, list);
    if (click_internal::StartsWith(id, "Item_S3_3_PanelLayer13")) ArmBreakdown(*this, now);
    SetRide(*this, id, now);
    if (id == "Item_S3_3_PanelLayer-1") ShowFloorMinusOne(*this, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInLift");
  }
}

void TGame::OpenLiftIN3_3() {
  try {
    const plat::Tick now = FrameNow(*this);
    FlyDoor(*this, "Item_S3_3_LeftDoor", {225, 71}, {75, 71}, now);
    FlyDoor(*this, "Item_S3_3_RightDoor", {401, 66}, {566, 74}, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.OpenLiftIN3_3");
  }
}

void TGame::BreakLiftIN3_3() {
  try {
    const plat::Tick now = FrameNow(*this);
    ToggleLater(*this, "s3_3-s3_3_1", true, now + 1750);
    ToggleLater(*this, "Pict_s3_3_Broken", false, now + 1750);
    TLevelItem* panel = nullptr;
    if (GetItemInSceneByID(LiftScene, "Item_S3_3_Panel", panel, 0) >= 0) {
      panel->Enable = 0;
      click_internal::DeleteSparkles(*this, *panel);
    }
    const std::string list = std::string("Game1_") + LiftScene;
    for (const TBreakEffect& effect : BreakEffects) AddNamedEffect(*this, effect.File, list, now + effect.DelayMs, 0, 0);
    PlaySoundAt(*this, "Level1_Ghost1.ogg", 100, now + 2000);
    SetEntry(*this, LiftScene, "s3_3-s3_14", false, false);
    SequenceStep = 2215;
    SequenceDue = now + 4000;
    // The ride ends here, before the save: a ride still under way would be saved as not taken,
    // and the lift stands at the floor it stopped at, not the one the indicator passes.
    LiftMoveEnd.Clear();
    LiftBreakAt.Clear();
    CurrentLayer = LiftTargetLayer;
    RequireShell(*this).SavePlayer("0", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.BreakLiftIN3_3");
  }
}

int32_t TGame::LiftFloorToSave() const { return LiftMoveEnd.IsSet() ? LiftStartLayer : CurrentLayer; }

bool TGame::IsLiftFloor(int32_t floor) { return std::find(Floors.begin(), Floors.end(), floor) != Floors.end(); }

void TGame::KeepLiftViewsLeft() {
  LiftViewsLeft.clear();
  const int32_t lift = GetSceneByID(LiftScene);
  if (lift < 0) return;
  for (const TLevelItem& e : Scenes[static_cast<size_t>(lift)].Items) {
    if (!click_internal::StartsWith(e.ItemsID, ViewPrefix)) continue;
    // After a pending toggle, as the save writes every entry.
    const bool visible = e.VisibleToggleAt.IsSet() ? e.Visible == 0 : e.Visible != 0;
    LiftViewsLeft.emplace_back(e.ItemsID, visible ? 1 : 0);
  }
}

uint8_t TGame::LiftViewToSave(const TLevelItem& entry, uint8_t visible) const {
  if (!LiftMoveEnd.IsSet() || !click_internal::StartsWith(entry.ItemsID, ViewPrefix)) return visible;
  for (const auto& [id, kept] : LiftViewsLeft)
    if (id == entry.ItemsID) return kept;
  return visible;
}

TIntegers TGame::ScenesVisitToSave() const {
  if (!LiftBreakAt.IsSet()) return ScenesVisit;
  // The press that armed the breakdown marked the wires' scene visited; the save forgets it.
  TIntegers visits = ScenesVisit;
  const int32_t wires = GetSceneByID(WiresScene);
  visits.erase(std::remove(visits.begin(), visits.end(), wires), visits.end());
  return visits;
}

void TGame::DrawLiftPanel(const std::string& surface, int32_t dx, int32_t dy) {
  try {
    if (CurrentScene < 0 || static_cast<size_t>(CurrentScene) >= Scenes.size()) return;
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces == nullptr) return;
    for (const TLevelItem& e : Scenes[static_cast<size_t>(CurrentScene)].Items) {
      if (e.Enable != 0 && click_internal::StartsWith(e.ItemsID, ButtonPrefix))
        surfaces->Draw(e.Picture, surface, e.PicturePos.X + dx, e.PicturePos.Y + dy, 255, 0, 0, nullptr, true, 1);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawLiftPanel");
  }
}

void TGame::DrawNumbersInLift(const std::string& surface, int32_t mode, int32_t dx, int32_t dy) {
  try {
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    const int32_t floor = CurrentLayer;
    // Only floors -1 to 99 have pictures for both places.
    if (surfaces == nullptr || floor < -1 || floor > 99) return;
    const size_t tens = floor == -1 ? Minus : Digit(floor / 10);
    const size_t units = floor == -1 ? Digit(1) : Digit(floor % 10);
    const bool small = mode != 0;
    const auto& names = small ? DigitNames().Small : DigitNames().Big;
    const TPoint tensAt = small ? TPoint{598, 139} : TPoint{371, 111};
    const TPoint unitsAt = small ? TPoint{610, 139} : TPoint{395, 111};
    if (tens != Digit(0)) surfaces->Draw(names[tens], surface, tensAt.X + dx, tensAt.Y + dy, 255, 0, 0, nullptr, true, 1);
    surfaces->Draw(names[units], surface, unitsAt.X + dx, unitsAt.Y + dy, 255, 0, 0, nullptr, true, 1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawNumbersInLift(" + surface + ")");
  }
}

void TGame::CreatePictureNumbersInLift() {
  try {
    TZanSurfaceEngine& surfaces = *Services.SurfaceEngine;
    IGameShell& shell = RequireShell(*this);
    const TDigitNames& names = DigitNames();
    for (size_t i = 0; i < names.Big.size(); ++i) {
      shell.LoadSurfFromFileOrFileFolder(names.Big[i], "");
      if (surfaces.GetSurfaceIndexByName(names.Small[i]) >= 0) continue;
      surfaces.CreateSurface(names.Small[i], DigitWidth, DigitHeight, "", 0, true, 0);
      surfaces.RotoZoomSurface(names.Big[i], names.Small[i], 0, 0.5, true, true);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreatePictureNumbersInLift");
  }
}
