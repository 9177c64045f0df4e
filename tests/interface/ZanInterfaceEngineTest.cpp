/*
 * Drives the interface engine's script queue, modal stack and input routing with forms and widgets
 * built in code rather than loaded from files. AddScript splits a script into commands queued
 * under the sender's name; RunScripts runs the queue and then empties it, whether it is called
 * directly or by an input event while a modal form is shown. ModalStackTest builds four
 * full-screen forms and one object that is not a form, and the stack and script tests reuse them.
 * GestureTest builds one control of each kind inside window W, with window V able to cover it, to
 * check that a press is let go of when anything comes between it and its release.
 */
#include "interface/ZanInterfaceEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "interface/InterfaceFixture.h"
#include "interface/ZanCheckBox.h"
#include "interface/ZanLabel.h"
#include "interface/ZanSlider.h"

namespace {

using TZanInterfaceEngineTest = InterfaceTest;

// Lists the stack from bottom to top, in the order the forms were shown.
std::vector<std::string> StackNames(const TZanInterfaceEngine& engine) {
  std::vector<std::string> names;
  for (const TZanForm* form : engine.ModalList()) names.push_back(form->Name());
  return names;
}

TEST_F(TZanInterfaceEngineTest, SplitsScriptsAtSemicolonsOutsideQuotes) {
  struct Case {
    const char* script;
    std::vector<std::string> commands;
  };
  // A command ends at a semicolon outside quotes and quotes are removed from attribute values;
  // text after the last semicolon is dropped, so the second case queues only its first command.
  const Case cases[] = {
      {"ShowModal Form=\"A;B\";HideModal;", {"ShowModal Form=A;B", "HideModal"}},
      {"ShowModal Form=\"A\";HideModal", {"ShowModal Form=A"}},
      {";;", {"", ""}},
      {" HideModal;", {""}},
      {"ChangeModal HideForm=\"A\" ShowForm=\"B\";", {"ChangeModal HideForm=A ShowForm=B"}},
      {"no end", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    engine.ScriptQueue->ClearTags();
    engine.AddScript("W", c.script);
    // Every call that queues anything makes exactly one tag carrying the sender's name.
    ASSERT_EQ(engine.ScriptQueue->TagCount(), 1);
    EXPECT_EQ(engine.ScriptQueue->GetTag(0)->GetAttributeByName("Sender")->Value(), "W");
    EXPECT_EQ(QueuedCommands(*engine.ScriptQueue), c.commands);
  }
}

TEST_F(TZanInterfaceEngineTest, EmptyScriptQueuesNothingAndKeepsTheLastSender) {
  TZanInterfaceObject& w = Add<TZanInterfaceObject>("W");
  engine.AddScript("W", "HideModal;");
  EXPECT_EQ(engine.LastScriptSender(), &w);
  // An empty script queues nothing and does not replace the last sender.
  engine.AddScript("Other", "");
  EXPECT_EQ(engine.LastScriptSender(), &w);
  EXPECT_EQ(engine.ScriptQueue->TagCount(), 1);
  // A sender name that matches no object sets the last sender to null.
  engine.AddScript("Nobody", "HideModal;");
  EXPECT_EQ(engine.LastScriptSender(), nullptr);
}

class ModalStackTest : public InterfaceTest {
protected:
  void SetUp() override {
    // Four forms A to D, each 800 by 600 at the origin, plus NotAForm, which ShowModal must
    // refuse.
    for (const char* name : {"A", "B", "C", "D"}) AddForm(name, 0, 0, 800, 600);
    Add<TZanInterfaceObject>("NotAForm");
    Resolve();
  }
};

TEST_F(ModalStackTest, ShowsEachFormOnceAndHidesFromTheTopDown) {
  engine.ShowModal("A");
  engine.ShowModal("B");
  // Showing a form already on the stack adds nothing, and an unknown name is ignored without an
  // error, as the error count at the end shows.
  engine.ShowModal("B");
  engine.ShowModal("C");
  engine.ShowModal("Unknown");
  EXPECT_EQ(StackNames(engine), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(engine.GetObjectByName("C") != nullptr && static_cast<TZanForm*>(engine.GetObjectByName("C"))->Visible());
  // Hiding B also hides every form above it, so C goes too and only A stays.
  engine.HideModal("B");
  EXPECT_EQ(StackNames(engine), std::vector<std::string>{"A"});
  EXPECT_FALSE(static_cast<TZanForm*>(engine.GetObjectByName("C"))->Visible());
  EXPECT_FALSE(static_cast<TZanForm*>(engine.GetObjectByName("B"))->Visible());
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST_F(ModalStackTest, ReportsNamesNotOnTheStack) {
  engine.HideModal("A");
  EXPECT_EQ(log.Log().ErrorsCount, 0) << "an empty stack reports nothing";
  engine.ShowModal("A");
  // A name absent from a non-empty stack is an error and leaves the stack as it was.
  engine.HideModal("Z");
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.HideModal] [Name:Z] not present in ModalList!"));
  EXPECT_EQ(StackNames(engine), std::vector<std::string>{"A"});
  engine.ShowModal("NotAForm");
  EXPECT_TRUE(log.Contains("TZanInterfaceEngine.ShowModal(NotAForm) - Object is not a form!"));
  EXPECT_EQ(StackNames(engine), std::vector<std::string>{"A"});
}

TEST_F(ModalStackTest, ChangesForms) {
  engine.ShowModal("A");
  engine.ShowModal("B");
  engine.ShowModal("C");
  // ChangeModal hides B and everything above it, then shows D on top: A, B, C becomes A, D.
  engine.ChangeModal("B", "D");
  EXPECT_EQ(StackNames(engine), (std::vector<std::string>{"A", "D"}));
  // ChangeTopModal replaces the top form, D, with B.
  engine.ChangeTopModal("B");
  EXPECT_EQ(StackNames(engine), (std::vector<std::string>{"A", "B"}));
  // An unknown form to show still leaves the stack without the hidden ones.
  engine.ChangeModal("B", "Unknown");
  EXPECT_EQ(StackNames(engine), std::vector<std::string>{"A"});
  engine.HideModalList();
  EXPECT_TRUE(engine.ModalList().empty());
  EXPECT_EQ(engine.GetTopModal(), nullptr);
  // With the stack empty, the hide half of ChangeModal fails and B is not shown.
  engine.ChangeModal("A", "B");
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.HideModal] [Name:A] not present in ModalList!"));
  EXPECT_TRUE(engine.ModalList().empty());
}

class RunScriptsTest : public ModalStackTest {
protected:
  // Queues the script with W as sender and runs the queue as an input event would.
  void Run(const std::string& script) {
    engine.AddScript("W", script);
    engine.RunScripts();
  }
  // Counts the handler calls made by the tests below.
  int calls = 0;
};

TEST_F(RunScriptsTest, RunsEachCommandWithItsAttributes) {
  // Gives the sender name that Run uses an object.
  Add<TZanInterfaceObject>("W");
  handlers.Add("WTitle_BPlay_MouseUp", [this] { ++calls; });
  struct Case {
    const char* script;
    std::vector<std::string> stack;
    bool failed;
  };
  // The cases run in order on one stack, each starting where the last ended; failed tells whether
  // that script alone raised the error count.
  const Case cases[] = {
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";", {"A", "B"}, false},
      {"ShowModal;", {"A", "B"}, true},
      {"HideModal;", {"A"}, false},
      {"HideModal Other=\"A\";", {"A"}, true},
      {"ShowModal Form=\"C\";HideModal Form=\"A\";", {}, false},
      {"ShowModal Form=\"A\";ShowModal Form=\"B\";HideModalList Now=\"1\";", {"A", "B"}, false},
      {"HideModalList;", {}, false},
      {"ShowModal Form=\"A\";ChangeModal ShowForm=\"C\";", {"C"}, false},
      {"ChangeModal HideForm=\"C\" ShowForm=\"D\";", {"D"}, false},
      {"ChangeModal HideForm=\"D\" Show=\"A\";", {"D"}, true},
      {"ChangeModal;UnknownCommand Form=\"A\";", {"D"}, false},
      {"SetProp Object=\"D\" Prop=\"UseOpaqueRect\" Value=\"True\";", {"D"}, false},
      {"SetProp Object=\"D\" Prop=\"UseOpaqueRect\";", {"D"}, true},
      {"PlaySound Name=\"Click\";", {"D"}, true},
      {"ExecMethod Exec=\"False\";", {"D"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const int32_t errorsBefore = log.Log().ErrorsCount;
    Run(c.script);
    EXPECT_EQ(StackNames(engine), c.stack);
    EXPECT_EQ(log.Log().ErrorsCount > errorsBefore, c.failed);
    EXPECT_EQ(engine.ScriptQueue->TagCount(), 0);
  }
  EXPECT_TRUE(static_cast<TZanForm*>(engine.GetObjectByName("D"))->UseOpaqueRect);
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.RunScripts] [Action: ShowModal]"));
}

// A script's empty form or object name took the first unnamed form or object: it was shown,
// changed or deleted in place of nothing.
TEST_F(RunScriptsTest, AnEmptyNameInAScriptMatchesNoUnnamedForm) {
  TZanForm& unnamed = AddForm("", 0, 0, 800, 600);
  Resolve();
  const int32_t count = engine.Count();
  // Both commands name the empty string, which must match no object even though an unnamed form
  // exists.
  Run("ShowModal Form=\"\";SetProp Object=\"\" Prop=\"UseOpaqueRect\" Value=\"True\";");
  EXPECT_TRUE(engine.ModalList().empty());
  EXPECT_FALSE(unnamed.Visible());
  EXPECT_FALSE(unnamed.UseOpaqueRect);
  Run("ShowModal Form=\"A\";HideModal Form=\"\";");
  EXPECT_EQ(StackNames(engine), std::vector<std::string>{"A"});
  // Deleting by the empty name removes nothing.
  engine.DeleteObjectByName("");
  EXPECT_EQ(engine.Count(), count);
  // A form that lost its name while shown still closes from the top.
  engine.GetTopModal()->SetName("");
  Run("HideModal;");
  EXPECT_TRUE(engine.ModalList().empty());
}

TEST_F(RunScriptsTest, PlaysSoundsOnlyWithASoundService) {
  Run("PlaySound Sound=\"Click\";");
  EXPECT_EQ(music.Played, std::vector<std::string>{"Click"});
  // Without a music service, PlaySound plays nothing.
  engine.Music = nullptr;
  Run("PlaySound Sound=\"Again\";");
  EXPECT_EQ(music.Played, std::vector<std::string>{"Click"});
}

TEST_F(RunScriptsTest, CallsHandlersByNameIgnoringCase) {
  handlers.Add("WTitle_BPlay_MouseUp", [this] { ++calls; });
  Run("ExecMethod Method=\"wtitle_bplay_mouseup\";");
  EXPECT_EQ(calls, 1);
  Run("ExecMethod Method=\"WTitle_BPlay_MouseUp\" Exec=\"True\";");
  EXPECT_EQ(calls, 1) << "a command marked as run is skipped";
  Run("ExecMethod Method=\"WNothing\";ExecMethod Method=\"WTitle_BPlay_MouseUp\";");
  EXPECT_TRUE(log.Contains("WNothing - not found!"));
  EXPECT_EQ(calls, 2) << "an unknown handler does not stop the run";
  // Names are cut to 255 characters before the look-up.
  const std::string longName(255, 'w');
  handlers.Add(longName, [this] { calls += 10; });
  // The 259-character name is cut to its first 255, which match the handler registered under the
  // long name, so calls rises by 10 to 12.
  Run("ExecMethod Method=\"" + longName + "tail\";");
  EXPECT_EQ(calls, 12);
}

// A failing command used to stay queued and fail again at every later input event, keeping the
// scripts behind it from ever running.
TEST_F(RunScriptsTest, FailingCommandEndsOnlyItsScriptAndIsNotReplayed) {
  handlers.Add("WFail", [] { throw std::runtime_error("handler failed"); });
  handlers.Add("WCount", [this] { ++calls; });
  engine.AddScript("W", "ExecMethod Method=\"WFail\";ShowModal Form=\"A\";");
  engine.AddScript("W", "ExecMethod Method=\"WCount\";ShowModal Form=\"B\";");
  engine.ShowModal("C");
  uint16_t key = 'A';
  // With C shown, the key runs the queue: the first script's handler throws, so that script's
  // ShowModal A is skipped, while the second script runs in full and shows B.
  engine.KeyDown(key, {});
  EXPECT_EQ(StackNames(engine), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine.ScriptQueue->TagCount(), 0);
  // The second key finds the queue empty, so the failed command does not run again and no second
  // error is logged.
  engine.KeyDown(key, {});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.Log().ErrorsCount, 1);
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.RunScripts] [Action: ExecMethod]"));
}

