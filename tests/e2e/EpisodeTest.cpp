// The generated episode played from the program's start to the first chapter as a player plays
// it, a table of steps: every step reaches its state with no error in the log and no warning
// but the expected ones, and the frames a player sees on the way are the reviewed ones. The
// game is left and continued twice on the way, and the whole table is played again with the
// clock wrapping in the middle of the boat's search. The players file written on the way is the
// one the walk starts its saved points from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "content/Content.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "sound/ZanSound.h"
#include "support/EpisodePlayer.h"

namespace {

// Warnings the path may log, each with the reason it is expected. None is.
const std::vector<std::string> ExpectedWarnings = {};

constexpr uint32_t FrameMs = ShellHarness::FrameMs;

// An ID the path aims at, as the content's table of IDs names it: a renamed entry fails here
// with its name rather than as a click on nothing.
const std::string& Aim(const std::string& id) {
  const auto& table = ContentTable();
  const bool listed = std::any_of(table.begin(), table.end(), [&](const ContentName& row) { return id == row.Name; });
  EXPECT_TRUE(listed) << id << " is not in the content's table of IDs";
  return id;
}

std::string ReadWhole(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string SceneID(int32_t index) {
  return index >= 0 && size_t(index) < Game->Scenes.size() ? Game->Scenes[size_t(index)].ID : std::string("?");
}

std::vector<std::string> SceneIDs(const TIntegers& indices) {
  std::vector<std::string> ids;
  for (const int32_t index : indices) ids.push_back(SceneID(index));
  return ids;
}

bool HasBookPage(int32_t page) {
  return std::find(Game->Player.BookPages.begin(), Game->Player.BookPages.end(), page) != Game->Player.BookPages.end();
}

std::string HistoryFile() { return Game->History != nullptr ? Game->History->FileName : std::string(); }

// What a save keeps and a continue must give back.
struct Progress {
  int32_t Episode = 0;
  std::string Scene;
  std::vector<std::string> Visited, Completed;
  std::vector<std::string> Items;  // ID and kind, in panel order; used things are no longer kept
  std::vector<std::string> Flags;  // scene, entry, visible and enabled, of the things not used up
  TIntegers BookPages;
  std::vector<std::string> Buttons;  // the game screen's buttons shown: arriving shows what loading shows
  bool operator==(const Progress&) const = default;
};

void PrintTo(const Progress& p, std::ostream* out) {
  *out << "episode " << p.Episode << ", scene " << p.Scene << ", visited " << ::testing::PrintToString(p.Visited)
       << ", completed " << ::testing::PrintToString(p.Completed) << ", items " << ::testing::PrintToString(p.Items)
       << ", pages " << ::testing::PrintToString(p.BookPages) << ", buttons " << ::testing::PrintToString(p.Buttons)
       << ", entries' flags " << ::testing::PrintToString(p.Flags);
}

Progress CurrentProgress() {
  Progress p;
  p.Episode = Game->Player.Episode;
  p.Scene = EpisodePlayer::CurrentSceneID();
  p.Visited = SceneIDs(Game->ScenesVisit);
  p.Completed = SceneIDs(Game->ScenesComplete);
  std::sort(p.Visited.begin(), p.Visited.end());
  std::sort(p.Completed.begin(), p.Completed.end());
  for (const TLevelItem* item : Game->Player.Items)
    if (item->Kind != 4) p.Items.push_back(item->ItemsID + ":" + std::to_string(item->Kind));
  for (const TScene& scene : Game->Scenes)
    for (const TLevelItem& entry : scene.Items)
      if (entry.Kind != 4)
        p.Flags.push_back(scene.ID + "/" + entry.ItemsID + "/" + entry.ZonesID + ":" + std::to_string(entry.Visible) +
                        std::to_string(entry.Enable));
  p.BookPages = Game->Player.BookPages;
  for (const char* button : {"WGame_BScroll", "WGame_BBook", "WGame_BHint", "WGame_BMenu"})
    if (const auto* widget = dynamic_cast<const TZanInterfaceObject*>(Game->Services.InterfaceEngine->GetObjectByName(button));
        widget != nullptr && widget->Visible())
      p.Buttons.push_back(button);
  return p;
}

// One run of the table: the player and what the steps hand on to each other.
class EpisodeRun {
public:
  // Only frames compared with the reviewed ones need the plain kernels that draw alike on every
  // machine; a run that compares none takes what the processor offers, as the program does.
  EpisodeRun(bool compareFrames, uint32_t startTick) : P(GLOAM_GAME_FOLDER "/", compareFrames, startTick) {
    P.CompareFrames(compareFrames);
  }

  plat::Tick Now() { return plat::Tick(P.Shell().Clock().TickMs()); }
  void Frames(int32_t count) { P.Shell().Frames(count); }
  // Frames for ms of game time.
  void Wait(uint32_t ms) { Frames(int32_t((ms + FrameMs - 1) / FrameMs)); }

  void Title() {
    P.NewPlayer("Ada");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Frames(60);
    P.Frame("title");
  }

  void NewGame() {
    P.ClickWidget("WTitle_BPlay");
    ASSERT_TRUE(P.ReachWindow("WDifficultyLevel"));
    P.ClickWidget("WDifficultyLevel_BCasual");
    EXPECT_EQ(P.TopWindow(), LoadingWindowName);
    EXPECT_EQ(P.Property(LoadingWindowName, "Picture"), "Chapter0.jpg");
    ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::History; }, 200, "the opening script"));
    EXPECT_TRUE(P.Shell().LogContains("StartGame"));
    EXPECT_EQ(Game->Player.Episode, 0);
    EXPECT_EQ(HistoryFile(), "Prolog1.txt");
    EXPECT_EQ(P.TopWindow(), "WDialog");
  }

  // Left to itself (5 s in, a frame of it), or skipped.
  void Opening(bool skipped) {
    if (skipped) {
      Frames(30);
      P.ClickWidget("WDialog_BSkip");
    } else {
      const plat::Tick start = Now();
      P.RunUntil([&] { return plat::TimeSince(Now(), start) >= 5000; }, 400, "5 s of the opening");
      P.Frame("prolog1");
    }
    ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::GamePlay; }, 3000, "the end of the opening"));
    EXPECT_EQ(EpisodePlayer::CurrentSceneID(), Aim("s0_1"));
    EXPECT_EQ(P.TopWindow(), "WGame");
    EXPECT_TRUE(HasBookPage(-3));
    EXPECT_TRUE(InList(Aim("efs0_1_Chain.xml"), "Game1_s0_1"));
    const TSoundEffects& queued = SoundEngine->Effects;
    EXPECT_EQ(std::count_if(queued.begin(), queued.end(), [](const TSoundEffect& e) { return e.Event == "Quest1_OpenBox"; }),
              3);
    Frames(120);
    P.Frame("s0_1");
  }

  void Item() {
    const TLevelItem* lantern = EpisodePlayer::Entry("s0_1", Aim("Item_S0_Lantern"));
    ASSERT_NE(lantern, nullptr);
    const TPoint at = EpisodePlayer::ClickPoint(*lantern);
    P.MoveTo(at);
    P.Shell().Click(at.X, at.Y);
    const TSoundEffects& queued = SoundEngine->Effects;
    EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [](const TSoundEffect& e) { return e.Event == "NewQuest"; }));
    Frames(2 + 150);  // the click's frames, then its flight into the inventory
    ASSERT_EQ(Game->Player.Items.size(), 1u) << P.Describe();
    EXPECT_EQ(Game->Player.Items[0], lantern);
    EXPECT_EQ(lantern->FlyingToSlot, 0) << "still on its way to the first slot";
  }

  void Transition() {
    GateClicked = Now().Ms();
    P.PassTheGate();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    JettyShown = (Now() + -int64_t{120 * FrameMs}).Ms();  // the jetty's first frame
    EXPECT_EQ(EpisodePlayer::CurrentSceneID(), Aim("s0_2"));
    EXPECT_NE(ReadWhole(P.Shell().PrefDir() + "Players.dat").find("<CurrentScenes>s0_2</CurrentScenes>"), std::string::npos)
        << "the jetty is not saved as the scene to continue in";
  }

  void Use() {
    P.HangTheLantern();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Used, it stays in the inventory's record as a used item.
    ASSERT_EQ(Game->Player.Items.size(), 1u);
    EXPECT_EQ(Game->Player.Items[0]->Kind, 4);
    EXPECT_EQ(Game->ItemInHand, nullptr);
    const TLevelItem* door = EpisodePlayer::Entry("s0_2", Aim("s0_2-s0_2_1"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Visible, 1);
    EXPECT_EQ(door->Enable, 1);
    EXPECT_EQ(door->StartMiniGame, "HO");
    P.Frame("jetty_lit");
  }

  void HiddenObject();
  void Puzzle();
  void Shore();
  void Dialogue();
  void End();
  // The game menu to the title, the title's quit, the program started again and continued.
  void LeaveAndContinue(const std::string& scene);

  // The players file as the game has written it here, against the saved point of that name
  // the walk starts from (tests/fixtures/saved); GLOAM_SAVED_POINTS_OUT writes it there instead.
  void KeepSavedPoint(const std::string& name);

  EpisodePlayer P;
  bool KeepsSavedPoints = false;
  // Raw clock readings: the wrapping tests look at whether the reading itself went round.
  uint32_t SearchEntered = 0, SearchLeft = 0;
  uint32_t GateClicked = 0, JettyShown = 0;

private:
  TZanGameEngine& Engine() { return P.Shell().Engine(); }
  bool InList(const std::string& effect, const std::string& list) {
    return Engine().EffectLists->GetEffectFromList(effect, list) != nullptr;
  }
  TPoint EmptyPoint();
};

