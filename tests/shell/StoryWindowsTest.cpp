#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "effects/ZanFXParticles.h"
#include "game/GameStates.h"
#include "shell/ShellHandlers.h"
#include "shell/StoryWindowFixture.h"
#include "support/FakeGameShell.h"
#include "support/EpisodeFixture.h"
#include "support/PictureWriter.h"
#include "support/ShellHarness.h"

namespace {

class StoryWindowsTest : public StoryWindowTest {
protected:
  // A running script of the given actions, or one that has ended.
  void Script(bool finished, const std::string& file = "Prolog1.txt", std::vector<uint8_t> codes = {8, 12, 12}) {
    Game->History = std::make_unique<TZanHistory>();
    Game->History->Attach(Game->Services, *Window);
    Game->History->Start(plat::Tick(RunStart));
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

// Skip ends the prologue or the slide show and the running script; a press hurries the
// prologue and the slide show in their screen and a dialogue in play.
TEST_F(StoryWindowsTest, SkipAndPressesMoveTheSequenceByItsStep) {
  StartInPlay();
  constexpr uint8_t Dialog = 6;
  constexpr uint8_t GamePlay = 1;
  const struct {
    int32_t Step;
    int32_t AfterSkip;
    bool SkipDue, DialogPressDue, PlayPressDue;
  } cases[] = {{40, 1000, true, true, false},
               {1036, 2000, true, true, false},
               {2150, 2150, true, false, true},
               {0, 0, false, true, false},
               {-1, -1, false, true, false}};
  const uint32_t before = 7;
  const auto due = [&](bool now) { return now ? RunStart + 60 : before; };
  MouseButtonPressed = plat::TMouseButton::mbRight;  // a left press in play would also click the scene
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    At(60);
    Script(false);
    Game->SequenceStep = c.Step;
    Game->SequenceDue = plat::Tick(before);
    RunAt("WDialog_BSkip_MouseUp", 60);
    EXPECT_EQ(Game->SequenceStep, c.AfterSkip);
    EXPECT_EQ(Game->SequenceDue, plat::Tick(due(c.SkipDue)));
    EXPECT_EQ(Game->History->CurrentAction, 2);  // the script's last action
    EXPECT_EQ(Game->History->DueTime, plat::Tick(RunStart + 60));
    for (const auto& [state, pressDue] : {std::pair{Dialog, c.DialogPressDue}, std::pair{GamePlay, c.PlayPressDue}}) {
      SCOPED_TRACE(int{state});
      Game->State = state;
      Game->SequenceStep = c.Step;
      Game->SequenceDue = plat::Tick(before);
      Window->ExecMethod(THandlerKind::MouseDown);
      EXPECT_EQ(Game->SequenceStep, c.Step);
      EXPECT_EQ(Game->SequenceDue, plat::Tick(due(pressDue)));
    }
  }
  MouseButtonPressed = plat::TMouseButton::mbLeft;
  Game->History->CurrentAction = -1;  // ended: nothing to skip to
  Call("WDialog_BSkip_MouseUp");
  EXPECT_EQ(Game->History->CurrentAction, -1);
}

// Due story events first; a finished script goes on into the story, back to the viewer's list
// or to the title.
TEST_F(StoryWindowsTest, TheHistoryTickRunsDueEventsThenTheScriptAndHandsOverAtItsEnd) {
  StartInPlay();
  Game->State = game_state::History;
  Script(false);
  Game->PendingHistory = "Prolog2";
  Game->PendingHistoryAt = plat::Tick(RunStart) + 5;
  Game->EpisodeToStart = 1;  // starts no script of its own, its story seen
  PlayersHolder->SetString("CurrentScenes", "s1_4", -1);
  Game->EpisodeStartAt = plat::Tick(RunStart + 5);
  RunAt("_TickTimer_History", 5);
  EXPECT_EQ(Game->History->CurrentAction, 1);  // the wait ran
  EXPECT_EQ(Game->History->DueTime, plat::Tick(RunStart + 1005));
  RunAt("_TickTimer_History", 6);
  // "Prolog2" started; the content's copy ends at once, and its row starts the prologue.
  ASSERT_NE(Game->History, nullptr);
  EXPECT_EQ(Game->History->FileName, "PreHistory.txt");
  EXPECT_FALSE(Game->PendingHistoryAt.IsSet());
  EXPECT_FALSE(Game->EpisodeStartAt.IsSet());

  // The story goes on once per finished script, whatever its row left the state at.
  Script(true, "Prolog1.txt");
  Game->FromExtrasMenu = 0;
  Game->State = game_state::History;
  Call("_TickTimer_History");
  EXPECT_TRUE(Game->History->AfterDialogDone);
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(Top(), "WGame");
  Game->State = game_state::History;
  Call("_TickTimer_History");
  EXPECT_EQ(Game->State, game_state::History);

  Game->FromExtrasMenu = 1;
  Call("_TickTimer_History");
  EXPECT_EQ(Game->State, game_state::Title);
  EXPECT_EQ(Top(), "WTitle");

  HistoryViewerMode = true;
  Game->State = game_state::History;
  Call("_TickTimer_History");
  HistoryViewerMode = false;
  EXPECT_EQ(Game->State, game_state::Title);
  EXPECT_EQ(Top(), "WSelectHistory");
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
}

TEST_F(StoryWindowsTest, TheHistoryScreenDrawsAndClicksTheScriptAndSaysWhenThereIsNone) {
  StartInPlay();
  Game->State = game_state::History;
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
  EXPECT_EQ(Game->History->DueTime, plat::Tick(RunStart + 30));
  Game->History.reset();
  for (const char* handler : {"_DrawMemorySurface_History", "_TickTimer_History", "_MouseDown_History"}) {
    SCOPED_TRACE(handler);
    RunAt(handler);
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
  RunAt("WBook_BPrev_MouseUp", 1);
  for (uint32_t ms : {10u, 11u, 12u}) {
    SCOPED_TRACE(ms);
    RunAt("WBook_BNext_MouseUp", ms);
    const TBookTurn& turn = Game->PageTurns.back();
    EXPECT_EQ(turn.EffectName, "ChangePage_" + T(ms));
    EXPECT_EQ(turn.DueAt, plat::Tick(RunStart + ms + 750));
    ASSERT_TRUE(HasSurface(turn.SurfaceName));
    const TZanSurface& picture = *Window->SurfaceEngine->FindSurface(turn.SurfaceName);
    EXPECT_TRUE(std::all_of(picture.Alpha.begin(), picture.Alpha.end(), [](uint8_t a) { return a == 255; }));
    EXPECT_EQ(picture.Alpha.size(), picture.Pixels.size());
  }
  RunAt("WBook_BNext_MouseUp", 13);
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

// Two turns in one frame shared the frame's name: the second overwrote the first's picture and
// got no turning effect of its own.
TEST_F(StoryWindowsTest, TwoPageTurnsInOneFrameHaveAPictureAndAnEffectEach) {
  StartInPlay();
  RegisterTemplate("efNextPage.xml");
  Window->EffectLists->AddEffectList("Book");
  Game->Player.BookPages = {1, 2, 3, 4, 5, 6, 7, 8};
  RunAt("WBook_BNext_MouseUp", 10);
  RunAt("WBook_BNext_MouseUp", 10);
  ASSERT_EQ(Game->PageTurns.size(), 2u);
  const TBookTurn& first = Game->PageTurns[0];
  const TBookTurn& second = Game->PageTurns[1];
  EXPECT_EQ(first.EffectName, "ChangePage_" + T(10));
  EXPECT_NE(second.EffectName, first.EffectName);
  EXPECT_NE(second.SurfaceName, first.SurfaceName);
  EXPECT_TRUE(HasSurface(first.SurfaceName));
  EXPECT_TRUE(HasSurface(second.SurfaceName));
  EXPECT_EQ(Window->EffectLists->GetEffectsInList("Book"),
            (std::vector<std::string>{first.EffectName, second.EffectName}));
}

// The book's screen lays the spread over the frame; its pages come from the book's own tests.
TEST_F(StoryWindowsTest, TheBookScreenDrawsTheSpread) {
  StartInPlay();
  Picture("BackGround", 0);
  Picture("BookWindow.png", 50, true);
  Game->State = game_state::Book;
  Window->ExecMethod(THandlerKind::DrawMemorySurface);
  EXPECT_EQ(FrameAt(400, 300), 50);
}

// The scroll's slots and letters were laid over every window, so over the message "Letters
// found" too: a slot's pad, or its faint hint letter, showed inside the message every time.
TEST_F(StoryWindowsTest, TheScrollsLettersLieOverTheScrollAndUnderAMessageOverIt) {
  for (const bool message : {false, true}) {
    SCOPED_TRACE(message ? "message over the scroll" : "the scroll alone");
    StartInPlay();
    Picture("SlotPad.png", 200);
    Picture("Message.png", 50, true);
    Game->SlotPad = "SlotPad.png";
    TWordPic tile;
    tile.Letter = u"A";
    tile.Word = 2;
    tile.SlotX = 99, tile.SlotY = 99;
    Game->Level.WordPics = {tile};
    TZanInterfaceEngine& widgets = *Window->InterfaceEngine;
    widgets.SetObjectProperty("WMessageWindow", "Picture", "Message.png");
    Game->State = game_state::Tattoos;
    widgets.ShowModal("WTattoos");
    if (message) widgets.ShowModal("WMessageWindow");
    widgets.UpDateObjects(Window->FrameTime());
    Window->ExecMethod(THandlerKind::DrawMemorySurface);
    EXPECT_EQ(FrameAt(400, 300), message ? 50 : 200);
    Game->Level.WordPics.clear();
  }
}

// After the game was completed the book leads to the title with the player reset.
TEST_F(StoryWindowsTest, ClosingTheBookReturnsToTheSceneOrAfterTheEndToTheTitle) {
  StartInPlay();
  RegisterTemplate("efPanelCloseBook.xml");
  Window->EffectLists->AddEffectList("Book");
  Picture("BookWindow.png", 50, true);
  Game->PrevState = game_state::GamePlay;
  Game->State = game_state::Book;
  Window->InterfaceEngine->ShowModal("WBook");
  RunAt("WBook_BClose_MouseUp", 20);
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(Top(), "WGame");
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
  EXPECT_TRUE(HasSurface("Book_Page"));
  EXPECT_EQ(Window->EffectLists->GetEffectsInList("Book"), std::vector<std::string>{"efPanelCloseBook.xml"});
  EXPECT_EQ(Game->BookButtonAt, plat::Tick(RunStart + 1220));

  PlayersHolder->SetInteger("CurrentScore", 70, -1);
  Game->GameCompleted = 1;
  Game->State = game_state::Book;
  Window->InterfaceEngine->ShowModal("WBook");
  Call("WBook_BClose_MouseUp");
  EXPECT_EQ(Game->State, game_state::Title);
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_EQ(PlayersHolder->GetInteger("CurrentScore", -1), 0);
}

// A turn pressed just before the book closed outlived it: its effect went on sliding the spread
// over the scene, its picture stayed, and the next opening landed it over the spread chosen.
TEST_F(StoryWindowsTest, ClosingTheBookLandsItsQueuedTurns) {
  for (const uint8_t completed : {0, 1}) {
    SCOPED_TRACE(completed ? "after the end" : "in play");
    StartInPlay();
    for (const char* effect : {"efNextPage.xml", "efPanelCloseBook.xml", "efPanelOpenBook.xml"})
      RegisterTemplate(effect);
    Window->EffectLists->AddEffectList("Book");
    Picture("BookWindow.png", 50, true);
    Game->Player.BookPages = {1, 2, 3, 4, 5, 6, 7, 8};
    Game->BookPage = 0;
    Game->PrevState = 1;
    Game->State = 32;
    Game->GameCompleted = completed;
    Window->InterfaceEngine->ShowModal("WBook");
    RunAt("WBook_BNext_MouseUp", 10);
    ASSERT_EQ(Game->PageTurns.size(), 1u);
    const TBookTurn turn = Game->PageTurns[0];
    RunAt("WBook_BClose_MouseUp", 20);
    EXPECT_TRUE(Game->PageTurns.empty());
    EXPECT_EQ(Window->EffectLists->GetEffectFromList(turn.EffectName, "Book"), nullptr);
    EXPECT_FALSE(HasSurface(turn.SurfaceName));

    Game->GameCompleted = 0;
    Game->Player.BookPages = {1, 2, 3, 4, 5, 6, 7, 8};
    At(30);
    Game->OpenBook();
    const int32_t chosen = Game->BookPage;
    Game->TickBook(plat::Tick(RunStart + 2000));
    EXPECT_EQ(Game->BookPage, chosen);
  }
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
    Game->PrevState = game_state::GamePlay;
    Game->State = game_state::Tattoos;
    Window->InterfaceEngine->ShowModal("WTattoos");
    At(30);
    Call("WTattoos_BClose_MouseUp");
    EXPECT_EQ(Game->State, game_state::GamePlay);
    EXPECT_EQ(Top(), "WGame");
    EXPECT_EQ(Game->ScrollButtonAt, plat::Tick(RunStart + 1230));
    EXPECT_EQ(Window->EffectLists->GetEffectsInList("Game2_s2_4").size(), 1u);
  }
}

// The scroll's close took every window over it, so a message of play's that lay over the scroll
// went with it unread. The scroll's own letter count still goes with the scroll.
TEST_F(StoryWindowsTest, ClosingTheScrollKeepsAMessageOfPlaysOverItButNotItsLetterCount) {
  const struct {
    const char* Name;
    uint8_t BoundTo;
    bool Kept;
  } rows[] = {{"the letter count", game_state::Tattoos, false}, {"a message of play's", 0, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    StartInPlay();
    RegisterTemplate("efPanelCloseScroll.xml");
    Game->PrevState = game_state::GamePlay;
    Game->State = game_state::Tattoos;
    Window->InterfaceEngine->ShowModal("WTattoos");
    Game->ShowMessageWindow(u"Фото на месте", 2, r.BoundTo);
    Call("WTattoos_BClose_MouseUp");
    EXPECT_EQ(Game->State, game_state::GamePlay);
    EXPECT_EQ(Top(), r.Kept ? "WMessageWindow" : "WGame");
    EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), r.Kept ? 2u : 1u);
    if (!r.Kept) continue;
    EXPECT_EQ(Caption("WMessageWindow_LText"), "Фото на месте");
    Call("WMessageWindow_BOK_MouseUp");
    EXPECT_EQ(Top(), "WGame");
  }
}

// The photo placed in the safe of s3_8 queues its message a second later; Book pressed within
// that second opened the book 650 ms after the press and closed the message that had come up
// in between: "Game3_4" was never read. The message now waits on top of the book or the scroll
// for its answer, also when the menu was opened and left while the book was on its way.
TEST_F(StoryWindowsTest, AMessageThatComesUpWhileTheBookOrTheScrollOpensStaysForItsAnswer) {
  const struct {
    const char* Name;
    const char* Button;
    const char* Window;
    uint8_t State;
    bool Menu;  // opened before the message comes up, left after the opening's time
  } rows[] = {{"book", "WGame_BBook_MouseUp", "WBook", game_state::Book, false},
              {"scroll", "WGame_BScroll_MouseUp", "WTattoos", game_state::Tattoos, false},
              {"book, the menu in between", "WGame_BBook_MouseUp", "WBook", game_state::Book, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    StartInPlay();
    EnterScene("s3_8");
    for (const char* effect : {"efPanelOpenBook.xml", "efPanelOpenScroll.xml"}) RegisterTemplate(effect);
    Window->EffectLists->AddEffectList("Book");
    Picture("BookWindow.png", 50, true);
    Game->NoScrollCountMessage = 1;
    TDelayedCaption photo;  // as the safe queues it
    photo.DueAt = plat::Tick(RunStart + 1000);
    photo.Text = u"Фото на месте";
    photo.Kind = 11;
    Game->DelayedCaptions.push_back(photo);
    RunAt(r.Button, 500);
    uint32_t ms = 500;
    const auto frames = [&](uint32_t until) {
      for (; ms < until; ms += 16) {
        At(ms);
        Window->ExecMethod(THandlerKind::TickTimer);
      }
    };
    if (r.Menu) {
      At(600);
      shell_handlers::OpenGameMenu(*Window, false);
      frames(1500);
      Press(plat::VkEscape, false);
      ASSERT_EQ(Game->State, game_state::GamePlay);
    }
    frames(r.Menu ? 1700 : 1400);
    ASSERT_EQ(Game->State, r.State);
    EXPECT_EQ(Top(), "WMessageWindow");
    EXPECT_EQ(Caption("WMessageWindow_LText"), "Фото на месте");
    EXPECT_TRUE(Window->InterfaceEngine->IsModal(r.Window));
    Call("WMessageWindow_BOK_MouseUp");
    EXPECT_EQ(Top(), r.Window);
  }
}

// Frames until done holds, 400 at most; whether it holds.
bool RunFramesUntil(ShellHarness& shell, const std::function<bool()>& done) {
  for (int32_t i = 0; i < 400 && !done(); ++i) shell.Frames(1);
  return done();
}

// The story's windows with the scroll's pads and its button, and scene s1_3 holding the first
// word's tattoo and quest entries, run by the harness.
ShellHarnessOptions ScrollOptions() {
  ShellHarnessOptions options;
  options.Content = StoryContentOptions();
  for (auto& [name, text] : options.Content.PackedFiles)
    if (name == "Gloamcrest.li")
      text.insert(text.rfind("</ZanInterface>"),
                  "<o c=\"TZanLabel\"><p n=\"Name\">WGame_BScroll</p><p n=\"ParentName\">WGame</p></o>\n");
  const std::string item = "<Item ItemsID=\"%\" Picture=\"LetterPad2.png\" PicturePos=\"10,10\"/>";
  std::string items;
  for (const std::string id : {"Item_S1_Tattoo", "Item_S1_TattooQuest"})
    items += std::string(item).replace(item.find('%'), 1, id);
  options.Content.PackedFiles.insert(
      options.Content.PackedFiles.end(),
      {{"LetterPad.png", EpisodeFixture::SolidPng(30, 40, 10, 20, 30)},
       {"LetterPad2.png", EpisodeFixture::SolidPng(28, 10, 40, 50, 60)},
       {"s1_3.jpg", EpisodeFixture::Background()},
       {"Level1_s1_3.xml", "<Scene ID=\"s1_3\" Back=\"s1_3.jpg\"><Items>" + items + "</Items></Scene>"}});
  return options;
}

// A player made, the first word's scroll opened over scene s1_3 with one tile of two placed
// and the other found, run to the letter count's message over the scroll.
void OpenScrollWithOneTileLeft(ShellHarness& shell) {
  TZanInterfaceEngine& widgets = *shell.Engine().InterfaceEngine;
  const auto top = [&] { return widgets.TopModalName(); };
  shell.Focus();
  ASSERT_TRUE(RunFramesUntil(shell, [&] { return top() == "WYourName"; })) << top();
  widgets.SetObjectProperty("WYourName_EYourName", "Caption", "Ada");
  ASSERT_TRUE(shell.Engine().CallHandler("WYourName_BOk_MouseUp"));
  dynamic_cast<TZanResourceStrings&>(*widgets.GetObjectByName("RSGameConstants"))
      .SetOrAddString("Tattoo5: AB\r\nSvitok1: #1 / #2\r\nSvitok2: #1 / #2");
  Game->Scenes.emplace_back();
  Game->LoadSceneLevel(0, "Level1_s1_3.xml", shell.Engine().ExeDir + "NoFolder/");
  Game->IndexSceneEntries();
  Game->CreateWordPics();
  Game->Player.Episode = 1;
  Game->CreateWordPicsOnScroll();
  std::vector<TWordPic>& tiles = Game->Level.WordPics;
  ASSERT_EQ(tiles.size(), 2u);
  tiles[0].Found = tiles[1].Found = tiles[0].Placed = true;
  tiles[0].PosX = tiles[0].SlotX, tiles[0].PosY = tiles[0].SlotY;
  widgets.HideModalList();
  widgets.ShowModal("WGame");
  Game->State = game_state::GamePlay;
  Game->ShowScene(0, false);
  shell.Frames(70);  // past the hold-back of the run's first second

  Game->OpenScroll();
  ASSERT_TRUE(RunFramesUntil(shell, [&] { return top() == "WMessageWindow"; })) << top();
  ASSERT_TRUE(widgets.IsModal("WTattoos"));
}

// The last tile laid into its slot, and the frames run until the scroll has closed by itself.
void CompleteTheWordAndWaitForTheClose(ShellHarness& shell) {
  const auto click = [&](TPoint at) {
    shell.Move(at.X, at.Y);
    shell.Click(at.X, at.Y);
  };
  const TWordPic& last = Game->Level.WordPics[1];
  click({last.PosX + 2, last.PosY + 2});
  click({last.SlotX + 2, last.SlotY + 2});
  ASSERT_TRUE(last.Placed);
  ASSERT_TRUE(Game->ScrollAutoCloseAt.IsSet());
  ASSERT_TRUE(RunFramesUntil(shell, [&] { return !Game->ScrollAutoCloseAt.IsSet(); }));
  shell.Frames(2);
}

bool OnStack(const TZanInterfaceEngine& widgets, const std::string& name) {
  const std::vector<TZanForm*>& stack = widgets.ModalList();
  return std::any_of(stack.begin(), stack.end(), [&](const TZanForm* f) { return f->Name() == name; });
}

// The scroll's own close, a second after the last tile completed its word, shut the letter
// count's message over it instead: back in play with the empty scroll window on top.
TEST(TattooScrollWindow, ItsCloseShutsTheScrollUnderTheLetterCountMessage) {
  ShellHarness shell(ScrollOptions());
  OpenScrollWithOneTileLeft(shell);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  CompleteTheWordAndWaitForTheClose(shell);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(shell.Engine().InterfaceEngine->TopModalName(), "WGame");
  EXPECT_FALSE(OnStack(*shell.Engine().InterfaceEngine, "WTattoos"));
}

// The completed word's save failed and opened its notice over the scroll, and the scroll's close
// by name shut the notice with it: back in play the player was never told.
TEST(TattooScrollWindow, AFailedSaveOfTheCompletedWordIsToldOnTheScene) {
  ShellHarness shell(ScrollOptions());
  TZanGameEngine& window = shell.Engine();
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  OpenScrollWithOneTileLeft(shell);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(window.CallHandler("WMessageWindow_BOK_MouseUp"));  // the letter count read
  ASSERT_EQ(widgets.TopModalName(), "WTattoos");
  // The save's temporary file cannot be made where a folder of that name is.
  std::filesystem::create_directories(shell.PrefDir() + "Players.dat.tmp");
  CompleteTheWordAndWaitForTheClose(shell);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_FALSE(OnStack(widgets, "WTattoos"));
  EXPECT_EQ(widgets.TopModalName(), "WMessageWindow");
  EXPECT_TRUE(window.NoticeOnScreen());
  const TZanVariant caption = widgets.GetObjectValue("WMessageWindow_LText", "Caption");
  const std::string* text = std::get_if<std::string>(&caption);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->find("Your progress cannot be saved"), std::string::npos) << *text;
  ASSERT_TRUE(window.CallHandler("WMessageWindow_BOK_MouseUp"));
  EXPECT_EQ(widgets.TopModalName(), "WGame");
  EXPECT_FALSE(window.NoticeOnScreen());
}

// Without the content's tattoo entries each completion names the one it looked for.
TEST_F(StoryWindowsTest, TheScrollsTestingKeyCompletesTheEpisodesWords) {
  StartInPlay();
  Game->State = game_state::Tattoos;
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
    RunAt("WMessageWindow_BOK_MouseUp");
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
  RunAt("WMessageWindow_BOK_MouseUp");
  ASSERT_NE(Game->History, nullptr);
  EXPECT_EQ(Game->History->FileName, "Final.txt");
  EXPECT_EQ(Game->State, game_state::History);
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
    Game->SequenceDue = {};
    Game->SceneChangeAt = {};
    Game->PendingItemEvent = c.Event;
    Window->InterfaceEngine->ShowModal("WNewTask");
    RunAt("WNewTask_BOK_MouseUp", 40);
    EXPECT_EQ(Game->SceneChangeAt, plat::DueTick::FromStored(c.SceneChangeIn != 0 ? RunStart + 40 + c.SceneChangeIn : 0u));
    EXPECT_EQ(Top(), "WGame");
    EXPECT_EQ(Game->PendingItemEvent, "");
    EXPECT_EQ(Game->SequenceStep, c.Step);
    EXPECT_EQ(Game->SequenceDue, plat::DueTick::FromStored(c.Step != 0 ? RunStart + 540 : 0u));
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
  RunAt("WSelectHistory_BPlay_MouseUp");
  ASSERT_NE(Game->History, nullptr);
  EXPECT_EQ(Game->History->Path, Window->ExeDir + "History/Alpha/Alpha.txt");
  EXPECT_EQ(Game->History->Actions.size(), 1u);
  EXPECT_EQ(Game->FromExtrasMenu, 1);
  EXPECT_TRUE(HasSurface("Scene.jpg"));
  const auto* table = dynamic_cast<const TZanResourceStrings*>(Window->InterfaceEngine->GetObjectByName("RSAlpha"));
  EXPECT_EQ(table->GetString("Greeting"), u"Hello");
}

// A folder name was written into the grid's cell syntax as it is: a double quote broke its row.
TEST_F(StoryWindowsTest, TheViewerListsFolderNamesWithQuotesAndAmpersandsAsTheyAre) {
  StartInPlay();
  const std::string history = Content.ExeDir() + "History/";
  ::mkdir(history.c_str(), 0755);
  for (const char* folder : {"Say \"hi\"; go", "R&D <1>", "plain"}) ::mkdir((history + folder).c_str(), 0755);
  Window->HistoryGrid = dynamic_cast<TZanGrid*>(Window->InterfaceEngine->GetObjectByName("WSelectHistory_GHistory"));
  ASSERT_NE(Window->HistoryGrid, nullptr);
  Window->FillSelectHistory();
  std::vector<std::string> rows = Rows();
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"R&D <1>", "Say \"hi\"; go", "plain"}));
}

