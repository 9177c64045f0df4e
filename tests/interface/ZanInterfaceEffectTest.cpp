/*
 * Tests the effect widget and the script widget that starts and stops effect widgets by name. The
 * fixture builds a visible form holding two effect widgets with AutoRun off and one script widget.
 * Each test drives time only through the form's TickObjects and checks the graphic calls the fake
 * records. graphic->EffectFinished supplies, in order, the answer each successive update of a
 * named effect gives. SetScript parses a script into steps that point at effect widgets; later
 * ticks run each step once its delay since the script's start has passed.
 */
#include "interface/ZanInterfaceEffect.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/MemoryStream.h"
#include "core/ZanLogEngine.h"
#include "interface/InterfaceFixture.h"
#include "interface/ZanFigure.h"
#include "interface/ZanMoving.h"

namespace {

// Effect widgets "E1" and "E2" at (10, 20) of a visible form at (100, 50), and a script beside them.
class TZanInterfaceEffectTest : public InterfaceTest {
protected:
  TZanInterfaceEffectTest() {
    // The form sits at (100, 50), so an effect at (10, 20) of it is drawn at (110, 70), as the
    // draw checks below expect.
    form = &AddForm("F", 100, 50, 600, 400);
    form->SetVisible(true);
    for (const char* name : {"E1", "E2"}) {
      auto& effect = AddWidget<TZanInterfaceEffect>(name, "F", {10, 20, 50, 50});
      // The graphic effect names "FxE1" and "FxE2" differ from the widget names, so a recorded
      // call shows the effect name and a step shows the widget name.
      effect.ZanEffectName = std::string("Fx") + name;
      // With AutoRun off, no tick starts an effect until a test sets Run or AutoRun.
      effect.AutoRun = false;
    }
    script = &AddWidget<TZanInterfaceEffectScript>("S", "F", {0, 0, 10, 10});
    Resolve();
  }

  TZanInterfaceEffect& Effect(const std::string& name) {
    // The cast is unchecked, so this is only called with "E1" or "E2".
    return static_cast<TZanInterfaceEffect&>(*engine.GetObjectByName(name));
  }

  // "delay action name" of each step.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const auto& step : script->Steps()) {
      // One string per step, e.g. "1500 StopEff E1", so a parse can be compared as a plain list.
      steps.push_back(std::to_string(step.Delay) + " " + step.Action + " " + step.Effect->Name());
    }
    return steps;
  }

  TZanForm* form = nullptr;
  TZanInterfaceEffectScript* script = nullptr;
};

TEST_F(TZanInterfaceEffectTest, AnAutoRunEffectRestartsEachTimeItFinishes) {
  TZanInterfaceEffect& effect = Effect("E1");
  effect.AutoRun = true;
  // The answers follow the updates in order: not finished, finished, not finished. The restarts
  // recorded at 1000 and 1200 show an AutoRun effect starting again on the tick after it finished.
  graphic->EffectFinished["FxE1"] = {false, true, false};
  for (uint32_t t : {1000, 1100, 1200}) form->TickObjects(plat::Tick(t));
  EXPECT_EQ(graphic->CallsStartingWith("ReStartEffect"),
            (std::vector<std::string>{"ReStartEffect FxE1 1000", "ReStartEffect FxE1 1200"}));
  graphic->Calls.clear();
  effect.Draw("");
  // Drawn at the form's (100, 50) plus the widget's (10, 20).
  EXPECT_EQ(graphic->Calls, std::vector<std::string>{"DrawEffect FxE1 110 70"});
  // Hidden, it is neither updated nor drawn by its form.
  effect.SetVisible(false);
  graphic->Calls.clear();
  form->TickObjects(plat::Tick(1300));
  form->DrawChildren("");
  EXPECT_TRUE(graphic->Calls.empty());
}

TEST_F(TZanInterfaceEffectTest, RunPlaysAnEffectOnceAndClearingItStopsTheDrawingAtOnce) {
  TZanInterfaceEffect& effect = Effect("E1");
  form->TickObjects(plat::Tick(1000));
  // Neither Run nor AutoRun is set, so the tick leaves it unstarted.
  EXPECT_FALSE(effect.Started);
  effect.SetRun(true);
  // Trace: 1000 restarts it, 1100 updates (not finished), 1200 updates (finished) and clears Run,
  // 1300 makes no call, giving one restart and two updates.
  graphic->EffectFinished["FxE1"] = {false, true};
  for (uint32_t t : {1000, 1100, 1200, 1300}) form->TickObjects(plat::Tick(t));
  EXPECT_EQ(graphic->CallsStartingWith("ReStartEffect").size(), 1u);
  EXPECT_EQ(graphic->CallsStartingWith("UpdateEffect").size(), 2u);
  EXPECT_FALSE(effect.Run());
  // A single "not finished" answer keeps the effect started after this run.
  graphic->EffectFinished["FxE1"] = {false};
  effect.SetRun(true);
  form->TickObjects(plat::Tick(2000));
  ASSERT_TRUE(effect.Started);
  graphic->Calls.clear();
  // Clearing Run stops the drawing on this same call, before any tick.
  effect.SetRun(false);
  effect.Draw("");
  EXPECT_TRUE(graphic->Calls.empty());
  // The form's hide clears the started flag too.
  effect.SetRun(true);
  form->TickObjects(plat::Tick(3000));
  form->SetVisible(false);
  EXPECT_FALSE(effect.Started);
}

