// The item scripts' mini-game starts, effects with their fixed per-file behaviour, and the two
// actions that move entries into the inventory.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/Random.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/ItemScriptsInternal.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace play_internal;

namespace item_scripts {

namespace {

// The close-up panel of a puzzle opens by an effect over a fresh copy of its picture.
void OpenPanelPicture(TGame& g, const std::string& effect, const std::string& list, const std::string& file,
                      const std::string& surface, plat::Tick now) {
  RequireEffects(g).AddEffectToList(effect, list, effect, now, 0, 0);
  TZanSurfaceEngine& surfaces = RequireSurfaces(g);
  if (surfaces.GetSurfaceIndexByName(surface) >= 0) surfaces.DeleteSurface(surface);
  RequireShell(g).LoadSurfFromFileOrFileFolder(file, surface);
}

void StartButterfly(TGame& g, TLevelItem& own) {
  g.StartBabochka();
  g.ButterflyFromExtras = 0;
  if (g.PanelOpen != 0 && !g.PanelCloseStart.IsSet()) RequireShell(g).CloseItemsPanel();
  if (g.ItemInHand != nullptr) g.ItemInHand->Kind = UsedKind;
  g.ItemInHand = nullptr;
  own.Enable = 0;
  SetWidgetVisible(g, "WGame_TFTools_TFItems_LItems", false);
  g.CheckPlayerItemsCount(-1);
}

// The bells start over at every opening: only the fixed sixth keeps its hook.
void StartBells(TGame& g, plat::Tick now) {
  constexpr const char* Effect = "efPictPanel4_8From.xml";
  constexpr const char* Panel = "s4_8_PanelBig.png";
  g.BellsStartAt = now + 500;
  OpenPanelPicture(g, Effect, "Game1_s4_8", "s4_8_2.jpg", Panel, now);
  g.HeldBell = -1;
  for (size_t i = 0; i < g.Bells.size(); ++i) {
    TBell& bell = g.Bells[i];
    if (i != 5) bell.Hook = -1;
    bell.X = bell.HomeX, bell.Y = bell.HomeY;
  }
  g.DrawBells(Panel);
  RequireEffects(g).SetResourceForEffectFromList(Effect, "Game1_s4_8", "Picture", Panel);
  g.FromExtrasMenu = 0;
}

void StartPuzzle3(TGame& g, plat::Tick now) {
  constexpr const char* Effect = "efPictPanel4_4From.xml";
  constexpr const char* Panel = "s4_4_PanelBig.png";
  g.Puzzle3StartAt = now + 500;
  OpenPanelPicture(g, Effect, "Game1_s4_4", "s4_4_panel.jpg", Panel, now);
  for (TPuzzle3Plate& plate : g.Puzzle3Plates) {
    // Drawn even when solved, so a seeded run deals the same turns either way.
    const int32_t step = Random(24);
    plate.Step = g.Puzzle3Complete > 0 ? 0 : step;
    g.RenderPuzzle3Plate(plate);
  }
  g.DrawPuzzle3(Panel, 0, 0);
  RequireEffects(g).SetResourceForEffectFromList(Effect, "Game1_s4_4", "Picture", Panel);
  g.FromExtrasMenu = 0;
}

// A morph function of the instance given a new path.
void SetPath(TZanParticleEffect& effect, const char* function, const std::string& script) {
  auto* path = dynamic_cast<TZanPiecewiseFunc*>(effect.GetFunction(effect.IndexOfFunction(function)));
  if (path == nullptr) throw std::runtime_error(std::string("no path function ") + function);
  path->Reset();
  path->SetScript(script);
}

std::string Point(int32_t x, int32_t y) { return IntToStr(x) + "," + IntToStr(y); }

// The water flies from the well to the jug's slot, when the jug is in the inventory.
void AimJugWater(TGame& g, TZanParticleEffect& effect) {
  int32_t x = 500;
  int32_t y = 400;
  const std::vector<TLevelItem*>& items = g.Player.Items;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i]->ItemsID != "Item_S1_JugWaterQuest") continue;
    x = items[i]->FlightTo.X + items[i]->PanelPictureSize.X / 2;
    y = items[i]->FlightTo.Y + items[i]->PanelPictureSize.Y / 2;
    break;
  }
  SetPath(effect, "FPath", "Path (500,98) ..\"0.9\" (500,98) ..\"1\"(" + Point(x, y) + "); Ending Stop (" + Point(x, y) + ");");
}

// The bottle flies from the pointer to the corner, waits there and leaves over the top edge.
void ThrowBottle(TGame& g, TZanParticleEffect& effect) {
  const TPoint p = PointerPos(g);
  const std::string from = "Path (" + Point(p.X, p.Y);
  SetPath(effect, "FPath", from + ") --\"1\" (" + Point(667, 479) + "); Ending Stop (" + Point(667, 479) + ");");
  SetPath(effect, "FPath2", from + ") --\"1\" (667,479) --\"1\" (667,479) --\"1\" (537,-10); Ending Stop (537,-10);");
  effect.Init();
}

