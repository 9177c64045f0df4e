/*
 * Tests the tree widget through a fixture that places a 300 x 96 tree, sizes its expand, collapse
 * and icon pictures, and gives its MouseDown event a script. Each test loads an item document with
 * SetText, presses rows at computed pixel positions and checks the visible rows, totals, the text
 * written back, draw calls and slider links. Press and Shown turn row indices into pixels and
 * visible rows into strings. The Sample document starts items with no c attribute closed, and the
 * text a press writes back carries the changed c and s attributes.
 */
#include "interface/ZanTree.h"

#include <gtest/gtest.h>

#include "core/ZanParser.h"
#include "interface/TextWidgetFixture.h"
#include "interface/ZanSlider.h"

namespace {

// A tree at (110, 70) whose rows are the test font's 12 pixels high, eight to a page, with a
// 10 x 10 expand picture.
class TreeTest : public TextWidgetTest {
protected:
  // The form sits at (100, 50), so the widget's (10, 20) puts the tree at (110, 70); a height of
  // 96 over 12 pixel rows gives eight rows a page.
  TreeTest() : tree(AddWidget<TZanTree>("T", "F", {10, 20, 300, 96})) {
    graphic->Sizes = {{"Exp", {10, 10}}, {"Col", {10, 10}}, {"Ico", {8, 8}}};
    tree.CollapsedImage = "Col";
    tree.SetExpandedImage("Exp");
    tree.SetFontName(TestFont::Name);
    // The MouseDown script queues "Clicked", which the tests read back through Queued.
    tree.OnEvent[static_cast<size_t>(TZanEvent::MouseDown)] = "Clicked;";
    Resolve();
  }

  // The window's texts, top first.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const TTreeItem& row : tree.Rows()) texts.push_back(std::string(row.Text.begin(), row.Text.end()));
    return texts;
  }

  void Press(int32_t x, int32_t row, plat::TShiftState shift = {plat::ssLeft}) {
    // The y lands five pixels into the row: row 4 gives 70 + 48 + 5 = 123.
    tree.MouseDown(plat::TMouseButton::mbLeft, shift, x, 70 + row * 12 + 5);
  }

  // Items with texts "x1" .. "xN" at one level.
  static std::string Plain(int32_t from, int32_t count) {
    std::string items;
    // Plain(4, 6) yields the six items x4 to x9.
    for (int32_t i = from; i < from + count; ++i) items += "<i t=\"x" + std::to_string(i) + "\"/>";
    return items;
  }

  TZanTree& tree;
};

// A has no c attribute and starts closed, while B (c False) and B2 (c 0) show their children, so
// six rows are visible.
const char* const Sample =
    "<Items><i t=\"A\"><i t=\"A1\"/><i t=\"A2\"/></i>"
    "<i t=\"B\" c=\"False\"><i t=\"B1\"/><i t=\"B2\" c=\"0\"><i t=\"B21\"/></i></i><i t=\"C\"/></Items>";

TEST_F(TreeTest, ItemsWithoutStateStartCollapsedAndExpandOnTheirPicture) {
  tree.SetText(Sample);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "B1", "B2", "B21", "C"}));
  EXPECT_EQ(tree.Total(), 6);
  // x 115 falls on A's 10 pixel expand picture, which starts at 110.
  Press(115, 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "A1", "A2", "B", "B1", "B2", "B21", "C"}));
  EXPECT_NE(tree.Text().find("<i t=\"A\" c=\"False\">"), std::string::npos);
  EXPECT_EQ(Queued(), std::vector<std::string>{"Clicked"});
  // A double press on the text toggles as well.
  Press(125, 0, {plat::ssLeft, plat::ssDouble});
  EXPECT_EQ(tree.Total(), 6);
}

TEST_F(TreeTest, CollapsingAnAncestorOfTheSelectionSelectsIt) {
  tree.SetText(Sample);
  // Row 4 is B21.
  Press(60 + 110 + 10 + 4, 4);  // the text of B21, two levels in
  EXPECT_EQ(tree.CursorRow(), 4);
  // Closing B hides B1, B2 and B21, and the selection moves up to B, so the text holds exactly one
  // s="True".
  Press(115, 1);  // B's expand picture
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "C"}));
  const std::string text = tree.Text();
  EXPECT_NE(text.find("<i t=\"B\" c=\"True\" s=\"True\">"), std::string::npos);
  EXPECT_EQ(text.find("s=\"True\""), text.rfind("s=\"True\""));
  // Writing the text back keeps expansion and selection.
  tree.SetText(text);
  EXPECT_EQ(tree.Text(), text);
}

