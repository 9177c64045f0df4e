#include "shell/StoryWindowFixture.h"
#include "game/GameStates.h"
#include "support/TempDir.h"

namespace {

class ExtrasWindowTest : public StoryWindowTest {
protected:
  std::string Property(const std::string& widget, const char* property) const {
    const TZanVariant value = Window->InterfaceEngine->GetObjectValue(widget, property);
    if (const int64_t* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : "<none>";
  }
};

// The buttons that start one game or script, and what they leave marked.
TEST_F(ExtrasWindowTest, EachButtonStartsItsRunAndMarksItAsAnExtrasRunOrNot) {
  const struct {
    const char* Handler;
    int ExtrasMark;  // after a start with the mark 0; -1 when left as it was
    int State = -1;  // the state the start sets; -1 when the test sees none
    const char* Script = "";  // the file of the story script it starts
  } cases[] = {
      {"WSelectMiniGame_BPicture_MouseUp", 1, game_state::Picture},
      {"WSelectMiniGame_BPuzzle_MouseUp", 1},  // the grid puzzle marks its run itself
      {"WSelectMiniGame_BCards_MouseUp", 0, game_state::Puzzle},  // not pressed in the selection window here
      {"WSelectMiniGame_BButterfly_MouseUp", -1, game_state::Butterfly},
      {"WSelectMiniGame_BFreska_MouseUp", 1},
      {"WSelectMiniGame_BPreHistory1_MouseUp", 1, game_state::History, "PreHistory.txt"},
      {"WSelectMiniGame_BPreHistory2_MouseUp", 1, game_state::History, "History2.txt"},
  };
  StartInPlay();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Handler);
    for (uint8_t mark : {0, 1}) {
      Game->FromExtrasMenu = mark;
      RunAt(c.Handler);
      EXPECT_EQ(Game->FromExtrasMenu, c.ExtrasMark < 0 ? mark : c.ExtrasMark);
      if (c.State >= 0) {
        EXPECT_EQ(Game->State, c.State);
      }
      if (*c.Script != '\0') {
        ASSERT_NE(Game->History, nullptr);
        EXPECT_EQ(Game->History->FileName, c.Script);
      }
    }
  }
  EXPECT_FALSE(Flag("WGame_TFTools_TFItems", "Visible"));
}

// The story presses the cards button too: only a press in the selection window marks an extras
// run, whose end shows the title; a mark left from an earlier run used to carry over.
TEST_F(ExtrasWindowTest, TheCardsAreAnExtrasRunOnlyFromTheSelectionWindow) {
  StartInPlay();
  Window->InterfaceEngine->ShowModal("WSelectMiniGame");
  Game->FromExtrasMenu = 0;
  Call("WSelectMiniGame_BCards_MouseUp");
  EXPECT_EQ(Game->FromExtrasMenu, 1);
  EXPECT_EQ(Top(), "WGame");
  Game->FromExtrasMenu = 1;
  Call("WSelectMiniGame_BCards_MouseUp");
  EXPECT_EQ(Game->FromExtrasMenu, 0);
}

// The debug-mode games start for real: their state and their window.
TEST_F(ExtrasWindowTest, TheDebugGameButtonsStartTheirGames) {
  const struct {
    const char* Handler;
    uint8_t State;
    const char* Window;
  } cases[] = {{"WSelectMiniGame_BFlight_MouseUp", game_state::Fly, "WGame"},
               {"WSelectMiniGame_BNotebook_MouseUp", game_state::Notebook, "WNotebook"},
               {"WSelectMiniGame_BFlashlight_MouseUp", game_state::Flashlight, "WGame"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Handler);
    StartInPlay();
    Window->InterfaceEngine->ShowModal("WSelectMiniGame");
    Game->FromExtrasMenu = 0;
    RunAt(c.Handler);
    EXPECT_EQ(Game->State, c.State);
    EXPECT_EQ(Top(), c.Window);
    EXPECT_EQ(Game->FromExtrasMenu, 0);
  }
}

