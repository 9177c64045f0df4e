// The scene quest checks: after an item was used, a part landed, a scene was shown or a task
// confirmed, each looks at a few named entries and settles its quest when the condition holds.
#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/ClickDispatchInternal.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/CloseUpInternal.h"
#include "game/scene/Sparkles.h"
#include "game/story/QuestInternal.h"

using namespace quest_internal;

namespace {

// The parts whose landing may complete the final quest, and the text showing s4_7 passes.
constexpr std::array<std::string_view, 21> FinalQuestIDs = {
    "Item_S4_2_F15",   "Item_S4_3_F9",        "Item_S4_3_F10",       "Item_S4_4_F1",    "Item_S4_4_F2",
    "Item_S4_4_F3",    "Item_S4_3_F4",        "Item_S4_5_F11",       "Item_S4_5_F12",   "Item_S4_6_F13",
    "Item_S4_6_F14",   "Item_S4_8_F5",        "Item_S4_8_F6",        "Item_S4_8_F7",    "Item_S4_8_F8",
    "Item_S4_11_1_Pestik", "Item_S4_11_1_Bottle", "Item_S4_15_Fakel", "Item_S4_13_Box5", "Item_S4_2_Box4",
    "CheckIn_s4_7"};

// Pairs a scene ID with an entry ID. Used by the beam table and by CheckMirror4's list of beams
// for the second mirror.
struct TSceneEntry {
  const char* Scene;
  const char* ID;
};

// The beam pictures CheckMirror4 hides first, so each call rebuilds the beam path from the
// mirrors' present state instead of keeping beams from an earlier call.
constexpr std::array<TSceneEntry, 9> Beams = {{{"s4_12", "Pict_S4_12_Svet"},
                                               {"s4_7", "Pict_S4_7_Svet1"},
                                               {"s4_7", "Pict_S4_7_Svet2"},
                                               {"s4_7", "Pict_S4_7_Svet3"},
                                               {"s4_15", "Pict_S4_15_Svet1"},
                                               {"s4_15", "Pict_S4_15_Svet2"},
                                               {"s4_15", "Pict_S4_15_Svet3"},
                                               {"s4_15", "Pict_S4_15_Svet4"},
                                               {"s4_15", "Pict_S4_15_Svet5"}}};

// Accepts null, so callers can pass a FindEntry result directly and a missing entry is skipped.
void SetShown(TLevelItem* entry, bool visible, bool enabled) {
  if (entry == nullptr) return;
  entry->Visible = visible ? 1 : 0;
  entry->Enable = enabled ? 1 : 0;
}

// Only records the flight: its start and end points, its start and end ticks, and the Flying flag.
void FlyEntry(TLevelItem& entry, TPoint from, TPoint to, plat::Tick start, plat::Tick end) {
  entry.Flying = 1;
  entry.FlightFrom = from;
  entry.FlightTo = to;
  entry.FlightStart = start;
  entry.FlightEnd = end;
}

// Goes through RequireEntry, so a missing beam throws to the caller's guard and ends CheckMirror4
// at that step.
void ShowBeam(TGame& game, const char* scene, const char* id, bool visible) {
  RequireEntry(game, scene, id).Visible = visible ? 1 : 0;
}

// The zone lies in its scene and a use has already disabled it.
bool ZoneUsed(TGame& game, const char* scene, const char* zone) {
  // Mode 2 looks the ID up among the scene's zones. A zone that is not found counts as not used.
  const TLevelItem* entry = FindEntry(game, scene, zone, 2);
  return entry != nullptr && entry->Enable == 0;
}

// The inventory holds the part while its quest item is not used yet.
bool PostPending(const TGame& game, const char* part, const char* quest) {
  // Example: with Item_S0_Stolb1 in the inventory and Item_S0_Stolb1Quest missing, or of a kind
  // other than UsedKind, this is true. Once the quest entry has UsedKind, or the part is gone, it
  // is false.
  const TLevelItem* head = Listed(game, quest);
  return Listed(game, part) != nullptr && !(head != nullptr && head->Kind == UsedKind);
}

}  // namespace