TEST_F(RunScriptsTest, ScriptsQueuedDuringTheRunAreDropped) {
  // The script queued during the run is discarded when the run empties the queue, so D is never
  // shown, while the running script goes on to show A.
  handlers.Add("WQueue", [this] { engine.AddScript("W", "ShowModal Form=\"D\";"); });
  Run("ExecMethod Method=\"WQueue\";ShowModal Form=\"A\";");
  EXPECT_EQ(StackNames(engine), std::vector<std::string>{"A"});
  EXPECT_EQ(engine.ScriptQueue->TagCount(), 0);
}

TEST_F(RunScriptsTest, HandlerMayDeleteTheSender) {
  // W is a widget inside form A, so deleting it must also take it out of A's children.
  AddWidget("W", "A", {10, 10, 50, 20});
  Resolve();
  // The handler deletes its own sender; the run then goes on to show B with the sender pointer
  // cleared.
  handlers.Add("WDelete", [this] {
    ASSERT_NE(engine.LastScriptSender(), nullptr);
    engine.DeleteObjectByName(engine.LastScriptSender()->Name());
  });
  Run("ExecMethod Method=\"WDelete\";ShowModal Form=\"B\";");
  EXPECT_EQ(engine.GetObjectByName("W"), nullptr);
  EXPECT_EQ(engine.LastScriptSender(), nullptr);
  EXPECT_TRUE(static_cast<TZanForm*>(engine.GetObjectByName("A"))->Children.empty());
  EXPECT_EQ(StackNames(engine), std::vector<std::string>{"B"});
}