// The episode starts from the Map state's tick a second later, for a player reset to the
// template and stored with the episode.
TEST_F(ExtrasWindowTest, AnEpisodeButtonShowsItsChapterResetsThePlayerAndStartsTheEpisodeASecondLater) {
  const struct {
    const char* Handler;
    int32_t Episode;
  } cases[] = {{"WSelectMiniGame_BGame_MouseUp", 1},
               {"WSelectMiniGame_BEpisode2_MouseUp", 2},
               {"WSelectMiniGame_BEpisode3_MouseUp", 3},
               {"WSelectMiniGame_BEpisode4_MouseUp", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Handler);
    StartInPlay();
    Window->InterfaceEngine->ShowModal("WSelectMiniGame");
    PlayersHolder->SetInteger("CurrentScore", 70, -1);
    PlayersHolder->SetInteger("Difficulty", 1, -1);
    At(100);
    Call(c.Handler);
    EXPECT_EQ(Top(), "WLoadingLevel");
    EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
    EXPECT_EQ(Property("WLoadingLevel", "Picture"), "Chapter" + std::to_string(c.Episode) + ".jpg");
    EXPECT_EQ(Property("WLoadingLevel_LLoading", "Top"), "550");
    EXPECT_EQ(LoadingWindowName, "WLoadingLevel");
    EXPECT_EQ(Game->State, game_state::Map);
    EXPECT_EQ(Game->EpisodeStartAt, plat::Tick(RunStart + 1100));
    EXPECT_EQ(Game->EpisodeToStart, c.Episode);
    EXPECT_EQ(Game->Player.Episode, c.Episode);
    EXPECT_EQ(PlayersHolder->GetInteger("CurrentEpisod", -1), c.Episode);
    EXPECT_EQ(PlayersHolder->GetInteger("CurrentScore", -1), 0);
    EXPECT_EQ(Game->Player.Difficulty, 1);
    At(1100);
    Window->ExecMethod(THandlerKind::TickTimer);
    EXPECT_EQ(Game->EpisodeStartAt, plat::Tick(RunStart + 1100));
    At(1101);
    Window->ExecMethod(THandlerKind::TickTimer);
    EXPECT_FALSE(Game->EpisodeStartAt.IsSet());
  }
}

// A tester's episode start used to reset the current player and save it at once, and every
// save of the run then wrote over what the player had reached.
TEST_F(ExtrasWindowTest, AnEpisodeStartedFromTheExtrasLeavesThePlayersSavedProgressAsItWas) {
  for (const char* back : {"title", "menu"}) {
    SCOPED_TRACE(back);
    StartInPlay();
    Game->Player.Episode = 3;
    Game->Player.Level = 6;
    Window->SavePlayer("", false);
    const std::string saved = ReadFileBytes(PlayersFile());
    ASSERT_NE(saved.find("<CurrentLevel>6<"), std::string::npos);

    Window->InterfaceEngine->ShowModal("WSelectMiniGame");
    RunAt("WSelectMiniGame_BEpisode2_MouseUp");
    EXPECT_EQ(Game->Player.Episode, 2);
    EXPECT_NE(Game->Player.Level, 6);
    Game->Player.Level = 2;
    Window->SavePlayer("", false);  // as the run's play saves
    EXPECT_EQ(ReadFileBytes(PlayersFile()), saved);

    if (std::string(back) == "title") {
      Window->ShowTitle(false, false);
    } else {
      Call("WAbortLevel_BOk_MouseUp");
    }
    EXPECT_EQ(Top(), "WTitle");
    EXPECT_EQ(Game->Player.Episode, 3);
    EXPECT_EQ(Game->Player.Level, 6);
    EXPECT_EQ(ReadFileBytes(PlayersFile()), saved);
    Game->Player.Level = 1;  // the title's own saves write again
    Window->SavePlayer("", false);
    EXPECT_NE(ReadFileBytes(PlayersFile()), saved);
  }
}

