// The first chapter's courtyard as the build packs it: what a click on its pictures answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/SFunctions.h"
#include "core/ZanParser.h"

namespace {

// The outline of the courtyard entry of that ID, as the scene file gives it to the game.
TPoints CourtyardEntryOutline(const std::string& id) {
  TFileFolder folder(GLOAM_GAME_FOLDER "/game.zxc");
  TMemoryStream* stream = folder.GetStream("Level1_s1_4.xml");
  if (stream == nullptr) return {};
  TZanParser scene;
  TMemoryStream bytes{std::string(stream->View())};
  scene.LoadFromStream(bytes);
  const TZanXMLTag* pictures = scene.GetTag(0)->GetTagByName("Pictures");
  if (pictures == nullptr) return {};
  for (const auto& picture : pictures->Tags()) {
    if (picture->GetAttributeByName("ItemsID")->Value() == id) {
      return StrToPoints(picture->GetAttributeByName("Poligon1")->Value());
    }
  }
  return {};
}

}  // namespace

// The well was an ellipse whose outline was a box around its rim; drawn with a roof, posts and
// a bucket, every part of it must answer a click, and the door beside it keep its own.
TEST(Courtyard, EveryPartOfTheWellAnswersAClickAndNothingOfTheDoorDoes) {
  const TPoints well = CourtyardEntryOutline("Pict_S1_4_Well");
  const TPoints door = CourtyardEntryOutline("Pict_S1_4_Door");
  ASSERT_GE(well.size(), 3u);
  ASSERT_GE(door.size(), 3u);
  const Canvas drawn = CourtyardWell();
  int32_t shown = 0, outside = 0, answering = 0;
  TPoint firstOutside{-1, -1};
  for (int32_t y = 0; y < drawn.Height(); ++y)
    for (int32_t x = 0; x < drawn.Width(); ++x) {
      const bool inWell = PointInPolygon(well, {x, y});
      answering += inWell ? 1 : 0;
      if (inWell) {
        EXPECT_FALSE(PointInPolygon(door, {x, y})) << x << "," << y << " answers for both";
      }
      if (drawn.At(x, y).A < 0.5f) continue;
      ++shown;
      if (!inWell && outside++ == 0) firstOutside = {x, y};
    }
  EXPECT_GT(shown, 10000) << "no well drawn";
  EXPECT_EQ(outside, 0) << outside << " of the well's " << shown << " pixels answer no click, the first at "
                        << firstOutside.X << "," << firstOutside.Y;
  // The outline hugs the well: a click well beside it is not taken for it.
  EXPECT_LT(answering, shown * 5 / 2) << "the outline takes in " << answering << " pixels for a well of " << shown;
}
