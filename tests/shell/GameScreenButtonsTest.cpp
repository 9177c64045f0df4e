/*
 * Tests for the game screen's button handlers and for the move effect that flies a picture across
 * the screen. Each test starts play through the GamePlayTest fixture, sets fields on the shared
 * Game, invokes a handler by name with Call, and checks Game's fields, widget flags or the top
 * modal window. Table tests reset Window and start play again for each case, so no state carries
 * over from one case to the next. MoveEffectTest registers a particle-effect template built from
 * XML in memory, calls Window->CreateMoveEffect, and reads the result back from
 * Window->EffectLists.
 */
#include "core/MemoryStream.h"
#include "effects/ZanFXPath.h"
#include "game/GameStates.h"
#include "shell/GamePlayFixture.h"
#include "support/LogCapture.h"

#include <utility>

namespace {

// An empty fixture that gives these tests their own suite name.
class GameScreenButtonsTest : public GamePlayTest {};

// Steps of 5 between -10 and 10.
TEST_F(GameScreenButtonsTest, TheArrowsSteerTheFlightWithinItsLimits) {
  StartInPlay(38);
  // Each case sets FlightTurn to From and presses once. A left press subtracts 5 and a right press
  // adds 5, and the result stays inside -10..10. For example, left from -10 stays at -10 and right
  // from 10 stays at 10.
  const struct {
    const char* Button;
    int32_t From, To;
  } cases[] = {{"WGame_BLeft_MouseUp", 0, -5},   {"WGame_BLeft_MouseUp", -5, -10}, {"WGame_BLeft_MouseUp", -10, -10},
               {"WGame_BRight_MouseUp", -10, -5}, {"WGame_BRight_MouseUp", 5, 10},  {"WGame_BRight_MouseUp", 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Button) + " from " + std::to_string(c.From));
    // Set directly so each case is independent of the press before it.
    Game->FlightTurn = c.From;
    Call(c.Button);
    EXPECT_EQ(Game->FlightTurn, c.To);
  }
}

// A guard that fails makes the press do nothing.
TEST_F(GameScreenButtonsTest, GuardedButtons) {
  // Arrange runs after StartInPlay so the state it sets wins. Done reads what the operation leaves
  // behind, and it must be true exactly when Passes is. The book press does nothing in the Puzzle
  // state, and the skip press in Puzzle2 leaves book pages with the player.
  const struct {
    const char* Button;
    void (*Arrange)();
    bool Passes;
    bool (*Done)();  // what the operation leaves when the guard lets it through
  } cases[] = {
      {"WGame_BBook_MouseUp", [] {}, true, [] { return Game->BookOpenAt.IsSet(); }},
      {"WGame_BBook_MouseUp", [] { Game->State = game_state::Puzzle; }, false, [] { return Game->BookOpenAt.IsSet(); }},
      {"WGame_BSkip_MouseUp", [] { Game->State = game_state::Puzzle2; }, true, [] { return !Game->Player.BookPages.empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Button);
    // Drops the previous case's window, so an open book or a page left by an earlier case cannot
    // satisfy Done.
    Window.reset();
    StartInPlay();
    c.Arrange();
    Call(c.Button);
    EXPECT_EQ(c.Done(), c.Passes);
  }
}

// Both glasses buttons start a switch, but not while one runs, nor outside a search: the cross
// left standing over the scene after a search switched glasses on in play.
TEST_F(GameScreenButtonsTest, TheGlassesButtonsWaitForTheRunningSwitch) {
  // State defaults to MiniGame, so the first four cases run in a search. The last two cases
  // override it with GamePlay and expect the press to be ignored. A stored switch end of 9 counts
  // as a switch still running, while 0 lets the press through.
  const struct {
    const char* Button;
    int32_t Mode;
    uint32_t Switch;
    bool Passes;
    uint8_t State = game_state::MiniGame;
  } cases[] = {{"WGame_TFGlassesSmall_BTakeOnGlasses_MouseUp", 0, 0, true},
               {"WGame_TFGlassesSmall_BTakeOnGlasses_MouseUp", 0, 9, false},
               {"WGame_TFGlasses_BClose_MouseUp", 1, 0, true},
               {"WGame_TFGlasses_BClose_MouseUp", 1, 9, false},
               {"WGame_TFGlasses_BClose_MouseUp", 1, 0, false, game_state::GamePlay},
               {"WGame_TFGlassesSmall_BTakeOnGlasses_MouseUp", 0, 0, false, game_state::GamePlay}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Button) + " " + std::to_string(c.Switch) + " in state " + std::to_string(c.State));
    Window.reset();
    StartInPlay(c.State);
    AddScenes({"t1_ho"});
    Game->HOMode = c.Mode, Game->GlassesSwitchEnd = plat::DueTick::FromStored(c.Switch);
    Call(c.Button);
    // A passing press asks for the other mode, 1 - Mode: 0 becomes 1 and 1 becomes 0. A blocked
    // press leaves HONextMode at 0. For Mode 1 the two outcomes look the same here, so the next
    // check is the one that tells them apart.
    EXPECT_EQ(Game->HONextMode, c.Passes ? 1 - c.Mode : 0);
    // A passing press sets the switch end one second past the frame time. A blocked press keeps
    // the stored value.
    EXPECT_EQ(Game->GlassesSwitchEnd, c.Passes ? plat::DueTick(Window->FrameTime() + 1000) : plat::DueTick::FromStored(c.Switch));
  }
}