TEST_F(RunScriptsTest, InputRunsTheQueueOnlyWithAStack) {
  engine.AddScript("W", "ShowModal Form=\"A\";");
  char typed = 'x';
  // Key, wheel and move events with an empty stack leave the queued script unrun.
  engine.KeyPress(typed);
  bool handled = false;
  engine.MouseWheel({}, plat::WheelDelta, {1, 1}, handled);
  engine.MouseMove({}, 5, 5);
  EXPECT_TRUE(engine.ModalList().empty());
  EXPECT_EQ(engine.ScriptQueue->TagCount(), 1);
  engine.ShowModal("B");
  // Once B is shown, the next input runs the queue and A goes on top of B.
  engine.MouseMove({}, 5, 5);
  EXPECT_EQ(StackNames(engine), (std::vector<std::string>{"B", "A"}));
}

// A widget that counts the input it gets.
class CountingWidget : public TZanInterfaceObject {
public:
  void MouseDown(plat::TMouseButton, plat::TShiftState, int32_t, int32_t) override { ++Presses; }
  void MouseWheel(plat::TShiftState, int32_t, TPoint, bool&) override { ++Wheels; }
  void KeyPress(char&) override { ++Typed; }
  // Event counters that the tests read.
  int Presses = 0;
  int Wheels = 0;
  int Typed = 0;
};

