// Entering a scene: the screen is prepared, the scene's effects and sparkles follow its entries'
// state, its fixed rules run, the ambient sounds change and the progress is saved.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/SceneEntryInternal.h"
#include "game/scene/Sparkles.h"
#include "graphics/ZanSurfaceEngine.h"
#include "sound/ZanSound.h"

using namespace play_internal;
using scene_entry::TEntering;

namespace {

// ShowScene runs inside itself when a first visit's automatic click takes a way on. The scene
// sounds then change once, by the outermost run, from the scene left to the one finally shown:
// the inner run's change and the outer one both queued the new scene's sounds.
int32_t ShowSceneDepth = 0;  // the main thread's alone, as every scene change is

struct TShowSceneRun {
  TShowSceneRun() { ++ShowSceneDepth; }
  ~TShowSceneRun() { --ShowSceneDepth; }
  TShowSceneRun(const TShowSceneRun&) = delete;
  TShowSceneRun& operator=(const TShowSceneRun&) = delete;
  bool Outermost() const { return ShowSceneDepth == 1; }
};

constexpr uint32_t FadeMs = 650;
constexpr int32_t OffScreen = 1000;  // beyond the 800 x 600 screen
constexpr const char* QuestSparkle = "efStarOnQuest.xml";
constexpr const char* ObjectSparkle = "efStarOnObjectQuest.xml";

bool Casual(const TGame& game) { return game.Player.Difficulty == 0; }

bool HasSparkles(const TLevelItem& e) { return !e.StarPoints.empty() && !e.StarEffects.empty(); }

bool IsHiddenObjectDoor(const TLevelItem& e) {
  return e.Kind == 3 && (e.StartMiniGame == "HO" || e.StartMiniGame == "HOPie");
}

void MoveSparkle(TZanEffectLists& effects, const TStarEffect& star, TPoint to) {
  if (sparkles::Present(effects, star)) effects.SetPositionForEffectFromList(star.EffectName, star.ListName, to.X, to.Y);
}

// The steps that hold whatever the index: the screen is made ready for a change.
void PrepareScreen(TGame& game, bool fade) {
  game.SceneChangeAt = {};
  if (fade) {
    game.Fading = 1;
    game.FadeStart = game.GetGameTick();
    game.FadeEnd = game.FadeStart + FadeMs;
  } else {
    RequireShell(game).DrawToMemorySurface(false);
  }
}

// The entries' effects and sparkles brought in line with their state.
class TEntryRules {
public:
  explicit TEntryRules(const TEntering& entering)
      : FGame(entering.Game), FEffects(entering.Effects), FNow(entering.Now), FList1("Game1_" + entering.ID()) {}

  void Apply(size_t k, TLevelItem& e) {
    if (e.Kind == 1) {
      ItemEffect(k, e);
      ItemSparkles(e);
    } else if (e.Kind == 0) {
      PictureSparkles(e);
    } else if (e.Kind == 2 || (e.Kind == 3 && e.StarsEffect != 0 && !IsHiddenObjectDoor(e))) {
      ZoneSparkles(e);
    } else if (IsHiddenObjectDoor(e)) {
      HiddenObjectDoor(e);
    }
  }

private:
  bool Carried(const TLevelItem& e) const {
    const auto& items = FGame.Player.Items;
    return std::find(items.begin(), items.end(), &e) != items.end();
  }

  // The loop lying in the well takes the place of the loop's own effect.
  bool LoopInWell(const TLevelItem& e) const {
    if (e.ItemsID != "Item_S1_Loop") return false;
    TLevelItem* inWell = nullptr;
    FGame.GetItemInSceneByID("s1_4", "Item_S1_LoopInWell", inWell, 0);
    return inWell != nullptr && inWell->Visible != 0;
  }