// The scroll starts opening unless the card puzzle runs.
TEST_F(GameScreenButtonsTest, TheScrollButtonIsGuardedInTheCardPuzzle) {
  for (const uint8_t state : {game_state::GamePlay, game_state::Puzzle}) {
    SCOPED_TRACE(int(state));
    Window.reset();
    StartInPlay();
    Game->State = state;
    Call("WGame_BScroll_MouseUp");
    EXPECT_EQ(Game->TattoosOpenAt.IsSet(), state == 1);
  }
}

// The close button undoes the open close-up (the drum's closing clears DrumOpen), also in the
// card puzzle of a scene; the card puzzle opened from the extras window closes to the title, with
// no close-up to undo.
TEST_F(GameScreenButtonsTest, TheCloseButtonUndoesTheCloseUpUnlessTheCardPuzzleCameFromTheExtras) {
  // Outside the extras window the close undoes the close-up and clears DrumOpen. From the extras
  // window DrumOpen stays 1 and the game goes to the title.
  for (const bool fromExtras : {false, true}) {
    SCOPED_TRACE(fromExtras);
    Window.reset();
    StartInPlay(33);
    Game->FromExtrasMenu = fromExtras ? 1 : 0;
    Game->CloseUpOpen = 1;
    Game->CloseUpKind = 6;
    Game->DrumOpen = 1;
    Call("WGame_BClose_MouseUp");
    EXPECT_EQ(Game->DrumOpen, fromExtras ? 1 : 0);
    if (fromExtras) {
      EXPECT_EQ(Game->State, game_state::Title);
    }
  }
}

TEST_F(GameScreenButtonsTest, TheTutorialDialogIsSkippedOnlyWhileItRuns) {
  const char* widgets[] = {"WGame_BSkipDialog", "WGame_BSkipTutorial", "WGame_BNext", "WGame_IENext", "WGame_LDialog1",
                           "WGame_LDialogPicture1"};
  // Steps 0, 1, 98 and 99 lie on both sides of the range 1..98. Only inside that range do the
  // press and the release skip: the step jumps to 99 and all six dialog widgets are hidden.
  // Outside it, the step and the widgets' visibility are left alone.
  for (int32_t step : {0, 1, 98, 99}) {
    for (const char* button : {"WGame_BSkipDialog_MouseDown", "WGame_BSkipDialog_MouseUp"}) {
      SCOPED_TRACE(std::string(button) + " at " + std::to_string(step));
      Window.reset();
      StartInPlay();
      Game->TutorialStep = step;
      Call(button);
      const bool skips = step >= 1 && step <= 98;
      EXPECT_EQ(Game->TutorialStep, skips ? 99 : step);
      // Flag reads the widget's Visible property, so hidden and shown are both checked for each
      // widget.
      for (const char* widget : widgets) EXPECT_EQ(Flag(widget, "Visible"), !skips) << widget;
    }
  }
}

TEST_F(GameScreenButtonsTest, TheCompletionWindowGoesBeforeTheGameReturnsFromTheHiddenObjectScene) {
  StartInPlay(25);
  AddScenes({"s1_1"});
  // The completion window is put above WGame so that its OK handler has a window to close, and
  // WGame must then be on top again.
  Window->InterfaceEngine->ShowModal("WHOComplete");
  Call("WHOComplete_BOk_MouseUp");
  EXPECT_EQ(Top(), "WGame");
  // The game's part ran: a won scene that is left arms the move back.
  EXPECT_TRUE(Game->SceneChangeAt.IsSet());
}

