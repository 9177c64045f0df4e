#include "shell/TitleWindowFixture.h"

#include <filesystem>
#include <functional>

#include "game/GameStates.h"
#include "support/LogCapture.h"
#include "support/PlayPanels.h"

namespace {

class GameMenuTest : public TitleWindowTest {
protected:
  // Started, in play: state GamePlay under "WGame" with its menu button shown.
  void StartInPlay() {
    Start();
    Window->ShowTitle(true, true);
    AddFirstPlayer("Ann");
    Window->InterfaceEngine->HideModalList();
    Window->InterfaceEngine->ShowModal("WGame");
    Game->State = game_state::GamePlay;
  }
  void PressKey(uint16_t key) {
    LastKey = key;
    Window->ExecMethod(THandlerKind::KeyDown);
  }
};

// The clock pauses only when the menu really opens. The announcement guard had no row. A leave
// during a lift ride used to save the floor the indicator was passing and lose a breakdown to
// come; one in the wait after the fire wall was solved lost the solution.
TEST_F(GameMenuTest, TheMenuButtonDoesNothingWhileAGuardHolds) {
  const struct {
    const char* Guard;
    void (*Arrange)(TZanGameEngine&);
  } cases[] = {
      {"close-up", [](TZanGameEngine&) { Game->CloseUpOpen = 1; }},
      {"survey", [](TZanGameEngine& w) { w.InterfaceEngine->ShowModal("WSurvey"); }},
      {"announcement", [](TZanGameEngine&) { Game->HOCompleteAt = plat::Tick(7); }},
      {"lift ride", [](TZanGameEngine&) { Game->LiftMoveEnd = plat::Tick(7); }},
      {"solved wall before its completion", [](TZanGameEngine&) { Game->FireCompleteAt = plat::Tick(7); }},
      {"hidden", [](TZanGameEngine& w) { w.InterfaceEngine->SetObjectProperty("WGame_BMenu", "Visible", "False"); }},
      {"disabled", [](TZanGameEngine& w) { w.InterfaceEngine->SetObjectProperty("WGame_BMenu", "Enabled", "False"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Guard);
    Window.reset();
    StartInPlay();
    c.Arrange(*Window);
    const std::string top = Top();
    Call("WGame_BMenu_MouseUp");
    EXPECT_EQ(Game->State, game_state::GamePlay);
    EXPECT_EQ(Game->Paused, 0);
    EXPECT_EQ(Top(), top);
  }
}

TEST_F(GameMenuTest, TheMenuPausesThePlayAndShowsTheCardsButtonOnlyOverTheCardGame) {
  for (uint8_t state : {game_state::GamePlay, game_state::CardGame}) {
    SCOPED_TRACE(int(state));
    Window.reset();
    StartInPlay();
    Game->State = state;
    Call("WGame_BMenu_MouseUp");
    EXPECT_EQ(Game->State, game_state::Menu);
    EXPECT_EQ(Game->PrevState, state);
    EXPECT_EQ(Game->Paused, 1);
    EXPECT_EQ(Game->PauseStart, plat::Tick(RunStart));
    EXPECT_EQ(Top(), "WGameMenu");
    EXPECT_FALSE(Flag("WGameMenu_BSkip", "Visible"));
    EXPECT_FALSE(Flag("WGameMenu_BReplay", "Visible"));
    EXPECT_EQ(Flag("WGameMenu_BCardsField", "Visible"), state == 28);
  }
}

// Ten seconds in the menu move the "time since" stamps on by ten seconds; stamps at 0 stay
// unset and due times keep running.
TEST_F(GameMenuTest, EscapeResumesAndThePauseShiftsTheListedStamps) {
  StartInPlay();
  Game->SceneEnterTime = plat::Tick(RunStart - 300);
  Game->SequenceDue = plat::Tick(RunStart) + 500;
  Game->SequenceStepStart.Clear();
  Game->FlightStart = plat::Tick(0);
  Game->EpisodeStartAt = plat::Tick(RunStart + 200);
  Call("WGame_BMenu_MouseUp");
  At(10000);
  PressKey(27);
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(Game->Paused, 0);
  EXPECT_EQ(Top(), "WGame");
  EXPECT_EQ(Game->SceneEnterTime, plat::DueTick(plat::Tick(RunStart + 9700)));
  EXPECT_EQ(Game->SequenceDue, plat::Tick(RunStart + 10500));
  EXPECT_FALSE(Game->SequenceStepStart.IsSet());
  EXPECT_EQ(Game->FlightStart, plat::Tick(10000));
  EXPECT_EQ(Game->EpisodeStartAt, plat::Tick(RunStart + 200));
  // A second resume changes nothing; a second pause keeps the first start.
  Game->ReInitTimers();
  EXPECT_EQ(Game->SceneEnterTime, plat::DueTick(plat::Tick(RunStart + 9700)));
  Game->StopTimers();
  At(10500);
  Game->StopTimers();
  EXPECT_EQ(Game->PauseStart, plat::Tick(RunStart + 10000));
}

// The task list caught half way in its slide, the inventory hint, the top caption's strip or the
// scene's caption used to stay frozen under the menu for as long as it was open (the strip's
// empty lower edge under "Paused"): play's tick that moves and hides them stops there. The words
// went for good then, their time spent under the pause: now they are held for the resume. Leaving
// from the menu brings nothing of them back on the title.
TEST_F(GameMenuTest, EveryWayTheMenuOpensPutsAwayThePanelsOverPlayAndHoldsItsWords) {
  const struct {
    const char* Way;
    uint8_t State;
    std::function<void()> Open;
    const char* Top;
  } ways[] = {
      {"menu button", game_state::GamePlay, [this] { Call("WGame_BMenu_MouseUp"); }, "WGameMenu"},
      {"Escape in play", game_state::GamePlay, [this] { PressKey(27); }, "WGameMenu"},
      {"focus lost in play", game_state::GamePlay, [this] { Window->OpenPauseMenuOnFocusLoss(); }, "WGameMenu"},
      {"mini-game's menu button", game_state::MiniGame, [this] { Call("WMiniGame_BMenu_MouseUp"); }, "WGameMenu"},
      {"grotto's menu button", game_state::MiniGame, [this] { Call("WGrot_BMenu_MouseUp"); }, "WGameMenu"},
      {"leave", game_state::GamePlay,
       [this] {
         Call("WGame_BMenu_MouseUp");
         Call("WGameMenu_BQuitGame_MouseUp");
         Call("WExitToMainMenu_BExit_MouseUp");
       },
       "WTitle"},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    Window.reset();
    StartInPlay();
    Game->State = way.State;
    TZanInterfaceEngine& widgets = *Window->InterfaceEngine;
    play_panels::PutUp(widgets, *Game, plat::Tick(RunStart));
    way.Open();
    ASSERT_EQ(Top(), way.Top);
    if (Top() == "WTitle") {
      play_panels::ExpectPutAway(widgets, *Game);
    } else {
      play_panels::ExpectHeld(widgets, *Game, plat::Tick(RunStart));
    }
  }
}

// Escape, or the focus lost, left the held item in the hand, drawn over "Paused" and the
// questions after it, where the Menu button's own click and a right click give it back.
TEST_F(GameMenuTest, ThePauseGivesTheHeldItemBackAsTheMenuButtonsClickDoes) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "focus lost");
    Window.reset();
    StartInPlay();
    TLevelItem lantern;
    lantern.ItemsID = "Item_S0_Lantern";
    lantern.HomePos = {100, 540};
    lantern.PicturePos = {300, 200};
    Game->Player.Items.push_back(&lantern);
    Game->PanelOpen = 1;
    Game->ItemInHand = &lantern;
    if (escape) {
      PressKey(27);
    } else {
      Window->OpenPauseMenuOnFocusLoss();
    }
    ASSERT_EQ(Top(), "WGameMenu");
    EXPECT_EQ(Game->ItemInHand, nullptr);
    EXPECT_EQ(lantern.FlyingToSlot, 1);
    EXPECT_EQ(lantern.FlightTo, lantern.HomePos) << "it flies home once play resumes";
    Game->Player.Items.clear();
  }
}