// The viewer plays the folders one after another, each back to its list; a folder whose script
// has a bad line plays what was read before it.
TEST_F(StoryWindowsTest, TheViewerPlaysFoldersOneAfterAnotherBackToItsList) {
  StartInPlay();
  const std::string history = Content.ExeDir() + "History/";
  ::mkdir(history.c_str(), 0755);
  const struct {
    const char* Folder;
    const char* Script;
    size_t Actions;
  } folders[] = {{"A_First", "Wait(5)\n", 1},
                 {"B_Broken", "Wait(5)\nWait(five)\nWait(5)\n", 1},
                 {"C_Third", "Wait(5)\nWait(5)\n", 2}};
  for (const auto& folder : folders) {
    ::mkdir((history + folder.Folder).c_str(), 0755);
    std::ofstream(history + folder.Folder + "/" + folder.Folder + ".txt") << folder.Script;
  }
  HistoryViewerMode = true;
  Window->HistoryGrid = dynamic_cast<TZanGrid*>(Window->InterfaceEngine->GetObjectByName("WSelectHistory_GHistory"));
  Window->ShowHistoryList();
  uint32_t ms = 0;
  for (int32_t row = 0; row < 3; ++row) {
    const auto& folder = folders[row];
    SCOPED_TRACE(folder.Folder);
    ASSERT_EQ(Top(), "WSelectHistory");
    ASSERT_EQ(Rows().size(), 3u);
    Window->HistoryGrid->SetPosition(row);
    At(ms += 16);
    Call("WSelectHistory_BPlay_MouseUp");
    ASSERT_NE(Game->History, nullptr);
    EXPECT_EQ(Game->History->FileName, std::string(folder.Folder) + ".txt");
    EXPECT_EQ(Game->History->Actions.size(), folder.Actions);
    EXPECT_EQ(Game->State, game_state::History);
    EXPECT_EQ(Hints->Contains("TGame.StartHistory(B_Broken)"), row >= 1);
    for (int frame = 0; frame < 20 && Top() != "WSelectHistory"; ++frame) {
      At(ms += 16);
      Window->ExecMethod(THandlerKind::TickTimer);
    }
    EXPECT_EQ(Top(), "WSelectHistory");
    EXPECT_EQ(Game->State, game_state::Title);
    EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
  }
  HistoryViewerMode = false;
}

