/*
 * Tests the text label widget on the TextWidgetTest fixture, whose test font gives every character
 * the same width A and height H. A label at the form's (0, 0) draws from (100, 50), and the
 * graphic stub records picture draws in Calls and text draws in CharsCalls. Labels are made
 * through AddLabel. Wrapping, line placement, justification, slant, shadow, clickable polygons,
 * hover and press scripts, state pictures, hot keys and digit grouping are each checked. So are
 * access by name, Assign, waiting for a font, and captions built from string tables.
 */
#include "interface/ZanLabel.h"

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "interface/TextWidgetFixture.h"
#include "interface/ZanResourceStrings.h"

namespace {


class TZanLabelTest : public TextWidgetTest {
protected:

  // A visible label at (left, top) of the form, in the test font.
  TZanLabel& AddLabel(const std::string& name, TRect placeAndSize, const std::string& caption = {}) {
    // The font is set before the caption so the caption is laid out with the test font, and
    // Resolve ties the label to form F.
    TZanLabel& label = AddWidget<TZanLabel>(name, "F", placeAndSize);
    label.SetFontName(TestFont::Name);
    label.SetCaption(caption);
    Resolve();
    return label;
  }

  // Text of each laid-out line, in order, for comparing wrapping results.
  std::vector<std::u16string> LineTexts(const TZanLabel& label) const {
    std::vector<std::u16string> texts;
    for (const TTextBlock& line : label.Lines()) texts.push_back(line.Text);
    return texts;
  }

  // The first glyph's place of every text drawing, in order.
  std::vector<TPoint> TextOrigins() const {
    std::vector<TPoint> origins;
    for (const auto& call : graphic->CharsCalls) origins.push_back(call.Points.front());
    return origins;
  }

};

// All cases share one label, whose width is set before each caption so the caption wraps at that
// case's width. A slash that opens the line cannot break, so /abcdef breaks by width. A character
// wider than the whole room gives no line at all. Line breaks and tabs show as single blanks, and
// trailing blanks vanish, so a caption of blanks leaves nothing.
TEST_F(TZanLabelTest, WrapsAtBlanksAndInsideWordsWiderThanTheRoom) {
  struct Case {
    const char* caption;
    int32_t width;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {"ab cd", 3 * A, {u"ab", u"cd"}},
      // The blanks before the break stay with the first line; the second starts at the word.
      {"ab   cd", 3 * A, {u"ab ", u"cd"}},
      {"abcdef", 3 * A, {u"abc", u"def"}},
      // A folder path wider than the room used to be cut inside a folder's name: it breaks
      // after the last "/" that fits, and only a "/" that opens the line is no place to break.
      {"/home/ann/games", 7 * A, {u"/home/", u"ann/", u"games"}},
      {"in /abc/defgh", 6 * A, {u"in", u"/abc/", u"defgh"}},
      {"/abcdef", 3 * A, {u"/ab", u"cde", u"f"}},
      {"a", A - 1, {}},
      {"ab\r\ncd\tef \r\n\t", 100, {u"ab cd ef"}},
      {"   ", 100, {}},
  };
  TZanLabel& label = AddLabel("L", {0, 0, 10, 30});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    label.SetWidth(c.width);
    label.SetCaption(c.caption);
    EXPECT_EQ(LineTexts(label), c.lines);
  }
}

