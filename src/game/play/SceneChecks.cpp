// The checks run after an item was used on a zone: once every part of a multi-part puzzle is in
// place, the next step opens.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/Random.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/scene/Sparkles.h"

using namespace play_internal;

namespace {

// The lookup mode every zone search here passes to GetItemInSceneByID, where the other entries are
// looked up with mode 0.
constexpr uint8_t ByZone = 2;

// Declared ahead because TCheckRun keeps a reference to a TCheck, while TCheck's function pointers
// take a TCheckRun.
struct TCheck;

// One run of a check: the entries it changes are looked up by name, and a missing one is
// reported and left out.
class TCheckRun {
public:
  // Now is read once, so every delay a consequence sets (a flight, a visibility toggle, an
  // effect's start) counts from the same frame time.
  TCheckRun(TGame& game, const TCheck& check, const TLevelItem* used)
      : Game(game), Check(check), Used(used), Now(FrameNow(game)) {}

  TLevelItem* Entry(const std::string& sceneID, const std::string& id, uint8_t mode = 0) const;
  // A null entry, already reported by Entry, is skipped, so consequences can pass Entry's result
  // straight in.
  void Open(TLevelItem* e) const {
    if (e != nullptr) e->Enable = 1, e->Visible = 1;
  }
  bool UsedIs(std::string_view id) const { return Used != nullptr && Used->ItemsID == id; }

