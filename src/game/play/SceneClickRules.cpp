// The story's rules for single entries and zones, kept as tables: zones that refuse a wrong
// item silently, entries that open close-ups, uses that spend an item at once and the
// consequences of using particular zones.
#include <algorithm>
#include <array>
#include <string_view>

#include "core/TextConv.h"
#include "effects/ZanEffectLists.h"
#include "game/ClickDispatchInternal.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"

namespace click_internal {

namespace {

// How a table pattern is compared with an ID: the whole ID, or just its beginning.
enum class TMatch : uint8_t { Exact, Prefix };

bool Matches(TMatch match, std::string_view pattern, std::string_view id) {
  return match == TMatch::Exact ? id == pattern : StartsWith(id, pattern);
}

// Prefix test, so an entry such as "Zone_S2_F" covers every zone ID that begins with those
// letters.
template <size_t N>
bool AnyPrefix(const std::array<std::string_view, N>& prefixes, std::string_view id) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return StartsWith(id, p); });
}

template <size_t N>
bool AnyOf(const std::array<std::string_view, N>& names, std::string_view id) {
  return std::find(names.begin(), names.end(), id) != names.end();
}

// Wrong items.

// Puzzle zones where any item may be tried: a wrong one passes the click on without a word.
constexpr std::array<std::string_view, 7> SilentZones = {"Zone_S3_10_ForDetal", "Zone_S2_Shiva", "Zone_S2_Kali",
                                                         "Zone_S2_for_Jewel",   "Zone_S2_F",     "Zone_S2_B",
                                                         "Zone_S2_R"};
// Held items that get the altar's own refusal text at a Zone_S2_Altar zone.
constexpr std::array<std::string_view, 7> AltarItems = {"Item_S2_WhatnotQuest", "Item_S2_HalfsSunsQuest",
                                                        "Item_S2_RisQuest",     "Item_S2_CandleQuest",
                                                        "Item_S2_SkullsQuest",  "Item_S2_PlatesQuest",
                                                        "Item_S2_LotosQuest"};

// Close-up openers and special entries.

struct TOpenerContext {
  TGame& Game;
  const TClick& Click;
  TLevelItem& Entry;
  // The entry's index in the current scene, used by RunPanelScripts.
  int32_t EntryIndex;
  bool EndsClick = false;  // no caption and no sound follow
};

using TOpenerAction = void (*)(TOpenerContext&);

// One row per entry that opens a close-up or needs special handling. FindOpener returns the first
// row whose ItemsID matches exactly.
struct TOpener {
  std::string_view ItemsID;
  bool WithoutCaption;  // passes the caption rule with an empty caption
  int32_t LockKind;  // the close-up it opens, 0 none
  TOpenerAction Action;  // runs before the close-up opens; null none
};

// While a start time is set, repeat clicks do nothing. Otherwise the panel effect starts, the
// puzzle of the given variant is due 950 ms later, and the current scene is remembered as the one
// to return to.
void StartPanelPuzzle(TOpenerContext& c, int32_t variant) {
  TGame& game = c.Game;
  if (game.Puzzle2StartAt.IsSet()) return;
  const std::string list = "Game1_" + CurrentSceneID(game);
  const std::string effect = "efs0_2_Panel2From.xml";
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  effects.AddEffectToList(effect, list, effect, c.Click.Now, 0, 0);
  effects.SetResourceForEffectFromList(effect, list, "Picture", "Puzzle2Pict");
  game.Puzzle2StartAt = c.Click.Now + 950;
  game.Puzzle2StartVariant = variant;
  game.ReturnScene = game.CurrentScene;
}

void OpenS0Panel(TOpenerContext& c) { StartPanelPuzzle(c, 1); }
void OpenS4_7Panel(TOpenerContext& c) { StartPanelPuzzle(c, 2); }

void RunPanelScripts(TOpenerContext& c) { c.Game.RunItemsScripts(c.Game.CurrentScene, c.EntryIndex); }