void EpisodeRun::KeepSavedPoint(const std::string& name) {
  if (!KeepsSavedPoints) return;
  const std::string saved = ReadWhole(P.Shell().PrefDir() + "Players.dat");
  if (const char* out = std::getenv("GLOAM_SAVED_POINTS_OUT")) {
    std::ofstream(std::string(out) + "/" + name + ".dat", std::ios::binary) << saved;
    return;
  }
  EXPECT_EQ(saved, ReadWhole(GLOAM_FIXTURES_DIR "/saved/" + name + ".dat"))
      << "the game saves the point \"" << name << "\" otherwise than the walk starts from it; "
      << "GLOAM_SAVED_POINTS_OUT=<folder> writes what it saves now, to be reviewed and put in tests/fixtures/saved";
}

// A point of the search's picture where nothing is to find: a miss.
TPoint EpisodeRun::EmptyPoint() {
  for (int32_t y = 40; y < 500; y += 20)
    for (int32_t x = 40; x < 760; x += 20) {
      const bool onLayer = std::any_of(Game->Level.HOPictures.begin(), Game->Level.HOPictures.end(), [&](const TMiniGamePict& l) {
        return l.SceneIndex == Game->CurrentScene && x >= l.Left - 4 && x <= l.Left + l.PictureWidth + 4 &&
               y >= l.Top - 4 && y <= l.Top + l.PictureHeight + 4;
      });
      if (!onLayer) return {x, y};
    }
  ADD_FAILURE() << "no empty point in the search";
  return {};
}

