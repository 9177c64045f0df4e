// The item locks: clicks inside the close-ups of kinds 8 to 13. A lock first hands out its quest
// items and later takes back the completed one; each lock's items, caption zone and hot area
// are data below, the give and use steps one routine each.
#include <array>
#include <exception>
#include <span>
#include <string>

#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/ClickDispatchInternal.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/CloseUpInternal.h"
#include "game/story/QuestInternal.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace quest_internal;

namespace {

// Each quest item marked HoldsPanel, and the card taken from the bag, pushes a hold ending this
// many milliseconds after it lands onto PanelHolds.
constexpr uint32_t PanelHoldMs = 1400;
// When the panel is already open, Give moves PanelKeepOpenUntil this far ahead instead of opening
// the panel again.
constexpr uint32_t PanelKeepOpenMs = 2000;
// Where a used-up item's picture is parked: the item stays in the list but is drawn off the
// screen.
constexpr TPoint UsedItemPos{1000, 1000};

// One item a lock hands out, named by its entry ID in the lock's own scene.
struct TQuestItem {
  const char* ID;
  bool HoldsPanel;  // keeps the inventory panel open a while after it lands
};

// What one lock hands out: its quest items in order, from the lock's scene.
struct TGiveRule {
  const char* Scene;
  // Give reads this span front to back and tests only its first item to decide whether the lock
  // has already given.
  std::span<const TQuestItem> Items;
  bool FromPointer;  // the items fly from the click
  const char* CaptionZone;  // second name of the zone whose caption announces them
};

// The item tables. Garments is also the list CheckManeken walks to see whether all four garments
// are used.
constexpr TQuestItem BoxKey[] = {{"Item_S0_KeyQuest", true}};
constexpr TQuestItem BagNumbers[] = {{"Item_S3_4_NumbersQuest", true}};
constexpr TQuestItem PultItems[] = {{"Item_S3_10_CodeQuest", false}, {"Item_S3_10_ManekenQuest", true}};
constexpr TQuestItem Garments[] = {{"Item_S3_6_SkirtQuest", false},
                                   {"Item_S3_6_KurtkaQuest", true},
                                   {"Item_S3_6_BagQuest", true},
                                   {"Item_S3_6_HatQuest", true}};
constexpr TQuestItem SafePhoto[] = {{"Item_S3_8_FotoQuest", false}};

// Only the box and the bag send their items flying from the pointer. The other locks leave each
// entry's PicturePos as it is.
constexpr TGiveRule BoxGive{"s0_2", BoxKey, true, "Zone_S0_ForKey"};
constexpr TGiveRule BagGive{"s3_4", BagNumbers, true, "Zone_S3_4_ForNumbers"};
constexpr TGiveRule PultGive{"s3_10", PultItems, false, "Zone_S3_10_ForCode"};
constexpr TGiveRule ManekenGive{"s3_6", Garments, false, "Zone_S3_6_ForSkirt"};
constexpr TGiveRule SafeGive{"s3_8_2", SafePhoto, false, "Zone_S3_8_ForFoto"};

// A garment put on the mannequin: the flag that shows it, its sparkle (relative to the
// close-up's corner) drawn with the garment's picture, and the small entry of s3_6.
struct TGarment {
  const char* ItemID;
  // A pointer to a TGame member: PutOnGarment sets game.*Flag to 1 so the mannequin shows the
  // garment.
  uint8_t TGame::*Flag;
  const char* Sparkle;
  TPoint SparklePos;
  const char* Picture;
  const char* SmallEntry;
};

// MouseDownInLock12 compares the held item against ItemID row by row and acts on the first match.
constexpr std::array<TGarment, 4> GarmentRows = {{
    {"Item_S3_6_SkirtQuest", &TGame::Item_s3_6_SkirtVisible, "Sparkle_Skirt", {190, 405}, "s3_6_Skirt_big.png",
     "Pict_S3_6_Skirt_small"},
    {"Item_S3_6_KurtkaQuest", &TGame::Item_s3_6_KurtkaVisible, "Sparkle_Kurtka", {186, 250}, "s3_6_Kurtka_big.png",
     "Pict_S3_6_Kurtka_small"},
    {"Item_S3_6_BagQuest", &TGame::Item_s3_6_BagVisible, "Sparkle_Bag", {201, 269}, "s3_6_Bag_big.png",
     "Pict_S3_6_Bag_small"},
    {"Item_S3_6_HatQuest", &TGame::Item_s3_6_HatVisible, "Sparkle_Hat", {194, 53}, "s3_6_Hat_big.png",
     "Pict_S3_6_Hat_small"},
}};

// Also lists the glove and scarf entries, which GarmentRows never shows. CheckManeken hides all
// six once the mannequin is dressed.
constexpr std::array<const char*, 6> ManekenSmallEntries = {"Pict_S3_6_Skirt_small", "Pict_S3_6_Glove_small",
                                                            "Pict_S3_6_Kurtka_small", "Pict_S3_6_Bag_small",
                                                            "Pict_S3_6_Hat_small", "Pict_S3_6_Sharf_small"};

// The control panel's code display, picture n at index n - 1.
constexpr std::array<const char*, 7> PultDigits = {
    "s3_10_NumbersOnPult1.png", "s3_10_NumbersOnPult2.png", "s3_10_NumbersOnPult3.png", "s3_10_NumbersOnPult4.png",
    "s3_10_NumbersOnPult5.png", "s3_10_NumbersOnPult6.png", "s3_10_NumbersOnPult7.png"};

// A rectangle relative to the close-up's corner, edges included.
bool InCloseUp(const TGame& game, TPoint p, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The offsets are added to the close-up's top-left corner. With the corner at (100, 50), the
  // mannequin's (99, 31)-(283, 492) becomes (199, 81)-(383, 542) on the screen.
  const TRect& r = game.CloseUpRect;
  return PointInRect({r.Left + left, r.Top + top, r.Left + right, r.Top + bottom}, p);
}

// Hands the lock's quest items out; false, changing nothing, when the inventory already
// holds the first of them.
bool Give(TGame& game, const TGiveRule& rule, plat::Tick now) {
  // Only the first item is checked. For the control panel, a listed code item therefore also keeps
  // the mannequin item from being handed out.
  if (Listed(game, rule.Items.front().ID) != nullptr) return false;
  // An open panel is kept open longer; a closed one is opened so the items can be seen arriving.
  if (game.PanelOpen != 0) {
    game.PanelKeepOpenUntil = now + PanelKeepOpenMs;
  } else {
    game.OpenItems(now);
  }
  for (const TQuestItem& item : rule.Items) {
    // The entry comes from the rule's scene, which need not be the scene currently shown.
    TLevelItem& entry = RequireEntry(game, rule.Scene, item.ID);
    if (rule.FromPointer) entry.PicturePos = PointerPos(game);
    entry.Visible = 1;
    // The entry's own scene: an index into the current scene would name another entry.
    game.MoveItemToPanel(entry.SceneIndex, entry.EntryIndex, true);
    if (item.HoldsPanel) game.PanelHolds.push_back(now + PanelHoldMs);
    entry.Enable = 0;
    game.RunItemsScripts(entry.SceneIndex, entry.EntryIndex);
    // The inventory move, scripts and group check run per item, in table order. The sound and
    // count announcement follow once for the whole batch.
    game.SolveGroupNForItem(&entry);
  }
  PlaySoundAt(game, "NewQuest", FullVolume, now);
  // The caption zone is looked up with mode 2. Its caption's strings object and key go to
  // CheckAddItemsCount together with the number of items handed out, for example 4 for the
  // garments.
  const TLevelItem& zone = RequireEntry(game, rule.Scene, rule.CaptionZone, 2);
  game.CheckAddItemsCount(zone.CaptionID.ObjectName, zone.CaptionID.Key, static_cast<int32_t>(rule.Items.size()));
  return true;
}

// False when the hand is empty, so callers can test an ID without a null check of their own.
bool Holding(const TGame& game, const char* id) { return game.ItemInHand != nullptr && game.ItemInHand->ItemsID == id; }

// The held item is used up: it stays listed as used, out of sight.
void UseHeldItem(TGame& game) {
  // Needs a held item: each caller reaches this only after Holding returned true. After this the
  // hand is empty, so a second click starts from the give branch.
  TLevelItem& item = *game.ItemInHand;
  item.Kind = UsedKind;
  item.PicturePos = UsedItemPos;
  game.ItemInHand = nullptr;
}

void SavePlayer(TGame& game) { RequireShell(game).SavePlayer("", false); }

// The card in the opened bag goes to the panel. The bag's sparkles and the bag entry are then
// switched off, the way on in s3_14 lights up, and the close-up closes a second later.
void TakeCard(TGame& game, TLevelItem& card, plat::Tick now) {
  card.Visible = 1;
  game.MoveItemToPanel(card.SceneIndex, card.EntryIndex, true);
  game.PanelHolds.push_back(now + PanelHoldMs);
  card.Enable = 0;
  card.OnPanel = 1;
  game.RunItemsScripts(card.SceneIndex, card.EntryIndex);
  PlaySoundAt(game, "NewQuest", FullVolume, now);
  game.SolveGroupNForItem(&card);
  game.Item_S3_Key13_1InBagVisible = 0;
  game.DeleteEffectInLock9();
  game.CloseUpAutoCloseAt = now + 1000;
  game.SetZoneStarsEffect("s3_4", "Pict_S3_4_Bag", false, 0);
  // The emptied bag cannot be opened again.
  RequireEntry(game, "s3_4", "Pict_S3_4_Bag").Enable = 0;
  game.SetZoneStarsEffect("s3_14", "s3_14-s3_14_1", true, 0);
}

// Left half: from 25 px inside the close-up's left edge to screen x 400. Right half: from x 400 to
// the close-up's right edge. The page stays between 1 and LastBookPage. At page 1 a left click
// changes nothing.
void TurnPages(TGame& game, TPoint p) {
  const TRect& r = game.CloseUpRect;
  int32_t& page = game.Item_S3_8_Books_Page;
  const int32_t volume = SoundOptionVolume(game);
  const plat::Tick now = FrameNow(game);
  // Both halves share x = 400, where a click turns back and then forward again.
  if (page > 1 && PointInRect({r.Left + 25, r.Top + 25, 400, r.Bottom - 25}, p)) {
    --page;
    PlaySoundAt(game, "Click", volume, now);
  }
  if (page < TGame::LastBookPage && PointInRect({400, r.Top + 25, r.Right, r.Bottom - 25}, p)) {
    ++page;
    PlaySoundAt(game, "Click", volume, now);
  }
}

// Only reached once the code has opened the pages. The stone sound is due 2500 ms ahead, while the
// close-up closes after 2000 ms.
void LayTattoo(TGame& game, plat::Tick now) {
  UseHeldItem(game);
  game.Item_S3_8_Books_Tattoo_Complete = 1;
  game.SetZoneStarsEffect("s3_8_2", "Pict_S3_8_ForCode", false, 0);
  TLevelItem& lid = RequireEntry(game, "s3_8_2", "Pict_S3_8_ForCode");
  lid.Enable = 0;
  lid.Visible = 0;
  const TLevelItem& zone = RequireEntry(game, "s3_8_2", "Zone_S3_8_ForTattoo", 2);
  game.RunItemsScripts(zone.SceneIndex, zone.EntryIndex);
  PlaySoundAt(game, "Quest_PlaceItem1", FullVolume, now);
  PlaySoundAt(game, "OpenMoveStone", SoundOptionVolume(game), now + 2500);
  game.CloseUpAutoCloseAt = now + 2000;
  game.CheckPlayerItemsCount(-1);
  game.DeleteEffectInLock10();
  game.AddBookPages("24");
}

// The code runs on the panel: handles, display and door all toggle at 4000 ms, when the close-up
// also closes. In the meantime DrawNumbersIn_s2_10Pult counts the display down.
void ApplyPultCode(TGame& game, plat::Tick now) {
  UseHeldItem(game);
  game.SetZoneStarsEffect("s3_10", "Pict_S3_10_Pult", false, 0);
  game.SetZoneStarsEffect("s3_10", "s3_10-s3_10_1", true, 0);
  RequireEntry(game, "s3_10", "Pict_S3_10_Pult").Enable = 0;
  for (const char* id : {"Pict_s3_10_HandleUp", "Pict_s3_10_HandleDown", "Pict_S3_10_NumbersOnPult"})
    RequireEntry(game, "s3_10", id).VisibleToggleAt = (now + 4000);
  TLevelItem& door = RequireEntry(game, "s3_10", "s3_10-s3_10_1");
  door.Enable = 1;
  door.VisibleToggleAt = (now + 4000);
  game.DeleteEffectInLock11();
  game.CloseUpAutoCloseAt = now + 4000;
  const int32_t volume = SoundOptionVolume(game);
  // i = 1 to 7 gives clicks at now + 1300, 1600, and so on up to 3100 ms, one for each display
  // picture.
  for (uint32_t i = 1; i <= 7; ++i) PlaySoundAt(game, "Click", volume, now + 1000 + 300 * i);
}

// The flag is set before CreateManekenLockSurface, so the rebuilt surface shows the garment.
// UseHeldItem runs before CheckManeken, so this garment already counts as used.
void PutOnGarment(TGame& game, const TGarment& garment, plat::Tick now) {
  game.*garment.Flag = 1;
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  const TRect& r = game.CloseUpRect;
  // The sparkle goes into list Game2_s3_6 at the garment's offset from the close-up corner, and
  // its Picture resource becomes the garment's big picture.
  effects.AddEffectToList(garment.Sparkle, "Game2_s3_6", "efPlaceObjectQuest.xml", now, r.Left + garment.SparklePos.X,
                          r.Top + garment.SparklePos.Y);
  effects.SetResourceForEffectFromList(garment.Sparkle, "Game2_s3_6", "Picture", garment.Picture);
  RequireEntry(game, "s3_6", garment.SmallEntry).Visible = 1;
  UseHeldItem(game);
  game.CheckPlayerItemsCount(-1);
  game.CreateManekenLockSurface();
  game.CheckManeken();
}

// The letter grid of the safe on the screen: the first cell, columns outer and rows inner,
// whose rectangle (edges included) holds the point flips; false when the point lies outside.
bool ToggleSafeCell(TGame& game, TPoint p) {
  const TPoint o = game.SafeOrigin;
  const TPoint step = game.SafeStep;
  // The outer rectangle spans SafeColumns by SafeRows steps from SafeOrigin; a point outside it
  // leaves every cell unchanged.
  if (!PointInRect({o.X, o.Y, o.X + game.SafeColumns * step.X, o.Y + game.SafeRows * step.Y}, p)) return false;
  for (size_t c = 0; c < game.SafeCells.size(); ++c) {
    for (size_t r = 0; r < game.SafeCells[c].size(); ++r) {
      const int32_t x = o.X + static_cast<int32_t>(c) * step.X;
      const int32_t y = o.Y + static_cast<int32_t>(r) * step.Y;
      if (!PointInRect({x, y, x + step.X, y + step.Y}, p)) continue;
      TSafeCell& cell = game.SafeCells[c][r];
      cell.Lit = !cell.Lit;
      return true;
    }
  }
  // A point inside the outer rectangle that matched no cell still returns true. The click then
  // stops in MouseDownInLock13 and never reaches the photo zone.
  return true;
}

// The photo goes up, the safe's surface is rebuilt with it, and a message from RSGameConstants key
// Game3_4 is queued for one second later.
void PlacePhoto(TGame& game, plat::Tick now) {
  game.Item_s3_8_FotoVisible = 1;
  UseHeldItem(game);
  game.CreateSafeLockSurface();
  game.CheckPlayerItemsCount(-1);
  TDelayedCaption message;
  message.DueAt = now + 1000;
  message.Text = Utf8ToUtf16(click_internal::TableText(game, "RSGameConstants", "Game3_4"));
  message.Kind = 11;  // the message window in its second mode
  game.DelayedCaptions.push_back(std::move(message));
}

}  // namespace

