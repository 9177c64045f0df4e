/*
 * Exercises TZanForm through the interface fixture. Widgets and frames are added by name under a
 * parent name, and Resolve is called before the form is used. The tests then drive the form's key,
 * key repeat, mouse, tick and draw entry points. They read back the keys the test widgets
 * recorded, the calls the graphics stub saw and the scripts the engine queued. TestWidget
 * instances record the keys they receive and can consume one. FormHooksTest binds per-class hooks
 * to them once for the suite, so handling by exact class can be observed. Table-driven tests call
 * engine.Clear and rebuild the window for each case, so no focus, visibility or queued script
 * leaks from one case into the next.
 */
#include "interface/ZanForm.h"

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "interface/InterfaceFixture.h"
#include "interface/ZanEdit.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceClasses.h"
#include "interface/ZanLabel.h"
#include "interface/ZanMemo.h"

namespace {

using TZanFormTest = InterfaceTest;

// Widget classes of the tests' own, to show what forms do by exact class.
template <const char* ClassName, class Base>
class TestWidget : public Base {
public:
  // Builds one class info per instantiation, named ClassName, with Base's class info as its parent
  // and CreateZanObject<TestWidget> as its factory. Because the function-local static is
  // initialised once, every call returns the same object, so hooks registered against it match by
  // address.
  static const TZanClassInfo& StaticClass() {
    static const TZanClassInfo info(ClassName, &Base::StaticClass(), &CreateZanObject<TestWidget>, {});
    return info;
  }
  // Reports the instantiation's own class rather than Base's, so a form looking up hooks by exact
  // class finds this alias and not its base.
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // Records every key it receives. Only on StopKey, and only with a parent form, does it ask that
  // form to consume the key, which keeps the key from reaching the children after this one.
  void KeyDown(uint16_t& key, plat::TShiftState) override {
    Keys.push_back(key);
    if (key == StopKey && this->ParentForm() != nullptr) this->ParentForm()->ConsumeKey();
  }
  // Typed characters and key releases are recorded separately, so a test can check that they reach
  // only shown children.
  void KeyPress(char& key) override { Typed.push_back(key); }
  void KeyUp(uint16_t& key, plat::TShiftState) override { Released.push_back(key); }