// The girl is disabled on every click. The dialogue and book page 11 come only on the first, which
// CellUsed records.
void TalkToGirl(TOpenerContext& c) {
  TLevelItem& girl = c.Entry;
  girl.Enable = 0;
  if (girl.CellUsed == 0) {
    if (!girl.StarPoints.empty()) DeleteSparkles(c.Game, girl);
    c.Game.StartHistory("DialogAnna", true);
    c.Game.AddBookPages("11");
  }
  girl.CellUsed = 1;
}

void OpenFolderEntry(TOpenerContext& c) { play_internal::OpenFolder(c.Game, c.Entry, c.Click.Now); }

// Ending the click keeps the caption and sound from following the mannequin.
void OpenMagazine(TOpenerContext& c) {
  c.Game.StartManeken();
  c.EndsClick = true;
}

// WithoutCaption rows are what IsCloseUpEntry reports. LockKind opens a close-up after the action.
// The last row has neither a lock nor an action, so it only marks the door as a close-up entry.
constexpr std::array<TOpener, 18> Openers = {{
    {"Item_S1_Doctor", false, 1, nullptr},
    {"Item_S2_2_Scroll", true, 3, nullptr},
    {"Item_S3_3_Panel", true, 7, nullptr},
    {"Pict_S0_Panel", true, 8, RunPanelScripts},
    {"Pict_S3_4_Bag", true, 9, nullptr},
    {"Pict_S3_8_ForCode", true, 10, nullptr},
    {"Pict_S3_10_Pult", true, 11, nullptr},
    {"Pict_S3_6_Maneken", true, 12, nullptr},
    {"Pict_S3_8_Safe", true, 13, nullptr},
    {"Pict_S4_15_Svitok", true, 14, nullptr},
    {"Pict_S4_14_Book", true, 15, nullptr},
    {"Pict_S0_Panel_open", true, 0, OpenS0Panel},
    {"Pict_S4_7_Panel", true, 0, OpenS4_7Panel},
    {"Pict_S2_0_Girl", false, 0, TalkToGirl},
    {"Item_S1_1_Papka", false, 0, OpenFolderEntry},
    {"Item_S1_1_Papka2", false, 0, OpenFolderEntry},
    {"Pict_S3_10_Magazin", true, 0, OpenMagazine},
    {"s2_0-s2_4_Door1", true, 0, nullptr},
}};

const TOpener* FindOpener(std::string_view itemsID) {
  const auto at = std::find_if(Openers.begin(), Openers.end(), [&](const TOpener& o) { return o.ItemsID == itemsID; });
  return at == Openers.end() ? nullptr : &*at;
}

// Items spent at once.

struct TEarlyUse {
  std::string_view Held;
  std::string_view Zone;
  // Zones of other scenes that must all be disabled already: (scene, zone).
  std::array<std::pair<std::string_view, std::string_view>, 2> Disabled;
};

// An item is spent at once only when every listed zone of the same group is already disabled, that
// is, at the last use. For example, the spade at ForLopata1 is spent only once ForLopata2 in s0_1
// is disabled. Empty slots always count as met.
constexpr std::array<TEarlyUse, 7> EarlyUses = {{
    {"Item_S0_StoneQuest", "Zone_S0_ForStone3", {}},
    {"Item_S3_13_KnifeQuest", "Zone_S3_13_ForKnife11", {}},
    {"Item_S0_LopataQuest", "Zone_S0_ForLopata1", {{{"s0_1", "Zone_S0_ForLopata2"}}}},
    {"Item_S0_LopataQuest", "Zone_S0_ForLopata2", {{{"s0_1", "Zone_S0_ForLopata1"}}}},
    {"Item_S3_5_TapeQuest", "Zone_S3_14_2_ForTape",
     {{{"s3_8_1", "Zone_S3_8_1_ForTape1"}, {"s3_8_1", "Zone_S3_8_1_ForTape2"}}}},
    {"Item_S3_5_TapeQuest", "Zone_S3_8_1_ForTape1",
     {{{"s3_14_2", "Zone_S3_14_2_ForTape"}, {"s3_8_1", "Zone_S3_8_1_ForTape2"}}}},
    {"Item_S3_5_TapeQuest", "Zone_S3_8_1_ForTape2",
     {{{"s3_14_2", "Zone_S3_14_2_ForTape"}, {"s3_8_1", "Zone_S3_8_1_ForTape1"}}}},
}};

