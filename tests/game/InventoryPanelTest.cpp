/*
 * Checks TGame::SolveGroupNForItem, which scans every scene for entries whose Group equals the
 * head's ItemsID exactly. It then resets GroupCount, sets GroupSize to the number found and
 * refills GroupParts with their (scene, entry) indices. A null head logs one error naming the
 * method.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"

namespace {

TLevelItem Member(const std::string& itemsID, const std::string& group) {
  TLevelItem entry;
  entry.ItemsID = itemsID;
  entry.Group = group;
  return entry;
}

void AddScene(TGame& game, std::vector<TLevelItem> items) {
  TScene scene;
  scene.Items = std::move(items);
  game.Scenes.push_back(std::move(scene));
}

}  // namespace

TEST(TGame, SolveGroupNForItemGathersMembersOfEveryScene) {
  TGame game;
  AddScene(game, {Member("Item_Map1", "Item_Map"), Member("Item_Other", "Item_Box"), Member("Item_Map2", "Item_Map")});
  AddScene(game, {});
  AddScene(game, {Member("Item_Map", ""), Member("Item_Map3", "Item_Map"), Member("Item_map4", "item_map")});
  TLevelItem& head = game.Scenes[2].Items[0];
  head.GroupHead = 1;
  head.GroupCount = 2;
  head.GroupSize = 7;
  head.GroupParts = {{9, 9}};

  game.SolveGroupNForItem(&head);

  EXPECT_EQ(head.GroupCount, 0);
  EXPECT_EQ(head.GroupSize, 3);
  // Item_map4's lower-case group does not match, and the empty scene 1 adds nothing.
  EXPECT_EQ(head.GroupParts, (TPoints{{0, 0}, {0, 2}, {2, 1}}));
}

TEST(TGame, SolveGroupNForItemWithoutHeadLogsItsError) {
  LogCapture log;
  TGame game;
  game.SolveGroupNForItem(nullptr);
  EXPECT_TRUE(log.Contains("TGame.SolveGroupNForItem"));
  EXPECT_EQ(log.Log().ErrorsCount, 1);
}