TEST_F(TZanInterfaceEngineTest, OpeningEffectKeepsTheMouseFromTheTopFormButNotTheWheel) {
  TZanForm& form = AddForm("F", 0, 0, 800, 600);
  form.SetOpeningEffectName("Open");
  CountingWidget& w = AddWidget<CountingWidget>("W", "F", {0, 0, 100, 100});
  Resolve();
  engine.ShowModal("F");
  // A tick of 1000 starts the opening effect of the shown form.
  engine.UpDateObjects(plat::Tick(1000));
  ASSERT_TRUE(form.OpeningRunning());
  engine.AddScript("W", "HideModal;");
  // The press is withheld from W while the effect runs, but the queued HideModal still runs and
  // closes F.
  engine.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 10, 10);
  EXPECT_EQ(w.Presses, 0);
  EXPECT_TRUE(engine.ModalList().empty()) << "the queue still ran";
  // F is shown again so that the wheel has a top form; the wheel reaches W even during the effect.
  engine.ShowModal("F");
  bool handled = false;
  engine.MouseWheel({}, -plat::WheelDelta, {10, 10}, handled);
  EXPECT_EQ(w.Wheels, 1);
}

// A window hidden on top of the stack still took the keys and the wheel: its buttons' hot keys
// clicked them, typing reached its children and its lists scrolled. A hidden window takes no key
// and no wheel, and does not claim the key from the game.
TEST_F(TZanInterfaceEngineTest, AHiddenTopWindowTakesNoKeyAndNoWheel) {
  int clicks = 0;
  handlers.Add("Ok", [&clicks] { ++clicks; });
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    engine.Clear();
    clicks = 0;
    TZanForm& form = AddForm("F", 0, 0, 800, 600);
    TZanLabel& ok = AddWidget<TZanLabel>("F_BOk", "F", {0, 0, 10, 10});
    // The label acts as a button: its MouseUp script calls Ok, and hot key 13 triggers the same
    // script.
    ok.OnEvent[size_t(TZanEvent::MouseUp)] = "ExecMethod Method=\"Ok\";";
    ok.SetOnMouseUpHotKey("13;");
    CountingWidget& w = AddWidget<CountingWidget>("W", "F", {0, 0, 100, 100});
    Resolve();
    engine.ShowModal("F");
    // F stays on the stack in both passes; only its visibility differs.
    form.SetVisible(shown);
    // TopTakesKey tells whether the top form claims key 13 from the game.
    EXPECT_EQ(engine.TopTakesKey(13), shown);
    uint16_t key = 13;
    engine.KeyDown(key, {});
    char typed = 'a';
    engine.KeyPress(typed);
    bool handled = false;
    engine.MouseWheel({}, -plat::WheelDelta, {10, 10}, handled);
    const int taken = shown ? 1 : 0;
    EXPECT_EQ(clicks, taken);
    EXPECT_EQ(w.Typed, taken);
    EXPECT_EQ(w.Wheels, taken);
  }
}

