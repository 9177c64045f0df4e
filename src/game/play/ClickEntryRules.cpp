// What a hit entry does with the click: an item is collected, a zone takes the held item or
// refuses it, any other entry shows its caption; a used zone then runs its consequences.
#include <algorithm>

#include "core/TextConv.h"
#include "game/ClickDispatchInternal.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/SceneDrawInternal.h"

namespace click_internal {

namespace {

constexpr uint8_t PlaySoundAction = 14;

bool GroupAlreadyListed(const TGame& game, const std::string& headID) {
  return std::any_of(game.Player.Items.begin(), game.Player.Items.end(),
                     [&](const TLevelItem* e) { return e->Group == headID; });
}

// Where the entry's flight to the panel starts: its picture's middle, else the pointer or
// the middle of its outline. Worked out in 64 bits and held to the 32-bit range, since a
// picture placed near the limits overflowed the sums.
TPoint FlightStartPoint(const TLevelItem& entry, TPoint pointer) {
  using scene_draw::ClampedSum;
  const TPoint half{entry.PanelPictureSize.X / 2, entry.PanelPictureSize.Y / 2};
  if (int64_t{entry.PicturePos.X} + entry.PicturePos.Y != 0)
    return {ClampedSum(ClampedSum(entry.PicturePos.X, entry.PictureSize.X / 2), -half.X),
            ClampedSum(ClampedSum(entry.PicturePos.Y, entry.PictureSize.Y / 2), -half.Y)};
  if (entry.Poligon1.empty()) return pointer;
  const TPoint centre = PolygonCenter(entry.Poligon1);
  return {centre.X - half.X, centre.Y - half.Y};
}

// The boxes of s4_2 are opened later in the same scene: taking one neither saves nor ends
// the click.
bool IsBoxOfS4_2(const std::string& id) { return id == "Item_S4_2_Box2" || id == "Item_S4_2_Box3"; }

void SavePlayer(TGame& game) { RequireShell(game).SavePlayer("0", false); }

// In the hidden-object game an item found goes straight into the hand.
TEntryOutcome TakeFoundItem(TGame& game, TClick& click) {
  TLevelItem& taken = *game.Player.Items.back();
  game.ItemInHand = &taken;
  taken.HomePos = taken.PicturePos;
  game.ItemInHandOffsetX = taken.PictureSize.X / 2;
  game.ItemInHandOffsetY = taken.PictureSize.Y / 2;
  SetWidgetProperty(game, "WGame_TFGlassesSmall_BTakeOnGlasses", "Enabled", "False");
  click.Result = true;
  return TEntryOutcome::End;
}

void PlayCollectSound(TGame& game, TClick& click, const TLevelItem& entry) {
  if (click.SoundPlayed) return;
  PlaySoundEvent(game, entry.Group.empty() ? "NewQuest" : "FindQuestItem");
  click.SoundPlayed = true;
}

bool HasPlaySoundAction(const TLevelItem& zone) {
  return std::any_of(zone.Scripts.begin(), zone.Scripts.end(),
                     [](const TScriptAction& a) { return a.Action == PlaySoundAction; });
}

// Uses are counted down; the item is spent at its last one, or at once where a rule says so.
bool ConsumeHeld(TGame& game, TLevelItem& held, const std::string& zonesID) {
  if (ConsumesAtOnce(game, held, zonesID)) held.CountUse = 0;
  if (held.CountUse > 0 && --held.CountUse > 0) return false;
  held.Kind = play_internal::UsedKind;
  game.ItemInHand = nullptr;
  return true;
}

void ClearUsedZone(TGame& game, TLevelItem& zone) {
  if (zone.StayEnable == 0) {
    zone.Enable = 0;
    // The bird's second perch keeps its outline for the rule that follows it.
    if (zone.ZonesID != "Zone_S4_8_Bird2") {
      zone.Poligon1.clear();
      zone.Poligon2.clear();
    }
  }
  if (zone.StarsEffect != 0 && !zone.StarPoints.empty()) {
    DeleteSparkles(game, zone);
    zone.StarPoints.clear();
  }
}

}  // namespace

TEntryOutcome CollectItem(TGame& game, TClick& click, TLevelItem& entry, int32_t entryIndex) {
  if (entry.GroupHead != 0 && GroupAlreadyListed(game, entry.ItemsID)) return TEntryOutcome::Next;
  const bool hiddenObject = game.State == game_state::MiniGame;
  if (!hiddenObject) {
    if (game.PanelOpen != 0) {
      game.PanelKeepOpenUntil = click.Now + 2000;
    } else {
      game.OpenItems(click.Now);
    }
  }
  entry.PicturePos = FlightStartPoint(entry, click.Pointer);
  const int32_t sceneIndex = game.CurrentScene;
  game.MoveItemToPanel(sceneIndex, entryIndex, true);
  if (entry.ItemsID == "Item_S1_Fonar") {
    if (TLevelItem* way = FindRuleEntry(game, "s1_4", "s1_4-s1_5", 0)) way->ZoneStar = 1;
  }
  if (entry.GroupHead != 0) ++click.HeadsCollected;
  if (hiddenObject) return TakeFoundItem(game, click);
  game.PanelKeepOpenUntil = click.Now + 3500;
  click.Result = true;
  entry.Enable = 0;
  PlayCollectSound(game, click, entry);
  if (entry.GroupHead != 0) game.SolveGroupNForItem(&entry);
  if (entry.StarsEffect != 0) {
    if (!entry.StarPoints.empty()) DeleteSparkles(game, entry);
    entry.StarEffects.clear();
    entry.StarPoints.clear();
  }
  game.RunItemsScripts(sceneIndex, entryIndex);
  game.CheckSceneComplete(sceneIndex);
  entry.ArrivalPending = 1;
  if (entry.GroupHead == 0) game.CheckNewItemOnPanel();
  // A head lands in its slot like any collected thing: without the flags its landing left it
  // off the panel, undrawn until the progress was next loaded.
  entry.OnPanel = 1;
  entry.FlyingToSlot = 1;
  // What is found is kept at once, a group head too: the message its count brings comes seconds
  // later, or never, and the program may end before.
  const bool box = entry.GroupHead == 0 && IsBoxOfS4_2(entry.ItemsID);
  if (!box) SavePlayer(game);
  if (entry.GroupHead == 0 && !box) return TEntryOutcome::End;
  // A group head lets the loop go on, so the same click can reach the entry below it.
  return ApplyCaptionRule(game, click, entry, entryIndex);
}

TEntryOutcome HitZone(TGame& game, TClick& click, TLevelItem& zone, int32_t entryIndex) {
  if (CurrentSceneID(game) == "s2_8" && TurnCannon(game, zone, click.Now)) click.PuzzleMove = true;
  if (zone.Cell != 0 && zone.CellUsed != 0) return TEntryOutcome::End;
  if (zone.Enable == 0) return ApplyCaptionRule(game, click, zone, entryIndex);
  click.Result = true;
  const TLevelItem* held = game.ItemInHand;
  const bool matches = held != nullptr && (held->ItemsID == zone.ItemsID || TGame::CompareItem(held->ItemsID, zone.ItemsID));
  if (held != nullptr && !matches) return RefuseWrongItem(game, click, zone);
  const bool used = matches || zone.ItemsID == "none";
  if (zone.Cell != 0) zone.CellUsed = 1;
  if (used && zone.CaptionID.Key == "DoorClose") {
    ShowRefusal(game, TableText(game, zone.CaptionID.ObjectName, zone.CaptionID.Key), 5000);
    PlaySoundEvent(game, "WrongPlace");
    return TEntryOutcome::End;
  }
  if (zone.ZonesID == "Zone_S2_Mosaik2" && game.RunItemsScripts(game.CurrentScene, entryIndex)) return TEntryOutcome::End;
  return used ? TEntryOutcome::Use : ApplyCaptionRule(game, click, zone, entryIndex);
}

TEntryOutcome ApplyCaptionRule(TGame& game, TClick& click, TLevelItem& entry, int32_t entryIndex) {
  if (entry.ZonesID == "Zone_S4_13_1_OverFly" && entry.Visible != 0) {
    click.Result = true;
    return TEntryOutcome::End;
  }
  if (entry.Kind == play_internal::UsedKind) return TEntryOutcome::Next;
  if (entry.CaptionText.empty() && !IsCloseUpEntry(entry.ItemsID)) return TEntryOutcome::Next;
  if (entry.Enable == 0 || entry.Visible == 0) return TEntryOutcome::Next;
  if (!RunCloseUpOpener(game, click, entry, entryIndex)) return TEntryOutcome::End;
  if (click.HeadsCollected > 0) {
    game.CheckAddItemsCount(entry.CaptionID.ObjectName, entry.CaptionID.Key, click.HeadsCollected);
    game.CheckPlayerItemsCount(-1);
    if (entry.ZonesID == "Zone_S4_6_Door") game.PendingItemEvent = "Zone_S4_6_Door";
  } else {
    const std::string text = Utf16ToUtf8(entry.CaptionText);
    game.ShowCaption(text, entry.CaptionPos.X, entry.CaptionPos.Y, CaptionDurationMs(text), 1, 350, true, "");
  }
  if (entry.Kind == 0 || entry.Kind == 2 || entry.Kind == 3) PlaySoundEvent(game, "ClickOnPicture");
  return TEntryOutcome::End;
}

void UseZone(TGame& game, TClick& click, int32_t sceneIndex, int32_t zoneIndex) {
  if (game.State == game_state::MiniGame)
    SetWidgetProperty(game, "WGame_TFGlassesSmall_BTakeOnGlasses", "Enabled", "True");
  click.Result = true;
  if (game.RunItemsScripts(sceneIndex, zoneIndex)) return;
  TLevelItem* zone = EntryAt(game, sceneIndex, zoneIndex);
  if (zone == nullptr) return;
  TLevelItem* used = game.ItemInHand;
  bool consumed = false;
  if (used != nullptr) {
    game.CheckNewSpaceOnPanel();
    if (used->ItemsID == "Item_S2_LotosQuest") game.MashaDeathAt1 = click.Now + 5000;
    consumed = ConsumeHeld(game, *used, zone->ZonesID);
  }
  ClearUsedZone(game, *zone);
  if (!click.SoundPlayed && !HasPlaySoundAction(*zone)) PlaySoundEvent(game, "Quest_PlaceItem1");
  // The consequences may change the scene; from here the zone's name is read from the entry
  // at its index in the scene current at each test, and no name matches past that scene's end.
  const auto laterID = [&]() -> std::string {
    const TLevelItem* later = EntryAt(game, game.CurrentScene, zoneIndex);
    return later ? later->ZonesID : std::string();
  };
  TLevelItem* later = EntryAt(game, game.CurrentScene, zoneIndex);
  if (later != nullptr && !RunZoneConsequence(game, click, *later, used)) return;
  if (consumed) {
    if (game.PanelOpen != 0) game.CloseItems(click.Now, false);
    game.CheckPlayerItemsCount(-1);
  }
  if (click.HeadsCollected > 0)
    game.CheckAddItemsCount(zone->CaptionID.ObjectName, zone->CaptionID.Key, click.HeadsCollected);
  if (laterID() == "s2_0-s2_4_Door1") {
    game.SequenceStep = 2200;
    game.SequenceDue = click.Now + 500;
    return;
  }
  if (laterID() == "Zone_S4_8_Bird") RunBirdRule(game);
  if (game.State != game_state::MiniGame && SavesAfterUse(laterID())) SavePlayer(game);
}

}  // namespace click_internal