TEST_F(TZanInterfaceEffectTest, ScriptStepsNameEffectWidgets) {
  AddWidget<TZanFigure>("Fig", "F", {0, 0, 1, 1});
  struct Case {
    const char* script;
    std::vector<std::string> steps;
    int32_t errors;
  };
  const Case cases[] = {
      {"0:RunEff=\"E1\";1500:StopEff=\"E1\";", {"0 RunEff E1", "1500 StopEff E1"}, 0},
      {"0:RunEff=\"E1\";10:RunEff=\"Nope\";20:StopEff=\"E2\"", {"0 RunEff E1", "20 StopEff E2"}, 1},
      // Only effect widgets are driven.
      {"0:RunEff=\"Fig\";5:RunEff=\"E2\";", {"5 RunEff E2"}, 1},
      // Without a separator the next delay loses its first digit.
      {"0:RunEff=\"E1\"1500:StopEff=\"E1\"", {"0 RunEff E1", "500 StopEff E1"}, 0},
      // A step that cannot be read ends the script; the position only moves on.
      {"0:RunEff=\"E1\";5:StopEff;", {"0 RunEff E1"}, 1},
      {"x:RunEff=\"E1\";", {}, 1},
      {"0:RunEff=\"E1", {}, 0},
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The log keeps counting across cases, so only the errors added by this case are compared.
    const int32_t before = log.Log().ErrorsCount;
    // Each SetScript replaces the previous steps; a case that fails reading keeps the steps read
    // before the failure.
    script->SetScript(c.script);
    EXPECT_EQ(Steps(), c.steps);
    EXPECT_EQ(log.Log().ErrorsCount - before, c.errors);
  }
  EXPECT_TRUE(log.Contains("[TZanInterfaceEffectScript.SetScript] - Effect: \"Nope\" not found!"));
}

TEST_F(TZanInterfaceEffectTest, AScriptRunsItsStepsByTheTimeSinceItStarted) {
  TZanInterfaceEffect& e1 = Effect("E1");
  TZanInterfaceEffect& e2 = Effect("E2");
  script->AutoRun = false;
  script->SetScript("0:RunEff=\"E1\";100:RunEff=\"E2\";300:StopEff=\"E1\";");
  form->TickObjects(plat::Tick(1000));
  EXPECT_FALSE(script->Started());
  script->SetRun(true);
  // The script's start is the first tick after SetRun, 5000; step delays of 0, 100 and 300 count
  // from it.
  form->TickObjects(plat::Tick(5000));
  EXPECT_TRUE(e1.Run());
  EXPECT_FALSE(e2.Run());
  form->TickObjects(plat::Tick(5100));
  EXPECT_TRUE(e2.Run());
  form->TickObjects(plat::Tick(5300));
  EXPECT_FALSE(e1.Run());
  // Stopped and run again, it starts from the beginning.
  script->SetRun(false);
  e2.SetRun(false);
  // Run again, the script takes 9000 as its new start, so step 0 runs E1 at once and E2 waits
  // until 9100.
  script->SetRun(true);
  form->TickObjects(plat::Tick(9000));
  EXPECT_TRUE(e1.Run());
  EXPECT_FALSE(e2.Run());
  // Hiding the form gives the effects back their settings and starts afresh after the show.
  form->SetVisible(false);
  EXPECT_FALSE(script->Started());
  EXPECT_FALSE(e1.Run());
  form->SetVisible(true);
  form->TickObjects(plat::Tick(20000));
  // 20099 is 99 after the new start at 20000, so the step at 100 has not yet run E2.
  form->TickObjects(plat::Tick(20099));
  EXPECT_FALSE(e2.Run());
}

