#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "effects/ZanFXParticles.h"
#include "shell/StoryWindowFixture.h"
#include "support/PictureWriter.h"

namespace {

class StoryWindowsTest : public StoryWindowTest {
protected:
  // A running script of the given actions, or one that has ended.
  void Script(bool finished, const std::string& file = "Prolog1.txt", std::vector<uint8_t> codes = {8, 12, 12}) {
    Game->History = std::make_unique<TZanHistory>();
    Game->History->Attach(Game->Services, *Window);
    Game->History->Start(RunStart);
    Game->History->Finished = finished;
    Game->History->CurrentAction = finished ? -1 : 0;
    Game->History->FileName = file;
    for (const uint8_t code : codes) Game->History->Actions.emplace_back().Code = code;
    Game->History->Actions[0].DelayAfter = 1000;
  }
  std::string T(uint32_t ms) const { return std::to_string(RunStart + ms); }
  bool HasSurface(const std::string& name) const { return Window->SurfaceEngine->GetSurfaceIndexByName(name) >= 0; }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < Window->HistoryGrid->RowCount(); ++row) {
      Window->HistoryGrid->SetPosition(row);
      Window->HistoryGrid->GetSelectedText(rows.emplace_back());
    }
    return rows;
  }
};

using Calls = std::vector<std::string>;

