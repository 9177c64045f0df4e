// What flies or waits on the scene screen, once a frame: scroll letters on their way to the
// scroll, delayed captions and message windows, the timed toggles of every scene's entries with
// their sparkles, and entries flying into, out of and along the inventory panel.
#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/scene/Sparkles.h"

using namespace play_internal;

namespace {

constexpr uint8_t MessageMode1Kind = 10;
constexpr uint8_t BubbleKind = 0;

// What a panel entry does when its eased arrival ends, by its ItemsID.
struct TArrival {
  const char* ItemsID;
  const char* BookPages;  // "" none
  const char* StarScene;  // with StarZone: the zone lit in that scene; "" none
  const char* StarZone;
  bool HeldItemRule;  // the held item is used up or shown again
  const char* DropEffect;  // deleted from DropList when there; "" none
  const char* DropList;
};

constexpr std::array<TArrival, 6> Arrivals = {{
    {"Item_S4_8_KusachkiQuest", "33", "", "", false, "", ""},
    {"Item_S3_8_Code", "23", "", "", false, "", ""},
    {"Item_S3_4_Numbers", "", "s3_4", "Pict_S3_4_Bag", false, "", ""},
    {"Item_S3_Key13_3_2", "", "", "", true, "efs3_8_1_Ruletka8.xml", "Game1_s3_8_1"},
    {"Item_S3_Key13_3_1", "", "", "", true, "efs3_8_1_Ruletka4.xml", "Game1_s3_8_1"},
    {"Item_S3_Key13_3_3", "", "", "", true, "efs3_14_2_Ruletka9.xml", "Game1_s3_14_2"},
}};

int32_t Between(int32_t from, int32_t to, double s) { return RoundToInt32((to - from) * s + from); }


// The frame's work on the items, one step each.
class TItemTick {
public:
  TItemTick(TGame& game, plat::Tick now) : G(game), Now(now), At(now) {}

  void Letters() {
    for (TSceneLetter& letter : G.SceneLetters) {
      if (letter.Flying == 0 || !plat::EarlierThan(letter.FlightStart, At)) continue;
      if (plat::EarlierThan(letter.FlightEnd, At)) {
        letter.Flying = 0;
        letter.Hidden = 0;
        if (letter.SceneIndex == G.CurrentScene) G.AnnounceAreaComplete(letter.SceneIndex);
        G.ShowLettersCount();
        continue;
      }
      const double e = SlideEase(plat::Progress(letter.FlightStart, letter.FlightEnd, At));
      letter.Pos = {RoundToInt32(letter.FlightTo.X * e + (1 - e) * letter.FlightFrom.X),
                    RoundToInt32(letter.FlightTo.Y * e + (1 - e) * letter.FlightFrom.Y)};
    }
  }

  // Each due record leaves the queue before it fires, so one that fails is not fired again. One
  // that must wait keeps its place, and the records behind it go on.
  void DelayedCaptions() {
    for (size_t i = 0; i < G.DelayedCaptions.size();) {
      const TDelayedCaption& due = G.DelayedCaptions[i];
      const TTurn turn = plat::EarlierThan(due.DueAt, Now) ? TurnOf(due) : TTurn::Wait;
      if (turn == TTurn::Wait) {
        ++i;
        continue;
      }
      const TDelayedCaption record = std::move(G.DelayedCaptions[i]);
      G.DelayedCaptions.erase(G.DelayedCaptions.begin() + static_cast<std::ptrdiff_t>(i));
      if (turn == TTurn::Fire) Fire(record);
    }
  }

  void Entries() {
    for (TScene& scene : G.Scenes)
      for (TLevelItem& entry : scene.Items) {
        if (entry.VisibleToggleAt.HasPassed(Now) && !Toggle(entry)) continue;
        if (entry.Flying != 0) Fly(entry);
      }
  }

private:
  enum class TTurn { Fire, Wait, Drop };

  // A record about a game's window goes when the player has left that game, but waits while the
  // book or the scroll lies over it. A message waits while its window still holds one the player
  // has not answered: the window's one label would take the new text in place of the old. A
  // caption waits while play is covered.
  TTurn TurnOf(const TDelayedCaption& record) const {
    if (record.ShownIn != 0 && record.ShownIn != G.State)
      return LiesUnderWindow(record.ShownIn) ? TTurn::Wait : TTurn::Drop;
    if (record.OpensMessageWindow()) return G.MessageWindowUp(record.Kind) ? TTurn::Wait : TTurn::Fire;
    return G.PlayCovered() ? TTurn::Wait : TTurn::Fire;
  }

  // The scroll and the book open over the state they hand back when they close.
  bool LiesUnderWindow(uint8_t state) const {
    return (G.State == game_state::Tattoos || G.State == game_state::Book) && G.PrevState == state;
  }

  void Fire(const TDelayedCaption& record) {
    if (record.OpensMessageWindow()) {
      G.ShowMessageWindow(record.Text, record.Kind == MessageMode1Kind ? 1 : 2, record.ShownIn);
      return;
    }
    Utf16ToUtf8(record.Text, G.CaptionSource);
    G.CaptionSourceMarkup.assign("{Center}").append(G.CaptionSource).append("{Center}");
    const bool stamped =
        G.ShowCaption(G.CaptionSourceMarkup, record.X, record.Y, record.Duration, record.Kind, record.Width, true, "");
    // A bubble fades out after its time, picture and all.
    if (record.Kind == BubbleKind) G.CaptionPictureFades = 1;
    G.TimeShownWords(stamped, record.Duration);
  }