TEST_F(TreeTest, TheSelectingAreaFollowsTheExpandPictureNotTheIcon) {
  tree.SetPicIndent(20);
  tree.SetText("<Items><i t=\"Word\" p=\"Ico\"/></Items>");
  // The text is drawn at 110 + 10 + 20 + 8 + 3, but selected from 120 to 152.
  for (const auto& [x, selected] : std::vector<std::pair<int32_t, bool>>{{120, false}, {121, true}, {151, true},
                                                                          {152, false}, {160, false}}) {
    SCOPED_TRACE(x);
    tree.SetText("<Items><i t=\"Word\" p=\"Ico\"/></Items>");
    Press(x, 0);
    EXPECT_EQ(tree.Text().find("s=\"True\"") != std::string::npos, selected);
  }
  graphic->CharsCalls.clear();
  tree.Draw("");
  ASSERT_EQ(graphic->CharsCalls.size(), 1u);
  EXPECT_EQ(graphic->CharsCalls[0].Points.front(), (TPoint{151, 70}));
}

TEST_F(TreeTest, ScrollsWithinTheRowsAndBackToTheTopWhenAllFit) {
  // 48 / 12 gives four rows a page.
  tree.SetHeight(48);  // four rows a page
  tree.SetText("<Items>" + Plain(1, 3) + "<i t=\"P\" c=\"False\">" + Plain(4, 6) + "</i></Items>");
  EXPECT_EQ(tree.Total(), 10);
  // Ten steps down stop at Total less the page: 10 - 4 = 6.
  for (int i = 0; i < 10; ++i) tree.ScrollDown();
  EXPECT_EQ(tree.FirstVisible(), 6);
  // Three steps up from 6 leave row 3, which is P, on top.
  for (int i = 0; i < 3; ++i) tree.ScrollUp();
  EXPECT_EQ(Shown().front(), "P");
  Press(115, 0);
  // Closing P leaves four rows, which all fit, so the window returns to the top.
  EXPECT_EQ(tree.Total(), 4);
  EXPECT_EQ(tree.FirstVisible(), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"x1", "x2", "x3", "P"}));
}

TEST_F(TreeTest, WheelScrollsOnlyOverTheTree) {
  auto& slider = AddWidget<TZanSlider>("S", "F", {320, 20, 20, 96});
  tree.SetText("<Items>" + Plain(1, 12) + "</Items>");
  tree.SetLinkedObjectName("S");
  // Twelve items over an eight row page give a slider Max of 4.
  EXPECT_EQ(slider.Max(), 4);
  EXPECT_EQ(slider.LinkedObject(), &tree);
  EXPECT_EQ(slider.LinkedObjectName(), "T");
  bool handled = false;
  // x 500 lies right of the tree, which spans 110 to 410, so this wheel turn scrolls nothing.
  tree.MouseWheel({}, -plat::WheelDelta, {500, 80}, handled);
  EXPECT_EQ(tree.FirstVisible(), 0);
  tree.MouseWheel({}, -3 * plat::WheelDelta, {150, 80}, handled);
  EXPECT_EQ(tree.FirstVisible(), 1);
  EXPECT_EQ(slider.Position(), 1);
  tree.MouseWheel({}, plat::WheelDelta, {150, 80}, handled);
  EXPECT_EQ(tree.FirstVisible(), 0);
  // A jump of the slider moves the tree one row per change.
  slider.SetPosition(4);
  // The slider jumping from 0 to 4 moves the tree one row, not four.
  EXPECT_EQ(tree.FirstVisible(), 1);
  slider.SetPosition(3);
  EXPECT_EQ(tree.FirstVisible(), 2);
}

TEST_F(TreeTest, SliderLinksItselfAndTreeLinksOnlySliders) {
  auto& slider = AddWidget<TZanSlider>("S", "F", {320, 20, 20, 96});
  tree.SetText("<Items>" + Plain(1, 10) + "</Items>");
  slider.SetLinkedObjectName("T");
  EXPECT_EQ(tree.LinkedSlider(), &slider);
  EXPECT_EQ(tree.LinkedObjectName(), "S");
  // Ten items over eight rows give Max 2.
  EXPECT_EQ(slider.Max(), 2);
  AddWidget<TZanTree>("Other", "F", {0, 0, 10, 10});
  tree.SetLinkedObjectName("Other");
  // Linking a tree to another tree is refused with this warning, and the slider link stays.
  EXPECT_TRUE(log.Contains("TZanTree.SetLinkedObjectName(T) - Other is not a slider!"));
  EXPECT_EQ(tree.LinkedSlider(), &slider);
  engine.DeleteObjectByName("S");
  EXPECT_EQ(tree.LinkedSlider(), nullptr);
  // Scrolling still runs after the slider is gone and the link is null.
  tree.ScrollDown();
}