TEST_F(StoryWindowsTest, TheSkipButtonEndsTheRunningSequenceAndScript) {
  StartInPlay();
  const struct {
    int32_t Step;
    int32_t After;
    bool DueNow;
  } cases[] = {{0, 0, false}, {500, 1000, true}, {1500, 2000, true}, {2170, 2170, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    Game->SequenceStep = c.Step;
    Game->SequenceDue = 7;
    EXPECT_EQ(CallsOf("WDialog_BSkip_MouseUp", 60), Calls{});
    EXPECT_EQ(Game->SequenceStep, c.After);
    EXPECT_EQ(Game->SequenceDue, c.DueNow ? RunStart + 60 : 7u);
  }
  Script(false);
  Call("WDialog_BSkip_MouseUp");
  EXPECT_EQ(Game->History->CurrentAction, 2);
  EXPECT_EQ(Game->History->DueTime, RunStart + 60);
  Game->History->CurrentAction = -1;
  Call("WDialog_BSkip_MouseUp");
  EXPECT_EQ(Game->History->CurrentAction, -1);
}

// Due story events first; a finished script goes on into the story, back to the viewer's list
// or to the title.
TEST_F(StoryWindowsTest, TheHistoryTickRunsDueEventsThenTheScriptAndHandsOverAtItsEnd) {
  StartInPlay();
  Game->State = 16;
  Script(false);
  Game->PendingHistory = "Prolog2";
  Game->PendingHistoryAt = RunStart + 5;
  Game->EpisodeToStart = 1;  // starts no script of its own
  Game->EpisodeStartAt = RunStart + 5;
  EXPECT_EQ(CallsOf("_TickTimer_History", 5), Calls{});
  EXPECT_EQ(Game->History->CurrentAction, 1);  // the wait ran
  EXPECT_EQ(Game->History->DueTime, RunStart + 1005);
  CallsOf("_TickTimer_History", 6);
  // "Prolog2" started; the content's copy ends at once, and its row starts the prologue.
  ASSERT_NE(Game->History, nullptr);
  EXPECT_EQ(Game->History->FileName, "PreHistory.txt");
  EXPECT_EQ(Game->PendingHistoryAt, 0u);
  EXPECT_EQ(Game->EpisodeStartAt, 0u);

  // The story goes on once per finished script, whatever its row left the state at.
  Script(true, "Prolog1.txt");
  Game->FromExtrasMenu = 0;
  Game->State = 16;
  Call("_TickTimer_History");
  EXPECT_TRUE(Game->History->AfterDialogDone);
  EXPECT_EQ(Game->State, 1);
  EXPECT_EQ(Top(), "WGame");
  Game->State = 16;
  Call("_TickTimer_History");
  EXPECT_EQ(Game->State, 16);

  Game->FromExtrasMenu = 1;
  Call("_TickTimer_History");
  EXPECT_EQ(Game->State, 0);
  EXPECT_EQ(Top(), "WTitle");

  HistoryViewerMode = true;
  Game->State = 16;
  Call("_TickTimer_History");
  HistoryViewerMode = false;
  EXPECT_EQ(Game->State, 0);
  EXPECT_EQ(Top(), "WSelectHistory");
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
}

TEST_F(StoryWindowsTest, TheHistoryScreenDrawsAndClicksTheScriptAndSaysWhenThereIsNone) {
  StartInPlay();
  Game->State = 16;
  Script(false, "Prolog1.txt", {1, 1});
  Picture("Shown", 200, true);
  tPict& shown = Game->History->Pictures.emplace_back();
  shown.Kind = 1;
  shown.Name = "Shown";
  shown.Visible = true;
  Call("_DrawMemorySurface_History");
  EXPECT_EQ(FrameAt(400, 300), 200);
  At(30);
  Call("_MouseDown_History");
  EXPECT_EQ(Game->History->DueTime, RunStart + 30);
  Game->History.reset();
  for (const char* handler : {"_DrawMemorySurface_History", "_TickTimer_History", "_MouseDown_History"}) {
    SCOPED_TRACE(handler);
    EXPECT_EQ(CallsOf(handler), Calls{});
    EXPECT_TRUE(Hints->Contains(std::string("TZanGameEngine.") + handler + " - no script is running"));
  }
}

// Quick presses queue turns two pages beyond the last queued one, each on a picture of its own.
TEST_F(StoryWindowsTest, PageTurnsQueueFromTheLastQueuedPage) {
  StartInPlay();
  RegisterTemplate("efNextPage.xml");
  RegisterTemplate("efPrevPage.xml");
  Window->EffectLists->AddEffectList("Book");
  Game->Player.BookPages = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(CallsOf("WBook_BPrev_MouseUp", 1), Calls{});
  for (uint32_t ms : {10u, 11u, 12u}) {
    SCOPED_TRACE(ms);
    EXPECT_EQ(CallsOf("WBook_BNext_MouseUp", ms), Calls{});
    const TBookTurn& turn = Game->PageTurns.back();
    EXPECT_EQ(turn.EffectName, "ChangePage_" + T(ms));
    EXPECT_EQ(turn.DueAt, RunStart + ms + 750);
    ASSERT_TRUE(HasSurface(turn.SurfaceName));
    const TZanSurface& picture = *Window->SurfaceEngine->FindSurface(turn.SurfaceName);
    EXPECT_TRUE(std::all_of(picture.Alpha.begin(), picture.Alpha.end(), [](uint8_t a) { return a == 1; }));
    EXPECT_EQ(picture.Alpha.size(), picture.Pixels.size());
  }
  EXPECT_EQ(CallsOf("WBook_BNext_MouseUp", 13), Calls{});
  ASSERT_EQ(Game->PageTurns.size(), 3u);
  EXPECT_EQ(Game->PageTurns[0].TargetPage, 2);
  EXPECT_EQ(Game->PageTurns[1].TargetPage, 4);
  EXPECT_EQ(Game->PageTurns[2].TargetPage, 6);
  EXPECT_EQ(Game->BookPage, 0);
  EXPECT_EQ(Window->EffectLists->GetEffectsInList("Book").size(), 3u);

  Game->PageTurns.resize(1);
  Call("WBook_BPrev_MouseUp");
  EXPECT_EQ(Game->PageTurns.back().TargetPage, 0);
  EXPECT_EQ(Game->PageTurns.size(), 2u);
}

// After the game was completed the book leads to the title with the player reset.
TEST_F(StoryWindowsTest, ClosingTheBookReturnsToTheSceneOrAfterTheEndToTheTitle) {
  StartInPlay();
  RegisterTemplate("efPanelCloseBook.xml");
  Window->EffectLists->AddEffectList("Book");
  Picture("BookWindow.png", 50, true);
  Game->PrevState = 1;
  Game->State = 32;
  Window->InterfaceEngine->ShowModal("WBook");
  EXPECT_EQ(CallsOf("WBook_BClose_MouseUp", 20), Calls{});
  EXPECT_EQ(Game->State, 1);
  EXPECT_EQ(Top(), "WGame");
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
  EXPECT_TRUE(HasSurface("Book_Page"));
  EXPECT_EQ(Window->EffectLists->GetEffectsInList("Book"), std::vector<std::string>{"efPanelCloseBook.xml"});
  EXPECT_EQ(Game->BookButtonAt, RunStart + 1220);

  PlayersHolder->SetInteger("CurrentScore", 70, -1);
  Game->GameCompleted = 1;
  Game->State = 32;
  Window->InterfaceEngine->ShowModal("WBook");
  Call("WBook_BClose_MouseUp");
  EXPECT_EQ(Game->State, 0);
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_EQ(PlayersHolder->GetInteger("CurrentScore", -1), 0);
}

// The scroll rolls shut in the scene's top list; without a scene only the state and the button
// come back.
TEST_F(StoryWindowsTest, ClosingTheScrollPlaysItsClosingEffectInTheScene) {
  StartInPlay();
  RegisterTemplate("efPanelCloseScroll.xml");
  EnterScene("s2_4");
  Window->EffectLists->AddEffectList("Game2_s2_4");
  for (bool scene : {true, false}) {
    SCOPED_TRACE(scene);
    if (!scene) Game->CurrentScene = -1;
    Game->PrevState = 1;
    Game->State = 15;
    Window->InterfaceEngine->ShowModal("WTattoos");
    At(30);
    Call("WTattoos_BClose_MouseUp");
    EXPECT_EQ(Game->State, 1);
    EXPECT_EQ(Top(), "WGame");
    EXPECT_EQ(Game->ScrollButtonAt, RunStart + 1230);
    EXPECT_EQ(Window->EffectLists->GetEffectsInList("Game2_s2_4").size(), 1u);
  }
}

// Without the content's tattoo entries each completion names the one it looked for.
TEST_F(StoryWindowsTest, TheScrollsTestingKeyCompletesTheEpisodesWords) {
  StartInPlay();
  Game->State = 15;
  const auto completions = [this](size_t mark) {
    Calls found;
    const std::vector<std::string> log = Hints->Messages();
    for (size_t i = mark; i < log.size(); ++i)
      if (log[i].starts_with("TGame.CreateCompleteScroll - no entry Item_S")) found.push_back(log[i].substr(38));
    return found;
  };
  const Calls second{"Item_S2_TattooQuest in s2_11", "Item_S2_Tattoo in s2_11"};
  const Calls last{"Item_S4_14_Tattoo1Quest in s4_14", "Item_S4_Tattoo1 in s4_14", "Item_S4_14_Tattoo2Quest in s4_14",
                   "Item_S4_Tattoo2 in s4_14"};
  for (const auto& [episode, expected] : {std::pair{2, second}, std::pair{4, last}}) {
    Game->Player.Episode = episode;
    size_t mark = Mark();
    Press(112, false);
    Press(113, true);
    EXPECT_EQ(completions(mark), Calls{});
    mark = Mark();
    Press(112, true);
    EXPECT_EQ(completions(mark), expected);
  }
}

TEST_F(StoryWindowsTest, TheMessageOkLeadsThroughTheTutorialChain) {
  StartInPlay();
  Window->InterfaceEngine->SetObjectProperty("RSGameConstants", "AddString", "Hint1: Look closer\r\nHint3: Ключ");
  const struct {
    const char* Key;
    const char* Shown;  // "" closed
    const char* KeyAfter;
  } cases[] = {{"Game0_0", "Look closer", "Hint1"}, {"Hint1", "", ""}, {"Hint2", "Ключ", "Hint3"},
               {"Hint3", "", "Hint3"},             {"Other", "", "Other"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Key);
    Window->InterfaceEngine->SetObjectProperty("WMessageWindow_LText", "Caption", "before");
    Window->InterfaceEngine->ShowModal("WMessageWindow");
    Game->MessageKey = c.Key;
    EXPECT_EQ(CallsOf("WMessageWindow_BOK_MouseUp"), Calls{});
    EXPECT_EQ(Top(), *c.Shown ? "WMessageWindow" : "WGame");
    if (*c.Shown) {
      EXPECT_EQ(Caption("WMessageWindow_LText"), c.Shown);
    }
    EXPECT_EQ(Game->MessageKey, c.KeyAfter);
    if (*c.Shown) Window->InterfaceEngine->HideTopModal();
  }
  Game->GameCompleted = 1;
  Game->MessageKey = "";
  Window->InterfaceEngine->ShowModal("WMessageWindow");
  EXPECT_EQ(CallsOf("WMessageWindow_BOK_MouseUp"), Calls{});
  ASSERT_NE(Game->History, nullptr);
  EXPECT_EQ(Game->History->FileName, "Final.txt");
  EXPECT_EQ(Game->State, 16);
}

TEST_F(StoryWindowsTest, TheNewTaskOkRunsThePendingItemEventAndLendsItsPictureToTheClosingEffect) {
  StartInPlay();
  const struct {
    const char* Event;
    uint32_t SceneChangeIn;  // the Shiva event moves to s2_0 after that long; 0 no move
    int32_t Step;  // 0 unchanged
  } cases[] = {{"Item_S2_ShivaArt", 3000, 0},
               {"Zone_S4_6_Door", 0, 2236},
               {"Zone_S4_8_Bird", 0, 2268},
               {"", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Event);
    Game->SequenceStep = 0;
    Game->SequenceDue = 0;
    Game->SceneChangeAt = 0;
    Game->PendingItemEvent = c.Event;
    Window->InterfaceEngine->ShowModal("WNewTask");
    const Calls calls = CallsOf("WNewTask_BOK_MouseUp", 40);
    if (c.SceneChangeIn == 0) {
      EXPECT_EQ(calls, Calls{});
    }
    EXPECT_EQ(Game->SceneChangeAt, c.SceneChangeIn != 0 ? RunStart + 40 + c.SceneChangeIn : 0u);
    EXPECT_EQ(Top(), "WGame");
    EXPECT_EQ(Game->PendingItemEvent, "");
    EXPECT_EQ(Game->SequenceStep, c.Step);
    EXPECT_EQ(Game->SequenceDue, c.Step != 0 ? RunStart + 540 : 0u);
  }
  RegisterTemplate("efCloseM.xml");
  Call("WNewTask_BOK_MouseUp");
  EXPECT_TRUE(Hints->Contains("TZanGameEngine.WNewTask_BOK_MouseUp - efCloseM.xml has no particle system"));
  TZanParticleEffect& closing = *Window->EffectLists->GetEffectTemplate("efCloseM.xml");
  closing.AddTemplate("T");
  closing.AddParticleSystem("S", "T");
  Call("WNewTask_BOK_MouseUp");
  EXPECT_EQ(closing.GetParticleSystem(0)->Resource, "NewTaskWindowWithALongName_01234");
}

// The viewer lists plain folders only and plays the chosen one's script with its own files.
TEST_F(StoryWindowsTest, TheViewerListsPlainFoldersAndPlaysTheChosenScriptFromDisk) {
  StartInPlay();
  const std::string history = Content.ExeDir() + "History/";
  ::mkdir(history.c_str(), 0755);
  for (const char* folder : {"beta", "Alpha", ".hidden", "ReadOnly"}) ::mkdir((history + folder).c_str(), 0755);
  ::chmod((history + "ReadOnly").c_str(), 0555);
  ASSERT_EQ(::symlink((history + "Alpha").c_str(), (history + "Linked").c_str()), 0);
  std::ofstream(history + "notes.txt") << "not a folder";
  std::ofstream(history + "Alpha/RSAlpha.txt") << "Greeting: Hello";
  std::ofstream(history + "Alpha/Scene.jpg", std::ios::binary) << WriteJpeg(4, 4, std::vector<uint8_t>(48, 90));

  Call("WSelectHistory_BPlay_MouseUp");  // no grid outside the viewer: nothing
  EXPECT_EQ(Game->FromExtrasMenu, 0);
  Window->HistoryGrid = dynamic_cast<TZanGrid*>(Window->InterfaceEngine->GetObjectByName("WSelectHistory_GHistory"));
  ASSERT_NE(Window->HistoryGrid, nullptr);
  Window->FillSelectHistory();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Alpha", "beta"}));
  Window->FillSelectHistory();
  EXPECT_EQ(Rows().size(), 2u);

  Window->HistoryGrid->SetPosition(0);
  std::ofstream(history + "Alpha/Alpha.txt") << "Wait(5)\n";
  EXPECT_EQ(CallsOf("WSelectHistory_BPlay_MouseUp"), Calls{});
  ASSERT_NE(Game->History, nullptr);
  EXPECT_EQ(Game->History->Path, Window->ExeDir + "History/Alpha/Alpha.txt");
  EXPECT_EQ(Game->History->Actions.size(), 1u);
  EXPECT_EQ(Game->FromExtrasMenu, 1);
  EXPECT_TRUE(HasSurface("Scene.jpg"));
  const auto* table = dynamic_cast<const TZanResourceStrings*>(Window->InterfaceEngine->GetObjectByName("RSAlpha"));
  EXPECT_EQ(table->GetString("Greeting"), u"Hello");
}

}  // namespace