void EpisodeRun::HiddenObject() {
  P.ClickEntry("s0_2", Aim("s0_2-s0_2_1"));
  ASSERT_TRUE(P.RunUntil([] { return EpisodePlayer::CurrentSceneID() == "s0_2_1"; }, 300, "the boat's search"));
  SearchEntered = Now().Ms();
  EXPECT_EQ(Game->State, game_state::MiniGame);
  ASSERT_TRUE(P.ReachWindow("WMessageWindow"));
  KeepSavedPoint("boat");
  EXPECT_EQ(Game->MessageKey, "Game0_0");
  P.ClickWidget("WMessageWindow_BOK");
  EXPECT_EQ(Game->MessageKey, "Hint1");
  P.ClickWidget("WMessageWindow_BOK");
  ASSERT_EQ(P.TopWindow(), "WGame") << P.Describe();
  Frames(30);

  // One miss does nothing; five within two seconds throw the pointer and hold the clicks.
  const TPoint miss = EmptyPoint();
  P.ClickAt(miss);
  EXPECT_EQ(Game->ClickTimes.size(), 1u);
  EXPECT_FALSE(Game->MousePenaltyEnd.IsSet());
  Wait(2100);
  EXPECT_TRUE(Game->ClickTimes.empty());
  for (int32_t k = 0; k < 5; ++k) {
    P.ClickAt(miss);
    Frames(4);
  }
  ASSERT_TRUE(Game->MousePenaltyEnd.IsSet()) << P.Describe();
  const plat::Tick penaltyStart = Game->MousePenaltyEnd.At() + -6000;
  EXPECT_TRUE(InList("MousePenalty", "Game2_s0_2_1"));
  const TPoint thrown{miss.X + (miss.X <= 400 ? 300 : -300), miss.Y + (miss.Y <= 300 ? 300 : -300)};
  EXPECT_EQ(MousePos, thrown);
  P.Frame("ho_penalty");
  const TMiniGamePict* first = nullptr;
  for (const TMiniGamePict& layer : Game->Level.HOPictures)
    if (layer.SceneIndex == Game->CurrentScene && first == nullptr) first = &layer;
  ASSERT_NE(first, nullptr);
  P.ClickAt(P.OpaquePoint(first->FileName, {first->Left, first->Top}, first->PictureWidth, first->PictureHeight));
  EXPECT_FALSE(first->FlightStart.IsSet()) << "a click during the penalty found something";
  ASSERT_TRUE(P.RunUntil([] { return !Game->MousePenaltyEnd.IsSet(); }, 500, "the penalty's end"));
  EXPECT_GE(plat::TimeSince(Now(), penaltyStart), 6000);
  Frames(1);
  // The pointer at the screen's corner; the game's own copy keeps the last motion it was told.
  EXPECT_EQ(Engine().CursorPos(), (TPoint{0, 0}));
  EXPECT_FALSE(InList("MousePenalty", "Game2_s0_2_1"));

  // Ten finds put the glasses on with their two messages; the silhouette pieces' homes lie on
  // bare boards, clear of every thing.
  std::vector<const TMiniGamePict*> layers;
  for (const TMiniGamePict& layer : Game->Level.HOPictures)
    if (layer.SceneIndex == Game->CurrentScene) layers.push_back(&layer);
  ASSERT_EQ(layers.size(), 12u);
  // A found thing flies to its goal's label and the name is struck out there.
  for (const TMiniGamePict* layer : layers) {
    const std::string label = "WGame_TFTools_TFHOItems_L" + std::to_string(layer->GoalSlot);
    const auto* widget = dynamic_cast<const TZanInterfaceObject*>(Engine().InterfaceEngine->GetObjectByName(label));
    ASSERT_NE(widget, nullptr) << label;
    EXPECT_EQ(layer->TargetX, widget->AbsLeft() + widget->Width() / 2) << label;
  }
  for (size_t k = 0; k < 10; ++k) P.Find(*layers[k]);
  ASSERT_TRUE(P.ReachWindow("WMessageWindow", 200));
  EXPECT_EQ(Game->MessageKey, "Hint2");
  P.ClickWidget("WMessageWindow_BOK");
  EXPECT_EQ(Game->MessageKey, "Hint3");
  P.ClickWidget("WMessageWindow_BOK");
  ASSERT_TRUE(P.RunUntil([] { return Game->HOMode == 1 && !Game->GlassesSwitchEnd.IsSet(); }, 200, "the glasses on"));
  Frames(60);
  P.Frame("ho_glasses");

  P.PlacePieces();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(P.RunUntil([] { return Game->HOMode == 0 && !Game->GlassesSwitchEnd.IsSet(); }, 300, "the glasses off"));
  Frames(10);
  P.Find(*layers[10]);
  P.Find(*layers[11]);
  const plat::Tick lastFind = Now() + -int64_t{4 * FrameMs} + -int64_t{2 * FrameMs};
  ASSERT_TRUE(P.ReachWindow("WHOComplete", 300));
  EXPECT_GE(plat::TimeSince(Now(), lastFind), 2000);
  EXPECT_LE(plat::TimeSince(Now(), lastFind), int32_t(2000 + 2 * FrameMs));
  Frames(60);
  P.Frame("ho_complete");

  P.ClickWidget("WHOComplete_BOk");
  const plat::Tick confirmed = Now();
  ASSERT_TRUE(P.RunUntil([] { return EpisodePlayer::CurrentSceneID() == "s0_2" && Game->State == game_state::GamePlay; }, 400,
                         "back on the jetty"));
  EXPECT_NEAR(double(plat::TimeSince(Now(), confirmed)), 2000.0, 3.0 * FrameMs);
  SearchLeft = Now().Ms();
  ASSERT_FALSE(Game->Player.Items.empty());
  EXPECT_EQ(Game->Player.Items.back()->ItemsID, Aim("Item_S0_Token"));
  EXPECT_EQ(Game->Scenes[size_t(Game->GetSceneByID(Aim("s0_2_1")))].Complete, 1);
  const TLevelItem* door = EpisodePlayer::Entry("s0_2", "s0_2-s0_2_1");
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->Visible == 0 || door->Enable == 0) << "the boat's way is still open";
  Frames(60);
}