// A control in a 600 x 400 window "W" at the origin, with "V" to cover it: where it is pressed,
// where the drag goes, and what it did by the release ("" for nothing).
struct TGestureProbe {
  TZanInterfaceObject* Control = nullptr;
  // Press is where the button goes down; To is where the drag moves and the release lands, equal
  // to Press for controls that only click.
  TPoint Press, To;
  // Returns a non-empty description when the gesture had its effect.
  std::function<std::string()> Done;
};

class GestureTest : public InterfaceTest {
protected:
  // Clears the engine, builds W and V and one control of the given kind in W, shows W, and returns
  // where to press and drag. The lambdas hold the control by reference, so a probe is only used
  // until the next Make clears the engine.
  TGestureProbe Make(const std::string& kind) {
    engine.Clear();
    clicks = 0;
    // Picture sizes reported by the graphic stub; the slider's layout depends on them.
    graphic->Sizes = {{"Track", {200, 20}}, {"Thumb", {20, 20}}, {"Up", {16, 20}}, {"Down", {16, 20}}};
    TZanForm& window = AddForm("W", 0, 0, 600, 400);
    AddForm("V", 0, 0, 800, 600);
    TGestureProbe probe;
    if (kind == "button") {
      auto& button = AddWidget<TZanLabel>("W_B", "W", {10, 10, 100, 30});
      button.OnEvent[size_t(TZanEvent::MouseUp)] = "ExecMethod Method=\"Clicked\";";
      probe = {&button, {50, 20}, {50, 20}, [this] { return clicks > 0 ? "clicked" : ""; }};
    } else if (kind == "check box") {
      auto& box = AddWidget<TZanCheckBox>("W_C", "W", {10, 10, 100, 30});
      probe = {&box, {50, 20}, {50, 20}, [&box] { return box.Checked() ? "ticked" : ""; }};
    } else if (kind == "radio button") {
      auto& radio = AddWidget<TZanRadioButton>("W_R", "W", {10, 10, 100, 30});
      probe = {&radio, {50, 20}, {50, 20}, [&radio] { return radio.Checked() ? "checked" : ""; }};
    } else if (kind == "slider's thumb") {
      // Position 5 of 0 to 10 puts the thumb over 100 to 120.
      auto& slider = AddWidget<TZanSlider>("W_S", "W", {10, 10, 200, 20});
      slider.SetPicture("Track");
      slider.BarPicture = "Thumb";
      slider.SetUpPicture("Up");
      slider.SetDownPicture("Down");
      slider.SetMax(10);
      slider.Step = 1;
      slider.SetPosition(5);
      // The press at 110 lands on the thumb; the drag to 190 must move its position away from 5.
      probe = {&slider, {110, 20}, {190, 20},
               [&slider] { return slider.Position() != 5 ? "dragged to " + std::to_string(slider.Position()) : ""; }};
    } else {
      // The head line spans the window's top 30 pixels, so a press at 100,10 grabs it and the drag
      // to 150,60 moves the window.
      EXPECT_TRUE(window.SetHeadLineText("0;0;600;30;"));
      probe = {&window, {100, 10}, {150, 60}, [&window] { return window.Left() != 0 ? "moved" : ""; }};
    }
    Resolve();
    engine.ShowModal("W");
    return probe;
  }
  int clicks = 0;
};

