#include "interface/ZanEffectLabel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/Random.h"
#include "interface/TextWidgetFixture.h"

namespace {


// An effect label at (10, 20) of the form, (110, 70) on the screen, 200 x 36, typing a
// character every 100 ms; the frame clock starts at 1000.
class TZanEffectLabelTest : public TextWidgetTest {
protected:
  TZanEffectLabelTest() : label(AddWidget<TZanEffectLabel>("E", "F", {10, 20, 200, 3 * H})) {
    label.SetFontName(TestFont::Name);
    label.OutputDelayTime = 100;
    label.SoundEvent[static_cast<size_t>(TZanEvent::MouseWheel)] = "Type";
    graphic->Sizes["Back"] = {40, 40};
    Resolve();
  }

  // Ticks at timeMs and draws; the characters drawn, with their colours.
  std::vector<std::pair<char16_t, TColor>> Frame(uint32_t timeMs) {
    label.Tick(plat::Tick(timeMs));
    graphic->CharsCalls.clear();
    graphic->Calls.clear();
    label.Draw("");
    std::vector<std::pair<char16_t, TColor>> drawn;
    for (const auto& call : graphic->CharsCalls) {
      const int32_t x = call.Points.front().X - 110;
      const auto found = std::find_if(label.Chars().begin(), label.Chars().end(),
                                      [x](const TLEChar& ch) { return ch.X == x; });
      drawn.emplace_back(found != label.Chars().end() ? found->Char[0] : u'?', call.TintColour);
    }
    return drawn;
  }

  std::u16string Typed(uint32_t timeMs) {
    std::u16string typed;
    for (const auto& [ch, colour] : Frame(timeMs)) typed += ch;
    return typed;
  }

  void Press() { label.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 0, 0); }

  // "code@x,y" of each character built.
  std::vector<std::string> CharsShown() const {
    std::vector<std::string> shown;
    for (const TLEChar& ch : label.Chars())
      shown.push_back(std::to_string(ch.Char[0]) + "@" + std::to_string(ch.X) + "," + std::to_string(ch.Y));
    return shown;
  }

  TZanEffectLabel& label;
};

TEST_F(TZanEffectLabelTest, BuildsOneCharacterPerVisibleCharacterOfTheBlocks) {
  label.Color = 5;
  label.SetCaption("ab {$FF}c{/$} {Link Action X;}go{/Link}d");
  std::vector<std::string> chars;
  for (const TLEChar& ch : label.Chars()) {
    chars.push_back(std::string(1, static_cast<char>(ch.Char[0])) + "@" + std::to_string(ch.X) + "," +
                    std::to_string(ch.Y) + ":" + std::to_string(ch.Color) + "/" + std::to_string(ch.Width));
  }
  EXPECT_EQ(chars, (std::vector<std::string>{"a@0,0:5/8", "b@8,0:5/8", "c@24,0:255/8", "d@56,0:5/8"}));
}

TEST_F(TZanEffectLabelTest, TypesOneCharacterAfterAnotherFromTheFirstTick) {
  label.SetCaption("ab cd");
  label.SetVisible(true);
  struct Step {
    uint32_t time;
    std::u16string typed;
  };
  const Step steps[] = {{1000, u"a"}, {1099, u"a"}, {1250, u"abc"}, {1400, u"abcd"}, {5000, u"abcd"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.time);
    EXPECT_EQ(Typed(step.time), step.typed);
  }
  // Showing the label again, though it is shown, starts from the first character.
  label.SetVisible(true);
  EXPECT_EQ(Typed(6000), u"a");
  label.SetCaption("xyz");
  EXPECT_EQ(Typed(7050), u"x");
}

TEST_F(TZanEffectLabelTest, EachCharacterFadesFromTheStartColour) {
  label.Color = 0xFF0000;
  label.CharColorStart = 0x0000FF;
  label.CharTransTime = 100;
  label.SetCaption("ab");
  label.SetVisible(true);
  EXPECT_EQ(Frame(1000), (std::vector<std::pair<char16_t, TColor>>{{u'a', 0x0000FF}}));
  // Halfway 127.5 rounds to the even 128.
  EXPECT_EQ(Frame(1050), (std::vector<std::pair<char16_t, TColor>>{{u'a', 0x800080}}));
  EXPECT_EQ(Frame(1125), (std::vector<std::pair<char16_t, TColor>>{{u'a', 0xFF0000}, {u'b', 0x4000BF}}));
  label.CharTransTime = 0;
  label.SetVisible(true);
  EXPECT_EQ(Frame(2000), (std::vector<std::pair<char16_t, TColor>>{{u'a', 0xFF0000}}));
}