  TGame& Game;
  const TCheck& Check;
  const TLevelItem* Used;  // null when the caller had none
  plat::Tick Now;
};

struct TCheck {
  const char* Name;  // the failure text
  const char* Scene = nullptr;  // of the zones
  const char* ZonePrefix = nullptr;  // zones ZonePrefix + 1 .. ZoneCount must all be used
  int32_t ZoneCount = 0;
  std::array<const char*, 4> UsedItems{};  // the check runs after one of these; none: after any
  bool (*Condition)(TCheckRun&) = nullptr;
  void (*Consequence)(TCheckRun&) = nullptr;
};

// A missing entry is logged under the check's name with the id in brackets, e.g.
// "TGame.CheckPult(Pict_S3_10_Pult)".
TLevelItem* TCheckRun::Entry(const std::string& sceneID, const std::string& id, uint8_t mode) const {
  TLevelItem* e = nullptr;
  Game.GetItemInSceneByID(sceneID, id, e, mode);
  if (e == nullptr) LogEngine().AddError(std::string(Check.Name) + "(" + id + ")");
  return e;
}

// A zone still takes a part while it exists and is enabled.
bool AllZonesUsed(TGame& game, const TCheck& check) {
  // Zones are numbered from 1: Shiva's count of 4 tests Zone_S2_Shiva1 to Zone_S2_Shiva4. A zone
  // that cannot be found counts as used, and with a count of 0 (the door, the jewel) the loop
  // never runs, so their null Scene and ZonePrefix are never read.
  for (int32_t i = 1; i <= check.ZoneCount; ++i) {
    TLevelItem* zone = nullptr;
    game.GetItemInSceneByID(check.Scene, check.ZonePrefix + IntToStr(i), zone, ByZone);
    if (zone != nullptr && zone->Enable != 0) return false;
  }
  return true;
}

// An empty list (first slot null) accepts any call, even one with no used item; otherwise the used
// item must match a listed id, and a null used item never does.
bool TakesUsedItem(const TCheck& check, const TLevelItem* used) {
  if (check.UsedItems[0] == nullptr) return true;
  return used != nullptr && std::any_of(check.UsedItems.begin(), check.UsedItems.end(),
                                        [&](const char* id) { return id != nullptr && used->ItemsID == id; });
}

// A tattoo that cannot be found does not hold the door; only one found and still hidden does.
bool TattoosShown(TCheckRun& run) {
  for (const char* id : {"Pict_S4_14_Tattoo1", "Pict_S4_14_Tattoo2"}) {
    TLevelItem* tattoo = nullptr;
    run.Game.GetItemInSceneByID("s4_14", id, tattoo, 0);
    if (tattoo != nullptr && tattoo->Visible == 0) return false;
  }
  return true;
}

// The door slides to x 800 over 1000 ms, keeping its height; the way on is opened, and its first
// star effect is moved to the way's effect position only if that effect is present.
void OpenTattooDoor(TCheckRun& run) {
  if (TLevelItem* door = run.Entry("s4_14", "Zone_S4_14_DoorMove", ByZone))
    StartFlight(*door, {800, door->PicturePos.Y}, run.Now, 1000);
  TLevelItem* way = run.Entry("s4_14", "s4_14-s4_14_1");
  if (way == nullptr) return;
  run.Open(way);
  if (!way->StarEffects.empty() && sparkles::Present(RequireEffects(run.Game), way->StarEffects[0]))
    RequireEffects(run.Game).SetPositionForEffectFromList(way->StarEffects[0].EffectName,
                                                          way->StarEffects[0].ListName, way->EffPos.X, way->EffPos.Y);
}

// The statue is whole: the way on, the last niche's sparkles and the statue's gift.
void CompleteShiva(TCheckRun& run) {
  TGame& g = run.Game;
  run.Open(run.Entry("s2_0", "s2_0-s2_4"));
  if (TLevelItem* niche = run.Entry("s2_0_1", "Zone_S2_Shiva5", ByZone)) {
    run.Open(niche);
    // Sparkles only at difficulty 0, each starting at a random moment up to 7000 ms after this
    // frame.
    if (g.Player.Difficulty == 0) {
      sparkles::On(RequireEffects(g), *niche, "efStarOnQuest.xml",
                   [&run](size_t, size_t) { return run.Now + static_cast<uint32_t>(Random(7000)); });
    }
  }
  if (TLevelItem* art = run.Entry("s2_0_1", "Item_S2_ShivaArt")) {
    // The art is enabled and visible before the click at (450, 180) is simulated; it is then taken
    // off the panel with FlyingToSlot set.
    run.Open(art);
    g.SimulateClick({450, 180}, false);
    art->OnPanel = 0;
    art->FlyingToSlot = 1;
  }
  g.PendingItemEvent = "Item_S2_ShivaArt";
}

void ReadyPult(TCheckRun& run) {
  if (TLevelItem* pult = run.Entry("s3_10", "Pict_S3_10_Pult")) {
    pult->Enable = 1;
    run.Game.SetZoneStarsEffect("s3_10", "Pict_S3_10_Pult", true, 0);
  }
}

// The weapons given, the medal appears and is taken at once; the medal given, the same click.
void AnswerKali(TCheckRun& run) {
  constexpr TPoint Medal{410, 340};
  if (run.UsedIs("Item_S2_6_MedalQuest")) {
    run.Game.SimulateClick(Medal, false);
    return;
  }
  // Kali has three zones but four trigger items: the medal alone also runs this check once all
  // three zones are used, and then only repeats the click.
  TLevelItem* fourth = run.Entry("s2_6", "Zone_S2_Kali4", ByZone);
  run.Open(fourth);
  run.Open(run.Entry("s2_6", "Item_S2_6_MedalQuest"));
  run.Game.SimulateClick(Medal, false);
  if (fourth == nullptr) return;
  // Open left the zone visible for the simulated click; it is hidden again, stays enabled and
  // toggles its visibility 100 ms after this frame.
  fourth->Enable = 1;
  fourth->Visible = 0;
  fourth->VisibleToggleAt = (run.Now + 100);
}

void StartMosaic(TCheckRun& run) {
  TGame& g = run.Game;
  // The closed mosaic zone is disabled and hidden, and the second one opened with its own caption
  // text.
  if (TLevelItem* closed = run.Entry("s2_4", "Zone_S2_Mosaik0", ByZone)) closed->Enable = 0, closed->Visible = 0;
  if (TLevelItem* mosaic = run.Entry("s2_4", "Zone_S2_Mosaik2", ByZone)) {
    run.Open(mosaic);
    g.ShowCaption(Utf16ToUtf8(mosaic->CaptionText), 400, 0, 5000, 1, 350, true, "");
  }
  g.SmallFresco = 1;
  // Every strip's LastTime is set to this frame, so all of them count from the same moment.
  for (TFreskaStrip& strip : g.SmallFrescoStrips) strip.LastTime = run.Now.Ms();
}

void RaiseFlask(TCheckRun& run) {
  if (TLevelItem* flask = run.Entry("s2_5", "Item_S2_5_Flask")) {
    flask->Enable = 1;
    // The flask is enabled now and toggles its visibility 1900 ms on, after the two effects below
    // start at 1000 ms.
    flask->VisibleToggleAt = (run.Now + 1900);
  }
  TZanEffectLists& effects = RequireEffects(run.Game);
  const std::string list = "Game2_" + CurrentSceneID(run.Game);
  for (const char* effect : {"efFlaskSmall.xml", "efs2_5_column.xml"})
    effects.AddEffectToList(effect, list, effect, run.Now + 1000, 0, 0);
}

// clang-format off
const TCheck Door_s4_14{"Check_s4_14_Door", nullptr, nullptr, 0, {}, TattoosShown, OpenTattooDoor};
const TCheck Shiva{"TGame.CheckShiva", "s2_0_1", "Zone_S2_Shiva", 4,
    {"Item_S2_Shiva_HeadQuest", "Item_S2_Shiva_ArmLQuest", "Item_S2_Shiva_ArmRQuest", "Item_S2_Shiva_SnakeQuest"},
    nullptr, CompleteShiva};
const TCheck Pult{"TGame.CheckPult", "s3_10", "Zone_S3_10_ForDetal", 4,
    {"Item_S3_10_Detal1Quest", "Item_S3_10_Detal2Quest", "Item_S3_10_Detal3Quest", "Item_S3_10_Detal4Quest"},
    nullptr, ReadyPult};
const TCheck Kali{"TGame.CheckKali", "s2_6", "Zone_S2_Kali", 3,
    {"Item_S2_6_SabreQuest", "Item_S2_6_BowQuest", "Item_S2_6_MaceQuest", "Item_S2_6_MedalQuest"},
    nullptr, AnswerKali};
const TCheck Jewel{"TGame.CheckJewel", nullptr, nullptr, 0, {"Item_S2_JewelAll"}, nullptr, StartMosaic};
// No trigger items, so any used item runs it once all six zones are used.
const TCheck Briks{"TGame.CheckBriksIns2_5", "s2_5", "Zone_S2_5_L", 6, {}, nullptr, RaiseFlask};
// clang-format on

void RunCheck(TGame& game, const TCheck& check, TLevelItem* used) {
  // The cheap item filter and the zone test come before the run is built; Condition is optional,
  // while Consequence is called unchecked, and every table entry sets one. Any std::exception is
  // logged under the check's name.
  try {
    if (!TakesUsedItem(check, used) || !AllZonesUsed(game, check)) return;
    TCheckRun run(game, check, used);
    if (check.Condition != nullptr && !check.Condition(run)) return;
    check.Consequence(run);
  } catch (const std::exception&) {
    LogEngine().AddError(check.Name);
  }
}

}  // namespace

// Each entry point passes its used item on unchanged; null is allowed, and only checks without
// trigger items can then fire.
void TGame::Check_s4_14_Door(TLevelItem* usedItem) { RunCheck(*this, Door_s4_14, usedItem); }
void TGame::CheckShiva(TLevelItem* usedItem) { RunCheck(*this, Shiva, usedItem); }
void TGame::CheckPult(TLevelItem* usedItem) { RunCheck(*this, Pult, usedItem); }
void TGame::CheckKali(TLevelItem* usedItem) { RunCheck(*this, Kali, usedItem); }
void TGame::CheckJewel(TLevelItem* usedItem) { RunCheck(*this, Jewel, usedItem); }
void TGame::CheckBriksIns2_5(TLevelItem* usedItem) { RunCheck(*this, Briks, usedItem); }