// The prologue is an extras run; the slide show is not, its end goes by the previous state.
TEST_F(ExtrasWindowTest, ThePrologueAndTheSlideShowStartOnABlackDialogScreen) {
  StartInPlay();
  Picture("BackGround", 200);
  Game->FromExtrasMenu = 0;
  Game->SequenceStep = -1;
  RunAt("WSelectMiniGame_BPreHistory_MouseUp");
  EXPECT_NE(Window->SurfaceEngine->FindSurface("MemorySurfaceDialog"), nullptr);  // the prologue's pictures loaded
  EXPECT_EQ(Game->SequenceStep, 1);  // its first step ran at once
  EXPECT_EQ(Game->State, game_state::Dialog);
  EXPECT_EQ(Game->FromExtrasMenu, 1);
  EXPECT_EQ(Top(), "WDialog");
  EXPECT_EQ(Window->SurfaceEngine->FindSurface("BackGround")->Pixels[1000], 0);

  Picture("BackGround", 200);
  RegisterTemplate("efOld.xml");
  Window->EffectLists->AddEffectList("Dialog");
  Window->EffectLists->AddEffectToList("efOld.xml", "Dialog", "efOld.xml", plat::Tick(RunStart), 0, 0);
  Game->FromExtrasMenu = 0;
  Game->State = game_state::GamePlay;
  Game->PrevState = game_state::GamePlay;
  RunAt("WSelectMiniGame_BVideo_MouseUp");
  EXPECT_EQ(Game->SequenceStep, 1002);  // its first step ran at once
  EXPECT_EQ(Game->State, game_state::Dialog);
  EXPECT_EQ(Game->PrevState, game_state::Title);
  EXPECT_EQ(Game->FromExtrasMenu, 0);
  EXPECT_EQ(Top(), "WDialog");
  EXPECT_GE(Window->EffectLists->GetEffectListIndexByName("Dialog"), 0);
  EXPECT_EQ(Window->EffectLists->GetEffectIndexInList("efOld.xml", Window->EffectLists->GetEffectListIndexByName("Dialog")), -1);
}

// With the menu button hidden or disabled nothing opens and the clock keeps running.
TEST_F(ExtrasWindowTest, TheMiniGameMenuButtonPausesOnlyWhenTheMenuOpens) {
  for (const char* guard : {"Visible", "Enabled", ""}) {
    SCOPED_TRACE(guard);
    StartInPlay();
    Game->State = game_state::Butterfly;
    if (*guard) Window->InterfaceEngine->SetObjectProperty("WGame_BMenu", guard, "False");
    Call("WMiniGame_BMenu_MouseUp");
    if (*guard) {
      EXPECT_EQ(Game->State, game_state::Butterfly);
      EXPECT_EQ(Game->Paused, 0);
      EXPECT_EQ(Top(), "WGame");
    } else {
      EXPECT_EQ(Game->State, game_state::Menu);
      EXPECT_EQ(Game->PrevState, game_state::Butterfly);
      EXPECT_EQ(Game->Paused, 1);
      EXPECT_EQ(Top(), "WGameMenu");
      for (const char* button : {"WGameMenu_BSkip", "WGameMenu_BReplay", "WGameMenu_BCardsField"})
        EXPECT_FALSE(Flag(button, "Visible")) << button;
    }
  }
}

TEST_F(ExtrasWindowTest, TheWindowsCloseOrLeadToTheTitle) {
  StartInPlay();
  Window->InterfaceEngine->ShowModal("WSkipMiniGame");
  Call("WSkipMiniGame_BOk_MouseUp");
  EXPECT_EQ(Top(), "WSkipMiniGame");
  Call("WSkipMiniGame_BCancel_MouseUp");
  EXPECT_EQ(Top(), "WGame");
  Window->InterfaceEngine->ShowModal("WSelectMiniGame");
  Call("WSelectMiniGame_BCancel_MouseUp");
  EXPECT_EQ(Top(), "WGame");
  for (const char* handler : {"WMiniGameComplete_BOK_MouseUp", "WNotebook_BClose_MouseUp"}) {
    SCOPED_TRACE(handler);
    Game->State = game_state::Puzzle;
    Window->InterfaceEngine->HideModalList();
    Window->InterfaceEngine->ShowModal("WGame");
    Call(handler);
    EXPECT_EQ(Game->State, game_state::Title);
    EXPECT_EQ(Top(), "WTitle");
  }
}

}  // namespace