// A missing zone is logged and counts as not yet used.
bool ZoneDisabled(TGame& game, std::string_view scene, std::string_view zone) {
  // An empty scene is an unused slot in a row's list and always counts as disabled.
  if (scene.empty()) return true;
  const TLevelItem* entry = FindRuleEntry(game, std::string(scene), std::string(zone), 2);
  return entry != nullptr && entry->Enable == 0;
}

// Zone consequences.

struct TUseContext {
  TGame& Game;
  const TClick& Click;
  const TLevelItem& Zone;
  // Used is passed on to the Check functions, which receive the item even after it was spent.
  TLevelItem* Used;  // the item held at the use, also when it was spent
  bool EndsClick = false;
};

using TConsequence = void (*)(TUseContext&);

// A row matches on the zone ID and, when Scene is given, only in that scene.
struct TConsequenceRow {
  TMatch Match;
  std::string_view ZonesID;
  TConsequence Action;
  std::string_view Scene = {};  // only in this scene, when given
};

// The door only starts the drum while the named widget shows "MashaInGame.png". Without an
// interface engine, or with any other picture, the zone's caption is shown as a refusal and the
// click ends.
void OpenDrumDoor(TUseContext& c) {
  const TZanInterfaceEngine* engine = c.Game.Services.InterfaceEngine;
  const auto* masha =
      engine ? dynamic_cast<const TZanInterfaceObject*>(engine->GetObjectByName("WGame_TFTools_LMasha")) : nullptr;
  if (masha == nullptr || masha->Picture() != "MashaInGame.png") {
    const std::string text = Utf16ToUtf8(c.Zone.CaptionText);
    ShowRefusal(c.Game, text, CaptionDurationMs(text));
    c.EndsClick = true;
    return;
  }
  c.Game.StartBarabanIn_s2_6();
}

void Sequence(TGame& game, int32_t step, plat::Tick due) {
  game.SequenceStep = step;
  game.SequenceDue = due;
}

// The history starts one second after the use rather than at once.
void LightTorch(TUseContext& c) {
  c.Game.PendingHistory = "Scotland5";
  c.Game.PendingHistoryAt = c.Click.Now + 1000;
}
void CheckPillar(TUseContext& c) { c.Game.CheckStolb_s0_2(); }
void AddPages35(TUseContext& c) { c.Game.AddBookPages("35"); }
void AddPages3(TUseContext& c) { c.Game.AddBookPages("3"); }
// Runs the main click handler again for the same click.
void ClickBranchAgain(TUseContext& c) { c.Game.MouseDownInGame(); }
// Clicks at a fixed screen point, so the zone's entry there reacts as if clicked.
void ClickAtBird(TUseContext& c) { c.Game.SimulateClick({707, 328}, false); }
void ClickAtFire(TUseContext& c) { c.Game.SimulateClick({600, 400}, false); }
void CheckMirrors(TUseContext& c) { c.Game.CheckMirror4(); }
void CheckMirrorsAndMusic(TUseContext& c) {
  c.Game.CheckMirror4();
  c.Game.NextMusicTrack();
}
void MusicOnly(TUseContext& c) { c.Game.NextMusicTrack(); }
void CheckShiva(TUseContext& c) { c.Game.CheckShiva(c.Used); }
void CheckTattooDoor(TUseContext& c) { c.Game.Check_s4_14_Door(c.Used); }
void StatueStep(TUseContext& c) { Sequence(c.Game, 2229, c.Click.Now + 1000); }
void CheckPult(TUseContext& c) { c.Game.CheckPult(c.Used); }
// Two timers start: Masha's death at 3 s and step 2190 at 4 s.
void MashaStep(TUseContext& c) {
  c.Game.MashaDeathAt2 = c.Click.Now + 3000;
  Sequence(c.Game, 2190, c.Click.Now + 4000);
  c.Game.NextMusicTrack();
}
void CheckLetters(TUseContext& c) { c.Game.Check_s1_8(c.Used); }
void CheckKali(TUseContext& c) { c.Game.CheckKali(c.Used); }
void KaliStep(TUseContext& c) { Sequence(c.Game, 2142, c.Click.Now + 500); }
void CheckJewel(TUseContext& c) { c.Game.CheckJewel(c.Used); }
void CheckCat(TUseContext& c) { c.Game.CheckCat_s2_14(c.Used); }
void CheckBricks(TUseContext& c) { c.Game.CheckBriksIns2_5(c.Used); }
void SafetyStep(TUseContext& c) { Sequence(c.Game, 2239, c.Click.Now + 2000); }
void CheckLeo(TUseContext& c) { c.Game.CheckLeo_s2_0_1(c.Used); }

