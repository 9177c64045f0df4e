// The hint and skip meters: their pictures, and every frame the green fill of a charging meter
// or the switch to ready once its charge time has passed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/play/HintInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "sound/ZanSound.h"

namespace {

constexpr int32_t DefaultChargeMs = 10000;
// The longest span the wrapping clock can tell from a start; a longer charge would read as past.
constexpr uint32_t LongestChargeMs = 0x7FFFFFFF;

// Names as strings made once, so a charging frame builds no text.
struct TMeter {
  std::string Base;
  std::string Full;
  std::string Hover;
  std::string Real;  // the picture the buttons show, recomposed while charging
  int32_t FillWidth = 0;
  int32_t FillHeight = 0;
};

const TMeter& HintMeter() {
  static const TMeter meter{"PanelHelpButton.png", "PanelHelpButtonGreen.png", "PanelHelpButtonOn.png",
                            "PanelHelpButtonReal.png", 86, 35};
  return meter;
}

const TMeter& SkipMeter() {
  static const TMeter meter{"SkipButton.png", "SkipButtonGreen.png", "SkipButtonOn.png", "SkipButtonReal.png", 124,
                            41};
  return meter;
}

uint32_t ChargeTime(int32_t restorationMs, int32_t difficulty) {
  const uint32_t base = static_cast<uint32_t>(restorationMs > 0 ? restorationMs : DefaultChargeMs);
  const uint64_t charge = difficulty == 1 ? uint64_t{base} * 2 : base;
  return static_cast<uint32_t>(std::min<uint64_t>(charge, LongestChargeMs));
}

// Full once more than the charge time has passed since start; a start still ahead (moved there
// by a caller) is not full.
bool Charged(plat::DueTick start, plat::Tick now, uint32_t charge) { return SetLongerAgoThan(start, charge, now); }

void LoadPicture(TGame& game, TZanSurfaceEngine& surfaces, const std::string& name) {
  if (surfaces.GetSurfaceIndexByName(name) < 0 && game.Shell != nullptr)
    game.Shell->LoadSurfFromFileOrFileFolder(name, name);
}

void CreateMeterPictures(TGame& game, TZanSurfaceEngine& surfaces, const TMeter& meter) {
  if (surfaces.GetSurfaceIndexByName(meter.Real) >= 0) surfaces.DeleteSurface(meter.Real);
  for (const std::string* name : {&meter.Base, &meter.Full, &meter.Hover}) LoadPicture(game, surfaces, *name);
  surfaces.CreateSurfaceAsCopy(meter.Real, meter.Full);
}

void DrawPartialMeter(TZanSurfaceEngine& surfaces, const TMeter& meter, uint32_t elapsed, uint32_t charge) {
  const double share = static_cast<double>(elapsed) / static_cast<double>(charge);
  const int32_t width = static_cast<int32_t>(std::nearbyint(share * meter.FillWidth));
  const TRect fill{0, 0, width, meter.FillHeight};
  surfaces.FillSurfaceByValue(meter.Real, 0);
  surfaces.Draw(meter.Base, meter.Real, 0, 0, 255, 0, 0, nullptr, true, 1);
  surfaces.Draw(meter.Full, meter.Real, 0, 0, 255, 0, 0, &fill, true, 1);
}

void ShowMeterReady(TGame& game, const TMeter& meter, const std::string& button, int32_t soundVolume) {
  SetWidgetProperty(game, button, "Enabled", "True");
  if (TZanSurfaceEngine* surfaces = game.Services.SurfaceEngine) {
    surfaces->FillSurfaceByValue(meter.Real, 0);
    surfaces->Draw(meter.Full, meter.Real, 0, 0, 255, 0, 0, nullptr, true, 1);
  }
  SetWidgetProperty(game, button, "MouseOverPicture", meter.Hover);
  SetWidgetProperty(game, button, "MouseDownPicture", meter.Hover);
  if (game.Services.SoundEngine != nullptr)
    game.Services.SoundEngine->AddSoundEffect("HintSkipSharged", soundVolume, {}, false, 0, 0, 0, 0, 0, -1);
}

// One frame of a meter; true when it has just become ready.
bool TickMeter(TGame& game, const TMeter& meter, plat::DueTick& start, uint32_t charge, const std::string& button,
               plat::Tick now, int32_t soundVolume) {
  if (!start.IsSet()) return false;
  const uint32_t elapsed = static_cast<uint32_t>(std::max(MsSince(start, now), 0));
  if (Charged(start, now, charge)) {
    start.Clear();
    ShowMeterReady(game, meter, button, soundVolume);
    return true;
  }
  if (TZanSurfaceEngine* surfaces = game.Services.SurfaceEngine) DrawPartialMeter(*surfaces, meter, elapsed, charge);
  return false;
}

// A solved puzzle's ending offers neither Hint nor Skip: the puzzle is over. Held, Hint shows its
// empty meter, as a button that cannot be pressed. The meter keeps its start, so one that charges
// through the ending is ready on the first frame after it.
bool HoldHintForEnding(TGame& game, const std::string& button) {
  const bool ending = game.PuzzleEnding();
  if (ending == game.HintHeldForEnding) return ending;
  game.HintHeldForEnding = ending;
  if (ending) SetWidgetVisible(game, "WGame_BSkip", false);
  const bool ready = !ending && !game.HintChargeStart.IsSet();
  const TMeter& meter = HintMeter();
  const std::string& hover = ending ? meter.Base : ready ? meter.Hover : meter.Real;
  SetWidgetProperty(game, button, "Picture", ending ? meter.Base : meter.Real);
  SetWidgetProperty(game, button, "MouseOverPicture", hover);
  SetWidgetProperty(game, button, "MouseDownPicture", hover);
  if (ending || ready) SetWidgetProperty(game, button, "Enabled", ready ? "True" : "False");
  return ending;
}

}  // namespace