// Counts how many of the three feeding zones are already disabled. One or two fed zones only tint
// the scene and stop. Any other count clears the bowl dims, enables the bow and Leo, adds book
// page 16 and retires the cats picture.
void TGame::CheckCat_s2_14(TLevelItem* /*usedItem*/) {
  try {
    int32_t fed = 0;
    for (const char* zone : {"Zone_S2_Fish1", "Zone_S2_Rat1", "Zone_S2_Bird1"})
      if (ZoneUsed(*this, "s2_14", zone)) ++fed;
    // Example: after the fish alone is used, fed is 1, so only ChangeDim(255) runs and the rest of
    // the quest waits for more feedings.
    if (fed == 1) {
      ChangeDim(255);  // red
      return;
    }
    if (fed == 2) {
      ChangeDim(16711680);  // blue
      return;
    }
    // All three fed, or none: the cats are satisfied.
    const plat::Tick now = FrameNow(*this);
    const std::string sceneID = CurrentSceneID(*this);
    // The effect list name is built from the current scene ID, so with no current scene the bowl
    // effects are left alone.
    if (!sceneID.empty())
      for (const char* dim : {"efBowlDim1.xml", "efBowlDim2.xml", "efBowlDim3.xml"})
        play_internal::DeleteEffectIfPresent(*this, dim, "Game1_" + sceneID);
    if (TLevelItem* bow = FindEntry(*this, "s2_14", "Item_S2_6_Bow")) bow->Enable = 1;
    AddBookPages("16");
    if (TLevelItem* leo = FindEntry(*this, "s2_14", "Item_S2_14_Leo")) {
      leo->Enable = 1;
      TZanEffectLists& effects = play_internal::RequireEffects(*this);
      // The quest star goes on Leo only at difficulty 0, only when Leo has a paired star, and only
      // when its first star effect is not already present. This check keeps repeated calls from
      // adding a second star. The star appears 1000 ms after now.
      if (Player.Difficulty == 0 && PairedStarCount(*leo) > 0 && !sparkles::Present(effects, leo->StarEffects[0])) {
        const TStarEffect& star = leo->StarEffects[0];
        effects.AddEffectToList(star.EffectName, star.ListName, "efStarOnObjectQuest.xml", now + 1000,
                                leo->StarPoints[0].X, leo->StarPoints[0].Y);
      }
    }
    SetShown(FindEntry(*this, "s2_14", "Pict_S2_14_Dim"), false, false);
    if (TLevelItem* cats = FindEntry(*this, "s2_14", "Pict_S2_14_Cats")) {
      cats->Enable = 0;
      // The cats stay shown for now and are only scheduled to toggle 100 ms later. Enable is
      // cleared at once, so they take no more clicks.
      cats->VisibleToggleAt = (now + 100);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckCat_s2_14");
  }
}

// Swaps the s2_0 door entries (hides the one to s2_0_1, shows the one to s2_0_2), hides every
// Shiva part and shows Leo in both scenes. The completed statue then flies from its picture
// position to (291, 314) between 1 and 2 seconds from now.
void TGame::CheckLeo_s2_0_1(TLevelItem* /*usedItem*/) {
  try {
    const plat::Tick now = FrameNow(*this);
    SetShown(FindEntry(*this, "s2_0", "s2_0-s2_0_1"), false, false);
    SetShown(FindEntry(*this, "s2_0", "s2_0-s2_0_2"), true, true);
    for (const char* id : {"Pict_S2_0_Shiva", "Pict_S2_0_Shiva_Head", "Pict_S2_0_Shiva_arm1", "Pict_S2_0_Shiva_arm2",
                           "Pict_S2_0_Shiva_Snake", "Pict_S2_0_Shiva_Art"})
      if (TLevelItem* shiva = FindEntry(*this, "s2_0", id)) shiva->Visible = 0;
    if (TLevelItem* leo = FindEntry(*this, "s2_0_1", "Pict_S2_0_1_Leo")) leo->Visible = 1;
    if (TLevelItem* leo = FindEntry(*this, "s2_0", "Pict_S2_0_Leo")) leo->Visible = 1;
    if (TLevelItem* statue = FindEntry(*this, "s2_0", "Pict_S2_0_Shiva_complete")) {
      statue->Visible = 1;
      FlyEntry(*statue, statue->PicturePos, {291, 314}, now + 1000, now + 2000);
    }
    // The change to s2_0 is scheduled for 500 ms from now, ahead of the statue's flight, which
    // starts at now + 1000.
    SceneChangeTarget = "s2_0";
    SceneChangeAt = now + 500;
    NextMusicTrack();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckLeo_s2_0_1");
  }
}

void TGame::Check_s1_8(TLevelItem* /*usedItem*/) {
  try {
    // A letter zone that is still enabled has not been used yet, so the slab stays shut. A letter
    // zone that is not found does not block.
    for (const char* letter : {"s1_8_L_aleph", "s1_8_L_mem", "s1_8_L_sameh"}) {
      const TLevelItem* zone = FindEntry(*this, "s1_8", letter, 2);
      if (zone != nullptr && zone->Enable != 0) return;
    }
    TLevelItem* slab = FindEntry(*this, "s1_8", "s1_8_plita");
    // Without the slab nothing below runs: no door, no effects, no book page.
    if (slab == nullptr) return;
    const plat::Tick now = FrameNow(*this);
    // The slab slides 71 px left, from x 271 to x 200, between 1 and 2 seconds from now. The
    // PlitaMove sound is timed to the start of that slide.
    FlyEntry(*slab, {271, 363}, {200, 363}, now + 1000, now + 2000);
    PlaySoundAt(*this, "PlitaMove", FullVolume, now + 1000);
    if (TLevelItem* door = FindEntry(*this, "s1_8", "s1_8-s1_8_1")) {
      SetShown(door, true, true);
      // The door's first star effect is moved to the door's EffPos once the door is shown.
      if (!door->StarEffects.empty()) {
        const TStarEffect& star = door->StarEffects[0];
        play_internal::RequireEffects(*this).SetPositionForEffectFromList(star.EffectName, star.ListName,
                                                                          door->EffPos.X, door->EffPos.Y);
      }
    }
    AddNamedEffect(*this, "efOpenDoor_s1_8.xml", "Game1_s1_8", now);
    NextMusicTrack();
    AddBookPages("7");
    PlaySoundAt(*this, "OpenNewDoor", SoundOptionVolume(*this), now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.Check_s1_8");
  }
}

void TGame::CheckStolb_s0_2() {
  try {
    // Returns while either pillar is still held but not yet placed. Only when neither is pending
    // does the zone lose its star and sparkles.
    if (PostPending(*this, "Item_S0_Stolb1", "Item_S0_Stolb1Quest") ||
        PostPending(*this, "Item_S0_Stolb2", "Item_S0_Stolb2Quest"))
      return;
    if (TLevelItem* zone = FindEntry(*this, "s0_2", "Zone_S0_ForStolb2", 2)) {
      zone->ZoneStar = 0;
      click_internal::DeleteSparkles(*this, *zone);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckStolb_s0_2");
  }
}

void TGame::CheckMirror4() {
  try {
    for (const TSceneEntry& beam : Beams) ShowBeam(*this, beam.Scene, beam.ID, false);
    const bool lampOn = RequireEntry(*this, "s4_12", "Pict_S4_12_FonarOn").Visible != 0;
    // The beams in s4_12 and onward need both the lamp on and the first mirror complete. Otherwise
    // every beam stays hidden.
    if (!lampOn || RequireEntry(*this, "s4_12", "Pict_S4_12_MirrorComplete").Visible == 0) return;
    ShowBeam(*this, "s4_12", "Pict_S4_12_Svet", true);
    ShowBeam(*this, "s4_7", "Pict_S4_7_Svet1", true);
    // With only the first mirror complete, the path ends at Pict_S4_7_Svet1.
    if (RequireEntry(*this, "s4_7", "Pict_S4_7_MirrorComplete").Visible == 0) return;
    // The second mirror sends the beam on into s4_15, where it lights the plate.
    ShowBeam(*this, "s4_7", "Pict_S4_7_Svet1", false);
    for (const TSceneEntry& beam : {TSceneEntry{"s4_7", "Pict_S4_7_Svet2"}, TSceneEntry{"s4_7", "Pict_S4_7_Svet3"},
                                    TSceneEntry{"s4_15", "Pict_S4_15_Svet1"}, TSceneEntry{"s4_15", "Pict_S4_15_Svet2"}})
      ShowBeam(*this, beam.Scene, beam.ID, true);
    // Mode 2: the plate is a zone. It becomes visible and clickable, and its picture swaps from
    // PlateUpOff to PlateUpOn.
    TLevelItem& plate = RequireEntry(*this, "s4_15", "Zone_S4_15_Plate1", 2);
    plate.Visible = 1;
    plate.Enable = 1;
    ShowBeam(*this, "s4_15", "Pict_S4_15_PlateUpOff", false);
    ShowBeam(*this, "s4_15", "Pict_S4_15_PlateUpOn", true);
  } catch (const std::exception&) {
    LogEngine().AddError("CheckMirror4");
  }
}

void TGame::CheckFinalQwest(const std::string& itemID) {
  try {
    // Only episode 4 has this quest, and only the IDs in FinalQuestIDs can trigger it.
    if (Player.Episode != 4) return;
    if (std::find(FinalQuestIDs.begin(), FinalQuestIDs.end(), itemID) == FinalQuestIDs.end()) return;
    const TLevelItem& boxes = RequireEntry(*this, "s4_14", "Item_S4_14_5BoxQuest");
    // Together with the check below, the quest proceeds only when the box count is exactly 4. At 3
    // it returns here; at 5 it returns further down; at 4 it goes on.
    if (boxes.GroupCount < 4) return;
    const TLevelItem& flowers = RequireEntry(*this, "s4_14", "Item_S4_14_15FlowersQuest");
    // All flowers of the group must be collected, and each of the three tool quests must hold at
    // least one item.
    if (flowers.GroupCount < flowers.GroupSize) return;
    for (const char* tool : {"Item_S4_14_PestikQuest", "Item_S4_14_FakelFireQuest", "Item_S4_14_BottleQuest"})
      if (RequireEntry(*this, "s4_14", tool).GroupCount == 0) return;
    // With the fifth box collected the quest is over.
    if (boxes.GroupCount == 5) return;
    RequireEntry(*this, "s4_14", "Item_S4_14_Box1").Enable = 1;
    RequireEntry(*this, "s4_14", "Zone_S4_14_sittingMan", 2).Visible = 0;
    RequireEntry(*this, "s4_7", "Zone_S4_7_Man", 2).Visible = 1;
    // Only when the player is in s4_7 right now is dialogue step 2260 armed, 500 ms ahead.
    if (CurrentSceneID(*this) == "s4_7") {
      SequenceStep = 2260;
      SequenceDue = FrameNow(*this) + 500;
    }
    NextMusicTrack();
  } catch (const std::exception&) {
    LogEngine().AddError("CheckFinalQwest");
  }
}

// Plays the snake shot in the close-up, changes to s2_0 at 3 s, and at 4.5 s and 5 s plays the
// small shot and opens the door with its sound. It then disables the s2_4 door zone and switches
// off the zone stars of the s2_0_1 door.
void TGame::EventAfterItem_S2_ShivaArt() {
  try {
    const plat::Tick now = FrameNow(*this);
    const std::string list = closeup::EffectList(*this, "EventAfterItem_S2_ShivaArt");
    // The close-up may have no effect list. Then only the first shot is skipped; the scene change
    // and the later effects still run.
    if (!list.empty()) AddNamedEffect(*this, "efSnakeShot.xml", list, now + 1000);
    SceneChangeTarget = "s2_0";
    SceneChangeAt = now + 3000;
    AddNamedEffect(*this, "efSnakeShotSmall.xml", "Game2_s2_0", now + 4500);
    AddNamedEffect(*this, "efDoor_s2_0.xml", "Game2_s2_0", now + 5000);
    AddNamedEffect(*this, "efOpenDoor_s2_0.xml", "Game2_s2_0", now + 5000);
    PlaySoundAt(*this, "Quest2_ShivaShowDoor", SoundOptionVolume(*this), now + 5000);
    NextMusicTrack();
    AddBookPages("12");
    SetShown(FindEntry(*this, "s2_0", "s2_0-s2_4_Door2", 2), false, false);
    SetZoneStarsEffect("s2_0", "s2_0-s2_0_1", false, 0);
  } catch (const std::exception&) {
    LogEngine().AddError("EventAfterItem_S2_ShivaArt");
  }
}
