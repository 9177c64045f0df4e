// The hint search on one scene: the open close-up first, else the scene's rules in their order,
// general rules over entry kinds and flags followed by the content's rules for named scenes.
#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/play/HintInternal.h"

using namespace hint_internal;

namespace {

constexpr uint8_t ItemKind = 1;
constexpr uint8_t ZoneKind = 2;
constexpr uint8_t TransitionKind = 3;
constexpr uint8_t UsedKind = 4;
constexpr uint8_t ByItemsID = 0;
constexpr uint8_t ByZonesID = 2;

// True only when the lookup finds the ID (a non-negative index) and that entry has the given kind;
// the short-circuit keeps a failed lookup's null entry from being read.
bool HasKind(TGame& game, const char* sceneID, const char* id, uint8_t kind) {
  TLevelItem* entry = nullptr;
  return game.GetItemInSceneByID(sceneID, id, entry, ByItemsID) >= 0 && entry->Kind == kind;
}

// The book's quest item is held ready, or has already been used in its scene.
bool BookQuestReady(TGame& game) {
  // The quest item checked depends on the pages flag: once the book's pages are complete it is the
  // tattoo quest, before that the code quest.
  const char* quest = game.Item_S3_8_Books_Pages_Complete != 0 ? "Item_S3_TattooQuest" : "Item_S3_8_CodeQuest";
  return HoldsUsable(game, quest) || HasKind(game, "s3_8_2", quest, UsedKind);
}

// Close-ups. Each answers true with its code when it decides; false passes on to the next.
bool MannequinHint(TGame& game, int32_t& code, TPoint& point) {
  // Each row pairs the flag that shows a piece as worn with that piece's quest item; rows are
  // tried in this order and the first that qualifies decides.
  static constexpr std::array<std::pair<uint8_t TGame::*, const char*>, 4> clothes = {{
      {&TGame::Item_s3_6_SkirtVisible, "Item_S3_6_SkirtQuest"},
      {&TGame::Item_s3_6_KurtkaVisible, "Item_S3_6_KurtkaQuest"},
      {&TGame::Item_s3_6_BagVisible, "Item_S3_6_BagQuest"},
      {&TGame::Item_s3_6_HatVisible, "Item_S3_6_HatQuest"},
  }};
  for (const auto& [worn, quest] : clothes) {
    // A piece is skipped when it is already worn, or when its quest item is neither held usable
    // nor already used in s3_6.
    if (game.*worn != 0 || !(HoldsUsable(game, quest) || HasKind(game, "s3_6", quest, UsedKind))) continue;
    code = 1, point = {400, 300};
    return true;
  }
  return false;
}

bool PanelBoxHint(TGame& game, int32_t& code, TPoint& point) {
  const bool quest = Holds(game, "Item_S0_KeyQuest");
  const bool key = Holds(game, "Item_S0_Key");
  // Holding both items gives code 3 and holding neither gives code 4, both at the same fixed
  // point; holding only the key decides with code 0 and leaves the point as the caller set it.
  if (quest == key) {
    code = quest ? 3 : 4, point = {485, 260};
    return true;
  }
  if (quest) return false;  // the close button
  code = 0;
  return true;
}

bool PanelLayersHint(TGame& game, int32_t& code, TPoint& point) {
  for (const char* id : {"Item_S3_3_PanelLayer-1", "Item_S3_3_PanelLayer51", "Item_S3_3_PanelLayer13"}) {
    TLevelItem* layer = nullptr;
    // Layers are tried in the listed order; a missing layer or one without its star is passed
    // over.
    if (game.GetItemInSceneByID("s3_3", id, layer, ByItemsID) < 0 || layer->ZoneStar == 0) continue;
    code = 1, point = CornerCentre(*layer);
    return true;
  }
  return false;
}

bool BagHint(TGame& game, int32_t& code, TPoint& point) {
  TLevelItem* target = nullptr;
  if (game.Item_S3_Key13_1InBagVisible != 0) {
    if (game.GetItemInSceneByID("s3_4", "Item_S3_Key13_1", target, ByItemsID) < 0) return false;
    code = 3, point = CornerCentre(*target);
    return true;
  }
  // The bag decides only when the numbers quest and the numbers are both held (code 3) or both not
  // held (code 4); holding just one passes on to the close button.
  const bool quest = Holds(game, "Item_S3_4_NumbersQuest");
  if (quest != Holds(game, "Item_S3_4_Numbers")) return false;
  if (game.GetItemInSceneByID("s3_4", "Zone_S3_4_ForNumbers", target, ByZonesID) < 0) return false;
  code = quest ? 3 : 4, point = PolygonCentre(*target);
  return true;
}

bool FolderHint(TGame& game, int32_t& code, TPoint& point) {
  if (!HoldsUsable(game, "Item_S1_TattooQuest") && !HoldsUsable(game, "Item_S1_Pencil")) return false;
  code = 3, point = {500, 300};
  return true;
}

// Dispatches on the close-up's kind; when no helper decides, code 8 points near the close button,
// e.g. a close button at (700, 50) gives (735, 60).
int32_t CloseUpHint(TGame& game, TPoint& point) {
  int32_t code = 0;
  const int32_t kind = game.CloseUpKind;
  if (kind == 12 && MannequinHint(game, code, point)) return code;
  if (kind == 10 && BookQuestReady(game)) {
    point = {400, 300};
    return 1;
  }
  if (kind == 8 && PanelBoxHint(game, code, point)) return code;
  if (kind == 7 && PanelLayersHint(game, code, point)) return code;
  if (kind == 9 && BagHint(game, code, point)) return code;
  if (kind == 2 && FolderHint(game, code, point)) return code;
  point = {game.CloseUpCloseX + 35, game.CloseUpCloseY + 10};
  return 8;
}

// The search on one scene: the answer so far, written straight into the caller's variables so
// that a failure returns what was found.
struct TSearch {
  // Code, Entry and Point are references to GetItemForHint's variables, so a rule that throws
  // still leaves its earlier writes visible to the caller's catch.
  TGame& Game;
  const TScene& Scene;
  int32_t SceneIndex;
  int32_t& Code;
  int32_t& Entry;
  TPoint& Point;

