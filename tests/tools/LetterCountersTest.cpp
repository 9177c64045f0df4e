// The chapter's letter counters on the scene screen as the build writes them: what a player
// reads there once the game has counted the letters found and needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/MainGame.h"
#include "graphics/ZanFont.h"
#include "support/WalkChecks.h"
#include "tools/GameStartFixture.h"

namespace {

class LetterCounters : public GameStart {
protected:
  static constexpr const char* FoundCount = "WGame_TFTools_LettersComplete";
  static constexpr const char* NeededCount = "WGame_TFTools_LettersNeed";

  struct Box {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // screen pixels, right and bottom outside
    bool Meets(const Box& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
    Box Joined(const Box& o) const {
      return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
    }
  };

  static std::string Describe(const Box& b) {
    return "(" + std::to_string(b.Left) + "," + std::to_string(b.Top) + ")-(" + std::to_string(b.Right) + "," +
           std::to_string(b.Bottom) + ")";
  }

  TZanInterfaceObject& Widget(const std::string& name) {
    auto* widget = dynamic_cast<TZanInterfaceObject*>(Window->InterfaceEngine->GetObjectByName(name));
    if (widget == nullptr) throw std::runtime_error("no widget " + name);
    return *widget;
  }

  static Box OwnBox(const TZanInterfaceObject& w) {
    return {w.AbsLeft(), w.AbsTop(), w.AbsLeft() + w.Width(), w.AbsTop() + w.Height()};
  }

  // What the widget draws on: its box and its picture wherever that is placed.
  Box Drawn(const TZanInterfaceObject& w) {
    Box box = OwnBox(w);
    if (const TZanSurface* picture = w.Picture().empty() ? nullptr : PictureNamed(w.Picture())) {
      const int32_t left = w.AbsLeft() + w.PictureLeft(), top = w.AbsTop() + w.PictureTop();
      box = box.Joined({left, top, left + picture->Width, top + picture->Height});
    }
    return box;
  }

  // The episode's letters as the game holds them, so many found; then the game writes the counts.
  static void Count(int32_t episode, int32_t found, int32_t needed) {
    Game->Player.Episode = episode;
    Game->Level.WordPics.assign(size_t(needed), TWordPic{});
    for (int32_t i = 0; i < needed; ++i) {
      Game->Level.WordPics[size_t(i)].Word = episode;
      Game->Level.WordPics[size_t(i)].Found = i < found;
    }
    Game->ShowLettersCount();
  }

  // The one line of the label's text, placed on the screen a font line tall.
  static Box TextOf(const TZanLabel& label) {
    const std::vector<TTextBlock>& lines = label.Lines();
    if (lines.size() != 1 || label.Font() == nullptr) return {};
    const TTextBlock& line = lines.front();
    const int32_t left = label.AbsLeft() + line.X, top = label.AbsTop() + line.Y;
    return {left, top, left + line.Width, top + label.Font()->Height};
  }
};

}  // namespace

// The counters lay under the Hint button, which was drawn over them; the needed count stood
// left of the found one ("6 0"); and their digits inked a row below their boxes.
TEST_F(LetterCounters, TheyReadFoundOfNeededOnAPlateNothingCovers) {
  Start();
  ASSERT_NE(Game, nullptr);
  auto& found = dynamic_cast<TZanLabel&>(Widget(FoundCount));
  auto& needed = dynamic_cast<TZanLabel&>(Widget(NeededCount));
  ASSERT_NE(found.Font(), nullptr);
  ASSERT_NE(PictureNamed(found.Font()->Picture), nullptr);  // the glyphs, for their ink
  // Every control of the play screen that can be on it with the counters, the inventory open,
  // and the words the inventory shows under the pointer.
  Widget("WGame_TFTools_TFItems").SetTop(530);
  const char* const controls[] = {"WGame_BHint",
                                  "WGame_BSkip",
                                  "WGame_BClose",
                                  "WGame_BBook",
                                  "WGame_BScroll",
                                  "WGame_BMenu",
                                  "WGame_TFTools_PanelL",
                                  "WGame_TFTools_LMasha",
                                  "WGame_TFTools_LPanel",
                                  "WGame_TFTools_TFItems",
                                  "WGame_TFTools_TFItems_BLeft",
                                  "WGame_TFTools_TFItems_BRight",
                                  "WGame_TFTools_TFItems_BUp",
                                  "WGame_TFTools_TFItems_BDown",
                                  "WGame_TFTools_TFItems_LItems",
                                  "WGame_TFTools_TFHOItems",
                                  "WGame_TFTools_TFHO2",
                                  "WGame_ELHint"};
  const struct { int32_t Episode, Found, Needed; } cases[] = {{1, 0, 6}, {2, 4, 4}, {4, 9, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Found) + " of " + std::to_string(c.Needed) + " in episode " +
                 std::to_string(c.Episode));
    Count(c.Episode, c.Found, c.Needed);
    ASSERT_TRUE(found.Visible() && needed.Visible());
    EXPECT_EQ(found.Caption(), std::to_string(c.Found));
    EXPECT_EQ(needed.Caption(), std::to_string(c.Needed));

    // Found, then needed, on one row, each inside its own box and apart from the other.
    const Box foundText = TextOf(found), neededText = TextOf(needed);
    EXPECT_LT(foundText.Right, neededText.Left)
        << "found " << Describe(foundText) << ", needed " << Describe(neededText);
    EXPECT_TRUE(foundText.Top < neededText.Bottom && neededText.Top < foundText.Bottom) << "not on one row";
    for (const auto& [label, text] : {std::pair{&found, foundText}, std::pair{&needed, neededText}}) {
      const Box own = OwnBox(*label);
      EXPECT_TRUE(text.Left >= own.Left && text.Right <= own.Right && text.Top >= own.Top && text.Bottom <= own.Bottom)
          << label->Name() << " \"" << label->Caption() << "\" at " << Describe(text) << " outside " << Describe(own);
    }
    // The walk's own check of every caption's ink.
    std::vector<std::string> outside =
        WalkChecks::CaptionsOutside(dynamic_cast<const TZanForm&>(Widget("WGame")), *Window->SurfaceEngine);
    std::erase_if(outside, [](const std::string& fault) { return fault.find("_Letters") == std::string::npos; });
    EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);