  std::vector<uint16_t> Keys;
  std::vector<char> Typed;
  std::vector<uint16_t> Released;
  // The key code that KeyDown consumes. The routing test sets 13 on the first label and 27 on the
  // last one.
  uint16_t StopKey = 0;
  // The log the Ticker hooks append to. The hooks cast the widget to Ticker& and dereference this
  // pointer, so every Ticker that is ticked or reset must have it set first.
  std::vector<std::string>* Journal = nullptr;
};

// The constexpr character arrays at namespace scope can serve as non-type template arguments. Each
// distinct name therefore yields a distinct class with its own class info.
constexpr char KeyLabelName[] = "TestKeyLabel";
constexpr char TickerName[] = "TestTicker";
constexpr char TickerChildName[] = "TestTickerDescendant";
constexpr char FocusName[] = "TestFocus";
using KeyLabel = TestWidget<KeyLabelName, TZanInterfaceObject>;
using Ticker = TestWidget<TickerName, TZanInterfaceObject>;
using TickerDescendant = TestWidget<TickerChildName, Ticker>;
using Focus = TestWidget<FocusName, TZanFocusedObject>;

// Registers hooks once for the whole suite. KeyLabel takes form keys. Ticker gets both tick
// passes, a reset on hide and drawing while hidden. TickerDescendant registers nothing of its own,
// although it derives from Ticker.
class FormHooksTest : public InterfaceTest {
protected:
  static void SetUpTestSuite() {
    TZanChildHooks labelHooks;
    labelHooks.TakesFormKeys = true;
    SetChildHooks(KeyLabel::StaticClass(), labelHooks);
    // Returns a hook that logs the pass name, the widget's name and the tick's milliseconds. This
    // lets the journal show the order of the passes across children.
    const auto journal = [](const char* pass) {
      return [pass](TZanInterfaceObject& w, plat::Tick now) {
        static_cast<Ticker&>(w).Journal->push_back(std::string(pass) + " " + w.Name() + " " + std::to_string(now.Ms()));
      };
    };
    TZanChildHooks tickerHooks;
    tickerHooks.TickFirst = journal("first");
    tickerHooks.TickSecond = journal("second");
    tickerHooks.ResetAtHide = [](TZanInterfaceObject& w) { static_cast<Ticker&>(w).Journal->push_back("reset " + w.Name()); };
    tickerHooks.DrawnWhileHidden = true;
    SetChildHooks(Ticker::StaticClass(), tickerHooks);
  }
};

// Children are gathered in the order they were added to the engine. Objects under another parent
// and a plain TZanObject under this form are left out.
TEST_F(TZanFormTest, CollectsItsInterfaceChildrenInEngineOrder) {
  TZanForm& form = AddForm("F", 0, 0, 100, 100);
  TZanInterfaceObject& b = Add<TZanInterfaceObject>("B", "F");
  Add<TZanInterfaceObject>("Elsewhere", "G");
  engine.AddObject(std::make_unique<TZanObject>());
  engine.Objects.back()->ParentName = "F";
  TZanInterfaceObject& a = Add<TZanInterfaceObject>("A", "F");
  Resolve();
  EXPECT_EQ(form.Children, (std::vector<TZanInterfaceObject*>{&b, &a}));
  // Renaming keeps them.
  form.SetName("Renamed");
  EXPECT_EQ(b.ParentName, "Renamed");
  form.CollectChildren();
  EXPECT_EQ(form.Children, (std::vector<TZanInterfaceObject*>{&b, &a}));
}

// Forms naming each other (or themselves) as parent used to nest without end when drawn.
TEST_F(TZanFormTest, RefusesChildFormsThatWouldContainTheirOwnAncestors) {
  TZanForm& self = AddForm("Self", 0, 0, 10, 10, "Self");
  TZanForm& a = AddForm("A", 0, 0, 10, 10, "B");
  TZanForm& b = AddForm("B", 0, 0, 10, 10, "A");
  // Self names itself as parent, and A and B name each other, so each of the three forms is
  // refused as a child.
  Resolve();
  EXPECT_TRUE(self.Children.empty());
  EXPECT_TRUE(a.Children.empty());
  EXPECT_TRUE(b.Children.empty());
  EXPECT_TRUE(log.Contains("TZanForm.CollectChildren(Self) - Self would contain itself or nest too deep!"));
  // With no children left, drawing each of these forms must return rather than recurse.
  self.Draw({});
  a.Draw({});
  b.Draw({});
  // Deleting one form of the cycle removes just that form, taking the count from 3 to 2.
  engine.DeleteObjectByName("A");
  EXPECT_EQ(engine.Count(), 2);
}

TEST_F(TZanFormTest, BuildsTheTabListFromTabOrderAndAppendsNumbersOutOfRange) {
  TZanForm& form = AddForm("F", 0, 0, 100, 100);
  const int32_t orders[] = {1, -1, 9, 1};
  std::vector<TZanFocusedObject*> edits;
  for (int32_t order : orders) {
    edits.push_back(&Add<TZanFocusedObject>("E" + std::to_string(edits.size()), "F"));
    edits.back()->StoreTabOrder(order);
  }
  Add<TZanInterfaceObject>("NotFocusable", "F");
  Resolve();
  // The later 1 replaces the earlier; 0 stays a gap.
  EXPECT_EQ(form.TabList, (std::vector<TZanFocusedObject*>{nullptr, edits[3], edits[1], edits[2]}));
  // The orders are {1, -1, 9, 1}. The later 1 (E3) takes slot 1, and E0, whose 1 it overwrote, is
  // left out of the list. The out-of-range -1 and 9 are appended in engine order after the last
  // slot and renumbered, so E1 becomes 2 and E2 becomes 3.
  EXPECT_EQ(edits[1]->TabOrder(), 2);
  EXPECT_EQ(edits[2]->TabOrder(), 3);
  EXPECT_TRUE(log.Contains("TZanForm.BuildTabOrder(F) - E1 has the TabOrder -1 outside 0..4!"));
}

TEST_F(TZanFormTest, TabAndShiftTabCycleThroughTheTabListSkippingGaps) {
  struct Case {
    const char* name;
    int entries;
    int focused;  // -1: none
    bool backwards;
    int result;
  };
  // Forward from the last entry wraps to the first, and back from the first wraps to the last.
  // With a single entry, Tab stays on it. With nothing focused, forward Tab lands on the second
  // entry.
  const Case cases[] = {
      {"last to first", 3, 2, false, 0}, {"first to last", 3, 0, true, 2}, {"one entry", 1, 0, false, 0},
      {"none focused", 3, -1, false, 1}, {"middle back", 3, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Clear();
    TZanForm& form = AddForm("F", 0, 0, 100, 100);
    std::vector<TZanFocusedObject*> edits;
    for (int i = 0; i < c.entries; ++i) {
      edits.push_back(&Add<TZanFocusedObject>("E" + std::to_string(i), "F"));
      edits.back()->StoreTabOrder(2 * i);  // gaps between the entries
      edits.back()->SetVisible(true);
    }
    Resolve();
    // The focus is set after Resolve, so the tab list already holds the entries with gaps between
    // them.
    if (c.focused >= 0) edits[c.focused]->SetFocused(true);
    uint16_t tab = plat::VkTab;
    form.KeyDown(tab, c.backwards ? plat::TShiftState{plat::ssShift} : plat::TShiftState{});
    for (int i = 0; i < c.entries; ++i) EXPECT_EQ(edits[i]->Focused(), i == c.result) << i;
  }
}

// Children are added in the order Label, Unfocused, Focused, Hidden, Last, and keys are offered to
// them in that order.
TEST_F(FormHooksTest, KeysReachLabelsFocusedWidgetsAndFormsUntilOneStopsThem) {
  TZanForm& form = AddForm("F", 0, 0, 100, 100);
  KeyLabel& label = AddWidget<KeyLabel>("Label", "F", {0, 0, 10, 10});
  label.StopKey = 13;
  Focus& unfocused = AddWidget<Focus>("Unfocused", "F", {0, 0, 10, 10});
  Focus& focused = AddWidget<Focus>("Focused", "F", {0, 0, 10, 10});
  focused.SetFocused(true);
  KeyLabel& hidden = Add<KeyLabel>("Hidden", "F");
  KeyLabel& last = AddWidget<KeyLabel>("Last", "F", {0, 0, 10, 10});
  last.StopKey = 27;
  Resolve();
  uint16_t key = 65;
  // The key 65 reaches Label, the focused widget and Last. Then 13 is consumed by Label, so
  // Focused and Last never see it. The unfocused focusable widget and Hidden get no keys at all.
  form.KeyDown(key, {});
  key = 13;
  form.KeyDown(key, {});
  // The last child's stop has no child after it to stop, and must not swallow the next key.
  key = 27;
  form.KeyDown(key, {});
  key = 66;
  form.KeyDown(key, {});
  EXPECT_EQ(label.Keys, (std::vector<uint16_t>{65, 13, 27, 66}));
  EXPECT_TRUE(unfocused.Keys.empty());
  EXPECT_EQ(focused.Keys, (std::vector<uint16_t>{65, 27, 66}));
  EXPECT_TRUE(hidden.Keys.empty());
  EXPECT_EQ(last.Keys, (std::vector<uint16_t>{65, 27, 66}));
}

// A key released reached the hidden widgets of a form, and those of its hidden frames: typed
// characters and releases go to shown children only, in shown frames only.
TEST_F(FormHooksTest, TypingAndReleasesReachOnlyShownChildren) {
  TZanForm& form = AddForm("F", 0, 0, 100, 100);
  KeyLabel& shown = AddWidget<KeyLabel>("Shown", "F", {0, 0, 10, 10});
  KeyLabel& hidden = Add<KeyLabel>("Hidden", "F");
  // The inner form is a frame of F. Its children are reached only while it is shown, and
  // F_HiddenFrame below is left hidden.
  AddForm("F_Frame", 0, 0, 50, 50, "F").SetVisible(true);
  KeyLabel& framed = AddWidget<KeyLabel>("Framed", "F_Frame", {0, 0, 10, 10});
  AddForm("F_HiddenFrame", 0, 0, 50, 50, "F");
  KeyLabel& hiddenFramed = AddWidget<KeyLabel>("HiddenFramed", "F_HiddenFrame", {0, 0, 10, 10});
  Resolve();
  char typed = 'a';
  form.KeyPress(typed);
  uint16_t released = 65;
  form.KeyUp(released, {});
  for (const KeyLabel* child : {&shown, &framed}) {
    SCOPED_TRACE(child->Name());
    EXPECT_EQ(child->Typed, std::vector<char>{'a'});
    EXPECT_EQ(child->Released, std::vector<uint16_t>{65});
  }
  for (const KeyLabel* child : {&hidden, &hiddenFramed}) {
    SCOPED_TRACE(child->Name());
    EXPECT_TRUE(child->Typed.empty());
    EXPECT_TRUE(child->Released.empty());
  }
}

// The exact-class hooks give Ticker and T2 both tick passes and a reset on hide. TickerDescendant
// inherits the class but none of the hooks.
TEST_F(FormHooksTest, TicksResetsAndDrawsByExactClass) {
  std::vector<std::string> journal;
  TZanForm& form = AddForm("F", 0, 0, 100, 100);
  Ticker& ticker = Add<Ticker>("T", "F");
  TickerDescendant& descendant = Add<TickerDescendant>("D", "F");
  Ticker& second = Add<Ticker>("T2", "F");
  ticker.Journal = descendant.Journal = second.Journal = &journal;
  ticker.SetPicture("Tick");
  descendant.SetPicture("Desc");
  Resolve();
  // Every child's first pass runs before any child's second pass, each in child order. Hiding the
  // form then resets only the Tickers.
  form.TickObjects(plat::Tick(5));
  form.SetVisible(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"first T 5", "first T2 5", "second T 5", "second T2 5", "reset T",
                                               "reset T2"}));
  // Hidden, the ticker is drawn all the same; the descendant is not.
  form.DrawChildren({});
  // Only the Ticker's picture is drawn while the form is hidden. The descendant's picture, Desc,
  // is not.
  EXPECT_EQ(graphic->CallsStartingWith("Draw "), std::vector<std::string>{"Draw Tick 0 0 '' 255"});
}