  void ItemEffect(size_t k, const TLevelItem& e) {
    if (e.DrawEffect == 0 || e.Eff.empty() || Carried(e) || LoopInWell(e)) return;
    const std::string name = UIntToStr(k) + "_" + e.Eff;
    if (FEffects.GetEffectFromList(name, FList1) == nullptr)
      FEffects.AddEffectToList(name, FList1, e.Eff, FNow, e.EffPos.X, e.EffPos.Y);
  }

  void ItemSparkles(const TLevelItem& e) {
    if (e.Visible == 0 || e.Enable == 0 || !HasSparkles(e) || !Casual(FGame)) return;
    sparkles::On(FEffects, e, e.GroupHead != 0 ? QuestSparkle : ObjectSparkle,
                 [this](size_t, size_t) { return FNow + static_cast<uint32_t>(Random(7000)); });
  }

  void PictureSparkles(const TLevelItem& e) {
    sparkles::OffPaired(FEffects, e);
    if (e.Visible == 0 || e.Enable == 0 || e.ZoneStar == 0 || e.CellUsed != 0 || e.StarPoints.empty() ||
        !Casual(FGame))
      return;
    sparkles::On(FEffects, e, QuestSparkle,
                 [this](size_t, size_t) { return FNow + 200 + static_cast<uint32_t>(Random(5000)); });
  }

  // One after another over 7 s, so that they do not twinkle in step.
  void ZoneSparkles(const TLevelItem& e) {
    if (e.Visible == 0 || e.Enable == 0 || e.ZoneStar == 0) {
      sparkles::Off(FEffects, e);
      return;
    }
    if (!HasSparkles(e) || !Casual(FGame)) return;
    sparkles::On(FEffects, e, QuestSparkle, [this](size_t j, size_t n) {
      return FNow + static_cast<uint32_t>(RoundToInt32(static_cast<double>(j) * 7000.0 / static_cast<double>(n + 1)));
    });
  }

  // A won hidden-object scene's transition goes (but the one to "s1_7_1"); an unfinished one
  // shows its door while it is open.
  void HiddenObjectDoor(TLevelItem& e) {
    const int32_t target = FGame.GetSceneByID(e.SceneID);
    if (target < 0) return;
    if (FGame.Scenes[static_cast<size_t>(target)].Complete != 0) {
      if (e.SceneID != "s1_7_1") e.Enable = 0, e.Visible = 0;
      for (const TStarEffect& star : e.StarEffects) MoveSparkle(FEffects, star, {OffScreen, OffScreen});
    } else if (!e.StarEffects.empty()) {
      MoveSparkle(FEffects, e.StarEffects[0], e.Enable != 0 ? e.EffPos : TPoint{OffScreen, OffScreen});
    }
  }

  TGame& FGame;
  TZanEffectLists& FEffects;
  plat::Tick FNow;
  std::string FList1;
};

// The scene's screen, lists and effects, from the visit lists to the snapshot of the old frame.
void EnterScene(TEntering& entering, bool& firstVisit) {
  TGame& game = entering.Game;
  const int32_t index = entering.Index;
  firstVisit = !IntegersContain(index, game.ScenesVisit);
  if (firstVisit) AddInteger(game.ScenesVisit, index);
  if (!IntegersContain(index, game.ScenesEntered)) AddInteger(game.ScenesEntered, index);

  // The strip goes with its times: with them cleared nothing would ever take it away. Words held
  // under a window that led here belong to the scene left.
  game.DropHeldWords();
  game.HideTopCaption();
  if (index != game.CurrentScene) game.DropQueuedSceneCaptions();
  SetWidgetVisible(game, "WGame_Dialog1", false);
  SetWidgetProperty(game, "WGame_Dialog1", "Alpha", "255");
  game.CurrentScene = index;

  TZanEffectLists& effects = entering.Effects;
  if (effects.GetEffectListIndexByName("Perehod") >= 0) effects.DeleteEffectList("Perehod");
  effects.AddEffectList("Perehod");
  for (const std::string& door : effects.GetEffectsInList("GameHO"))
    effects.SetPositionForEffectFromList(door, "GameHO", OffScreen, OffScreen);

  const std::string list1 = "Game1_" + entering.ID();
  if (Casual(game)) {
    for (const TSceneLetter& letter : game.SceneLetters) {
      if (letter.Hidden == 0 || letter.SceneIndex != index || effects.GetEffectFromList(letter.EffectName, list1))
        continue;
      effects.AddEffectToList(letter.EffectName, list1, ObjectSparkle, entering.Now, letter.EffectPos.X,
                              letter.EffectPos.Y);
    }
  }

  TEntryRules rules(entering);
  for (size_t k = 0; k < entering.Scene.Items.size(); ++k) rules.Apply(k, entering.Scene.Items[k]);
  scene_entry::RunEveryEntryRules(entering);

  // The frame still shows the scene left: the scene's draw cross-fades from it.
  RequireSurfaces(game).DrawFlat("MemorySurface", "MemorySurfaceTemp", 0, 0, nullptr, false, 0);
}

}  // namespace