// A button kept the press whose release went elsewhere: Escape closed its window with the
// button held, and a release over it long after, the window shown again, clicked it. Whatever
// comes between a press and its release (the window closed or covered, the control hidden or
// greyed, another press) lets go of it, and the release does nothing.
TEST_F(GestureTest, APressLetGoOfBeforeItsReleaseActsOnNothing) {
  handlers.Add("Clicked", [this] { ++clicks; });
  struct Between {
    const char* Name;
    std::function<void(TZanInterfaceEngine&, TZanInterfaceObject&)> Do;
  };
  // Each entry runs between the press and the drag; only "nothing" leaves the gesture whole.
  const Between betweens[] = {
      {"nothing", [](TZanInterfaceEngine&, TZanInterfaceObject&) {}},
      {"its window closed and shown again",
       [](TZanInterfaceEngine& e, TZanInterfaceObject&) { e.HideModal("W"), e.ShowModal("W"); }},
      {"its window covered and uncovered",
       [](TZanInterfaceEngine& e, TZanInterfaceObject&) { e.ShowModal("V"), e.HideModal("V"); }},
      {"the control hidden and shown again",
       [](TZanInterfaceEngine&, TZanInterfaceObject& c) { c.SetVisible(false), c.SetVisible(true); }},
      {"the control greyed and enabled again",
       [](TZanInterfaceEngine&, TZanInterfaceObject& c) {
         if (auto* label = dynamic_cast<TZanLabel*>(&c)) label->SetEnabled(false), label->SetEnabled(true);
       }},
      {"a press elsewhere", [](TZanInterfaceEngine& e, TZanInterfaceObject&) {
         // 500,300 lies inside W but away from each control, which the probes place near W's
         // top-left corner.
         e.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 500, 300);
       }},
      {"a press the game kept from the widgets", [](TZanInterfaceEngine& e, TZanInterfaceObject&) { e.PressTakenElsewhere(); }},
  };
  for (const char* kind : {"button", "check box", "radio button", "slider's thumb", "window's head line"}) {
    for (const Between& between : betweens) {
      SCOPED_TRACE(std::string(kind) + ", " + between.Name);
      const TGestureProbe probe = Make(kind);
      // Only a label greys.
      const bool greys = std::string(between.Name).find("greyed") != std::string::npos;
      // For any other kind the greying step would do nothing and the gesture would still succeed,
      // so that case is skipped.
      if (greys && dynamic_cast<TZanLabel*>(probe.Control) == nullptr) continue;
      engine.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, probe.Press.X, probe.Press.Y);
      between.Do(engine, *probe.Control);
      // The drag and the release both go to To while the left button is held.
      engine.MouseMove({plat::ssLeft}, probe.To.X, probe.To.Y);
      engine.MouseUp(plat::TMouseButton::mbLeft, {}, probe.To.X, probe.To.Y);
      // Only an untouched gesture must have its effect.
      if (std::string(between.Name) == "nothing") {
        EXPECT_NE(probe.Done(), "");
      } else {
        EXPECT_EQ(probe.Done(), "");
      }
    }
  }
}

}  // namespace