TEST_F(TZanEffectLabelTest, TheFirstPressAfterShowingBringsTheRestFadingInFromThePress) {
  label.Color = 0xFF;
  label.CharTransTime = 100;
  label.SetCaption("abcd");
  // Before the label is shown a press is not taken for a skip.
  label.SetVisible(false);
  Press();
  EXPECT_FALSE(label.Skipped());
  label.SetVisible(true);
  EXPECT_EQ(Typed(1000), u"a");
  Press();
  EXPECT_TRUE(label.Skipped());
  const auto frame = Frame(1150);
  ASSERT_EQ(frame.size(), 4u);
  // The shown character goes on with its own fade; the others start theirs at the press.
  EXPECT_EQ(frame[0].second, 0xFFu);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(frame[i].second, 0u) << i;
  EXPECT_EQ(Frame(1200)[3].second, 0x80u);
  // The next press is the rich label's again.
  Press();
  EXPECT_TRUE(label.Skipped());
}

// An effect label draws neither a link's text nor its label, yet a press where the link lay ran
// the link's script: links it does not draw take no press and are not lit.
TEST_F(TZanEffectLabelTest, ItsLinksAreNotDrawnAndTakeNoClick) {
  label.SetCaption("go {Link Action Open;}here{/Link}");
  label.SetVisible(true);
  EXPECT_EQ(Typed(1000), u"g");
  Press();
  ASSERT_TRUE(label.Skipped());
  ASSERT_EQ(label.Links().size(), 1u);
  const TZanLabel& link = *label.Links()[0].Label;
  ASSERT_TRUE(label.Links()[0].Placed);
  const int32_t x = link.AbsLeft() + 4;
  const int32_t y = link.AbsTop() + 4;
  label.MouseMove({}, x, y);
  label.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, x, y);
  EXPECT_EQ(Queued(), std::vector<std::string>{});
  EXPECT_FALSE(link.MouseOver());
  EXPECT_EQ(Typed(5000), u"go");
}

TEST_F(TZanEffectLabelTest, TheTypingSoundIsDrawnAtItsIntervalWhileTyping) {
  struct Case {
    uint8_t probability;
    uint32_t delay;
    uint32_t seed;
    size_t played;
  };
  // Ticks every 50 ms from 1000 to 1450 while four characters type until 1400.
  const Case cases[] = {
      {100, 100, 1, 3},  // at 1100, 1200 and 1300
      {100, 0, 1, 8},    // every tick while typing
      {0, 0, 1, 0},
      // The one seed whose next draw is exactly 0: probability 0 still plays.
      {0, 100, 649090867, 1},
  };
  label.SetCaption("abcd");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.probability) + " " + std::to_string(c.delay));
    TRandSeedScope seed(c.seed);
    label.PlaySoundProbability = c.probability;
    label.PlaySoundDelay = c.delay;
    music.Played.clear();
    label.SetVisible(true);
    for (uint32_t t = 1000; t <= 1450; t += 50) label.Tick(plat::Tick(t));
    EXPECT_EQ(music.Played.size(), c.played);
    for (const std::string& played : music.Played) EXPECT_EQ(played, "Type");
  }
  // A skip stops the sound, and an empty caption types nothing and plays nothing.
  label.PlaySoundProbability = 100;
  label.SetVisible(true);
  label.Tick(plat::Tick(2000));
  Press();
  music.Played.clear();
  for (uint32_t t = 2000; t <= 2500; t += 50) label.Tick(plat::Tick(t));
  label.SetCaption("");
  for (uint32_t t = 3000; t <= 3500; t += 50) EXPECT_TRUE(Typed(t).empty());
  EXPECT_TRUE(music.Played.empty());
}

TEST_F(TZanEffectLabelTest, TheBoxFollowsTheCaption) {
  struct Case {
    const char* caption;
    bool autoSize;
    int32_t width;
    int32_t height;
  };
  // Margins: left 2, top 3, right 5, bottom 4; least box 10 x 10.
  const Case cases[] = {
      {"", true, 10 + 5, 10 + 3 + 4},
      {"ab cd", false, 10 + 5, 10 + 3 + 4},
      // One line: its words without the blanks between them, and the margins.
      {"ab cd", true, 2 + 2 * 5 + 4 * A, H + 3 + 4},
      {"a", true, 10 + 2 * 5, H + 3 + 4},
      // More lines: the label's width; no taller than the label.
      {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii", true, 200 + 5, 2 * H + 3 + 4},
      {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq rrrr sss", true,
       200 + 5, 3 * H + 3 + 4},
  };
  label.SetTextShiftLeft(2);
  label.SetTextShiftTop(3);
  label.TextShiftRight = 5;
  label.TextShiftBottom = 4;
  label.AutoSizeMinWidth = 10;
  label.AutoSizeMinHeight = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    label.PictureAutoSize = c.autoSize;
    label.SetCaption(c.caption);
    EXPECT_EQ(label.AutoSizeWidth, c.width);
    EXPECT_EQ(label.AutoSizeHeight, c.height);
  }
  EXPECT_EQ(label.Width(), 200);
}

