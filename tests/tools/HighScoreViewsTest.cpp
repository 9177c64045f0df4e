// The high-score window of the content the build generated, pressed as a player presses it with
// the score service out of reach: after every press the window shows one view, the local table
// or the world one, with that view's own row, and no notice but the world view's own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "interface/ZanSliderBase.h"
#include "shell/ZanGameEngine.h"
#include "support/ShellHarness.h"
#include "support/WalkChecks.h"

namespace {

constexpr int32_t ScanEscape = 41;

ShellHarnessOptions GameOptions() {
  ShellHarnessOptions options;
  options.ProgramFolder = GLOAM_GAME_FOLDER "/";
  return options;
}

enum class View { Local, World, Closed };

const char* ViewName(View view) { return view == View::Local ? "local" : view == View::World ? "world" : "closed"; }

class HighScoreViews : public ::testing::Test {
protected:
  // A player named at the first prompt, and the run's first second over.
  void SetUp() override {
    Shell.Focus();
    for (int32_t frame = 0; frame < 600 && Widgets().TopModalName() != "WYourName"; ++frame) Shell.Frames(1);
    ASSERT_EQ(Widgets().TopModalName(), "WYourName");
    Widgets().SetObjectProperty("WYourName_EYourName", "Caption", "Ada");
    ASSERT_TRUE(Shell.Engine().CallHandler("WYourName_BOk_MouseUp"));
    Shell.Frames(70);
  }

  TZanInterfaceEngine& Widgets() { return *Shell.Engine().InterfaceEngine; }
  const TZanInterfaceObject* Widget(const std::string& name) {
    return dynamic_cast<const TZanInterfaceObject*>(Widgets().GetObjectByName(name));
  }
  bool Shown(const std::string& name) { return VarToStr(Widgets().GetObjectValue(name, "Visible")) == "True"; }
  // The world scores asked for with no score service: the notice that it cannot be reached
  // stands over the table.
  void ShowTheWorldScoresOffline() {
    Press("WTitle_BHighScores");
    Press("WHighScores_TFLocal_BViewGlobal");
    ASSERT_TRUE(Shown("WHighScores_TFBadConnect"));
    ASSERT_NE(ScrollThumb(), nullptr);
  }
  const TZanSliderBase* ScrollThumb() { return dynamic_cast<const TZanSliderBase*>(Widget("WHighScores_SScroll")); }

  // Shown on the screen: itself and every frame around it up to its window.
  static bool OnScreen(const TZanInterfaceObject& widget) {
    for (const TZanInterfaceObject* at = &widget; at != nullptr; at = at->ParentForm())
      if (!at->Visible()) return false;
    return true;
  }
  // The controls of the score window on screen that take input and overlap.
  std::vector<std::string> OverlappingControls() {
    return WalkChecks::Overlaps(*dynamic_cast<const TZanForm*>(Widgets().GetObjectByName("WHighScores")));
  }

  void Press(const std::string& name) {
    const TZanInterfaceObject* widget = Widget(name);
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(OnScreen(*widget)) << name << " is not on the screen";
    const int32_t x = widget->AbsLeft() + widget->Width() / 2, y = widget->AbsTop() + widget->Height() / 2;
    Shell.Move(x, y);
    Shell.Click(x, y);
  }

  // What the player sees after a press: the window on top, the view, and whether the notice of
  // the world view is up.
  void ExpectSeen(View view, bool notice, const std::string& over = "") {
    if (view == View::Closed) {
      EXPECT_EQ(Widgets().TopModalName(), "WTitle");
      return;
    }
    EXPECT_EQ(Widgets().TopModalName(), over.empty() ? "WHighScores" : over);
    EXPECT_EQ(Shown("WHighScores_TFLocal"), view == View::Local) << "the local row";
    EXPECT_EQ(Shown("WHighScores_TFGlobal"), view == View::World) << "the world row";
    EXPECT_EQ(Shown("WHighScores_TFBadConnect"), notice) << "the notice";
    EXPECT_FALSE(Shown("WHighScores_TFTryConnect")) << "the connecting notice";
    EXPECT_EQ(OverlappingControls(), std::vector<std::string>{});
  }

