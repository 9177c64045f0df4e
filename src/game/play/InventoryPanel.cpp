// The inventory panel: where every listed entry flies, which slots the window shows, the
// arrows and the brackets under runs of one quest.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"

using namespace play_internal;

namespace {

// The number of slots the panel window shows. The arrows, the brackets and the scrolling in
// CheckNewItemOnPanel and CheckNewSpaceOnPanel all use it.
constexpr int32_t VisibleSlots = 8;

// Counts the entries of every scene whose Group names headID. LayOut adds this count to a head
// that joined the inventory late.
int32_t CountGroupInScenes(const TGame& game, const std::string& headID) {
  int32_t count = 0;
  for (const TScene& scene : game.Scenes)
    count += static_cast<int32_t>(std::count_if(scene.Items.begin(), scene.Items.end(),
                                                [&](const TLevelItem& e) { return e.Group == headID; }));
  return count;
}

// The flash where a newly collected item lay, drawing the item's own picture.
void StartClickEffect(TGame& game, const TLevelItem& entry, plat::Tick now) {
  TZanEffectLists& effects = RequireEffects(game);
  // The flash sits at the centre of PictureCorners when there are any, else at the centre of
  // Poligon1, else at (0, 0).
  const TPoint at = !entry.PictureCorners.empty() ? PolygonCenter(entry.PictureCorners)
                    : !entry.Poligon1.empty()     ? PolygonCenter(entry.Poligon1)
                                                  : TPoint{};
  const TPoint pointer = PointerPos(game);
  // The effect's name comes from the pointer position. A second click at the same spot, within the
  // same list, uses the same name.
  const std::string name = "Click" + IntToStr(pointer.X) + "_" + IntToStr(pointer.Y);
  // at() throws for a SceneIndex outside Scenes; LayOut's callers catch and log that.
  const std::string list = "Game2_" + game.Scenes.at(static_cast<size_t>(entry.SceneIndex)).ID;
  effects.AddEffectToList(name, list, "efClickOnItem.xml", now, at.X, at.Y);
  // The scene picture is used when it is set; otherwise the panel picture is used for both
  // resources.
  const std::string& picture = entry.Picture.empty() ? entry.PictureOnPanel : entry.Picture;
  effects.SetResourceForEffectFromList(name, list, "Picture1", picture);
  effects.SetResourceForEffectFromList(name, list, "Picture2", picture);
}

bool InWindow(const TGame& game, const TLevelItem& entry) {
  return entry.Slot >= game.PanelFirstSlot && entry.Slot < game.PanelFirstSlot + VisibleSlots;
}

void ShowArrows(TGame& game) {
  const auto& items = game.Player.Items;
  // The right arrow shows while any unused head sits past the window; the left arrow shows
  // whenever the window does not start at slot 0.
  const bool more = std::any_of(items.begin(), items.end(), [&](const TLevelItem* e) {
    return !IsUsed(*e) && e->GroupHead != 0 && e->Slot >= game.PanelFirstSlot + VisibleSlots;
  });
  SetWidgetVisible(game, "WGame_TFTools_TFItems_BRight", more);
  SetWidgetVisible(game, "WGame_TFTools_TFItems_BLeft", game.PanelFirstSlot > 0);
}

// The entry after position k that decides whether k's bracket run goes on.
const TLevelItem* NextInRun(const std::vector<TLevelItem*>& items, size_t k) {
  // Skips used entries and returns the first that owns a slot or is flying visibly. It returns
  // null at the end of the list, which ends the run.
  for (size_t i = k + 1; i < items.size(); ++i) {
    const TLevelItem& e = *items[i];
    if (IsUsed(e)) continue;
    if (OwnsSlot(e) || (e.Flying != 0 && e.Visible != 0)) return &e;
  }
  return nullptr;
}

// Bracket positions go to the unused heads in the window, in list order, up to the number of
// frames. For example, three neighbours with quest "A" get Left, Center and Right, and a lone one
// gets no frame.
void SetBrackets(TGame& game) {
  const auto& items = game.Player.Items;
  size_t position = 0;
  const std::string* previous = nullptr;
  for (size_t k = 0; k < items.size() && position < game.SlotGroupFrames.size(); ++k) {
    const TLevelItem& e = *items[k];
    if (IsUsed(e) || e.GroupHead == 0 || !InWindow(game, e)) continue;
    std::string& frame = game.SlotGroupFrames[position++];
    // An entry without a quest still uses up a frame position and keeps its empty frame.
    if (e.Qwest.empty()) continue;
    const bool starts = previous == nullptr || *previous != e.Qwest;
    previous = &e.Qwest;
    // The held entry always ends its run, since it is not on the panel.
    const TLevelItem* next = &e == game.ItemInHand ? nullptr : NextInRun(items, k);
    const bool ends = next == nullptr || next->Qwest != e.Qwest;
    frame = starts ? (ends ? "" : "InventoryGroupLeft.png") : (ends ? "InventoryGroupRight.png" : "InventoryGroupCenter.png");
  }
}

// These entries keep their current flight and position: used ones, ones already flying back to
// their slot, and the held tape.
bool SkippedByLayout(const TGame& game, const TLevelItem& entry) {
  return IsUsed(entry) || entry.FlyingToSlot != 0 || (&entry == game.ItemInHand && entry.ItemsID == HeldTape);
}

// The list may grow while it is walked (a member's head joins it), so it is walked by index
// and no reference into it is kept; the entries themselves live in their scenes.
void LayOut(TGame& game, int32_t newIndex) {
  // Throws without a shell; every caller catches and logs.
  if (game.Shell == nullptr) throw std::logic_error("no shell");
  game.SlotGroupFrames.fill("");
  game.PanelLastFirstSlot = 0;
  int32_t slot = 0;
  int32_t ownersBefore = 0;  // entries before this one that are not used and own a slot
  bool laidOut = false;
  const plat::Tick now = game.Shell->FrameTime();
  for (size_t i = 0; i < game.Player.Items.size(); ++i) {
    TLevelItem& e = *game.Player.Items[i];
    // Worked out before the skip test, so a skipped owner still moves later owners one step right.
    // For example, if entry 0 is flying back, entry 1 still aims at SlotOriginX + SlotStep.
    const bool countsAsOwner = !IsUsed(e) && OwnsSlot(e);
    if (SkippedByLayout(game, e)) {
      ownersBefore += countsAsOwner ? 1 : 0;
      continue;
    }
    laidOut = true;
    e.Flying = 1;
    // A newIndex of -1 marks no new entry, and that is how the scrolling callers call this.
    const bool isNew = static_cast<int64_t>(i) == newIndex;
    if (isNew && e.GroupHead == 0) StartClickEffect(game, e, now);
    e.FlightStart = now + (isNew ? 1000 : 0);
    e.PanelShowAt = e.FlightStart + -500;  // half a second before it sets off
    // A new entry starts 1000 ms later and flies 200 + 800 + 150 = 1150 ms. Other entries fly 350
    // ms when a new entry exists and 200 ms otherwise.
    e.FlightEnd = e.FlightStart + (200 + (isNew ? 800 : 0) + (newIndex >= 0 ? 150 : 0));
    e.FlightFrom = e.PicturePos;
    // The base X moves left one step per scrolled slot, so PanelFirstSlot lands at SlotOriginX.
    TPoint to{game.SlotOriginX - game.SlotStep * game.PanelFirstSlot, game.SlotOriginY};
    if (OwnsSlot(e)) {
      // While the panel is closed and no opening slide runs, the target is lowered by the
      // closed-to-open distance.
      if (game.PanelOpen == 0 && !game.PanelOpenStart.IsSet()) to.Y += game.PanelClosedTop - game.PanelOpenTop;
      to.X += game.SlotStep * ownersBefore;
      e.Slot = slot;
      // Ends as the last laid-out slot minus 7. For example, owners in slots 0 to 9 give 2, which
      // caps PanelMoveRight.
      game.PanelLastFirstSlot = slot - (VisibleSlots - 1);
      ++slot;
      to.Y -= e.PanelPictureSize.Y / 2;
    } else if (const TLevelItem* head = FindListed(game.Player.Items, e.Group)) {
      to = {head->FlightTo.X + head->PanelPictureSize.X / 2 - game.SlotStep / 2,
            head->FlightTo.Y + head->PanelPictureSize.Y / 2 - e.PanelPictureSize.Y / 2};
    } else if (TLevelItem* found = nullptr; game.GetItemInAnySceneByID(e.Group, found, 0) >= 0 && found != nullptr) {
      // The member came before its head: the head takes its slot at once, without a flight,
      // and the layout that runs again places every entry, arrows and brackets included.
      game.Player.Items.insert(game.Player.Items.end() - 1, found);
      // The inserted head is disabled and starts with no counted members and no panel picture. Its
      // GroupSize grows by every scene entry of its group.
      found->Enable = 0;
      found->GroupCount = 0;
      found->PictureOnPanel.clear();
      found->GroupSize += CountGroupInScenes(game, found->ItemsID);
      // The layout runs again over the grown list. This pass then stops, and the head is placed at
      // its target with no flight.
      LayOut(game, newIndex);
      found->Flying = 0;
      found->PicturePos = found->FlightTo;
      return;
    }
    // ShiftOnPanel is added to both axes, and X centres the picture in its slot's step.
    to.X += e.ShiftOnPanel.X - e.PanelPictureSize.X / 2 + game.SlotStep / 2;
    to.Y += e.ShiftOnPanel.Y;
    e.FlightTo = to;
    ownersBefore += countsAsOwner ? 1 : 0;
  }
  // When no entry was laid out, an open panel closes.
  if (!laidOut && game.PanelOpen != 0) game.CloseItems(now, false);
  ShowArrows(game);
  SetBrackets(game);
}

}  // namespace