// The story's scripts packed with the content, each a few waits long.
ShellContentOptions ScriptedStoryOptions() {
  ShellContentOptions options = StoryContentOptions();
  for (const char* name : {"Prolog1", "Prolog2", "Scotland5", "Final", "FinishAnna"})
    options.PackedFiles.emplace_back(std::string(name) + ".txt", "Wait(30)\r\n");
  options.PackedFiles.emplace_back("PreHistory.txt", "Wait(20)\r\nWait(20)\r\n");
  return options;
}

class StoryScriptsTest : public StoryWindowTest {
protected:
  StoryScriptsTest() : StoryWindowTest(ScriptedStoryOptions()) {}

  // Frames of frameMs through the shell's tick of the state, until done or a second has passed;
  // each runs after between (when given).
  bool FramesUntil(const std::function<bool()>& done, uint32_t frameMs = 16,
                   const std::function<void()>& between = nullptr) {
    for (uint32_t spent = 0; spent < 1000 && !done(); spent += frameMs) {
      At(Now += frameMs);
      Window->ExecMethod(THandlerKind::TickTimer);
      if (between) between();
    }
    return done();
  }
  bool Playing(const std::string& file) const { return Game->History != nullptr && Game->History->FileName == file; }

  uint32_t Now = 0;  // ms since RunStart, as At counts
};