TEST_F(TreeTest, KeepsItsItemsOnEmptyOrDamagedText) {
  tree.SetText(Sample);
  // Empty text leaves the six loaded items in place.
  tree.SetText("");
  EXPECT_EQ(tree.Total(), 6);
  const struct {
    const char* text;
    int32_t total;
    int32_t afterPress;  // after one press on the first row's expand picture
  } cases[] = {
      {"<Items><i t=\"A\" c=\"False\"><i t=", 1, 1},
      // A state that reads as neither used to take two presses to open.
      {"<Items><i t=\"A\" c=\"maybe\"><i/></i></Items>", 1, 2},
      {"no document at all", 0, 0},
      {"<Items></i></i><i t=\"&amp;\"/>", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    tree.SetText(c.text);
    EXPECT_EQ(tree.Total(), c.total);
    // Rows never holds more than the eight row page.
    EXPECT_EQ(static_cast<int32_t>(tree.Rows().size()), std::min(c.total, 8));
    tree.Draw("");
    Press(115, 0);
    EXPECT_EQ(tree.Total(), c.afterPress);
  }
}

// Row heights below zero from a negative LineSpace used to reach the divisions.
TEST_F(TreeTest, NegativeLineSpaceShowsNothing) {
  tree.SetText(Sample);
  tree.SetLineSpace(-20);
  // With a negative LineSpace, rows have no height, so scrolling and pressing both leave the
  // window at row 0.
  tree.Rebuild();
  tree.ScrollDown();
  Press(115, 0);
  EXPECT_EQ(tree.FirstVisible(), 0);
}

TEST_F(TreeTest, DeepDocumentsAreWalkedWithoutRecursion) {
  // This nests 100000 items, each one level below the last.
  constexpr int32_t depth = 100000;
  std::string text = "<Items>";
  text.reserve(depth * 30);
  for (int32_t i = 0; i < depth; ++i) text += "<i c=\"False\" t=\"x\" p=\"Ico\">";
  for (int32_t i = 0; i < depth; ++i) text += "</i>";
  text += "</Items>";
  tree.SetText(text);
  EXPECT_EQ(tree.Total(), depth);
  EXPECT_EQ(tree.CountRows(), depth);
  ASSERT_EQ(tree.Rows().size(), 8u);
  // Each level indents 30 pixels, so row 7 starts at 210.
  EXPECT_EQ(tree.Rows()[7].X, 7 * 30);
  // Each item adds five characters for its icon name and its separator.
  EXPECT_EQ(tree.GetPictureNames().size(), std::string("Col\r\nExp").size() + depth * 5 + 13);
  Press(125, 0);
  EXPECT_NE(tree.Rows()[0].Item->GetAttributeByName("s"), nullptr);
}

TEST_F(TreeTest, DrawsPicturesCursorAndTexts) {
  tree.CursorColor = 0x112233;
  tree.CursorAlpha = 128;
  tree.ColorSelected = 0x0000FF;
  tree.SetText("<Items><i t=\"AB\" c=\"False\" s=\"True\"><i t=\"C\" p=\"Ico\"/></i><i t=\"D\"><i/></i></Items>");
  graphic->Calls.clear();
  graphic->CharsCalls.clear();
  tree.Draw("");
  // The 10 pixel expand picture is centred in the 12 pixel row, one pixel down.
  EXPECT_EQ(graphic->Calls[0], "Draw Exp 110 71 '' 255");
  // The cursor rectangle covers the selected row's text at alpha 128.
  EXPECT_EQ(graphic->Calls[1], "DrawRect 126 70 142 82 filled '' 128");
  EXPECT_EQ(graphic->Calls[3], "Draw Ico 153 83 '' 255");
  // D's closed picture sits on the third row: 70 + 24 + 1 = 95.
  EXPECT_EQ(graphic->CallsStartingWith("Draw Col"), std::vector<std::string>{"Draw Col 110 95 '' 255"});
  ASSERT_EQ(graphic->CharsCalls.size(), 3u);
  // The selected item's text is tinted with ColorSelected.
  EXPECT_EQ(graphic->CharsCalls[0].TintColour, 0x0000FFu);
  EXPECT_EQ(graphic->CharsCalls[1].Points.front(), (TPoint{164, 82}));
  EXPECT_EQ(tree.CursorRow(), 0);
}

}  // namespace