  void Answer(int32_t code, int32_t entry, TPoint point) {
    Code = code;
    Entry = entry;
    Point = point;
  }
  // An entry of this scene by name; null when it has none.
  const TLevelItem* Named(const char* id, uint8_t mode, int32_t& index) const {
    TLevelItem* entry = nullptr;
    index = Game.GetItemInScene(SceneIndex, id, entry, mode);
    return entry;
  }
  bool Is(std::string_view id) const { return Scene.ID == id; }
  // The random candidate's hint point; code only when that point exists.
  void AnswerAtHintPoint(const TIntegers& candidates, int32_t code) {
    // Draws one candidate and tries no other: when that entry has no outline, Point becomes (-1,
    // -1) and Code and Entry stay as they were, so the next rule still runs.
    const int32_t pick = PickCandidate(candidates);
    if (pick < 0) return;
    Point = HintPoint(Scene.Items[static_cast<size_t>(pick)]);
    if (Point.X == -1) return;
    Entry = pick;
    Code = code;
  }
  // The named entry of this scene, when it shows its sparkles, at its hint point.
  void SparklingAt(const char* id, int32_t code) {
    int32_t index = -1;
    const TLevelItem* entry = Named(id, ByItemsID, index);
    // Answers only when the entry is both shown and sparkling, and overwrites any answer already
    // written.
    if (entry != nullptr && VEZ(*entry)) Answer(code, index, HintPoint(*entry));
  }
};

template <typename Test>
TIntegers Candidates(const TScene& scene, Test test) {
  TIntegers candidates;
  for (size_t i = 0; i < scene.Items.size(); ++i)
    if (test(scene.Items[i])) candidates.push_back(static_cast<int32_t>(i));
  return candidates;
}

// Unlike CornerCentre, gives (-1, -1) for an entry without picture corners rather than computing a
// centre of nothing.
TPoint CornerCentreOrNone(const TLevelItem& e) { return e.PictureCorners.empty() ? NoPoint : CornerCentre(e); }

void ItemsToCollect(TSearch& s) {
  // Visible, enabled loose items that are not group heads, the jug of water excepted; code 1.
  const int32_t pick = PickCandidate(Candidates(s.Scene, [](const TLevelItem& e) {
    return e.Kind == ItemKind && VE(e) && e.GroupHead == 0 && e.ItemsID != "Item_S1_JugWater";
  }));
  if (pick >= 0) s.Answer(1, pick, HintPoint(s.Scene.Items[static_cast<size_t>(pick)]));
}

void BagOfS3_4(TSearch& s) {
  if (!s.Is("s3_4")) return;
  int32_t index = -1;
  const TLevelItem* bag = s.Named("Pict_S3_4_Bag", ByItemsID, index);
  // Only an enabled bag answers: code 1 while the key lies in it, code 2 while the numbers quest
  // is held usable, otherwise nothing.
  if (bag == nullptr || bag->Enable == 0) return;
  if (s.Game.Item_S3_Key13_1InBagVisible != 0) {
    s.Answer(1, index, CornerCentre(*bag));
  } else if (HoldsUsable(s.Game, "Item_S3_4_NumbersQuest")) {
    s.Answer(2, index, CornerCentre(*bag));
  }
}

void LeversOfS2_5(TSearch& s) {
  if (!s.Is("s2_5")) return;
  const int32_t pick = PickCandidate(Candidates(s.Scene, [](const TLevelItem& e) {
    return e.Kind == ZoneKind && VE(e) && e.ZonesID.starts_with("Zone_S2_5_L");
  }));
  if (pick >= 0) s.Answer(1, pick, CornerCentreOrNone(s.Scene.Items[static_cast<size_t>(pick)]));
}

void Cells(TSearch& s) {
  // A random shown cell zone gives code 2 at its picture centre; only when none gives an answer
  // does scene s4_3 fall back to its sparkling box.
  const int32_t pick =
      PickCandidate(Candidates(s.Scene, [](const TLevelItem& e) { return e.Kind == ZoneKind && VE(e) && e.Cell != 0; }));
  if (pick >= 0) s.Answer(2, pick, PictureCentre(s.Scene.Items[static_cast<size_t>(pick)]));
  if (s.Code != 0 || !s.Is("s4_3")) return;
  int32_t index = -1;
  const TLevelItem* box = s.Named("Zone_S4_3_Box", ByZonesID, index);
  if (box != nullptr && VEZ(*box)) s.Answer(2, index, PolygonCentre(*box));
}

bool AlwaysHinted(const std::string& zoneID) {
  // These zones are listed once more whatever the player holds.
  for (const char* id : {"Zone_S2_5Lever", "Zone_S4_8_Vetka3", "Zone_S4_8_Vetka4", "Zone_S4_7_Grid"})
    if (zoneID == id) return true;
  return false;
}

// Zones that take no item but are not worth a hint: they only lead on or hide a later step.
bool NeverHinted(const std::string& zoneID) {
  for (const char* id : {"_s2_6-s2_7", "_s2_6-s2_12", "_s2_6-s2_14", "_s2_5-s2_9", "_s2_5-s2_13",
                         "_Zone_S3_ForKey13_4", "_Zone_S3_ForKey13_1", "_Zone_S3_ForKey13_3_1", "_Zone_S3_5_ForKey2"})
    if (zoneID == id) return true;
  return false;
}

// Each usable group head the zone accepts lists it once more, so such zones are drawn likelier.
TIntegers UsableZoneCandidates(const TGame& game, const TScene& scene) {
  TIntegers candidates;
  for (size_t i = 0; i < scene.Items.size(); ++i) {
    const TLevelItem& zone = scene.Items[i];
    if (zone.Kind != ZoneKind || !VE(zone)) continue;
    const size_t before = candidates.size();
    for (const TLevelItem* held : game.Player.Items)
      if (Usable(*held) && held->GroupHead != 0 && TGame::CompareItem(held->ItemsID, zone.ItemsID))
        candidates.push_back(static_cast<int32_t>(i));
    if (AlwaysHinted(zone.ZonesID)) candidates.push_back(static_cast<int32_t>(i));
    // A zone that takes nothing ("none") is listed once, and only if no earlier step listed it, so
    // an always-hinted "none" zone is not doubled.
    if (zone.ItemsID == "none" && !NeverHinted(zone.ZonesID) && candidates.size() == before)
      candidates.push_back(static_cast<int32_t>(i));
  }
  return candidates;
}

void PanelOfS0_2(TSearch& s) {
  if (s.Is("s0_2")) s.SparklingAt("Pict_S0_Panel", 2);
}

void UsableZones(TSearch& s) {
  // Code 3 for a zone the inventory can act on; the fallbacks below run only when that draw gave
  // nothing.
  s.AnswerAtHintPoint(UsableZoneCandidates(s.Game, s.Scene), 3);
  if (s.Code != 0) return;
  PanelOfS0_2(s);
  // These calls are not exclusive: in s1_1 the second folder, when sparkling, overwrites the
  // first's answer.
  if (s.Is("s1_1") && Holds(s.Game, "Item_S1_Tattoo")) s.SparklingAt("Item_S1_1_Papka", 2);
  if (s.Is("s1_1")) s.SparklingAt("Item_S1_1_Papka2", 2);
  if (s.Is("s3_8_2") && BookQuestReady(s.Game)) {
    // A fixed point with no entry: Entry keeps -1.
    s.Code = 1, s.Point = {390, 250};
    return;
  }
  if (s.Is("s3_4")) s.SparklingAt("Pict_S3_4_Bag", 2);
}

void GroupHeads(TSearch& s) {
  s.AnswerAtHintPoint(
      Candidates(s.Scene, [](const TLevelItem& e) { return e.Kind == ItemKind && VE(e) && e.GroupHead != 0; }), 4);
  if (s.Code == 0) PanelOfS0_2(s);
}

void HiddenObjectDoors(TSearch& s) {
  const TGame& game = s.Game;
  s.AnswerAtHintPoint(Candidates(s.Scene,
                                 [&](const TLevelItem& e) {
                                   // Only shown transitions whose mini-game name starts with "HO",
                                   // and only while the scene they lead to exists and is not
                                   // complete.
                                   if (e.Kind != TransitionKind || !VE(e) || !e.StartMiniGame.starts_with("HO"))
                                     return false;
                                   const int32_t target = game.GetSceneByID(e.SceneID);
                                   return target >= 0 && game.Scenes[static_cast<size_t>(target)].Complete == 0;
                                 }),
                      5);
}

void ScrollLetters(TSearch& s) {
  const TGame& game = s.Game;
  TIntegers candidates;
  for (size_t i = 0; i < game.SceneLetters.size(); ++i) {
    const TSceneLetter& letter = game.SceneLetters[i];
    // Entry here is an index into SceneLetters, not into the scene's items; code 7 tells the two
    // apart.
    if (letter.Hidden != 0 && letter.SceneIndex == s.SceneIndex) candidates.push_back(static_cast<int32_t>(i));
  }
  const int32_t pick = PickCandidate(candidates);
  if (pick < 0) return;
  const TPoint pos = game.SceneLetters[static_cast<size_t>(pick)].Pos;
  // The centre of the letter's tile, e.g. a letter at (100, 40) with 32x32 tiles gives (116, 56).
  s.Answer(7, pick, {pos.X + game.LetterTileWidth / 2, pos.Y + game.LetterTileHeight / 2});
}

void PrologueWayOn(TSearch& s) {
  if (!s.Is("s0_2")) return;
  int32_t index = -1;
  const TLevelItem* way = s.Named("s0_2-s0_3", ByItemsID, index);
  // Code 9 is set only once the way on has an outline to point at.
  if (way == nullptr || !VE(*way)) return;
  s.Point = HintPoint(*way);
  if (s.Point.X == -1) return;
  s.Entry = index;
  s.Code = 9;
}

// The named scenes' targets, in the order they are tried; a row that applies overwrites the
// answer of an earlier one.
enum class TLookup : uint8_t { ItemsID, ZonesID, NoEntry, RandomZone };
// Shown rows require only visible and enabled; Sparkling rows also require the zone star.
enum class TTest : uint8_t { Shown, Sparkling };  // VE, VEZ
enum class TPlace : uint8_t { Picture, Polygon, Corners, CornersOrNone, Fixed };
enum class TCondition : uint8_t { None, WhileNothing, LanternNotUsed, RopesUnsolved };

// One named target: which scene it applies to, how its entry is found and tested, where the hint
// points and what code it answers with.
struct TTargetRow {
  const char* Scene;
  const char* Entry;  // an ID, a ZonesID, or the prefix of the random zone's ZonesID
  TLookup Lookup;
  TTest Test;
  TPlace Place;
  int32_t Code;
  TCondition Condition = TCondition::None;
  const char* EntryScene = nullptr;  // where the entry lies, when not in the scene itself
  TPoint At{};                       // the fixed point
};

using enum TLookup;
using enum TTest;
using enum TPlace;
using enum TCondition;

// Every row for the current scene that passes is applied in order, so a later one overwrites an
// earlier one, e.g. in s3_8_2 a sparkling safe replaces the code panel; WhileNothing rows apply
// only when no earlier row answered.
const TTargetRow NamedTargetRows[] = {
    {"s3_3", "Item_S3_3_Panel", ItemsID, Sparkling, Picture, 6},
    {"s3_3", "s3_3-s3_3_1", ItemsID, Shown, Polygon, 6},
    {"s0_2", "Pict_S0_Panel_open", ItemsID, Shown, Picture, 6},
    {"s4_7", "Pict_S4_7_Panel", ItemsID, Shown, Polygon, 6},
    {"s4_4", "Zone_S4_4_PanelPuzzle3", ZonesID, Sparkling, Polygon, 6},
    {"s1_2", "s1_2-s1_2_1", ItemsID, Sparkling, Polygon, 6},
    {"s1_1", "s1_1-s1_1_1", ItemsID, Shown, Corners, 6},
    {"s1_1_1", "", NoEntry, Shown, Fixed, 6, None, nullptr, {360, 210}},
    {"s1_5", "s1_4-s1_5", ItemsID, Shown, Fixed, 6, LanternNotUsed, "s1_4", {431, 231}},
    {"s2_0", "Pict_S2_0_Girl", ItemsID, Sparkling, Picture, 6},
    {"s2_0", "s2_0-s2_4_Door1", ZonesID, Shown, Polygon, 6, WhileNothing},
    {"s2_4", "Zone_S2_Mosaik2", ZonesID, Shown, Picture, 6},
    {"s2_7", "s2_7-s2_7_1", ItemsID, Shown, Corners, 6},
    {"s2_8", "Zone_S2_8_Cannon", RandomZone, Shown, CornersOrNone, 1, RopesUnsolved},
    {"s2_2", "s2_2-s2_2_1", ItemsID, Shown, Polygon, 6},
    {"s2_2", "Item_S2_2_Scroll", ItemsID, Sparkling, Corners, 6, WhileNothing},
    {"s3_9", "s3_9-s3_9_1", ItemsID, Sparkling, Polygon, 6},
    {"s3_8_2", "Pict_S3_8_ForCode", ItemsID, Sparkling, Polygon, 6},
    {"s3_8_2", "Pict_S3_8_Safe", ItemsID, Sparkling, Polygon, 6},
    {"s3_12", "Zone_S3_12_RollStavni", ZonesID, Sparkling, Corners, 6},
    {"s3_6", "Pict_S3_6_Maneken", ItemsID, Sparkling, Corners, 6},
    {"s3_10", "Pict_S3_10_Magazin", ItemsID, Sparkling, Corners, 6},
    {"s3_10", "Pict_S3_10_Pult", ItemsID, Sparkling, Corners, 6},
    {"s3_2", "s3_2-s3_2_1", ItemsID, Shown, Polygon, 6},
    {"s4_15", "Pict_S4_15_Svitok", ItemsID, Sparkling, Corners, 6},
};

bool ConditionHolds(const TSearch& s, TCondition condition) {
  switch (condition) {
    case None: return true;
    // Sees the code written by earlier rows of this same pass.
    case WhileNothing: return s.Code == 0;
    case RopesUnsolved: return s.Game.NodesComplete == 0;
    case LanternNotUsed: {
      // The lantern must be held while no held entry is its quest item in the used kind.
      const auto& items = s.Game.Player.Items;
      const bool used = std::any_of(items.begin(), items.end(), [](const TLevelItem* e) {
        return e->ItemsID == "Item_S1_FonarQuest" && e->Kind == UsedKind;
      });
      return Holds(s.Game, "Item_S1_Fonar") && !used;
    }
  }
  return false;
}

// Fixed ignores the entry; every other place reads it, so those rows must have found one.
TPoint PlaceOf(const TTargetRow& row, const TLevelItem* entry) {
  switch (row.Place) {
    case Picture: return PictureCentre(*entry);
    case Polygon: return PolygonCentre(*entry);
    case Corners: return CornerCentre(*entry);
    case CornersOrNone: return CornerCentreOrNone(*entry);
    case Fixed: return row.At;
  }
  return NoPoint;
}

// The row's entry and its index; false when it names one that is missing.
bool RowEntry(const TSearch& s, const TTargetRow& row, const TLevelItem*& entry, int32_t& index) {
  entry = nullptr;
  index = 0;
  // A row without an entry succeeds with a null entry and index 0, which becomes the answer's
  // entry.
  if (row.Lookup == NoEntry) return true;
  if (row.Lookup == RandomZone) {
    index = PickCandidate(Candidates(s.Scene, [&](const TLevelItem& e) {
      return e.Kind == ZoneKind && VE(e) && e.ZonesID.starts_with(row.Entry);
    }));
    if (index >= 0) entry = &s.Scene.Items[static_cast<size_t>(index)];
    return entry != nullptr;
  }
  const uint8_t mode = row.Lookup == ZonesID ? ByZonesID : ByItemsID;
  if (row.EntryScene == nullptr) {
    entry = s.Named(row.Entry, mode, index);
  } else {
    TLevelItem* found = nullptr;
    // The index then refers to the other scene's items, not this one's.
    index = s.Game.GetItemInSceneByID(row.EntryScene, row.Entry, found, mode);
    entry = found;
  }
  return entry != nullptr;
}

void NamedTargets(TSearch& s) {
  for (const TTargetRow& row : NamedTargetRows) {
    if (!s.Is(row.Scene) || !ConditionHolds(s, row.Condition)) continue;
    const TLevelItem* entry = nullptr;
    int32_t index = 0;
    if (!RowEntry(s, row, entry, index)) continue;
    // Rows with no entry skip the visibility test.
    if (entry != nullptr && !(row.Test == Sparkling ? VEZ(*entry) : VE(*entry))) continue;
    s.Answer(row.Code, index, PlaceOf(row, entry));
  }
}

using TRule = void (*)(TSearch&);
// The order is the priority: GetItemForHint runs the next rule only while no code has been found.
constexpr TRule SceneRules[] = {ItemsToCollect, BagOfS3_4, LeversOfS2_5, Cells,        UsableZones,
                                GroupHeads,     HiddenObjectDoors, NamedTargets, ScrollLetters, PrologueWayOn};

}  // namespace

// Returns the code of the first rule that answered, or 0 for no hint, with entryIndex and point as
// that rule set them; an open close-up is answered without checking the scene index, and an
// out-of-range scene or any exception is logged and returns whatever code was found so far.
int32_t TGame::GetItemForHint(int32_t sceneIndex, int32_t& entryIndex, TPoint& point) {
  point = NoPoint;
  entryIndex = -1;
  int32_t code = 0;
  try {
    if (CloseUpOpen != 0) return CloseUpHint(*this, point);
    if (sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= Scenes.size()) throw std::out_of_range("scene");
    TSearch search{*this, Scenes[static_cast<size_t>(sceneIndex)], sceneIndex, code, entryIndex, point};
    for (TRule rule : SceneRules) {
      if (code != 0) break;
      rule(search);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.GetItemForHint(" + IntToStr(sceneIndex) + ")");
  }
  return code;
}
