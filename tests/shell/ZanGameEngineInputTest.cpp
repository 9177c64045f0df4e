#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanEdit.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "platform/EventInjection.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/ShellHarness.h"

namespace {

constexpr int32_t ScanA = 4, ScanM = 16, ScanEnter = 40, ScanF9 = 66;

// A form that writes down what the interface engine hands it.
class TProbeForm : public TZanForm {
public:
  explicit TProbeForm(std::vector<std::string>& seen) : FSeen(seen) {}
  void MouseDown(plat::TMouseButton, plat::TShiftState, int32_t x, int32_t y) override {
    FSeen.push_back("widget:MouseDown " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(plat::TMouseButton, plat::TShiftState, int32_t, int32_t) override { FSeen.push_back("widget:MouseUp"); }
  void MouseMove(plat::TShiftState, int32_t x, int32_t y) override {
    FSeen.push_back("widget:MouseMove " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseWheel(plat::TShiftState, int32_t delta, TPoint point, bool&) override {
    FSeen.push_back("widget:MouseWheel " + std::to_string(delta) + " " + std::to_string(point.X) + "," +
                    std::to_string(point.Y));
  }
  void KeyDown(uint16_t& key, plat::TShiftState) override { FSeen.push_back("widget:KeyDown " + std::to_string(key)); }
  void KeyPress(char& key) override {
    FSeen.push_back("widget:KeyPress " + std::to_string(static_cast<uint8_t>(key)));
  }

private:
  std::vector<std::string>& FSeen;
};

// The harness after the first activation, with a probe form named like a selection window on
// top and state handlers of every input kind for Title (0) and PlayDemo (8) that write down
// their calls. The clock stands at the run's start (RunStartTime).
class ShellInput : public ::testing::Test {
protected:
  explicit ShellInput(const ShellHarnessOptions& options = {}) : Shell(options) {}

  void SetUp() override {
    Shell.Focus();
    ASSERT_NE(Game, nullptr);
    Start = RunStartTime.ToStored();
    ASSERT_EQ(Start, Shell.Clock().TickMs());
    TZanGameEngine& engine = Shell.Engine();
    auto probe = std::make_unique<TProbeForm>(Seen);
    probe->SetName("WSelectProbe");
    engine.InterfaceEngine->AddObject(std::move(probe));
    engine.InterfaceEngine->ShowModal("WSelectProbe");
    RegisterHandlers();
  }
  void RegisterHandlers() {
    for (const char* state : {"Title", "PlayDemo", "MiniGame"}) {
      for (const char* kind : {"MouseDown", "MouseUp", "MouseMove", "MouseWheel", "KeyDown", "KeyUp", "FormDblClick"}) {
        const std::string name = std::string("_") + kind + "_" + state;
        Shell.SetHandler(name, [this, kind] { Seen.push_back(std::string("state:") + kind); });
      }
    }
  }
  // The next frame is elapsed ms after the run's start.
  void FrameAt(uint32_t elapsed) {
    Shell.Clock().SetTick(Start + elapsed);
    Shell.Pass();
  }
  std::vector<std::string> Take() { return std::exchange(Seen, {}); }
  // Without the moves the probe is given as windows come and go over it.
  std::vector<std::string> TakeAllButMoves() {
    std::vector<std::string> seen = Take();
    std::erase_if(seen, [](const std::string& call) { return call.starts_with("widget:MouseMove"); });
    return seen;
  }

  ShellHarness Shell;
  uint32_t Start = 0;
  std::vector<std::string> Seen;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(ShellInput, TheWidgetsGetInputOnlyAfterTheHoldBack) {
  FrameAt(1000);
  Shell.Press(10, 20);
  Shell.Release(10, 20);
  Shell.Move(30, 40);
  Shell.Wheel(1);
  Shell.KeyDown(ScanA);
  EXPECT_EQ(Take(), (Calls{"state:MouseDown", "state:MouseUp", "state:MouseMove", "state:MouseWheel", "state:KeyDown"}));

  FrameAt(1001);
  Shell.Press(10, 20);
  Shell.Release(10, 20);
  Shell.Move(30, 40);
  Shell.Wheel(-1);
  Shell.KeyDown(ScanA);
  Shell.KeyUp(ScanA);
  EXPECT_EQ(Take(), (Calls{"state:MouseDown", "widget:MouseDown 10,20", "state:MouseUp", "widget:MouseUp",
                          "widget:MouseMove 30,40", "state:MouseMove", "state:MouseWheel", "widget:MouseWheel -120 30,40",
                          "state:KeyDown", "widget:KeyDown 65", "state:KeyUp"}));
  EXPECT_EQ(LastKey, 65);
  EXPECT_EQ(MouseButtonPressed, plat::TMouseButton::mbLeft);
}

TEST_F(ShellInput, TheHoldBackCountsAcrossTheClocksWrap) {
  // The run started just before the tick wrapped.
  RunStartTime = plat::Tick(Start = 0xFFFFFF00u);
  FrameAt(1000);
  Shell.Press(1, 1);
  EXPECT_EQ(Take(), Calls{"state:MouseDown"});
  FrameAt(1001);
  Shell.Press(1, 1);
  EXPECT_EQ(Take(), (Calls{"state:MouseDown", "widget:MouseDown 1,1"}));
  // A stamp a little ahead of the last frame (taken between frames) is not yet over.
  RunStartTime = plat::Tick(Shell.Clock().TickMs() + 5);
  Shell.Press(1, 1);
  EXPECT_EQ(Take(), Calls{"state:MouseDown"});
}

// A frame on the tick 0 read as "no frame yet": every click, move and key of that frame was
// kept from the windows.
TEST_F(ShellInput, AFrameOnTickZeroPassesInputOnLikeAnyOther) {
  RunStartTime = plat::Tick(Start = 0u - 2000);
  FrameAt(2000);  // the tick 0
  Shell.Press(1, 1);
  Shell.Move(2, 3);
  EXPECT_EQ(Take(), (Calls{"state:MouseDown", "widget:MouseDown 1,1", "widget:MouseMove 2,3", "state:MouseMove"}));
}

TEST_F(ShellInput, PassOnFlagPenaltyAndDemoRuleKeepPressesFromTheWidgets) {
  FrameAt(2000);
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    Calls Expected;
  };
  const Case cases[] = {
      {"handler consumes the press",
       [this] { Shell.SetHandler("_MouseDown_Title", [this] { Seen.push_back("state:MouseDown"), Game->PassMouseToWidgets = 0; }); },
       {"state:MouseDown", "state:MouseUp", "widget:MouseUp", "widget:MouseMove 5,6", "state:MouseMove"}},
      {"mouse penalty in its search",
       [this] {
         Game->State = game_state::MiniGame;
         Game->MousePenaltyScene = Game->CurrentScene;
         Game->MousePenaltyEnd = plat::Tick(Shell.Clock().TickMs()) + 60000;
       },
       {"state:MouseDown", "state:MouseUp", "widget:MouseUp", "state:MouseMove"}},
      {"demo with a selection window on top", [] { Game->State = game_state::PlayDemo; },
       {"state:MouseDown", "state:MouseUp", "state:MouseMove"}},
      {"before RunGame has run", [this] { Shell.Engine().RunGameStarted = false; },
       {"state:MouseDown", "state:MouseUp", "widget:MouseMove 5,6", "state:MouseMove"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Arrange();
    Shell.Press(5, 6);
    Shell.Release(5, 6);
    Shell.Move(5, 6);
    EXPECT_EQ(Take(), c.Expected);
    Game->State = game_state::Title;
    Game->MousePenaltyEnd = {};
    RegisterHandlers();
  }
  // A release sets RunGameStarted: the next press reaches the widgets.
  EXPECT_TRUE(Shell.Engine().RunGameStarted);
}

TEST_F(ShellInput, DemoRuleLetsKeysThrough) {
  FrameAt(2000);
  Game->State = game_state::PlayDemo;
  Shell.KeyDown(ScanA);
  EXPECT_EQ(Take(), (Calls{"state:KeyDown", "widget:KeyDown 65"}));
}

TEST_F(ShellInput, AltEnterOnlySwitchesTheDisplayMode) {
  FrameAt(2000);
  Shell.KeyDown(ScanEnter, plat::InjectAlt);
  EXPECT_EQ(Take(), Calls{});
  EXPECT_TRUE(Shell.Engine().FullScreenMode);
  EXPECT_TRUE(Shell.LogContains("TZanGameEngine.ChangeWindowMode - Done"));
  Shell.KeyDown(ScanEnter);
  EXPECT_EQ(Take(), (Calls{"state:KeyDown", "widget:KeyDown 13", "widget:KeyPress 13"}));
  EXPECT_EQ(LastKey, 13);
}

TEST_F(ShellInput, TypedTextReachesTheWidgetsAtOnceAsCodePageCharacters) {
  Shell.Type("Жa");
  EXPECT_EQ(Take(), (Calls{"widget:KeyPress 198", "widget:KeyPress 97"}));
}

// A letter the code page lacks reached the widgets as "?" and was stored so in a name.
TEST_F(ShellInput, TypedLetterTheCodePageLacksTypesNothing) {
  Shell.Type("\xC3\xA9\xD0\xAF\xC3\x9F?\xF0\x9F\x98\x80\xE2\x80\x94");  // é Я ß ? an emoji, em dash
  EXPECT_EQ(Take(), (Calls{"widget:KeyPress 223", "widget:KeyPress 63", "widget:KeyPress 151"}));
}

TEST_F(ShellInput, ADoubleClickComesBeforeItsPress) {
  FrameAt(2000);
  Shell.DoubleClick(3, 4);
  EXPECT_EQ(Take(), (Calls{"state:MouseDown", "widget:MouseDown 3,4", "state:MouseUp", "widget:MouseUp",
                          "state:FormDblClick", "state:MouseDown", "widget:MouseDown 3,4", "state:MouseUp",
                          "widget:MouseUp"}));
}

namespace {

// A window of the whole screen, and in it, when a class is given, one widget name + "_W" at its
// top left corner, 200 x 200, the script its release runs (a list's: its double click).
TZanForm& AddWindow(TZanInterfaceEngine& widgets, const std::string& name, const std::string& widgetClass = "",
                    const std::string& script = "") {
  widgets.AddObject(name, "", "TZanForm");
  if (!widgetClass.empty()) {
    widgets.AddObject(name + "_W", name, widgetClass);
    auto& widget = dynamic_cast<TZanInterfaceObject&>(*widgets.GetObjectByName(name + "_W"));
    widget.SetWidth(200);
    widget.SetHeight(200);
    widget.SetVisible(true);
    if (auto* grid = dynamic_cast<TZanGrid*>(&widget)) {
      grid->RowsHeight = 20;
      grid->SetAddColumns("Width=\"200\";");
      grid->SetAddCells("Text=\"a\";Text=\"b\";");
      grid->OnDblClick = script;
    } else {
      widget.OnEvent[size_t(TZanEvent::MouseUp)] = script;
    }
  }
  widgets.SetParents();
  auto& window = dynamic_cast<TZanForm&>(*widgets.GetObjectByName(name));
  window.SetWidth(800);
  window.SetHeight(600);
  window.CollectChildren();
  window.Refresh();
  return window;
}

}  // namespace

// A press the game answered by opening a window went on into it: the window's button under the
// pointer took the press and its release clicked it, unseen; closing a window handed the press
// to the button of the window below likewise. The press is the game's alone then.
TEST_F(ShellInput, APressTheGameAnswersByOpeningOrClosingAWindowPressesNothingThere) {
  FrameAt(2000);
  TZanInterfaceEngine& widgets = *Shell.Engine().InterfaceEngine;
  AddWindow(widgets, "WAsk", "TZanLabel", "ExecMethod Method=\"Ask_Ok\";");
  AddWindow(widgets, "WCover");
  struct Case {
    const char* Name;
    std::vector<std::string> Shown;
    std::function<void()> OnPress;
    int Clicks;
  };
  const Case cases[] = {
      {"the windows left as they were", {"WAsk"}, [] {}, 1},
      {"the window opened", {}, [&] { widgets.ShowModal("WAsk"); }, 0},
      {"the window over it closed", {"WAsk", "WCover"}, [&] { widgets.HideModal("WCover"); }, 0},
  };
  int clicks = 0;
  Shell.SetHandler("Ask_Ok", [&] { ++clicks; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const std::string& window : c.Shown) widgets.ShowModal(window);
    Shell.SetHandler("_MouseDown_Title", c.OnPress);
    clicks = 0;
    Shell.Press(100, 100);
    Shell.Release(100, 100);
    EXPECT_EQ(clicks, c.Clicks);
    while (widgets.TopModalName() != "WSelectProbe") widgets.HideTopModal();
  }
}

// A key the game answered by closing a window and showing it again, its button now awake, went
// on into it as though nothing had changed: the same Enter that closed it pressed that button.
// Whether the game changed the windows is read from the stack's count of changes, not its top.
TEST_F(ShellInput, AKeyTheGameAnswersByShowingTheSameWindowAgainPressesNothingThere) {
  FrameAt(2000);
  TZanInterfaceEngine& widgets = *Shell.Engine().InterfaceEngine;
  AddWindow(widgets, "WAsk", "TZanLabel", "ExecMethod Method=\"Ask_Ok\";");
  auto& button = dynamic_cast<TZanLabel&>(*widgets.GetObjectByName("WAsk_W"));
  button.SetOnMouseUpHotKey("13;");
  button.Enabled = false;
  int presses = 0;
  Shell.SetHandler("Ask_Ok", [&] { ++presses; });
  Shell.SetHandler("_KeyDown_Title", [&] {
    widgets.HideModal("WAsk");
    button.Enabled = true;
    widgets.ShowModal("WAsk");
  });
  widgets.ShowModal("WAsk");
  ASSERT_FALSE(widgets.TopTakesKey(plat::VkReturn));
  Shell.Key(ScanEnter);
  EXPECT_EQ(widgets.TopModalName(), "WAsk");
  EXPECT_EQ(presses, 0);
  // The next press of the key is the window's own.
  Shell.SetHandler("_KeyDown_Title", [] {});
  Shell.Key(ScanEnter);
  EXPECT_EQ(presses, 1);
}

// The first click of a double click opened a list under the pointer, and the second press took
// the row there for a double click on it: a player chosen in a list never clicked. A double
// click is the same window's, none opened or closed between its presses.
TEST_F(ShellInput, ADoubleClickBegunInAnotherWindowIsNoDoubleClickThere) {
  FrameAt(2000);
  TZanInterfaceEngine& widgets = *Shell.Engine().InterfaceEngine;
  AddWindow(widgets, "WOpen", "TZanLabel", "ShowModal Form=\"WList\";");
  AddWindow(widgets, "WList", "TZanGrid", "ExecMethod Method=\"List_Double\";");
  int doubles = 0;
  Shell.SetHandler("List_Double", [&] { ++doubles; });
  widgets.ShowModal("WOpen");
  Shell.DoubleClick(100, 10);
  ASSERT_EQ(widgets.TopModalName(), "WList");
  EXPECT_EQ(doubles, 0);
  Shell.DoubleClick(100, 10);
  EXPECT_EQ(doubles, 1);
}

// The first click of a double click closed its window (a question's Delete over the players
// list, a notice's Back over a score table) and the second press went on to what was then under
// the pointer: it picked a row there, or in play found a thing. A run of clicks belongs to the
// window, the panel in it and the state its first press went to: once that window or panel
// closed, another came or the state changed, its later presses (and the double click itself)
// reach neither the widgets nor the state's handler; a release is heard as ever.
TEST_F(ShellInput, ALaterPressOfAClickWhoseWindowWentPressesNothing) {
  FrameAt(2000);
  TZanInterfaceEngine& widgets = *Shell.Engine().InterfaceEngine;
  AddWindow(widgets, "WUnder", "TZanLabel", "ExecMethod Method=\"Under_Click\";");
  AddWindow(widgets, "WClose", "TZanLabel", "HideModal;");
  AddWindow(widgets, "WOpen", "TZanLabel", "ShowModal Form=\"WUnder\";");
  AddWindow(widgets, "WCard", "TZanLabel", "ExecMethod Method=\"Card_Done\";");
  AddWindow(widgets, "WStay", "TZanLabel", "ExecMethod Method=\"Stay_Click\";");
  // A notice over the window's own button: its Back hides it.
  TZanForm& panelled = AddWindow(widgets, "WPanelled", "TZanLabel", "ExecMethod Method=\"Under_Click\";");
  widgets.AddObject("WPanelled_Notice", "WPanelled", "TZanForm");
  widgets.AddObject("WPanelled_Notice_Back", "WPanelled_Notice", "TZanLabel");
  widgets.SetParents();
  auto& notice = dynamic_cast<TZanForm&>(*widgets.GetObjectByName("WPanelled_Notice"));
  auto& back = dynamic_cast<TZanLabel&>(*widgets.GetObjectByName("WPanelled_Notice_Back"));
  notice.SetPicture("Notice.png");
  for (TZanInterfaceObject* widget :
       {static_cast<TZanInterfaceObject*>(&notice), static_cast<TZanInterfaceObject*>(&back)}) {
    widget->SetWidth(150);
    widget->SetHeight(150);
  }
  back.OnEvent[size_t(TZanEvent::MouseUp)] = "SetProp Object=\"WPanelled_Notice\" Prop=\"Visible\" Value=\"False\";";
  back.SetVisible(true);
  notice.CollectChildren();
  panelled.CollectChildren();
  panelled.Refresh();
  std::vector<std::string> clicked;
  for (const char* name : {"Under_Click", "Stay_Click"})
    Shell.SetHandler(name, [&clicked, name] { clicked.push_back(name); });
  Shell.SetHandler("Card_Done", [] { Game->State = game_state::PlayDemo; });
  const Calls oneClick = {"state:MouseDown", "state:MouseUp", "state:MouseUp", "state:MouseUp"};
  struct Case {
    const char* Name;
    std::vector<std::string> Shown;
    std::vector<std::string> Clicked;
    Calls StateCalls;
  };
  const Case cases[] = {
      {"the first click closed its window", {"WUnder", "WClose"}, {}, oneClick},
      {"the first click opened a window", {"WOpen"}, {}, oneClick},
      {"the first click ended the state", {"WCard"}, {}, oneClick},
      {"the first click hid the notice it was on", {"WPanelled"}, {}, oneClick},
      {"the window stayed",
       {"WStay"},
       {"Stay_Click", "Stay_Click", "Stay_Click"},
       {"state:MouseDown", "state:MouseUp", "state:FormDblClick", "state:MouseDown", "state:MouseUp", "state:MouseDown",
        "state:MouseUp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Game->State = game_state::Title;
    notice.SetVisible(true);
    for (const std::string& window : c.Shown) widgets.ShowModal(window);
    clicked.clear();
    Take();
    // A double click, then a third press of the same run.
    Shell.DoubleClick(100, 100);
    plat::InjectMouseButton(*Shell.Engine().Window, plat::TMouseButton::mbLeft, true, 100, 100, 3);
    plat::InjectMouseButton(*Shell.Engine().Window, plat::TMouseButton::mbLeft, false, 100, 100, 3);
    Shell.Pass();
    EXPECT_EQ(clicked, c.Clicked);
    EXPECT_EQ(TakeAllButMoves(), c.StateCalls);
    while (widgets.TopModalName() != "WSelectProbe") widgets.HideTopModal();
  }
  Game->State = game_state::Title;
}

// The second press of a double click on a thing in play found what lay under it, took a second
// item or counted a miss: the first press had acted and the thing was gone. Once a press of a run
// acted in play, as the game says, the run's later presses of that button reach no state handler;
// the widgets hear them as ever, and a run whose presses acted on nothing goes on.
TEST_F(ShellInput, ALaterPressOfARunThatActedInPlayReachesNoStateHandler) {
  FrameAt(2000);
  struct Case {
    const char* Name;
    int ActingPress;  // the press of the run that acts in play, 0 none
    plat::TMouseButton Third;
    int StateHeard;  // presses the state's handler heard
  };
  constexpr plat::TMouseButton Left = plat::TMouseButton::mbLeft, Right = plat::TMouseButton::mbRight;
  const Case cases[] = {{"the first press acted", 1, Left, 1},
                        {"the second press acted", 2, Left, 2},
                        {"none acted", 0, Left, 3},
                        {"the first acted, then the other button's second press", 1, Right, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    int heard = 0;
    Shell.SetHandler("_MouseDown_Title", [&] {
      Seen.push_back("state:MouseDown");
      if (++heard == c.ActingPress) Game->PressActed = true;
    });
    Take();
    const uint8_t counts[] = {1, 2, 3};
    for (const uint8_t clicks : counts) {
      // The other button's count runs on from an earlier click of its own.
      const plat::TMouseButton button = clicks == 3 ? c.Third : Left;
      const uint8_t count = button == Left ? clicks : 2;
      plat::InjectMouseButton(*Shell.Engine().Window, button, true, 100, 100, count);
      plat::InjectMouseButton(*Shell.Engine().Window, button, false, 100, 100, count);
      Shell.Pass();
    }
    const Calls seen = TakeAllButMoves();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "state:MouseDown"), c.StateHeard);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "widget:MouseDown 100,100"), 3);
  }
}

// A key held since an earlier window swallowed what another key typed in the window now on top
// when that key's text came after its release, as an input method sends it: what is typed goes
// by the last key down while it is held, not by the last of the keys still held; text that comes
// once that key is up, its own sent late or text of no key, is typed.
TEST_F(ShellInput, TextGoesByTheLastKeyDownNotByAKeyHeldSinceAnEarlierWindow) {
  constexpr int32_t ScanB = 5, ScanTab = 43, ScanLeftShift = 225;
  enum Typing { TextBeforeRelease, TextAfterRelease, TextOfNoKey };
  struct Case {
    const char* Name;
    int32_t Earlier;  // the key that went down before the window came
    bool Held;        // and is still down
    Typing How;
    Calls Typed;
  };
  const Calls typedBefore = {"state:KeyDown", "widget:KeyDown 66", "widget:KeyPress 98", "state:KeyUp"};
  const Calls typedAfter = {"state:KeyDown", "widget:KeyDown 66", "state:KeyUp", "widget:KeyPress 98"};
  const Case cases[] = {
      {"a letter held, b typed", ScanA, true, TextBeforeRelease, typedBefore},
      {"a letter held, b's text after its release", ScanA, true, TextAfterRelease, typedAfter},
      {"Shift held, b typed", ScanLeftShift, true, TextBeforeRelease, typedBefore},
      {"Shift held, b's text after its release", ScanLeftShift, true, TextAfterRelease, typedAfter},
      {"Tab let go, text of no key", ScanTab, false, TextOfNoKey, {"widget:KeyPress 98"}},
  };
  FrameAt(2000);
  auto over = std::make_unique<TProbeForm>(Seen);
  over->SetName("WOver");
  Shell.Engine().InterfaceEngine->AddObject(std::move(over));
  const plat::Window& window = *Shell.Engine().Window;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Shell.Engine().InterfaceEngine->HideModalList();
    Shell.Engine().InterfaceEngine->ShowModal("WSelectProbe");
    Shell.KeyDown(c.Earlier);
    if (!c.Held) Shell.KeyUp(c.Earlier);
    Shell.Engine().InterfaceEngine->ShowModal("WOver");
    Take();
    if (c.How != TextOfNoKey) plat::InjectKey(window, ScanB, true);
    if (c.How == TextBeforeRelease) plat::InjectText(window, "b");
    if (c.How != TextOfNoKey) plat::InjectKey(window, ScanB, false);
    if (c.How != TextBeforeRelease) plat::InjectText(window, "b");
    Shell.Pass();
    EXPECT_EQ(TakeAllButMoves(), c.Typed);
    if (c.Held) Shell.KeyUp(c.Earlier);
  }
}

TEST_F(ShellInput, DebugKeysNeedTheDebugCodeAndGoOn) {
  FrameAt(2000);
  int listings = 0;
  Shell.SetHandler("WriteInfoCurrentSurfacesInLog", [&] { ++listings; });
  Shell.KeyDown(ScanF9);
  Shell.KeyDown(ScanM);
  EXPECT_EQ(listings, 0);
  EXPECT_FALSE(Shell.Engine().DebugOverlay);
  Shell.Engine().DebugMode = DebugModeCode;
  Take();
  Shell.KeyDown(ScanF9);
  Shell.KeyDown(ScanM);
  EXPECT_EQ(listings, 1);
  EXPECT_TRUE(Shell.Engine().DebugOverlay);
  EXPECT_EQ(Take(), (Calls{"state:KeyDown", "widget:KeyDown 120", "state:KeyDown", "widget:KeyDown 77"}));
}

// In debug mode an M typed into a name also switched the debug overlay and reached the game's
// handler: the letter is the field's alone; with no field focused M switches the overlay still.
TEST_F(ShellInput, AnMTypedIntoAFieldIsOnlyALetter) {
  FrameAt(2000);
  TZanInterfaceEngine& widgets = *Shell.Engine().InterfaceEngine;
  widgets.AddObject("WAsk", "", "TZanForm");
  widgets.AddObject("WAsk_EName", "WAsk", "TZanEdit");
  widgets.SetParents();
  auto* window = dynamic_cast<TZanForm*>(widgets.GetObjectByName("WAsk"));
  auto* field = dynamic_cast<TZanEdit*>(widgets.GetObjectByName("WAsk_EName"));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(field, nullptr);
  window->CollectChildren();
  field->SetVisible(true);
  field->SetFocused(true);
  widgets.ShowModal("WAsk");
  Shell.Engine().DebugMode = DebugModeCode;
  const auto gameHandlerCalls = [this] {
    const Calls calls = Take();
    return std::count(calls.begin(), calls.end(), "state:KeyDown");
  };
  Shell.KeyDown(ScanM);
  EXPECT_FALSE(Shell.Engine().DebugOverlay);
  EXPECT_EQ(gameHandlerCalls(), 0);
  field->SetFocused(false);
  Shell.KeyDown(ScanM);
  EXPECT_TRUE(Shell.Engine().DebugOverlay);
  EXPECT_EQ(gameHandlerCalls(), 1);
}

// A held key's repeats were new presses wherever they landed: after its press opened or closed
// a window they acted on the next, typed into its fields, and a state's handler took each one.
// A repeat reaches only the window and state its press reached, and there only a taker that
// repeats (the flight's arrows here; fields and lists in the form's own test); the characters it
// types and its release go the same way.
TEST_F(ShellInput, AHeldKeyActsOnlyWhereItsPressWentAndOnlyWhereRepeatingMeansSomething) {
  constexpr int32_t ScanEscape = 41, ScanLeft = 80, ScanLeftShift = 225;
  struct Case {
    const char* Name;
    uint8_t State;
    int32_t Scancode;
    bool PressOpens;      // the state's handler opens a window over the probe with the press
    bool Pressed;         // false: the key went down before the game had the keyboard
    int32_t Then;         // a key pressed while it is held, and kept down
    Calls AfterThePress;  // a letter's repeats type it too
  };
  const Calls typedTwice = {"widget:KeyPress 97", "widget:KeyPress 97", "state:KeyUp"};
  const Calls steeredTwice = {"state:KeyDown", "state:KeyDown", "state:KeyUp"};
  const Calls escapeTypedTwice = {"widget:KeyPress 27", "widget:KeyPress 27", "state:KeyUp"};
  const Case cases[] = {
      {"a letter", game_state::Title, ScanA, false, true, 0, typedTwice},
      {"a letter held under Shift pressed after it", game_state::Title, ScanA, false, true, ScanLeftShift, typedTwice},
      {"an arrow steering the flight", game_state::Fly, ScanLeft, false, true, 0, steeredTwice},
      {"Escape in the flight", game_state::Fly, ScanEscape, false, true, 0, escapeTypedTwice},
      {"a letter whose press opened a window", game_state::Title, ScanA, true, true, 0, {}},
      {"a letter held before the game had the keyboard", game_state::Title, ScanA, false, false, 0, {}},
  };
  FrameAt(2000);
  auto over = std::make_unique<TProbeForm>(Seen);
  over->SetName("WOver");
  Shell.Engine().InterfaceEngine->AddObject(std::move(over));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Game->State = c.State;
    Shell.Engine().InterfaceEngine->HideModalList();
    Shell.Engine().InterfaceEngine->ShowModal("WSelectProbe");
    Shell.Pass();  // the probe lit again, quietly, where the pointer is
    Shell.SetHandler("_KeyDown_Fly", [this] { Seen.push_back("state:KeyDown"); });
    Shell.SetHandler("_KeyUp_Fly", [this] { Seen.push_back("state:KeyUp"); });
    Shell.SetHandler("_KeyDown_Title", [this, &c] {
      Seen.push_back("state:KeyDown");
      if (c.PressOpens) Shell.Engine().InterfaceEngine->ShowModal("WOver");
    });
    if (c.Pressed) Shell.KeyDown(c.Scancode);
    if (c.Then != 0) Shell.KeyDown(c.Then);
    Take();
    for (int repeat = 0; repeat < 2; ++repeat) {
      plat::InjectKey(*Shell.Engine().Window, c.Scancode, true, 0, true);
      if (c.Scancode == ScanA) plat::InjectText(*Shell.Engine().Window, "a");
      Shell.Pass();
    }
    Shell.KeyUp(c.Scancode);
    EXPECT_EQ(Take(), c.AfterThePress);
    if (c.Then != 0) Shell.KeyUp(c.Then);
  }
}

// Alt+Enter held switched the display at every repeat, and the debug keys listed and toggled
// again and again: each acts once a press.
TEST_F(ShellInput, AHeldSwitchSwitchesOnce) {
  FrameAt(2000);
  int listings = 0;
  Shell.SetHandler("WriteInfoCurrentSurfacesInLog", [&] { ++listings; });
  Shell.Engine().DebugMode = DebugModeCode;
  for (int32_t scancode : {ScanF9, ScanM}) {
    Shell.KeyDown(scancode);
    Shell.KeyRepeat(scancode);
  }
  Shell.KeyDown(ScanEnter, plat::InjectAlt);
  Shell.KeyRepeat(ScanEnter, plat::InjectAlt);
  EXPECT_EQ(listings, 1);
  EXPECT_TRUE(Shell.Engine().DebugOverlay);
  EXPECT_TRUE(Shell.Engine().FullScreenMode);
}

namespace {

class ShellInputOnShortDesktop : public ShellInput {
protected:
  static ShellHarnessOptions Options() {
    ShellHarnessOptions options;
    options.DesktopHeight = 600;
    return options;
  }
  ShellInputOnShortDesktop() : ShellInput(Options()) {}
};

}  // namespace

TEST_F(ShellInputOnShortDesktop, AWindowStretchesThePointerButTheWidgetsGetItAsSent) {
  FrameAt(2000);
  Shell.Move(10, 300);
  EXPECT_EQ(MousePos, (TPoint{10, 310}));
  EXPECT_EQ(Take(), (Calls{"widget:MouseMove 10,300", "state:MouseMove"}));
  Shell.Engine().FullScreenMode = true;
  Shell.Move(10, 300);
  EXPECT_EQ(MousePos, (TPoint{10, 300}));
}
