// The program ended as a player ends it while play waits on the player's answer or on a show
// before it goes on: by the window's close, which runs the program's shutdown, or killed, which
// runs nothing of it. The next start on the same preference folder, by Play, shows what was
// won, and a story cut short plays again from its start. The runs begin at the saved points
// the episode test keeps (tests/fixtures/saved), or at the first start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/story/ZanHistory.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"

namespace {

enum class TEnding { Close, Kill };


std::string HistoryFile() { return Game->History != nullptr ? Game->History->FileName : std::string(); }

bool Carries(const std::string& id) {
  return std::any_of(Game->Player.Items.begin(), Game->Player.Items.end(),
                     [&](const TLevelItem* item) { return item->ItemsID == id; });
}

bool SceneComplete(const std::string& id) {
  const int32_t index = Game->GetSceneByID(id);
  return index >= 0 && Game->Scenes[size_t(index)].Complete != 0;
}

bool InPlay(const std::string& scene) {
  return Game->State == game_state::GamePlay && EpisodePlayer::CurrentSceneID() == scene;
}

class KeptProgress : public ::testing::Test {
protected:
  // The title's Play, after the hold-back that follows the window's activation.
  void Play() {
    P.Shell().Frames(70);
    P.ClickWidget("WTitle_BPlay");
  }

  void ContinueFrom(const std::string& point, const std::string& scene) {
    P.StartFrom(EpisodePlayer::SavedPoint(point));
    ASSERT_TRUE(P.ReachWindow("WTitle"));
    Play();
    ASSERT_TRUE(P.RunUntil([&] { return InPlay(scene); }, 600, "continued in " + scene));
  }

  // The far shore's dialogue clicked through from its saved point, and two seconds of chapter
  // one's story played.
  void IntoChapterOnesStory() {
    ASSERT_NO_FATAL_FAILURE(ContinueFrom("shore", "s0_3"));
    ASSERT_TRUE(P.RunUntil([] { return HistoryFile() == "Prolog2.txt"; }, 400, "the far shore's dialogue"));
    ASSERT_TRUE(P.ClickThroughStory("Prolog2.txt", 2000, "the end of the far shore's dialogue"));
    ASSERT_EQ(HistoryFile(), "PreHistory.txt");
    P.Shell().Frames(120);
  }

  // The program ended and started again on the same preference folder, at its title.
  void EndAndStartAgain(TEnding ending) {
    if (ending == TEnding::Close) {
      P.Shell().CloseWindow();
      ASSERT_TRUE(P.Shell().Engine().Terminated());
    }
    P.Restart(ending == TEnding::Kill);
    ASSERT_TRUE(P.ReachWindow("WTitle"));
  }

  EpisodePlayer P{GLOAM_GAME_FOLDER "/", false};
};

class KeptWin : public KeptProgress, public ::testing::WithParamInterface<TEnding> {
protected:
  void EnterTheSearch() {
    ASSERT_NO_FATAL_FAILURE(ContinueFrom("boat", "s0_2"));
    // Seen before the point was saved, the boat tells its lesson no more.
    P.ClickEntry("s0_2", "s0_2-s0_2_1");
    ASSERT_TRUE(P.RunUntil([] { return EpisodePlayer::CurrentSceneID() == "s0_2_1"; }, 300, "the boat's search"));
    P.Shell().Frames(60);
    ASSERT_EQ(P.TopWindow(), "WGame");
  }

  // Ended now, the next start continues on the jetty with the search won once.
  void ExpectTheSearchKept() {
    ASSERT_NO_FATAL_FAILURE(EndAndStartAgain(GetParam()));
    Play();
    ASSERT_TRUE(P.RunUntil([] { return InPlay("s0_2"); }, 600, "continued on the jetty"));
    EXPECT_EQ(P.TopWindow(), "WGame");
    EXPECT_TRUE(SceneComplete("s0_2_1")) << "the search is to do again";
    EXPECT_TRUE(Carries("Item_S0_Token")) << P.Describe();
    EXPECT_EQ(std::count_if(Game->Player.Items.begin(), Game->Player.Items.end(),
                            [](const TLevelItem* item) { return item->ItemsID == "Item_S0_Token"; }),
              1);
    const TLevelItem* door = EpisodePlayer::Entry("s0_2", "s0_2-s0_2_1");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->Visible == 0 || door->Enable == 0) << "the boat's way is still open";
  }
};

// The search's win was saved only at the OK of "Well found!": ended there, the next start had
// the whole search to do again and its token was gone.
TEST_P(KeptWin, TheSearchWonIsKeptWhileWellFoundWaitsForItsAnswer) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSearch());
  ASSERT_NO_FATAL_FAILURE(P.FinishTheSearch());
  ExpectTheSearchKept();
}

// The win was saved only as "Well found!" opened, two seconds after the last find: ended
// between the two, the next start had the whole search to do again.
TEST_P(KeptWin, TheSearchWonIsKeptFromItsLastFind) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSearch());
  ASSERT_NO_FATAL_FAILURE(P.FindEverything());
  ASSERT_TRUE(Game->HOCompleteAt.IsSet()) << P.Describe();
  ASSERT_EQ(P.TopWindow(), "WGame") << "the window is open already";
  ExpectTheSearchKept();
}

INSTANTIATE_TEST_SUITE_P(Ending, KeptWin, ::testing::Values(TEnding::Close, TEnding::Kill),
                         [](const ::testing::TestParamInfo<TEnding>& info) {
                           return info.param == TEnding::Close ? std::string("Closed") : std::string("Killed");
                         });