// Tested in order; the first row that matches acts.
constexpr std::array<TConsequenceRow, 30> Consequences = {{
    {TMatch::Exact, "Zone_S2_6_Door_11", OpenDrumDoor},
    {TMatch::Exact, "Zone_S4_14_ForFakelFire", LightTorch},
    {TMatch::Exact, "Zone_S0_ForStolb1", CheckPillar},
    {TMatch::Exact, "Zone_S4_15_ForKey", AddPages35},
    {TMatch::Exact, "Zone_S4_1_Vetka", ClickBranchAgain},
    {TMatch::Exact, "Zone_S4_8_Bird3", ClickAtBird},
    {TMatch::Exact, "Zone_S4_15_Fire", ClickAtFire},
    {TMatch::Exact, "Zone_S1_Police", AddPages3},
    {TMatch::Exact, "Zone_S4_12_ForMirror", CheckMirrors},
    {TMatch::Exact, "Zone_S4_7_ForMirror", CheckMirrors},
    {TMatch::Exact, "Zone_S4_12_ForSafety", CheckMirrorsAndMusic},
    {TMatch::Exact, "Zone_S2_Altar13", MusicOnly},
    {TMatch::Prefix, "Zone_S2_Shiva", CheckShiva},
    {TMatch::Prefix, "Zone_S4_14_ForTattoo", CheckTattooDoor},
    {TMatch::Prefix, "Zone_S4_1_Statue", StatueStep},
    {TMatch::Prefix, "Zone_S3_10_ForDetal", CheckPult},
    {TMatch::Exact, "Zone_S2_Masha", MashaStep},
    {TMatch::Prefix, "s1_8_L_", CheckLetters},
    {TMatch::Exact, "Zone_S2_Kali1", CheckKali},
    {TMatch::Exact, "Zone_S2_Kali2", CheckKali},
    {TMatch::Exact, "Zone_S2_Kali3", CheckKali},
    {TMatch::Exact, "Zone_S2_Kali4", CheckKali},
    {TMatch::Exact, "Zone_S2_Kali5", KaliStep},
    {TMatch::Prefix, "Zone_S2_for_Jewel", CheckJewel},
    {TMatch::Prefix, "Zone_S2_F", CheckCat, "s2_14"},
    {TMatch::Prefix, "Zone_S2_R", CheckCat, "s2_14"},
    {TMatch::Prefix, "Zone_S2_B", CheckCat, "s2_14"},
    {TMatch::Prefix, "Zone_S2_5_L", CheckBricks},
    {TMatch::Prefix, "Zone_S4_11_ForSafety", SafetyStep},
    {TMatch::Prefix, "Zone_S2_0_1_Leo", CheckLeo},
}};

// Uses whose progress is saved by what they start.
constexpr std::array<std::string_view, 7> UnsavedZones = {"Zone_S4_1_Statue",     "Zone_S2_ForTattoo",
                                                          "Zone_S2_11_Box",       "Zone_S4_11_ForSafety",
                                                          "Zone_S4_14_ForFakelFire", "Zone_S4_8_Bird",
                                                          "Zone_S4_8_Vetka3"};

}  // namespace

