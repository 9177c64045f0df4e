/*
 * Tests check boxes and radio buttons on form "F" at (100, 50). They cover toggling by a click
 * whose press and release both land inside, drawing the box left or right of the text, one checked
 * button per radio group, how greying and the release end a press, and what Assign copies. BoxTest
 * gives every box the pictures Box (20 wide) and BoxOn (24 wide) and the scripts "Down;" and
 * "Up;". Queued() then shows which mouse events ran their scripts. Widget places are relative to
 * the form, while mouse coordinates are absolute.
 */
#include "interface/ZanCheckBox.h"

#include <gtest/gtest.h>

#include <functional>

#include "interface/TextWidgetFixture.h"

namespace {

const auto Left = plat::TMouseButton::mbLeft;

class BoxTest : public TextWidgetTest {
protected:
  // These sizes drive the positions below: a box on the right of a 200-wide control at x 100 is
  // drawn at 280 unchecked and at 276 checked.
  BoxTest() { graphic->Sizes = {{"Box", {20, 20}}, {"BoxOn", {24, 20}}}; }

  // Each script ends in ";", and Queued reports it without that, as "Down" and "Up". Resolve runs
  // once the font, pictures and caption are set.
  template <class T>
  T& AddBox(const std::string& name, TRect placeAndSize, const std::string& caption = "Box") {
    T& box = AddWidget<T>(name, "F", placeAndSize);
    box.SetFontName(TestFont::Name);
    box.SetPicture("Box");
    box.MouseDownPicture = "BoxOn";
    box.SetCaption(caption);
    box.OnEvent[size_t(TZanEvent::MouseDown)] = "Down;";
    box.OnEvent[size_t(TZanEvent::MouseUp)] = "Up;";
    Resolve();
    return box;
  }

  // With the form at (100, 50), the point (110, 55) lies 10 right of and 5 below the top-left of a
  // box placed at (0, 0).
  void Click(TZanLabel& box, int32_t x, int32_t y, int32_t releaseX, int32_t releaseY) {
    box.MouseDown(Left, {}, x, y);
    box.MouseUp(Left, {}, releaseX, releaseY);
  }
};

TEST_F(BoxTest, ACheckBoxTogglesOnEachClickInside) {
  auto& box = AddBox<TZanCheckBox>("C", {0, 0, 200, 20});
  // Both press and release fall inside the 200 x 20 box, so this counts as a click.
  Click(box, 110, 55, 111, 56);
  EXPECT_TRUE(box.Checked());
  Click(box, 110, 55, 111, 56);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(Queued(), (std::vector<std::string>{"Down", "Up", "Down", "Up"}));
  // Pressed inside, released outside: nothing toggles.
  Click(box, 110, 55, 400, 300);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(Queued(), std::vector<std::string>{"Down"});
  // A polygon serves hovering only: clicks still test the rectangle.
  box.SetClickableAreaText("(0,0) (5,0) (5,5)");
  Click(box, 110, 55, 111, 56);
  EXPECT_TRUE(box.Checked());
  // Setting the Enabled field directly is enough to stop the toggle, so the box stays checked.
  box.Enabled = false;
  Click(box, 110, 55, 111, 56);
  EXPECT_TRUE(box.Checked());
}

TEST_F(BoxTest, ACheckBoxDrawsItsBoxOnEitherSide) {
  struct Case {
    TBoxPlace place;
    bool checked;
    std::string box;
    int32_t textLeft;
  };
  // A 200-wide check box at (100, 50) with a 20-wide box, 24 wide when checked.
  const Case cases[] = {
      {TBoxPlace::bpRight, false, "Draw Box 280 50 '' 255", 100},
      {TBoxPlace::bpRight, true, "Draw BoxOn 276 50 '' 255", 100},
      {TBoxPlace::bpLeft, false, "Draw Box 100 50 '' 255", 120},
      {TBoxPlace::bpLeft, true, "Draw BoxOn 100 50 '' 255", 124},
  };
  auto& box = AddBox<TZanCheckBox>("C", {0, 0, 200, 20});
  // 180 is the width of 200 less the unchecked box's 20.
  EXPECT_EQ(box.TextAreaWidth(), 180);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    box.BoxPlace = c.place;
    box.SetChecked(c.checked);
    // Clearing the recorded calls leaves each case with only its own draw.
    graphic->Calls.clear();
    graphic->CharsCalls.clear();
    box.Draw("");
    EXPECT_EQ(graphic->CallsStartingWith("Draw "), std::vector<std::string>{c.box});
    ASSERT_EQ(graphic->CharsCalls.size(), 1u);
    // On the left the text starts after the box: 100 + 20 = 120 unchecked, and 100 + 24 = 124
    // checked.
    EXPECT_EQ(graphic->CharsCalls[0].Points.front().X, c.textLeft);
  }
}

