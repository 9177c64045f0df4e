#include "interface/ZanRichLabel.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/ZanLogEngine.h"
#include "interface/TextWidgetFixture.h"

namespace {


// Rich labels at (10, 20) of the form, that is at (110, 70) on the screen, in the test font.
class TZanRichLabelTest : public TextWidgetTest {
protected:
  TZanRichLabel& AddRich(const std::string& name, int32_t width, int32_t height = 100) {
    auto& label = AddWidget<TZanRichLabel>(name, "F", {10, 20, width, height});
    label.SetFontName(TestFont::Name);
    Resolve();
    return label;
  }

  // "text@x,y" for a word, "#index@x,y" for a link's block.
  static std::vector<std::string> Shown(const TZanRichLabel& label) {
    std::vector<std::string> shown;
    for (const TTextBlock& block : label.Blocks()) {
      const std::string text = block.Text.empty() ? "#" + std::to_string(block.Color)
                                                  : std::string(block.Text.begin(), block.Text.end());
      shown.push_back(text + "@" + std::to_string(block.X) + "," + std::to_string(block.Y));
    }
    return shown;
  }

  // The first glyph's place and the tint of every text drawing, in order.
  std::vector<std::pair<TPoint, TColor>> Drawn() const {
    std::vector<std::pair<TPoint, TColor>> drawn;
    for (const auto& call : graphic->CharsCalls) drawn.emplace_back(call.Points.front(), call.TintColour);
    return drawn;
  }
};

using Blocks = std::vector<std::string>;

TEST_F(TZanRichLabelTest, LaysTheMarkupOutWordByWord) {
  struct Case {
    const char* caption;
    int32_t width;
    Blocks blocks;
  };
  const Case cases[] = {
      {"A{{B}}C", 200, {"A{B}C@0,0"}},
      {"{Center}Title{/Center}Body", 200, {"Title@80,0", "Body@0,12"}},
      // An alignment tag does not break the line.
      {"Hello {Center}World{/Center}", 200, {"Hello@56,0", "World@104,0"}},
      // Only a closing tag, a break or a full line aligns a line.
      {"{Right}Word", 200, {"Word@0,0"}},
      {"{Right}Word{/Right}", 200, {"Word@168,0"}},
      {"A{BR 30/}B", 200, {"A@0,0", "B@0,30"}},
      {"A{BR/}B", 200, {"A@0,0", "B@0,12"}},
      {"A{HR 20/}B", 200, {"A@0,0", "B@28,0"}},
      // A gap before the first word has no block to widen.
      {"{HR 20/}B", 200, {"B@20,0"}},
      {"ab  cd ef", 200, {"ab@0,0", "cd@32,0", "ef@56,0"}},
      // A word wider than the line is cut at the last character that fits.
      {"ABCDEFGH", 5 * A, {"ABCDE@0,0", "FGH@0,12"}},
      {"ab cd", 4 * A, {"ab@0,0", "cd@0,12"}},
      // The full line is aligned by the alignment in force.
      {"{Right}ab cd", 4 * A, {"ab@16,0", "cd@0,12"}},
      {"{Table}{TLeft 10/}Name{TRight 200/}99{BR/}", 200, {"Name@10,12", "99@184,12"}},
      {"{Table}{TLeft 0/}A{TCenter 100/}BBBB{TRight 200/}CC{/Table}End", 200,
       {"A@0,12", "BBBB@84,12", "CC@184,12", "End@0,24"}},
      {"{Table}{TLeft 0/}A{BR/}{TLeft 0/}B{/Table}", 200, {"A@0,12", "B@0,24"}},
      // A "{" that no "}" follows is text, and so is the rest.
      {"A {B C", 200, {"A@0,0", "{B@16,0", "C@40,0"}},
      {"A{", 200, {"A{@0,0"}},
      {"", 200, {}},
  };
  TZanRichLabel& label = AddRich("R", 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    label.SetWidth(c.width);
    label.SetCaption(c.caption);
    EXPECT_EQ(Shown(label), c.blocks);
  }
}

TEST_F(TZanRichLabelTest, JustifiesAFullLineOverItsBlanksAndKeepsTheLastLine) {
  struct Case {
    int32_t width;
    Blocks blocks;
  };
  // 88 pixels of words and blanks: 12 free pixels over three blanks are 4 each; 14 leave two
  // pixels for the second and third blank.
  const Case cases[] = {
      {100, {"aa@0,0", "bb@28,0", "cc@56,0", "dd@84,0", "ee@0,12", "ff@24,12"}},
      {102, {"aa@0,0", "bb@28,0", "cc@57,0", "dd@86,0", "ee@0,12", "ff@24,12"}},
  };
  TZanRichLabel& label = AddRich("R", 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    label.SetWidth(c.width);
    label.SetCaption("{Justify}aa bb cc dd ee ff{/Justify}");
    EXPECT_EQ(Shown(label), c.blocks);
  }
}

TEST_F(TZanRichLabelTest, ColourStacksKeepTheLabelsOwnColoursAtTheBottom) {
  TZanRichLabel& label = AddRich("R", 200);
  label.Color = 7;
  label.MouseOverColor = 8;
  label.DisabledColor = 9;
  label.SetCaption("{/$}{/MO$}{/D$}a {$FF}b {MO$FF00}{D$3}c{/D$}{/MO$} {/$}{/$}de");
  struct Colours {
    int32_t color, mouseOver, disabled;
  };
  const Colours expected[] = {{7, 8, 9}, {0xFF, 0xFF, 9}, {0xFF, 0xFF00, 3}, {7, 8, 9}};
  ASSERT_EQ(label.Blocks().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(label.Blocks()[i].Color, expected[i].color);
    EXPECT_EQ(label.Blocks()[i].MouseOverColor, expected[i].mouseOver);
    EXPECT_EQ(label.Blocks()[i].DisabledColor, expected[i].disabled);
  }
  EXPECT_EQ(label.Blocks()[3].Text, u"de");
  EXPECT_EQ(label.Blocks()[0].SpaceWidth, A);
}

TEST_F(TZanRichLabelTest, ALinkIsALabelOfItsOwnThatQueuesItsScript) {
  TZanRichLabel& label = AddRich("R", 200);
  label.LinkColor = 0x1234;
  label.SetLinkMouseOverColor(0x5678);
  label.SetCaption("Go {Font Other x}{Link Action ExecMethod Name=\"Open\";}here now{/Link}{/F} end");
  EXPECT_EQ(Shown(label), (Blocks{"Go@0,0", "#0@24,0", "end@96,0"}));
  ASSERT_EQ(label.Links().size(), 1u);
  const TZanLabel& link = *label.Links()[0].Label;
  EXPECT_TRUE(label.Links()[0].Placed);
  EXPECT_EQ(link.Caption(), "here now");
  EXPECT_EQ(link.FontName(), "Other");
  EXPECT_EQ(label.Blocks()[1].FontName, "Other");
  EXPECT_EQ(label.Blocks()[2].FontName, TestFont::Name);
  EXPECT_EQ(link.Color, 0x1234);
  EXPECT_EQ(link.MouseOverColor, 0x5678);
  EXPECT_EQ((TRect{link.Left(), link.Top(), link.Width(), link.Height()}), (TRect{110 + 24, 70, 8 * A, H}));

  // The label's own presses reach the link, which queues its script without a sender.
  label.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 110 + 30, 75);
  ASSERT_EQ(engine.ScriptQueue->Tags().size(), 1u);
  EXPECT_EQ(engine.ScriptQueue->Tags()[0]->GetAttributeByName("Sender")->Value(), "");
  EXPECT_EQ(Queued(), std::vector<std::string>{"ExecMethod Name=Open"});
  label.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 110 + 5, 75);
  EXPECT_TRUE(Queued().empty());
}

