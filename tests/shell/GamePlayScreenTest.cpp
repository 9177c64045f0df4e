#include "shell/GamePlayFixture.h"
#include "game/GameStates.h"
#include "support/HintStarsEffect.h"
#include "support/LogCapture.h"

namespace {

using plat::TMouseButton;

class GamePlayScreenTest : public GamePlayTest {};

// Typing in the testing mode collects the scene's ID until Enter, which shows the scene only
// when the episode has it; the text is emptied either way.
TEST_F(GamePlayScreenTest, TestingModeTypesASceneIdAndEnterJumpsToIt) {
  StartInPlay();
  Window->TestingMode = TestingModeCode;
  AddScenes({"s1_1", "s2_8"});
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    if (!present) Game->Scenes[1].ID = "s2_9";
    Game->CurrentScene = 0;
    for (uint16_t key : {'2', ' ', '8'}) PressKey(key);
    EXPECT_EQ(Window->TypedSceneId, "2 8");
    PressKey(plat::VkReturn);
    EXPECT_EQ(Window->TypedSceneId, "");
    EXPECT_EQ(Game->CurrentScene == 1, present);
  }
}

TEST_F(GamePlayScreenTest, EscapeOpensTheMenuAndTheTestingKeysNeedTheTestingMode) {
  StartInPlay();
  Window->InterfaceEngine->SetObjectProperty("WGame_BMenu", "Visible", "True");
  Window->InterfaceEngine->SetObjectProperty("WGame_BMenu", "Enabled", "True");
  AddScenes({"s1_3"});
  for (uint16_t key = plat::VkF1; key < plat::VkF1 + 5; ++key) PressKey(key);
  EXPECT_FALSE(Game->ShowVideoAt.IsSet());
  EXPECT_EQ(Game->Player.Episode, 0);
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(Window->TypedSceneId, "");
  PressKey(plat::VkEscape);
  EXPECT_EQ(Game->State, game_state::Menu);
  EXPECT_EQ(Top(), "WGameMenu");
}

TEST_F(GamePlayScreenTest, TestingFunctionKeys) {
  StartInPlay();
  Window->TestingMode = TestingModeCode;
  AddScenes({"s1_3", "s2_8"});
  LogCapture log;
  PressKey(plat::VkF1);
  EXPECT_EQ(Game->ShowVideoAt, plat::Tick(RunStart + 500));
  Game->CurrentScene = 1;
  PressKey(plat::VkF1);
  EXPECT_EQ(Game->NodesComplete, 1) << "F1 completes the ropes in s2_8";

  // F2 moves episode 0 on to 1 and schedules its dialogue; in episode 2 it does nothing.
  Game->Player.Episode = 2;
  PressKey(plat::VkF1 + 1);
  EXPECT_EQ(Game->Player.Episode, 2);
  EXPECT_EQ(Game->SequenceStep, 0);
  Game->Player.Episode = 0;
  PressKey(plat::VkF1 + 1);
  EXPECT_EQ(Game->Player.Episode, 1);
  EXPECT_EQ(Game->State, game_state::Map);  // the saved game continues through the map's loading screen
  EXPECT_EQ(Game->SequenceStep, 2170);
  EXPECT_EQ(Game->SequenceDue, plat::Tick(RunStart + 100));

  Game->SequenceStep = 0;
  At(50);
  Game->State = game_state::GamePlay;
  PressKey(plat::VkF1 + 2);
  EXPECT_EQ(Game->SequenceStep, 2170);
  EXPECT_EQ(Game->SequenceDue, plat::Tick(RunStart + 150));
}

