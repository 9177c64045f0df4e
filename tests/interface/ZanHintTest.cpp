#include "interface/ZanHint.h"

#include <gtest/gtest.h>

#include "interface/TextWidgetFixture.h"
#include "support/FakeClock.h"

namespace {


// A hint at (10, 20) of the form, (110, 70) on the screen, at most 200 wide, on a fake clock.
class TZanHintTest : public TextWidgetTest {
protected:
  TZanHintTest() : hint(AddWidget<TZanHint>("Hint", "F", {10, 20, 200, 100})) {
    engine.Clock = &clock;
    hint.SetFontName(TestFont::Name);
    Resolve();
  }

  FakeClock clock{5000};
  TZanHint& hint;
};

TEST_F(TZanHintTest, HidesItselfShowTimeAfterItWasShown) {
  hint.ShowTime = 300;
  // Shown on an ordinary tick, on the tick 0, and so that its time runs across the wrap.
  for (const uint32_t shown : {9000u, 0u, 0xFFFFFF00u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(shown);
    hint.SetVisible(false);
    clock.SetTick(shown);
    hint.SetVisible(true);
    clock.SetTick(shown + 299);
    form->TickObjects(plat::Tick(shown + 299));
    EXPECT_TRUE(hint.Visible());
    clock.SetTick(shown + 300);
    form->TickObjects(plat::Tick(shown + 300));
    EXPECT_FALSE(hint.Visible());
  }
}

TEST_F(TZanHintTest, NarrowsToAShortCaptionWithinTheWidestWidth) {
  struct Case {
    const char* caption;
    int32_t width;
    int32_t height;
  };
  const Case cases[] = {
      {"abc", 3 * A, H + 2},
      // Measured with its markup: the tags count as text.
      {"{$FF}abc{/$}", 12 * A, H + 2},
      {"aaaa bbbb cccc dddd eeee ffff gggg", 200, 2 * H + 2},
      {"x", A, H + 2},
  };
  hint.SetTextShiftTop(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    hint.SetCaption(c.caption);
    EXPECT_EQ(hint.Width(), c.width);
    EXPECT_EQ(hint.Height(), c.height);
  }
  // A hint with a picture keeps its size.
  hint.SetPicture("Pic");
  hint.SetHeight(50);
  hint.SetCaption("abc");
  EXPECT_EQ(hint.Width(), 200);
  EXPECT_EQ(hint.Height(), 50);
}

TEST_F(TZanHintTest, DrawsItsTextOnABoxBeyondItsRectangle) {
  hint.BackGroundColor = 0x102030;
  hint.BackGroundAlpha = 128;
  hint.SetCaption("abc");
  graphic->Calls.clear();
  hint.Draw("");
  ASSERT_EQ(graphic->Calls.size(), 2u);
  EXPECT_EQ(graphic->Calls[0], "DrawRect 94 60 150 92 filled '' 128");
  EXPECT_EQ(graphic->Calls[1], "DrawChars TestFontPic 3 '' 255");
}

TEST_F(TZanHintTest, MovesWhateverItsAlignmentSays) {
  hint.SetHAlign(THAlignType::haCenter);
  hint.SetVAlign(TVAlignType::vaBottom);
  hint.SetLeft(30);
  hint.SetTop(40);
  EXPECT_EQ(hint.AbsLeft(), 130);
  EXPECT_EQ(hint.AbsTop(), 90);
}

}  // namespace
