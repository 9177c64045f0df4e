// What one click on the scene keeps while it runs, the rules the dispatcher's files share, and
// the caption, table-text, widget and sparkle helpers the mini-games and the story's item locks
// and quest checks use too. Nothing outside src/game includes this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/MainGame.h"

namespace click_internal {

// The values one click keeps; it lives on the dispatcher's stack for that click only.
struct TClick {
  plat::Tick Now;
  TPoint Pointer;
  TLevelItem* HeldAtStart = nullptr;
  bool SoundPlayed = false;  // one collect sound per click; also silences "Quest_PlaceItem1"
  int32_t HeadsCollected = 0;
  bool Result = false;
  bool Acted = false;       // a thing found, a way taken or an entry that answered: TGame::PressActed
  bool PuzzleMove = false;  // a puzzle on the scene took the press as one of its moves
};

// What handling one entry of the loop leads to.
enum class TEntryOutcome : uint8_t { Next, End, Use };

// The refusal caption: centred at x 400 on the top line, 350 wide, timed.
void ShowRefusal(TGame& game, const std::string& utf8Text, int32_t durationMs);
// A text of "RSGameConstants" (or another string table) as UTF-8; "" when missing.
std::string TableText(const TGame& game, const std::string& table, const std::string& key);
// How long a caption of that text stays: 70 ms a byte of its UTF-8 form, plus a second.
int32_t CaptionDurationMs(const std::string& utf8Text);
// The entry of that scene, looked up by ItemsID (mode 0) or zone ZonesID (mode 2). A missing
// entry is logged naming it; the caller then leaves that change out.
TLevelItem* FindRuleEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode);
// The entry at that index of the scene, null when either lies outside.
TLevelItem* EntryAt(TGame& game, int32_t sceneIndex, int32_t entryIndex);
// Deletes the entry's sparkles that still run; the records stay.
void DeleteSparkles(TGame& game, const TLevelItem& entry);
// text begins with prefix.
bool StartsWith(std::string_view text, std::string_view prefix);

// Widgets by name or by index in the interface engine; a missing one is not visible.
bool WidgetVisible(const TGame& game, const std::string& name);
bool WidgetVisibleAt(const TGame& game, int32_t index);

// The rules of one hit entry, by kind.
TEntryOutcome CollectItem(TGame& game, TClick& click, TLevelItem& entry, int32_t entryIndex);
TEntryOutcome HitZone(TGame& game, TClick& click, TLevelItem& zone, int32_t entryIndex);
TEntryOutcome ApplyCaptionRule(TGame& game, TClick& click, TLevelItem& entry, int32_t entryIndex);
// The zone of that scene was used with the held item (or needs none).
void UseZone(TGame& game, TClick& click, int32_t sceneIndex, int32_t zoneIndex);

// The scene rules the dispatcher consults at its steps.
// The scroll letters under the pointer, with nothing held; true when one was hit.
bool ClickScrollLetter(TGame& game, const TClick& click);
// The folder close-up's two held items.
void ClickInFolder(TGame& game, const TClick& click);
// In "s2_2": the scroll is passed over while the keys lie on it.
bool ScrollUnderKeys(TGame& game, const TLevelItem& entry, TPoint pointer);
// In "s2_8": a cannon zone turns its rope's end; true when one turned. Throws on a cannon name
// without a number.
bool TurnCannon(TGame& game, const TLevelItem& zone, plat::Tick now);
// A held item the zone does not accept: Next when the zone lets the click go on silently.
TEntryOutcome RefuseWrongItem(TGame& game, TClick& click, const TLevelItem& zone);
// Entries that pass the caption rule without a caption of their own.
bool IsCloseUpEntry(const std::string& itemsID);
// The close-up openers and special entries; false when the click ends without caption.
bool RunCloseUpOpener(TGame& game, const TClick& click, TLevelItem& entry, int32_t entryIndex);
// The early consumption of a held item used on that zone.
bool ConsumesAtOnce(TGame& game, const TLevelItem& held, const std::string& zonesID);
// The consequences of a used zone; false when one of them ended the click.
bool RunZoneConsequence(TGame& game, const TClick& click, const TLevelItem& zone, TLevelItem* usedItem);
// The bird's use opens the way on to the branch.
void RunBirdRule(TGame& game);
bool SavesAfterUse(const std::string& zonesID);

}  // namespace click_internal