// The hidden-object screen: the penalty holds the left button, the glasses and a finished game
// give the click to the hidden-object game alone, and the right button returns the held item.
TEST_F(GamePlayScreenTest, MouseDownOnTheHiddenObjectScreen) {
  const struct {
    const char* Case;
    void (*Arrange)();
    TMouseButton Button;
    bool ReachesMiniGame;
  } cases[] = {
      {"plain", [] {}, TMouseButton::mbLeft, true},
      {"penalty", [] { Game->MousePenaltyEnd = plat::Tick(5); }, TMouseButton::mbLeft, false},
      {"glasses on", [] { Game->HOMode = 1; }, TMouseButton::mbLeft, true},
      {"switching", [] { Game->GlassesSwitchEnd = plat::Tick(7); }, TMouseButton::mbLeft, true},
      {"right", [] {}, TMouseButton::mbRight, false},
      {"middle", [] {}, TMouseButton::mbMiddle, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Window.reset();
    StartInPlay(25);
    AddScenes({"t1_ho"});
    MousePos = {400, 300};
    c.Arrange();
    LogCapture log;
    PressMouse(c.Button);
    // A press on nothing is a miss of the hidden-object game.
    EXPECT_EQ(Game->ClickTimes.size(), c.ReachesMiniGame ? 1u : 0u);
    EXPECT_EQ(log.Log().ErrorsCount, 0);
  }
}

TEST_F(GamePlayScreenTest, AClickHurriesOnlyTheStepsBelowTwoThousandOnTheDialogScreen) {
  StartInPlay(6);
  for (int32_t step : {1001, 1999, 2000, 2100}) {
    SCOPED_TRACE(step);
    Game->SequenceStep = step;
    Game->SequenceDue = plat::Tick(7);
    PressMouse(TMouseButton::mbLeft);
    EXPECT_EQ(Game->SequenceDue, plat::Tick(step < 2000 ? RunStart : 7u));
  }
  // During a dialogue in play the click also hurries the dialogue.
  Game->State = game_state::GamePlay;
  Game->SequenceStep = 2100;
  PressMouse(TMouseButton::mbRight);
  EXPECT_EQ(Game->SequenceDue, plat::Tick(RunStart));
}

// The darkening moves linearly from its start level to its target and settles on the target at
// its end; it waits while its start lies ahead, also across the wrap of the tick.
TEST_F(GamePlayScreenTest, TheDarkeningRamp) {
  StartInPlay();
  const struct {
    uint32_t Start, End, Now;
    int32_t From, To, Expected;
  } cases[] = {
      {1000, 1500, 1000, 0, 150, 33},  // the start itself: not yet
      {1000, 1500, 1250, 0, 150, 75},   {1000, 1500, 1499, 0, 150, 150},
      {1000, 1500, 1500, 0, 150, 150},  {1000, 1500, 1100, 200, 0, 160},
      {1000, 1500, 1200, 80, 80, 80},   {0xFFFFFF00u, 0xFFFFFF00u + 500, 0xFFFFFF00u + 250, 0, 150, 75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Now);
    Game->CloseUpDimStart = plat::Tick(c.Start);
    Game->CloseUpDimEnd = plat::Tick(c.End);
    Game->CloseUpDimFrom = c.From;
    Game->CloseUpDimTo = c.To;
    Game->CloseUpDim = 33;
    Window->SetFrameTime(plat::Tick(c.Now));
    DrawFrame();
    EXPECT_EQ(Game->CloseUpDim, c.Expected);
  }
}

// A kind-4 close-up darkens the whole frame; a kind-2 one leaves its darkening to the inventory.
TEST_F(GamePlayScreenTest, TheDarkeningCoversTheFrameExceptForTheKindsThatDrawTheirOwn) {
  StartInPlay();
  Fill("BackGround", 200);
  Game->CloseUpDim = 150;
  for (int32_t kind : {4, 2}) {
    SCOPED_TRACE(kind);
    Game->CloseUpKind = kind;
    DrawFrame();
    // Kind 4 is darkened by the handler, kind 2 by the inventory's own pass: once each, never twice.
    EXPECT_NEAR(Red("MemorySurface", 400, 580), 200 * 105 / 255, 2);
  }
}

// The screen before a scene change fades out over 700 ms.
TEST_F(GamePlayScreenTest, TheCrossFadeFromThePreviousScreen) {
  StartInPlay();
  Fill("BackGround", 0);
  Fill("MemorySurfaceTemp", 255);
  const std::pair<uint32_t, int> cases[] = {{0, 255}, {350, 128}, {699, 0}, {700, 0}};
  for (const auto& [elapsed, expected] : cases) {
    SCOPED_TRACE(elapsed);
    Game->SceneEnterTime = plat::Tick(RunStart - elapsed);  // across the wrap of the tick for the later ones
    DrawFrame();
    EXPECT_NEAR(Red("MemorySurface", 10, 10), expected, 2);
  }
}

TEST_F(GamePlayScreenTest, TheNeckCloseUpLiesInAWhiteFrameOnAPaleVeil) {
  StartInPlay();
  Fill("BackGround", 0);
  Game->CloseUpOpen = 1;
  Game->CloseUpKind = 1;
  Game->CloseUpRect = {100, 100, 300, 250};
  DrawFrame();
  EXPECT_EQ(Game->CursorKind, 0);
  EXPECT_GE(Red("MemorySurface", 101, 180), 250);  // the frame's second column
  EXPECT_NEAR(Red("MemorySurface", 200, 180), 128, 1);
  EXPECT_EQ(Red("MemorySurface", 50, 180), 0);
  // Without its close button the close-up has no frame.
  Window->InterfaceEngine->SetObjectProperty("WGame_BClose", "Visible", "False");
  DrawFrame();
  EXPECT_EQ(Red("MemorySurface", 200, 180), 0);
}

// Episode 1's shared lists run on every scene of the episode and are drawn on their own scene.
TEST_F(GamePlayScreenTest, EpisodeOnesSharedListsRunOnItsScenes) {
  StartInPlay();
  RegisterHintStars(*Window->EffectLists, "Stars");
  for (const char* list : {"Game0_s1_7", "Game0_s1_7_1"}) {
    Window->EffectLists->AddEffectList(list);
    Window->EffectLists->AddEffectToList("E", list, "Stars", plat::Tick(RunStart), 0, 0);
  }
  AddScenes({"s1_3", "s2_1"});
  const auto currentTime = [&](const char* list) { return Window->EffectLists->GetEffectFromList("E", list)->CurrentTime.Ms(); };
  At(40);
  DrawFrame();
  EXPECT_EQ(currentTime("Game0_s1_7"), RunStart + 40);
  EXPECT_EQ(currentTime("Game0_s1_7_1"), RunStart + 40);
  Game->CurrentScene = 1;
  At(80);
  DrawFrame();
  EXPECT_EQ(currentTime("Game0_s1_7"), RunStart + 40);
}

TEST_F(GamePlayScreenTest, TheSlideShowOpensWithAFadeToBlackBetweenBlackBars) {
  StartInPlay(6);
  Fill("BackGround", 255);
  Game->SequenceStep = 1001;
  Game->SequenceStepStart = plat::Tick(RunStart);
  At(128);
  DrawFrame();
  EXPECT_NEAR(Red("MemorySurface", 400, 300), 127, 1);
  EXPECT_EQ(Red("MemorySurface", 400, 20), 0);
  EXPECT_EQ(Red("MemorySurface", 400, 570), 0);
  Game->SequenceStepStart = plat::Tick(RunStart + 1000);  // ahead: already black
  DrawFrame();
  EXPECT_EQ(Red("MemorySurface", 400, 300), 0);
}

// Under the menu the interrupted screen is drawn again; a state without a backdrop keeps the
// last frame.
TEST_F(GamePlayScreenTest, TheMenuBackdropFollowsTheInterruptedState) {
  StartInPlay(2);
  Fill("BackGround", 90);
  Fill("MemorySurface", 10);
  Game->PrevState = game_state::Title;
  DrawFrame();
  EXPECT_EQ(Red("MemorySurface", 5, 5), 10);
  // The flight, without its pictures, leaves the backdrop; its bank starts to follow the turn.
  Game->PrevState = game_state::Fly;
  Game->FlightTurn = 10;
  DrawFrame();
  EXPECT_EQ(Red("MemorySurface", 5, 5), 90);
  EXPECT_TRUE(Game->BankChangeStart.IsSet());
}

// The hint's pointer used to be drawn over the pause window that opened while it showed, and
// over a message above play; like the held item it lies over play's own window only.
TEST_F(GamePlayScreenTest, TheHintPointerLiesOverPlaysOwnWindowOnly) {
  const struct {
    uint8_t State, PrevState;
    const char* Above;  // a window over play's; nullptr for none
    bool Shown;
  } cases[] = {{game_state::GamePlay, 0, nullptr, true},
               {game_state::GamePlay, 0, "WMessageWindow", false},
               {game_state::Menu, game_state::GamePlay, "WGameMenu", false},
               {game_state::Menu, game_state::MiniGame, "WGameMenu", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.State) + "/" + std::to_string(c.PrevState));
    Window.reset();
    StartInPlay(c.State);
    AddScenes({"s1_1"});
    Game->PrevState = c.PrevState;
    if (c.Above != nullptr) Window->InterfaceEngine->ShowModal(c.Above);
    Fill("BackGround", 0);
    Window->SurfaceEngine->CreateSurface("BigCursorL0.png", 4, 4, "", 0, true, 255);
    Fill("BigCursorL0.png", 200);
    Game->HintCursorKind = 4;  // drawn from (400 - 12, 300 - 52)
    Game->HintCursorX = 400, Game->HintCursorY = 300;
    Game->HintCursorAt = plat::Tick(RunStart - 1);
    DrawFrame();
    EXPECT_EQ(Red("MemorySurface", 389, 249), c.Shown ? 200 : 0);
  }
}

TEST_F(GamePlayScreenTest, TheEditTickMovesTheBasicEffectsOnTheLiveClock) {
  StartInPlay(13);
  RegisterHintStars(*Window->EffectLists, "Stars");
  Window->EffectLists->AddEffectList("Basic");
  Window->EffectLists->AddEffectToList("E", "Basic", "Stars", plat::Tick(RunStart), 0, 0);
  Clock.SetTick(RunStart + 33);
  Window->ExecMethod(THandlerKind::TickTimer);
  EXPECT_EQ(Window->EffectLists->GetEffectFromList("E", "Basic")->CurrentTime.Ms(), RunStart + 33);
}

}  // namespace