// The hot area is a fixed screen rectangle, not relative to the close-up. With an empty hand the
// key is handed out once; holding the key opens the panel, and the close-up closes after 4 s.
void TGame::MouseDownInLock8() {
  try {
    if (!PointInRect({450, 230, 520, 290}, PointerPos(*this))) return;
    const plat::Tick now = FrameNow(*this);
    if (ItemInHand == nullptr) {
      if (!Give(*this, BoxGive, now)) return;
      TLevelItem& panel = RequireEntry(*this, "s0_2", "Pict_S0_Panel");
      panel.ZoneStar = 0;
      click_internal::DeleteSparkles(*this, panel);
      DeleteEffectInLock8();
      SavePlayer(*this);
      return;
    }
    if (!Holding(*this, "Item_S0_KeyQuest")) return;
    const std::string list = closeup::EffectList(*this, "TGame.MouseDownInLock8");
    // The hook effect is added only when closeup::EffectList returns a name; the sounds and the
    // opening happen either way.
    if (!list.empty())
      play_internal::RequireEffects(*this).AddEffectToList("efs0_2_Hook.xml", list, "efs0_2_Hook.xml", now, -1, -21);
    const int32_t volume = SoundOptionVolume(*this);
    PlaySoundAt(*this, "Quest0_AplayKey.ogg", volume, now + 1000);
    PlaySoundAt(*this, "Quest0_OpenPanel.ogg", volume, now + 2500);
    UseHeldItem(*this);
    TLevelItem& panel = RequireEntry(*this, "s0_2", "Pict_S0_Panel");
    click_internal::DeleteSparkles(*this, panel);
    panel.Enable = 0;
    panel.Visible = 0;
    // The open panel is toggled in 100 ms later, after the closed panel has been disabled and
    // hidden.
    RequireEntry(*this, "s0_2", "Pict_S0_Panel_open").VisibleToggleAt = (now + 100);
    SavePlayer(*this);
    DeleteEffectInLock8();
    CloseUpAutoCloseAt = now + 4000;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInLock8");
  }
}