TEST_F(TZanEffectLabelTest, ThePictureRollsOpenBeforeTheTextAndShutAfterAHide) {
  using Roll = TZanEffectLabel::TRoll;
  label.SetPicture("Back");
  label.PictureAutoSize = true;
  label.SetPictureOutputMode(TZanEffectLabelOutputMode::omEffect);
  label.PictureOutputTime = 100;
  label.SetCaption("ab");
  label.SetVisible(true);
  struct Step {
    uint32_t time;
    Roll roll;
    std::u16string typed;
  };
  // The box is the label's 200 x 36, opened from its centre.
  const Step opening[] = {{1000, {100, 18, 0, 0}, u""}, {1050, {50, 9, 100, 18}, u""}, {1100, {0, 0, 200, 36}, u"a"}};
  for (const Step& step : opening) {
    SCOPED_TRACE(step.time);
    EXPECT_EQ(Typed(step.time), step.typed);
    EXPECT_EQ(label.Roll(), step.roll);
    EXPECT_EQ(graphic->CallsStartingWith("DrawCorners"),
              std::vector<std::string>{"DrawCorners Back " + std::to_string(110 + step.roll.X) + " " +
                                       std::to_string(70 + step.roll.Y) + " " + std::to_string(step.roll.Width) +
                                       " " + std::to_string(step.roll.Height) + " '' 255"});
  }
  label.SetVisible(false);
  const Step closing[] = {{2000, {0, 0, 200, 36}, u""}, {2075, {75, 14, 50, 9}, u""}, {2100, {}, u""}};
  for (const Step& step : closing) {
    SCOPED_TRACE(step.time);
    EXPECT_EQ(Typed(step.time), step.typed);
    EXPECT_EQ(label.Roll(), step.roll);
    EXPECT_EQ(graphic->CallsStartingWith("DrawCorners").size(), 1u);
  }
  // Once shut the picture is no longer drawn.
  Typed(2101);
  EXPECT_TRUE(graphic->Calls.empty());
}

