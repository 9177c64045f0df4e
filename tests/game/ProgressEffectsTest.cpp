/*
 * Tests CheckEffectsProgressPlayer, which reads the player's episode and the state of scene
 * entries, then starts or stops particle effects, sets game flags and marks completed scenes. The
 * fixture loads small effect templates from a pack and builds scenes in code, each with one effect
 * list per prefix named prefix plus scene ID; tests read which effect names a list holds after a
 * check. Episode 1 is the default, and tests whose rules belong elsewhere set another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZanVariant.h"
#include "effects/ZanFXParticles.h"
#include "support/EpisodeFixture.h"
#include "support/LogCapture.h"

namespace {

constexpr const char* ListPrefixes[] = {"Game0_", "Game1_", "Game15_", "Game2_", "Game3_"};

TLevelItem Entry(uint8_t kind, const std::string& itemsID, const std::string& zonesID, uint8_t visible,
                 uint8_t enable) {
  TLevelItem entry;
  entry.Kind = kind;
  entry.ItemsID = itemsID;
  entry.ZonesID = zonesID;
  entry.Visible = visible;
  entry.Enable = enable;
  return entry;
}

// Scenes made in code with their five lists, and the templates the rules below name.
class ProgressEffects : public ::testing::Test {
protected:
  ProgressEffects() {
    std::vector<PackedEntry> templates;
    // Each template a rule may start is loaded here, so the rules can start effects from them.
    for (const char* name : Templates) templates.push_back({name, EpisodeFixture::TinyEffect(name)});
    f.Repack(templates);
    for (const char* name : Templates) f.Effects.LoadEffectFromFileFolder(name, name, *f.Packed);
    f.Game.Player.Episode = 1;
  }

  TScene& AddScene(const std::string& id, std::vector<TLevelItem> entries) {
    // Lists are made before the scene so each rule finds its target list.
    for (const char* prefix : ListPrefixes) f.Effects.AddEffectList(prefix + id);
    TScene& scene = f.Game.Scenes.emplace_back();
    scene.ID = id;
    scene.Items = std::move(entries);
    return scene;
  }

  // Deletes the lists too, so a new case starts without the earlier case's effects.
  void RemoveScenes() {
    for (const TScene& scene : f.Game.Scenes)
      for (const char* prefix : ListPrefixes) f.Effects.DeleteEffectList(prefix + scene.ID);
    f.Game.Scenes.clear();
  }

  std::vector<std::string> In(const std::string& list) const { return f.Effects.GetEffectsInList(list); }
  void Start(const std::string& effect, const std::string& list) {
    // The instance takes the template's own name, the name the checks look for.
    f.Effects.AddEffectToList(effect, list, effect, plat::Tick(1), 0, 0);
  }

  static constexpr const char* Templates[] = {
      "efAreaComplete.xml", "efs0_2_Mostik.xml", "efDoor_s0_2.xml",       "efs1_8_LuchStars.xml", "efPetlya.xml",
      "efMosaikMove.xml",   "efDoor_s2_4.xml",   "efs3_11_FireAlarm.xml", "efs3_2_TV.xml",        "efStar.xml"};
  EpisodeFixture f;
};

}  // namespace

TEST_F(ProgressEffects, VisibleEnsuresEveryEffectOfTheRuleOnceAndHiddenEnsuresNone) {
  f.Game.Player.Episode = 0;
  AddScene("s0_2", {Entry(3, "s0_2-s0_3", "", 1, 0)});
  AddScene("s0_1", {Entry(3, "s0_1-s0_2", "", 0, 1)});
  f.Game.CheckEffectsProgressPlayer();
  // Checked twice to show a running effect is not started again.
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(In("Game0_s0_2"), (std::vector<std::string>{"efs0_2_Mostik.xml", "efDoor_s0_2.xml"}));
  EXPECT_TRUE(In("Game0_s0_1").empty());
  // A started effect's clock begins at the current frame.
  EXPECT_EQ(f.Effects.GetEffectFromList("efDoor_s0_2.xml", "Game0_s0_2")->StartTime.Ms(), f.Shell.Frame.Ms());
}

// A zone is found by its second name; an item of that name is not the zone.
TEST_F(ProgressEffects, AZoneMustBeVisibleAndEnabled) {
  struct Case {
    uint8_t Kind;
    uint8_t Visible;
    uint8_t Enable;
    bool Shown;
  };
  // Only a kind-2 entry matching by ZonesID counts, and only when both visible and enabled; the
  // kind-1 entry carrying the name as its ItemsID shows nothing.
  for (const Case c : {Case{2, 1, 1, true}, Case{2, 1, 0, false}, Case{2, 0, 1, false}, Case{1, 1, 1, false}}) {
    SCOPED_TRACE(testing::Message() << int(c.Kind) << int(c.Visible) << int(c.Enable));
    RemoveScenes();
    AddScene("s1_8", {Entry(c.Kind, c.Kind == 2 ? "Item_Lamp" : "Zone_S1_Svet", "Zone_S1_Svet", c.Visible, c.Enable)});
    f.Game.CheckEffectsProgressPlayer();
    EXPECT_EQ(In("Game1_s1_8").size(), c.Shown ? 1u : 0u);
  }
}

TEST_F(ProgressEffects, RemovesTheLoopAndClosesTheFolderHole) {
  AddScene("s1_4", {Entry(1, "Item_S1_LoopInWell", "", 1, 0)});
  AddScene("s1_1", {Entry(1, "Item_S1_1_Papka2", "", 0, 1)});
  Start("efPetlya.xml", "Game1_s1_4");
  // Set beforehand so the change to 0 can be seen; with the folder entry disabled it stays 1.
  f.Game.FolderHole = 1;
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_TRUE(In("Game1_s1_4").empty());
  EXPECT_EQ(f.Game.FolderHole, 0);

  f.Game.FolderHole = 1;
  f.Game.Scenes[1].Items[0].Enable = 0;
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(f.Game.FolderHole, 1);
}

TEST_F(ProgressEffects, TheDoctorWithPageFourUsesItsCellAndLosesTheSparklesThatHaveAPoint) {
  TLevelItem doctor = Entry(1, "Item_S1_Doctor", "", 0, 0);
  doctor.StarEffects = {{"Game1_s1_1", "Star_0"}, {"Game1_s1_1", "Star_1"}, {"Game1_s1_1", "Star_2"}};
  // Two points for three sparkles: the first two have a point, so only Star_2 survives page 4.
  doctor.StarPoints = {{1, 1}, {2, 2}};
  AddScene("s1_1", {doctor, Entry(1, "Item_Bare", "", 1, 1)});
  for (const char* star : {"Star_0", "Star_1", "Star_2"})
    f.Effects.AddEffectToList(star, "Game1_s1_1", "efStar.xml", plat::Tick(1), 0, 0);

  // Pages without 4 leave the cell and the sparkles alone.
  f.Game.Player.BookPages = {1, 2, 3};
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(f.Game.Scenes[0].Items[0].CellUsed, 0);
  EXPECT_EQ(In("Game1_s1_1").size(), 3u);

  f.Game.Player.BookPages = {4};
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(f.Game.Scenes[0].Items[0].CellUsed, 1);
  EXPECT_EQ(In("Game1_s1_1"), std::vector<std::string>{"Star_2"});

  // Without sparkles only the cell changes.
  f.Game.Scenes[0].Items[0] = Entry(1, "Item_S1_Doctor", "", 0, 0);
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(f.Game.Scenes[0].Items[0].CellUsed, 1);
  EXPECT_EQ(In("Game1_s1_1"), std::vector<std::string>{"Star_2"});
}

TEST_F(ProgressEffects, TheSmallFrescoStartsNowAndTheMosaicDoorOpensUnlessItRunsElsewhere) {
  f.Game.Player.Episode = 2;
  // The mosaic zone is visible but not enabled and still starts the fresco.
  AddScene("s2_4", {Entry(2, "Item_Jewel", "Zone_S2_Mosaik2", 1, 0), Entry(3, "s2_4-s2_2", "", 1, 1)});
  f.Game.SmallFrescoStrips.resize(2);
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(f.Game.SmallFresco, 1);
  for (const TFreskaStrip& strip : f.Game.SmallFrescoStrips) EXPECT_EQ(strip.LastTime, f.Shell.Frame.Ms());
  EXPECT_EQ(In("Game1_s2_4"), (std::vector<std::string>{"efMosaikMove.xml", "efDoor_s2_4.xml"}));

  f.Effects.DeleteEffectList("Game1_s2_4");
  f.Effects.AddEffectList("Game1_s2_4");
  // With the door already running in Game2_s2_4, the rule adds only the mosaic to Game1_s2_4.
  Start("efDoor_s2_4.xml", "Game2_s2_4");
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(In("Game1_s2_4"), std::vector<std::string>{"efMosaikMove.xml"});
}

TEST_F(ProgressEffects, AHiddenLiftDoorStopsTheAlarmAndTheTelevision) {
  f.Game.Player.Episode = 3;
  AddScene("s3_2", {Entry(3, "s3_2-s3_2_1", "", 1, 1)});
  AddScene("s3_11", {});
  Start("efs3_11_FireAlarm.xml", "Game1_s3_11");
  Start("efs3_2_TV.xml", "Game0_s3_2");
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(In("Game1_s3_11").size(), 1u);
  EXPECT_EQ(In("Game0_s3_2").size(), 1u);
  // Hiding the lift transition stops both running effects.
  f.Game.Scenes[0].Items[0].Visible = 0;
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_TRUE(In("Game1_s3_11").empty());
  EXPECT_TRUE(In("Game0_s3_2").empty());
}

TEST_F(ProgressEffects, MarksCompletedScenesAndShowsTheCurrentOnesCompletionWhenNoLetterIsLeft) {
  f.Interface.AddObject("WGame_LAreaComplete", "", "TZanLabel");
  f.Interface.SetObjectProperty("WGame_LAreaComplete", "Visible", "False");
  AddScene("a", {});
  AddScene("b", {});
  AddScene("c", {});
  // 99 and -1 name no scene and are passed over; only scenes 0 and 2 are marked.
  f.Game.ScenesComplete = {0, 2, 99, -1};
  f.Game.CurrentScene = 2;
  TSceneLetter letter;
  letter.SceneIndex = 2;
  // A hidden letter left in the current scene holds back the completion effect and label.
  letter.Hidden = 1;
  f.Game.SceneLetters = {letter};
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(f.Game.Scenes[0].Complete, 1);
  EXPECT_EQ(f.Game.Scenes[1].Complete, 0);
  EXPECT_EQ(f.Game.Scenes[2].Complete, 1);
  EXPECT_TRUE(In("Game2_c").empty());
  EXPECT_EQ(VarToStr(f.Interface.GetObjectValue("WGame_LAreaComplete", "Visible")), "False");

  f.Game.SceneLetters[0].Hidden = 0;
  f.Game.CheckEffectsProgressPlayer();
  // Two checks still give one efAreaComplete, and the complete but not current scene a gets none.
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_EQ(In("Game2_c"), std::vector<std::string>{"efAreaComplete.xml"});
  EXPECT_TRUE(In("Game2_a").empty());
  EXPECT_EQ(VarToStr(f.Interface.GetObjectValue("WGame_LAreaComplete", "Visible")), "True");
}

TEST_F(ProgressEffects, AppliesOnlyTheRulesOfThePlayersEpisode) {
  f.Game.Player.Episode = 4;
  AddScene("s0_2", {Entry(3, "s0_2-s0_3", "", 1, 1)});
  f.Game.CheckEffectsProgressPlayer();
  EXPECT_TRUE(In("Game0_s0_2").empty());
}

TEST_F(ProgressEffects, WithoutEnginesLogsItsError) {
  // A bare TGame has no engines, so the check logs its own name instead of running.
  TGame game;
  LogCapture log;
  game.CheckEffectsProgressPlayer();
  EXPECT_TRUE(log.Contains("CheckEffectsProgressPlayer"));
}
