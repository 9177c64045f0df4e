/*
 * Tests how the engine reacts to the window gaining and losing the focus, to Alt+Enter
 * display-mode switches, to failed display modes and to close messages, all driven through
 * ShellHarness, which injects the events and owns the tick clock. Each test builds its own
 * harness, calls Focus first so the engine goes through its first activation, then moves the clock
 * and injects events. Results are read from engine fields, from the harness log, and from whether
 * the application holds an idle handler, which these tests treat as the sign that frames are
 * running. Several cases put ticks next to the 32-bit wrap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/EventInjection.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/ShellHarness.h"

namespace {

// Sent with plat::InjectAlt, this is the Alt+Enter that switches between windowed and full-screen
// mode.
constexpr int32_t ScanReturn = 40;

// Counts only log lines equal to the whole text, so a test can show that an event was logged
// exactly once and not just at some point.
size_t CountInLog(const ShellHarness& shell, const std::string& text) {
  const std::vector<std::string> log = shell.Log();
  return size_t(std::count(log.begin(), log.end(), text));
}

ShellHarnessOptions FullScreenOptions() {
  ShellHarnessOptions options;
  options.FullScreen = true;
  return options;
}

}  // namespace

// A release before any focus must still start the game, but the display and the frame loop wait
// for the first focus.
TEST(ShellActivation, TheFirstFocusRunsTheGameOnceEvenAfterAnEarlyRelease) {
  ShellHarness shell;
  TZanGameEngine& engine = shell.Engine();
  // A release before the window ever had the focus: the game must still start.
  shell.Release(10, 10);
  EXPECT_TRUE(engine.RunGameStarted);
  EXPECT_EQ(engine.SurfaceEngine->DisplayDevice(), nullptr);
  EXPECT_FALSE(engine.Application->HasIdleHandler());

  shell.Focus();
  ASSERT_NE(engine.SurfaceEngine->DisplayDevice(), nullptr);
  EXPECT_TRUE(engine.Application->HasIdleHandler());
  EXPECT_TRUE(shell.LogContains("TZanSurfaceEngine.InitDirectDraw for windowed mode - Done"));
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.FormActivate - Done"));
  // RunStartTime is stamped with the tick of that first focus, not the tick of the earlier
  // release.
  EXPECT_EQ(RunStartTime, plat::Tick(shell.Clock().TickMs()));
  EXPECT_EQ(engine.SurfaceEngine->GetSurfaceIndexByName("BackGroundProc"), -1);
  EXPECT_EQ(LoadingWindowName, "WLoading");
  EXPECT_EQ(engine.InterfaceEngine->GetObjectValue("WLoading_PBLoading", "Visible"), TZanVariant(std::string("False")));
  const uint32_t first = shell.Clock().TickMs();
  shell.Frames(2);
  // Each harness frame moves the frame time on by FrameMs, so two frames put it 2 * FrameMs past
  // the first focus.
  EXPECT_EQ(engine.PrevFrameTime.Ms(), first + 2 * ShellHarness::FrameMs);

  // Later activations only post theirs.
  shell.Clock().Advance(600);
  shell.Blur();
  shell.Clock().Advance(900);
  shell.Focus();
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.AppActivate - Done"));
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.DeAppActivate - Done"));
  // After a blur and a second focus, "Run" and FormActivate still appear once each; the second
  // focus is logged only as AppActivate.
  EXPECT_EQ(CountInLog(shell, "Run"), 1u);
  EXPECT_EQ(CountInLog(shell, "TZanGameEngine.FormActivate - Done"), 1u);
}

TEST(ShellActivation, RepeatsWithinTheirTimesAreDropped) {
  ShellHarness shell;
  TZanGameEngine& engine = shell.Engine();
  shell.Focus();
  const uint32_t start = shell.Clock().TickMs();
  struct Step {
    uint32_t At;  // ms after the first activation
    bool Focus;
    bool Acts;
  };
  const Step steps[] = {
      {499, false, false},   // a window ignores a deactivation within 500 ms of an activation
      {500, false, true},    //
      {600, true, true},     // 100 ms after the deactivation but 600 after the activation
      {650, true, false},    // 50 after the activation and 150 after the deactivation
      {1200, false, true},   //
      {2050, true, true},    // 850 after the deactivation
      {2100, true, true},    // 50 after that activation, but 900 after the deactivation
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.At);
    shell.Clock().SetTick(start + step.At);
    // The stamps are saved before the event so that a dropped event can be checked as leaving its
    // stamp unchanged.
    const plat::DueTick activated = engine.LastActivateTime;
    const plat::DueTick deactivated = engine.LastDeactivateTime;
    const plat::DueTick now = plat::Tick(start + step.At);
    if (step.Focus) {
      shell.Focus();
      EXPECT_EQ(engine.LastActivateTime, step.Acts ? now : activated);
      // A focus that acts must leave frames running; a dropped focus puts no demand on the idle
      // handler.
      EXPECT_TRUE(engine.Application->HasIdleHandler() || !step.Acts);
    } else {
      shell.Blur();
      EXPECT_EQ(engine.LastDeactivateTime, step.Acts ? now : deactivated);
      // Example: a blur at 499 ms, 499 ms after the activation at 0, is dropped, keeps the old
      // stamp and keeps the idle handler; a blur at 500 ms acts and removes it.
      EXPECT_EQ(engine.Application->HasIdleHandler(), !step.Acts);
    }
  }
}

// An activation on the tick 0 read as none: the deactivation that comes with showing a window
// right after it was taken, and the game stopped under the window just shown.
TEST(ShellActivation, AnActivationOnTickZeroOrAcrossTheWrapHoldsRepeatsBackLikeAnyOther) {
  // Tick 0 must not read as "no activation", and adding 499 to 0xFFFFFFFF wraps to 498, which must
  // still count as 499 ms later.
  for (const uint32_t activated : {0u, 0xFFFFFFFFu, 0xFFFFFF00u, 0x20u}) {
    SCOPED_TRACE(activated);
    ShellHarness shell;
    TZanGameEngine& engine = shell.Engine();
    shell.Focus();
    shell.Clock().Advance(1000);
    // This blur comes 1000 ms after the first focus, so it acts, and the focus at the chosen tick
    // is a fresh activation.
    shell.Blur();
    shell.Clock().SetTick(activated);
    shell.Focus();
    ASSERT_TRUE(engine.Application->HasIdleHandler());
    shell.Clock().SetTick(activated + 499);
    shell.Blur();
    EXPECT_TRUE(engine.Application->HasIdleHandler()) << "a deactivation 499 ms after an activation";
    shell.Clock().SetTick(activated + 500);
    shell.Blur();
    EXPECT_FALSE(engine.Application->HasIdleHandler()) << "a deactivation 500 ms after an activation";
  }
}

TEST(ShellActivation, FullScreenHidesOnLossAndShowsAgainWithOneExtraActivation) {
  ShellHarness shell(FullScreenOptions());
  TZanGameEngine& engine = shell.Engine();
  shell.Focus();
  ASSERT_NE(engine.SurfaceEngine->DisplayDevice(), nullptr);
  EXPECT_TRUE(shell.LogContains("TZanSurfaceEngine.InitDirectDraw for full screen - Done"));
  EXPECT_EQ(engine.NeedShow, 1);

  // A blur only 10 ms after the activation still takes effect in full screen.
  shell.Clock().Advance(10);  // no 500 ms rule in full screen
  shell.Blur();
  EXPECT_FALSE(engine.Application->Visible());
  EXPECT_EQ(engine.NeedShow, 0);
  EXPECT_FALSE(engine.Application->HasIdleHandler());

  shell.Clock().Advance(801);
  shell.Focus();
  EXPECT_TRUE(engine.Application->Visible());
  EXPECT_TRUE(engine.Application->HasIdleHandler());
  EXPECT_EQ(engine.LastActivateTime, plat::DueTick(plat::Tick(shell.Clock().TickMs())));
  EXPECT_EQ(engine.NeedShow, 1);
  // The "NeedShow = 1" log line is counted once, so re-showing after the loss is logged only once.
  EXPECT_EQ(CountInLog(shell, "NeedShow = 1"), 1u);
  // Shown again, the window counts no further re-shows.
  shell.Clock().Advance(200);
  shell.Focus();
  EXPECT_EQ(engine.NeedShow, 1);
}

// The clock ran again when the focus came back under the options or the main-menu question over
// the pause, and stayed stopped for good when it came back with no window up (the splash
// screens), so that the next pause's resume moved every stamp by the time since then.
TEST(ShellActivation, ThePauseMenuAnywhereOnTheStackKeepsTheGamePausedAndFocusLossOpensIt) {
  ShellHarness shell;
  TZanGameEngine& engine = shell.Engine();
  shell.Focus();
  // These counters stand in for the pause-menu handlers, so each case shows which menu, if any,
  // the blur opened.
  int menus = 0, miniGameMenus = 0;
  shell.SetHandler("WGame_BMenu_MouseUp", [&] { ++menus; });
  shell.SetHandler("WMiniGame_BMenu_MouseUp", [&] { ++miniGameMenus; });
  // The forms are registered so that ShowModal can put them on the stack.
  for (const char* form : {"WGameMenu", "WGameMenuBonus", "WMiniGame", "WOptions", "WExitToMainMenu"})
    engine.InterfaceEngine->AddObject(form, "None", "TZanForm");
  struct Case {
    uint8_t State;
    std::vector<const char*> Stack;  // bottom first
    int Menus;
    int MiniGameMenus;
    bool Resumes;
  };
  const Case cases[] = {{game_state::GamePlay, {"WGameMenu"}, 1, 0, false},
                        {game_state::Menu, {"WGameMenu", "WOptions"}, 0, 0, false},
                        {game_state::Menu, {"WGameMenu", "WExitToMainMenu"}, 0, 0, false},
                        {game_state::MenuBonus, {"WGameMenuBonus", "WOptions"}, 0, 0, false},
                        {game_state::MiniGame, {"WMiniGame"}, 0, 1, true},
                        {game_state::MiniGame, {"WLoading"}, 0, 0, true},
                        {game_state::Title, {"WLoading"}, 0, 0, true},
                        {game_state::Title, {"WLoading", "WOptions"}, 0, 0, true},
                        {game_state::Splash, {}, 0, 0, true}};
  for (const Case& c : cases) {
    std::string stack;
    for (const char* form : c.Stack) stack += std::string(form) + " ";
    SCOPED_TRACE(stack + "in " + std::to_string(c.State));
    menus = miniGameMenus = 0;
    Game->State = c.State;
    Game->Paused = 0;
    // The modal stack is cleared so each case starts with only its own forms.
    engine.InterfaceEngine->HideModalList();
    for (const char* form : c.Stack) engine.InterfaceEngine->ShowModal(form);
    // Each blur comes 1000 ms after the previous focus, so the 500 ms rule never drops it.
    shell.Clock().Advance(1000);
    shell.Blur();
    EXPECT_EQ(menus, c.Menus);
    EXPECT_EQ(miniGameMenus, c.MiniGameMenus);
    // A blur pauses in every case; the cases differ only in which menu opens and whether the focus
    // resumes.
    EXPECT_EQ(Game->Paused, 1);
    shell.Clock().Advance(1000);
    shell.Focus();
    // Example: with WGameMenu under WOptions the game stays paused after the focus returns, while
    // with WLoading on top, or with no form in the splash state, it resumes.
    EXPECT_EQ(Game->Paused == 0, c.Resumes);
  }
}

// Alt+Enter in play opened the pause, into full screen and back, and so did the loss of the
// focus the switch itself brings: a switch the player asked for was taken as the player leaving.
TEST(ShellActivation, ASwitchOfDisplayModeInPlayPausesOnlyWhenTheFocusReallyWent) {
  struct Case {
    const char* name;
    uint8_t state;
    bool fromFullScreen;
    // After Alt+Enter: the focus lost (ms after the switch, or -1 never), regained (or -1).
    int32_t lostAt, regainedAt;
    bool pauses;
  };
  const Case cases[] = {
      {"into full screen, the focus lost and regained with it", game_state::GamePlay, false, 0, 48, false},
      {"back to a window, the focus lost and regained with it", game_state::GamePlay, true, 16, 32, false},
      {"into full screen, the focus untouched", game_state::GamePlay, false, -1, -1, false},
      {"into full screen, the focus lost with it and gone", game_state::GamePlay, false, 0, -1, true},
      {"back to a window, the focus lost with it and gone", game_state::GamePlay, true, 16, -1, true},
      {"into full screen, the focus lost once it settled", game_state::GamePlay, false, 800, -1, true},
      {"a mini-game into full screen, the focus untouched", game_state::MiniGame, false, -1, -1, false},
      {"a mini-game into full screen, the focus lost with it and gone", game_state::MiniGame, false, 0, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellHarnessOptions options;
    options.FullScreen = c.fromFullScreen;
    ShellHarness shell(options);
    TZanGameEngine& engine = shell.Engine();
    shell.Focus();
    int menus = 0;
    shell.SetHandler("WGame_BMenu_MouseUp", [&] { ++menus; });
    shell.SetHandler("WMiniGame_BMenu_MouseUp", [&] { ++menus; });
    // Empty tick handlers keep play and mini-game frames from doing any game work, so only the
    // focus logic can change Paused.
    shell.SetHandler("_TickTimer_GamePlay", [] {});
    shell.SetHandler("_TickTimer_MiniGame", [] {});
    engine.InterfaceEngine->AddObject("WMiniGame", "None", "TZanForm");
    engine.InterfaceEngine->HideModalList();
    // WMiniGame is on the stack so the mini-game case has the form its pause needs.
    engine.InterfaceEngine->ShowModal("WMiniGame");
    Game->State = c.state;
    // The 120 frames put the switch well after the first activation.
    shell.Frames(120);
    shell.KeyDown(ScanReturn, plat::InjectAlt);
    ASSERT_EQ(engine.FullScreenMode, !c.fromFullScreen);
    // Focus events fire only at offsets that are multiples of FrameMs; -1 never matches, so that
    // event never happens.
    for (int32_t at = 0; at <= 1600; at += int32_t(ShellHarness::FrameMs)) {
      if (at == c.lostAt) shell.Blur();
      if (at == c.regainedAt) shell.Focus();
      shell.Frames(1);
    }
    EXPECT_EQ(menus, c.pauses ? 1 : 0);
    EXPECT_EQ(Game->Paused, c.pauses ? 1 : 0);
    // A pause stops the frames by removing the idle handler; with no pause the frame loop keeps
    // running.
    EXPECT_EQ(engine.Application->HasIdleHandler(), !c.pauses) << "frames run";
  }
}

TEST(ShellActivation, NoDisplayInAnyModeEndsTheProgramWithItsCode) {
  ShellHarness shell;
  TZanGameEngine& engine = shell.Engine();
  std::vector<std::pair<bool, int32_t>> tried;
  // Refusing every mode records each depth the engine tries before it gives up.
  engine.DisplayModeAvailable = [&](bool fullScreen, int32_t bits) {
    tried.emplace_back(fullScreen, bits);
    return false;
  };
  shell.Focus();
  EXPECT_TRUE(engine.Terminated());
  EXPECT_TRUE(engine.Application->Terminated());
  EXPECT_EQ(engine.ExitCode(), ExitNoDisplay);
  EXPECT_EQ(engine.Application->ExitCode(), ExitNoDisplay);
  // Only windowed mode is tried, first at 32 bits and then at 16, before the program ends with
  // ExitNoDisplay.
  EXPECT_EQ(tried, (std::vector<std::pair<bool, int32_t>>{{false, 32}, {false, 16}}));
  EXPECT_TRUE(shell.LogContains("Error in init DirectX mode FullScreen=False"));
  // With no display, the game loop never logs its start.
  EXPECT_FALSE(shell.LogContains("Run"));
}

TEST(ShellActivation, AModeThatCannotOpenSendsTheWindowBack) {
  ShellHarness shell;
  TZanGameEngine& engine = shell.Engine();
  shell.Focus();
  // Only windowed modes can open, so the switch to full screen must fail.
  engine.DisplayModeAvailable = [](bool fullScreen, int32_t) { return !fullScreen; };
  shell.Clock().Advance(2000);
  shell.KeyDown(ScanReturn, plat::InjectAlt);
  EXPECT_TRUE(shell.LogContains("Error in init DirectX mode FullScreen=True"));
  // After the failed switch the window stays windowed, with a display device again, and the
  // program keeps running.
  EXPECT_FALSE(engine.FullScreenMode);
  EXPECT_FALSE(engine.Terminated());
  ASSERT_NE(engine.SurfaceEngine->DisplayDevice(), nullptr);
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.ChangeWindowMode - Done"));

  // Full screen at 16 bits when 32 cannot be had.
  engine.DisplayModeAvailable = [](bool fullScreen, int32_t bits) { return !fullScreen || bits == 16; };
  shell.KeyDown(ScanReturn, plat::InjectAlt);
  EXPECT_TRUE(engine.FullScreenMode);
  ASSERT_NE(engine.SurfaceEngine->PrimarySurface, nullptr);
  EXPECT_EQ(engine.SurfaceEngine->PrimarySurface->Format.RGBBitCount, 16u);
  shell.Frames(1);
  std::vector<uint8_t> rgb;
  int32_t width = 0, height = 0;
  // The presented frame is 800 pixels wide in 16-bit mode too.
  EXPECT_TRUE(shell.PresentedFrame(rgb, width, height));
  EXPECT_EQ(width, 800);
}

TEST(ShellActivation, ClosingTheWindowEndsTheLoopAndSystemMessagesAreLogged) {
  ShellHarness shell;
  TZanGameEngine& engine = shell.Engine();
  shell.Focus();
  // A query-end-session message is logged but does not end the program; only the close below ends
  // it, with exit code 0.
  engine.Application->PostMessage(WmQueryEndSession, 0, 0);
  shell.Pass();
  EXPECT_TRUE(shell.LogContains("WM_QUERYENDSESSION"));
  EXPECT_FALSE(engine.Terminated());
  shell.CloseWindow();
  EXPECT_TRUE(shell.LogContains("WM_CLOSE"));
  EXPECT_TRUE(engine.Application->Terminated());
  EXPECT_EQ(engine.ExitCode(), 0);
}
