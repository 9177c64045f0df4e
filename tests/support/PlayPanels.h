// Play's panels over its screen, each caught half-way, and the checks that a screen change put
// every one of them away, or that a window over play put the hover labels away and held the words:
// the task list in its slide, the inventory hint up, the top caption's strip sliding in and the
// scene's caption label fading in with its end still to come. Shared by the tables of screen
// changes in the game's and the shell's tests. Header-only.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/ZanVariant.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Tick.h"

namespace play_panels {

inline const char* const Labels[] = {"WGame_ELTasks", "WGame_ELHint", "WGame_TFTopHint", "WGame_LTopHint",
                                     "WGame_Dialog1"};

inline std::string Widget(const TZanInterfaceEngine& ui, const char* name, const char* property) {
  return VarToStr(ui.GetObjectValue(name, property));
}

// Every panel shown and mid-way at now; the widgets are made when the interface lacks them.
inline void PutUp(TZanInterfaceEngine& ui, TGame& game, plat::Tick now) {
  for (const char* label : Labels) {
    if (ui.GetObjectByName(label) == nullptr) ui.AddObject(label, "", "TZanLabel");
    ui.SetObjectProperty(label, "Visible", "True");
  }
  ui.SetObjectProperty("WGame_ELTasks", "Left", "-150");
  game.TaskListHideStart = now;
  game.PanelHoverSlot = 0;
  game.TopHintShownAt = now;
  game.TopHintSlideStart = now;
  game.TopHintDuration = 5000;
  ui.SetObjectProperty("WGame_TFTopHint", "Top", "-20");
  game.CaptionLabel = ui.GetObjectIndexByName("WGame_Dialog1");
  game.CaptionShownAt = now;
  game.HintBubbleEnd = now + 4000;
  ui.SetObjectProperty("WGame_Dialog1", "Alpha", "120");
}

// The task list and the inventory hint not up nor half-way, nothing left running to bring them
// back; the strip and the scene's caption off the screen.
inline void ExpectHoverLabelsAndWordsGone(const TZanInterfaceEngine& ui, const TGame& game) {
  EXPECT_EQ(Widget(ui, "WGame_ELTasks", "Visible"), "False");
  EXPECT_EQ(Widget(ui, "WGame_ELTasks", "Left"), "-400");
  EXPECT_FALSE(game.TaskListHideStart.IsSet() || game.TaskListShowStart.IsSet() || game.TaskListHoverStart.IsSet());
  EXPECT_EQ(Widget(ui, "WGame_ELHint", "Visible"), "False");
  EXPECT_EQ(game.PanelHoverSlot, -1);
  EXPECT_FALSE(game.PanelHoverStart.IsSet());
  EXPECT_EQ(Widget(ui, "WGame_TFTopHint", "Visible"), "False") << "the top caption's strip";
  EXPECT_EQ(Widget(ui, "WGame_LTopHint", "Visible"), "False");
  EXPECT_EQ(Widget(ui, "WGame_Dialog1", "Visible"), "False") << "the scene's caption";
}

// None left up or half-way, and no time left running that would bring one back: play's screen
// was replaced.
inline void ExpectPutAway(const TZanInterfaceEngine& ui, const TGame& game) {
  ExpectHoverLabelsAndWordsGone(ui, game);
  EXPECT_FALSE(game.TopHintShownAt.IsSet() || game.TopHintSlideStart.IsSet());
  EXPECT_FALSE(game.CaptionShownAt.IsSet() || game.HintBubbleEnd.IsSet());
  EXPECT_FALSE(game.WordsHeldAt.IsSet());
}

// The same, but the words PutUp showed at now held with their times as they stood, to show
// again once play is on top: a window lies over play and hands it back.
inline void ExpectHeld(const TZanInterfaceEngine& ui, const TGame& game, plat::Tick now) {
  ExpectHoverLabelsAndWordsGone(ui, game);
  EXPECT_EQ(game.WordsHeldAt, plat::DueTick(now));
  EXPECT_TRUE(game.StripHeld && game.SceneCaptionHeld);
  EXPECT_EQ(game.TopHintShownAt, plat::DueTick(now));
  EXPECT_EQ(game.TopHintSlideStart, plat::DueTick(now));
  EXPECT_EQ(game.CaptionShownAt, plat::DueTick(now));
  EXPECT_EQ(game.HintBubbleEnd, plat::DueTick(now + 4000));
}

}  // namespace play_panels