// Episode 2 waits 100 ms behind a black loading window, then the map's tick starts it.
TEST_F(GameScreenButtonsTest, TheMapStartsEpisodeTwoAfterABlackLoadingWindow) {
  StartInPlay(5);
  Window->InterfaceEngine->ShowModal("WMap");
  // Fills the background with a non-zero red first, so a red of 0 after the press shows the press
  // itself blackened it.
  Fill("BackGround", 90);
  LoadingWindowName = "WLoadingLevel";
  Call("WMap_BPlay2_MouseUp");
  // The start is scheduled 100 ms after the press, not run at once.
  EXPECT_EQ(Game->EpisodeStartAt, plat::Tick(RunStart + 100));
  EXPECT_EQ(Game->EpisodeToStart, 2);
  EXPECT_EQ(Red("BackGround", 400, 300), 0);
  EXPECT_EQ(Top(), "WLoadingLevel");
  LogCapture log;
  // Ticks run at the due time and one millisecond after. The checks that follow show the start ran
  // and its due time was cleared, so it cannot run a second time.
  for (uint32_t ms : {100u, 101u}) {
    At(ms);
    Window->ExecMethod(THandlerKind::TickTimer);
  }
  EXPECT_TRUE(log.Contains("StartGame"));
  ASSERT_FALSE(Game->Playlist.empty());
  EXPECT_EQ(Game->Playlist.front().FileName.substr(0, 6), "Level2");
  EXPECT_FALSE(Game->EpisodeStartAt.IsSet());
  // A later press of the first episode's button replaces the playlist with level 1.
  Call("WMap_BPlay1_MouseUp");
  ASSERT_FALSE(Game->Playlist.empty());
  EXPECT_EQ(Game->Playlist.front().FileName.substr(0, 6), "Level1");
}

// The move effect's instance: a template with the path and size functions and one system.
class MoveEffectTest : public GamePlayTest {
protected:
  // Builds an effect with an optional two-dimensional path FPath from (0,0) to (1,1), an optional
  // constant size FSize of 3, and one system S showing Old.png with one particle. It is registered
  // under the name the tests pass to CreateMoveEffect as the template.
  void RegisterMoveTemplate(const std::string& name, bool withSize, bool withPath = true) {
    std::string functions = withPath ? "<Function Name=\"FPath\" Dim=\"2\" Type=\"piecewise\"><Script>Path (0,0) -- "
                                       "(1,1);</Script></Function>"
                                     : "";
    if (withSize)
      functions += "<Function Name=\"FSize\" Dim=\"1\" Type=\"piecewise\"><Script>Path (3) -- (3);</Script></Function>";
    TMemoryStream stream("<ParticleEffect Name=\"Move\"><Functions>" + functions +
                         "</Functions><Morphs/><Particles><Particle Name=\"P\"/></Particles><ParticleSystems>"
                         "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles>"
                         "<Resource>Old.png</Resource></ParticleSystem></ParticleSystems></ParticleEffect>");
    auto effect = std::make_unique<TZanParticleEffect>();
    effect->LoadFromStream(&stream);
    effect->KeyName = name;
    effect->SourceName = name;
    Window->EffectLists->RegisterEffect(std::move(effect), name);
  }
  // One test asks for "fpath" and gets FPath, so the tests expect this lookup to ignore case.
  TZanPiecewiseFunc& Function(TZanParticleEffect& effect, const char* name) {
    return *dynamic_cast<TZanPiecewiseFunc*>(effect.GetFunction(effect.IndexOfFunction(name)));
  }
};

TEST_F(MoveEffectTest, TheScriptsAreWrittenAsTheGameReadsThem) {
  // A time of 700 ms is written as "Timing 0.7" in seconds in the path script and as "0.70" in the
  // size script. The double space after "Path" is part of the expected text.
  EXPECT_EQ(TZanGameEngine::MovePathScript(100, 200, 400, 560, 700),
            "Set Linear; Set Timing 0.7; Path  (100,200) -- (400,560); Ending Stop (400,560);");
  EXPECT_EQ(TZanGameEngine::MoveSizeScript(1, 1, 700), "Path (1.0) -- \"0.70\" (1.0) ; Ending Stop (1.0);");
  const struct {
    int32_t Time;
    const char* Path;
    const char* Size;
  } times[] = {{1000, "1.0", "1.00"}, {1500, "1.5", "1.50"}, {1250, "1.2", "1.25"}};
  for (const auto& t : times) {
    SCOPED_TRACE(t.Time);
    EXPECT_NE(TZanGameEngine::MovePathScript(-5, 0, 7, 8, t.Time).find(std::string("Timing ") + t.Path + ";"),
              std::string::npos);
    EXPECT_EQ(TZanGameEngine::MoveSizeScript(0.5, 2, t.Time),
              std::string("Path (0.5) -- \"") + t.Size + "\" (2.0) ; Ending Stop (2.0);");
  }
}