  ShellHarness Shell{GameOptions()};
};

struct Step {
  const char* Action;  // a widget pressed, "Escape", or a handler the hidden Find me runs
  View After;
  bool Notice;
};

// Sent from the world view without a connection, the world and the local rows lay over each
// other under the notice; leaving the world view by its own Local button left its notice over
// the local table.
TEST_F(HighScoreViews, EveryPressLeavesOneViewItsRowAndOnlyItsOwnNotice) {
  const char* World = "WHighScores_TFLocal_BViewGlobal";
  const char* Local = "WHighScores_TFGlobal_BViewLocal";
  const char* Back = "WHighScores_TFBadConnect_BViewLocal";
  const char* SubmitLocal = "WHighScores_TFLocal_BSubmit";
  const char* SubmitWorld = "WHighScores_TFGlobal_BSubmit";
  const char* Send = "WPlayerComments_BOk";
  const char* Cancel = "WPlayerComments_BCancel";
  const char* FindMe = "WHighScores_TFGlobal_BFindMe_MouseUp";
  const struct {
    const char* Name;
    std::vector<Step> Steps;
  } walks[] = {
      {"world, submit, send, back", {{World, View::World, true}, {SubmitWorld, View::World, true}, {Send, View::World, true},
                                     {Back, View::Local, false}}},
      {"world, local", {{World, View::World, true}, {Local, View::Local, false}, {World, View::World, true}}},
      {"local submit, cancel", {{SubmitLocal, View::Local, false}, {Cancel, View::Local, false}}},
      {"local submit, send, escape twice", {{SubmitLocal, View::Local, false}, {Send, View::World, true},
                                            {"Escape", View::Local, false}, {"Escape", View::Closed, false}}},
      {"world submit, cancel, local", {{World, View::World, true}, {SubmitWorld, View::World, true},
                                       {Cancel, View::World, true}, {Local, View::Local, false}}},
      {"world, periods, tables, find me", {{World, View::World, true}, {"WHighScores_TFGlobal_RBThisWeek", View::World, true},
                                           {"WHighScores_BRight", View::World, true}, {FindMe, View::World, true},
                                           {Back, View::Local, false}, {"WHighScores_BLeft", View::Local, false}}},
      {"world, send, OK, reopened", {{World, View::World, true}, {SubmitWorld, View::World, true}, {Send, View::World, true},
                                     {"WHighScores_BOk", View::Closed, false}, {"WTitle_BHighScores", View::Local, false}}},
  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.Name);
    Widgets().HideModalList();
    Widgets().ShowModal("WTitle");
    Game->State = game_state::Title;
    Press("WTitle_BHighScores");
    ExpectSeen(View::Local, false);
    for (const Step& step : walk.Steps) {
      SCOPED_TRACE(std::string(step.Action) + " to the " + ViewName(step.After) + " view");
      const std::string action = step.Action;
      if (action == "Escape") {
        Shell.Key(ScanEscape);
      } else if (action.ends_with("_MouseUp")) {
        ASSERT_TRUE(Shell.Engine().CallHandler(action));
      } else {
        Press(action);
      }
      // The comment window stands over the view it was opened from.
      ExpectSeen(step.After, step.Notice, action == SubmitLocal || action == SubmitWorld ? "WPlayerComments" : "");
    }
  }
}