// A link kept the press it took for good: the release never reached it, and any later drag
// that passed over it, begun elsewhere, lit it as if it were its own. The left release and the
// label's hiding each end the links' press.
TEST_F(TZanRichLabelTest, ALinksPressEndsWithTheReleaseOrTheLabelsHiding) {
  TZanRichLabel& label = AddRich("R", 200);
  label.SetCaption("Go {Link Action X;}here{/Link}");
  ASSERT_EQ(label.Links().size(), 1u);
  const TZanLabel& link = *label.Links()[0].Label;
  const std::pair<const char*, std::function<void()>> ends[] = {
      {"released elsewhere", [&] { label.MouseUp(plat::TMouseButton::mbLeft, {}, 400, 400); }},
      {"hidden and shown again", [&] { label.SetVisible(false), label.SetVisible(true); }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    label.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 110 + 30, 75);
    label.MouseMove({}, 400, 400);
    end();
    // A drag from elsewhere over the link.
    label.MouseMove({plat::ssLeft}, 110 + 30, 75);
    EXPECT_FALSE(link.MouseOver());
    EXPECT_FALSE(link.Pressed());
    label.MouseMove({}, 400, 400);
  }
}

TEST_F(TZanRichLabelTest, BrokenLinksAreNeitherPlacedNorDrawn) {
  struct Case {
    const char* caption;
    Blocks blocks;
    std::vector<bool> placed;
  };
  const Case cases[] = {
      // A closing tag with no link open changes nothing.
      {"a{/Link}b", {"a@0,0", "b@8,0"}, {}},
      // A link with no text: the word before it keeps its colour.
      {"a {Link Action X;}{/Link}b", {"a@0,0", "b@16,0"}, {false}},
      // Without a closing tag the link's block carries no index.
      {"a {Link Action X;}here", {"a@0,0", "#-1@16,0"}, {false}},
      // A link longer than the line: only its last block carries the index.
      {"{Link Action X;}abcdefgh ijk{/Link}", {"#-1@0,0", "#0@0,12"}, {true}},
  };
  TZanRichLabel& label = AddRich("R", 8 * A);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    label.SetCaption(c.caption);
    EXPECT_EQ(Shown(label), c.blocks);
    std::vector<bool> placed;
    for (const auto& link : label.Links()) placed.push_back(link.Placed);
    EXPECT_EQ(placed, c.placed);
    // An unplaced link would draw its caption at the top left of the screen.
    graphic->CharsCalls.clear();
    label.Draw("");
    for (const auto& [at, tint] : Drawn()) EXPECT_GE(at.X, 110);
  }
}