// The whole timeline of a label, read at the same distances from its start whatever tick it
// starts on: the roll, the typing, the fades, a press, the sound, the hide and the roll shut.
TEST_F(TZanEffectLabelTest, RunsTheSameFramesWhateverTickItStartsOn) {
  label.SetPicture("Back");
  label.PictureAutoSize = true;
  label.SetPictureOutputMode(TZanEffectLabelOutputMode::omEffect);
  label.PictureOutputTime = 100;
  label.CharTransTime = 100;
  label.CharColorStart = 0x0000FF;
  label.Color = 0xFF0000;
  label.PlaySoundProbability = 100;
  label.PlaySoundDelay = 100;
  label.SetCaption("abcd");
  const auto run = [&](uint32_t start) {
    music.Played.clear();
    label.SetVisible(true);
    std::vector<std::string> frames;
    const auto frame = [&](uint32_t after) {
      const auto drawn = Frame(start + after);
      const TZanEffectLabel::TRoll roll = label.Roll();
      std::string text = std::to_string(after) + ": " + std::to_string(roll.X) + "," + std::to_string(roll.Y) + " " +
                         std::to_string(roll.Width) + "x" + std::to_string(roll.Height) + " sounds " +
                         std::to_string(music.Played.size()) + " drawn " +
                         std::to_string(graphic->CallsStartingWith("DrawCorners").size());
      for (const auto& [ch, colour] : drawn) text += " " + std::to_string(ch) + "/" + std::to_string(colour);
      frames.push_back(text);
    };
    for (const uint32_t after : {0u, 50u, 99u, 100u, 150u, 199u, 200u, 250u, 320u}) frame(after);
    Press();
    for (const uint32_t after : {330u, 380u, 450u}) frame(after);
    label.SetVisible(false);
    for (const uint32_t after : {460u, 500u, 559u, 560u, 561u}) frame(after);
    return frames;
  };
  const std::vector<std::string> ordinary = run(1000);
  // The roll opens, the characters type and fade in, and the hide shuts the picture.
  EXPECT_EQ(ordinary.front(), "0: 100,18 0x0 sounds 0 drawn 1");
  EXPECT_EQ(ordinary.back(), "561: 0,0 0x0 sounds 2 drawn 0");
  for (const uint32_t start : {0u, 1u, 0xFFFFFFFFu, 0xFFFFFFFFu - 99, 0xFFFFFFFFu - 249, 0x7FFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(start);
    EXPECT_EQ(run(start), ordinary);
  }
}

TEST_F(TZanEffectLabelTest, WithoutTheRollThePictureIsDrawnWholeOrAsTheBox) {
  label.SetPicture("Back");
  label.SetCaption("ab");
  label.SetVisible(true);
  Typed(1000);
  EXPECT_EQ(graphic->Calls.front(), "Draw Back 110 70 '' 255");
  label.PictureAutoSize = true;
  label.SetCaption("ab");
  Typed(1000);
  EXPECT_EQ(graphic->Calls.front(), "DrawCorners Back 110 70 " + std::to_string(label.AutoSizeWidth) + " " +
                                        std::to_string(label.AutoSizeHeight) + " '' 255");
  // Hidden, the box of a label without the roll is not drawn.
  label.SetVisible(false);
  Typed(1001);
  EXPECT_TRUE(graphic->Calls.empty());
}

TEST_F(TZanEffectLabelTest, ItsFormTicksItAndDrawsItWhileHidden) {
  label.SetPicture("Back");
  label.SetCaption("ab");
  label.SetVisible(true);
  form->SetVisible(true);
  form->TickObjects(plat::Tick(1000));
  label.SetVisible(false);
  form->TickObjects(plat::Tick(1000));
  graphic->Calls.clear();
  form->DrawChildren("");
  EXPECT_EQ(graphic->Calls, std::vector<std::string>{"Draw Back 110 70 '' 255"});
  form->TickObjects(plat::Tick(1001));
  graphic->Calls.clear();
  form->DrawChildren("");
  EXPECT_TRUE(graphic->Calls.empty());
}

// The caption strip slides by moving its form each frame: every move laid the caption out three
// times afresh, allocating as it went.
TEST_F(TZanEffectLabelTest, AMoveOfItsFormKeepsTheLayoutAndRestartsTheTyping) {
  label.SetCaption("ab cd");
  label.SetVisible(true);
  Typed(1000);
  EXPECT_EQ(Typed(1400), u"abcd");
  const uint32_t layouts = label.LayoutCount();
  const std::vector<std::string> chars = CharsShown();
  for (int32_t top = 51; top <= 55; ++top) form->SetTop(top);
  EXPECT_EQ(label.LayoutCount(), layouts);
  EXPECT_EQ(CharsShown(), chars);
  // The move starts the typing again, as setting the caption does; the text is drawn where the
  // form now stands.
  EXPECT_EQ(Typed(2000), u"a");
  EXPECT_EQ(graphic->CharsCalls.front().Points.front().Y, 55 + 20);
  // A colour or a width changed since is laid out at the next move.
  label.Color = 0x123456;
  form->SetTop(50);
  EXPECT_EQ(label.Chars()[0].Color, 0x123456);
  label.SetWidth(3 * A);
  form->SetTop(51);
  EXPECT_EQ(label.Chars()[2].Y, H);
}

// Setting the caption again on a refresh keeps it as set, whether or not it holds what the way
// through UTF-8 changes.
TEST_F(TZanEffectLabelTest, ARefreshKeepsTheCaptionAsSet) {
  for (const char* caption : {"ab cd", "a\rb", "a\xF0\x9F\x98\x80" "b", ""}) {
    SCOPED_TRACE(caption);
    label.SetCaption(caption);
    const std::vector<std::string> chars = CharsShown();
    label.Refresh();
    EXPECT_EQ(label.Caption(), caption);
    EXPECT_EQ(CharsShown(), chars);
  }
}

TEST_F(TZanEffectLabelTest, AssignCopiesTheOutputSettingsAndTheCaption) {
  label.OutputDelayTime = 7;
  label.PictureAutoSize = true;
  label.SetPictureOutputMode(TZanEffectLabelOutputMode::omEffect);
  label.TextShiftBottom = 3;
  label.SetCaption("hello");
  auto& copy = AddWidget<TZanEffectLabel>("C", "F", {0, 0, 200, 36});
  copy.SetFontName(TestFont::Name);
  copy.Assign(&label);
  EXPECT_EQ(copy.OutputDelayTime, 7u);
  EXPECT_EQ(copy.PictureOutputMode(), TZanEffectLabelOutputMode::omEffect);
  EXPECT_EQ(copy.TextShiftBottom, 3);
  EXPECT_EQ(copy.Chars().size(), 5u);
  EXPECT_EQ(copy.AutoSizeHeight, label.AutoSizeHeight);
}

}  // namespace