TEST_F(TZanFormTest, HeadLineAndOpaqueRectAreTextsOfFourNumbers) {
  struct Case {
    const char* text;
    bool ok;
    const char* readBack;
  };
  // The text is four numbers separated by semicolons. Numbers past the fourth are ignored, and
  // missing ones read back as 0. A non-number fails the set, yet keeps the numbers before it and
  // zeroes the rest. Spaces around a number are accepted.
  const Case cases[] = {
      {"0;0;400;40;", true, "0;0;400;40;"}, {"1;2;3;4;5;junk", true, "1;2;3;4;"},
      {"7;8", true, "7;0;0;0;"},             {"5;6;x;8;", false, "5;6;0;0;"},
      {" 9 ;-3;1;1;", true, "9;-3;1;1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine.Clear();
    TZanForm& form = AddForm("F", 0, 0, 100, 100);
    // Setting the text through the engine property returns whether it parsed, and the same parsing
    // serves both HeadLine and OpaqueRect.
    EXPECT_EQ(engine.SetObjectProperty("F", "HeadLine", c.text), c.ok);
    EXPECT_EQ(form.HeadLineText(), c.readBack);
    EXPECT_EQ(engine.SetObjectProperty("F", "OpaqueRect", c.text), c.ok);
    EXPECT_EQ(form.OpaqueRectText(), c.readBack);
  }
}

class DragTest : public InterfaceTest {
protected:
  // Members are initialised in declaration order, so the form exists before its child is added.
  // SetUp then sets a 30-pixel drag strip across the top and resolves the parents, using ASSERT,
  // which a member initialiser cannot do.
  TZanForm& form = AddForm("F", 100, 100, 300, 200);
  TZanInterfaceObject& child = AddWidget("C", "F", {10, 20, 30, 30});
  void SetUp() override {
    ASSERT_TRUE(form.SetHeadLineText("0;0;300;30;"));
    Resolve();
  }
  void Press(int32_t x, int32_t y) { form.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, x, y); }
  void Move(int32_t x, int32_t y) { form.MouseMove({plat::ssLeft}, x, y); }
};

