/*
 * Checks that plat::Application turns SDL events injected into one plat::Window into AppEvents:
 * Windows virtual-key codes, typed characters, text, mouse buttons with their shift states, double
 * clicks, the wheel, posted messages, focus, the idle call and Terminate. The fixture builds the
 * window, then an application on it, and records every event its handler gets. Each test injects
 * first and then calls Pass, which runs one ProcessMessages and returns what was recorded.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/EventInjection.h"

namespace {

using plat::AppEvent;
using plat::AppEventKind;
using plat::TShiftState;

// SDL scancodes (USB usage ids) of the keys the tables name.
constexpr int32_t ScanA = 4, ScanZ = 29, Scan1 = 30, Scan0 = 39, ScanEnter = 40, ScanEscape = 41, ScanBackspace = 42,
                  ScanTab = 43, ScanF1 = 58, ScanF12 = 69, ScanLeft = 80, ScanKpMinus = 86, ScanKp1 = 89, ScanKp0 = 98,
                  ScanLShift = 225, ScanRAlt = 230, ScanHome = 74, ScanKpEnter = 88;

class ApplicationTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so Window exists before App is constructed on it.
  ApplicationTest() : Window("test", 800, 600), App(Window) {
    App.SetEventHandler([this](const AppEvent& event) { Events.push_back(event); });
  }
  // Every test stops here with the window's error when the window could not be made.
  void SetUp() override { ASSERT_TRUE(Window.Valid()) << Window.Error(); }

  // The events of one pass, without the ones showing a window makes.
  std::vector<AppEvent> Pass() {
    // Only this pass's events are returned, so counts in the tests never include an earlier pass's
    // events.
    Events.clear();
    App.ProcessMessages();
    std::vector<AppEvent> input;
    // Shown and Exposed may come from showing the window in any pass; keeping them would make the
    // exact counts below vary.
    for (const AppEvent& event : Events)
      if (event.Kind != AppEventKind::Shown && event.Kind != AppEventKind::Exposed) input.push_back(event);
    return input;
  }

  plat::Window Window;
  plat::Application App;
  std::vector<AppEvent> Events;
};

}  // namespace

TEST_F(ApplicationTest, KeysBecomeVirtualKeyCodesByPosition) {
  struct Case {
    int32_t Scancode;
    uint16_t Vk;
  };
  // Codes follow the key's position: Enter and keypad Enter both give 13, keypad 1 gives 97 and
  // keypad 0 gives 96, and left Shift gives 16 and right Alt 18.
  const Case cases[] = {{ScanA, 65},      {ScanZ, 90},       {Scan1, 49},        {Scan0, 48},       {ScanF1, 112},
                        {ScanF12, 123},   {ScanEnter, 13},   {ScanKpEnter, 13},  {ScanEscape, 27},  {ScanBackspace, 8},
                        {ScanTab, 9},     {ScanLeft, 37},    {ScanHome, 36},     {ScanKp1, 97},     {ScanKp0, 96},
                        {ScanKpMinus, 109}, {ScanLShift, 16}, {ScanRAlt, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scancode);
    plat::InjectKey(Window, c.Scancode, true);
    plat::InjectKey(Window, c.Scancode, false);
    const std::vector<AppEvent> events = Pass();
    // A key that types may add events between its down and up, so only the first and last events
    // are checked.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().Kind, AppEventKind::KeyDown);
    EXPECT_EQ(events.front().Key, c.Vk);
    EXPECT_EQ(events.back().Kind, AppEventKind::KeyUp);
    EXPECT_EQ(events.back().Key, c.Vk);
  }
}

TEST_F(ApplicationTest, ControlKeysAndCtrlLettersTypeTheirWindowsCharacters) {
  struct Case {
    int32_t Scancode;
    uint16_t Modifiers;
    char Typed;  // 0: no KeyPress
  };
  // Ctrl with a letter types the letter's place in the alphabet (A gives 1, Z gives 26); a plain A
  // types nothing here, and Alt+Enter and Ctrl+F1 type nothing.
  const Case cases[] = {{ScanBackspace, 0, 8}, {ScanTab, 0, 9},        {ScanEnter, 0, 13},
                        {ScanEscape, 0, 27},   {ScanA, plat::InjectCtrl, 1}, {ScanZ, plat::InjectCtrl, 26},
                        {ScanA, 0, 0},         {ScanEnter, plat::InjectAlt, 0}, {ScanF1, plat::InjectCtrl, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scancode);
    plat::InjectKey(Window, c.Scancode, true, c.Modifiers);
    const std::vector<AppEvent> events = Pass();
    // No release is injected, so a typing key gives exactly KeyDown then KeyPress, and any other
    // key gives KeyDown alone.
    ASSERT_EQ(events.size(), c.Typed != 0 ? 2u : 1u);
    EXPECT_EQ(events[0].Kind, AppEventKind::KeyDown);
    EXPECT_FALSE(events.back().Repeat);
    EXPECT_EQ(events[0].Shift.Contains(plat::ssCtrl), (c.Modifiers & plat::InjectCtrl) != 0);
    EXPECT_EQ(events[0].Shift.Contains(plat::ssAlt), (c.Modifiers & plat::InjectAlt) != 0);
    if (c.Typed != 0) {
      EXPECT_EQ(events[1].Kind, AppEventKind::KeyPress);
      EXPECT_EQ(events[1].Char, c.Typed);
    }
  }
  // A held key repeats its press, and says so: the game tells a repeat from a new press.
  plat::InjectKey(Window, ScanBackspace, true, 0, true);
  plat::InjectKey(Window, ScanBackspace, false);
  const std::vector<AppEvent> repeated = Pass();
  // The repeated press gives KeyDown and KeyPress, both flagged Repeat, then the release gives a
  // KeyUp that is not.
  ASSERT_EQ(repeated.size(), 3u);
  EXPECT_EQ(repeated[0].Key, 8);
  EXPECT_EQ(repeated[1].Char, 8);
  EXPECT_TRUE(repeated[0].Repeat);
  EXPECT_TRUE(repeated[1].Repeat);
  EXPECT_FALSE(repeated[2].Repeat);
}

TEST_F(ApplicationTest, TypedTextIsHandedOnWhole) {
  // A two-byte UTF-8 letter followed by an ASCII one must arrive as one Text event, not split per
  // character.
  plat::InjectText(Window, "Жa");
  const std::vector<AppEvent> events = Pass();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, AppEventKind::Text);
  EXPECT_EQ(std::string(events[0].Text), "Жa");
}

TEST_F(ApplicationTest, MouseButtonsShiftStatesDoubleClicksAndTheWheel) {
  plat::InjectKey(Window, ScanLShift, true, plat::InjectShift);
  plat::InjectMouseButton(Window, plat::TMouseButton::mbRight, true, 10, 20);
  plat::InjectMouseMove(Window, 30, 40);
  plat::InjectMouseButton(Window, plat::TMouseButton::mbRight, false, 30, 40);
  plat::InjectMouseButton(Window, plat::TMouseButton::mbMiddle, true, 5, 6);
  plat::InjectMouseButton(Window, plat::TMouseButton::mbLeft, true, 7, 8, 2);
  plat::InjectWheel(Window, -2);
  const std::vector<AppEvent> events = Pass();
  // Events[0] is the Shift KeyDown; then right down, move, right up, middle down, the DoubleClick,
  // left down and the wheel make eight.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[1].Kind, AppEventKind::MouseDown);
  EXPECT_EQ(events[1].Button, plat::TMouseButton::mbRight);
  // The shift state holds every button still down, so ssRight shows while the right button is held
  // and is gone at events[3].
  EXPECT_EQ(events[1].Shift, (TShiftState{plat::ssShift, plat::ssRight}));
  EXPECT_EQ(events[1].X, 10);
  EXPECT_EQ(events[1].Y, 20);
  EXPECT_EQ(events[1].Clicks, 1);
  EXPECT_EQ(events[2].Kind, AppEventKind::MouseMove);
  EXPECT_EQ(events[2].Shift, (TShiftState{plat::ssShift, plat::ssRight}));
  EXPECT_EQ(events[2].X, 30);
  EXPECT_EQ(events[3].Kind, AppEventKind::MouseUp);
  EXPECT_EQ(events[3].Shift, TShiftState{plat::ssShift});
  EXPECT_EQ(events[4].Button, plat::TMouseButton::mbMiddle);
  EXPECT_EQ(events[4].Shift, (TShiftState{plat::ssShift, plat::ssMiddle}));
  // The second press of a double click: the double click first, then the press flagged double.
  EXPECT_EQ(events[5].Kind, AppEventKind::DoubleClick);
  EXPECT_EQ(events[6].Kind, AppEventKind::MouseDown);
  EXPECT_EQ(events[6].Shift, (TShiftState{plat::ssShift, plat::ssMiddle, plat::ssLeft, plat::ssDouble}));
  // Both carry the press's place in its run, which tells whose the press is.
  EXPECT_EQ(events[5].Clicks, 2);
  EXPECT_EQ(events[6].Clicks, 2);
  EXPECT_EQ(events[7].Kind, AppEventKind::MouseWheel);
  // Two wheel notches downward, at 120 per notch, give -240.
  EXPECT_EQ(events[7].WheelDelta, -240);
}

TEST_F(ApplicationTest, PostedMessagesComeInOrderAndAPassEndsWithOneIdleCall) {
  int idleCalls = 0;
  App.SetIdleHandler([&](bool& done) {
    ++idleCalls;
    done = false;
  });
  // Two posted messages with a focus change between them must come out in the order they were
  // made.
  App.PostMessage(1224, 1, 2);
  plat::InjectWindowEvent(Window, plat::InjectedWindowEvent::FocusLost);
  App.PostMessage(1225, 0, 0);
  // A message posted while dispatching is handled within the same pass.
  App.SetEventHandler([&](const AppEvent& event) {
    Events.push_back(event);
    if (event.Kind == AppEventKind::Posted && event.Message == 1225) App.PostMessage(28, 1, 0);
  });
  const std::vector<AppEvent> events = Pass();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].Message, 1224u);
  EXPECT_EQ(events[0].WParam, 1);
  EXPECT_EQ(events[0].LParam, 2);
  EXPECT_EQ(events[1].Kind, AppEventKind::FocusLost);
  EXPECT_EQ(events[2].Message, 1225u);
  EXPECT_EQ(events[3].Message, 28u);
  // One idle call per pass, and losing focus leaves the application inactive.
  EXPECT_EQ(idleCalls, 1);
  EXPECT_FALSE(App.Active());

  plat::InjectWindowEvent(Window, plat::InjectedWindowEvent::FocusGained);
  Pass();
  EXPECT_TRUE(App.Active());
  EXPECT_EQ(idleCalls, 2);
  // With no idle handler a pass makes no idle call, so the count stays at 2.
  App.SetIdleHandler(nullptr);
  Pass();
  EXPECT_EQ(idleCalls, 2);
}

TEST_F(ApplicationTest, RunEndsOnTerminateWithItsCode) {
  App.SetIdleHandler([&](bool& done) {
    done = false;
    App.Terminate(5);
    App.Terminate(6);
  });
  // Run keeps passing until terminated; the first idle call ends it, and the second Terminate
  // leaves the first code, 5, in place.
  App.Run();
  EXPECT_TRUE(App.Terminated());
  EXPECT_EQ(App.ExitCode(), 5);
}

TEST_F(ApplicationTest, WindowVisibilityCursorAndDesktopHeight) {
  App.Show();
  EXPECT_TRUE(App.Visible());
  App.Hide();
  EXPECT_FALSE(App.Visible());
  App.ShowSystemCursor(false);
  EXPECT_FALSE(App.SystemCursorShown());
  App.ShowSystemCursor(true);
  EXPECT_TRUE(App.SystemCursorShown());
  App.SetDesktopHeight(600);
  EXPECT_EQ(App.DesktopHeight(), 600);
  // Events of another window are not this application's.
  plat::Window other("other", 100, 100);
  plat::InjectMouseMove(other, 1, 1);
  // The application belongs to Window only, so a move injected into another window gives no event.
  EXPECT_TRUE(Pass().empty());
}

// Injected points are points of the logical screen in full screen too, where the window is the
// desktop's size and the renderer maps the window's points onto the logical 800 x 600.
TEST_F(ApplicationTest, InjectedPointsLandOnTheLogicalScreenInFullScreen) {
  plat::Display display(&Window);
  std::string error;
  ASSERT_TRUE(display.Create(error)) << error;
  // Full screen at the logical 800 x 600 with 32 bits, as the comment above describes.
  ASSERT_TRUE(display.SetFullScreen(800, 600, 32, error)) << error;
  plat::InjectMouseButton(Window, plat::TMouseButton::mbLeft, true, 400, 244);
  plat::InjectMouseMove(Window, 700, 500);
  const std::vector<AppEvent> events = Pass();
  std::vector<std::pair<int32_t, int32_t>> points;
  for (const AppEvent& event : events)
    if (event.Kind == AppEventKind::MouseDown || event.Kind == AppEventKind::MouseMove) points.emplace_back(event.X, event.Y);
  // The points come out as they were injected, so no scaling is applied to them a second time.
  EXPECT_EQ(points, (std::vector<std::pair<int32_t, int32_t>>{{400, 244}, {700, 500}}));
  display.Release();
}