// Silent zones pass the click on. At an altar zone holding one of the altar items, the altar text
// is always shown. Anywhere else the refusal only shows outside a minigame. The sound, the return
// to the panel and ending the click happen in every non-silent case.
TEntryOutcome RefuseWrongItem(TGame& game, TClick& click, const TLevelItem& zone) {
  if (AnyPrefix(SilentZones, zone.ZonesID)) return TEntryOutcome::Next;
  // The held item is read only for altar zones, because of the short-circuit.
  const bool altar = StartsWith(zone.ZonesID, "Zone_S2_Altar") && AnyOf(AltarItems, game.ItemInHand->ItemsID);
  if (altar || game.State != game_state::MiniGame)
    ShowRefusal(game, TableText(game, "RSGameConstants", altar ? "WrongPlaceAltar" : "WrongPlace"), 5000);
  PlaySoundEvent(game, "WrongPlace");
  game.ReturnItemToPanel();
  click.Result = true;
  return TEntryOutcome::End;
}

bool IsCloseUpEntry(const std::string& itemsID) {
  const TOpener* opener = FindOpener(itemsID);
  return opener != nullptr && opener->WithoutCaption;
}

// With no opener row the click simply goes on. The action runs before the lock opens, and the
// return is false only when the action ended the click.
bool RunCloseUpOpener(TGame& game, const TClick& click, TLevelItem& entry, int32_t entryIndex) {
  const TOpener* opener = FindOpener(entry.ItemsID);
  if (opener == nullptr) return true;
  TOpenerContext context{game, click, entry, entryIndex};
  if (opener->Action != nullptr) opener->Action(context);
  if (opener->LockKind != 0) game.CreateLock(opener->LockKind);
  return !context.EndsClick;
}

// Only the first row matching both the held item and the zone decides. A pair with no row is never
// spent at once.
bool ConsumesAtOnce(TGame& game, const TLevelItem& held, const std::string& zonesID) {
  for (const TEarlyUse& use : EarlyUses) {
    if (use.Held != held.ItemsID || use.Zone != zonesID) continue;
    return std::all_of(use.Disabled.begin(), use.Disabled.end(),
                       [&](const auto& zone) { return ZoneDisabled(game, zone.first, zone.second); });
  }
  return false;
}

// Rows are tested in table order and the first match acts. For example, "Zone_S2_Shiva2" reaches
// CheckShiva, while a "Zone_S2_F" zone outside s2_14 matches no row and the click goes on. The
// return is false only when the consequence ended the click.
bool RunZoneConsequence(TGame& game, const TClick& click, const TLevelItem& zone, TLevelItem* usedItem) {
  const std::string sceneID = CurrentSceneID(game);
  for (const TConsequenceRow& row : Consequences) {
    if (!Matches(row.Match, row.ZonesID, zone.ZonesID) || (!row.Scene.empty() && row.Scene != sceneID)) continue;
    TUseContext context{game, click, zone, usedItem};
    row.Action(context);
    return !context.EndsClick;
  }
  return true;
}

void RunBirdRule(TGame& game) {
  game.PendingItemEvent = "Zone_S4_8_Bird";
  if (TLevelItem* way = FindRuleEntry(game, "s4_8", "s4_8-s4_8_1", 0)) {
    way->Visible = 1;
    way->Enable = 1;
    // The way's first star effect is moved to the way's effect position so its sparkles sit on it.
    if (!way->StarEffects.empty()) {
      const TStarEffect& first = way->StarEffects.front();
      play_internal::RequireEffects(game).SetPositionForEffectFromList(first.EffectName, first.ListName, way->EffPos.X,
                                                                       way->EffPos.Y);
    }
  }
  game.VictorDead = 0;
  game.MashaAfterVictorDead = 0;
}

// Exact comparison, so "Zone_S4_8_Bird3" is not in the list and still saves.
bool SavesAfterUse(const std::string& zonesID) { return !AnyOf(UnsavedZones, zonesID); }

}  // namespace click_internal
