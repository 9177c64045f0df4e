// The walk: the generated game played from a seed by real input (Walker), every check of
// WalkChecks after every step. A failing step prints the seed, the fault and the steps walked;
// the steps replay without the seed:
//
//   GLOAM_WALK_REPLAY='click WTitle_BHighScores; key Enter' build/default/tests/e2e/e2e --gtest_filter='*Walk*'
//
// GLOAM_WALK_SEEDS (comma-separated) and GLOAM_WALK_STEPS walk other seeds, or longer, than the
// fixed ones; GLOAM_WALK_AVOID names controls (comma-separated) never pressed, to walk past a
// known fault; GLOAM_WALK_VERBOSE prints each step and where it left the game. The checks themselves are seen to fail on faults planted in a live game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/MainGame.h"
#include "graphics/ZanFont.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanMemo.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/WalkChecks.h"
#include "support/Walker.h"

namespace {

// The seeds CI walks, each for CiSteps steps: three that meet a fault of the score windows on the
// way (18: Send from the world scores leaves both score rows up; 20: the world row's Local leaves
// the score service's notice over the local table; 29: Enter in the comment field breaks the line
// and sends) and three that walk on into play (the boat's search, the book, the pause).
constexpr int32_t CiSteps = 300;
constexpr uint32_t CiSeeds[] = {18, 20, 29, 11, 31, 32};

int32_t StepsToWalk() {
  const char* steps = std::getenv("GLOAM_WALK_STEPS");
  return steps != nullptr ? std::atoi(steps) : CiSteps;
}

std::vector<uint32_t> SeedsToWalk() {
  const char* given = std::getenv("GLOAM_WALK_SEEDS");
  if (given == nullptr) return {std::begin(CiSeeds), std::end(CiSeeds)};
  std::vector<uint32_t> seeds;
  std::stringstream list(given);
  for (std::string seed; std::getline(list, seed, ',');) seeds.push_back(uint32_t(std::stoul(seed)));
  return seeds;
}

// Walks the seed (or replays the given steps) until a step breaks a check; the failure names
// the seed, the faults and the way there.
void Walk(uint32_t seed, int32_t steps, const std::vector<WalkStep>& replay = {}) {
  EpisodePlayer player(GLOAM_GAME_FOLDER "/", false);
  Walker walker(player, seed);
  WalkChecks checks(player);
  if (const char* avoid = std::getenv("GLOAM_WALK_AVOID")) {
    std::stringstream names(avoid);
    for (std::string name; std::getline(names, name, ',');) walker.Avoid.push_back(name);
  }
  walker.Begin();
  const bool verbose = std::getenv("GLOAM_WALK_VERBOSE") != nullptr;
  const int32_t count = replay.empty() ? steps : int32_t(replay.size());
  for (int32_t k = 0; k < count; ++k) {
    const WalkStep step = replay.empty() ? walker.Choose() : replay[size_t(k)];
    if (verbose && step.Kind == WalkStep::TKind::Click)
      if (const auto* widget = dynamic_cast<const TZanInterfaceObject*>(
              player.Shell().Engine().InterfaceEngine->GetObjectByName(step.Widget)))
        if (const std::optional<TPoint> at = Walker::PressPoint(*widget)) std::printf("     at %d %d\n", at->X, at->Y);
    checks.Before(step);
    walker.Take(step);
    if (::testing::Test::HasFailure()) return;
    if (verbose) std::printf("%4d %-40s %s\n", k + 1, step.ToString().c_str(), player.Describe().c_str());
    const std::vector<std::string> faults = checks.After(step);
    if (faults.empty()) continue;
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    FAIL() << (replay.empty() ? "seed " + std::to_string(seed) : std::string("the replayed steps")) << ", step "
           << k + 1 << " (" << step.ToString() << "):" << text << "\n  " << player.Describe() << "\n  steps: "
           << WalkStep::JoinList(walker.Steps()) << "\n  replay: GLOAM_WALK_REPLAY='" << WalkStep::JoinList(walker.Steps())
           << "'";
  }
}

class FixedSeed : public ::testing::TestWithParam<uint32_t> {};

TEST_P(FixedSeed, EveryStepKeepsEveryWindowSound) {
  if (const char* replay = std::getenv("GLOAM_WALK_REPLAY")) {
    if (GetParam() != SeedsToWalk().front()) GTEST_SKIP() << "the replay runs once";
    Walk(0, 0, WalkStep::ParseList(replay));
    return;
  }
  Walk(GetParam(), StepsToWalk());
}

INSTANTIATE_TEST_SUITE_P(Walk, FixedSeed, ::testing::ValuesIn(SeedsToWalk()));

TEST(WalkStep, ReadsBackWhatItWrites) {
  const std::string list = "click WTitle_BHighScores; key Enter; key Ctrl+V; key Alt+Enter; type Ab\xD0\x96; type  ; "
                           "spot 412 300; drag 400 560 412 300";
  EXPECT_EQ(WalkStep::JoinList(WalkStep::ParseList(list)), list);
}

// Each check, on a game at its title, fails on the fault it guards against, planted by hand.
class PlantedFault : public ::testing::Test {
protected:
  void SetUp() override {
    walker.Begin();
    ASSERT_TRUE(player.ReachWindow("WYourName"));
    player.Shell().Frames(70);
    player.Type("Ada");
    player.Key(EpisodePlayer::ScancodeReturn);
    ASSERT_TRUE(player.ReachWindow("WTitle"));
    player.Shell().Frames(60);
  }
  TZanInterfaceEngine& Ui() { return *player.Shell().Engine().InterfaceEngine; }
  template <class T>
  T& Widget(const std::string& name) {
    auto* widget = dynamic_cast<T*>(Ui().GetObjectByName(name));
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }
  TZanForm& Window(const std::string& name) { return Widget<TZanForm>(name); }
  std::vector<std::string> Step(const std::string& line) {
    const WalkStep step = *WalkStep::Parse(line);
    checks.Before(step);
    walker.Take(step);
    return checks.After(step);
  }
  static std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += f + "\n";
    return text;
  }

