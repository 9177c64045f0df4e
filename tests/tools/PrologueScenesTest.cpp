// The prologue's scenes read by the game's own episode loader, as the episode start reads them
// from the packed file, with the interface's string tables and the effect lists it makes first.
#include <algorithm>

#include "content/Content.h"
#include "core/FileFolder.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "tools/GameStartFixture.h"

namespace {

class PrologueScenes : public GameStart {
protected:
  // What the episode start does before the player's progress: the resource groups, the
  // episode's group, the lists it makes first, then the episode itself (its folder is absent,
  // so the scenes come from the packed file). Gives the scene files in the order read.
  std::vector<std::string> LoadPrologue() {
    Start();
    Game->LoadResourcesInGame("ResourcesInGame.xml", "");
    Game->CheckEffects("ForLevel0", "create");
    for (const char* list : {"Game", "GameHO", "GameAlwaysUpdate"}) Window->EffectLists->AddEffectList(list);
    Game->LoadAllSurfForScene(0);
    std::vector<std::string> files;
    for (const TScene& scene : Game->Scenes) files.push_back(scene.FileName);
    return files;
  }

  static const TLevelItem* Find(const std::string& scene, const std::string& id) {
    TLevelItem* item = nullptr;
    Game->GetItemInSceneByID(scene, id, item, 0);
    return item;
  }
};

}  // namespace

TEST_F(PrologueScenes, LoadCleanWithEveryPictureTextAndTarget) {
  EXPECT_EQ(LoadPrologue(), PrologueSceneFiles());
  ASSERT_EQ(Game->Scenes.size(), 4u);
  TZanGameEngine& window = *Window;
  std::vector<std::string> ids;
  for (const TScene& scene : Game->Scenes) {
    SCOPED_TRACE(scene.ID);
    ids.push_back(scene.ID);
    ASSERT_NE(window.SurfaceEngine->FindSurface(scene.Back), nullptr);
    EXPECT_EQ(window.SurfaceEngine->FindSurface(scene.Back)->Width, 800);
    for (const TLevelItem& entry : scene.Items) {
      SCOPED_TRACE(entry.ItemsID);
      EXPECT_EQ(entry.Picture.empty(), entry.PictureSize.X == 0);
      EXPECT_EQ(entry.CaptionID.Key.empty(), entry.CaptionText.empty());
      EXPECT_EQ(entry.HintID.Key.empty(), entry.HintText.empty());
      if (entry.Kind == 3) {
        EXPECT_GE(Game->GetSceneByID(entry.SceneID), 0) << entry.SceneID;
      }
      if (entry.Kind == 2) {
        // A zone takes an item that some scene holds.
        TLevelItem* item = nullptr;
        EXPECT_GE(Game->GetItemInAnySceneByID(entry.ItemsID, item, 0), 0);
      }
      for (const TScriptAction& action : entry.Scripts) EXPECT_NE(action.Action, 0);
    }
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"s0_1", "s0_2", "s0_2_1", "s0_3"}));

  // An item to take, the way on and back, the boat's hidden-object game with its door in the
  // list the episode start made, the marsh's sound and a timed hint.
  const TLevelItem* lantern = Find("s0_1", "Item_S0_Lantern");
  ASSERT_NE(lantern, nullptr);
  EXPECT_EQ(lantern->Kind, 1);
  ASSERT_NE(Find("s0_1", "s0_1-s0_2"), nullptr);
  ASSERT_NE(Find("s0_2", "s0_2-s0_1"), nullptr);
  const TLevelItem* boat = Find("s0_2", "s0_2-s0_2_1");
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(boat->StartMiniGame, "HO");
  EXPECT_EQ(window.EffectLists->GetEffectsInList("GameHO").size(), 1u);
  const TScene& jetty = Game->Scenes[static_cast<size_t>(Game->GetSceneByID("s0_2"))];
  EXPECT_TRUE(std::any_of(jetty.Items.begin(), jetty.Items.end(),
                          [](const TLevelItem& e) { return e.Kind == 6 && e.Sound == "Amb_Marsh"; }));
  EXPECT_TRUE(std::any_of(jetty.Items.begin(), jetty.Items.end(),
                          [](const TLevelItem& e) { return e.Kind == 5 && e.HintTime > 0 && !e.CaptionText.empty(); }));
  // The way to the far shore stays shut until the panel's puzzle opens it, and there is no way
  // back from the shore; the closed panel is never clicked open, the open one waits hidden.
  const TLevelItem* wayOn = Find("s0_2", "s0_2-s0_3");
  ASSERT_NE(wayOn, nullptr);
  EXPECT_EQ(wayOn->Visible, 0);
  EXPECT_EQ(wayOn->Enable, 0);
  const TScene& shore = Game->Scenes[static_cast<size_t>(Game->GetSceneByID("s0_3"))];
  EXPECT_TRUE(std::none_of(shore.Items.begin(), shore.Items.end(), [](const TLevelItem& e) { return e.Kind == 3; }));
  ASSERT_NE(Find("s0_2", "Pict_S0_Panel"), nullptr);
  EXPECT_EQ(Find("s0_2", "Pict_S0_Panel")->Enable, 0);
  ASSERT_NE(Find("s0_2", "Pict_S0_Panel_open"), nullptr);
  EXPECT_EQ(Find("s0_2", "Pict_S0_Panel_open")->Visible, 0);
  // The boat's search gives its token and leaves by its way back.
  const TScene& inside = Game->Scenes[static_cast<size_t>(Game->GetSceneByID("s0_2_1"))];
  ASSERT_EQ(inside.ShowAfterHOItems.size(), 1u);
  EXPECT_EQ(inside.Items[static_cast<size_t>(inside.ShowAfterHOItems[0])].ItemsID, "Item_S0_Token");
  EXPECT_EQ(inside.StayAfterWin, 0);
  ASSERT_NE(Find("s0_2_1", "s0_2_1-s0_2"), nullptr);
  ExpectCleanLog();
}

// The effects a new player's progress implies, restored by the game's own rules: those the
// prologue's IDs meet run, their templates loaded by the episode's group; the others find no
// entry (a rule without its template would log an error).
TEST_F(PrologueScenes, RestoredEffectsAreThoseOfTheRulesTheirIdsMeet) {
  LoadPrologue();
  TZanGameEngine& window = *Window;
  ASSERT_EQ(Game->Player.Episode, 0);
  Game->CheckEffectsProgressPlayer();
  ASSERT_FALSE(PrologueRules().empty());
  for (const SceneRule& rule : PrologueRules()) {
    SCOPED_TRACE(rule.Entry);
    const TLevelItem* entry = Find(rule.Scene, rule.Entry);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Visible);
    EXPECT_NE(window.EffectLists->GetEffectFromList(rule.Effect, rule.List), nullptr);
  }
  EXPECT_EQ(window.EffectLists->GetEffectsInList("Game0_s0_2"), std::vector<std::string>{"efs0_Fireflies.xml"});
  ExpectCleanLog();
}