// A greyed rich label still handed presses and moves to its links, which stayed enabled: the
// link ran its script, lit up and was drawn as live. A greyed or hidden label's links take no
// click and are not lit, and a greyed one draws them in its disabled colour; so too when the
// label is greyed under a pointer resting on its lit link and pressed with no move between.
TEST_F(TZanRichLabelTest, AGreyedOrHiddenLabelsLinksTakeNoClick) {
  enum Look { Shown, Greyed, Hidden };
  struct Case {
    const char* name;
    Look look;
    bool underThePointer;  // set while the pointer rests on the link, else before it comes
    std::vector<std::string> opened;
    bool linkLit;
    std::vector<std::pair<TPoint, TColor>> drawn;  // the word, then the link
  };
  const std::vector<std::pair<TPoint, TColor>> greyedDrawn = {{{110, 70}, 9}, {{134, 70}, 3}};
  const Case cases[] = {
      {"a shown label", Shown, false, {"Open"}, true, {{{110, 70}, 2}, {{134, 70}, 0x5678}}},
      {"a greyed label", Greyed, false, {}, false, greyedDrawn},
      {"a hidden label", Hidden, false, {}, false, {}},
      {"a label greyed under the pointer", Greyed, true, {}, false, greyedDrawn},
  };
  std::vector<std::string> opened;
  handlers.Add("Open", [&opened] { opened.push_back("Open"); });
  TZanRichLabel& label = AddRich("R", 200);
  label.Color = 1;
  label.MouseOverColor = 2;
  label.DisabledColor = 9;
  label.LinkColor = 0x1234;
  label.SetLinkMouseOverColor(0x5678);
  label.SetCaption("go {D$3}{Link Action ExecMethod Method=\"Open\";}here{/Link}{/D$}");
  engine.ShowModal("F");
  uint32_t now = 1000;
  engine.UpDateObjects(plat::Tick(now));
  const auto left = plat::TMouseButton::mbLeft;
  const auto setLook = [&label](Look look) {
    label.SetEnabled(look != Greyed);
    label.SetVisible(look != Hidden);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    engine.MouseMove({}, 0, 0);
    setLook(c.underThePointer ? Shown : c.look);
    engine.MouseMove({}, 134 + 4, 75);
    EXPECT_EQ(label.Links()[0].Label->MouseOver(), c.underThePointer || c.linkLit) << "as the pointer came";
    if (c.underThePointer) setLook(c.look);
    engine.MouseDown(left, {plat::ssLeft}, 134 + 4, 75);
    engine.MouseUp(left, {}, 134 + 4, 75);
    EXPECT_EQ(opened, c.opened);
    // The next frame lights what the pointer rests on anew.
    engine.UpDateObjects(plat::Tick(now += 16));
    EXPECT_EQ(label.Links()[0].Label->MouseOver(), c.linkLit);
    graphic->CharsCalls.clear();
    engine.Draw();
    EXPECT_EQ(Drawn(), c.drawn);
  }
}