// The held item and the group head the new entry joins, if one is in the inventory.
TPoint HomeOfReceived(const TGame& g, const TLevelItem& received, const TLevelItem& held) {
  const std::vector<TLevelItem*>& items = g.Player.Items;
  for (size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i]->ItemsID == received.Group) return items[i]->FlightTo;
  return held.HomePos;
}

// "scene;entry" to the entry, null when either part finds nothing.
TLevelItem* EntryByPair(TGame& g, const std::string& pair) {
  const size_t split = pair.find(';');
  const std::string scene = pair.substr(0, split);
  const std::string id = split == std::string::npos ? std::string() : pair.substr(split + 1);
  TLevelItem* entry = nullptr;
  if (g.GetSceneByID(scene) >= 0) g.GetItemInSceneByID(scene, id, entry, 0);
  return entry;
}

bool IsKey13Piece(const std::string& id) {
  return id == "Item_S3_Key13_3_2" || id == "Item_S3_Key13_3_1" || id == "Item_S3_Key13_3_3";
}

}  // namespace

TNext StartMiniGameAction(const TRun& run, const TScriptAction& a) {
  TGame& g = run.Game;
  if (a.ItemID == "Butterfly") {
    StartButterfly(g, run.Entry);
  } else if (a.ItemID == "Freska") {
    g.StartFreska();
    g.FromExtrasMenu = 0;
  } else if (a.ItemID == "Bells") {
    StartBells(g, run.Now);
  } else if (a.ItemID == "Puzzle3") {
    StartPuzzle3(g, run.Now);
  } else {
    return TNext::Continue;
  }
  return TNext::StopTrue;
}

void RunEffect(const TRun& run, const TScriptAction& a) {
  TGame& g = run.Game;
  TZanEffectLists& effects = RequireEffects(g);
  const std::string list = ActionList(run, a);
  effects.AddEffectToList(a.ItemID, list, a.ItemID, run.Now + static_cast<uint32_t>(a.Time), 0, 0);
  if (a.Pos.X != 0 || a.Pos.Y != 0) effects.SetPositionForEffectFromList(a.ItemID, list, a.Pos.X, a.Pos.Y);
  if (a.ItemID == "efs0_1_Stone.xml") {
    const TPoint pointer = PointerPos(g);
    effects.SetPositionForEffectFromList(a.ItemID, list, pointer.X, pointer.Y);
    g.HeldItemHiddenUntil = run.Now + 500;
  }
  if (!a.Picture.empty()) {
    RequireShell(g).LoadSurfFromFileOrFileFolder(a.Picture, "");
    effects.SetResourceForEffectFromList(a.ItemID, list, "Picture", a.Picture);
  }
  TZanParticleEffect* effect = effects.GetEffectFromList(a.ItemID, list);
  if (effect == nullptr) return;
  if (a.ItemID == "efs1_7_1_Kuvshin.xml") AimJugWater(g, *effect);
  if (a.ItemID == "efKatakomb_Butilka.xml") ThrowBottle(g, *effect);
}

// Nothing held means nothing to exchange.
void ChangeItem(const TRun& run, const TScriptAction& a) {
  TGame& g = run.Game;
  TLevelItem* held = g.ItemInHand;
  TLevelItem* received = EntryByPair(g, a.ZoneID);
  if (EntryByPair(g, a.ItemID) == nullptr || received == nullptr || held == nullptr) return;
  g.Player.Items.push_back(received);
  received->HomePos = HomeOfReceived(g, *received, *held);
  received->PicturePos = held->PicturePos;
  held->Kind = UsedKind;
  held->PicturePos = {1000, 1000};
  held->Visible = 0;
  held->Enable = 0;
  g.ItemInHand = received;
  run.Entry.Enable = 0;
  g.ReturnItemToPanel("pzChangeItem");
  received->FlyingToSlot = 1;
  received->OnPanel = 0;
  received->FlightEnd = received->FlightStart + 1900;
  g.PanelKeepOpenUntil = run.Now + 2500;
}

// The entry goes into the inventory from its own scene, whichever scene is current.
void MoveToPanel(const TRun& run, const TScriptAction& a) {
  TGame& g = run.Game;
  TLevelItem* e = nullptr;
  const int32_t k = g.GetItemInSceneByID(a.ZoneID, a.ItemID, e, 0);
  if (e == nullptr) return;
  if (g.PanelOpen == 0) {
    g.OpenItems(run.Now);
  } else {
    g.PanelKeepOpenUntil = run.Now + 2000;
  }
  if (IsKey13Piece(e->ItemsID) && g.ItemInHand != nullptr) g.ItemInHand->Visible = 0;
  e->PicturePos = a.StartPos;
  e->ArrivalPending = 1;
  e->Visible = 1;
  e->OnPanel = 1;
  g.MoveItemToPanel(g.GetSceneByID(a.ZoneID), k, true);
  g.PanelHolds.push_back(run.Now + 1400);
  e->Enable = 0;
  g.SolveGroupNForItem(e);
  e->FlightStart = run.Now + a.Time;
  e->PanelShowAt = e->FlightStart;
  e->FlightEnd = e->FlightStart + 1000;
  g.PanelKeepOpenUntil = e->FlightEnd;
}

}  // namespace item_scripts
