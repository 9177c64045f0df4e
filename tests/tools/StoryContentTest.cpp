// The story's scripts as the game's own story player loads them from the packed file, with the
// interface's strings objects the main window made: every picture and effect they name is there,
// every text they say has words, and each runs about as long as it was written for.
#include <algorithm>
#include <map>

#include "content/Content.h"
#include "core/FileFolder.h"
#include "game/MainGame.h"
#include "game/story/ZanHistory.h"
#include "graphics/ZanSurfaceEngine.h"
#include "tools/GameStartFixture.h"

namespace {

class StoryContent : public GameStart {};

bool IsPacked(const TFileFolder& folder, const std::string& name) {
  for (const TDirRecord& record : folder.Dir)
    if (record.Name == name) return true;
  return false;
}

struct Rect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // right and bottom outside
  bool Meets(const Rect& other) const {
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }
};

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

}  // namespace

// The cart rode up the hill road behind the plate of the words that told of it, and came out
// only when they were gone. No figure a script shows or moves is drawn under the words' plate
// anywhere on its way: the smallest box around its opaque pixels, at every tenth of each move.
TEST_F(StoryContent, NoFigureGoesUnderTheWordsPlate) {
  Start();
  const TZanSurface* plate = PictureNamed("StoryPlate.png");
  ASSERT_NE(plate, nullptr);
  // The plate is centred on the words' box.
  const int32_t plateLeft = StoryTextLeft + StoryTextWidth / 2 - plate->Width / 2;
  const int32_t plateTop = StoryTextTop + StoryTextHeight / 2 - plate->Height / 2;
  const Rect under{plateLeft, plateTop, plateLeft + plate->Width, plateTop + plate->Height};
  size_t figures = 0;
  for (const std::string& name : StoryScriptNames()) {
    SCOPED_TRACE(name);
    TZanHistory history;
    history.Attach(Game->Services, *Window);
    history.LoadFromFile(GameFolder + "History/" + name + "/" + name + ".txt", true);
    std::map<std::string, TPoint> at;  // where each picture stands
    for (const tAction& action : history.Actions) {
      const bool shown = action.Code == 1, moved = action.Code == 5;  // Show and Move
      if (!(shown || moved) || action.Name.find(".png") == std::string::npos) continue;
      const TZanSurface* picture = PictureNamed(action.Name);
      ASSERT_NE(picture, nullptr) << action.Name;
      Rect opaque{picture->Width, picture->Height, 0, 0};
      for (int32_t y = 0; y < picture->Height; ++y)
        for (int32_t x = 0; x < picture->Width; ++x)
          if (Game->GetAlphaFromSurf(action.Name, x, y) > 24)
            opaque = {std::min(opaque.Left, x), std::min(opaque.Top, y), std::max(opaque.Right, x + 1),
                      std::max(opaque.Bottom, y + 1)};
      constexpr int32_t Current = -1;  // "*": where the picture stands
      const TPoint from{action.X1 == Current ? at[action.Name].X : action.X1,
                        action.Y1 == Current ? at[action.Name].Y : action.Y1};
      const TPoint to = moved ? TPoint{action.X2, action.Y2} : from;
      for (int32_t step = 0; step <= 10; ++step) {
        const int32_t x = from.X + (to.X - from.X) * step / 10, y = from.Y + (to.Y - from.Y) * step / 10;
        const Rect drawn{x + opaque.Left, y + opaque.Top, x + opaque.Right, y + opaque.Bottom};
        if (drawn.Right <= 0 || drawn.Left >= 800) continue;  // off the screen
        EXPECT_FALSE(drawn.Meets(under)) << action.Name << " at " << Describe(drawn) << " under the plate at "
                                         << Describe(under);
      }
      at[action.Name] = to;
      ++figures;
    }
  }
  EXPECT_GE(figures, 4u);
}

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
