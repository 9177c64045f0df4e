// The pause on the generated game, opened by its Menu button and left by every way a player has,
// through the windows over it and the display switch and focus changes under them: play's clock
// holds still for as long as the pause is anywhere on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "platform/EventInjection.h"
#include "platform/Tick.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"

namespace {

constexpr int32_t ScanReturn = 40;
constexpr uint32_t PausedMs = 4000;  // spent in each pause, half before its gesture, half after

// What play's clock has counted since the flight and the scene began: the flight's own reading,
// stopped at the pause's start while the clock is paused, and the scene's age, which its timed
// hints count from.
struct PlayClock {
  int64_t FlightMs = 0;
  int64_t SceneMs = 0;
};

PlayClock ReadPlayClock(EpisodePlayer& p) {
  const plat::Tick now(p.Shell().Clock().TickMs());
  const plat::Tick flightEnd = Game->Paused != 0 ? Game->PauseStart : now;
  return {plat::ElapsedMs(flightEnd, Game->FlightStart), plat::ElapsedMs(now, Game->SceneEnterTime.At())};
}

// Half the pause, then the gesture, then the other half, the frames running as they do on
// screen (none while the window has no focus).
void SpendThePause(EpisodePlayer& p, const std::function<void()>& gesture) {
  p.Shell().Frames(PausedMs / 2 / ShellHarness::FrameMs);
  gesture();
  p.Shell().Frames(PausedMs / 2 / ShellHarness::FrameMs);
}

void LoseAndRegainTheFocus(EpisodePlayer& p) {
  p.Shell().Blur();
  p.Shell().Frames(60);
  p.Shell().Focus();
}

void SwitchTheDisplay(EpisodePlayer& p) { p.Shell().KeyDown(ScanReturn, plat::InjectAlt); }

// The focus went while the options lay over the pause, or the player switched the display there
// (the switch's own activation): the clock ran again under the pause, and whatever counted from
// play's clock jumped ahead by the rest of the pause at Resume. The pause's other windows and
// ways out are the table's other rows.
TEST(Pause, HoldsPlaysClockWhileItsMenuLiesAnywhereUnderTheTopWindow) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/", false);
  p.CompareFrames(false);
  p.NewPlayer("Ada");
  p.PlayCasual();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const struct {
    const char* Way;
    std::function<void()> InThePause;  // from "WGameMenu" on top back to play
  } ways[] = {
      {"Options, the display switched there, OK, Resume",
       [&] {
         p.ClickWidget("WGameMenu_BOptions");
         SpendThePause(p, [&] { SwitchTheDisplay(p); });
         p.ClickWidget("WOptions_BOk");
         p.ClickWidget("WGameMenu_BResume");
       }},
      {"Options, the focus lost and regained there, Cancel, Resume",
       [&] {
         p.ClickWidget("WGameMenu_BOptions");
         SpendThePause(p, [&] { LoseAndRegainTheFocus(p); });
         p.ClickWidget("WOptions_BCancel");
         p.ClickWidget("WGameMenu_BResume");
       }},
      {"Options closed by OK with the display mode changed, Resume",
       [&] {
         p.ClickWidget("WGameMenu_BOptions");
         SpendThePause(p, [&] { p.ClickWidget("WOptions_CBFullScreen"); });
         p.ClickWidget("WOptions_BOk");
         p.Shell().Frames(60);
         p.ClickWidget("WGameMenu_BResume");
       }},
      {"Main menu, the focus lost and regained at the question, Stay",
       [&] {
         p.ClickWidget("WGameMenu_BAbortLevel");
         SpendThePause(p, [&] { LoseAndRegainTheFocus(p); });
         p.ClickWidget("WExitToMainMenu_BContinue");
       }},
      {"Main menu, the display switched at the question, Stay",
       [&] {
         p.ClickWidget("WGameMenu_BAbortLevel");
         SpendThePause(p, [&] { SwitchTheDisplay(p); });
         p.ClickWidget("WExitToMainMenu_BContinue");
       }},
      {"the focus lost and regained over the pause itself, Resume",
       [&] {
         SpendThePause(p, [&] { LoseAndRegainTheFocus(p); });
         p.ClickWidget("WGameMenu_BResume");
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    p.Shell().Frames(120);  // the last switch of the display settled
    Game->FlightStart = plat::Tick(p.Shell().Clock().TickMs());
    const PlayClock before = ReadPlayClock(p);
    p.ClickWidget("WGame_BMenu");
    ASSERT_EQ(p.TopWindow(), "WGameMenu") << p.Describe();
    way.InThePause();
    ASSERT_EQ(Game->State, game_state::GamePlay) << p.Describe();
    ASSERT_EQ(p.TopWindow(), "WGame") << p.Describe();
    // The clicks' own frames in play count; the pause's seconds do not.
    const PlayClock after = ReadPlayClock(p);
    EXPECT_LT(after.FlightMs, 500) << "the flight";
    EXPECT_LT(after.SceneMs - before.SceneMs, 500) << "the scene's age";
  }
}

}  // namespace
