// Completion of scenes, closing a won hidden-object scene, the map and the smoke of "s2_14".
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXMorph.h"
#include "effects/ZanFXParticles.h"
#include "game/GameStates.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "interface/ZanInterfaceEngine.h"

using namespace play_internal;

namespace {

constexpr uint8_t ByZone = 2;

// Scenes that other operations complete.
constexpr std::array<std::string_view, 25> CompletedElsewhere = {
    "s1_1",  "s1_8",  "s0_3",   "s3_9_1", "s1_1_1", "s1_5",  "s2_14",  "s2_6",   "s2_2",
    "s2_0_1", "s2_0", "s2_11",  "s2_2_1", "s2_7_1", "s1_2_1", "s3_2_1", "s3_2",  "s3_12",
    "s3_11", "s3_8_2", "s3_8",  "s4_14",  "s3_14",  "s3_3",   "s3_3_1"};

// Scenes complete exactly while their way on is open.
struct TFollowsTransition {
  std::string_view Scene;
  const char* Transition;
};
constexpr std::array<TFollowsTransition, 2> FollowTransitions = {{{"s0_2", "s0_2-s0_3"}, {"s2_7", "s2_7-s2_8"}}};

// What a scene needs besides its items; an entry that does not exist counts as fulfilled.
struct TExtraCondition {
  std::string_view Scene;
  const char* Entry;
  uint8_t Mode;
  bool Visible;  // the entry must be visible, else hidden
};
// clang-format off
constexpr std::array<TExtraCondition, 7> ExtraConditions = {{
    {"s4_12", "Pict_S4_12_MirrorComplete", 0, true},
    {"s4_12", "Pict_S4_12_Svet", 0, true},
    {"s3_14_1", "s3_14_2-s3_16", 0, true},
    {"s3_14_2", "Pict_S3_14_2_Door", 0, false},
    {"s3_14_3", "Pict_S3_14_3_Door", 0, false},
    {"s3_10", "s3_10-s3_10_1", 0, true},
    {"s2_5", "Zone_S2_5_Lever2", ByZone, true},
}};
// clang-format on

bool Carried(const TGame& game, const TLevelItem* e) {
  return std::find(game.Player.Items.begin(), game.Player.Items.end(), e) != game.Player.Items.end();
}

// An item is done when it is carried, or when it is a member whose group was used up.
bool ItemDone(TGame& game, const TLevelItem& e) {
  if (Carried(game, &e)) return true;
  if (e.GroupHead != 0) return false;
  TLevelItem* head = nullptr;
  game.GetItemInAnySceneByID(e.Group, head, 0);
  return head != nullptr && IsUsed(*head);
}

bool GeneralRuleHolds(TGame& game, const TScene& scene) {
  for (const TLevelItem& e : scene.Items)
    if (e.Kind == 1 && !ItemDone(game, e)) return false;
  for (const TExtraCondition& c : ExtraConditions) {
    if (c.Scene != scene.ID) continue;
    TLevelItem* e = nullptr;
    game.GetItemInSceneByID(scene.ID, c.Entry, e, c.Mode);
    if (e != nullptr && (e->Visible != 0) != c.Visible) return false;
  }
  return true;
}

void MarkComplete(TGame& game, int32_t sceneIndex) {
  game.Scenes[static_cast<size_t>(sceneIndex)].Complete = 1;
  AddInteger(game.ScenesComplete, sceneIndex);
}

// What winning a hidden-object scene changes elsewhere.
enum class TWonDo : uint8_t { ZoneStar, Complete, DeleteEffect, SparklesOn, Open, Close, BookPages };

struct TWonRule {
  std::string_view Won;
  TWonDo Do;
  const char* Scene;  // the list for DeleteEffect
  const char* Entry;  // the effect for DeleteEffect, the pages for BookPages
  uint8_t Mode = 0;
};

// clang-format off
constexpr std::array<TWonRule, 18> WonRules = {{
    {"s0_2_1", TWonDo::ZoneStar, "s0_2", "Pict_S0_Panel"},
    {"s1_1_2", TWonDo::ZoneStar, "s1_2", "s1_2-s1_2_1"},
    {"s1_8_1", TWonDo::ZoneStar, "s1_1", "Item_S1_1_Papka2"},
    {"s1_8_1", TWonDo::Complete, "s1_8", nullptr},
    {"s2_0_2", TWonDo::Complete, "s2_0", nullptr},
    {"s3_16_1", TWonDo::DeleteEffect, "Game0_s3_16", "efDoor_s3_16.xml"},
    {"s3_15", TWonDo::DeleteEffect, "Game1_s3_14_2", "efDoor_s3_14_2.xml"},
    {"s3_15", TWonDo::SparklesOn, "s3_3", "Item_S3_3_PanelLayer51"},
    {"s3_15", TWonDo::SparklesOn, "s3_3", "Item_S3_3_Panel"},
    {"s3_11_1", TWonDo::SparklesOn, "s3_8_2", "Pict_S3_8_Safe"},
    {"s3_11_1", TWonDo::ZoneStar, "s3_8_2", "Pict_S3_8_Safe"},
    {"s3_11_1", TWonDo::SparklesOn, "s3_3", "Item_S3_3_PanelLayer13"},
    {"s3_11_1", TWonDo::SparklesOn, "s3_3", "Item_S3_3_Panel"},
    {"s3_11_1", TWonDo::BookPages, nullptr, "25"},
    {"s3_11_1", TWonDo::Complete, "s3_11", nullptr},
    {"s4_11_1", TWonDo::ZoneStar, "s4_11", "Zone_S4_11_ForSafety", ByZone},
    {"s4_11_1", TWonDo::Open, "s4_11", "s4_11-s4_11_1_2"},
    {"s4_11_1", TWonDo::Close, "s4_11", "s4_11-s4_11_1"},
}};
// clang-format on

// The entry a rule changes; one that is missing is reported and the change skipped.
TLevelItem* RuleEntry(TGame& game, const TWonRule& rule) {
  TLevelItem* e = nullptr;
  game.GetItemInSceneByID(rule.Scene, rule.Entry, e, rule.Mode);
  // Sparkles follow an entry by either of its names.
  if (e == nullptr && rule.Do == TWonDo::SparklesOn) game.GetItemInSceneByID(rule.Scene, rule.Entry, e, ByZone);
  if (e == nullptr) LogEngine().AddError("TGame.WHOComplete_BOk(" + std::string(rule.Scene) + ", " + rule.Entry + ")");
  return e;
}

// The book's pages are kept silently: the answer to the completion window tells of them.
void ApplyWonRule(TGame& game, const TWonRule& rule) {
  if (rule.Do == TWonDo::DeleteEffect) return DeleteEffectIfPresent(game, rule.Entry, rule.Scene);
  if (rule.Do == TWonDo::BookPages) return game.KeepBookPages(rule.Entry);
  if (rule.Do == TWonDo::Complete) {
    const int32_t scene = game.GetSceneByID(rule.Scene);
    if (scene < 0) return LogEngine().AddError("TGame.WHOComplete_BOk(" + std::string(rule.Scene) + ")");
    return MarkComplete(game, scene);
  }
  TLevelItem* e = RuleEntry(game, rule);
  if (e == nullptr) return;
  switch (rule.Do) {
    case TWonDo::ZoneStar: e->ZoneStar = 1; break;
    case TWonDo::SparklesOn: game.SetZoneStarsEffect(rule.Scene, rule.Entry, true, 0); break;
    case TWonDo::Open: e->Enable = 1, e->Visible = 1; break;
    case TWonDo::Close: e->Enable = 0, e->Visible = 0; break;
    default: break;
  }
}

// The way back from "s3_12" leads to the scene's second door.
void SwitchWayBack(TGame& game) {
  TLevelItem* e = nullptr;
  game.GetItemInSceneByID("s3_14_3", "s3_14_3-s3_12", e, 0);
  if (e != nullptr) e->Enable = 0, e->Visible = 0;
  game.GetItemInSceneByID("s3_14_3", "s3_14_3-s3_12_", e, 0);
  if (e != nullptr) e->Enable = 1, e->Visible = 1;
}

// The screen is complete, but for two that the story completes; the rewards go into the
// inventory but stay off the panel, and out of the screen's drawing, until the answer flies
// them there; the story's changes follow the win.
void GiveHiddenObjectWin(TGame& game, TScene& scene) {
  const int32_t index = game.CurrentScene;
  if (scene.ID != "s1_7_1" && scene.ID != "s4_11_1") {
    scene.Complete = 1;
    if (!IntegersContain(index, game.ScenesComplete)) game.ScenesComplete.push_back(index);
  }
  if (scene.ID == "s1_7_1") {
    TLevelItem* way = nullptr;
    if (game.GetItemInSceneByID("s1_7", "s1_7-s1_7_1", way, 0); way != nullptr) way->Visible = 0, way->Enable = 0;
    if (game.GetItemInSceneByID("s1_7", "s1_7-s1_7_2", way, 0); way != nullptr) way->Visible = 1, way->Enable = 1;
  }
  for (const int32_t entry : scene.ShowAfterHOItems) {
    game.MoveItemToPanel(index, entry, false);
    scene.Items.at(static_cast<size_t>(entry)).Visible = 1;
  }
  if (scene.StayAfterWin != 0 && scene.ID == "s3_12") SwitchWayBack(game);
  for (const TWonRule& rule : WonRules)
    if (rule.Won == scene.ID) ApplyWonRule(game, rule);
  game.HOWonScene = index;
}

// The rewards, the last things carried, fly onto the panel a little slower than a layout's flight.
void SendRewardsToPanel(TGame& game, const TScene& scene) {
  game.CheckPlayerItemsCount(-1);
  std::vector<TLevelItem*>& items = game.Player.Items;
  const size_t rewards = std::min(scene.ShowAfterHOItems.size(), items.size());
  for (size_t i = items.size() - rewards; i < items.size(); ++i) {
    TLevelItem& e = *items[i];
    e.FlightEnd += 800;
    e.OnPanel = 1;
    e.FlyingToSlot = 1;
    e.Visible = 1;
  }
}

}  // namespace

