// The two toggles of the item scripts: an entry shown or hidden, enabled or disabled, with the
// sparkles, placing effect and door effect that follow.
#include <string>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/ItemScriptsInternal.h"
#include "game/scene/Sparkles.h"

using namespace play_internal;

namespace item_scripts {

namespace {

constexpr const char* QuestSparkle = "efStarOnQuest.xml";
constexpr const char* ObjectSparkle = "efStarOnObjectQuest.xml";
constexpr const char* PlacingEffect = "efPlaceObjectQuest.xml";

bool Casual(const TGame& g) { return g.Player.Difficulty == 0; }

// Sparkles on, each starting at start plus its own random draw below spread.
void SparklesOn(TGame& g, const TLevelItem& e, const char* templateName, plat::Tick start, int32_t spread) {
  sparkles::On(RequireEffects(g), e, templateName,
               [start, spread](size_t, size_t) { return start + static_cast<uint32_t>(Random(spread)); });
}

// The placing effect shows the entry's own picture where the entry appears.
void StartPlacingEffect(TGame& g, const TScriptAction& a, const TLevelItem& e, plat::Tick now) {
  TZanEffectLists& effects = RequireEffects(g);
  const std::string list = "Game2_" + a.ZoneID;
  const int32_t x = e.PicturePos.X + e.PictureSize.X / 2;
  const int32_t y = e.PicturePos.Y + e.PictureSize.Y / 2;
  effects.AddEffectToList(PlacingEffect, list, PlacingEffect, now, x, y);
  effects.SetResourceForEffectFromList(PlacingEffect, list, "Picture", e.Picture);
}

void ShowEntry(const TRun& run, const TScriptAction& a, TLevelItem& e) {
  TGame& g = run.Game;
  if (a.Sparkle != 0 && e.Kind == 0) StartPlacingEffect(g, a, e, run.Now);
  if ((e.Kind == 0 || e.Kind == 1) && !e.StarPoints.empty() && Casual(g)) {
    const bool headOrPicture = e.GroupHead != 0 || e.Kind == 0;
    SparklesOn(g, e, headOrPicture ? QuestSparkle : ObjectSparkle, run.Now, 10000);
  }
  // A zone's sparkles appear already part-way through their cycle.
  if (e.Kind == 2 && e.ZoneStar != 0 && Casual(g))
    sparkles::On(RequireEffects(g), e, QuestSparkle,
                 [now = run.Now](size_t, size_t) { return now + -int64_t{Random(12000)}; });
}

// A transition enabled again keeps only the sparkles of the hidden-object door list, and its
// door effect goes back to the transition's own place.
void EnableTransition(const TRun& run, const TScriptAction& a, TLevelItem& e) {
  TGame& g = run.Game;
  TZanEffectLists& effects = RequireEffects(g);
  for (const TStarEffect& star : e.StarEffects)
    if (star.ListName != "GameHO" && sparkles::Present(effects, star)) effects.DeleteEffectFromList(star.EffectName, star.ListName);
  const int32_t scene = g.GetSceneByID(a.ZoneID);
  if (!e.Eff.empty() && scene >= 0) {
    const std::string door = "Door_" + IntToStr(e.EntryIndex);
    const std::string list = "Game1_" + g.Scenes[static_cast<size_t>(scene)].ID;
    if (effects.GetEffectFromList(door, list) != nullptr) effects.SetPositionForEffectFromList(door, list, e.EffPos.X, e.EffPos.Y);
  }
}

void EnableEntry(const TRun& run, const TScriptAction& a, TLevelItem& e) {
  TGame& g = run.Game;
  const plat::Tick start = run.Now + static_cast<uint32_t>(a.Time);
  if (e.Kind == 3) EnableTransition(run, a, e);
  if (e.Kind == 1 && !e.StarPoints.empty() && !e.StarEffects.empty() && Casual(g))
    SparklesOn(g, e, e.GroupHead != 0 ? QuestSparkle : ObjectSparkle, start, 5000);
  if (e.Kind == 3 && !e.StarPoints.empty() && !e.StarEffects.empty() && a.ZoneID == CurrentSceneID(g)) {
    const TStarEffect& door = e.StarEffects.front();
    RequireEffects(g).SetPositionForEffectFromList(door.EffectName, door.ListName, e.EffPos.X, e.EffPos.Y);
  }
}

}  // namespace

void ChangeVisible(const TRun& run, const TScriptAction& a) {
  bool bySecondName = false;
  TLevelItem* e = FindTarget(run.Game, a, bySecondName);
  if (e == nullptr) {
    LogEngine().AddError("RunItemsScripts pzChangeVisible not found " + a.ItemID);
    return;
  }
  if (a.Time != 0) {
    e->VisibleToggleAt = run.Now + static_cast<uint32_t>(a.Time);
    return;
  }
  e->Visible = e->Visible != 0 ? 0 : 1;
  // A hidden entry keeps its sparkles; one found by its second name only flips.
  if (e->Visible != 0 && !bySecondName) ShowEntry(run, a, *e);
}

void ChangeEnable(const TRun& run, const TScriptAction& a) {
  TGame& g = run.Game;
  bool bySecondName = false;
  TLevelItem* e = FindTarget(g, a, bySecondName);
  if (e == nullptr) {
    LogEngine().AddError("RunItemsScripts pzChangeEnable not found " + a.ItemID);
    return;
  }
  e->Enable = e->Enable != 0 ? 0 : 1;
  if (e->Enable == 0) {
    // Emptied outlines: the entry can no longer be hit by its shape.
    if (!bySecondName) e->Poligon1.clear(), e->Poligon2.clear();
    sparkles::OffPaired(RequireEffects(g), *e);
  } else if (!bySecondName) {
    EnableEntry(run, a, *e);
  } else if (e->ZoneStar != 0 && Casual(g)) {
    SparklesOn(g, *e, QuestSparkle, run.Now + static_cast<uint32_t>(a.Time), 7000);
  }
}

}  // namespace item_scripts
