// The penalty for random clicks in the boat's search, played on the generated game by real input:
// it belongs to the search alone. A press that takes the way back is no miss, and a penalty never
// follows the player out of the search: no pointer hidden or thrown on the jetty, no stars left
// there, and none left on the search's list for the next visit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"

namespace {

constexpr uint32_t PenaltyMs = 6000;


// Every list holding the penalty's effect, as "list/effect".
std::vector<std::string> PenaltyEffects(const TZanGameEngine& engine) {
  std::vector<std::string> found;
  for (const TEffectList& list : engine.EffectLists->EffectLists)
    for (const std::string& name : engine.EffectLists->GetEffectsInList(list.Name))
      if (name == "MousePenalty") found.push_back(list.Name + "/" + name);
  return found;
}

// Bare planks and the dark around the boat: no thing, no way.
const TPoint Misses[] = {{100, 300}, {110, 310}, {120, 320}, {130, 330}, {140, 340}};

class SearchPenalty : public ::testing::Test {
protected:
  SearchPenalty() : P(GLOAM_GAME_FOLDER "/", false) { P.CompareFrames(false); }

  // From the saved point on the jetty, the lantern hung, into the boat.
  void EnterTheBoat() {
    P.ClickEntry("s0_2", "s0_2-s0_2_1");
    ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::MiniGame && EpisodePlayer::CurrentSceneID() == "s0_2_1"; },
                           300, "the boat's search"));
    ASSERT_EQ(P.TopWindow(), "WGame") << P.Describe();
  }

  void Start() {
    P.StartFrom(EpisodePlayer::SavedPoint("boat"));
    ASSERT_TRUE(P.ReachWindow("WTitle"));
    P.Shell().Frames(70);
    P.ClickWidget("WTitle_BPlay");
    ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::GamePlay && EpisodePlayer::CurrentSceneID() == "s0_2"; },
                           600, "the jetty"));
    P.Shell().Frames(60);
    EnterTheBoat();
  }

  // A player's quick misses, each press 33 ms after the one before.
  void MissTimes(size_t count) {
    for (size_t k = 0; k < count; ++k) {
      const size_t before = Game->ClickTimes.size();
      P.ClickAt(Misses[k]);
      ASSERT_EQ(Game->ClickTimes.size(), before + 1) << "no miss at " << Misses[k].X << ", " << Misses[k].Y;
    }
  }

  EpisodePlayer P;
};

}  // namespace

// Four quick misses, then a press on the top edge, the way back: the press took the way and was
// also counted as the fifth miss, so the penalty started on the jetty, its stars on the jetty's
// list, the pointer hidden there and thrown to the corner six seconds later; back in the boat its
// end took the effect off the wrong list ("Effect does not exists").
TEST_F(SearchPenalty, APressThatTakesTheWayBackIsNoMissAndNothingOfTheSearchFollowsThePlayer) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  // The top edge, left of the glasses' button in its middle.
  TLevelItem* way = EpisodePlayer::Entry("s0_2_1", "s0_2_1-s0_2");
  ASSERT_NE(way, nullptr);
  const TPoint back{200, 4};
  ASSERT_TRUE(Game->ClickOnItem(*way, back));
  MissTimes(4);
  ASSERT_FALSE(HasFatalFailure());
  P.ClickAt(back);
  ASSERT_EQ(EpisodePlayer::CurrentSceneID(), "s0_2") << P.Describe();
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(Game->ClickTimes.size(), 4u) << "the way back counted as a miss";
  EXPECT_FALSE(Game->MousePenaltyEnd.IsSet());
  EXPECT_EQ(PenaltyEffects(P.Shell().Engine()), std::vector<std::string>{});

  // The pointer stays the player's on the jetty, past the time a penalty would have run.
  const TPoint onTheJetty{400, 300};
  P.MoveTo(onTheJetty);
  P.Shell().Frames(int32_t((PenaltyMs + 500) / ShellHarness::FrameMs));
  EXPECT_EQ(MousePos.X, onTheJetty.X);
  EXPECT_EQ(MousePos.Y, onTheJetty.Y);
  EXPECT_EQ(P.Shell().Engine().CursorPos().X, onTheJetty.X);
  EXPECT_EQ(P.Shell().Engine().CursorPos().Y, onTheJetty.Y);

  // Back in the boat a penalty is the boat's: on its list while it runs, off it at its end.
  EnterTheBoat();
  ASSERT_FALSE(HasFatalFailure());
  MissTimes(5);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Game->MousePenaltyEnd.IsSet());
  EXPECT_EQ(PenaltyEffects(P.Shell().Engine()), std::vector<std::string>{"Game2_s0_2_1/MousePenalty"});
  P.Shell().Frames(int32_t((PenaltyMs + 500) / ShellHarness::FrameMs));
  EXPECT_FALSE(Game->MousePenaltyEnd.IsSet());
  EXPECT_EQ(PenaltyEffects(P.Shell().Engine()), std::vector<std::string>{});
  std::vector<std::string> effectProblems;
  for (const std::string& line : EpisodePlayer::Problems())
    if (line.find("Effect") != std::string::npos) effectProblems.push_back(line);
  EXPECT_EQ(effectProblems, std::vector<std::string>{});
}

// The last thing found, five quick misses before "Well found!" comes, and its OK taken by Enter,
// since no press reaches a window while the penalty runs: the way back two seconds later took the
// player to the jetty with the penalty still running there, the pointer not drawn, then thrown to
// the corner, the stars left on the search's list. It ends as the search is left, the pointer where
// the player has it.
TEST_F(SearchPenalty, APenaltyRunningWhenTheSearchIsLeftEndsThereAndLeavesThePointerBe) {
  constexpr int32_t ScanReturn = 40;
  Start();
  ASSERT_FALSE(HasFatalFailure());
  P.FindEverything();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Game->HOCompleteAt.IsSet());
  MissTimes(5);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Game->MousePenaltyEnd.IsSet());
  ASSERT_TRUE(P.ReachWindow("WHOComplete", 300));
  const TPoint held{500, 250};
  P.MoveTo(held);
  P.Shell().Key(ScanReturn);
  ASSERT_TRUE(P.RunUntil([] { return Game->State == game_state::GamePlay && EpisodePlayer::CurrentSceneID() == "s0_2"; },
                         300, "the jetty"));
  P.Shell().Frames(1);
  EXPECT_FALSE(Game->MousePenaltyEnd.IsSet()) << "the penalty followed the player to the jetty";
  EXPECT_EQ(PenaltyEffects(P.Shell().Engine()), std::vector<std::string>{});
  P.Shell().Frames(int32_t(PenaltyMs / ShellHarness::FrameMs));
  EXPECT_EQ(MousePos.X, held.X);
  EXPECT_EQ(MousePos.Y, held.Y);
  EXPECT_EQ(P.Shell().Engine().CursorPos().X, held.X);
  EXPECT_EQ(P.Shell().Engine().CursorPos().Y, held.Y);
}