// A character wider than the whole line used to set the break again and again without end.
TEST_F(TZanRichLabelTest, ACharacterWiderThanTheLineStandsAlone) {
  TZanRichLabel& label = AddRich("R", A - 3);
  label.SetCaption("AB C");
  EXPECT_EQ(Shown(label), (Blocks{"A@0,0", "B@0,12", "C@0,24"}));
  label.SetTextShiftLeft(50);
  label.SetCaption("xy");
  EXPECT_EQ(Shown(label), (Blocks{"x@0,0", "y@0,12"}));
}

// A number tag that was no integer used to raise out of the caption writer.
TEST_F(TZanRichLabelTest, ANumberTagThatIsNoIntegerEndsTheLayoutWithAnError) {
  TZanRichLabel& label = AddRich("R", 200);
  label.SetCaption("a {Link Action X;}b{/Link} c{BR x/}d {$FF}e");
  EXPECT_EQ(Shown(label), (Blocks{"a@0,0", "#0@16,0", "c@32,0"}));
  EXPECT_TRUE(label.Links()[0].Placed);
  EXPECT_EQ(log.Log().ErrorsCount, 1);
  label.SetCaption("{$ZZ}a");
  EXPECT_TRUE(label.Blocks().empty());
}

TEST_F(TZanRichLabelTest, NoTextWithoutSizeOrCaptionAndThePreviousLayoutWithoutAFont) {
  TZanRichLabel& label = AddRich("R", 200);
  label.SetCaption("a b");
  label.SetWidth(0);
  EXPECT_TRUE(label.Blocks().empty());
  label.SetWidth(200);
  EXPECT_EQ(label.Blocks().size(), 2u);
  label.SetFontName("Missing");
  label.SetCaption("c");
  EXPECT_EQ(label.Blocks().size(), 2u);
}

// A refresh, as every move of the form makes, laid the caption out afresh even when nothing it
// is made of had changed.
TEST_F(TZanRichLabelTest, ARefreshLaysTheCaptionOutAgainOnlyWhenWhatItIsMadeOfChanged) {
  TZanRichLabel& label = AddRich("R", 5 * A);
  label.SetCaption("ab c");
  const uint32_t before = label.LayoutCount();
  label.Refresh();
  form->SetTop(60);
  EXPECT_EQ(label.LayoutCount(), before);
  EXPECT_EQ(Shown(label), (Blocks{"ab@0,0", "c@24,0"}));
  struct Change {
    const char* what;
    std::function<void()> make;
    Blocks blocks;
    int32_t colour;
  };
  const Change changes[] = {
      {"colour", [&] { label.Color = 7; }, {"ab@0,0", "c@24,0"}, 7},
      {"indent", [&] { label.SetTextShiftLeft(2 * A); }, {"ab@0,0", "c@0,12"}, 7},
      {"width", [&] { label.SetWidth(10 * A); }, {"ab@0,0", "c@24,0"}, 7},
      {"caption", [&] { label.SetCaption("x"); }, {"x@0,0"}, 7},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const uint32_t layouts = label.LayoutCount();
    change.make();
    label.Refresh();
    EXPECT_GE(label.LayoutCount(), layouts + 1);
    EXPECT_EQ(Shown(label), change.blocks);
    EXPECT_EQ(label.Blocks()[0].Color, change.colour);
  }
}

TEST_F(TZanRichLabelTest, WritersThatLayTheCaptionOutAgain) {
  TZanRichLabel& label = AddRich("R", 200);
  label.SetCaption("{Link Action X;}go{/Link}");
  const uint32_t before = label.LayoutCount();
  label.LinkColor = 5;
  label.SetAlignment(TTextAlignment::taRight);
  label.SetTextShiftTop(3);
  EXPECT_EQ(label.LayoutCount(), before);
  EXPECT_EQ(label.Links()[0].Label->Color, 0);
  label.SetAlpha(100);
  EXPECT_EQ(label.LayoutCount(), before + 1);
  EXPECT_EQ(label.Links()[0].Label->Color, 5);
  EXPECT_EQ(label.Links()[0].Label->Alpha(), 100);
  EXPECT_EQ(label.Links()[0].Label->Top(), 70 + 3);
  label.SetLinkMouseOverColor(6);
  EXPECT_EQ(label.LayoutCount(), before + 2);
  EXPECT_EQ(label.Links()[0].Label->MouseOverColor, 6);
  label.SetCaption("a\r\nb\tc");
  EXPECT_EQ(Shown(label), (Blocks{"a@0,0", "b@16,0", "c@32,0"}));
}