  EpisodePlayer player{GLOAM_GAME_FOLDER "/", false};
  Walker walker{player, 1};
  WalkChecks checks{player};
};

TEST_F(PlantedFault, TheSoundTitleBreaksNoCheck) {
  EXPECT_EQ(Joined(Step("key Tab")), "");
}

TEST_F(PlantedFault, TwoButtonsOverEachOther) {
  EXPECT_TRUE(WalkChecks::Overlaps(Window("WTitle")).empty());
  TZanLabel& options = Widget<TZanLabel>("WTitle_BOptions");
  options.SetTop(options.Top() - 30);  // half over Players
  const std::string faults = Joined(WalkChecks::Overlaps(Window("WTitle")));
  EXPECT_NE(faults.find("WTitle_BChangePlayer"), std::string::npos) << faults;
  EXPECT_NE(faults.find("WTitle_BOptions"), std::string::npos) << faults;
}

TEST_F(PlantedFault, ACaptionAcrossItsBoxsLowerEdge) {
  const TZanSurfaceEngine& surfaces = *player.Shell().Engine().SurfaceEngine;
  EXPECT_TRUE(WalkChecks::CaptionsOutside(Window("WTitle"), surfaces).empty());
  // The welcome's text moved down until its line's middle lies just inside the box: the
  // letters' lower part crosses the box's lower edge.
  TZanLabel& welcome = Widget<TZanLabel>("WTitle_LWelcome");
  ASSERT_EQ(welcome.Lines().size(), 1u);
  welcome.SetTextShiftTop(welcome.TextShiftTop() + welcome.Height() - 2 - welcome.Font()->Height / 2 -
                          welcome.Lines().front().Y);
  ASSERT_LT(welcome.Lines().front().Y + welcome.Font()->Height / 2, welcome.Height());
  const std::string faults = Joined(WalkChecks::CaptionsOutside(Window("WTitle"), surfaces));
  EXPECT_NE(faults.find("WTitle_LWelcome \"Welcome, Ada\""), std::string::npos) << faults;
}

TEST_F(PlantedFault, ANoticeGoneWithoutAnAnswer) {
  ASSERT_EQ(Joined(Step("click WTitle_BQuit")), "");
  ASSERT_EQ(player.TopWindow(), "WQuit");
  // The question vanishes while the player only moves: no answer of theirs.
  const WalkStep move = *WalkStep::Parse("spot 700 20");
  checks.Before(move);
  Ui().HideModal("WQuit");
  walker.Take(move);
  const std::string faults = Joined(checks.After(move));
  EXPECT_NE(faults.find("(b) WQuit left the screen without the player's answer"), std::string::npos) << faults;
}

TEST_F(PlantedFault, OneKeyForTwoTakers) {
  ASSERT_EQ(Joined(Step("click WTitle_BHighScores")), "");
  ASSERT_EQ(Joined(Step("click WHighScores_TFLocal_BSubmit")), "");
  ASSERT_EQ(player.TopWindow(), "WPlayerComments");
  ASSERT_EQ(Joined(Step("click WPlayerComments_Memo5")), "");
  ASSERT_EQ(Joined(Step("type Hi")), "");
  // Backspace deletes in the field and, as a hot key of Send once did, also sends.
  const WalkStep step = *WalkStep::Parse("key Backspace");
  checks.Before(step);
  walker.Take(step);
  const TZanHandler* send = player.Shell().Engine().Handlers.Find("WPlayerComments_BOk_MouseUp");
  ASSERT_NE(send, nullptr);
  (*send)();
  const std::string faults = Joined(checks.After(step));
  EXPECT_NE(faults.find("(c) \"key Backspace\" acted 2 times: WPlayerComments_Memo5, wplayercomments_bok_mouseup"),
            std::string::npos)
      << faults;
}

TEST_F(PlantedFault, AnItemHeldOverTheTitle) {
  TLevelItem lantern;
  lantern.ItemsID = "Item_S0_Lantern";
  const WalkStep step = *WalkStep::Parse("key Tab");
  checks.Before(step);
  walker.Take(step);
  Game->ItemInHand = &lantern;
  const std::string faults = Joined(checks.After(step));
  Game->ItemInHand = nullptr;
  EXPECT_NE(faults.find("(f) Item_S0_Lantern is held over WTitle"), std::string::npos) << faults;
}

TEST_F(PlantedFault, AWelcomeToAnotherPlayer) {
  const WalkStep step = *WalkStep::Parse("key Tab");
  checks.Before(step);
  walker.Take(step);
  Widget<TZanLabel>("WTitle_LWelcome").SetCaption("Welcome, Bea");
  const std::string faults = Joined(checks.After(step));
  EXPECT_NE(faults.find("(e) WTitle_LWelcome reads \"Welcome, Bea\" while the player is \"Ada\""), std::string::npos)
      << faults;
}

}  // namespace
