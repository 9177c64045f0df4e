// Closing a close-up: the refusals, the closing effect in place of the opening one, what the
// visit leaves behind (items made collectable and taken by a click the game makes, captions,
// book pages, sparkles, the folder's way back) and the scene coming out of the dark.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/CloseUpInternal.h"
#include "game/scene/Sparkles.h"
#include "interface/ZanInterfaceEngine.h"
#include "sound/ZanSound.h"

namespace {

struct TClosing {
  int32_t Kind;
  const char* Removes;   // the opening effect, "" when it has gone by itself
  const char* Template;  // the closing effect
  const char* Instance;  // its name in the list
};

// The book of s4_14 closes under a name of its own, which other steps may look for.
constexpr std::array<TClosing, 11> Closings = {{
    {1, "", "efPictDoctorTo.xml", "efPictDoctorTo.xml"},
    {3, "efPictSvitokFrom.xml", "efPictSvitokTo.xml", "efPictSvitokTo.xml"},
    {7, "efPictPanel3_3From.xml", "efPictPanel3_3To.xml", "efPictPanel3_3To.xml"},
    {8, "efs0_2_PanelFrom.xml", "efs0_2_PanelTo.xml", "efs0_2_PanelTo.xml"},
    {9, "efs3_4_BagFrom.xml", "efs3_4_BagTo.xml", "efs3_4_BagTo.xml"},
    {10, "efs3_8_BookFrom.xml", "efs3_8_BookTo.xml", "efs3_8_BookTo.xml"},
    {11, "efs3_10_PultFrom.xml", "efs3_10_PultTo.xml", "efs3_10_PultTo.xml"},
    {12, "efs3_6_ManekenFrom.xml", "efs3_6_ManekenTo.xml", "efs3_6_ManekenTo.xml"},
    {13, "efs3_8_SafeFrom.xml", "efs3_8_SafeTo.xml", "efs3_8_SafeTo.xml"},
    {14, "efs4_15_SvitokFrom.xml", "efs4_15_SvitokTo.xml", "efs4_15_SvitokTo.xml"},
    {15, "efs4_14_BookFrom.xml", "efs4_14_BookTo.xml", "efs4_14_BookkTo.xml"},
}};

const TClosing* FindClosing(int32_t kind) {
  for (const TClosing& row : Closings)
    if (row.Kind == kind) return &row;
  return nullptr;
}

// What one closing works with: the game, the kind's row, its list and the frame time.
struct TClose {
  TGame& Game;
  const TClosing* Row;
  std::string List;  // "" when there is no current scene
  plat::Tick Now;
  std::string Call;  // names the closing in warnings
};

TLevelItem* Find(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode = 0) {
  TLevelItem* item = nullptr;
  game.GetItemInSceneByID(sceneID, id, item, mode);
  return item;
}

void SetState(TLevelItem* entry, bool visible, bool enabled) {
  if (entry == nullptr) return;
  entry->Visible = visible ? 1 : 0;
  entry->Enable = enabled ? 1 : 0;
}

void Show(TGame& game, const std::string& sceneID, std::initializer_list<const char*> ids) {
  for (const char* id : ids) SetState(Find(game, sceneID, id), true, true);
}

// A click the game makes where it has just put items, then their captions. Only what the
// click really took is announced: counting back a fixed number of inventory entries after a
// click that took less (a window on top, a missed pixel) would fly older entries again and
// give them this caption.
void ClickAndAnnounce(TGame& game, TPoint point, const std::string& table, const std::string& key, int32_t count) {
  const size_t before = game.Player.Items.size();
  game.SimulateClick(point, false);
  const size_t after = game.Player.Items.size();
  const int32_t added = after > before ? static_cast<int32_t>(after - before) : 0;
  game.CheckAddItemsCount(table, key, std::min(count, added));
}

void SetClosingPicture(const TClose& c, const std::string& picture) {
  if (!c.List.empty())
    play_internal::RequireEffects(c.Game).SetResourceForEffectFromList(c.Row->Instance, c.List, "Picture", picture);
}

void CloseDoctor(TClose& c) {
  TGame& g = c.Game;
  if (std::find(g.Player.BookPages.begin(), g.Player.BookPages.end(), 4) == g.Player.BookPages.end())
    g.AddBookPages("4");
  if (TLevelItem* doctor = Find(g, "s1_1", "Item_S1_Doctor")) {
    doctor->CellUsed = 1;
    sparkles::Off(play_internal::RequireEffects(g), *doctor);
  }
}

// The folder goes back to its slot from the middle of the screen, and is made clean for the
// next opening.
void CloseFolder(TClose& c) {
  TGame& g = c.Game;
  if (g.PanelOpen == 0) g.OpenItems(c.Now);
  if (TLevelItem* folder = g.FolderItem) {
    folder->PicturePos = {400, 300};
    folder->Flying = 1;
    folder->FlightStart = c.Now;
    folder->FlightEnd = folder->FlightStart + 500;
    folder->FlightFrom = {400, 300};
    folder->FlightTo = folder->HomePos;
    folder->ArrivalPending = 1;
  } else {
    LogEngine().AddWarning(c.Call + " - no folder item to fly back");
  }
  g.PanelHolds.push_back(c.Now + 1500);
  closeup::ComposeFolder(g, false);
}

void CloseScroll(TClose& c) {
  TGame& g = c.Game;
  if (!closeup::Holds(g, "Item_S2_6_FlaskFullQuest")) {
    g.SetZoneStarsEffect("s2_2", "Item_S2_2_Scroll", false, 0);
    Show(g, "s2_2", {"Item_S2_6_FlaskFullQuest"});
    g.SequenceStep = 0;
    ClickAndAnnounce(g, {400, 300}, "RSLevel2Dialogs", "Victor2_2_2", 1);
    g.PanelKeepOpenUntil = c.Now + 5000;
  }
  if (!closeup::Holds(g, "Item_S2_2_Keys")) {
    if (g.CurrentScene >= 0 && static_cast<size_t>(g.CurrentScene) < g.Scenes.size()) {
      for (TLevelItem& e : g.Scenes[static_cast<size_t>(g.CurrentScene)].Items) {
        if (e.Kind != 1 || e.ItemsID != "Item_S2_2_Keys") continue;
        SetState(&e, false, true);
        e.VisibleToggleAt = (c.Now + 10);
      }
    } else {
      LogEngine().AddWarning(c.Call + " - no current scene for the keys");
    }
  }
  g.AddBookPages("13");
}

void ClosePictureLock(TClose& c) {
  TGame& g = c.Game;
  g.TransitionFadeEnd = c.Now + (g.TransitionFadeTime - 50);
  const int32_t wall = g.GetSceneByID("s1_1");
  if (wall >= 0) {
    g.ShowScene(wall, false);
  } else {
    LogEngine().AddWarning(c.Call + " - no scene s1_1");
  }
  const std::string id = CurrentSceneID(g);
  if (!id.empty()) {
    play_internal::RequireEffects(g).AddEffectToList("efPictToWall.xml", "Game1_" + id, "efPictToWall.xml", c.Now, 0, 0);
  } else {
    LogEngine().AddWarning(c.Call + " - no current scene, its effects are left out");
  }
  g.State = game_state::GamePlay;
}

void RestartMusic(TClose& c) {
  TGame& g = c.Game;
  if (g.Playlist.empty()) {
    LogEngine().AddWarning(c.Call + " - the playlist is empty, the music stays");
  } else if (g.Services.SoundEngine != nullptr) {
    g.Services.SoundEngine->ChangeMusic(g.Playlist.front().FileName, false, 1000, 1000, 0, 0);
  }
}

void CloseCardPuzzle(TClose& c) {
  TGame& g = c.Game;
  g.State = game_state::GamePlay;
  if (TZanInterfaceEngine* ui = g.Services.InterfaceEngine) {
    ui->HideModalList();
    ui->ShowModal("WGame");
  }
  const int32_t hall = g.GetSceneByID("s2_0");
  if (hall >= 0) {
    g.ShowScene(hall, false);
  } else {
    LogEngine().AddWarning(c.Call + " - no scene s2_0");
  }
  for (const char* widget : {"WGame_TFAllClose", "WGame_TFTools", "WGame_TFTools_TFItems"})
    SetWidgetVisible(g, widget, true);
  SetWidgetVisible(g, "WGame_BClose", false);
  g.SceneEnterTime = g.GetGameTick();
  RestartMusic(c);
  g.ChangeScenesSounds(-1, hall);
  g.PlaylistIndex = 0;
  if (g.Services.PlayersHolder != nullptr) g.Services.PlayersHolder->SetInteger("ShowVideoFilm", 1, -1);
  RequireShell(g).SavePlayer("", false);
}

void CloseLiftPanel(TClose& c) {
  closeup::ComposeLiftPanel(c.Game);
  SetClosingPicture(c, closeup::LiftPanelPicture);
  if (c.List.empty()) return;
  for (const char* floor : {"13", "0", "-1", "51"})
    play_internal::DeleteEffectIfPresent(c.Game, std::string("efPictPanel3_3_L") + floor, c.List);
}

void CloseCodeBook(TClose& c) {
  TGame& g = c.Game;
  closeup::ComposeBook(g);
  SetClosingPicture(c, g.CloseUpPicture);
  if (!closeup::Holds(g, "Item_S3_8_CodeQuest")) {
    Show(g, "s3_8_2", {"Item_S3_8_CodeQuest", "Item_S3_TattooQuest"});
    TLevelItem* lid = Find(g, "s3_8_2", "Pict_S3_8_ForCode");
    SetState(lid, false, false);
    TLevelItem* zone = Find(g, "s3_8_2", "Zone_S3_8_ForCode", 2);
    const TResStringRef caption = zone != nullptr ? zone->CaptionID : TResStringRef{};
    ClickAndAnnounce(g, {385, 250}, caption.ObjectName, caption.Key, 2);
    SetState(zone, false, false);
    SetState(lid, true, true);
    g.SetZoneStarsEffect("s3_8_2", "Pict_S3_8_ForCode", false, 0);
    g.SetZoneStarsEffect("s3_3", "Item_S3_3_Panel", true, 0);
    g.SetZoneStarsEffect("s3_3", "Item_S3_3_PanelLayer51", true, 0);
  }
  g.DeleteEffectInLock10();
}

void CloseBellScroll(TClose& c) {
  TGame& g = c.Game;
  if (closeup::Holds(g, "Item_S4_15_BellRopeQuest") || g.Item_s4_15_SvitokLook != 0) return;
  if (TLevelItem* crow = Find(g, "s4_1", "Zone_S4_1_Vorona", 2)) {
    SetState(crow, true, true);
    TZanEffectLists& effects = play_internal::RequireEffects(g);
    if (!crow->Eff.empty() && effects.GetEffectFromList(crow->Eff, "Game1_s4_1") == nullptr)
      effects.AddEffectToList(crow->Eff, "Game1_s4_1", crow->Eff, c.Now, 0, 0);
  }
  Show(g, "s4_15", {"Item_S4_15_BellRopeQuest", "Item_S4_15_BellsQuest"});
  g.SequenceStep = 0;
  ClickAndAnnounce(g, {613, 310}, "RSLevel4Dialogs", "s4_15_BellsNeed", 2);
  g.PanelKeepOpenUntil = c.Now + 5000;
  g.SetZoneStarsEffect("s4_15", "Pict_S4_15_Svitok", false, 0);
  g.Item_s4_15_SvitokLook = 1;
  g.AddBookPages("32");
}

void CloseToolBook(TClose& c) {
  TGame& g = c.Game;
  if (!closeup::Holds(g, "Item_S4_14_5BoxQuest") && g.Item_s4_14_BookLook == 0) {
    Show(g, "s4_14",
         {"Item_S4_14_5BoxQuest", "Item_S4_14_15FlowersQuest", "Item_S4_14_PestikQuest", "Item_S4_14_FakelFireQuest",
          "Item_S4_14_BottleQuest"});
    // The book itself must not take the click meant for the tools it hid.
    TLevelItem* book = Find(g, "s4_14", "Pict_S4_14_Book");
    if (book != nullptr) book->Enable = 0;
    g.SequenceStep = 0;
    ClickAndAnnounce(g, {200, 320}, "RSLevel4Dialogs", "Victor_s4_14_1", 5);
    g.PanelKeepOpenUntil = c.Now + 5000;
    g.SetZoneStarsEffect("s4_14", "Pict_S4_14_Book", false, 0);
    g.Item_s4_14_BookLook = 1;
    if (book != nullptr) book->Enable = 1;
  }
  g.AddBookPages("36");
}

void ApplyConsequences(TClose& c) {
  TGame& g = c.Game;
  switch (g.CloseUpKind) {
    case 1: CloseDoctor(c); break;
    case 2: CloseFolder(c); break;
    case 3: CloseScroll(c); break;
    case 4: ClosePictureLock(c); break;
    case 5: CloseCardPuzzle(c); break;
    case 6: g.DrumOpen = 0; break;
    case 7: CloseLiftPanel(c); break;
    case 8: g.DeleteEffectInLock8(); break;
    case 9: g.DeleteEffectInLock9(); break;
    case 10: CloseCodeBook(c); break;
    case 11: g.DeleteEffectInLock11(); break;
    case 12:
      g.CreateManekenLockSurface();
      SetClosingPicture(c, g.CloseUpPicture);
      g.DeleteEffectInLock12();
      break;
    case 13:
      g.CreateSafeLockSurface();
      SetClosingPicture(c, g.CloseUpPicture);
      g.DeleteEffectInLock13();
      break;
    case 14: CloseBellScroll(c); break;
    case 15: CloseToolBook(c); break;
    default: break;
  }
}

void SwapEffects(const TClose& c) {
  if (c.Row == nullptr || c.List.empty()) return;
  if (*c.Row->Removes != '\0') play_internal::DeleteEffectIfPresent(c.Game, c.Row->Removes, c.List);
  play_internal::RequireEffects(c.Game).AddEffectToList(c.Row->Instance, c.List, c.Row->Template, c.Now, 0, 0);
}

}  // namespace

void TGame::CreateUnLock(int32_t kind) {
  try {
    if (CloseUpAutoCloseAt.IsSet() || (CloseUpKind == 4 && PictureSolvedAt.IsSet())) return;
    CloseUpOpen = 0;
    // A close-up closed before it was ready would get its close button shown over the scene.
    CloseUpReadyAt.Clear();
    SetWidgetVisible(*this, "WGame_BClose", false);
    const std::string call = "TGame.CreateUnLock(" + IntToStr(kind) + ")";
    const TClosing* row = FindClosing(CloseUpKind);
    TClose close{*this, row, row != nullptr ? closeup::EffectList(*this, call) : "", FrameNow(*this), call};
    SwapEffects(close);
    ApplyConsequences(close);
    if (CloseUpKind == 6) return;
    // The ramp starts above the 150 reached while open, so the scene brightens from darker.
    CloseUpDimFrom = 200, CloseUpDimTo = 0;
    CloseUpDimStart = close.Now, CloseUpDimEnd = close.Now + 500;
    CloseUpDim = 200;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateUnLock(" + IntToStr(kind) + ")");
  }
}