// A press on the notice that the score service cannot be reached, on its words or its panel, went
// on through it to the table under it: the row there was taken and the table's scroll thumb
// moved. The connecting notice, built the same way, let presses through alike.
TEST_F(HighScoreViews, APressOnANoticeLeavesTheTableUnderItAsItWas) {
  ASSERT_NO_FATAL_FAILURE(ShowTheWorldScoresOffline());
  const TZanGrid& table = *Shell.Engine().HighScoreGrid;
  const TZanSliderBase* thumb = ScrollThumb();
  const auto pressAt = [&](TPoint at) {
    Shell.Move(at.X, at.Y);
    Shell.Click(at.X, at.Y);
  };
  const auto middleOf = [&](const std::string& name) {
    const TZanInterfaceObject& widget = *Widget(name);
    return TPoint{widget.AbsLeft() + widget.Width() / 2, widget.AbsTop() + widget.Height() / 2};
  };
  const TZanInterfaceObject& notice = *Widget("WHighScores_TFBadConnect");
  const struct {
    const char* Name;
    const char* Shown;  // the notice shown, the other hidden
    TPoint At;
  } presses[] = {
      {"the notice's words", "WHighScores_TFBadConnect", middleOf("WHighScores_TFBadConnect_LText")},
      {"the notice's panel", "WHighScores_TFBadConnect", {notice.AbsLeft() + 8, notice.AbsTop() + notice.Height() - 8}},
      {"the connecting notice", "WHighScores_TFTryConnect", middleOf("WHighScores_TFTryConnect_LText")},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.Name);
    Widgets().SetObjectProperty("WHighScores_TFBadConnect", "Visible", press.Shown == notice.Name() ? "True" : "False");
    Widgets().SetObjectProperty("WHighScores_TFTryConnect", "Visible", press.Shown == notice.Name() ? "False" : "True");
    const int32_t row = table.Position(), thumbAt = thumb->Position();
    pressAt(press.At);
    EXPECT_EQ(table.Position(), row);
    EXPECT_EQ(thumb->Position(), thumbAt);
    EXPECT_TRUE(Shown(press.Shown));
  }
  // Beside the notice the table is pressed as ever: the last row shown is taken.
  Widgets().SetObjectProperty("WHighScores_TFTryConnect", "Visible", "False");
  const int32_t lastRowY = table.AbsTop() + table.Height() - table.BorderWidth - table.RowsHeight / 2;
  pressAt({table.AbsLeft() + 100, lastRowY});
  EXPECT_EQ(table.Position(), table.VisibleRows() - 1);
}

// A double click on the notice's Back hid the notice with its first click, and its second press
// took the row of the table under it and moved the scroll thumb.
TEST_F(HighScoreViews, ADoubleClickOnTheNoticesBackLeavesTheTableUnderItAsItWas) {
  ASSERT_NO_FATAL_FAILURE(ShowTheWorldScoresOffline());
  const TZanGrid& table = *Shell.Engine().HighScoreGrid;
  const TZanSliderBase* thumb = ScrollThumb();
  const int32_t row = table.Position(), thumbAt = thumb->Position();
  const TZanInterfaceObject& back = *Widget("WHighScores_TFBadConnect_BViewLocal");
  const int32_t x = back.AbsLeft() + back.Width() / 2, y = back.AbsTop() + back.Height() / 2;
  ASSERT_TRUE(table.Contains(x, y));
  Shell.Move(x, y);
  Shell.Click(x, y);
  Shell.Frames(6);
  Shell.SecondClick(x, y);
  ExpectSeen(View::Local, false);
  EXPECT_EQ(table.Position(), row);
  EXPECT_EQ(thumb->Position(), thumbAt);
}

// The world row offered the submission as "Share yours:" where the local row said "Share your
// score:": one offer in two wordings.
TEST_F(HighScoreViews, BothRowsOfferTheSubmissionInOneCaption) {
  const std::string local = VarToStr(Widgets().GetObjectValue("WHighScores_TFLocal_Label15", "Caption"));
  EXPECT_FALSE(local.empty());
  EXPECT_EQ(VarToStr(Widgets().GetObjectValue("WHighScores_TFGlobal_Label3", "Caption")), local);
  EXPECT_EQ(VarToStr(Widgets().GetObjectValue("WHighScores_TFGlobal_BSubmit", "Caption")),
            VarToStr(Widgets().GetObjectValue("WHighScores_TFLocal_BSubmit", "Caption")));
}

}  // namespace