    // Nothing else of the screen lies on them.
    const Box counters = Drawn(found).Joined(Drawn(needed));
    for (const char* name : controls) {
      const Box other = Drawn(Widget(name));
      EXPECT_FALSE(counters.Meets(other))
          << name << " at " << Describe(other) << " lies on the counters at " << Describe(counters);
    }
  }
}

// Between the two counts the plate draws a light mark on its dark face, so "0  6" reads as
// "0 / 6"; the plate comes and goes with the counts, hidden in the prologue.
TEST_F(LetterCounters, APlateWithAMarkBetweenTheCountsShowsWithThem) {
  Start();
  ASSERT_NE(Game, nullptr);
  auto& found = dynamic_cast<TZanLabel&>(Widget(FoundCount));
  auto& needed = dynamic_cast<TZanLabel&>(Widget(NeededCount));
  Count(1, 2, 6);
  ASSERT_FALSE(found.Picture().empty()) << "no plate";
  EXPECT_EQ(found.MouseOverPicture(), found.Picture()) << "the plate goes under the pointer";
  EXPECT_EQ(found.MouseOverColor, found.Color) << "the count changes under the pointer";
  const TZanSurface* plate = PictureNamed(found.Picture());
  ASSERT_NE(plate, nullptr);
  const int32_t plateLeft = found.AbsLeft() + found.PictureLeft(), plateTop = found.AbsTop() + found.PictureTop();
  const Box foundText = TextOf(found), neededText = TextOf(needed);
  ASSERT_TRUE(plateLeft <= foundText.Left && plateLeft + plate->Width >= neededText.Right)
      << "a count lies off the plate";
  ASSERT_TRUE(plateTop <= foundText.Top && plateTop + plate->Height >= foundText.Bottom)
      << "the counts lie off the plate";
  // Light pixels between the counts, across their middle rows: a mark, not a light plate.
  int32_t light = 0, all = 0;
  for (int32_t x = foundText.Right; x < neededText.Left; ++x)
    for (int32_t y = plate->Height / 4; y < plate->Height * 3 / 4; ++y, ++all) {
      const uint8_t* p = &plate->Pixels[size_t(y) * size_t(plate->RowBytes()) + size_t(x - plateLeft) * 3];
      light += std::max({p[0], p[1], p[2]}) > 180 ? 1 : 0;
    }
  EXPECT_GT(light, 10) << "nothing between the counts";
  EXPECT_LT(light, all / 2) << "the plate is light between the counts";

  Count(0, 0, 0);
  EXPECT_FALSE(found.Visible());
  EXPECT_FALSE(needed.Visible());
}