TEST_F(TZanInterfaceEffectTest, AScriptStartedOnAnyTickRunsEachStepOnItsDelay) {
  TZanInterfaceEffect& e1 = Effect("E1");
  TZanInterfaceEffect& e2 = Effect("E2");
  script->AutoRun = false;
  script->SetScript("0:RunEff=\"E1\";100:RunEff=\"E2\";300:StopEff=\"E1\";");
  // The last two cross the wrap between the steps.
  for (const uint32_t start : {5000u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu - 150}) {
    SCOPED_TRACE(start);
    // Everything is stopped before each start, so each pass begins with both effects off and the
    // script unstarted.
    script->SetRun(false);
    e1.SetRun(false);
    e2.SetRun(false);
    script->SetRun(true);
    const plat::Tick at(start);
    form->TickObjects(at);
    EXPECT_TRUE(e1.Run());
    form->TickObjects(at + 99);
    EXPECT_FALSE(e2.Run());
    form->TickObjects(at + 100);
    EXPECT_TRUE(e2.Run());
    form->TickObjects(at + 299);
    EXPECT_TRUE(e1.Run());
    form->TickObjects(at + 300);
    EXPECT_FALSE(e1.Run());
  }
}

TEST_F(TZanInterfaceEffectTest, AReplayingScriptStartsAgainOnceEveryEffectHasFinished) {
  TZanInterfaceEffect& e1 = Effect("E1");
  script->Replay = true;
  script->SetScript("0:RunEff=\"E1\";");
  graphic->EffectFinished["FxE1"] = {false, true, false};
  form->TickObjects(plat::Tick(1000));  // the script runs E1
  form->TickObjects(plat::Tick(1100));  // E1 starts
  form->TickObjects(plat::Tick(1200));  // E1 finishes, and with it every step: the script ends
  EXPECT_FALSE(e1.Run());
  EXPECT_FALSE(script->Started());
  // The tick after the script ended starts it again, and its step 0 runs E1 once more.
  form->TickObjects(plat::Tick(1300));
  EXPECT_TRUE(script->Started());
  EXPECT_TRUE(e1.Run());
}

TEST_F(TZanInterfaceEffectTest, AFreedEffectLeavesTheScript) {
  script->SetScript("0:RunEff=\"E1\";0:RunEff=\"E2\";");
  // Deleting a widget also removes every step of any script that points at it.
  engine.DeleteObjectByName("E1");
  EXPECT_EQ(Steps(), std::vector<std::string>{"0 RunEff E2"});
  form->TickObjects(plat::Tick(1000));
  EXPECT_TRUE(Effect("E2").Run());
}

using TZanInterfaceEffectLoadTest = InterfaceTest;

// The property pass of loading runs once every object exists, so a script may name effects
// that stand after it in the file.
TEST_F(TZanInterfaceEffectLoadTest, AnInterfaceFileMakesTheWidgetsAndTheScriptFindsItsEffects) {
  // Wraps the given property elements in an object element with its class, name and parent F.
  const auto object = [](const std::string& cls, const std::string& name, const std::string& properties) {
    return "<o c=\"" + cls + "\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">F</p>" + properties + "</o>";
  };
  // The script S stands before its effect E in the stream, so its step can point at E only if the
  // script's properties are read after every object exists.
  TMemoryStream stream(
      "<ZanInterface><o c=\"TZanForm\"><p n=\"Name\">F</p><p n=\"ParentName\">None</p></o>" +
      object("TZanInterfaceEffectScript", "S",
             "<p n=\"Script\">0:RunEff=\"E\";500:StopEff=\"E\";</p><p n=\"Replay\">True</p>") +
      object("TZanInterfaceEffect", "E", "<p n=\"ZanEffectName\">Sparks</p><p n=\"AutoRun\">False</p>") +
      object("TZanMoving", "M", "<p n=\"Picture\">Bird:2:4:8:0:100:500;</p>") +
      object("TZanFigure", "G", "<p n=\"FigureType\">fRectangle</p><p n=\"Fill\">True</p>") +
      object("TZanRichLabel", "R", "<p n=\"LinkColor\">$FF</p>") +
      object("TZanHint", "H", "<p n=\"ShowTime\">1500</p>") +
      object("TZanEffectLabel", "L", "<p n=\"PictureOutputMode\">omEffect</p>") + "</ZanInterface>");
  ASSERT_TRUE(engine.LoadFromStream(stream));
  const auto& script = static_cast<const TZanInterfaceEffectScript&>(*engine.GetObjectByName("S"));
  ASSERT_EQ(script.Steps().size(), 2u);
  // Step 1 is the StopEff step at 500, pointing at the E loaded after S.
  EXPECT_EQ(script.Steps()[1].Effect, engine.GetObjectByName("E"));
  EXPECT_TRUE(script.Replay);
  EXPECT_EQ(static_cast<const TZanMoving&>(*engine.GetObjectByName("M")).Pics().size(), 1u);
  // The LinkColor given as "$FF" reads back in decimal as "255".
  for (const auto& [name, prop, value] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"G", "FigureType", "fRectangle"}, {"R", "LinkColor", "255"}, {"H", "ShowTime", "1500"},
           {"L", "PictureOutputMode", "omEffect"}, {"E", "AutoRun", "False"}}) {
    EXPECT_EQ(VarToStr(engine.GetObjectValue(name, prop)), value) << name;
  }
}

}  // namespace