// After the last Scotland script the story starts "Final" 10 ms on, once, at any frame rate:
// the finished script hands over on one frame, not on every frame after it.
TEST_F(StoryScriptsTest, Scotland5StartsFinalOnceAtAnyFrameRate) {
  for (const uint32_t frameMs : {1u, 7u, 16u}) {
    SCOPED_TRACE(frameMs);
    StartInPlay();
    Now = 0;
    At(Now);
    Game->StartHistory("Scotland5", true);
    int32_t starts = 0;
    bool pendingBefore = false;
    const auto countStarts = [&] {
      if (pendingBefore && !Game->PendingHistoryAt.IsSet()) ++starts;
      pendingBefore = Game->PendingHistoryAt.IsSet();
    };
    EXPECT_TRUE(FramesUntil([&] { return Game->State == game_state::GamePlay; }, frameMs, countStarts));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Playing("Final.txt"));
    FramesUntil([] { return false; }, 16, countStarts);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Game->State, game_state::GamePlay);
    EXPECT_EQ(Top(), "WGame");
  }
}

// A row that fails while the story has the screen runs once, then the story closes onto the
// scene; here the game's shell cannot load the player back.
TEST_F(StoryScriptsTest, ARowFailingOnTheStoryScreenRunsOnceThenTheStoryCloses) {
  StartInPlay();
  FakeGameShell failing;
  failing.OnLoadPlayer = [] { throw std::runtime_error("the record does not load"); };
  IGameShell* shell = Game->Shell;
  Game->Shell = &failing;
  At(Now);
  failing.Frame = plat::Tick(RunStart);
  Game->StartHistory("FinishAnna", true);
  const size_t mark = Mark();
  const bool closed =
      FramesUntil([&] { return Game->State == game_state::GamePlay; }, 16, [&] { failing.Frame = plat::Tick(RunStart) + Now; });
  Game->Shell = shell;
  ASSERT_TRUE(closed);
  FramesUntil([] { return false; });
  EXPECT_EQ(failing.LoadPlayerCalls, 1);
  const std::vector<std::string> log = Hints->Messages();
  const auto since = log.begin() + static_cast<std::ptrdiff_t>(mark);
  EXPECT_EQ(std::count(since, log.end(), "TGame.EventAfterDialog(FinishAnna.txt)"), 1);
  EXPECT_EQ(Top(), "WGame");
  EXPECT_EQ(Game->State, game_state::GamePlay);
}