// The form's left edge is at x 100. A press there is on the border, not strictly inside, so only x
// 101 starts a drag.
TEST_F(DragTest, StartsOnlyStrictlyInsideTheHeadLine) {
  Press(100, 110);
  EXPECT_FALSE(form.Dragging());
  Press(101, 110);
  EXPECT_TRUE(form.Dragging());
  form.MouseUp(plat::TMouseButton::mbLeft, {}, 101, 110);
  EXPECT_FALSE(form.Dragging());
  // A right-button press inside the strip does not start a drag.
  form.MouseDown(plat::TMouseButton::mbRight, {plat::ssRight}, 150, 110);
  EXPECT_FALSE(form.Dragging());
}

TEST_F(DragTest, FollowsThePointerWithTheChildrenAndStaysOnScreen) {
  // Moving 10 right and 5 down from the press puts the form at (110, 105). The child, at (10, 20)
  // within it, lands at (120, 125).
  Press(150, 110);
  Move(160, 115);
  EXPECT_EQ(form.Left(), 110);
  EXPECT_EQ(form.Top(), 105);
  EXPECT_EQ(child.AbsLeft(), 120);
  EXPECT_EQ(child.AbsTop(), 125);
  // The move is measured from the press, not from the last move. At x 790 the offset is 640, and
  // 100 + 640 = 740 is clamped to 500, which keeps the 300-wide form's right edge at 800.
  Move(20, 110);  // 130 to the left of the start would put the left edge below 0
  EXPECT_EQ(form.Left(), 0);
  EXPECT_EQ(child.AbsLeft(), 10);
  Move(790, 110);
  EXPECT_EQ(form.Left(), 800 - 300);
  EXPECT_EQ(child.AbsLeft(), 510);
  // Without the left button held the form stops following.
  form.MouseMove({}, 150, 110);
  EXPECT_EQ(form.Left(), 500);
}

TEST_F(DragTest, ClimbOutLetsTheFormLeaveTheScreenAndAlignedAxesStay) {
  // With ClimbOut set, the left may go negative. Moving 140 left of the press gives 100 - 140 =
  // -40.
  form.ClimbOut = true;
  Press(150, 110);
  Move(10, 110);
  EXPECT_EQ(form.Left(), -40);
  Move(-5, 110);  // the pointer off screen: the form stays
  EXPECT_EQ(form.Left(), -40);
  // Once centred horizontally, the left stays 250, (800 - 300) / 2, even though the pointer moved
  // 150 left. The top still follows, 100 + 40 = 140.
  form.SetHAlign(THAlignType::haCenter);
  Press(450, 110);
  Move(300, 150);
  EXPECT_EQ(form.Left(), 250);
  EXPECT_EQ(form.Top(), 140);
}

TEST_F(TZanFormTest, TabFormsShowOnePageOfAGroup) {
  AddForm("F", 0, 0, 300, 300);
  std::vector<TZanTabForm*> pages;
  // Pages P0, P1 and P3 share group 1, and P2 is alone in group 2. Showing P1 hides P0 and P3 but
  // leaves P2.
  for (int32_t group : {1, 1, 2, 1}) {
    pages.push_back(&Add<TZanTabForm>("P" + std::to_string(pages.size()), "F"));
    pages.back()->TabGroup = group;
    pages.back()->SetVisible(true);
    pages.back()->SetOpeningEffectName("Open");
  }
  Resolve();
  pages[1]->SetVisible(true);
  EXPECT_FALSE(pages[0]->Visible());
  EXPECT_TRUE(pages[1]->Visible());
  EXPECT_TRUE(pages[2]->Visible());
  EXPECT_FALSE(pages[3]->Visible());
  pages[1]->SetVisible(false);
  EXPECT_EQ(engine.TransitionForm(), nullptr) << "tab forms play no effects";
}

TEST_F(TZanFormTest, ListsItsOwnAndItsChildrensPicturesOnce) {
  TZanForm& form = AddForm("F", 0, 0, 300, 300);
  form.SetPicture("Back");
  Add<TZanInterfaceObject>("A", "F").SetPicture("Button");
  Add<TZanInterfaceObject>("B", "F");
  Add<TZanInterfaceObject>("C", "F").SetPicture("Button");
  TZanForm& inner = AddForm("Inner", 0, 0, 10, 10, "F");
  Add<TZanInterfaceObject>("D", "Inner").SetPicture("Icon");
  inner.SetPicture("Back");
  Resolve();
  // Names are listed once each, joined by CRLF. The form's own picture comes first, then its
  // children's in order, including the inner frame's picture and that frame's own child's. The
  // duplicate Back and Button are dropped.
  EXPECT_EQ(form.GetPictureNames(), "Back\r\nButton\r\nIcon");
  EXPECT_EQ(form.GetChildPictureNames(), "Button\r\nBack\r\nIcon");
  // No font has been set anywhere, so the font list is empty.
  EXPECT_EQ(form.GetChildFontNames(), "");
}

