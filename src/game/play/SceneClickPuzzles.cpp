// Scene rules with state of their own: the scroll letters, the folder close-up, the boarded
// well of s1_5, the scroll under the keys of s2_2 and the rope cannons of s2_8.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/ClickDispatchInternal.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "platform/Input.h"
#include "sound/ZanSound.h"

using namespace play_internal;

namespace click_internal {

namespace {

// Hit test against the picture's bounding box only, so transparent corners of the picture still
// count; the s1_5 board handler adds its own alpha test on top of this.
bool InPictureRect(const TLevelItem& entry, TPoint p) {
  return PointInRect({entry.PicturePos.X, entry.PicturePos.Y, entry.PicturePos.X + entry.PictureSize.X,
                      entry.PicturePos.Y + entry.PictureSize.Y},
                     p);
}

// The letter's tile on the scroll's word counts as found.
void MarkWordTileFound(TGame& game, const std::u16string& letter) {
  // Only the first tile not yet found that belongs to the current episode's word and shows this
  // letter is marked. A word with the same letter twice needs two finds, and a letter with no
  // matching tile changes nothing.
  for (TWordPic& tile : game.Level.WordPics) {
    if (!tile.Found && tile.Word == game.Player.Episode && tile.Letter == letter) {
      tile.Found = true;
      return;
    }
  }
}

// Flying is set first so ClickScrollLetter skips this letter from now on. The letter flies for one
// second to a fixed point on the panel. The two scroll effects are queued for the moment the
// flight lands and one second after it.
void FindLetter(TGame& game, TSceneLetter& letter, plat::Tick now) {
  letter.Flying = 1;
  letter.FlightFrom = letter.Pos;
  letter.FlightTo = {96, 515};
  letter.FlightStart = now;
  letter.FlightEnd = letter.FlightStart + 1000;
  const std::string sceneID = CurrentSceneID(game);
  TZanEffectLists& effects = RequireEffects(game);
  effects.AddEffectToList("efPanelScrollAction1.xml", "Game2_" + sceneID, "efPanelScrollAction1.xml", now + 1000, 0, 0);
  effects.AddEffectToList("efPanelScrollAction2.xml", "Game2_" + sceneID, "efPanelScrollAction2.xml", now + 2000, 0, 0);
  DeleteEffectIfPresent(game, letter.EffectName, "Game1_" + sceneID);
  PlaySoundEvent(game, "FindLetter");
  // The tile is marked before the announcement, which only shows once the scene is complete and
  // has no visible letters left.
  MarkWordTileFound(game, letter.Letter);
  game.AnnounceAreaComplete(game.CurrentScene);
}

// The held item is spent on the folder.
void SpendOnFolder(TGame& game) {
  // The item is marked used while it is still reachable through the hand pointer; clearing the
  // pointer first would lose it.
  game.ItemInHand->Kind = UsedKind;
  game.ItemInHand = nullptr;
  PlaySoundEvent(game, "Quest_PlaceItem1");
}

// Nothing happens, and the pencil stays in hand, unless the folder with the hole is present and
// visible.
void DrawOnFolder(TGame& game, plat::Tick now) {
  TLevelItem* folder = nullptr;
  game.GetItemInSceneByID("s1_1", "Item_S1_1_Papka2", folder, 0);
  if (folder == nullptr || folder->Visible == 0) return;
  RequireEffects(game).AddEffectToList("efs1_1_Papka.xml", "Game1_" + CurrentSceneID(game), "efs1_1_Papka.xml", now, 0, 0);
  SpendOnFolder(game);
  folder->Visible = 0;
  folder->Enable = 0;
  game.SetZoneStarsEffect("s1_1", "Item_S1_1_Papka2", false, 0);
  // Step 2170 comes due two seconds on. Meanwhile the close button is hidden and effects draw over
  // the close-up.
  game.SequenceStep = 2170;
  game.SequenceDue = now + 2000;
  SetWidgetVisible(game, "WGame_BClose", false);
  game.EffectsOverCloseUp = 1;
}

// Linear search of the carried items by ID, so an item counts while it is anywhere in the
// inventory.
bool Listed(const TGame& game, const std::string& id) {
  for (const TLevelItem* e : game.Player.Items)
    if (e->ItemsID == id) return true;
  return false;
}

// The tattoo goes into the folder's hole, and the folder with the hole takes the old one's place.
void PutTattooInFolder(TGame& game, plat::Tick now) {
  game.FolderHole = 0;
  const std::string list = "Game2_" + CurrentSceneID(game);
  TZanEffectLists& effects = RequireEffects(game);
  // The shared placing effect is started at 510,300, and its picture is then swapped for the
  // folder with the hole.
  effects.AddEffectToList("efPlaceObjectQuest.xml_papka", list, "efPlaceObjectQuest.xml", now, 510, 300);
  effects.SetResourceForEffectFromList("efPlaceObjectQuest.xml_papka", list, "Picture", "s1_8_papkaBig_leftHole2.png");
  SpendOnFolder(game);
  TLevelItem* old = FindRuleEntry(game, "s1_1", "Item_S1_1_Papka", 0);
  TLevelItem* next = FindRuleEntry(game, "s1_1", "Item_S1_1_Papka2", 0);
  if (old != nullptr) {
    old->Visible = 0;
    old->Enable = 0;
    game.SetZoneStarsEffect("s1_1", "Item_S1_1_Papka", false, 0);
  }
  if (next != nullptr) {
    game.FolderItem = next;
    // The new folder takes the old one's picture and home positions, so it appears exactly where
    // the old one was.
    if (old != nullptr) {
      next->PicturePos = old->PicturePos;
      next->HomePos = old->HomePos;
    }
    next->Enable = 1;
    next->Visible = 1;
    // Sparkles only go on when the pencil, which the folder needs next, is already carried.
    if (Listed(game, "Item_S1_Pencil")) game.SetZoneStarsEffect("s1_1", "Item_S1_1_Papka2", true, 0);
  }
  game.CheckPlayerItemsCount(-1);
}

// The last board is off the well: the way on opens and the lantern has done its work.
void OpenWell(TGame& game, plat::Tick now) {
  TLevelItem* well = nullptr;
  // Mode 2 looks the entry up as a zone. A missing well zone or way is skipped, and the door still
  // opens.
  if (game.GetItemInSceneByID("s1_5", "Zone_S1_Well1", well, 2) >= 0 && well != nullptr) {
    well->Enable = 0;
    well->Visible = 0;
  }
  TLevelItem* way = nullptr;
  if (game.GetItemInSceneByID("s1_5", "s1_5-s1_6", way, 0) >= 0 && way != nullptr) way->Enable = 1;
  RequireEffects(game).AddEffectToList("efOpenDoor_s1_5.xml", "Game2_s1_5", "efOpenDoor_s1_5.xml", now, 0, 0);
  if (game.Services.SoundEngine != nullptr)
    game.Services.SoundEngine->AddSoundEffect("OpenNewDoor", game.Services.SoundEngine->SoundVolume(), now, false, 0, 0,
                                              0, 0, 0, -1);
  game.NextMusicTrack();
  // The held item is the lantern, because MouseDownInScen_s1_5 only gets here while
  // Item_S1_FonarQuest is held. It is moved off-screen to 1000,1000 as well as hidden and
  // disabled.
  if (TLevelItem* lantern = game.ItemInHand) {
    lantern->PicturePos = {1000, 1000};
    lantern->Kind = UsedKind;
    lantern->Visible = 0;
    lantern->Enable = 0;
    game.ItemInHand = nullptr;
  }
  if (game.PanelOpen != 0) game.CloseItems(now, false);
  // The way into s1_5 from s1_4 no longer sparkles, since nothing is left to do behind it.
  if (TLevelItem* back = FindRuleEntry(game, "s1_4", "s1_4-s1_5", 0)) back->ZoneStar = 0;
}

// Each board enables the entry one index below it. For boards at indices 2, 1 and 0, taking off 2
// enables 1, taking off 1 enables 0, and taking off 0 opens the well.
void TakeBoardOff(TGame& game, TLevelItem& board, int32_t index, plat::Tick now) {
  board.Enable = 0;
  board.FadeOutAt = now + 500;
  board.Kind = UsedKind;
  PlaySoundEvent(game, "Quest0_PutTimber");
  if (index == 0) {
    OpenWell(game, now);
  } else if (TLevelItem* before = EntryAt(game, game.CurrentScene, index - 1)) {
    before->Enable = 1;  // the boards come off from the last to the first
  }
  // The board's first script caption, when there is one, shows for half a second.
  if (!board.Scripts.empty()) ShowRefusal(game, Utf16ToUtf8(board.Scripts.front().CaptionText), 500);
}

bool RightButtonPressed(const TGame& game) {
  return game.Services.MouseButton != nullptr && *game.Services.MouseButton == plat::TMouseButton::mbRight;
}

// The end of a rope runs back and forth over its list of angles.
void TurnRopeEnd(const TIntegers& angles, int32_t& index, int32_t& step, int32_t& previous, plat::Tick& start,
                 plat::Tick& end, uint8_t& moving, bool reverse, plat::Tick now) {
  // An empty list or an out-of-range index leaves every output untouched.
  if (angles.empty() || index < 0 || static_cast<size_t>(index) >= angles.size()) return;
  previous = angles[static_cast<size_t>(index)];
  // Reversing flips the stored step, so the new direction stays for later clicks too.
  if (reverse) step = -step;
  const int32_t last = static_cast<int32_t>(angles.size()) - 1;
  index += step;
  // The index bounces off both ends. With 4 angles, index 3 and step +1 give 4, which becomes 2
  // with step -1. Index 0 and step -1 give -1, which becomes 1 with step +1.
  if (index > last) {
    index -= 2;
    step = -step;
  } else if (index < 0) {
    index = 1;
    step = -step;
  }
  if (last == 0) index = 0;  // a single angle has nowhere to go
  // The move lasts 500 ms, running from previous to the new index's angle.
  start = now;
  end = start + 500;
  moving = 1;
}

}  // namespace

// The hit box is 5 pixels narrower and shorter than a letter tile. The first letter that qualifies
// wins, and the return tells whether a letter was taken.
bool ClickScrollLetter(TGame& game, const TClick& click) {
  const int32_t width = game.LetterTileWidth - 5;
  const int32_t height = game.LetterTileHeight - 5;
  for (TSceneLetter& letter : game.SceneLetters) {
    if (letter.Hidden == 0 || letter.Flying != 0 || letter.SceneIndex != game.CurrentScene) continue;
    if (!PointInRect({letter.Pos.X, letter.Pos.Y, letter.Pos.X + width, letter.Pos.Y + height}, click.Pointer)) continue;
    FindLetter(game, letter, click.Now);
    return true;
  }
  return false;
}

void ClickInFolder(TGame& game, const TClick& click) {
  const TLevelItem* held = game.ItemInHand;
  // The close-up's fixed area is 407,166 to 607,434. Other held items, or clicks outside that
  // area, do nothing.
  if (held == nullptr || !PointInRect({407, 166, 607, 434}, click.Pointer)) return;
  if (held->ItemsID == "Item_S1_PencilQuest") {
    DrawOnFolder(game, click.Now);
  } else if (held->ItemsID == "Item_S1_TattooQuest") {
    PutTattooInFolder(game, click.Now);
  }
}

// True when the scroll is clicked inside the picture box of the enabled keys, which then cover it.
bool ScrollUnderKeys(TGame& game, const TLevelItem& entry, TPoint pointer) {
  if (entry.ItemsID != "Item_S2_2_Scroll") return false;
  TLevelItem* keys = nullptr;
  game.GetItemInSceneByID("s2_2", "Item_S2_2_Keys", keys, 0);
  return keys != nullptr && keys->Enable != 0 && InPictureRect(*keys, pointer);
}

// Cannons 1 to 12 map two to a rope: cannon n turns end A of rope (n-1)/2 when n is odd and end B
// when n is even. For example, cannon 5 turns rope 2 end A and cannon 6 turns rope 2 end B. A
// nonzero NodesComplete stops all turning.
bool TurnCannon(TGame& game, const TLevelItem& zone, plat::Tick now) {
  static constexpr std::string_view Prefix = "Zone_S2_8_Cannon";
  if (game.NodesComplete != 0 || !StartsWith(zone.ZonesID, Prefix)) return false;
  const std::optional<int32_t> number = ParseInt32(std::string_view(zone.ZonesID).substr(Prefix.size()));
  // A zone with the prefix but a suffix that is not a number throws instead of returning false.
  if (!number) throw std::invalid_argument("cannon without a number: " + zone.ZonesID);
  const int32_t n = *number;
  if (n < 1 || n > 12) return false;
  // The ropes are laid out when the scene is entered; before that there is nothing to turn.
  const size_t rope = static_cast<size_t>((n - 1) / 2);
  if (rope >= game.Nodes.size()) return false;
  tNode& node = game.Nodes[rope];
  // Holding the right button turns the end backwards.
  const bool reverse = RightButtonPressed(game);
  if (n % 2 == 1) {
    TurnRopeEnd(node.AnglesA, node.IndexA, node.DirA, node.PrevAngleA, node.MoveStartA, node.MoveEndA, node.MovingA,
                reverse, now);
  } else {
    TurnRopeEnd(node.AnglesB, node.IndexB, node.DirB, node.PrevAngleB, node.MoveStartB, node.MoveEndB, node.MovingB,
                reverse, now);
  }
  return true;
}

}  // namespace click_internal

// Returns false only when the rule doesn't apply, meaning the entry isn't an enabled, unused
// "S1_d" board or the lantern isn't held. Otherwise the click is consumed even when it misses the
// board, and even when an exception is logged.
bool TGame::MouseDownInScen_s1_5(int32_t entryIndex) {
  using namespace click_internal;
  TLevelItem* board = EntryAt(*this, CurrentScene, entryIndex);
  const bool applies = board != nullptr && board->Kind == 0 && board->Enable != 0 && StartsWith(board->ItemsID, "S1_d") &&
                       ItemInHand != nullptr && ItemInHand->ItemsID == "Item_S1_FonarQuest";
  if (!applies) return false;
  try {
    const TPoint pointer = PointerPos(*this);
    // Only pixels with alpha above 50, measured relative to the picture's origin, take the board
    // off.
    if (InPictureRect(*board, pointer) &&
        GetAlphaFromSurf(board->Picture, pointer.X - board->PicturePos.X, pointer.Y - board->PicturePos.Y) > 50) {
      TakeBoardOff(*this, *board, entryIndex, FrameNow(*this));
      // The next board, or the way through once the last is off, lies under the same spot.
      PressActed = true;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInScen_s1_5");
  }
  return true;
}
