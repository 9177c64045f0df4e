/*
 * Restores the effects that a loaded player's progress implies over the scenes now loaded.
 * TGame::CheckEffectsProgressPlayer builds one TProgressEffects over the game's effect lists and
 * the shell's frame time. It first marks the saved completed scenes, then runs every rule whose
 * episode is the player's. Each rule looks up one entry of one scene and tests its condition; when
 * the condition holds, the rule ensures or removes effect instances or sets a flag of the game. An
 * ensure adds an instance only when its list lacks it, so a second run adds nothing new.
 */
#include <array>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/scene/Sparkles.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

// Each condition is false when the entry is not found. FoundNotVisible tests only that the entry
// is hidden. FoundWithPage4 ignores the entry's own state and asks whether the player's book pages
// hold 4.
enum class TCondition : uint8_t { Visible, Enabled, VisibleAndEnabled, FoundNotVisible, FoundWithPage4 };

enum class TRuleAction : uint8_t {
  Ensure,          // each effect in its list
  Remove,          // each effect from its list
  DoctorSparkles,  // the entry's cell is used and its sparkles go
  // FolderHoleOff clears the game's FolderHole. SmallFrescoOn sets SmallFresco and restarts every
  // small fresco strip's clock at the frame time.
  FolderHoleOff,
  SmallFrescoOn,
  // The first effect is ensured; the second is added to the first's list when the second's
  // own list lacks it.
  MosaicDoor,
};

// One effect instance and the list it belongs in. Within a rule's three slots, the first slot with
// a null effect ends the rule's list, so {} means no effects.
struct TEffectInList {
  const char* Effect = nullptr;  // null: no effect
  const char* List = nullptr;
};

// One effect the saved progress implies: when the entry of the scene meets the condition,
// the action runs. Zone entries are looked up by their second name.
struct TProgressRule {
  // Compared with Player.Episode, so only the current episode's rules run.
  int32_t Episode = 0;
  const char* Scene = nullptr;
  const char* Entry = nullptr;
  // When set, the lookup asks for entries of kind 2; otherwise it asks with kind 0.
  bool Zone = false;
  TCondition Condition = TCondition::Visible;
  TRuleAction Action = TRuleAction::Ensure;
  std::array<TEffectInList, 3> Effects{};
};

using enum TCondition;
using enum TRuleAction;