// The card inside the bag is tested first, before the numbers zone. Once the numbers are used the
// zone's polygon is emptied, so later clicks can only reach the card.
void TGame::MouseDownInLock9() {
  try {
    const TPoint p = PointerPos(*this);
    const plat::Tick now = FrameNow(*this);
    if (Item_S3_Key13_1InBagVisible != 0) {
      TLevelItem& card = RequireEntry(*this, "s3_4", "Item_S3_Key13_1");
      if (PointInPolygon(card.PictureCorners, p)) {
        TakeCard(*this, card, now);
        return;
      }
    }
    TLevelItem& zone = RequireEntry(*this, "s3_4", "Zone_S3_4_ForNumbers", 2);
    if (!PointInPolygon(zone.Poligon1, p)) return;
    if (ItemInHand == nullptr) {
      if (!Give(*this, BagGive, now)) return;
      SetZoneStarsEffect("s3_4", "Zone_S3_4_ForNumbers", false, 0);
      DeleteEffectInLock9();
      SetZoneStarsEffect("s3_4", "Pict_S3_4_Bag", false, 0);
      return;
    }
    if (!Holding(*this, "Item_S3_4_NumbersQuest")) return;
    PlaySoundAt(*this, "Quest0_AplayKey.ogg", SoundOptionVolume(*this), now + 10);
    UseHeldItem(*this);
    SetZoneStarsEffect("s3_4", "Zone_S3_4_ForNumbers", false, 0);
    DeleteEffectInLock9();
    zone.Visible = 0;
    zone.Enable = 0;
    // With an empty polygon the test above fails on every later click, so the zone can never give
    // or take again.
    zone.Poligon1.clear();
    Item_S3_Key13_1InBagVisible = 1;
    CloseUpPicture = "s3_4_BagBigOpen.png";
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInLock9");
  }
}

