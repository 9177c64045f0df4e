/*
 * Tests TGame's scene and entry lookups against a small hand-built episode. GetSceneByID returns
 * the first scene whose ID matches exactly. The two entry lookups return an entry index, set the
 * out pointer to that entry, and set it to nullptr on a miss. The mode decides which entries
 * count. Each entry case runs once as a plain scan and once after IndexSceneEntries, and both must
 * agree. The index must also follow later kind changes and reloaded scenes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/MainGame.h"

namespace {

// ZonesID defaults to empty, so an entry built without one has no zone name to match in mode 2.
TLevelItem Entry(uint8_t kind, const std::string& itemsID, const std::string& zonesID = "") {
  TLevelItem entry;
  entry.Kind = kind;
  entry.ItemsID = itemsID;
  entry.ZonesID = zonesID;
  return entry;
}

// SceneIndex is the scene count before the push_back. The third scene added gets 2, so each entry
// records where the lookups should find it.
void AddScene(TGame& game, const std::string& id, std::vector<TLevelItem> items) {
  TScene scene;
  scene.ID = id;
  scene.Items = std::move(items);
  for (size_t i = 0; i < scene.Items.size(); ++i) {
    scene.Items[i].SceneIndex = static_cast<int32_t>(game.Scenes.size());
    scene.Items[i].EntryIndex = static_cast<int32_t>(i);
  }
  game.Scenes.push_back(std::move(scene));
}

// Five scenes: a slot whose file failed to load (empty ID), two scenes sharing the ID "s2_1",
// an entry ID shared by two scenes, a non-zone and a zone with the same second name.
void BuildEpisode(TGame& game) {
  AddScene(game, "s1_4",
           {Entry(0, "Pict_A"), Entry(1, "Item_Key"), Entry(4, "Item_Used"), Entry(0, "Pict_Door", "Zone_Door"),
            Entry(2, "Item_Key", "Zone_Door"), Entry(0, "A;B")});
  AddScene(game, "", {});
  AddScene(game, "s2_1", {Entry(0, "Pict_B"), Entry(1, "Item_Shared"), Entry(2, "none", "Zone_Gate")});
  AddScene(game, "s2_1", {Entry(0, "Pict_Dup")});
  AddScene(game, "s3_1", {Entry(0, "Pict_C"), Entry(2, "none", "Zone_Gate"), Entry(1, "Item_Shared")});
}

// Scene is read only when Index is not negative, so misses put 0 there.
struct LookupCase {
  const char* Name;
  std::function<int32_t(TGame&, TLevelItem*&)> Call;
  int32_t Index;  // -1 for a miss
  int32_t Scene;  // of the entry found
};

}  // namespace

// The out pointer starts at a dummy rather than null, so a miss that left it untouched would fail.
TEST(TGame, LookupsFindNothingWithoutScenes) {
  TGame game;
  TLevelItem dummy;
  TLevelItem* item = &dummy;
  EXPECT_EQ(game.GetSceneByID(""), -1);
  EXPECT_EQ(game.GetItemInSceneByID("", "", item, 0), -1);
  EXPECT_EQ(item, nullptr);
  item = &dummy;
  EXPECT_EQ(game.GetItemInAnySceneByID("", item, 0), -1);
  EXPECT_EQ(item, nullptr);
}

// The empty ID matches scene 1, whose file failed to load. The duplicate "s2_1" resolves to scene
// 2, never scene 3.
TEST(TGame, SceneLookupIsExactAndTakesTheFirst) {
  TGame game;
  BuildEpisode(game);
  EXPECT_EQ(game.GetSceneByID("s1_4"), 0);
  EXPECT_EQ(game.GetSceneByID(""), 1);
  EXPECT_EQ(game.GetSceneByID("S1_4"), -1);
  EXPECT_EQ(game.GetSceneByID("s1_4 "), -1);
  EXPECT_EQ(game.GetSceneByID("s2_1"), 2);
}

// Each case is asked of the scan and of the index, which must give the same answers.
TEST(TGame, EntryLookupsFollowTheirModes) {
  using S = const std::string&;
  // Both lambdas wrap their call in one signature, so a single table covers both lookups and every
  // mode.
  const auto inScene = [](S scene, S id, uint8_t mode) {
    return [=](TGame& g, TLevelItem*& item) { return g.GetItemInSceneByID(scene, id, item, mode); };
  };
  const auto anyScene = [](S id, uint8_t mode) {
    return [=](TGame& g, TLevelItem*& item) { return g.GetItemInAnySceneByID(id, item, mode); };
  };
  const LookupCase cases[] = {
      {"scene: mode 0 finds any kind", inScene("s1_4", "Item_Key", 0), 1, 0},
      {"scene: mode 1 finds nothing, even an item", inScene("s1_4", "Item_Key", 1), -1, 0},
      {"scene: mode 2 passes over a non-zone", inScene("s1_4", "Zone_Door", 2), 4, 0},
      {"scene: other modes find nothing", inScene("s1_4", "Item_Key", 3), -1, 0},
      {"scene: the scene ID's letter case counts", inScene("S1_4", "Item_Key", 0), -1, 0},
      {"scene: only the first scene of a shared ID", inScene("s2_1", "Pict_Dup", 0), -1, 0},
      {"scene: an unknown scene", inScene("s9_9", "Pict_A", 0), -1, 0},
      {"any: a used item in mode 0", anyScene("Item_Used", 0), 2, 0},
      {"any: a used item not in mode 1", anyScene("Item_Used", 1), -1, 0},
      {"any: an item in mode 1", anyScene("Item_Key", 1), 1, 0},
      {"any: mode 2 passes over a non-zone", anyScene("Zone_Door", 2), 4, 0},
      {"any: the first scene of a shared entry ID", anyScene("Item_Shared", 1), 1, 2},
      {"any: the first zone of a shared second name", anyScene("Zone_Gate", 2), 2, 2},
      {"any: an entry in a later scene", anyScene("Pict_C", 0), 0, 4},
      {"any: the whole \"A;B\"", anyScene("A;B", 0), 5, 0},
      {"any: not its first part", anyScene("A", 0), -1, 0},
      {"any: not its second part", anyScene("B", 0), -1, 0},
      {"any: the entry ID's letter case counts", anyScene("item_key", 0), -1, 0},
      {"any: other modes find nothing", anyScene("Item_Key", 3), -1, 0},
  };
  // Each pass builds a fresh game, so the index from the second pass cannot affect the first.
  for (const bool indexed : {false, true}) {
    TGame game;
    BuildEpisode(game);
    if (indexed) game.IndexSceneEntries();
    for (const LookupCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Name << (indexed ? ", indexed" : ""));
      TLevelItem dummy;
      TLevelItem* item = &dummy;
      EXPECT_EQ(c.Call(game, item), c.Index);
      if (c.Index < 0) {
        EXPECT_EQ(item, nullptr);
      } else {
        EXPECT_EQ(item, &game.Scenes[c.Scene].Items[c.Index]);
      }
    }
  }
}

// Scene 2's Item_Shared turns into kind 4 after indexing, and mode 1 then passes over it. The
// answer moves to scene 4, index 2, so the index must check the kind when the lookup runs.
TEST(TGame, IndexedLookupSeesItemsUsedAfterIndexing) {
  TGame game;
  BuildEpisode(game);
  game.IndexSceneEntries();
  game.Scenes[2].Items[1].Kind = 4;
  TLevelItem* item = nullptr;
  EXPECT_EQ(game.GetItemInAnySceneByID("Item_Shared", item, 1), 2);
  EXPECT_EQ(item, &game.Scenes[4].Items[2]);
}

// An index built before the scenes were loaded again must not hide the new entries.
TEST(TGame, LookupScansWhenTheScenesChangedAfterIndexing) {
  TGame game;
  BuildEpisode(game);
  game.IndexSceneEntries();
  AddScene(game, "s4_1", {Entry(1, "Item_New")});
  TLevelItem* item = nullptr;
  EXPECT_EQ(game.GetItemInAnySceneByID("Item_New", item, 1), 0);
  EXPECT_EQ(item, &game.Scenes[5].Items[0]);

  game.Scenes.clear();
  BuildEpisode(game);
  game.Scenes[0].Items = {Entry(0, "Pict_Other")};
  EXPECT_EQ(game.GetItemInAnySceneByID("Pict_Other", item, 0), 0);
  EXPECT_EQ(item, &game.Scenes[0].Items[0]);
}

// This only checks the observable result. After 40 more scenes are appended, the pointer held in
// ItemInHand still addresses scene 0's Item_Key.
TEST(TGame, EntryReferencesSurviveAppendingScenes) {
  TGame game;
  BuildEpisode(game);
  TLevelItem* item = nullptr;
  ASSERT_EQ(game.GetItemInAnySceneByID("Item_Key", item, 1), 1);
  game.ItemInHand = item;
  for (int i = 0; i < 40; ++i) AddScene(game, "s5_" + std::to_string(i), {Entry(0, "Pict")});
  EXPECT_EQ(game.ItemInHand, &game.Scenes[0].Items[1]);
  EXPECT_EQ(game.ItemInHand->ItemsID, "Item_Key");
}