namespace scene_entry {

TLevelItem* TEntering::Find(const std::string& sceneID, const std::string& id, uint8_t mode) const {
  TLevelItem* item = nullptr;
  Game.GetItemInSceneByID(sceneID, id, item, mode);
  return item;
}

void TEntering::AddEffect(const std::string& effect, const std::string& prefix, plat::Tick start, TPoint at) const {
  Effects.AddEffectToList(effect, prefix + ID(), effect, start, at.X, at.Y);
}

void TEntering::RemoveEffect(const std::string& effect, const std::string& prefix) const {
  DeleteEffectIfPresent(Game, effect, prefix + ID());
}

void TEntering::PlaySound(const std::string& sound, plat::Tick start) const { PlaySoundAt(Game, sound, 100, start); }

}  // namespace scene_entry

void TGame::DisarmScenePuzzles() {
  Puzzle2StartAt.Clear();
  Puzzle3StartAt.Clear();
  BellsStartAt.Clear();
}

void TGame::ShowScene(int32_t index, bool fade) {
  const TShowSceneRun run;
  try {
    HintCursorAt.Clear();
    const int32_t from = CurrentScene;
    // A puzzle armed to open (the panel's grid, the bells, the plates) belongs to the scene it
    // was armed in.
    if (index != from) DisarmScenePuzzles();
    const bool known = index >= 0 && static_cast<size_t>(index) < Scenes.size();
    if (known) {
      CheckSceneComplete(index);
      const TScene& scene = Scenes[static_cast<size_t>(index)];
      const bool announce = scene.Complete != 0 && GetCountVisibleLetterInScene(index) == 0 && scene.ID != "s1_2_1";
      SetWidgetVisible(*this, "WGame_LAreaComplete", announce);
    }
    PrepareScreen(*this, fade);
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    surfaces.FillSurfaceByValue("BackGround", 0);
    if (known) surfaces.MoveBits(Scenes[static_cast<size_t>(index)].Back, "BackGround");
    DrumOpen = 0;
    GlassesHintShown = 0;
    SetWidgetVisible(*this, "WGame_BSkip", false);
    SetWidgetProperty(*this, "WGame_BSkip", "Top", "5");
    SetWidgetProperty(*this, "WGame_BSkip", "Left", "676");
    if (!known) return;

    TScene& scene = Scenes[static_cast<size_t>(index)];
    TEntering entering{*this, RequireEffects(*this), index, scene, FrameNow(*this)};
    bool firstVisit = false;
    EnterScene(entering, firstVisit);
    if (firstVisit) {
      scene_entry::RunFirstVisitRules(entering);
      ShowEarnedScrollButton(ScenesEpisode);
    }

    if (run.Outermost()) ChangeScenesSounds(CurrentScene == from ? -1 : from, CurrentScene);
    SceneEnterTime = entering.Now + (scene.ID == "s1_2_1" ? -2000 : 0);
    // The game's first scene is not saved on arrival.
    if (!(firstVisit && scene.ID == "s0_1")) Shell->SavePlayer("0", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ShowScene(" + IntToStr(index) + ")");
  }
}
