// The story's scripts as the game's own story player loads them from the packed file, with the
// interface's strings objects the main window made: every picture and effect they name is there,
// every text they say has words, and each runs about as long as it was written for.
#include <map>

#include "content/Content.h"
#include "core/FileFolder.h"
#include "game/MainGame.h"
#include "game/story/ZanHistory.h"
#include "tools/GameStartFixture.h"

namespace {

class StoryContent : public GameStart {};

bool IsPacked(const TFileFolder& folder, const std::string& name) {
  for (const TDirRecord& record : folder.Dir)
    if (record.Name == name) return true;
  return false;
}

}  // namespace

TEST_F(StoryContent, ScriptsLoadWithTheirPicturesAndTexts) {
  Start();
  TFileFolder folder(GameFolder + "game.zxc");
  // Seconds from the first action to the last, texts read in full and no click to hurry them.
  const std::map<std::string, std::pair<int32_t, int32_t>> lengths = {
      {"Prolog1", {22, 30}}, {"Prolog2", {25, 35}}, {"PreHistory", {7, 13}}};
  ASSERT_EQ(StoryScriptNames().size(), lengths.size());
  for (const std::string& name : StoryScriptNames()) {
    SCOPED_TRACE(name);
    TZanHistory history;
    history.Attach(Game->Services, *Window);
    history.LoadFromFile(GameFolder + "History/" + name + "/" + name + ".txt", true);
    ASSERT_FALSE(history.Actions.empty());
    int32_t ms = 0, texts = 0;
    for (const tAction& action : history.Actions) {
      ms += action.DelayAfter;
      if (action.Code == 3) {
        ++texts;
        EXPECT_GT(action.DelayAfter, 1000) << action.TextKey;  // a text of its own, not an empty key
        EXPECT_TRUE(IsPacked(folder, action.Picture)) << action.Picture;
      }
      const bool names = action.Code == 1 || action.Code == 2 || (action.Code >= 5 && action.Code <= 7);
      if (names) {
        EXPECT_TRUE(IsPacked(folder, action.Name)) << action.Name;
      }
    }
    EXPECT_GE(texts, 1);
    const auto [shortest, longest] = lengths.at(name);
    EXPECT_GE(ms, shortest * 1000);
    EXPECT_LE(ms, longest * 1000);
    // The scene viewer plays the same script from its folder beside the program.
    TZanHistory loose;
    loose.Attach(Game->Services, *Window);
    loose.LoadFromFile(GameFolder + "History/" + name + "/" + name + ".txt", false);
    EXPECT_EQ(loose.Actions.size(), history.Actions.size());
  }
  ExpectCleanLog();
}