void EpisodeRun::LeaveAndContinue(const std::string& scene) {
  const Progress before = CurrentProgress();
  P.ClickWidget("WGame_BMenu");
  ASSERT_TRUE(P.ReachWindow("WGameMenu"));
  P.ClickWidget("WGameMenu_BAbortLevel");
  ASSERT_TRUE(P.ReachWindow("WExitToMainMenu"));
  P.ClickWidget("WExitToMainMenu_BExit");
  ASSERT_TRUE(P.ReachWindow("WTitle"));
  Frames(30);
  const std::string players = P.Shell().PrefDir() + "Players.dat";
  const std::string saved = ReadWhole(players);
  P.ClickWidget("WTitle_BQuit");
  ASSERT_TRUE(P.ReachWindow("WQuit"));
  P.ClickWidget("WQuit_BOk");
  ASSERT_TRUE(P.RunUntil([&] { return Engine().Terminated(); }, 100, "the program's end"));
  EXPECT_EQ(ReadWhole(players), saved) << "quitting saved something";

  P.Restart();
  ASSERT_TRUE(P.ReachWindow("WTitle"));
  Frames(70);  // the input hold-back after activation
  P.ClickWidget("WTitle_BPlay");
  ASSERT_TRUE(P.RunUntil([&] { return Game->State == game_state::GamePlay && EpisodePlayer::CurrentSceneID() == scene; }, 600,
                         "continued in " + scene));
  EXPECT_EQ(CurrentProgress(), before);
  Frames(60);
}