// The solved panel was saved only once its picture had shown for four seconds: killed before,
// the next start had the puzzle to solve again.
TEST_F(KeptProgress, ThePanelSolvedIsKeptWhileItsPictureShows) {
  ASSERT_NO_FATAL_FAILURE(ContinueFrom("panel", "s0_2"));
  ASSERT_NO_FATAL_FAILURE(P.TakeFromInventory("Item_S0_Token"));
  P.ClickEntry("s0_2", "Zone_S0_2_Panel");
  P.Shell().Frames(30);
  P.ClickEntry("s0_2", "Pict_S0_Panel_open");
  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::Puzzle2; }, 200, "the panel's puzzle"));
  ASSERT_TRUE(P.RunUntil([] { return Game->SequenceStep < 1; }, 900, "the end of Victor's words"));
  P.Shell().Frames(10);
  ASSERT_NO_FATAL_FAILURE(P.SolveThePanel());
  ASSERT_EQ(Game->State, game_state::Puzzle2) << "the solved picture is gone already";
  ASSERT_NO_FATAL_FAILURE(EndAndStartAgain(TEnding::Kill));
  Play();
  ASSERT_TRUE(P.RunUntil([] { return InPlay("s0_2"); }, 600, "continued on the jetty"));
  const TLevelItem* wayOn = EpisodePlayer::Entry("s0_2", "s0_2-s0_3");
  ASSERT_NE(wayOn, nullptr);
  EXPECT_EQ(wayOn->Visible + wayOn->Enable, 2) << "the bridge is not down";
  EXPECT_TRUE(SceneComplete("s0_2"));
  const TLevelItem* panel = EpisodePlayer::Entry("s0_2", "Pict_S0_Panel_open");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Enable, 0) << "the panel opens its puzzle again";
  EXPECT_TRUE(std::find(Game->Player.BookPages.begin(), Game->Player.BookPages.end(), -2) != Game->Player.BookPages.end())
      << "the book lacks the panel's page";
}

// A thing found that leads a group was saved only with the message its count brings, or with
// the next scene: killed before, the next start had the lantern lying in the grass again.
TEST_F(KeptProgress, AThingFoundIsKeptBeforeAnyMessageAboutIt) {
  ASSERT_NO_FATAL_FAILURE(P.NewPlayer("Ada"));
  ASSERT_NO_FATAL_FAILURE(P.PlayCasual());
  ASSERT_NO_FATAL_FAILURE(P.TakeTheLantern());
  ASSERT_NO_FATAL_FAILURE(EndAndStartAgain(TEnding::Kill));
  Play();
  ASSERT_TRUE(P.RunUntil([] { return InPlay("s0_1"); }, 600, "continued at the gate"));
  EXPECT_TRUE(Carries("Item_S0_Lantern")) << P.Describe();
}

// Killed during chapter one's story, the next start went straight to the courtyard and the
// rest of the story never played. The far shore's dialogue, ended before, stays ended; the
// story seen through, the chapter card's end is no longer waited for.
TEST_F(KeptProgress, AStoryCutShortPlaysAgainFromItsStart) {
  ASSERT_NO_FATAL_FAILURE(IntoChapterOnesStory());
  const int32_t cutAt = Game->History->CurrentAction;
  ASSERT_GT(cutAt, 1) << "the story has not begun";

  ASSERT_NO_FATAL_FAILURE(EndAndStartAgain(TEnding::Kill));
  Play();
  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::History || Game->State == game_state::GamePlay; }, 600,
                         "the continued game"));
  EXPECT_EQ(HistoryFile(), "PreHistory.txt") << P.Describe();
  ASSERT_EQ(Game->State, game_state::History);
  EXPECT_LT(Game->History->CurrentAction, cutAt) << "the story goes on where it was cut, not from its start";
  EXPECT_EQ(Game->Player.Episode, 1);

  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::Map; }, 6000, "the chapter card"));
  ASSERT_NO_FATAL_FAILURE(EndAndStartAgain(TEnding::Close));
  Play();
  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::History || InPlay("s1_4"); }, 600, "the courtyard"));
  EXPECT_TRUE(InPlay("s1_4")) << "the story seen through plays again: " << HistoryFile();
}

// Played again after the program's end, chapter one's story had the "Chapter One" card shown
// before it as well as at its end.
TEST_F(KeptProgress, AStoryPlayedAgainShowsItsChapterCardOnceAtItsEnd) {
  ASSERT_NO_FATAL_FAILURE(IntoChapterOnesStory());
  ASSERT_NO_FATAL_FAILURE(EndAndStartAgain(TEnding::Kill));
  Play();
  int32_t cards = 0;
  bool cardShown = false, storySeen = false;
  ASSERT_TRUE(P.RunUntil(
      [&] {
        const bool card = P.TopWindow() == "WLoadingLevel" && P.Property("WLoadingLevel", "Picture") == "Chapter1.jpg";
        if (card && !cardShown) {
          ++cards;
          EXPECT_TRUE(storySeen) << "the card shows before the story";
        }
        cardShown = card;
        storySeen = storySeen || HistoryFile() == "PreHistory.txt";
        return InPlay("s1_4");
      },
      8000, "the courtyard"));
  EXPECT_TRUE(storySeen);
  EXPECT_EQ(cards, 1);
}

}  // namespace