TEST_F(TZanFormTest, AssignCopiesTheChildrenUnderNewNames) {
  TZanForm& source = AddForm("Src", 0, 0, 300, 300);
  source.SetOpeningEffectName("Open");
  TZanTabForm& page = Add<TZanTabForm>("Page", "Src");
  page.TabGroup = 3;
  page.SetPicture("Pic");
  Add<TZanInterfaceObject>("Unregistered", "Src");
  TZanForm& copy = Add<TZanForm>("Copy");
  Resolve();
  // The copy takes the source's size but not its opening effect name. Of the children, only the
  // tab page is copied, and the plain interface object is not.
  copy.Assign(&source);
  EXPECT_EQ(copy.Width(), 300);
  EXPECT_EQ(copy.OpeningEffectName(), "");
  ASSERT_EQ(copy.Children.size(), 1u);
  const auto* copiedPage = dynamic_cast<const TZanTabForm*>(copy.Children[0]);
  ASSERT_NE(copiedPage, nullptr);
  // The copied child's name is the copy's name followed by the child's own. The copy is also set
  // as both its parent name and its resolved parent.
  EXPECT_EQ(copiedPage->Name(), "CopyPage");
  EXPECT_EQ(copiedPage->ParentName, "Copy");
  EXPECT_EQ(copiedPage->Parent, &copy);
  EXPECT_EQ(copiedPage->TabGroup, 3);
  EXPECT_EQ(copiedPage->Picture(), "Pic");
}

// A notice frame inside a screen and the screen's own OK both took Enter and Escape, and the OK
// closed the whole screen from under the notice: a shown frame that takes a key has it alone,
// wherever it stands among the form's children; a key it does not take goes on as before.
TEST_F(TZanFormTest, AShownFrameThatTakesAKeyHasItAlone) {
  struct Case {
    const char* name;
    bool noticeShown;
    uint16_t key;
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {"Escape at the notice", true, 27, {"Back"}},
      {"Enter at the notice", true, 13, {"Back"}},
      {"an arrow the notice does not take", true, 37, {"Left"}},
      {"Escape with the notice hidden", false, 27, {"Ok"}},
      {"a key nothing takes", true, 65, {}},
  };
  // Makes a label whose MouseUp script is its own name plus a semicolon, with hot keys given as
  // semicolon-separated key codes. A key press therefore shows up as that name in the script
  // queue.
  const auto label = [this](const std::string& name, const std::string& parent, const char* keys) {
    TZanLabel& made = AddWidget<TZanLabel>(parent + "_" + name, parent, {0, 0, 10, 10});
    made.OnEvent[size_t(TZanEvent::MouseUp)] = name + ";";
    made.SetOnMouseUpHotKey(keys);
  };
  // The notice is placed before the screen's Ok in one pass and after it in the other, so the
  // result must not depend on child order.
  for (bool noticeFirst : {true, false}) {
    engine.Clear();
    TZanForm& screen = AddForm("W", 0, 0, 400, 300);
    if (!noticeFirst) label("Ok", "W", "13;27;");
    TZanForm& notice = AddForm("Notice", 0, 0, 200, 100, "W");
    label("Back", "Notice", "13;27;");
    if (noticeFirst) label("Ok", "W", "13;27;");
    label("Left", "W", "37;");
    Resolve();
    engine.ShowModal("W");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (noticeFirst ? ", notice first" : ", notice last"));
      notice.SetVisible(c.noticeShown);
      // In every case the window reports taking the key exactly when some script ends up queued.
      // The letter 65, which no button takes, is not taken.
      EXPECT_EQ(engine.TopTakesKey(c.key), !c.clicked.empty());
      uint16_t key = c.key;
      screen.KeyDown(key, {});
      EXPECT_EQ(QueuedCommands(*engine.ScriptQueue), c.clicked);
      // The queue is cleared after each case, so the next case sees only its own scripts.
      engine.ScriptQueue->ClearTags();
    }
  }
}