void TGame::AnnounceAreaComplete(int32_t sceneIndex) {
  try {
    const TScene& scene = Scenes.at(static_cast<size_t>(sceneIndex));
    if (scene.Complete == 0 || GetCountVisibleLetterInScene(sceneIndex) != 0) return;
    SetWidgetVisible(*this, "WGame_LAreaComplete", true);
    RequireEffects(*this).AddEffectToList("efAreaComplete.xml", "Game2_" + scene.ID, "efAreaComplete.xml",
                                          FrameNow(*this), 0, 0);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.AnnounceAreaComplete(" + IntToStr(sceneIndex) + ")");
  }
}

void TGame::CheckSceneComplete(int32_t sceneIndex) {
  try {
    TScene& scene = Scenes.at(static_cast<size_t>(sceneIndex));
    if (scene.Complete != 0) return;
    for (const TFollowsTransition& rule : FollowTransitions) {
      if (rule.Scene != scene.ID) continue;
      TLevelItem* transition = nullptr;
      GetItemInScene(sceneIndex, rule.Transition, transition, 0);
      if (transition == nullptr) break;  // the general rule decides
      if (transition->Enable == 0) return;
      MarkComplete(*this, sceneIndex);
      AnnounceAreaComplete(sceneIndex);
      return;
    }
    if (std::find(CompletedElsewhere.begin(), CompletedElsewhere.end(), scene.ID) != CompletedElsewhere.end()) return;
    if (scene.ID == "s3_1") {
      const int32_t inner = GetSceneByID("s3_1_1");
      if (inner < 0 || Scenes[static_cast<size_t>(inner)].Complete == 0) return;
      MarkComplete(*this, sceneIndex);
      AnnounceAreaComplete(sceneIndex);
      return;
    }
    if (!GeneralRuleHolds(*this, scene)) return;
    MarkComplete(*this, sceneIndex);
    SetWidgetVisible(*this, "WGame_LAreaComplete", false);
    AnnounceAreaComplete(sceneIndex);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckSceneComplete(" + IntToStr(sceneIndex) + ")");
  }
}