// The opening through the shell's ticks: the first script, the second one armed as entering
// the boat arms it, the prologue the first one preloaded, the map, episode 1; then the second
// once more, its prologue read from the file.
TEST_F(StoryScriptsTest, TheOpeningChainsItsScriptsIntoEpisodeOne) {
  StartInPlay();
  At(Now);
  Game->StartHistory("Prolog1", true);
  const TZanHistory* preloaded = Game->PreHistory.get();
  ASSERT_NE(preloaded, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return Game->State == game_state::GamePlay; }));
  EXPECT_EQ(Game->Player.BookPages, std::vector<int32_t>{-3});

  const auto armSecond = [&] {
    Game->PendingHistory = "Prolog2";
    Game->PendingHistoryAt = plat::Tick(RunStart) + Now + 100;
  };
  armSecond();
  ASSERT_TRUE(FramesUntil([&] { return Playing("Prolog2.txt"); }));
  ASSERT_TRUE(FramesUntil([&] { return Playing("PreHistory.txt"); }));
  EXPECT_EQ(Game->History.get(), preloaded);
  EXPECT_EQ(Game->PreHistory, nullptr);
  EXPECT_EQ(Game->Player.Episode, 1);
  ASSERT_TRUE(FramesUntil([&] { return Game->State == game_state::Map; }));
  EXPECT_EQ(Game->Player.BookPages, (std::vector<int32_t>{-3, -2, -1, 0, 1}));  // from a fresh record
  EXPECT_EQ(Game->EpisodeToStart, 1);
  const size_t mark = Mark();
  ASSERT_TRUE(FramesUntil([&] { return !Game->EpisodeStartAt.IsSet(); }));
  const std::vector<std::string> log = Hints->Messages();
  EXPECT_NE(std::find(log.begin() + static_cast<std::ptrdiff_t>(mark), log.end(), "StartGame"), log.end());

  Game->State = game_state::GamePlay;
  armSecond();
  ASSERT_TRUE(FramesUntil([&] { return Playing("PreHistory.txt"); }));
  EXPECT_EQ(Game->History->Actions.size(), 2u);
  ASSERT_TRUE(FramesUntil([&] { return Game->State == game_state::Map; }));
}

}  // namespace