void EpisodeRun::Puzzle() {
  KeepSavedPoint("panel");
  P.TakeFromInventory(Aim("Item_S0_Token"));
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  P.ClickEntry("s0_2", Aim("Zone_S0_2_Panel"));
  Frames(30);
  const TLevelItem* open = EpisodePlayer::Entry("s0_2", Aim("Pict_S0_Panel_open"));
  ASSERT_NE(open, nullptr);
  ASSERT_EQ(open->Visible, 1);
  EXPECT_EQ(Game->ItemInHand, nullptr);
  P.ClickEntry("s0_2", "Pict_S0_Panel_open");
  const plat::Tick clicked = Now() + -int64_t{2 * FrameMs};
  // The panel's caption runs in the top strip; the puzzle takes it away with its time.
  const auto* strip = dynamic_cast<const TZanInterfaceObject*>(Engine().InterfaceEngine->GetObjectByName("WGame_TFTopHint"));
  const auto* caption = dynamic_cast<const TZanInterfaceObject*>(Engine().InterfaceEngine->GetObjectByName("WGame_Dialog1Top"));
  ASSERT_TRUE(strip != nullptr && caption != nullptr);
  EXPECT_TRUE(strip->Visible());
  EXPECT_EQ(caption->AbsLeft(), strip->AbsLeft() + 30);
  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::Puzzle2; }, 200, "the panel's puzzle"));
  EXPECT_NEAR(double(plat::TimeSince(Now(), clicked)), 950.0, 2.0 * FrameMs);

  // Victor's words; clicks meanwhile hurry them and touch no cell.
  ASSERT_TRUE(P.RunUntil([] { return Game->SequenceStep == 2138; }, 300, "Victor's words"));
  Frames(30);
  P.Frame("puzzle_start");
  EXPECT_FALSE(strip->Visible()) << "the caption outlasts its time";
  P.ClickAt(EpisodePlayer::PanelCell(0, 0));
  EXPECT_EQ(Game->Puzzle2.SelCol, -1);
  ASSERT_TRUE(P.RunUntil([] { return Game->SequenceStep < 1; }, 600, "the end of Victor's words"));
  Frames(10);

  P.SolveThePanel();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  Frames(30);
  P.Frame("puzzle_solved");
  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::GamePlay; }, 400, "the puzzle's end"));
  const TLevelItem* wayOn = EpisodePlayer::Entry("s0_2", Aim("s0_2-s0_3"));
  ASSERT_NE(wayOn, nullptr);
  EXPECT_EQ(wayOn->Visible, 1);
  EXPECT_EQ(wayOn->Enable, 1);
  EXPECT_EQ(Game->Scenes[size_t(Game->GetSceneByID("s0_2"))].Complete, 1);
  EXPECT_TRUE(HasBookPage(-2));
  Wait(5000);  // the bridge comes down
}