void TGame::MoveItemToPanel(int32_t sceneIndex, int32_t entryIndex, bool relayout) {
  try {
    TScene& scene = Scenes.at(static_cast<size_t>(sceneIndex));
    TLevelItem& entry = scene.Items.at(static_cast<size_t>(entryIndex));
    // The inventory holds a pointer to the scene's own entry; nothing is copied.
    Player.Items.push_back(&entry);
    entry.ArrivalPending = 1;
    // The scene's effect for this entry is named "<index>_<Eff>" in the list "Game1_<scene ID>".
    if (entry.DrawEffect != 0) DeleteEffectIfPresent(*this, IntToStr(entryIndex) + "_" + entry.Eff, "Game1_" + scene.ID);
    // Inside a mini-game, or with relayout false, the entry is listed but nothing is laid out yet.
    if (State != game_state::MiniGame && relayout) CheckPlayerItemsCount(static_cast<int32_t>(Player.Items.size()) - 1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MoveItemToPanel(" + IntToStr(sceneIndex) + ", " + IntToStr(entryIndex) + ")");
  }
}

void TGame::CheckPlayerItemsCount(int32_t newIndex) {
  try {
    LayOut(*this, newIndex);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckPlayerItemsCount");
  }
}

// Scrolls the window so the slot of the last entry, or of its head, is in view. For example,
// window 0 and slot 9 give first slot 9 - 7 = 2; window 3 and slot 1 give first slot 1.
void TGame::CheckNewItemOnPanel() {
  try {
    if (Player.Items.empty()) return;
    TLevelItem& last = *Player.Items.back();
    // An entry with a slot of its own keeps that slot in view.
    TLevelItem* owner = OwnsSlot(last) ? &last : FindListed(Player.Items, last.Group);
    if (owner == nullptr) return;
    last.Slot = owner->Slot;
    const int32_t first = PanelFirstSlot;
    if (owner->Slot < PanelFirstSlot) {
      PanelFirstSlot = owner->Slot;
    } else if (PanelFirstSlot + VisibleSlots - 1 < owner->Slot) {
      PanelFirstSlot = owner->Slot - (VisibleSlots - 1);
    }
    // When the window did not move, the flights LayOut already set are left alone.
    if (PanelFirstSlot == first) return;
    LayOut(*this, -1);
    const plat::Tick now(FrameNow(*this));
    // Entries before the owner get a quick 300 ms move. The owner and the entries after it keep
    // LayOut's timing, apart from the last entry.
    for (TLevelItem* e : Player.Items) {
      if (e == owner) break;
      e->FlightStart = now;
      e->FlightEnd = now + 300;
    }
    last.FlightStart = now;
    // The new entry's flight ends 1000 ms after the owner's flight starts.
    last.FlightEnd = owner->FlightStart + 1000;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckNewItemOnPanel");
  }
}

// Pulls the window back toward slot 0 when the last unused head is inside it. For example, head
// slot 12 and window 6 give 12 - 6 = 6 < 8, so the window moves to 12 - 8 = 4.
void TGame::CheckNewSpaceOnPanel() {
  try {
    if (PanelFirstSlot == 0) return;
    const auto head = std::find_if(Player.Items.rbegin(), Player.Items.rend(),
                                   [](const TLevelItem* e) { return !IsUsed(*e) && e->GroupHead != 0; });
    if (head == Player.Items.rend()) return;
    // 8, not 7: the item about to be consumed frees the slot after the window.
    if ((*head)->Slot - PanelFirstSlot < VisibleSlots) PanelFirstSlot = std::max(0, (*head)->Slot - VisibleSlots);
    // The layout runs even when the window stays, and every entry then moves in 300 ms.
    LayOut(*this, -1);
    const plat::Tick now(FrameNow(*this));
    for (TLevelItem* e : Player.Items) {
      e->FlightStart = now;
      e->FlightEnd = now + 300;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckNewSpaceOnPanel");
  }
}

void TGame::PanelMoveLeft() {
  try {
    // Scrolling is ignored while something is held. Otherwise the layout runs even at the edge,
    // where the window does not move.
    if (ItemInHand != nullptr) return;
    if (PanelFirstSlot > 0) --PanelFirstSlot;
    LayOut(*this, -1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.PanelMoveLeft");
  }
}

void TGame::PanelMoveRight() {
  try {
    if (ItemInHand != nullptr) return;
    // PanelLastFirstSlot comes from the last layout, so scrolling right stops once the last owner
    // is in view.
    if (PanelFirstSlot < PanelLastFirstSlot) ++PanelFirstSlot;
    LayOut(*this, -1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.PanelMoveRight");
  }
}

// Rebuilds the head's group from scratch. GroupSize counts, and GroupParts lists as (scene, entry)
// pairs, every entry in any scene whose Group is the head's ItemsID.
void TGame::SolveGroupNForItem(TLevelItem* head) {
  constexpr const char* error = "TGame.SolveGroupNForItem";
  if (head == nullptr) {
    LogEngine().AddError(error);
    return;
  }
  head->GroupCount = 0;
  head->GroupSize = 0;
  head->GroupParts.clear();
  try {
    for (size_t i = 0; i < Scenes.size(); ++i) {
      const TLevelItems& items = Scenes[i].Items;
      for (size_t j = 0; j < items.size(); ++j) {
        if (items[j].Group != head->ItemsID) continue;
        ++head->GroupSize;
        head->GroupParts.push_back({static_cast<int32_t>(i), static_cast<int32_t>(j)});
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError(error);
  }
}

// True for an exact match, or when name equals any ";"-separated piece. For example, "a;b" matches
// "b", and "a;;b" matches an empty name. A list without ";" matches only by equality.
bool TGame::CompareItem(std::string_view name, std::string_view list) {
  if (list == name) return true;
  if (list.find(';') == std::string_view::npos) return false;
  // Every piece ends at a ";"; a list without a closing one ends at its last character.
  while (!list.empty()) {
    const size_t end = list.find(';');
    if (list.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}