void TGame::KeepHiddenObjectWin() {
  try {
    if (HOWonScene == CurrentScene) return;
    GiveHiddenObjectWin(*this, Scenes.at(static_cast<size_t>(CurrentScene)));
    RequireShell(*this).SavePlayer("0", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.KeepHiddenObjectWin");
  }
}

void TGame::ForgoHiddenObjectWindow() {
  try {
    if (!HOCompleteAt.IsSet()) return;
    HOCompleteAt.Clear();
    if (HOWonScene >= 0) SendRewardsToPanel(*this, Scenes.at(static_cast<size_t>(HOWonScene)));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ForgoHiddenObjectWindow");
  }
}

void TGame::WHOComplete_BOk() {
  try {
    TScene& scene = Scenes.at(static_cast<size_t>(CurrentScene));
    const plat::Tick now = FrameNow(*this);
    SetWidgetVisible(*this, "WGame_TFGlassesSmall", false);
    CloseItems2(now, false);
    CloseItems3(now, false);
    OpenItems(now);

    if (HOWonScene != CurrentScene) GiveHiddenObjectWin(*this, scene);
    for (const TWonRule& rule : WonRules)
      if (rule.Won == scene.ID && rule.Do == TWonDo::BookPages) AddBookPages(rule.Entry);
    SendRewardsToPanel(*this, scene);
    PanelKeepOpenUntil = now + 3500;

    if (scene.StayAfterWin != 0) {
      State = game_state::GamePlay;
      Shell->SavePlayer("0", false);
    } else {
      SceneChangeAt = now + 2000;
    }
    Shell->SavePlayer("0", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.WHOComplete_BOk");
  }
}

void TGame::ShowMap() {
  try {
    if (Services.InterfaceEngine == nullptr) throw std::logic_error("no interface engine");
    // Play's tick stops under the map: what slides or follows the pointer goes first. A message
    // the player has not answered stays over it.
    PutAwayPlayPanels();
    ShowWindowUnderMessages("WMap", true);
    State = game_state::Map;
    SetWidgetProperty(*this, "WMap_BPlay1", "Enabled", "False");
    SetWidgetProperty(*this, "WMap_BPlay2", "Enabled", "True");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ShowMap");
  }
}

void TGame::ChangeDim(uint32_t colour) {
  try {
    const TVector rgb{static_cast<float>(colour & 0xFF), static_cast<float>((colour >> 8) & 0xFF),
                      static_cast<float>((colour >> 16) & 0xFF)};
    TZanEffectLists& effects = RequireEffects(*this);
    for (const char* name : {"efBowlDim1.xml", "efBowlDim2.xml", "efBowlDim3.xml"}) {
      TZanParticleEffect* effect = effects.GetEffectFromList(name, "Game1_s2_14");
      if (effect == nullptr) continue;
      const int32_t morph = effect->IndexOfMorph("MColorC");
      if (morph < 0) continue;
      if (TZanMorph* m = effect->GetMorph(morph)) m->SetPropertyVector(TZanMorph::PropPosition, rgb, -1, -1);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ChangeDim(" + UIntToStr(colour) + ")");
  }
}