TEST_F(GameMenuTest, StayingInTheGameClosesBothWindowsAndLeavingSavesAndShowsTheTitle) {
  StartInPlay();
  Call("WGame_BMenu_MouseUp");
  Call("WGameMenu_BAbortLevel_MouseUp");
  EXPECT_EQ(Top(), "WExitToMainMenu");
  Call("WExitToMainMenu_BContinue_MouseUp");
  EXPECT_EQ(Top(), "WGame");
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(Game->Paused, 0);

  Call("WGame_BMenu_MouseUp");
  Call("WGameMenu_BQuitGame_MouseUp");
  Game->Player.Episode = 2;
  // A scene of the episode with its background and one of its effect lists.
  TScene& scene = Game->Scenes.emplace_back();
  scene.ID = "s2_1";
  scene.Back = "s2_1.jpg";
  Window->SurfaceEngine->CreateSurface("s2_1.jpg", 8, 8, "", 0, false, 0);
  Window->EffectLists->AddEffectList("Game0_s2_1");
  LogCapture log;
  Call("WExitToMainMenu_BExit_MouseUp");
  EXPECT_LT(Window->SurfaceEngine->GetSurfaceIndexByName("s2_1.jpg"), 0);
  EXPECT_LT(Window->EffectLists->GetEffectListIndexByName("Game0_s2_1"), 0);
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  EXPECT_EQ(Game->State, game_state::Title);
  EXPECT_EQ(Game->Paused, 0);
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
  EXPECT_EQ(Top(), "WTitle");
  TZanPropertyHolder saved;
  saved.SetByTemplateFromFileFolder(*Window->FileFolder, "PlayersTemplate.xml");
  saved.LoadFromFile(PlayersFile());
  EXPECT_EQ(saved.GetInteger("CurrentEpisod", -1), 2);
}