// A press on the notice shown over a score table went on through it and moved the table under
// it: a frame takes the presses on what it shows, its own picture or a shown child's; between
// its children a frame without a picture lets presses through, and what comes after it in the
// window, drawn over it, is pressed as before.
TEST_F(TZanFormTest, AFrameTakesThePressesOnWhatItShowsOverTheWidgetsBeforeIt) {
  struct Case {
    const char* Name;
    const char* NoticePicture;  // the frame's own
    bool NoticeShown;
    TPoint At;
    std::vector<std::string> Pressed;
  };
  // The notice spans 50 to 150 on both axes. Back covers 90 to 110 and Words 120 to 140. Inner
  // covers x 100 to 110 and y 55 to 75. Over, added to W after the notice, covers 140 to 160.
  // Table covers 0 to 200.
  const Case cases[] = {
      {"on the notice's picture", "Notice.png", true, {70, 60}, {}},
      {"on its button", "Notice.png", true, {95, 95}, {"Back"}},
      {"on its words", "Notice.png", true, {130, 125}, {}},
      {"beside it", "Notice.png", true, {30, 30}, {"Table"}},
      {"on a widget drawn over it", "Notice.png", true, {145, 145}, {"Over"}},
      {"the notice hidden", "Notice.png", false, {70, 60}, {"Table"}},
      {"a frame without a picture, between its children", "", true, {70, 60}, {"Table"}},
      {"a frame without a picture, on its button", "", true, {95, 95}, {"Back"}},
      {"a frame without a picture, on its words", "", true, {130, 125}, {"Table"}},
      {"a frame without a picture, on a frame in it that has one", "", true, {105, 60}, {}},
  };
  const auto button = [this](const std::string& name, const std::string& parent, TRect box) {
    TZanLabel& made = AddWidget<TZanLabel>(name, parent, box);
    made.SetPicture(name + ".png");
    made.OnEvent[size_t(TZanEvent::MouseDown)] = name + ";";
  };
  TZanForm& screen = AddForm("W", 0, 0, 400, 300);
  button("Table", "W", {0, 0, 200, 200});
  TZanForm& notice = AddForm("Notice", 50, 50, 100, 100, "W");
  button("Back", "Notice", {40, 40, 20, 20});
  AddWidget<TZanLabel>("Words", "Notice", {70, 70, 20, 20}).SetCaption("Gone");
  TZanForm& inner = AddForm("Inner", 50, 5, 10, 20, "Notice");
  inner.SetPicture("Inner.png");
  inner.SetVisible(true);
  button("Over", "W", {140, 140, 20, 20});
  Resolve();
  engine.ShowModal("W");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // An empty picture name gives the picture-less cases. The same notice is reused, and only its
    // picture and visibility change between cases.
    notice.SetPicture(c.NoticePicture);
    notice.SetVisible(c.NoticeShown);
    screen.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, c.At.X, c.At.Y);
    EXPECT_EQ(QueuedCommands(*engine.ScriptQueue), c.Pressed);
    engine.ScriptQueue->ClearTags();
    // Each press is released and the queue cleared again, so no held press carries into the next
    // case.
    screen.MouseUp(plat::TMouseButton::mbLeft, {}, c.At.X, c.At.Y);
    engine.ScriptQueue->ClearTags();
  }
}