// The click must fall 25 px or more inside the close-up. There are three phases: turning pages by
// hand, then the code item that completes the pages, then the tattoo.
void TGame::MouseDownInLock10() {
  try {
    const TPoint p = PointerPos(*this);
    const TRect& r = CloseUpRect;
    if (!PointInRect({r.Left + 25, r.Top + 25, r.Right - 25, r.Bottom - 25}, p)) return;
    const plat::Tick now = FrameNow(*this);
    if (Item_S3_8_Books_Pages_Complete != 0) {
      if (Holding(*this, "Item_S3_TattooQuest")) LayTattoo(*this, now);
      return;
    }
    if (ItemInHand == nullptr) {
      TurnPages(*this, p);
      return;
    }
    if (!Holding(*this, "Item_S3_8_CodeQuest")) return;
    PlaySoundAt(*this, "TurnPage.ogg", SoundOptionVolume(*this), now + 10);
    UseHeldItem(*this);
    // Using the code jumps straight to page 189 and marks the pages complete, which sends later
    // clicks to the tattoo branch.
    Item_S3_8_Books_Page = 189;
    Item_S3_8_Books_Pages_Complete = 1;
    SetZoneStarsEffect("s3_8_2", "Pict_S3_8_ForCode", false, 0);
    DeleteEffectInLock10();
    CheckPlayerItemsCount(-1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInLock10");
  }
}

// Items are given only while CloseUpPultSparkles is set; clearing it afterwards stops a second
// give. The code item is used through ApplyPultCode.
void TGame::MouseDownInLock11() {
  try {
    const TRect& r = CloseUpRect;
    if (!PointInRect({r.Left + 10, r.Top + 10, r.Right - 10, r.Bottom - 10}, PointerPos(*this))) return;
    const plat::Tick now = FrameNow(*this);
    if (ItemInHand == nullptr) {
      if (CloseUpPultSparkles == 0 || !Give(*this, PultGive, now)) return;
      DeleteEffectInLock11();
      SetZoneStarsEffect("s3_10", "Pict_S3_10_Pult", false, 0);
      CloseUpPultSparkles = 0;
      return;
    }
    if (Holding(*this, "Item_S3_10_CodeQuest")) ApplyPultCode(*this, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInLock11");
  }
}

// With a held item, only a garment from GarmentRows does anything. With an empty hand, the
// garments are handed out only while CloseUpSparkles is set.
void TGame::MouseDownInLock12() {
  try {
    if (!InCloseUp(*this, PointerPos(*this), 99, 31, 283, 492)) return;
    const plat::Tick now = FrameNow(*this);
    if (ItemInHand != nullptr) {
      for (const TGarment& garment : GarmentRows) {
        if (!Holding(*this, garment.ItemID)) continue;
        PutOnGarment(*this, garment, now);
        return;
      }
      return;
    }
    if (CloseUpSparkles == 0 || !Give(*this, ManekenGive, now)) return;
    DeleteEffectInLock12();
    SetZoneStarsEffect("s3_6", "Pict_S3_6_Maneken", false, 0);
    CloseUpSparkles = 0;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInLock12");
  }
}

// Returns at the first garment that is not yet used, so the dressing finishes only after the
// fourth garment is put on, whatever the order.
void TGame::CheckManeken() {
  try {
    for (const TQuestItem& garment : Garments)
      if (RequireEntry(*this, "s3_6", garment.ID).Kind != UsedKind) return;
    const plat::Tick now = FrameNow(*this);
    DeleteEffectInLock12();
    CloseUpAutoCloseAt = now + 1000;
    TLevelItem& maneken = RequireEntry(*this, "s3_6", "Pict_S3_6_Maneken");
    maneken.Enable = 0;
    maneken.Visible = 0;
    // The dressed mannequin shows up as an item to collect.
    TLevelItem& dressed = RequireEntry(*this, "s3_6", "Item_S3_10_Maneken");
    dressed.Enable = 1;
    // Hidden now, with a visibility toggle due 10 ms later, after the bare mannequin has been
    // disabled and hidden.
    dressed.Visible = 0;
    dressed.VisibleToggleAt = (now + 10);
    for (const char* id : ManekenSmallEntries) RequireEntry(*this, "s3_6", id).Visible = 0;
    // The dressed mannequin opens the leg zone in s3_10, which gets its stars.
    RequireEntry(*this, "s3_10", "Zone_S3_10_Leg", 2).Enable = 1;
    SetZoneStarsEffect("s3_10", "Zone_S3_10_Leg", true, 0);
  } catch (const std::exception&) {
    LogEngine().AddError("CheckManeken");
  }
}

// While the grid is live, a click on it flips a cell and checks the safe. Otherwise the photo zone
// at (58, 192)-(179, 338) handles giving and placing the photo.
void TGame::MouseDownInLock13() {
  try {
    const TPoint p = PointerPos(*this);
    // The grid is live only with the photo up, the door still closed, and neither the wrong-code
    // nor the solved timer running.
    const bool gridLive = Item_s3_8_FotoVisible != 0 && Item_s3_8_DoorOpenVisible == 0 && !SafeWrongAt.IsSet() &&
                          !SafeSolvedAt.IsSet();
    if (gridLive && ToggleSafeCell(*this, p)) {
      CheckSafeComplete();
      return;
    }
    if (!InCloseUp(*this, p, 58, 192, 179, 338)) return;
    const plat::Tick now = FrameNow(*this);
    if (ItemInHand != nullptr) {
      if (Holding(*this, "Item_S3_8_FotoQuest")) PlacePhoto(*this, now);
      return;
    }
    if (CloseUpSparkles == 0 || !Give(*this, SafeGive, now)) return;
    SetZoneStarsEffect("s3_8_2", "Pict_S3_8_Safe", false, 0);
    DeleteEffectInLock13();
    // Handing out the photo moves the stars to the panel of s3_3.
    SetZoneStarsEffect("s3_3", "Item_S3_3_PanelLayer-1", true, 0);
    SetZoneStarsEffect("s3_3", "Item_S3_3_Panel", true, 0);
    CloseUpSparkles = 0;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInLock13");
  }
}

// Picks the display picture from the time left. With remaining 2500 ms, step = 2000 / 300 = 6 and
// picture 1 is drawn. With 800 ms, step = 1 and picture 6 is drawn. From 2600 ms upward the step
// is 7 or more, so nothing is drawn.
void TGame::DrawNumbersIn_s2_10Pult(const std::string& surface) {
  try {
    // Unsigned on purpose: past the auto-close, or before 500 ms remain, the step count is huge.
    const auto remaining = static_cast<uint32_t>(plat::TimeSince(CloseUpAutoCloseAt.At(), FrameNow(*this)));
    const uint32_t step = (remaining - 500) / 300;
    const char* picture = step < 7 ? PultDigits[6 - step] : nullptr;
    // Below 500 ms the subtraction wraps and gives no picture, so the last picture is set here
    // directly and stays until the close-up closes.
    if (remaining < 500) picture = PultDigits[6];
    if (picture == nullptr) return;
    closeup::RequireSurfaces(*this).Draw(picture, surface, CloseUpRect.Left + 36, CloseUpRect.Top + 33, 255, 0, 0,
                                         nullptr, true, 1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawNumbersIn_s2_10Pult(" + surface + ")");
  }
}