// clang-format off
constexpr std::array<TProgressRule, 38> Rules = {{
    {0, "s0_2", "s0_2-s0_3", false, Visible, Ensure, {{{"efs0_2_Mostik.xml", "Game0_s0_2"}, {"efDoor_s0_2.xml", "Game0_s0_2"}}}},
    {0, "s0_1", "s0_1-s0_2", false, Visible, Ensure, {{{"efDoor_s0_1.xml", "Game0_s0_1"}}}},
    {1, "s1_8", "Zone_S1_Svet", true, VisibleAndEnabled, Ensure, {{{"efs1_8_LuchStars.xml", "Game1_s1_8"}}}},
    {1, "s1_8", "Item_S1_LetterT", false, VisibleAndEnabled, Ensure, {{{"efKatakomb_Bukva.xml", "Game1_s1_8"}, {"efKatakomb_Toner.xml", "Game1_s1_8"}, {"efKatakomb_Butilka.xml", "Game1_s1_8"}}}},
    {1, "s1_4", "s1_4-s1_1", false, Visible, Ensure, {{{"efDoor_s1_4-2.xml", "Game1_s1_4"}}}},
    {1, "s1_4", "s1_4-s1_5", false, Visible, Ensure, {{{"efDoor_s1_4-3.xml", "Game1_s1_4"}}}},
    {1, "s1_4", "s1_4-s1_6", false, Visible, Ensure, {{{"efDoor_s1_4-3.xml", "Game1_s1_4"}}}},
    {1, "s1_2", "s1_2-s1_3", false, Visible, Ensure, {{{"efDoor_s1_2.xml", "Game1_s1_2"}}}},
    {1, "s1_7", "s1_7-s1_8", false, Visible, Ensure, {{{"efDoor_s1_7.xml", "Game1_s1_7"}}}},
    {1, "s1_7", "Item_S1_LetterA", false, Visible, Ensure, {{{"efLuk_Kuvshin.xml", "Game0_s1_7"}}}},
    {1, "s1_1", "Item_S1_Doctor", false, FoundWithPage4, DoctorSparkles, {}},
    {1, "s1_4", "Item_S1_LoopInWell", false, Visible, Remove, {{{"efPetlya.xml", "Game1_s1_4"}}}},
    {1, "s1_1", "Item_S1_1_Papka2", false, Enabled, FolderHoleOff, {}},
    {2, "s2_4", "Zone_S2_Mosaik2", true, Visible, SmallFrescoOn, {}},
    {2, "s2_0", "s2_0-s2_4", false, Visible, Ensure, {{{"efDoor_s2_0.xml", "Game2_s2_0"}}}},
    {2, "s2_4", "s2_4-s2_2", false, Visible, MosaicDoor, {{{"efMosaikMove.xml", "Game1_s2_4"}, {"efDoor_s2_4.xml", "Game2_s2_4"}}}},
    {2, "s2_2", "s2_2-s2_1", false, Visible, Ensure, {{{"efDoor_s2_2.xml", "Game0_s2_2"}}}},
    {2, "s2_6", "s2_6-s2_7", false, Visible, Ensure, {{{"efDoor_s2_6-2.xml", "Game1_s2_6"}}}},
    {2, "s2_6", "s2_6-s2_14", false, Visible, Ensure, {{{"efDoor_s2_6-1.xml", "Game1_s2_6"}}}},
    {2, "s2_6", "Zone_S2_Kali5", true, VisibleAndEnabled, Ensure, {{{"efBloodIsRta.xml", "Game1_s2_6"}}}},
    {2, "s2_5", "Zone_S2_5_Lever2", true, Visible, Remove, {{{"efBasik_Teatr.xml", "Game0_s2_5"}}}},
    {3, "s3_5", "s3_5-s3_9", false, Visible, Ensure, {{{"efDoor_s3_5-3.xml", "Game1_s3_5"}}}},
    {3, "s3_5", "s3_5-s3_6", false, Visible, Ensure, {{{"efDoor_s3_5-2.xml", "Game1_s3_5"}}}},
    {3, "s3_5", "s3_5-s3_8", false, Visible, Ensure, {{{"efDoor_s3_5-1.xml", "Game1_s3_5"}}}},
    {3, "s3_14_2", "s3_14_2-s3_15", false, Visible, Ensure, {{{"efDoor_s3_14_2.xml", "Game1_s3_14_2"}}}},
    {3, "s3_14_1", "s3_14_2-s3_16", false, Visible, Ensure, {{{"efDoor_s3_14_1.xml", "Game1_s3_14_1"}}}},
    {3, "s3_14_3", "s3_14_3-s3_12", false, Visible, Ensure, {{{"efDoor_s3_14_3.xml", "Game1_s3_14_3"}}}},
    {3, "s3_14_3", "s3_14_3-s3_12_", false, Visible, Ensure, {{{"efDoor_s3_14_3.xml", "Game1_s3_14_3"}}}},
    {3, "s3_12", "s3_12-s3_13", false, Visible, Ensure, {{{"efDoor_s3_12.xml", "Game1_s3_12"}}}},
    {3, "s3_1", "s3_1-s3_3", false, Visible, Ensure, {{{"efDoor_s3_1.xml", "Game1_s3_1"}}}},
    {3, "s3_2", "s3_2-s3_2_1", false, FoundNotVisible, Remove, {{{"efs3_11_FireAlarm.xml", "Game1_s3_11"}, {"efs3_2_TV.xml", "Game0_s3_2"}}}},
    {4, "s4_8", "Zone_S4_8_Bird", true, VisibleAndEnabled, Ensure, {{{"efs4_8_Bird-Sidit.xml", "Game1_s4_8"}}}},
    {4, "s4_8", "Zone_S4_8_Bird2", true, VisibleAndEnabled, Ensure, {{{"efs4_8_Bird-Sidit.xml", "Game1_s4_8"}}}},
    {4, "s4_8", "Zone_S4_8_Bird3", true, Enabled, Ensure, {{{"efs4_8_Bird-Nyam-Nyam.xml", "Game1_s4_8"}}}},
    {4, "s4_4", "s4_4-s4_8", false, Visible, Remove, {{{"efs0_1_Laser.xml", "Game0_s4_4"}}}},
    {4, "s4_1", "Zone_S4_1_Vorona", true, Visible, Ensure, {{{"efs4_1_Vorona_Sidit.xml", "Game1_s4_1"}}}},
    {4, "s4_7", "s4_7-s4_15", false, Visible, Ensure, {{{"efs0_2_Mostik.xml", "Game0_s4_7"}, {"efDoor_s0_2.xml", "Game0_s4_7"}}}},
    {4, "s4_14", "Zone_S4_14_ForFakelFire", true, Visible, Ensure, {{{"efs4_14_Boxes.xml", "Game0_s4_14"}}}},
}};
// clang-format on

class TProgressEffects {
public:
  // FEffects is declared before FNow and is initialised first, so a missing Shell throws in
  // EffectListsOf before FNow reads game.Shell. Every instance added during one run shares this
  // one start time.
  explicit TProgressEffects(TGame& game) : FGame(game), FEffects(EffectListsOf(game)), FNow(game.Shell->FrameTime()) {}
  // Holds references into the game, so each run builds its own instance.
  TProgressEffects(const TProgressEffects&) = delete;
  TProgressEffects& operator=(const TProgressEffects&) = delete;

