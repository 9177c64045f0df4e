// The item-script interpreter: an entry's actions run in list order when the entry is used.
// The short actions are here; the long ones in ItemScriptsEntries.cpp and ItemScriptsActions.cpp.
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/ItemScriptsInternal.h"
#include "game/scene/SceneFileInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "sound/ZanSound.h"

using namespace play_internal;

namespace item_scripts {

namespace {

constexpr int32_t CaptionDuration = 5000;  // ms
constexpr int32_t CaptionWidth = 350;
constexpr uint32_t GoalLabelColour = 8454143;

void ShowCaptionAction(const TRun& run, const TScriptAction& a) {
  TGame& g = run.Game;
  if (a.Time != 0) {
    g.DelayedCaptions.push_back({run.Now + a.Time, CaptionDuration, a.CaptionPos.X, a.CaptionPos.Y, a.CaptionText,
                                 a.CaptionType, a.CaptionWidth});
    return;
  }
  const bool stamped = g.ShowCaption(Utf16ToUtf8(a.CaptionText), a.CaptionPos.X, a.CaptionPos.Y, CaptionDuration,
                                     a.CaptionType, CaptionWidth, true, "");
  // A bubble stays as long as its words take to read, from their showing; other words stay the
  // caption's time in their own place. A caption that failed keeps the end of the words it found.
  if (a.CaptionType != 0)
    g.TimeShownWords(stamped, CaptionDuration);
  else if (stamped)
    g.HintBubbleEnd = g.CaptionShownAt.At() + 1000 + 70 * static_cast<int64_t>(a.CaptionText.size());
}

// Values are the layers the zone locks, written when the hidden-object screen starts.
void ChangeVisibleHO(TGame& g, const TScriptAction& a) {
  for (int32_t v : a.Values) {
    if (v < 0 || static_cast<size_t>(v) >= g.Level.HOPictures.size()) continue;
    TMiniGamePict& picture = g.Level.HOPictures[static_cast<size_t>(v)];
    picture.Findable = true;
    const std::string label = "WGame_TFTools_TFHOItems_L" + IntToStr(picture.GoalSlot);
    if (g.Services.InterfaceEngine == nullptr || g.Services.InterfaceEngine->GetObjectIndexByName(label) < 0) continue;
    for (const char* property : {"Color", "MouseOverColor"}) SetWidgetProperty(g, label, property, UIntToStr(GoalLabelColour));
  }
}

void DropEffect(const TRun& run, const TScriptAction& a) {
  TZanEffectLists& effects = RequireEffects(run.Game);
  const std::string list = ActionList(run, a);
  TZanParticleEffect* effect = effects.GetEffectFromList(a.ItemID, list);
  if (effect == nullptr) return;
  if (a.Time == 0) {
    effects.DeleteEffectFromList(a.ItemID, list);
    return;
  }
  // Ends a.Time from now; a start still ahead counts back from it like one behind.
  const int32_t sinceStart = plat::TimeSince(run.Game.GetGameTick(), effect->StartTime);
  effect->SetLifetime(static_cast<uint32_t>(sinceStart) + static_cast<uint32_t>(a.Time));
}

// The current scene decides, not the script's own: a ShowScene earlier in the list counts.
TNext SceneComplete(const TRun& run, const TScriptAction& a) {
  TGame& g = run.Game;
  const std::string current = CurrentSceneID(g);
  if (current == "s1_3") {
    g.ShowVideoAt = run.Now + 3000;
    if (g.ItemInHand != nullptr) g.ItemInHand->Kind = UsedKind;
    g.NextMusicTrack();
    g.ItemInHand = nullptr;
    return TNext::StopFalse;
  }
  if (current == "s2_11") {
    g.PendingHistory = "FinishAnna";
    g.PendingHistoryAt = run.Now + 3000;
    g.AddBookPages("17 18");
    return TNext::StopFalse;
  }
  if (current == "s0_2") {
    g.StartHistory("Prolog2", true);
    return TNext::StopFalse;
  }
  const int32_t target = g.GetSceneByID(a.ZoneID);
  if (target < 0) return TNext::Continue;
  g.Scenes[static_cast<size_t>(target)].Complete = 1;
  g.ScenesComplete.push_back(target);
  if (target == g.CurrentScene) g.AnnounceAreaComplete(target);
  return TNext::Continue;
}

void MoveItem(const TRun& run, const TScriptAction& a) {
  bool bySecondName = false;
  TLevelItem* e = FindTarget(run.Game, a, bySecondName);
  if (e == nullptr) return;
  e->FlightFrom = a.StartPos;
  e->FlightTo = a.EndPos;
  e->FlightStart = run.Now + a.Time;
  e->FlightEnd = e->FlightStart + a.TimeMoving;
  e->Flying = 1;
  e->ArrivalPending = 1;
}

void SetVisible(const TRun& run, const TScriptAction& a) {
  const bool visible = ActionBoolean(a);
  bool bySecondName = false;
  TLevelItem* e = FindTarget(run.Game, a, bySecondName);
  if (e == nullptr) {
    LogEngine().AddError("RunItemsScripts pzChangeVisible not found " + a.ItemID);
    return;
  }
  if (a.Time == 0) {
    e->Visible = visible ? 1 : 0;
  } else if ((e->Visible != 0) != visible) {
    e->VisibleToggleAt = run.Now + static_cast<uint32_t>(a.Time);
  }
}

void SetEnable(const TRun& run, const TScriptAction& a) {
  const bool enable = ActionBoolean(a);
  bool bySecondName = false;
  if (TLevelItem* e = FindTarget(run.Game, a, bySecondName)) e->Enable = enable ? 1 : 0;
}

void PlaySoundAction(const TRun& run, const TScriptAction& a) {
  // The level is the sound's own, scaled by the sound option inside the engine.
  if (TZanSound* sound = run.Game.Services.SoundEngine)
    sound->AddSoundEffect(a.ItemID, 100, run.Now + a.Time, false, 0, 0, 0, 0, 0, -1);
}

TNext RunAction(const TRun& run, const TScriptAction& a) {
  TGame& g = run.Game;
  switch (a.Action) {
    case 1: ShowCaptionAction(run, a); break;
    case 2: if (a.If.empty()) ChangeVisible(run, a); break;
    case 3: ChangeVisibleHO(g, a); break;
    case 4: if (a.If.empty()) ChangeEnable(run, a); break;
    case 5: return StartMiniGameAction(run, a);
    case 6: g.ShowScene(g.GetSceneByID(a.ItemID), false); break;
    case 7: RunEffect(run, a); break;
    case 8: DropEffect(run, a); break;
    case 9: ChangeItem(run, a); break;
    case 10: return SceneComplete(run, a);
    case 11: MoveItem(run, a); break;
    case 12: SetVisible(run, a); break;
    case 13: SetEnable(run, a); break;
    case 14: PlaySoundAction(run, a); break;
    case 15: g.SetZoneStarsEffect(a.ZoneID, a.ItemID, ActionBoolean(a), 0); break;
    case 16: MoveToPanel(run, a); break;
    default: break;  // 0, an unknown name, and 17 "SaveGame", which the caller's save covers
  }
  return TNext::Continue;
}

}  // namespace

std::string ActionList(const TRun& run, const TScriptAction& action) {
  return "Game" + IntToStr(action.ListNumber) + "_" + run.Scene.ID;
}

TLevelItem* FindTarget(TGame& game, const TScriptAction& action, bool& bySecondName) {
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID(action.ZoneID, action.ItemID, entry, 0);
  bySecondName = false;
  if (entry != nullptr) return entry;
  game.GetItemInSceneByID(action.ZoneID, action.ItemID, entry, 2);
  bySecondName = entry != nullptr;
  return entry;
}

bool ActionBoolean(const TScriptAction& action) { return scene_file::BooleanValue(action.Value); }

}  // namespace item_scripts

bool TGame::RunItemsScripts(int32_t sceneIndex, int32_t entryIndex) {
  using namespace item_scripts;
  try {
    if (sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= Scenes.size()) throw std::out_of_range("scene");
    TScene& scene = Scenes[static_cast<size_t>(sceneIndex)];
    if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= scene.Items.size()) throw std::out_of_range("entry");
    TLevelItem& entry = scene.Items[static_cast<size_t>(entryIndex)];
    const TRun run{*this, scene, entry, FrameNow(*this)};
    // Entries never change count while the episode is loaded, so the list stays in place
    // while its actions change scenes.
    for (const TScriptAction& action : entry.Scripts) {
      const TNext next = RunAction(run, action);
      if (next != TNext::Continue) return next == TNext::StopTrue;
    }
    return false;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.RunItemsScripts(" + IntToStr(sceneIndex) + ", " + IntToStr(entryIndex) + ")");
    return false;
  }
}