uint32_t TGame::HintChargeTime() const { return ChargeTime(Services.HintRestorationTime, Player.Difficulty); }
uint32_t TGame::SkipChargeTime() const { return ChargeTime(Services.SkipRestorationTime, Player.Difficulty); }

bool TGame::HintMeterReady(plat::Tick now) const {
  return !HintChargeStart.IsSet() || Charged(HintChargeStart, now, HintChargeTime());
}

void TGame::CreateSuracesForHintButton() {
  try {
    if (Services.SurfaceEngine == nullptr) throw std::logic_error("no surface engine");
    CreateMeterPictures(*this, *Services.SurfaceEngine, HintMeter());
    SetWidgetProperty(*this, "WGame_BHint", "Picture", HintMeter().Real);
    SetWidgetProperty(*this, "WGame_BHint", "MouseOverPicture", HintMeter().Hover);
    SetWidgetProperty(*this, "WGame_BHint", "MouseDownPicture", HintMeter().Hover);
    CreateMeterPictures(*this, *Services.SurfaceEngine, SkipMeter());
    SetWidgetProperty(*this, "WGame_BSkip", "Picture", SkipMeter().Real);
    SetWidgetProperty(*this, "WFreska_BSkip", "Picture", SkipMeter().Real);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateSuracesForHintButton");
  }
}

void TGame::TickHintButton(plat::Tick now) {
  static const std::string button = "WGame_BHint";
  if (HoldHintForEnding(*this, button)) return;
  if (!TickMeter(*this, HintMeter(), HintChargeStart, HintChargeTime(), button, now,
                 SoundOptionVolume(*this)))
    return;
  // Without a current scene there is no list for the little flash; the meter is ready all the same.
  if (Services.EffectLists == nullptr || CurrentScene < 0 || static_cast<size_t>(CurrentScene) >= Scenes.size())
    return;
  Services.EffectLists->AddEffectToList("efHintReady.xml", "Game2_" + CurrentSceneID(*this), "efHintReady.xml", now, 0,
                                        0);
}

void TGame::TickSkipButton(plat::Tick now) {
  static const std::string game = "WGame_BSkip";
  static const std::string fresco = "WFreska_BSkip";
  TickMeter(*this, SkipMeter(), SkipChargeStart, SkipChargeTime(), State == game_state::Freska ? fresco : game, now, 100);
}