TEST_F(MoveEffectTest, ThePictureFliesAlongItsPathAndScalesWithTheItemTemplate) {
  StartInPlay(25);
  RegisterMoveTemplate("efMoveItem.xml", true);
  // The arguments are the name, list, template, picture, start point (100,200), end point
  // (400,560), 700 ms, no start tick (so it starts now), and a size going from 1 to 2.
  Window->CreateMoveEffect("Found", "HOFly", "efMoveItem.xml", "AVeryLongPictureNameOfMoreThan32Chars.png", 100, 200,
                           400, 560, 700, {}, 1, 2);
  TZanParticleEffect* effect = Window->EffectLists->GetEffectFromList("Found", "HOFly");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->StartTime.Ms(), RunStart);
  EXPECT_TRUE(effect->HasLifetime);
  EXPECT_EQ(effect->Lifetime, 700u);
  // The picture name is cut to its first 32 characters.
  EXPECT_EQ(effect->GetParticleSystem(0)->Resource, "AVeryLongPictureNameOfMoreThan32");
  TZanPiecewiseFunc& path = Function(*effect, "fpath");
  EXPECT_EQ(path.TotalDuration, 700u);
  // Halfway through, at 350 of 700 ms, the point is ((100+400)/2, (200+560)/2) = (250, 380).
  const TVector middle = path.GetValue(350, false);
  EXPECT_NEAR(middle[0], 250, 0.5);
  EXPECT_NEAR(middle[1], 380, 0.5);
  // Past its end, at 2000 ms, the path stays at the end point because of "Ending Stop".
  const TVector end = path.GetValue(2000, false);
  EXPECT_NEAR(end[0], 400, 0.5);
  EXPECT_NEAR(end[1], 560, 0.5);
  TZanPiecewiseFunc& size = Function(*effect, "FSize");
  EXPECT_NEAR(size.GetValue(0, false)[0], 1, 0.01);
  EXPECT_NEAR(size.GetValue(700, false)[0], 2, 0.01);
}

// Another template keeps its size function; a missing one adds nothing; a name already in the
// list re-aims the flight that is there.
TEST_F(MoveEffectTest, OtherTemplatesMissingTemplatesAndNamesUsedTwice) {
  StartInPlay(34);
  RegisterMoveTemplate("efMoveEye.xml", true);
  Window->CreateMoveEffect("Eye", "Butterfly", "efMoveEye.xml", "BigEye1.png", 10, 10, 170, 565, 1000,
                           plat::Tick(RunStart) + 500, 1, 1);
  TZanParticleEffect* eye = Window->EffectLists->GetEffectFromList("Eye", "Butterfly");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->StartTime.Ms(), RunStart + 500);
  // This template keeps its own size of 3, whatever sizes are passed in.
  EXPECT_NEAR(Function(*eye, "FSize").GetValue(0, false)[0], 3, 0.01);

  Window->CreateMoveEffect("Ghost", "Butterfly", "efMissing.xml", "BigEye1.png", 0, 0, 1, 1, 100, {}, 1, 1);
  EXPECT_EQ(Window->EffectLists->GetEffectFromList("Ghost", "Butterfly"), nullptr);

  // Reusing the name "Eye" re-aims the existing flight: the list still holds one effect, with the
  // new picture, lifetime and end point.
  Window->CreateMoveEffect("Eye", "Butterfly", "efMoveEye.xml", "BigEye2.png", 0, 0, 50, 60, 1500, {}, 1, 1);
  EXPECT_EQ(Window->EffectLists->GetEffectsInList("Butterfly").size(), 1u);
  EXPECT_EQ(eye->GetParticleSystem(0)->Resource, "BigEye2.png");
  EXPECT_EQ(eye->Lifetime, 1500u);
  EXPECT_NEAR(Function(*eye, "FPath").GetValue(1500, false)[1], 60, 0.5);
}