TEST_F(BoxTest, CheckingARadioButtonUnchecksItsGroupInTheForm) {
  auto& a = AddBox<TZanRadioButton>("A", {0, 0, 100, 20});
  auto& b = AddBox<TZanRadioButton>("B", {0, 30, 100, 20});
  auto& c = AddBox<TZanRadioButton>("C", {0, 60, 100, 20});
  auto& other = AddBox<TZanRadioButton>("D", {0, 90, 100, 20});
  // A, B and C share group 1, while D alone is in group 2, so checking D must not touch the
  // others.
  for (TZanRadioButton* r : {&a, &b, &c}) r->RadioGroup = 1;
  other.RadioGroup = 2;
  other.SetChecked(true);
  a.SetChecked(true);
  c.SetChecked(true);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(c.Checked());
  // Checking from code runs no mouse script.
  EXPECT_EQ(Queued(), std::vector<std::string>{});
  // B sits 30 below the form's top, so y 85 lies inside its rows 80 to 99.
  Click(b, 110, 85, 110, 85);
  EXPECT_EQ((std::vector<bool>{a.Checked(), b.Checked(), c.Checked(), other.Checked()}),
            (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(Queued(), (std::vector<std::string>{"Down", "Up"}));
  // A checked radio button ignores clicks.
  Click(b, 110, 85, 110, 85);
  EXPECT_TRUE(b.Checked());
  EXPECT_EQ(Queued(), std::vector<std::string>{});
}

TEST_F(BoxTest, ARadioButtonDrawsItsTextShiftedTwice) {
  auto& radio = AddBox<TZanRadioButton>("R", {0, 0, 200, 20});
  radio.SetTextShiftLeft(30);
  radio.SetTextShiftTop(2);
  radio.TextDownShiftTop = 1;
  radio.CheckedColor = 0x00FF00;
  radio.Color = 0x0000FF;
  radio.Shadow = true;
  radio.BoxPlace = TBoxPlace::bpRight;
  // The box's 276 is 100 + 200 - 24. The text shifts count twice: x is 100 + 2 * 30 and y is 50 +
  // 2 * 2.
  radio.Draw("");
  // The unchecked box is placed by the checked box's width.
  EXPECT_EQ(graphic->CallsStartingWith("Draw "), std::vector<std::string>{"Draw Box 276 50 '' 255"});
  ASSERT_EQ(graphic->CharsCalls.size(), 2u);
  // The shadow pass comes first, one pixel right and down, and the text follows in Color.
  EXPECT_EQ(graphic->CharsCalls[0].Points.front(), (TPoint{100 + 60 + 1, 50 + 4 + 1}));
  EXPECT_EQ(graphic->CharsCalls[1].Points.front(), (TPoint{100 + 60, 50 + 4}));
  EXPECT_EQ(graphic->CharsCalls[1].TintColour, 0x0000FFu);
  radio.SetChecked(true);
  graphic->CharsCalls.clear();
  radio.Draw("");
  // Once checked, TextDownShiftTop adds 1 to y, and the tint switches to CheckedColor.
  EXPECT_EQ(graphic->CharsCalls[1].Points.front(), (TPoint{100 + 60, 50 + 4 + 1}));
  EXPECT_EQ(graphic->CharsCalls[1].TintColour, 0x00FF00u);
}

// A button greyed between its press and its release kept the press: enabled again, it took a
// later release over it, after a press elsewhere, for a click. A greyed control lets go of it.
TEST_F(BoxTest, AControlGreyedBeforeTheReleaseLetsGoOfThePress) {
  struct Case {
    const char* name;
    std::function<TZanLabel&(TRect)> make;
  };
  const Case cases[] = {
      {"a button", [this](TRect at) -> TZanLabel& { return AddBox<TZanLabel>("L", at); }},
      {"a check box", [this](TRect at) -> TZanLabel& { return AddBox<TZanCheckBox>("C", at); }},
      {"a radio button", [this](TRect at) -> TZanLabel& { return AddBox<TZanRadioButton>("R", at); }},
  };
  // Each control gets its own row 30 pixels apart; y is 5 pixels into that row.
  int32_t top = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZanLabel& control = c.make({0, top, 200, 20});
    const int32_t y = 50 + top + 5;
    top += 30;
    control.MouseDown(Left, {}, 110, y);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Down"});
    // Greying goes through SetEnabled. Neither the release while grey nor the press at (500, 500)
    // outside every control may revive the first press.
    control.SetEnabled(false);
    control.MouseUp(Left, {}, 110, y);
    control.MouseDown(Left, {}, 500, 500);
    control.SetEnabled(true);
    control.MouseUp(Left, {}, 110, y);
    EXPECT_EQ(Queued(), std::vector<std::string>{});
    EXPECT_FALSE(control.Pressed());
    // Only check boxes and radio buttons have Checked; the plain label skips both checks.
    if (const auto* box = dynamic_cast<const TZanCheckBox*>(&control)) {
      EXPECT_FALSE(box->Checked());
    }
    if (const auto* radio = dynamic_cast<const TZanRadioButton*>(&control)) {
      EXPECT_FALSE(radio->Checked());
    }
  }
}

// A box kept its press after the click's release, inside or out, until some later press: a
// press under way that no player was making. The release ends it wherever it lands.
TEST_F(BoxTest, TheReleaseEndsABoxsPressWhereverItLands) {
  TZanLabel* boxes[] = {&AddBox<TZanCheckBox>("C", {0, 0, 200, 20}), &AddBox<TZanRadioButton>("R", {0, 30, 200, 20})};
  for (TZanLabel* box : boxes) {
    SCOPED_TRACE(box->Name());
    const int32_t y = box->AbsTop() + 5;
    // The release outside at x 500 comes first, then the one inside at 110; each must end the
    // press.
    for (const int32_t releaseX : {500, 110}) {
      box->MouseDown(Left, {}, 110, y);
      ASSERT_TRUE(box->Pressed());
      box->MouseUp(Left, {}, releaseX, y);
      EXPECT_FALSE(box->Pressed()) << "released at " << releaseX;
    }
  }
}

TEST_F(BoxTest, AssignCopiesTheBoxButNotTheState) {
  auto& radio = AddBox<TZanRadioButton>("R", {0, 0, 200, 20}, "Radio");
  radio.RadioGroup = 3;
  radio.CheckedColor = 7;
  radio.BoxPlace = TBoxPlace::bpRight;
  radio.SetChecked(true);
  // This copy is made without AddBox, so its caption can only come from Assign.
  auto& copy = AddWidget<TZanRadioButton>("R2", "F", {0, 0, 200, 20});
  copy.Assign(&radio);
  EXPECT_EQ(copy.RadioGroup, 3);
  EXPECT_EQ(copy.CheckedColor, 7);
  EXPECT_EQ(copy.BoxPlace, TBoxPlace::bpRight);
  EXPECT_FALSE(copy.Checked());
  EXPECT_EQ(copy.Caption(), "Radio");
  // The property is set by its name as text, and "bpLeft" reaches the enum field.
  ASSERT_TRUE(engine.SetObjectProperty("R2", "BoxPlace", "bpLeft"));
  EXPECT_EQ(copy.BoxPlace, TBoxPlace::bpLeft);
  // Text wraps beside a check box's box.
  auto& box = AddBox<TZanCheckBox>("C", {0, 0, 20 + 3 * A, 40}, "abc def");
  EXPECT_EQ(box.Lines().size(), 2u);
}

}  // namespace