// Enter typed into a memo broke the line and also pressed the window's Send, and a letter typed
// into a name pressed the button whose hot key it was: a key the focused field acts on is the
// field's alone; what the field leaves (Enter in a name, Escape, Up in a name) stays the window's.
TEST_F(TZanFormTest, AKeyTheFocusedFieldTakesPressesNoButton) {
  enum Field { None, Name, Comment, ReadOnlyComment, HiddenName, NameInFrame, Rows };
  struct Case {
    const char* name;
    Field focused;
    uint16_t key;
    bool typed;  // the field acts on the key
    std::vector<std::string> clicked;
  };
  // The buttons' hot keys are Ok 13, Cancel 27, Up 38 and Find 70, the code of 'F'. The letter 'G'
  // has no button.
  const Case cases[] = {
      {"a letter typed into the name", Name, 'F', true, {}},
      {"a letter no button has, typed into the name", Name, 'G', true, {}},
      {"Backspace in the name", Name, 8, true, {}},
      {"Enter in the name", Name, 13, false, {"Ok"}},
      {"Escape in the name", Name, 27, false, {"Cancel"}},
      {"Up in the name", Name, 38, false, {"Up"}},
      {"Enter in the comment", Comment, 13, true, {}},
      {"Up in the comment", Comment, 38, true, {}},
      {"Escape in the comment", Comment, 27, false, {"Cancel"}},
      {"Enter in a read-only comment", ReadOnlyComment, 13, false, {"Ok"}},
      {"a letter with no field focused", None, 'F', false, {"Find"}},
      {"a letter no button has, with no field focused", None, 'G', false, {}},
      {"a letter at a hidden focused name", HiddenName, 'F', false, {"Find"}},
      {"a letter typed into a name in a frame", NameInFrame, 'F', true, {}},
      {"Up in a focused list", Rows, 38, true, {}},
      {"Enter in a focused list", Rows, 13, false, {"Ok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Clear();
    TZanForm& window = AddForm("W", 0, 0, 400, 300);
    for (const auto& [name, keys] :
         {std::pair{"Ok", "13;"}, std::pair{"Cancel", "27;"}, std::pair{"Up", "38;"}, std::pair{"Find", "70;"}}) {
      TZanLabel& button = AddWidget<TZanLabel>(std::string("W_") + name, "W", {0, 0, 10, 10});
      button.OnEvent[size_t(TZanEvent::MouseUp)] = std::string(name) + ";";
      button.SetOnMouseUpHotKey(keys);
    }
    TZanEdit& nameField = AddWidget<TZanEdit>("W_EName", "W", {10, 20, 200, 30});
    TZanMemo& comment = AddWidget<TZanMemo>("W_Memo", "W", {10, 60, 200, 80});
    TZanGrid& rows = AddWidget<TZanGrid>("W_GRows", "W", {10, 150, 200, 80});
    AddForm("W_TFInner", 0, 200, 400, 100, "W").SetVisible(true);
    TZanEdit& framed = AddWidget<TZanEdit>("W_TFInner_EName", "W_TFInner", {10, 10, 200, 30});
    Resolve();
    nameField.SetCaption("Ada");
    comment.ReadOnly = c.focused == ReadOnlyComment;
    // The array is indexed by Field. ReadOnlyComment and HiddenName reuse the comment and the
    // name, and differ from Comment and Name only by the ReadOnly and visibility settings made
    // around this line.
    TZanFocusedObject* const fields[] = {nullptr, &nameField, &comment, &comment, &nameField, &framed, &rows};
    if (fields[c.focused] != nullptr) fields[c.focused]->SetFocused(true);
    // The name is hidden after it takes focus. It keeps the focus, yet a letter typed there goes
    // to the Find button.
    if (c.focused == HiddenName) nameField.SetVisible(false);
    engine.ShowModal("W");

    // The window takes the key when the field acts on it or when a button is pressed. The only
    // case taken by neither is 'G' with no field focused.
    EXPECT_EQ(engine.TopTakesKey(c.key), c.typed || !c.clicked.empty());
    uint16_t key = c.key;
    window.KeyDown(key, {});
    EXPECT_EQ(QueuedCommands(*engine.ScriptQueue), c.clicked);
    if (c.focused == Name && c.key == 8) {
      EXPECT_EQ(nameField.Caption(), "");
    }
    if (c.focused == Comment && c.key == 13) {
      EXPECT_EQ(comment.Text(), u"%.");
    }
    engine.ScriptQueue->ClearTags();
  }
}

// Enter held at a window pressed its OK again and again: a held key's repeats reach only the
// focused field or list that takes the key (in the frame on top that takes it, as its press did),
// never a button's hot key, and Tab moves the focus once a press.
TEST_F(TZanFormTest, AKeysRepeatServesTheFocusedFieldOrListAndPressesNoButton) {
  enum Field { None, Name, Comment, Rows, NameInFrame };
  struct Case {
    const char* name;
    Field focused;
    uint16_t key;
    bool noticeShown;
    std::vector<std::string> queued;
    bool edited;  // the focused field's text changed
  };
  const Case cases[] = {
      {"Enter in the name", Name, 13, false, {}, false},
      {"Escape in the name", Name, 27, false, {}, false},
      {"Backspace in the name", Name, 8, false, {}, true},
      {"Enter in the comment", Comment, 13, false, {}, true},
      {"Down in a focused list", Rows, 40, false, {"Row"}, false},
      {"Enter in a focused list", Rows, 13, false, {}, false},
      {"a letter with no field focused", None, 'F', false, {}, false},
      {"Tab between two fields", Name, 9, false, {}, false},
      {"Enter at a notice over the focused name", Name, 13, true, {}, false},
      {"Backspace in a name in a frame", NameInFrame, 8, false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Clear();
    TZanForm& window = AddForm("W", 0, 0, 400, 300);
    // The notice's Back also has Enter as its hot key. The repeat cases check that neither the
    // notice's button nor the window's buttons are pressed by a repeat.
    for (const auto& [name, keys] : {std::pair{"Ok", "13;"}, std::pair{"Cancel", "27;"}, std::pair{"Find", "70;"}}) {
      TZanLabel& button = AddWidget<TZanLabel>(std::string("W_") + name, "W", {0, 0, 10, 10});
      button.OnEvent[size_t(TZanEvent::MouseUp)] = std::string(name) + ";";
      button.SetOnMouseUpHotKey(keys);
    }
    TZanEdit& nameField = AddWidget<TZanEdit>("W_EName", "W", {10, 20, 200, 30});
    TZanMemo& comment = AddWidget<TZanMemo>("W_Memo", "W", {10, 60, 200, 80});
    nameField.StoreTabOrder(0);
    comment.StoreTabOrder(1);
    TZanGrid& rows = AddWidget<TZanGrid>("W_GRows", "W", {10, 150, 200, 80});
    rows.StoreTabOrder(2);
    // The list's MouseDown script is Row. It is the only script a repeat queues here, and only for
    // Down in the focused list.
    rows.OnEvent[size_t(TZanEvent::MouseDown)] = "Row;";
    // The inner frame is shown only when its name field is the one focused.
    AddForm("W_TFInner", 0, 200, 400, 100, "W").SetVisible(c.focused == NameInFrame);
    TZanEdit& framed = AddWidget<TZanEdit>("W_TFInner_EName", "W_TFInner", {10, 10, 200, 30});
    TZanForm& notice = AddForm("W_TFNotice", 0, 0, 200, 100, "W");
    TZanLabel& back = AddWidget<TZanLabel>("W_TFNotice_BBack", "W_TFNotice", {0, 0, 10, 10});
    back.OnEvent[size_t(TZanEvent::MouseUp)] = "Back;";
    back.SetOnMouseUpHotKey("13;");
    Resolve();
    notice.SetVisible(c.noticeShown);
    nameField.SetCaption("Ada");
    framed.SetCaption("Ada");
    TZanFocusedObject* const fields[] = {nullptr, &nameField, &comment, &rows, &framed};
    if (fields[c.focused] != nullptr) fields[c.focused]->SetFocused(true);
    engine.ShowModal("W");
    // A snapshot of the three editable texts. The memo is compared by the size of its UTF-16 text.
    const auto text = [&] {
      return nameField.Caption() + "|" + std::to_string(comment.Text().size()) + "|" + framed.Caption();
    };
    const std::string before = text();

    uint16_t key = c.key;
    window.KeyRepeat(key, {});
    EXPECT_EQ(QueuedCommands(*engine.ScriptQueue), c.queued);
    EXPECT_EQ(text() != before, c.edited);
    // Every case ends with the focus where it began, so a repeated Tab moves nothing and no repeat
    // takes the focus away.
    EXPECT_TRUE(fields[c.focused] == nullptr || fields[c.focused]->Focused());
    engine.ScriptQueue->ClearTags();
  }
}

// A greyed button with a hot key took the key from the game's own handler and still ran its
// action: a disabled or hidden button takes no key, in a frame too, and the key goes on as if
// the button were not there.
TEST_F(TZanFormTest, AGreyedOrHiddenButtonTakesNoKey) {
  enum Look { Shown, Greyed, Hidden };
  struct Case {
    const char* name;
    Look back;
    const char* backKeys;
    bool noticeShown;
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {"a shown button", Shown, "13;", false, {"Back"}},
      {"a greyed button", Greyed, "13;", false, {}},
      {"a hidden button", Hidden, "13;", false, {}},
      {"a greyed button for any key", Greyed, "0;", false, {}},
      {"a greyed button in a shown notice", Greyed, "13;", true, {"Ok"}},
      {"a shown button in a shown notice", Shown, "13;", true, {"Back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Clear();
    TZanForm& screen = AddForm("W", 0, 0, 400, 300);
    TZanForm& notice = AddForm("W_TFNotice", 0, 0, 200, 100, "W");
    // The Back button is put in the notice when the notice is shown and in the window otherwise.
    // Its name carries its parent's name as a prefix.
    const std::string backParent = c.noticeShown ? "W_TFNotice" : "W";
    TZanLabel& back = AddWidget<TZanLabel>(backParent + "_BBack", backParent, {0, 0, 10, 10});
    back.OnEvent[size_t(TZanEvent::MouseUp)] = "Back;";
    back.SetOnMouseUpHotKey(c.backKeys);
    // The window's Ok, also on Enter, exists only in the notice cases. There it shows where Enter
    // goes when the notice's button is greyed.
    if (c.noticeShown) {
      TZanLabel& ok = AddWidget<TZanLabel>("W_BOk", "W", {0, 0, 10, 10});
      ok.OnEvent[size_t(TZanEvent::MouseUp)] = "Ok;";
      ok.SetOnMouseUpHotKey("13;");
    }
    Resolve();
    notice.SetVisible(c.noticeShown);
    // Disabling and hiding are set separately, so a greyed button stays visible and a hidden one
    // stays enabled.
    back.SetEnabled(c.back != Greyed);
    back.SetVisible(c.back != Hidden);
    engine.ShowModal("W");

    // Enter is taken only when some shown, enabled button gets it. A greyed Back in the window,
    // with no Ok, leaves it untaken.
    EXPECT_EQ(engine.TopTakesKey(13), !c.clicked.empty());
    uint16_t key = 13;
    screen.KeyDown(key, {});
    EXPECT_EQ(QueuedCommands(*engine.ScriptQueue), c.clicked);
    engine.ScriptQueue->ClearTags();
  }
}

// Tab moved the focus between the fields and went to the game's own handler as well: a window
// whose Tab moves the focus takes Tab; with one focusable widget Tab does nothing and is not
// taken.
TEST_F(TZanFormTest, TabIsTheWindowsWhenItMovesTheFocus) {
  for (int fields : {1, 2}) {
    SCOPED_TRACE(fields);
    engine.Clear();
    AddForm("W", 0, 0, 400, 300);
    // Each edit's tab order is its index, so with two fields Tab has somewhere to go.
    for (int i = 0; i < fields; ++i)
      AddWidget<TZanEdit>("W_E" + std::to_string(i), "W", {10, 10 + 40 * i, 200, 30}).StoreTabOrder(i);
    Resolve();
    engine.ShowModal("W");
    EXPECT_EQ(engine.TopTakesKey(plat::VkTab), fields > 1);
  }
}

// Tab moved the focus into a hidden field, where the caret could not be seen and typing went
// nowhere: Tab steps over hidden fields, takes the focus from a hidden one, and a window with one
// shown field does not take Tab.
TEST_F(TZanFormTest, TabStepsOverHiddenFields) {
  struct Case {
    const char* shown;  // per field, S shown, H hidden
    int focused;
    bool backwards;
    int result;
    bool takesTab;
  };
  // The string gives each field's visibility, S for shown and H for hidden. SHS skips the hidden
  // middle field both ways, and a focused hidden field passes the focus to the next shown one. SHH
  // has one shown field, so Tab is not taken and the focus stays on field 0.
  const Case cases[] = {
      {"SSS", 0, false, 1, true}, {"SHS", 0, false, 2, true}, {"SHS", 2, true, 0, true},
      {"SHS", 1, false, 2, true}, {"SHH", 0, false, 0, false}, {"HSH", 0, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " from " + std::to_string(c.focused) + (c.backwards ? " back" : ""));
    engine.Clear();
    TZanForm& form = AddForm("W", 0, 0, 400, 300);
    std::vector<TZanEdit*> fields;
    for (int i = 0; i < 3; ++i) {
      fields.push_back(&AddWidget<TZanEdit>("W_E" + std::to_string(i), "W", {10, 10 + 40 * i, 200, 30}));
      fields.back()->StoreTabOrder(i);
      fields.back()->SetVisible(c.shown[i] == 'S');
    }
    Resolve();
    engine.ShowModal("W");
    // The focus is set after the window is shown modally, and even a hidden field can hold it as
    // the starting point.
    fields[c.focused]->SetFocused(true);
    EXPECT_EQ(engine.TopTakesKey(plat::VkTab), c.takesTab);
    uint16_t tab = plat::VkTab;
    // Shift reverses the direction. In HSH, going back from hidden field 0 lands on field 1, the
    // only shown one.
    form.KeyDown(tab, c.backwards ? plat::TShiftState{plat::ssShift} : plat::TShiftState{});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fields[i]->Focused(), i == c.result) << i;
  }
}

}  // namespace