  // The timed toggle; false when the entry is done with for this frame.
  bool Toggle(TLevelItem& entry) {
    entry.VisibleToggleAt.Clear();
    entry.Visible = entry.Visible != 0 ? 0 : 1;
    TZanEffectLists& effects = RequireEffects(G);
    if (entry.Visible == 0) {
      sparkles::Off(effects, entry);
      return true;
    }
    if (entry.ZonesID == "Pict_S4_12_FonarOn2") G.CheckMirror4();
    if (entry.ItemsID == "Item_S3_4_Numbers") DeleteEffectIfPresent(G, "efs3_9_Printer.xml", "Game2_s3_9");
    if (entry.ItemsID == "Item_S2_2_Scroll") {
      G.SetZoneStarsEffect("s2_2", "Item_S2_2_Scroll", true, 0);
      return false;
    }
    if (G.Player.Difficulty != 0) return true;
    if (entry.Kind == 1) {
      sparkles::On(effects, entry, entry.GroupHead != 0 ? "efStarOnQuest.xml" : "efStarOnObjectQuest.xml",
                   [this](size_t, size_t) { return Now + static_cast<uint32_t>(Random(10000)); });
    } else if (entry.Kind <= 3 && entry.ZoneStar != 0) {
      // Spread over 7 s, one after another.
      sparkles::On(effects, entry, "efStarOnQuest.xml", [this](size_t w, size_t n) {
        return Now + static_cast<uint32_t>(RoundToInt32(static_cast<double>(w) * 7000 / static_cast<double>(n + 1)));
      });
    }
    return true;
  }

  void Fly(TLevelItem& entry) {
    if (!plat::EarlierThan(entry.FlightStart, At)) {
      entry.PicturePos = entry.FlightFrom;
    } else if (plat::EarlierThan(At, entry.FlightEnd)) {
      const double s = FlightShare(entry);
      entry.PicturePos = {Between(entry.FlightFrom.X, entry.FlightTo.X, s), Between(entry.FlightFrom.Y, entry.FlightTo.Y, s)};
    } else {
      Land(entry);
    }
  }

  // How far along its way a flying entry is: a panel entry rides with the panel's slide.
  double FlightShare(const TLevelItem& entry) const {
    const double s = plat::Progress(entry.FlightStart, entry.FlightEnd, At);
    if (entry.FollowsPanel != 0) {
      const int32_t travel = G.PanelClosedTop - G.PanelOpenTop;
      const bool sliding = G.PanelCloseStart.IsSet() || G.PanelOpenStart.IsSet();
      if (!sliding || travel == 0) return s;
      const double closed = static_cast<double>(G.PanelY - G.PanelOpenTop) / travel;
      return G.PanelCloseStart.IsSet() ? closed : 1 - closed;
    }
    return entry.ArrivalPending != 0 ? SlideEase(s) : s;
  }

  void Land(TLevelItem& entry) {
    if (entry.ArrivalPending != 0) Arrive(entry);
    entry.Flying = 0;
    entry.ArrivalPending = 0;
    entry.PicturePos = entry.FlightTo;
    if (!entry.Group.empty()) JoinGroup(entry);
    if (entry.FlyingToSlot == 0) return;
    if (entry.ItemsID == "Item_S1_JugWater" || entry.ItemsID == "Item_S4_1_Vetka") G.CheckPlayerItemsCount(-1);
    if (entry.GroupHead != 0 && entry.Visible != 0 && entry.GroupCount == 0) G.CreateSurfaceForGroupHeadEmpty(&entry);
    entry.FlyingToSlot = 0;
    entry.OnPanel = 1;
    entry.FollowsPanel = 1;
  }

  // A member goes into its head's slot; the complete group lights the zones that take it.
  void JoinGroup(TLevelItem& member) {
    member.Visible = 0;
    if (TLevelItem* head = FindListed(G.Player.Items, member.Group)) {
      head->GroupCount = CountListedMembers(G, head->ItemsID);
      if (head->GroupCount == head->GroupSize) G.SetZoneStar(head->ItemsID, true);
      G.CreateSurfaceForGroupHead(head);
      G.CheckPlayerItemsCount(-1);
    }
    G.CheckFinalQwest(member.ItemsID);
  }

  void Arrive(const TLevelItem& entry) {
    for (const TArrival& row : Arrivals) {
      if (entry.ItemsID != row.ItemsID) continue;
      if (*row.BookPages != '\0') G.AddBookPages(row.BookPages);
      if (*row.StarZone != '\0') G.SetZoneStarsEffect(row.StarScene, row.StarZone, true, 0);
      if (row.HeldItemRule) UseOrShowHeldItem();
      if (*row.DropEffect != '\0') DeleteEffectIfPresent(G, row.DropEffect, row.DropList);
      return;
    }
  }

  void UseOrShowHeldItem() {
    TLevelItem* held = G.ItemInHand;
    if (held == nullptr) return;
    if (held->CountUse != 1) {
      held->Visible = 1;
      return;
    }
    held->Kind = UsedKind;
    G.ItemInHand = nullptr;
    G.CheckPlayerItemsCount(-1);
  }

  TGame& G;
  const plat::Tick Now;
  const plat::Tick At;  // Now, for the flights
};

}  // namespace

void TGame::TickItems(plat::Tick now) {
  try {
    TItemTick tick(*this, now);
    tick.Letters();
    tick.DelayedCaptions();
    tick.Entries();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickItems");
  }
}
