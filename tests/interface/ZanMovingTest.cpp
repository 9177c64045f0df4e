#include "interface/ZanMoving.h"

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "interface/InterfaceFixture.h"
#include "support/FakeClock.h"

namespace {

// A sprite at (10, 20) of a form at (100, 50), on a fake clock; "Bird" holds 2 x 4 frames of
// 20 x 20, "Fish" 2 x 2.
class TZanMovingTest : public InterfaceTest {
protected:
  TZanMovingTest() {
    engine.Clock = &clock;
    graphic->Sizes = {{"Bird", {80, 40}}, {"Fish", {40, 40}}, {"A", {10, 10}}, {"P", {30, 30}}, {"Q", {30, 30}}};
    AddForm("F", 100, 50, 600, 400);
    sprite = &AddWidget<TZanMoving>("M", "F", {10, 20, 100, 60});
    Resolve();
  }

  // The entry and frame shown at tickMs.
  std::string ShownAt(uint32_t tickMs) {
    clock.SetTick(tickMs);
    sprite->Tick();
    const TMovingPic* pic = sprite->Current();
    return pic == nullptr ? "none" : pic->Name + ":" + std::to_string(sprite->CurrentFrame());
  }

  FakeClock clock{0};
  TZanMoving* sprite = nullptr;
};

TEST_F(TZanMovingTest, ReadsTheAnimationListAndCutsTheFrames) {
  struct Case {
    const char* list;
    // name:rows:cols:frames:start:frametime:pause:endtime/rectangles, one per entry
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"Bird:2:4:8:0:100:500;", {"Bird:2:4:8:0:100:500:1300/8"}},
      // Start is held below Frames; numbers may be hexadecimal.
      {"Fish:$2:$2:3:$9:$A:0;", {"Fish:2:2:3:2:10:0:30/3"}},
      // A start below zero stays; fields past the seventh are ignored; a 1 x 1 grid has one frame.
      {"A:1:1:4:-1:0:0:extra:fields;", {"A:1:1:4:-1:0:0:0/1"}},
      // No rows or columns, or a grid finer than the picture: no frames.
      {"Bird:0:4:8:0:100:0;Bird:2:0:8:0:0:0;A:1:20:2:0:0:0;",
       {"Bird:0:4:8:0:100:0:800/0", "Bird:2:0:8:0:0:0:800/0", "A:1:20:2:0:0:0:800/0"}},
      {"Bird:2:4:2000000000:0:0:0;", {"Bird:2:4:2000000000:0:0:0:0/8"}},
      {"P:1:1:1:0:1000:0;Q:1:1:1:0:1000:0;tail", {"P:1:1:1:0:1000:0:1000/1", "Q:1:1:1:0:1000:0:2000/1"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    sprite->SetPicture(c.list);
    std::vector<std::string> entries;
    for (const TMovingPic& pic : sprite->Pics()) {
      entries.push_back(pic.Name + ":" + std::to_string(pic.Rows) + ":" + std::to_string(pic.Cols) + ":" +
                        std::to_string(pic.Frames) + ":" + std::to_string(pic.Start) + ":" +
                        std::to_string(pic.FrameTime) + ":" + std::to_string(pic.Pause) + ":" +
                        std::to_string(pic.EndTime) + "/" + std::to_string(pic.FrameRects.size()));
    }
    EXPECT_EQ(entries, c.entries);
  }
  sprite->SetPicture("Fish:2:2:3:0:10:0;");
  EXPECT_EQ(sprite->Pics()[0].FrameRects, (TRects{{0, 0, 19, 19}, {20, 0, 39, 19}, {0, 20, 19, 39}}));
  EXPECT_EQ(sprite->Picture(), "Fish:2:2:3:0:10:0;");
}

TEST_F(TZanMovingTest, ANumberThatIsNoIntegerKeepsTheEntriesBeforeIt) {
  sprite->SetPicture("Fish:2:2:3:0:10:0;Bird:2:x:8:0:100:0;A:1:1:1:0:0:0;");
  ASSERT_EQ(sprite->Pics().size(), 2u);
  EXPECT_EQ(sprite->Pics()[0].FrameRects.size(), 3u);
  EXPECT_EQ(sprite->Pics()[1].Rows, 2);
  EXPECT_EQ(sprite->Pics()[1].Cols, 0);
  EXPECT_EQ(log.Log().ErrorsCount, 1);
}

TEST_F(TZanMovingTest, PicksTheEntryAndFrameOfTheClockWithinTheWholeCycle) {
  struct Case {
    const char* list;
    uint32_t tick;
    std::string shown;
  };
  const Case cases[] = {
      {"Bird:2:4:8:0:100:500;", 250, "Bird:2"},
      // During the pause the frames go on cycling.
      {"Bird:2:4:8:0:100:500;", 1250, "Bird:4"},
      {"Bird:2:4:8:0:100:500;", 1300 + 99, "Bird:0"},
      // A still picture of a cycle of 0 ms shows its start frame; with a pause, frame 0.
      {"Bird:2:4:8:6:0:0;", 12345, "Bird:6"},
      {"Bird:2:4:8:6:0:500;", 12345, "Bird:0"},
      {"Bird:2:4:8:6:100:0;Fish:2:2:4:3:0:0;", 700, "Bird:7"},
      // T = 1000 still belongs to the first entry.
      {"P:1:1:1:0:1000:0;Q:1:1:1:0:1000:0;", 1000, "P:0"},
      {"P:1:1:1:0:1000:0;Q:1:1:1:0:1000:0;", 1001, "Q:0"},
      {"P:1:1:1:0:1000:0;Q:1:1:1:0:1000:0;", 1999, "Q:0"},
      {"P:1:1:1:0:1000:0;Q:1:1:1:0:1000:0;", 2000, "P:0"},
      // No frames: frame 0, and no division by a turn of 0 ms.
      {"Bird:2:4:0:0:100:100;", 50, "Bird:0"},
      {"Bird:2:4:-3:0:100:1000;", 50, "Bird:0"},
      // A cycle of 0 ms whose last entry moves shows nothing.
      {"Bird:2:4:0:0:100:0;", 50, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " at " + std::to_string(c.tick));
    sprite->SetPicture(c.list);
    EXPECT_EQ(ShownAt(c.tick), c.shown);
  }
}

TEST_F(TZanMovingTest, DrawsTheCurrentFrameAtTheFramesPlace) {
  sprite->SetPicture("Bird:2:4:8:0:100:0;");
  sprite->SetPictureHAlign(TPictureHAlignType::phaCenter);
  sprite->SetPictureVAlign(TPictureVAlignType::pvaBottom);
  EXPECT_EQ(ShownAt(550), "Bird:5");
  sprite->Draw("");
  // Centred in 100 and at the bottom of 60: 50 - 10 and 60 - 20.
  EXPECT_EQ(graphic->Calls, std::vector<std::string>{"Draw Bird 150 110 '' 255"});
  EXPECT_EQ(graphic->SourceRects, (std::vector<TRect>{{20, 20, 39, 39}}));
  // A frame without a rectangle draws nothing.
  graphic->Calls.clear();
  sprite->SetPicture("Bird:2:4:8:-1:0:0;");
  EXPECT_EQ(ShownAt(0), "Bird:-1");
  sprite->Draw("");
  sprite->SetPicture("Bird:0:4:8:0:100:0;");
  EXPECT_EQ(ShownAt(150), "Bird:1");
  sprite->Draw("");
  EXPECT_TRUE(graphic->Calls.empty());
}

TEST_F(TZanMovingTest, SizesToTheFrameAndNamesItsPictures) {
  sprite->SetAutoSize(TAutoSizeType::asPicture);
  sprite->SetPicture("Fish:2:2:3:0:10:0;Bird:2:4:8:0:100:0;");
  EXPECT_EQ(sprite->Width(), 20);
  EXPECT_EQ(sprite->Height(), 20);
  EXPECT_EQ(sprite->GetPictureNames(), "Fish\r\nBird");
  // Pictures loaded later are cut at the next refresh.
  graphic->Sizes["Fish"] = {80, 80};
  sprite->Refresh();
  EXPECT_EQ(sprite->Width(), 40);
}

}  // namespace