  void MarkCompletedScenes();
  void Apply(const TProgressRule& rule);

private:
  static TZanEffectLists& EffectListsOf(const TGame& game) {
    if (game.Services.EffectLists == nullptr || game.Shell == nullptr)
      throw std::logic_error("the game's engines are not set");
    return *game.Services.EffectLists;
  }

  bool Has(const std::string& effect, const std::string& list) const {
    return FEffects.GetEffectFromList(effect, list) != nullptr;
  }
  // The instance is named after its effect file, which is what Has and RemoveInstance look it up
  // by.
  void Add(const std::string& effect, const std::string& list) {
    FEffects.AddEffectToList(effect, list, effect, FNow, 0, 0);
  }
  void EnsureInstance(const std::string& effect, const std::string& list) {
    if (!Has(effect, list)) Add(effect, list);
  }
  void RemoveInstance(const std::string& effect, const std::string& list) {
    if (Has(effect, list)) FEffects.DeleteEffectFromList(effect, list);
  }
  bool Meets(const TProgressRule& rule, const TLevelItem* entry) const;

  TGame& FGame;
  TZanEffectLists& FEffects;
  plat::Tick FNow;
};

// Indices outside the loaded scenes are skipped. Every other index marks its scene complete. Only
// the current scene with no visible letters left also gets the completion label and effect. For
// example, with ScenesComplete {3, 7, 40}, 9 scenes loaded, CurrentScene 7 and no visible letters
// in scene 7: scenes 3 and 7 are marked, 40 is skipped, and only scene 7 shows the label.
void TProgressEffects::MarkCompletedScenes() {
  for (const int32_t v : FGame.ScenesComplete) {
    if (v < 0 || static_cast<size_t>(v) >= FGame.Scenes.size()) continue;
    TScene& scene = FGame.Scenes[static_cast<size_t>(v)];
    scene.Complete = 1;
    if (v != FGame.CurrentScene || FGame.GetCountVisibleLetterInScene(v) != 0) continue;
    // Without an interface engine the label is not shown, but the effect is still ensured in the
    // scene's "Game2_" list.
    if (FGame.Services.InterfaceEngine != nullptr)
      FGame.Services.InterfaceEngine->SetObjectProperty("WGame_LAreaComplete", "Visible", "True");
    EnsureInstance("efAreaComplete.xml", "Game2_" + scene.ID);
  }
}

bool TProgressEffects::Meets(const TProgressRule& rule, const TLevelItem* entry) const {
  if (entry == nullptr) return false;
  switch (rule.Condition) {
    case Visible: return entry->Visible != 0;
    case Enabled: return entry->Enable != 0;
    case VisibleAndEnabled: return entry->Visible != 0 && entry->Enable != 0;
    case FoundNotVisible: return entry->Visible == 0;
    case FoundWithPage4: return IntegersContain(4, FGame.Player.BookPages);
  }
  // Reached only for a value outside the enum.
  return false;
}

void TProgressEffects::Apply(const TProgressRule& rule) {
  TLevelItem* entry = nullptr;
  // The entry stays null when the scene or the entry is not found. Meets then rejects the rule, so
  // every action below runs with an entry.
  FGame.GetItemInSceneByID(rule.Scene, rule.Entry, entry, rule.Zone ? 2 : 0);
  if (!Meets(rule, entry)) return;
  switch (rule.Action) {
    case Ensure:
    case Remove:
      for (const TEffectInList& e : rule.Effects) {
        // The effects are packed from the first slot, so the first empty slot ends them.
        if (e.Effect == nullptr) break;
        if (rule.Action == Ensure)
          EnsureInstance(e.Effect, e.List);
        else
          RemoveInstance(e.Effect, e.List);
      }
      break;
    case DoctorSparkles:
      // The doctor counts as placed in its cell, and its paired sparkles are turned off.
      entry->CellUsed = 1;
      sparkles::OffPaired(FEffects, *entry);
      break;
    case FolderHoleOff: FGame.FolderHole = 0; break;
    case SmallFrescoOn:
      FGame.SmallFresco = 1;
      // The strips' LastTime is set to the run's start time rather than left at a value from
      // before the load.
      for (TFreskaStrip& strip : FGame.SmallFrescoStrips) strip.LastTime = FNow.Ms();
      break;
    case MosaicDoor:
      EnsureInstance(rule.Effects[0].Effect, rule.Effects[0].List);
      if (!Has(rule.Effects[1].Effect, rule.Effects[1].List)) Add(rule.Effects[1].Effect, rule.Effects[0].List);
      break;
  }
}

}  // namespace

// Completed scenes are marked before the rules run. Rules run in table order, and several of them
// may touch the same effect.
void TGame::CheckEffectsProgressPlayer() {
  try {
    TProgressEffects effects(*this);
    effects.MarkCompletedScenes();
    for (const TProgressRule& rule : Rules)
      if (rule.Episode == Player.Episode) effects.Apply(rule);
  } catch (const std::exception&) {
    LogEngine().AddError("CheckEffectsProgressPlayer");
  }
}