void EpisodeRun::Shore() {
  P.ClickEntry("s0_2", "s0_2-s0_3");
  ASSERT_TRUE(P.RunUntil([] { return EpisodePlayer::CurrentSceneID() == "s0_3"; }, 300, "the far shore"));
  const plat::Tick arrived = Now();
  EXPECT_TRUE(InList(Aim("efs0_3_CloseDoor.xml"), "Game1_s0_3"));
  ASSERT_TRUE(P.RunUntil([] { return HistoryFile() == "Prolog2.txt"; }, 400, "the far shore's dialogue"));
  EXPECT_NEAR(double(plat::TimeSince(Now(), arrived)), 4000.0, 3.0 * FrameMs);
  EXPECT_EQ(Game->State, game_state::History);
  KeepSavedPoint("shore");
}

void EpisodeRun::Dialogue() {
  const std::string players = P.Shell().PrefDir() + "Players.dat";
  for (int32_t k = 0; k < 4; ++k) {
    Wait(700);
    P.ClickAt({400, 300});
  }
  P.Frame("prolog2");
  ASSERT_TRUE(P.ClickThroughStory("Prolog2.txt", 2000, "the end of the far shore's dialogue"));
  EXPECT_EQ(HistoryFile(), "PreHistory.txt");
  EXPECT_EQ(Game->Player.Episode, 1);
  EXPECT_NE(ReadWhole(players).find("<CurrentEpisod>1</CurrentEpisod>"), std::string::npos) << "episode 1 not saved";
}

void EpisodeRun::End() {
  // The ride up the hill, the words up: the cart on the road above their plate.
  ASSERT_EQ(HistoryFile(), "PreHistory.txt");
  Wait(3500);
  P.Frame("hill_road");
  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::Map; }, 6000, "the end of the ride to the manor"));
  EXPECT_EQ(P.TopWindow(), LoadingWindowName);
  EXPECT_EQ(P.Property(LoadingWindowName, "Picture"), Aim("Chapter1.jpg"));
  const plat::Tick shown = Now();
  Frames(2);
  P.Frame("chapter1");
  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::GamePlay; }, 400, "chapter one"));
  EXPECT_NEAR(double(plat::TimeSince(Now(), shown)), 1000.0, 3.0 * FrameMs);
  EXPECT_EQ(EpisodePlayer::CurrentSceneID(), Aim("s1_4"));
  EXPECT_EQ(Game->Player.Episode, 1);
  Frames(120);
  EXPECT_EQ(P.Property("WGame_LAreaComplete", "Visible"), "True");
  // Arrived by play, the courtyard shows the scroll button that loading the chapter shows.
  EXPECT_EQ(P.Property("WGame_BScroll", "Visible"), "True");
  TIntegers pages = Game->Player.BookPages;
  std::sort(pages.begin(), pages.end());
  EXPECT_EQ(pages, (TIntegers{-3, -2, -1, 0, 1}));
  P.Frame("end");
  KeepSavedPoint("courtyard");
}