// The question promised "Your progress is kept" until a save had failed: when the leave's own
// save was the first to fail, the player was promised one thing and told the opposite a moment
// later. An extras replay, which writes nothing, and a save whose progress could not be put into
// the record were promised it too. The save is now made as the question opens, and it says what
// that save showed.
TEST_F(GameMenuTest, TheMainMenuQuestionSaysWhatTheSaveMadeAsItOpensShowed) {
  const std::string kept = "Return to the main menu? Your progress is kept.";
  const std::string lost =
      "Return to the main menu? Your progress could not be saved, so it may be lost when the game ends.";
  const std::string replay = "Return to the main menu? This replay from the extras is not saved.";
  const std::string search =
      "Return to the main menu? Your journey is kept up to this search, but not what you found in it: the search "
      "starts afresh.";
  const std::string puzzle = "Return to the main menu? Your journey is kept up to this puzzle, but the puzzle starts afresh.";
  const auto pausedIn = [](uint8_t state, uint8_t sceneComplete) {
    Game->PrevState = state;
    Game->Scenes.emplace_back().Complete = sceneComplete;
    Game->CurrentScene = 0;
  };
  const auto blockSaves = [this] { std::filesystem::create_directories(PlayersFile() + ".tmp"); };
  const auto unblockSaves = [this] { std::filesystem::remove_all(PlayersFile() + ".tmp"); };
  const struct {
    const char* Case;
    std::function<void()> Arrange;
    const std::string& Says;
    bool Told;  // the failed save's notice waits for the player
  } cases[] = {
      {"saving works", [] {}, kept, false},
      {"the question's own save is the first to fail", blockSaves, lost, true},
      {"a save failed before, and saving works again",
       [&] {
         blockSaves();
         Window->SavePlayer("", false);
         unblockSaves();
       },
       kept, true},
      {"a damaged players file kept as found", [this] { Window->PlayersFileKept = true; }, lost, false},
      {"an extras replay", [this] { Window->PlayersFileHeld = true; }, replay, false},
      {"the progress cannot be put into the record",
       [] {
         Game->Scenes.emplace_back();
         Game->ScenesEpisode = Game->Player.Episode;
         Game->Player.Items.push_back(nullptr);
       },
       lost, false},
      // A leave inside a search or a puzzle of the scene used to promise the progress kept, and
      // Play then showed every find back: only the way to it is kept until it is won.
      {"inside a hidden-object search", [&] { pausedIn(game_state::MiniGame, 0); }, search, false},
      {"inside a hidden-object search already won", [&] { pausedIn(game_state::MiniGame, 1); }, kept, false},
      {"inside a search whose win is on its way", [&] { pausedIn(game_state::MiniGame, 0), Game->HOCompleteAt = plat::Tick(7); },
       kept, false},
      {"inside the panel's puzzle", [&] { pausedIn(game_state::Puzzle2, 0); }, puzzle, false},
      {"inside the panel's puzzle solved", [&] { pausedIn(game_state::Puzzle2, 0), Game->Puzzle2DoneAt = plat::Tick(7); },
       kept, false},
      {"inside the fresco", [&] { pausedIn(game_state::Freska, 0); }, puzzle, false},
      {"inside a search, a save failed", [&] { pausedIn(game_state::MiniGame, 0), blockSaves(); }, lost, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Window.reset();
    StartInPlay();
    Call("WGame_BMenu_MouseUp");
    c.Arrange();
    Call("WGameMenu_BAbortLevel_MouseUp");
    EXPECT_EQ(Top(), "WExitToMainMenu");
    EXPECT_EQ(Caption("WExitToMainMenu_LText"), c.Says);
    EXPECT_EQ(Window->PendingNotices.size(), c.Told ? 1u : 0u);
    Call("WExitToMainMenu_BContinue_MouseUp");
    EXPECT_EQ(Top(), "WGame");
    Game->Player.Items.clear();
    unblockSaves();
  }
}

// The question's save is the one leaving makes, made a moment earlier: the paused play as it
// stands is in Players.dat while the question is up, whichever answer follows.
TEST_F(GameMenuTest, TheMainMenuQuestionSavesThePausedPlayAsItOpens) {
  StartInPlay();
  Call("WGame_BMenu_MouseUp");
  Game->Player.Episode = 3;
  Call("WGameMenu_BQuitGame_MouseUp");
  TZanPropertyHolder saved;
  saved.SetByTemplateFromFileFolder(*Window->FileFolder, "PlayersTemplate.xml");
  saved.LoadFromFile(PlayersFile());
  EXPECT_EQ(saved.GetInteger("CurrentEpisod", -1), 3);
  EXPECT_EQ(Game->State, game_state::Menu);
}

TEST_F(GameMenuTest, OtherMenuButtonsAndTheMenuStatesKeysAndTick) {
  StartInPlay();
  Game->State = game_state::MiniGame;
  Call("WGrot_BMenu_MouseUp");  // over a mini-game: the clock runs and the state stays
  EXPECT_EQ(Game->PrevState, game_state::MiniGame);
  EXPECT_EQ(Game->State, game_state::MiniGame);
  EXPECT_EQ(Game->Paused, 0);
  EXPECT_EQ(Top(), "WGameMenu");

  LogCapture log;
  Call("WGameComplete_BOK_MouseUp");
  EXPECT_EQ(Game->GameCompleted, 1);
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_TRUE(Game->BookOpenAt.IsSet());  // the book opens

  Game->State = game_state::Menu;
  Game->FlightStart = plat::Tick(50000);
  Window->DebugMode = DebugModeCode;
  PressKey(115);
  EXPECT_EQ(Game->FlightStart, plat::Tick(40000u));
  Window->InterfaceEngine->ShowModal("WBeforeLevel");
  PressKey(115);  // nothing under the level's window
  EXPECT_EQ(Game->FlightStart, plat::Tick(40000u));
  At(123);
  Window->ExecMethod(THandlerKind::TickTimer);
  EXPECT_EQ(Game->FlightStart, plat::Tick(RunStart + 123));
}

}  // namespace