// A label keeps the texts of its last layout to make the next one's blocks of: whatever it laid
// out before, a caption must come out as it does on a label that never showed one.
TEST_F(TZanRichLabelTest, ACaptionSetAgainLaysOutAsOnAFreshLabel) {
  // Every field of every block, the font name and blank counts included.
  const auto blocks = [](const TZanRichLabel& label) {
    std::vector<std::string> all;
    for (const TTextBlock& b : label.Blocks())
      all.push_back(std::string(b.Text.begin(), b.Text.end()) + "|" + b.FontName + "|" + std::to_string(b.X) + "," +
                    std::to_string(b.Y) + "|" + std::to_string(b.Color) + "," + std::to_string(b.MouseOverColor) +
                    "," + std::to_string(b.DisabledColor) + "|" + std::to_string(b.Width) + "," +
                    std::to_string(b.SpaceCount) + "," + std::to_string(b.SpaceWidth));
    return all;
  };
  const char* const captions[] = {
      "{Center}A long caption of many words, {$FF}coloured{/$} and centred, that runs over lines{/Center}",
      "{Font Bold rest}bold words{/F} then plain {Font Other}other{/F}",
      "short",
      "{Link Action X;}a link{/Link} beside words and {D$3}dimmed ones{/D$}",
      "{Table}{TLeft 0/}Name{TRight 150/}Score{BR/}{TLeft 0/}Ada{TRight 150/}1234{/Table}",
      "",
      "{Justify}one two three four five six seven eight nine ten eleven twelve{/Justify}",
  };
  TZanRichLabel& reused = AddRich("R", 150, 200);
  int32_t fresh = 0;
  // Forward, back and forward again: each caption follows longer and shorter ones.
  for (int32_t pass = 0; pass < 3; ++pass) {
    for (size_t k = 0; k < std::size(captions); ++k) {
      const char* caption = captions[pass == 1 ? std::size(captions) - 1 - k : k];
      SCOPED_TRACE(caption);
      reused.SetCaption(caption);
      TZanRichLabel& first = AddRich("Fresh" + std::to_string(fresh++), 150, 200);
      first.SetCaption(caption);
      EXPECT_EQ(blocks(reused), blocks(first));
      EXPECT_EQ(reused.Links().size(), first.Links().size());
    }
  }
  reused.SetCaption(captions[0]);
  EXPECT_GT(reused.Blocks().size(), 10u);
  EXPECT_EQ(reused.Blocks()[0].FontName, TestFont::Name);
}

TEST_F(TZanRichLabelTest, DrawsByLayoutWithTheStateColourAndShadow) {
  struct Case {
    TTextLayout layout;
    int32_t top;
  };
  // The one line of a label three lines high lands on its last or middle line.
  const Case cases[] = {{TTextLayout::tlTop, 70 + 2}, {TTextLayout::tlCenter, 70 + 2 + 12}, {TTextLayout::tlBottom, 70 + 2 + 24}};
  TZanRichLabel& label = AddRich("R", 200, 3 * H);
  label.Color = 1;
  label.SetTextShiftLeft(2);
  label.SetTextShiftTop(2);
  label.SetCaption("a {$FF}b");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    label.SetLayout(c.layout);
    graphic->CharsCalls.clear();
    label.Draw("");
    EXPECT_EQ(Drawn(), (std::vector<std::pair<TPoint, TColor>>{{{112, c.top}, 1}, {{112 + 16, c.top}, 0xFF}}));
  }
  label.SetLayout(TTextLayout::tlTop);
  label.Shadow = true;
  label.ShadowColor = 3;
  label.Enabled = false;
  graphic->CharsCalls.clear();
  label.Draw("");
  EXPECT_EQ(Drawn(), (std::vector<std::pair<TPoint, TColor>>{
                         {{113, 73}, 3}, {{129, 73}, 3}, {{112, 72}, 0x808080}, {{128, 72}, 0x808080}}));
}

TEST_F(TZanRichLabelTest, AssignCopiesTheLinkColoursAndLaysTheCaptionOut) {
  TZanRichLabel& source = AddRich("S", 200);
  source.LinkColor = 4;
  source.SetLinkMouseOverColor(5);
  source.SetCaption("x {Link Action X;}y{/Link}");
  TZanRichLabel& copy = AddRich("C", 200);
  copy.Assign(&source);
  EXPECT_EQ(Shown(copy), Shown(source));
  EXPECT_EQ(copy.LinkColor, 4);
  EXPECT_EQ(copy.LinkMouseOverColor(), 5);
  EXPECT_EQ(copy.Links()[0].Label->Color, 4);
}

}  // namespace