// A flight due on the tick 0 was taken for one given no start and flew at once, ahead of its time.
TEST_F(MoveEffectTest, AFlightStartsOnTheTickItIsGivenAndWithoutOneOnTheFrame) {
  StartInPlay(25);
  RegisterMoveTemplate("efMoveEye.xml", true);
  struct Case {
    const char* name;
    plat::DueTick given;
    plat::Tick starts;
  };
  // Only a missing tick means "start on the current frame". Tick 0 and the largest 32-bit tick are
  // kept exactly as given.
  const Case cases[] = {{"none", {}, plat::Tick(RunStart)},
                        {"tick 0", plat::Tick(0), plat::Tick(0)},
                        {"last tick", plat::Tick(0xFFFFFFFFu), plat::Tick(0xFFFFFFFFu)},
                        {"later", plat::Tick(RunStart) + 600, plat::Tick(RunStart) + 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window->CreateMoveEffect(c.name, "Butterfly", "efMoveEye.xml", "BigEye1.png", 10, 10, 170, 565, 1000, c.given, 1,
                             1);
    const TZanParticleEffect* flight = Window->EffectLists->GetEffectFromList(c.name, "Butterfly");
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->StartTime, c.starts);
  }
}

// A negative time became the lifetime: cut to 32 bits it was weeks long, and -1 meant none at
// all, so the flight never ended.
TEST_F(MoveEffectTest, AFlightOfANegativeTimeEndsAtOnce) {
  StartInPlay(25);
  RegisterMoveTemplate("efMoveEye.xml", true);
  // The lowest value is written as -2147483647 - 1, because the literal 2147483648 does not fit in
  // a 32-bit int before the minus is applied.
  for (const int32_t time : {-1, -700, -2147483647 - 1}) {
    SCOPED_TRACE(time);
    LogCapture log;
    Window->CreateMoveEffect("Eye", "Butterfly", "efMoveEye.xml", "BigEye1.png", 10, 10, 170, 565, time, {}, 1, 1);
    const TZanParticleEffect* flight = Window->EffectLists->GetEffectFromList("Eye", "Butterfly");
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->HasLifetime);
    // Any negative time becomes a lifetime of 0, and the change is logged.
    EXPECT_EQ(flight->Lifetime, 0u);
    EXPECT_TRUE(log.Contains("TZanGameEngine.CreateMoveEffect (Eye) time " + std::to_string(time) + " read as 0"));
    // One update 16 ms later removes the flight.
    Window->EffectLists->UpdateEffectList("Butterfly", plat::Tick(RunStart) + 16);
    EXPECT_EQ(Window->EffectLists->GetEffectFromList("Eye", "Butterfly"), nullptr);
  }
}

// A template without its path (or the item template without its size), or no effect lists at
// all, failed silently or raised out of the call.
TEST_F(MoveEffectTest, ATemplateThatCannotFlyThePictureCreatesNothingAndSaysSo) {
  // Three failures are checked: an item template without a size, a template without a path, and no
  // effect lists at all. Each one logs an error, for three in total.
  StartInPlay(25);
  LogCapture log;
  RegisterMoveTemplate("efMoveItem.xml", false);
  Window->CreateMoveEffect("Found", "HOFly", "efMoveItem.xml", "Gem.png", 100, 200, 400, 560, 700, {}, 1, 2);
  // An index of -1 shows the failed call did not even create the HOFly list.
  EXPECT_EQ(Window->EffectLists->GetEffectListIndexByName("HOFly"), -1);
  EXPECT_TRUE(log.Contains("TZanGameEngine.CreateMoveEffect (Found, HOFly, Gem.png, 100, 200, 400, 560, 700)"));

  RegisterMoveTemplate("efMoveEye.xml", true, false);
  // The list is created up front, so its emptiness shows that no effect was added to it.
  Window->EffectLists->AddEffectList("Butterfly");
  Window->CreateMoveEffect("Eye", "Butterfly", "efMoveEye.xml", "BigEye1.png", 10, 10, 170, 565, 1000, {}, 1, 1);
  EXPECT_TRUE(Window->EffectLists->GetEffectsInList("Butterfly").empty());
  EXPECT_TRUE(log.Contains("TZanGameEngine.CreateMoveEffect (Eye, Butterfly, BigEye1.png, 10, 10, 170, 565, 1000)"));

  // Takes the lists away from the window for one call and then puts them back, so later code still
  // finds them.
  auto lists = std::move(Window->EffectLists);
  Window->CreateMoveEffect("Eye", "Butterfly", "efMoveEye.xml", "BigEye1.png", -1, 2, -3, 4, 5, {}, 1, 1);
  Window->EffectLists = std::move(lists);
  EXPECT_TRUE(log.Contains("TZanGameEngine.CreateMoveEffect (Eye, Butterfly, BigEye1.png, -1, 2, -3, 4, 5)"));
  EXPECT_EQ(log.Log().ErrorsCount, 3);
}

}  // namespace