// A later line whose first character alone was wider than the room used to append empty lines
// without end; now that character takes a line of its own.
TEST_F(TZanLabelTest, ACharacterWiderThanTheRoomBesideThePictureGetsALineOfItsOwn) {
  // The picture is 2A wide and 5H high in a 3A-wide label, so beside it each character of abc de
  // gets a floated line of its own, and the blank between c and d yields no line.
  graphic->Sizes["Pic"] = {2 * A, 5 * H};
  TZanLabel& label = AddLabel("L", {0, 0, 3 * A, 100});
  label.SetPicture("Pic");
  label.SetFloating(true);
  label.SetCaption("abc de");
  ASSERT_EQ(LineTexts(label), (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e"}));
  for (const TTextBlock& line : label.Lines()) EXPECT_TRUE(line.Floated);
  // Floated lines of a left picture start beside it.
  EXPECT_EQ(label.Lines()[1].X, 2 * A);
}

TEST_F(TZanLabelTest, PlacesLinesByAlignmentAndLayout) {
  struct Case {
    TTextAlignment alignment;
    TTextLayout layout;
    TPoint first;
    TPoint second;
  };
  // Lines "abc" and "de" in 100 x 100 with shifts (3, 5) and 4 pixels between lines.
  const int32_t total = 2 * H + 4;
  // The lines take two heights H plus one 4-pixel gap. Alignment adds TextShiftLeft 3 to the free
  // width and layout adds TextShiftTop 5 to the free height; for example, centre X = (100 - 3A) /
  // 2 + 3.
  const Case cases[] = {
      {TTextAlignment::taLeft, TTextLayout::tlTop, {3, 5}, {3, H + 4 + 5}},
      {TTextAlignment::taJustify, TTextLayout::tlTop, {3, 5}, {3, H + 4 + 5}},
      {TTextAlignment::taCenter, TTextLayout::tlCenter, {(100 - 3 * A) / 2 + 3, (100 - total) / 2 + 5},
       {(100 - 2 * A) / 2 + 3, (100 - total) / 2 + H + 4 + 5}},
      {TTextAlignment::taRight, TTextLayout::tlBottom, {100 + 3 - 3 * A, 100 + 5 - total},
       {100 + 3 - 2 * A, 100 + H + 4 + 5 - total}},
  };
  TZanLabel& label = AddLabel("L", {0, 0, 100, 100}, "abc de");
  // Each write up to the ASSERT re-wraps the caption. At 4A wide it splits into abc and de. The
  // tab in the second caption counts as a blank, and the final width of 4A splits it the same way.
  label.SetWidth(4 * A);
  label.SetTextShiftLeft(3);
  label.SetTextShiftTop(5);
  label.SetLineSpace(4);
  label.SetWidth(100);
  label.SetCaption("abc\tde");
  label.SetWidth(4 * A);
  ASSERT_EQ(LineTexts(label), (std::vector<std::u16string>{u"abc", u"de"}));
  // Placing uses the label's width, whatever wrapped the lines.
  label.TZanInterfaceObject::SetWidth(100);
  for (const Case& c : cases) {
    // The trace number packs both enums, alignment in the tens and layout in the units.
    SCOPED_TRACE(static_cast<int>(c.alignment) * 10 + static_cast<int>(c.layout));
    label.SetAlignment(c.alignment);
    label.SetLayout(c.layout);
    EXPECT_EQ(label.Lines()[0].X, c.first.X);
    EXPECT_EQ(label.Lines()[0].Y, c.first.Y);
    EXPECT_EQ(label.Lines()[1].X, c.second.X);
    EXPECT_EQ(label.Lines()[1].Y, c.second.Y);
  }
}

TEST_F(TZanLabelTest, CentresThreeLinesVertically) {
  TZanLabel& label = AddLabel("L", {0, 0, 2 * A, 100}, "ab cd ef");
  label.SetLineSpace(4);
  label.SetLayout(TTextLayout::tlCenter);
  ASSERT_EQ(label.Lines().size(), 3u);
  // Three lines of height H with two 4-pixel gaps are centred in 100: (100 - (3H + 8)) / 2.
  EXPECT_EQ(label.Lines()[0].Y, (100 - (3 * H + 2 * 4)) / 2);
}

TEST_F(TZanLabelTest, DrawsTheShadowFirstThenTheText) {
  TZanLabel& label = AddLabel("L", {10, 20, 200, 30}, "Hi");
  label.Color = 0x112233;
  label.ShadowColor = 0x445566;
  label.ShadowAlpha = 90;
  label.ColorPower = 200;
  label.SetAlpha(180);
  label.Shadow = true;
  label.ShadowShiftX = 2;
  label.ShadowShiftY = 3;
  label.SetLetterSpace(1);
  label.Draw("");
  ASSERT_EQ(graphic->CharsCalls.size(), 2u);
  const auto& shadow = graphic->CharsCalls[0];
  const auto& text = graphic->CharsCalls[1];
  // The shadow lands at the text origin (110, 70) moved by (2, 3), and each next glyph sits A + 1
  // further for the letter space. The shadow is fully tinted in ShadowColor with ShadowAlpha; the
  // text uses ColorPower as its tint amount and the label's alpha.
  EXPECT_EQ(shadow.Points, (TPoints{{112, 73}, {112 + A + 1, 73}}));
  EXPECT_EQ(shadow.TintColour, 0x445566u);
  EXPECT_EQ(shadow.TintAmount, 255);
  EXPECT_EQ(shadow.Alpha, 90);
  EXPECT_EQ(text.Points, (TPoints{{110, 70}, {110 + A + 1, 70}}));
  EXPECT_EQ(text.TintColour, 0x112233u);
  EXPECT_EQ(text.TintAmount, 200);
  EXPECT_EQ(text.Alpha, 180);
}

TEST_F(TZanLabelTest, JustifiesEveryLineButTheLast) {
  // "a b c d" is 7 characters in a room of 7 characters and 7 pixels: each blank gets 2 more
  // pixels, and blank number Round(3 / 1) = 3 one more.
  TZanLabel& label = AddLabel("L", {0, 0, 7 * A + 7, 100}, "a b c d efghijk");
  label.SetAlignment(TTextAlignment::taJustify);
  ASSERT_EQ(LineTexts(label), (std::vector<std::u16string>{u"a b c d", u"efghijk"}));
  EXPECT_EQ(label.Lines()[0].SpaceCount, 3);
  label.Draw("");
  const int32_t x = 100;
  const int32_t y = 50;
  // Words of a justified line are drawn one by one. b starts after a, a blank and 2 extra pixels,
  // and c after 2 more. d comes after the third blank's 3 extra. The last line starts one H lower
  // at x.
  EXPECT_EQ(TextOrigins(), (std::vector<TPoint>{{x, y},
                                                {x + 2 * A + 2, y},
                                                {x + 4 * A + 4, y},
                                                {x + 6 * A + 7, y},
                                                {x, y + H}}));
  // The last line is one drawing of all its characters.
  EXPECT_EQ(graphic->CharsCalls.back().Points.size(), 7u);
}

// Each glyph's Y moves by its X distance from the label's left edge times the tangent, downward
// for negative angles. Being 5 pixels in gives 55 at -45 and 45 at +45, and each further A adds or
// subtracts A.
TEST_F(TZanLabelTest, SlantsTextCharacterByCharacter) {
  struct Case {
    int32_t angle;
    std::vector<TPoint> origins;
  };
  // The line stands at X 5 of a label at (100, 50).
  const Case cases[] = {
      {-45, {{105, 55}, {105 + A, 55 + A}, {105 + 2 * A, 55 + 2 * A}}},
      {45, {{105, 45}, {105 + A, 45 - A}, {105 + 2 * A, 45 - 2 * A}}},
  };
  TZanLabel& label = AddLabel("L", {0, 0, 200, 30}, "abc");
  label.SetTextShiftLeft(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    graphic->CharsCalls.clear();
    label.CharShiftAngle = c.angle;
    label.Draw("");
    EXPECT_EQ(TextOrigins(), c.origins);
  }
}

// Near 90 degrees the tangent is huge: positions used to come from out-of-range conversions.
TEST_F(TZanLabelTest, SlantNearARightAngleHoldsPositionsAtTheIntegerLimits) {
  TZanLabel& label = AddLabel("L", {0, 0, 200, 30}, "abc");
  label.SetTextShiftLeft(5);
  label.Shadow = true;
  // Shadow and text are drawn glyph by glyph, six drawings for three characters. X stays 105,
  // while Y saturates at an int32 limit or lies far beyond the label.
  for (const int32_t angle : {90, -90, 270}) {
    SCOPED_TRACE(angle);
    graphic->CharsCalls.clear();
    label.CharShiftAngle = angle;
    label.Draw("");
    ASSERT_EQ(graphic->CharsCalls.size(), 6u);
    EXPECT_EQ(TextOrigins()[1].X, 105);
    const int32_t y = TextOrigins()[1].Y;
    EXPECT_TRUE(y == INT32_MIN || y == INT32_MAX || std::abs(int64_t{y}) > 100000) << y;
  }
}

TEST_F(TZanLabelTest, ClickableAreaIsAPolygonThatMayBeConcave) {
  TZanLabel& label = AddLabel("L", {0, 0, 10, 10});
  // A U open at the bottom: its notch is outside.
  label.SetClickableAreaText("(0,0) (30,0) (30,30) (20,30) (20,10) (10,10) (10,30) (0,30)");
  EXPECT_EQ(label.ClickableAreaText(), "(0,0) (30,0) (30,30) (20,30) (20,10) (10,10) (10,30) (0,30)");
  // The notch spans x 10 to 20 and y 10 to 30, so (15, 20) is outside while (15, 5), in the bar
  // above it, is inside.
  const struct {
    TPoint point;
    bool inside;
  } probes[] = {{{5, 20}, true}, {{25, 20}, true}, {{15, 5}, true}, {{15, 20}, false}, {{35, 5}, false},
                {{5, 40}, false}, {{-5, 5}, false}};
  for (const auto& probe : probes) {
    SCOPED_TRACE(std::to_string(probe.point.X) + "," + std::to_string(probe.point.Y));
    EXPECT_EQ(label.InClickableArea(probe.point.X, probe.point.Y), probe.inside);
  }
  // Numbers that do not convert count as 0; a point without its ")" is still read.
  label.SetClickableAreaText("(1,x) (y,4) (7");
  EXPECT_EQ(label.ClickableAreaText(), "(1,0) (0,4) (7,0)");
}

TEST_F(TZanLabelTest, HoverAndPressQueueTheirScriptsOnce) {
  TZanLabel& label = AddLabel("L", {0, 0, 100, 20});
  label.OnEvent[size_t(TZanEvent::MouseMove)] = "Enter;";
  label.OnEvent[size_t(TZanEvent::MouseDown)] = "Down;";
  label.OnEvent[size_t(TZanEvent::MouseUp)] = "Up;";
  label.SoundEvent[size_t(TZanEvent::MouseUp)] = "Click";
  label.OnMouseGetOut = "Leave;";
  // Queued() returns what was queued since its previous call, so each check sees only the new
  // scripts.
  const plat::TShiftState none;
  const plat::TShiftState held{plat::ssLeft};
  const auto left = plat::TMouseButton::mbLeft;
  // Dragged in with the button held from elsewhere: nothing.
  label.MouseMove(held, 110, 55);
  EXPECT_EQ(Queued(), std::vector<std::string>{});
  label.MouseMove(none, 110, 55);
  label.MouseMove(none, 120, 55);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Enter"});
  label.MouseDown(left, none, 110, 55);
  label.MouseMove(held, 130, 55);
  label.MouseUp(left, none, 130, 55);
  // A press and release inside queue Down, then the sound before the Up script, and they end the
  // press.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"Down", "PlaySound Sound=Click", "Up"}));
  EXPECT_FALSE(label.Pressed());
  // Released elsewhere: no longer pressed, nothing queued.
  label.MouseDown(plat::TMouseButton::mbRight, none, 110, 55);
  label.MouseDown(left, none, 110, 55);
  label.MouseUp(left, none, 500, 500);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Down"});
  EXPECT_FALSE(label.Pressed());
  // The first move outside queues Leave once; the second move adds nothing.
  label.MouseMove(none, 500, 500);
  label.MouseMove(none, 501, 500);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Leave"});
  // A disabled label queues nothing for hover or press.
  label.Enabled = false;
  label.MouseMove(none, 110, 55);
  label.MouseDown(left, none, 110, 55);
  EXPECT_EQ(Queued(), std::vector<std::string>{});
}

TEST_F(TZanLabelTest, LeavingClearsTheHoverOfSiblingButtonsWithUnitDownShifts) {
  TZanLabel& a = AddLabel("A", {0, 0, 50, 20});
  TZanLabel& b = AddLabel("B", {0, 30, 50, 20});
  TZanLabel& c = AddLabel("C", {0, 60, 50, 20});
  b.TextDownShiftLeft = b.TextDownShiftTop = 1;
  Resolve();
  // Every label is hovered at its own top-left corner plus one. Then A is left by moving to (0,
  // 0), which also clears B, whose down shifts are both 1, but not C.
  for (TZanLabel* label : {&a, &b, &c}) label->MouseMove({}, label->AbsLeft() + 1, label->AbsTop() + 1);
  a.MouseMove({}, 0, 0);
  EXPECT_FALSE(a.MouseOver());
  EXPECT_FALSE(b.MouseOver());
  EXPECT_TRUE(c.MouseOver());
}

TEST_F(TZanLabelTest, DrawsThePictureOfItsState) {
  graphic->Sizes = {{"Up", {40, 20}}, {"Over", {30, 10}}, {"Down", {30, 10}}, {"Off", {30, 10}}};
  TZanLabel& label = AddLabel("L", {0, 0, 100, 40}, "x");
  label.SetPictureHAlign(TPictureHAlignType::phaCenter);
  label.SetMouseOverPicture("Over");
  label.MouseDownPicture = "Down";
  label.SetPicture("Up");
  label.TextDownShiftLeft = 2;
  label.TextDownShiftTop = 3;
  const struct {
    const char* name;
    std::function<void()> act;
    std::string picture;
    TPoint text;
  } states[] = {
      {"normal", [] {}, "Draw Up 130 50 '' 255", {100, 50}},
      // The mouse-over pictures lie where the state picture lies.
      {"hovered", [&] { label.MouseMove({}, 110, 55); }, "Draw Over 130 50 '' 255", {100, 50}},
      {"pressed", [&] { label.MouseDown(plat::TMouseButton::mbLeft, {}, 110, 55); }, "Draw Down 130 50 '' 255",
       {102, 53}},
      {"disabled", [&] { label.Enabled = false; }, "Draw Down 130 50 '' 255", {102, 53}},
      {"disabled with its own picture", [&] { label.DisabledPicture = "Off"; }, "Draw Off 130 50 '' 255",
       {102, 53}},
  };
  // The 40-wide Up picture centred in 100 sits at 100 + 30 = 130, and a pressed label shifts its
  // text by (2, 3). A disabled label that is still pressed keeps the Down picture until a
  // DisabledPicture is given.
  for (const auto& state : states) {
    SCOPED_TRACE(state.name);
    state.act();
    graphic->Calls.clear();
    graphic->CharsCalls.clear();
    label.Draw("");
    EXPECT_EQ(graphic->CallsStartingWith("Draw "), std::vector<std::string>{state.picture});
    EXPECT_EQ(TextOrigins(), std::vector<TPoint>{state.text});
  }
  // The picture names of every state come first, then the font's own picture, joined by CR LF.
  EXPECT_EQ(label.GetPictureNames(), "Up\r\nOver\r\nDown\r\nOff\r\nTestFontPic");
  EXPECT_EQ(label.GetFontNames(), "TestFont");
}

TEST_F(TZanLabelTest, HotKeysClickAndStopKeysReachNoLaterChild) {
  TZanLabel& first = AddLabel("First", {0, 0, 50, 20});
  TZanLabel& second = AddLabel("Second", {0, 30, 50, 20});
  first.OnEvent[size_t(TZanEvent::MouseUp)] = "First;";
  second.OnEvent[size_t(TZanEvent::MouseUp)] = "Second;";
  ASSERT_TRUE(first.SetOnMouseUpHotKey("13;27,"));
  ASSERT_TRUE(second.SetOnMouseUpHotKey("13,27,"));
  Resolve();
  // An entry closed by ';' stops the key there, and one closed by ',' passes it on. So 13 reaches
  // only First, 27 fires both in child order, and 65 matches nothing. Repeating 13 gives the same
  // result.
  const struct {
    uint16_t key;
    std::vector<std::string> queued;
  } cases[] = {{13, {"First"}}, {27, {"First", "Second"}}, {65, {}}, {13, {"First"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    uint16_t key = c.key;
    form->KeyDown(key, {});
    EXPECT_EQ(Queued(), c.queued);
  }
  // An entry for any key fires first, whatever the key.
  ASSERT_TRUE(second.SetOnMouseUpHotKey("27,0,"));
  uint16_t key = 65;
  second.KeyDown(key, {});
  EXPECT_EQ(Queued(), std::vector<std::string>{"Second"});
}

TEST_F(TZanLabelTest, GroupsDigitsWithTheDelimitersSecondByte) {
  TZanLabel& label = AddLabel("L", {0, 0, 300, 30});
  // The second byte of the delimiter text is the group separator, placed every three digits from
  // the right in each number of the caption; texts shorter than two bytes group nothing. Caption
  // keeps the raw text, while CaptionText and the lines show the grouped one.
  const struct {
    const char* delimiter;
    const char* caption;
    std::u16string shown;
  } cases[] = {{"' '", "12345", u"12 345"},
               {"','", "Gold 1234567 and 999", u"Gold 1,234,567 and 999"},
               {"'", "12345", u"12345"},
               {"", "12345", u"12345"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delimiter);
    label.SetDelimiter(c.delimiter);
    label.SetCaption(c.caption);
    EXPECT_EQ(label.CaptionText(), c.shown);
    EXPECT_EQ(label.Caption(), c.caption);
    EXPECT_EQ(LineTexts(label), std::vector<std::u16string>{c.shown});
  }
}

TEST_F(TZanLabelTest, IsSetByNameAndCopiedByAssign) {
  TZanLabel& label = AddLabel("L", {0, 0, 300, 30});
  for (const auto& [prop, value] : std::vector<std::pair<std::string, std::string>>{
           {"Caption", "Привет"}, {"Alignment", "taRight"}, {"Layout", "tlBottom"}, {"Color", "$808080"},
           {"Shadow", "True"}, {"Hint", "подсказка"}, {"ClickableArea", "(1,2) (3,4)"}, {"Enabled", "False"}}) {
    SCOPED_TRACE(prop);
    ASSERT_TRUE(engine.SetObjectProperty("L", prop, value));
    const TZanVariant read = engine.GetObjectValue("L", prop);
    // Color written as $808080 reads back as an integer; every other property reads back as the
    // text written.
    if (const int64_t* number = std::get_if<int64_t>(&read)) {
      EXPECT_EQ(*number, 0x808080);
    } else {
      EXPECT_EQ(std::get<std::string>(read), value);
    }
  }
  TZanLabel& copy = AddLabel("Copy", {0, 0, 300, 30});
  copy.Assign(&label);
  EXPECT_EQ(copy.Caption(), "Привет");
  EXPECT_EQ(copy.Alignment(), TTextAlignment::taRight);
  EXPECT_EQ(copy.Layout(), TTextLayout::tlBottom);
  EXPECT_FALSE(copy.Enabled);
  EXPECT_EQ(copy.Color, 0x808080);
  // The copy is right-aligned, so its six-character caption starts at 300 - 6A.
  EXPECT_EQ(copy.Lines()[0].X, 300 - 6 * A);
}

TEST_F(TZanLabelTest, DrawingLaysNothingOut) {
  TZanLabel& label = AddLabel("L", {0, 0, 5 * A, 100}, "a b c d e f g h");
  label.SetAlignment(TTextAlignment::taJustify);
  label.CharShiftAngle = 10;
  // Drawing twice with justification and slant leaves the layout counter unchanged.
  const uint32_t layouts = label.LayoutCount();
  label.Draw("");
  label.Draw("");
  EXPECT_EQ(label.LayoutCount(), layouts);
  EXPECT_FALSE(graphic->CharsCalls.empty());
}

TEST_F(TZanLabelTest, WithoutAFontItWaitsForOneAndDrawsOnlyItsPicture) {
  graphic->Sizes["Up"] = {10, 10};
  TZanLabel& label = AddWidget<TZanLabel>("L", "F", {0, 0, 100, 30});
  label.SetFontName("Missing");
  label.SetPicture("Up");
  label.SetCaption("abc");
  Resolve();
  // Until its font exists the label lays out no lines and draws only its picture at (100, 50).
  // Refresh after the font is added lays the caption out.
  EXPECT_TRUE(label.Lines().empty());
  label.Draw("");
  EXPECT_EQ(graphic->Calls, std::vector<std::string>{"Draw Up 100 50 '' 255"});
  TestFont::AddTo(fonts, "Missing");
  label.Refresh();
  EXPECT_EQ(LineTexts(label), std::vector<std::u16string>{u"abc"});
}

class TZanLabelStringsTest : public TZanLabelTest {
protected:
  // The default member initializers below run before this body, in declaration order, so First and
  // Second already exist when they are filled here. 0Gold is a key of its own in First.
  TZanLabelStringsTest() {
    first.SetOrAddString("Gold: золото\r\n0Gold: zero\r\nName: Ada");
    second.SetOrAddString("Gold: 99");
  }

  TZanResourceStrings& AddTable(const std::string& name) {
    auto created = std::make_unique<TZanResourceStrings>();
    TZanResourceStrings& table = *created;
    // The reference is taken before the unique_ptr is moved into the engine, since the pointer is
    // empty after the move.
    engine.AddObject(std::move(created));
    table.SetEngine(&engine);
    table.SetName(name);
    return table;
  }

  TZanResourceStrings& first = AddTable("First");
  TZanResourceStrings& second = AddTable("Second");
};

TEST_F(TZanLabelStringsTest, BuildsItsCaptionFromItsTables) {
  TZanLabel& label = AddLabel("L", {0, 0, 400, 30});
  label.SetSourceName("First;Second;");
  // The trailing ';' is dropped when the list is read back.
  EXPECT_EQ(label.SourcesList(), "First;Second");
  const struct {
    const char* format;
    const char* caption;
  } cases[] = {
      {"Total: [2Gold] coins", "Total: 99 coins"},
      {"[0Gold] and [Gold]", "zero and золото"},
      {"[Name] [3Gold] [Missing]", "Ada  "},
      // Without its "]" the rest is kept as it stands.
      {"[Name], [Gold and more", "Ada, [Gold and more"},
      {"ends with [N", "ends with [N"},
      {"[]", "[]"},
  };
  // [2Gold] reads Gold from Second, [3Gold] and [Missing] show nothing, and [0Gold] shows zero,
  // the text of First's 0Gold line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    label.SetFormatCaption(c.format);
    EXPECT_EQ(label.Caption(), c.caption);
    EXPECT_EQ(label.FormatCaption(), c.format);
  }
}

TEST_F(TZanLabelStringsTest, FollowsTheKeysItShows) {
  TZanLabel& label = AddLabel("L", {0, 0, 400, 30});
  label.SetSourceName("First");
  label.SetFormatCaption("Hello, [Name]!");
  // Changing a shown key through either writer rebuilds the caption at once.
  first.SetString("Name", u"Grace");
  EXPECT_EQ(label.Caption(), "Hello, Grace!");
  first.SetOrAddString("Name: Lin");
  EXPECT_EQ(label.Caption(), "Hello, Lin!");
  // A freed table is forgotten by its labels.
  engine.DeleteObjectByName("First");
  EXPECT_TRUE(label.Sources().empty());
  EXPECT_EQ(label.SourcesList(), "");
  label.SetFormatCaption("[Name]");
  // With the table gone the source list is empty, and the new format leaves the last caption as it
  // was.
  EXPECT_EQ(label.Caption(), "Hello, Lin!");
}

// A name of an object that is no string table used to be taken as one.
TEST_F(TZanLabelStringsTest, TakesOnlyStringTablesOtherThanItselfAsSources) {
  TZanLabel& label = AddLabel("L", {0, 0, 400, 30});
  AddLabel("Other", {0, 0, 10, 10});
  // Each refused name is logged on its own: the label itself, a label that is no table, and a name
  // with no object. That leaves Second as the only source.
  label.SetSourceName("L;Other;Nowhere;Second");
  EXPECT_EQ(label.SourcesList(), "Second");
  ASSERT_EQ(label.Sources().size(), 1u);
  EXPECT_EQ(label.Sources()[0], &second);
  EXPECT_TRUE(log.Contains("Exception error in [TZanLabel.SetSourceName]Lhave not be Source!"));
  EXPECT_TRUE(log.Contains("Exception error in [TZanLabel.SetSourceName (ObjectName:\"L\")] Other not found!"));
  EXPECT_TRUE(log.Contains("Exception error in [TZanLabel.SetSourceName (ObjectName:\"L\")] Nowhere not found!"));
  EXPECT_EQ(log.Log().ErrorsCount, 3);
}

}  // namespace