struct Row {
  const char* Step;
  std::function<void(EpisodeRun&)> Play;
};

// Every row in turn; a row that cannot reach its state ends the run. After each the log holds
// no error and no warning but the expected ones.
void PlayTable(EpisodeRun& run, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Step);
    row.Play(run);
    std::vector<std::string> problems = EpisodePlayer::Problems();
    std::erase_if(problems, [](const std::string& line) {
      return std::any_of(ExpectedWarnings.begin(), ExpectedWarnings.end(),
                         [&](const std::string& expected) { return line.find(expected) != std::string::npos; });
    });
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

std::vector<Row> Table(bool openingSkipped, bool leaveAndContinue) {
  std::vector<Row> rows = {
      {"title", [](EpisodeRun& r) { r.Title(); }},
      {"new game", [](EpisodeRun& r) { r.NewGame(); }},
      {"opening", [openingSkipped](EpisodeRun& r) { r.Opening(openingSkipped); }},
      {"item", [](EpisodeRun& r) { r.Item(); }},
      {"transition", [](EpisodeRun& r) { r.Transition(); }},
      {"use", [](EpisodeRun& r) { r.Use(); }},
      {"hidden-object", [](EpisodeRun& r) { r.HiddenObject(); }},
      {"continue after the search", [](EpisodeRun& r) { r.LeaveAndContinue("s0_2"); }},
      {"puzzle", [](EpisodeRun& r) { r.Puzzle(); }},
      {"shore", [](EpisodeRun& r) { r.Shore(); }},
      {"dialogue", [](EpisodeRun& r) { r.Dialogue(); }},
      {"end", [](EpisodeRun& r) { r.End(); }},
      {"continue in chapter one", [](EpisodeRun& r) { r.LeaveAndContinue("s1_4"); }},
  };
  if (!leaveAndContinue)
    std::erase_if(rows, [](const Row& row) { return std::string(row.Step).starts_with("continue"); });
  return rows;
}

}  // namespace

// The opening left to play; the frames are the reviewed ones; the game is left and continued
// after the boat's search and in chapter one.
TEST(Episode, IsPlayedFromTheTitleToChapterOne) {
  EpisodeRun run(true, ShellHarnessOptions().StartTick);
  run.KeepsSavedPoints = true;
  PlayTable(run, Table(false, true));
}

// The opening skipped, the clock started so that its tick wraps during the boat's search:
// every step reaches the same state.
TEST(Episode, IsPlayedWithTheClockWrappingDuringTheSearch) {
  constexpr uint32_t WrapsInTheSearch = 0u - 26000u;  // the search runs from about 16 s to 37 s in
  EpisodeRun run(false, WrapsInTheSearch);
  PlayTable(run, Table(true, false));
  EXPECT_GT(run.SearchEntered, run.SearchLeft) << "the clock did not wrap during the search";
}

// The opening skipped, the clock started so that its tick wraps between the click on the gate
// and the jetty's first frame: the player reaches the jetty and plays on.
TEST(Episode, IsPlayedOnWithTheClockWrappingDuringATransition) {
  constexpr uint32_t WrapsInTheGate = 0u - 12320u;  // the gate is clicked about 12.3 s in
  EpisodeRun run(false, WrapsInTheGate);
  std::vector<Row> rows = Table(true, false);
  rows.erase(std::find_if(rows.begin(), rows.end(), [](const Row& row) { return std::string(row.Step) == "hidden-object"; }),
             rows.end());
  PlayTable(run, rows);
  EXPECT_GT(run.GateClicked, run.JettyShown) << "the clock did not wrap during the transition";
}
