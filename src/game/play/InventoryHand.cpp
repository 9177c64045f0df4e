// Taking an item from the inventory panel into the hand and giving it back.
#include <algorithm>
#include <exception>
#include <string>

#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"

using namespace play_internal;

namespace {

// True when any inventory entry carries this ItemsID; the folder's quest entry opens only while
// this returns true for "Item_S1_Papka".
bool Listed(const TGame& game, const std::string& id) {
  return std::any_of(game.Player.Items.begin(), game.Player.Items.end(),
                     [&](const TLevelItem* e) { return e->ItemsID == id; });
}

// True while any entry of the group headed by headID is still flying, so the head is not taken
// until its members have landed.
bool MemberFlyingTo(const TGame& game, const std::string& headID) {
  return std::any_of(game.Player.Items.begin(), game.Player.Items.end(),
                     [&](const TLevelItem* e) { return e->Group == headID && e->Flying != 0; });
}

// An entry can be picked up only when it is at rest, not used, owns a slot, lies in the eight-slot
// window and the pointer is inside its panel picture. For example, with PanelFirstSlot 3 only
// slots 3 to 10 qualify.
bool Candidate(const TGame& game, const TLevelItem& e, TPoint pointer) {
  if (e.Flying != 0 || IsUsed(e) || !OwnsSlot(e)) return false;
  if (e.Slot < game.PanelFirstSlot || e.Slot >= game.PanelFirstSlot + 8) return false;
  // The rectangle's right and bottom edges are the picture position plus PanelPictureSize.
  const TRect picture{e.PicturePos.X, e.PicturePos.Y, e.PicturePos.X + e.PanelPictureSize.X,
                      e.PicturePos.Y + e.PanelPictureSize.Y};
  return PointInRect(picture, pointer);
}

// The well's hint when the lantern is taken by the well.
void ShowWellCaption(TGame& game) {
  TLevelItem* zone = nullptr;
  // A negative result or a null zone both mean the well zone is not in this scene, and no caption
  // is shown.
  if (game.GetItemInScene(game.CurrentScene, "Zone_S1_Well1", zone, 2) < 0 || zone == nullptr) return;
  // Checked because front() on an empty script list would be undefined.
  if (zone->Scripts.empty()) return;
  game.ShowCaption(Utf16ToUtf8(zone->Scripts.front().CaptionText), 400, 0, 5000, 1, 350, true, "");
}

void TakeIntoHand(TGame& game, TLevelItem& e, TPoint pointer) {
  game.ItemInHand = &e;
  DeletePanelEffect(game, e);
  // Half the panel picture size, so the picture stays centred on the pointer while held.
  game.ItemInHandOffsetX = e.PanelPictureSize.X / 2;
  game.ItemInHandOffsetY = e.PanelPictureSize.Y / 2;
  // HomePos is saved before PicturePos moves; ReturnItemToPanel flies the entry back to it.
  e.HomePos = e.PicturePos;
  if (e.ItemsID == "Item_S1_FonarQuest" && CurrentSceneID(game) == "s1_5") ShowWellCaption(game);
  PlaySoundEvent(game, "ItemTake");
  e.PicturePos = {pointer.X - game.ItemInHandOffsetX, pointer.Y - game.ItemInHandOffsetY};
  e.FollowsPanel = 0;
}

}  // namespace

void TGame::ReturnItemToPanel(const std::string& name) {
  try {
    TLevelItem* held = ItemInHand;
    // Nothing happens with an empty hand, or when the held tape is invisible; in that case the
    // tape stays in the hand.
    if (held == nullptr || (held->ItemsID == HeldTape && held->Visible == 0)) return;
    const plat::Tick now = FrameNow(*this);
    // The entry flies back to where it was taken from, over 500 ms.
    StartFlight(*held, held->HomePos, now, 500);
    held->FlyingToSlot = 1;
    held->ArrivalPending = 1;
    if (State == game_state::MiniGame && name != "pzChangeItem") {
      // The entry goes back to the hidden-object scene it was taken from. It is the entry that
      // leaves the inventory, wherever it stands in it: the last element may be another one.
      const auto at = std::find(Player.Items.rbegin(), Player.Items.rend(), held);
      // std::next(at).base() turns the reverse iterator into a forward one that points at the same
      // element, so erase removes exactly the held entry.
      if (at != Player.Items.rend()) Player.Items.erase(std::next(at).base());
      held->Enable = 1;
    } else {
      // A closed panel opens first. The hold added next keeps it open until 1100 ms from now,
      // after which TickHolds may close it.
      if (PanelOpen == 0) OpenItems(now);
      PanelHolds.push_back(now + 1100);
    }
    ItemInHand = nullptr;
    if (State == game_state::MiniGame) SetWidgetProperty(*this, "WGame_TFGlassesSmall_BTakeOnGlasses", "Enabled", "True");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ReturnItemToPanel(" + name + ")");
  }
}

// A press while an entry is held returns that entry. Otherwise the first entry in list order that
// passes Candidate decides the press, and no later entry is tried.
void TGame::MouseDownOnInventory() {
  try {
    if (ItemInHand != nullptr) {
      ReturnItemToPanel("");
      PressActed = true;
      return;
    }
    const TPoint pointer = PointerPos(*this);
    for (size_t i = 0; i < Player.Items.size(); ++i) {
      TLevelItem& e = *Player.Items[i];
      if (!Candidate(*this, e, pointer) || MemberFlyingTo(*this, e.ItemsID)) continue;
      if (e.ItemsID == "Item_S1_PapkaQuest") {
        // Without the folder listed, the quest entry ignores the press, and the search ends here
        // as well.
        if (!Listed(*this, "Item_S1_Papka")) return;
        OpenFolder(*this, e, FrameNow(*this));
        PressActed = true;
        return;
      }
      // GroupCount is recounted on every press. A head with fewer listed members than GroupSize
      // cannot be taken, and that also ends the press.
      e.GroupCount = CountListedMembers(*this, e.ItemsID);
      if (e.GroupHead != 0 && e.GroupCount < e.GroupSize) return;
      TakeIntoHand(*this, e, pointer);
      PressActed = true;
      return;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownOnInventory");
  }
}
