// The walk: the generated game played from a seed by real input (Walker), every check of
// WalkChecks after every step. A walk begins at the program's first start, or at a saved point:
// the players file the game itself writes at the boat's search, the panel puzzle, the far shore
// or the courtyard (tests/fixtures/saved, kept true by the episode test), continued by Play. A
// failing step prints the seed, the fault and the steps walked, and a process that dies inside a
// step prints the seed and the steps as it goes; the steps replay without the seed, from the same
// start:
//
//   GLOAM_WALK_FROM=boat GLOAM_WALK_REPLAY='click WTitle_BPlay; key Enter' build/default/tests/e2e/e2e --gtest_filter='*Walk*'
//
// GLOAM_WALK_SEEDS (comma-separated) and GLOAM_WALK_STEPS walk other seeds, or longer, than the
// fixed ones, from GLOAM_WALK_FROM (a saved point's name; the first start when unset);
// GLOAM_WALK_AVOID names controls (comma-separated) never pressed, and GLOAM_WALK_IGNORE pieces
// of fault lines taken as no fault, to walk past a known fault;
// GLOAM_WALK_VERBOSE prints each step and where it left the game. The checks themselves are seen
// to fail on faults planted in a live game.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ZanPropertyHolder.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanFont.h"
#include "interface/ZanCheckBox.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanMemo.h"
#include "platform/EventInjection.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/AddressSanitizer.h"
#include "support/EpisodePlayer.h"
#include "support/WalkChecks.h"
#include "support/Walker.h"

namespace {

struct WalkStart {
  std::string Point;  // a saved point of tests/fixtures/saved; empty: the first start, no player yet
  uint32_t Seed = 0;
};

// The walks CI takes, each for CiSteps steps, every one ending the program several times on the
// way and starting it again, and holding a key or the button now and then. What each reaches, as
// the verbose walk shows it:
//   start 18, 20, 24, 51: the title's windows, the players list, the scores, the options, the
//             gate and the jetty, the pause and the book;
//   start 6:  the same ground and the boat's search with its messages;
//   start 11: the same ground as start 18, with New, Rename and Delete more often;
//   boat 1:   the boat's search and its messages, the title's windows, the pause, the book;
//   boat 28:  the boat's search, then the jetty long enough for its nudge towards the boat;
//   panel 1:  the panel puzzle, the far shore, the ride to the manor, the courtyard, the scroll;
//   shore 1:  the far shore, the courtyard, the scroll, the book;
//   courtyard 1: the courtyard, the scroll and the letters' counters, the book, the pause.
// Each but boat 28 fails when a held key's repeats are taken for presses (start 20: Escape held at
// "Delete this player" pressed the list's Cancel under it; start 6, 11 and 51: Enter held at the
// first name pressed its OK again; courtyard 1: Enter held at "Name needed" pressed New's OK),
// and each fails when a button keeps its press through its window's closing or covering (start
// 18: the menu button pressed as the book opened over play), and when a double click's second
// press goes on into what its first click left (start 6: "Name needed"'s OK double clicked
// pressed the first name's OK under it; start 11: the title's Players double clicked picked a
// row of the list). Before holds and presses were
// walked, start 6 met Enter at "Delete this player" deleting, start 20 the options' OK switching
// the display back after Alt+Enter, start 11 the colour depth coming back ticked, start 24 a
// display switch writing the volumes the sliders only tried, start 51 the player chosen with
// Done forgotten at the next start, courtyard 1 the letters' counters under the hint button;
// each of those has a test of its own. All but start 6 and boat 28 fail when words on screen go
// for good as a window comes over them (start 11 and 18: the stone panel's caption under the book;
// start 24, boat 1 and panel 1 under Escape's pause, start 20 and 51 under Menu's, shore 1 and
// courtyard 1 under the scroll). Boat 28 fails when words that come over other words clear their
// times: the jetty's nudge, due over the stone panel's caption, left that caption up for good.
constexpr int32_t CiSteps = 300;
const WalkStart CiWalks[] = {{"", 18},    {"", 6},      {"", 20},     {"", 11},     {"", 24},        {"", 51},
                             {"boat", 1}, {"boat", 28}, {"panel", 1}, {"shore", 1}, {"courtyard", 1}};

int32_t StepsToWalk() {
  const char* steps = std::getenv("GLOAM_WALK_STEPS");
  return steps != nullptr ? std::atoi(steps) : CiSteps;
}

std::vector<WalkStart> WalksToTake() {
  const char* given = std::getenv("GLOAM_WALK_SEEDS");
  if (given == nullptr) return {std::begin(CiWalks), std::end(CiWalks)};
  const char* from = std::getenv("GLOAM_WALK_FROM");
  std::vector<WalkStart> walks;
  std::stringstream list(given);
  for (std::string seed; std::getline(list, seed, ',');)
    walks.push_back({from != nullptr ? from : "", uint32_t(std::stoul(seed))});
  return walks;
}


// A fault GLOAM_WALK_IGNORE names a piece of (comma-separated): a way past a known fault that
// no control's avoidance walks around.
bool Ignored(const std::string& fault) {
  const char* ignore = std::getenv("GLOAM_WALK_IGNORE");
  if (ignore == nullptr) return false;
  std::stringstream pieces(ignore);
  for (std::string piece; std::getline(pieces, piece, ',');)
    if (!piece.empty() && fault.find(piece) != std::string::npos) return true;
  return false;
}

// A walk as its failures name it: the start and the seed, or the replayed steps.
std::string WalkName(const WalkStart& start, bool replaying) {
  return (start.Point.empty() ? "" : "from " + start.Point + ", ") +
         (replaying ? std::string("the replayed steps") : "seed " + std::to_string(start.Seed));
}

// The replay line's text before the steps.
std::string ReplayBefore(const WalkStart& start) {
  return (start.Point.empty() ? "" : "GLOAM_WALK_FROM=" + start.Point + " ") + "GLOAM_WALK_REPLAY='";
}

// Put into the game after the walk's start and before its first step: a fault to be caught.
using Plant = std::function<void(EpisodePlayer&, const Walker&)>;

// Walks the seed (or replays the given steps) until a step breaks a check; the failure names
// the start, the seed, the faults and the way there, and so does a process that dies inside a
// step.
void Walk(const WalkStart& start, int32_t steps, const std::vector<WalkStep>& replay = {}, const Plant& plant = {}) {
  EpisodePlayer player(GLOAM_GAME_FOLDER "/", false);
  Walker walker(player, start.Seed);
  walker.Record().Tell({WalkName(start, !replay.empty()), "steps", 0, ReplayBefore(start), true});
  WalkChecks checks(player);
  if (const char* avoid = std::getenv("GLOAM_WALK_AVOID")) {
    std::stringstream names(avoid);
    for (std::string name; std::getline(names, name, ',');) walker.Avoid.push_back(name);
  }
  {
    SCOPED_TRACE(WalkName(start, !replay.empty()) + ", the start");
    if (start.Point.empty())
      walker.Begin();
    else
      walker.BeginAt(EpisodePlayer::SavedPoint(start.Point));
  }
  if (::testing::Test::HasFailure()) return;
  if (plant) plant(player, walker);
  const bool verbose = std::getenv("GLOAM_WALK_VERBOSE") != nullptr;
  const int32_t count = replay.empty() ? steps : int32_t(replay.size());
  for (int32_t k = 0; k < count; ++k) {
    // From a saved point the player goes on with the journey saved there.
    const WalkStep step = !replay.empty()                    ? replay[size_t(k)]
                          : k == 0 && !start.Point.empty() ? *WalkStep::Parse("click WTitle_BPlay")
                                                           : walker.Choose();
    if (verbose && (step.Kind == WalkStep::TKind::Click || step.Kind == WalkStep::TKind::DoubleClick))
      if (const auto* widget = dynamic_cast<const TZanInterfaceObject*>(
              player.Shell().Engine().InterfaceEngine->GetObjectByName(step.Widget)))
        if (const std::optional<TPoint> at = Walker::PressPoint(*widget, step.Row)) std::printf("     at %d %d\n", at->X, at->Y);
    checks.Before(step);
    {
      // A step that fails as it is taken (its control gone, no first window after a restart).
      const std::string steps = WalkStep::JoinList(walker.Steps()) + (k == 0 ? "" : "; ") + step.ToString();
      SCOPED_TRACE(WalkName(start, !replay.empty()) + ", step " + std::to_string(k + 1) + " (" + step.ToString() +
                   ")\n  replay: " + ReplayBefore(start) + steps + "'");
      walker.Take(step);
    }
    if (::testing::Test::HasFailure()) return;
    if (verbose) std::printf("%4d %-40s %s\n", k + 1, step.ToString().c_str(), player.Describe().c_str());
    std::vector<std::string> faults = checks.After(step);
    std::erase_if(faults, Ignored);
    if (faults.empty()) continue;
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    FAIL() << WalkName(start, !replay.empty()) << ", step " << k + 1 << " (" << step.ToString() << "):" << text
           << "\n  " << player.Describe() << "\n  steps: " << WalkStep::JoinList(walker.Steps())
           << "\n  replay: " << ReplayBefore(start) << WalkStep::JoinList(walker.Steps()) << "'";
  }
}

class FixedSeed : public ::testing::TestWithParam<WalkStart> {};

TEST_P(FixedSeed, EveryStepKeepsEveryWindowSound) {
  if (const char* replay = std::getenv("GLOAM_WALK_REPLAY")) {
    if (GetParam().Seed != WalksToTake().front().Seed || GetParam().Point != WalksToTake().front().Point)
      GTEST_SKIP() << "the replay runs once";
    Walk(GetParam(), 0, WalkStep::ParseList(replay));
    return;
  }
  Walk(GetParam(), StepsToWalk());
}

INSTANTIATE_TEST_SUITE_P(Walk, FixedSeed, ::testing::ValuesIn(WalksToTake()),
                         [](const ::testing::TestParamInfo<WalkStart>& info) {
                           return (info.param.Point.empty() ? std::string("start") : info.param.Point) + "_" +
                                  std::to_string(info.param.Seed);
                         });

TEST(WalkStep, ReadsBackWhatItWrites) {
  const std::string list = "click WTitle_BHighScores; key Enter; key Ctrl+V; key Alt+Enter; type Ab\xD0\x96; type  ; "
                           "spot 412 300; drag 400 560 412 300; close; kill; click WChangePlayer_GPlayers row 1; "
                           "dclick WChangePlayer_GPlayers row 0; press WDelete_LText; release WDelete_BOk; press 412 300; "
                           "release 400 560";
  EXPECT_EQ(WalkStep::JoinList(WalkStep::ParseList(list)), list);
  const std::string held = "hold Enter 20; hold Alt+Enter 1; hold 76 3";
  EXPECT_EQ(WalkStep::JoinList(WalkStep::ParseList(held)), held);
  for (const char* torn : {"hold Enter", "hold 20", "hold Enter x"}) EXPECT_FALSE(WalkStep::Parse(torn)) << torn;
}

// A step that failed as it was taken (its control gone, no first window after a restart) named
// neither the walk nor the step, nor the steps that lead to it.
TEST(WalkFailure, InsideAStepNamesTheWalkTheStepAndItsReplay) {
  EXPECT_NONFATAL_FAILURE(Walk({"", 1}, 0, WalkStep::ParseList("type Ada; key Enter; click WTitle_BGone")),
                          "the replayed steps, step 3 (click WTitle_BGone)\n  replay: GLOAM_WALK_REPLAY='type Ada; key "
                          "Enter; click WTitle_BGone'");
}

// A process that dies inside a frame of a walk's step: the fault planted in the title's frame
// once the walk reaches the step, the note that stderr must show.
struct DeathInAStep {
  const char* Name;
  WalkStart Start;
  const char* Replay;  // empty: the seed's own steps
  int32_t Step;
  void (*Die)();
  const char* Told;
};

void PrintTo(const DeathInAStep& death, std::ostream* out) { *out << death.Name; }

class WalkDeathTest : public ::testing::TestWithParam<DeathInAStep> {};

// An abort inside a frame ended the walk with exit 134 and nothing else: no seed, no steps to
// replay CI's failure from.
TEST_P(WalkDeathTest, TellsTheWalkAndItsStepsAsItDies) {
  const DeathInAStep& death = GetParam();
  const Plant plant = [&death](EpisodePlayer& player, const Walker& walker) {
    const TZanHandler tick = *player.Shell().Engine().Handlers.Find("_TickTimer_Title");
    player.Shell().SetHandler("_TickTimer_Title", [tick, &walker, &death] {
      if (int32_t(walker.Steps().size()) == death.Step) death.Die();
      tick();
    });
  };
  const std::vector<WalkStep> replay = WalkStep::ParseList(death.Replay);
  EXPECT_DEATH(Walk(death.Start, death.Step, replay, plant), death.Told);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, WalkDeathTest,
    ::testing::Values(
        DeathInAStep{"AnAbort",
                     {"", 18},
                     "",
                     2,
                     [] { std::abort(); },
                     "\nseed 18, step 2 \\([^)]+\\): the process died of SIGABRT\n  steps: [^;\n]+; [^;\n]+\n  replay: "
                     "GLOAM_WALK_REPLAY='[^;\n]+; [^;\n]+'\n"},
        DeathInAStep{"AFault",
                     {"", 1},
                     "type Ada; key Enter; key Tab",
                     3,
                     [] { std::raise(SIGSEGV); },
                     "\nthe replayed steps, step 3 \\(key Tab\\): the process died of SIGSEGV\n  steps: type Ada; key "
                     "Enter; key Tab\n  replay: GLOAM_WALK_REPLAY='type Ada; key Enter; key Tab'\n"}
#if GLOAM_ADDRESS_SANITIZER
        ,
        DeathInAStep{"ASanitizersReport",
                     {"", 1},
                     "type Ada; key Enter; key Tab",
                     3,
                     [] {
                       int* volatile freed = new int(7);
                       delete freed;
                       const volatile int read = *freed;
                       (void)read;
                     },
                     "heap-use-after-free.*\nthe replayed steps, step 3 \\(key Tab\\): the process died of a "
                     "sanitizer's report \\(above\\)\n  steps: type Ada; key Enter; key Tab\n"}
#endif
        ),
    [](const ::testing::TestParamInfo<DeathInAStep>& info) { return std::string(info.param.Name); });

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

// The program started again through the walker's hook, as the soak starts it: the walk went on
// before the title took clicks, so the soak's next click on it was lost.
using WalkerRestart = PlantedFault;
TEST_F(WalkerRestart, ThroughItsHookWaitsForATitleThatTakesClicks) {
  int32_t restarts = 0;
  walker.Restart = [&](bool killed) {
    ++restarts;
    player.Restart(killed);
  };
  ASSERT_EQ(Joined(Step("close")), "");
  ASSERT_EQ(restarts, 1);
  player.ClickWidget("WTitle_BChangePlayer");
  EXPECT_TRUE(player.ReachWindow("WChangePlayer", 200));
}

// An end of the program that no step asked for was taken for a new sitting: a button that ended
// the game, or an error of the window system, passed every walk and the soak. Quit, the window's
// close and a kill ask for it; any other end is a fault.
struct EndOfTheProgram {
  const char* Name;
  std::vector<const char*> Steps;  // the last one ends the program
  const char* Planted;             // a handler made to end the program, by Calls or at once; none: the game's own
  const char* Calls;
  const char* Fault;  // empty: none
};

void PrintTo(const EndOfTheProgram& end, std::ostream* out) { *out << end.Name; }

class AnEndOfTheProgram : public PlantedFault, public ::testing::WithParamInterface<EndOfTheProgram> {};

TEST_P(AnEndOfTheProgram, IsAFaultUnlessTheStepAskedForIt) {
  const EndOfTheProgram& end = GetParam();
  TZanGameEngine& engine = player.Shell().Engine();
  if (end.Planted != nullptr)
    player.Shell().SetHandler(end.Planted, [&engine, calls = end.Calls] {
      if (calls != nullptr) engine.CallHandler(calls);
      else engine.Terminate(0);
    });
  for (size_t i = 0; i + 1 < end.Steps.size(); ++i) ASSERT_EQ(Joined(Step(end.Steps[i])), "") << end.Steps[i];
  const int32_t restarts = walker.Restarts();
  const std::string faults = Joined(Step(end.Steps.back()));
  EXPECT_EQ(walker.Restarts(), restarts + 1);
  if (*end.Fault == '\0') EXPECT_EQ(faults, "");
  else EXPECT_NE(faults.find(end.Fault), std::string::npos) << faults;
}

INSTANTIATE_TEST_SUITE_P(
    PlantedFault, AnEndOfTheProgram,
    ::testing::Values(
        EndOfTheProgram{"Quit", {"click WTitle_BQuit", "click WQuit_BOk"}, nullptr, nullptr, ""},
        EndOfTheProgram{"QuitByItsKey", {"click WTitle_BQuit", "key Enter"}, nullptr, nullptr, ""},
        EndOfTheProgram{"Close", {"key Tab", "close"}, nullptr, nullptr, ""},
        EndOfTheProgram{"Kill", {"key Tab", "kill"}, nullptr, nullptr, ""},
        EndOfTheProgram{"AButtonThatEnds",
                        {"click WTitle_BOptions"},
                        "WTitle_BOptions_MouseUp",
                        nullptr,
                        "(k) the program ended on \"click WTitle_BOptions\" with WTitle on top, a step that asked for "
                        "no end"},
        EndOfTheProgram{"QuitsHandlerFromAnotherButton",
                        {"click WTitle_BHighScores"},
                        "WTitle_BHighScores_MouseUp",
                        "WQuit_BOk_MouseUp",
                        "(k) the program ended on \"click WTitle_BHighScores\""},
        EndOfTheProgram{"AKeyOfTheTitle", {"key Tab"}, "_KeyDown_Title", nullptr, "(k) the program ended on \"key Tab\""}),
    [](const ::testing::TestParamInfo<EndOfTheProgram>& info) { return std::string(info.param.Name); });

// The checks that follow the player across sittings and into play, each seen to fail on its
// fault planted by hand; those of play start at a saved point and go on with Play.
class PlantedFaultAcrossSittings : public PlantedFault {
protected:
  std::string PlayersFile() { return player.Shell().PrefDir() + "Players.dat"; }
  std::string ReadPlayers() {
    std::ifstream file(PlayersFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // The players file rewritten with one piece of it put in place of another.
  void Rewrite(const std::string& from, const std::string& to) {
    std::string text = ReadPlayers();
    ASSERT_NE(text.find(from), std::string::npos) << text;
    text.replace(text.find(from), from.size(), to);
    std::ofstream(PlayersFile(), std::ios::binary) << text;
  }
  // The step given, with what plant does to the game after it and before the checks look.
  std::vector<std::string> StepWith(const std::string& line, const std::function<void()>& plant) {
    const WalkStep step = *WalkStep::Parse(line);
    checks.Before(step);
    walker.Take(step);
    plant();
    return checks.After(step);
  }
  // A second player, made in the players list as a player makes one.
  void AddBea() {
    for (const char* line : {"click WTitle_BChangePlayer", "click WChangePlayer_BNew", "type Bea", "key Enter"})
      ASSERT_EQ(Joined(Step(line)), "") << line;
  }
  void StartAt(const std::string& point) {
    walker.BeginAt(EpisodePlayer::SavedPoint(point));
    ASSERT_EQ(Joined(Step("click WTitle_BPlay")), "");
    ASSERT_TRUE(player.RunUntil([] { return Game->State == 1; }, 600, "play"));
  }
};

TEST_F(PlantedFaultAcrossSittings, AChosenPlayerTheNextStartForgets) {
  ASSERT_NO_FATAL_FAILURE(AddBea());
  ASSERT_EQ(Joined(Step("click WTitle_BChangePlayer")), "");
  ASSERT_EQ(Joined(Step("click WChangePlayer_GPlayers row 0")), "");
  ASSERT_EQ(Joined(Step("click WChangePlayer_BDone")), "");
  ASSERT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), "Ada");
  // The choice as a run that never wrote it leaves the file.
  Rewrite("CurrentState=\"0\"", "CurrentState=\"1\"");
  const std::string faults = Joined(Step("kill"));
  EXPECT_NE(faults.find("(g) the program starts with the player \"Bea\"; the player last chosen is \"Ada\""),
            std::string::npos)
      << faults;
}

// A player made between the walk's steps, as the soak makes its own, used to be taken for one the
// presses never made.
TEST_F(PlantedFaultAcrossSittings, APlayerMadeOutsideTheWalkIsNoFault) {
  ASSERT_EQ(Joined(Step("key Tab")), "");
  player.ClickWidget("WTitle_BChangePlayer");
  player.ClickWidget("WChangePlayer_BNew");
  ASSERT_TRUE(player.ReachWindow("WNewPlayer"));
  player.Type("Bea");
  player.ClickWidget("WNewPlayer_BOk");
  ASSERT_TRUE(player.ReachWindow("WChangePlayer"));
  player.ClickWidget("WChangePlayer_BDone");
  ASSERT_TRUE(player.ReachWindow("WTitle"));
  EXPECT_EQ(Joined(Step("key Tab")), "");
}

// A press of the players list acting on another row than the one the player pressed: the list's
// cursor moved to its second row just before the handler reads it. Each press is first taken
// soundly on a row that is not the current player's.
struct WrongRow {
  const char* Name;
  const char* Handler;
  std::vector<const char*> Sound, Planted;  // with Ada, Bea and Cid in the list open on Cid
  const char* Fault;
};

void PrintTo(const WrongRow& row, std::ostream* out) { *out << row.Name; }

class PlantedWrongRow : public PlantedFaultAcrossSittings, public ::testing::WithParamInterface<WrongRow> {
protected:
  bool Armed = false;
};

TEST_P(PlantedWrongRow, TheListActsOnTheRowPressed) {
  TZanGameEngine& engine = player.Shell().Engine();
  const TZanHandler inner = *engine.Handlers.Find(GetParam().Handler);
  // Put in before the checks count the handlers: they wrap it in turn.
  engine.Handlers.Add(GetParam().Handler, [this, &engine, inner] {
    if (Armed) engine.PlayersGrid->SetPosition(1);
    inner();
  });
  ASSERT_NO_FATAL_FAILURE(AddBea());
  for (const char* line : {"click WTitle_BChangePlayer", "click WChangePlayer_BNew", "type Cid", "key Enter"})
    ASSERT_EQ(Joined(Step(line)), "") << line;
  for (const char* line : GetParam().Sound) ASSERT_EQ(Joined(Step(line)), "") << line;
  const std::vector<const char*>& planted = GetParam().Planted;
  for (size_t i = 0; i + 1 < planted.size(); ++i) ASSERT_EQ(Joined(Step(planted[i])), "") << planted[i];
  Armed = true;
  const std::string faults = Joined(Step(planted.back()));
  Armed = false;
  EXPECT_NE(faults.find(GetParam().Fault), std::string::npos) << faults;
}

INSTANTIATE_TEST_SUITE_P(
    PlantedFaultAcrossSittings, PlantedWrongRow,
    ::testing::Values(
        WrongRow{"Done",
                 "WChangePlayer_BDone_MouseUp",
                 {"click WChangePlayer_GPlayers row 0", "click WChangePlayer_BDone"},
                 {"click WTitle_BChangePlayer", "click WChangePlayer_GPlayers row 0", "click WChangePlayer_BDone"},
                 "(g) the current player is \"Bea\"; the player last chosen is \"Ada\""},
        WrongRow{
            "Rename",
            "WRenamePlayer_BOk_MouseUp",
            {"click WChangePlayer_GPlayers row 0", "click WChangePlayer_BRename", "type Dan",
             "click WRenamePlayer_BOk"},
            {"click WChangePlayer_GPlayers row 0", "click WChangePlayer_BRename", "type Eve",
             "click WRenamePlayer_BOk"},
            "(g) the players are {\"Dan\", \"Eve\", \"Cid\"}; the player's presses left {\"Eve\", \"Bea\", \"Cid\"}"},
        WrongRow{"Delete",
                 "WDelete_BOk_MouseUp",
                 {"click WChangePlayer_GPlayers row 0", "click WChangePlayer_BDelete", "click WDelete_BOk"},
                 {"click WChangePlayer_GPlayers row 0", "click WChangePlayer_BDelete", "click WDelete_BOk"},
                 "(g) the players are {\"Bea\"}; the player's presses left {\"Cid\"}"}),
    [](const ::testing::TestParamInfo<WrongRow>& info) { return std::string(info.param.Name); });

TEST_F(PlantedFaultAcrossSittings, ADisplaySwitchTheOptionsWindowUndoes) {
  ASSERT_EQ(Joined(Step("click WTitle_BOptions")), "");
  const std::string shown = Joined(StepWith("key Alt+Enter", [&] {
    Widget<TZanCheckBox>("WOptions_CBFullScreen").SetChecked(!player.Shell().Engine().FullScreenMode);
  }));
  EXPECT_NE(shown.find("(g) the options window shows a window"), std::string::npos) << shown;
  const std::string undone = Joined(StepWith("click WOptions_BCancel", [&] { player.Shell().Engine().ChangeWindowMode(); }));
  EXPECT_NE(undone.find("(g) the options in force are a window, 32 bits"), std::string::npos) << undone;
  EXPECT_NE(undone.find("the player last confirmed full screen, 32 bits"), std::string::npos) << undone;
}

TEST_F(PlantedFaultAcrossSittings, WhatOnlyItsOwnButtonMayDestroyGoneByAKeyOrAlone) {
  ASSERT_NO_FATAL_FAILURE(AddBea());
  ASSERT_EQ(Joined(Step("click WTitle_BChangePlayer")), "");
  ASSERT_EQ(Joined(Step("click WChangePlayer_BDelete")), "");
  ASSERT_EQ(player.TopWindow(), "WDelete");
  // Escape at the question deletes, as a hot key of Delete would.
  const TZanHandler* remove = player.Shell().Engine().Handlers.Find("WDelete_BOk_MouseUp");
  ASSERT_NE(remove, nullptr);
  const std::string byKey = Joined(StepWith("key Escape", [&] { (*remove)(); }));
  EXPECT_NE(byKey.find("(h) \"key Escape\" ran wdelete_bok_mouseup, which only WDelete_BOk may do"), std::string::npos)
      << byKey;
  // A player taken out of the list by no Delete at all.
  ASSERT_EQ(PlayersHolder->FindStateByIndex(0), "Ada");
  const std::string alone = Joined(StepWith("key Tab", [&] { PlayersHolder->DeleteState("Ada"); }));
  EXPECT_NE(alone.find("(h) the player \"Ada\" is gone by \"key Tab\""), std::string::npos) << alone;
}

TEST_F(PlantedFaultAcrossSittings, APressKeptByAControlWhoseWindowClosed) {
  ASSERT_NO_FATAL_FAILURE(AddBea());
  ASSERT_EQ(Joined(Step("click WTitle_BChangePlayer")), "");
  ASSERT_EQ(Joined(Step("click WChangePlayer_BDelete")), "");
  ASSERT_EQ(Joined(Step("press WDelete_BOk")), "");
  // Delete held while Escape closes the question, and still pressed after.
  TZanLabel& remove = Widget<TZanLabel>("WDelete_BOk");
  const TPoint at = *Walker::PressPoint(remove);
  const std::string faults =
      Joined(StepWith("key Escape", [&] { remove.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, at.X, at.Y); }));
  EXPECT_NE(faults.find("(j) WDelete_BOk holds a press though the windows changed since \"press WDelete_BOk\""),
            std::string::npos)
      << faults;
}

TEST_F(PlantedFaultAcrossSittings, AControlActingOnAReleaseWhosePressItDidNotTake) {
  ASSERT_NO_FATAL_FAILURE(AddBea());
  ASSERT_EQ(Joined(Step("click WTitle_BChangePlayer")), "");
  ASSERT_EQ(Joined(Step("click WChangePlayer_BDelete")), "");
  // Pressed on the question's text, with Delete still holding a press of its own.
  ASSERT_EQ(Joined(Step("press WDelete_LText")), "");
  TZanLabel& remove = Widget<TZanLabel>("WDelete_BOk");
  const TPoint at = *Walker::PressPoint(remove);
  remove.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, at.X, at.Y);
  const std::string faults = Joined(Step("release WDelete_BOk"));
  EXPECT_NE(faults.find("(j) \"release WDelete_BOk\" made WDelete_BOk act on a release whose press it did not take (the "
                        "press \"press WDelete_LText\")"),
            std::string::npos)
      << faults;
  EXPECT_NE(faults.find("(h) \"release WDelete_BOk\" ran wdelete_bok_mouseup, which only WDelete_BOk may do"),
            std::string::npos)
      << faults;
  // Pressed and let go on Delete itself, the question deletes as a click does.
  ASSERT_NO_FATAL_FAILURE(AddBea());
  ASSERT_EQ(Joined(Step("click WTitle_BChangePlayer")), "");
  ASSERT_EQ(Joined(Step("click WChangePlayer_BDelete")), "");
  ASSERT_EQ(Joined(Step("press WDelete_BOk")), "");
  EXPECT_EQ(Joined(Step("release WDelete_BOk")), "");
  EXPECT_EQ(player.TopWindow(), "WChangePlayer");
}

// A press given at a point was taken for a press on no control: a hot spot of play under the Hint
// button, pressed and let go on the button, made the button's hint a fault.
TEST_F(PlantedFaultAcrossSittings, APressAtAPointBelongsToTheControlUnderIt) {
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "let go on the control named" : "let go at the point pressed");
    ASSERT_NO_FATAL_FAILURE(AddBea());
    ASSERT_EQ(Joined(Step("click WTitle_BChangePlayer")), "");
    ASSERT_EQ(Joined(Step("click WChangePlayer_BDelete")), "");
    const TPoint at = *Walker::PressPoint(Widget<TZanLabel>("WDelete_BOk"));
    const std::string point = std::to_string(at.X) + " " + std::to_string(at.Y);
    ASSERT_EQ(Joined(Step("press " + point)), "");
    EXPECT_EQ(Joined(Step(named ? "release WDelete_BOk" : "release " + point)), "");
    EXPECT_EQ(player.TopWindow(), "WChangePlayer");
    ASSERT_EQ(Joined(Step("click WChangePlayer_BDone")), "");
  }
}

// The first click of a double click on the question's Delete closes the question; its second
// press, let through here as a press of its own, picks a row of the list then under it.
TEST_F(PlantedFaultAcrossSittings, ADoubleClicksSecondPressActingUnderTheWindowItsFirstClosed) {
  ASSERT_NO_FATAL_FAILURE(AddBea());
  ASSERT_EQ(Joined(Step("click WTitle_BChangePlayer")), "");
  ASSERT_EQ(Joined(Step("click WChangePlayer_BDelete")), "");
  const WalkStep step = *WalkStep::Parse("dclick WDelete_BOk");
  const TPoint at = *Walker::PressPoint(Widget<TZanLabel>("WDelete_BOk"));
  checks.Before(step);
  const std::function<void()> noted = player.Shell().OnSecondClick;
  player.Shell().OnSecondClick = [&] {
    noted();
    plat::InjectMouseButton(*player.Shell().Engine().Window, plat::TMouseButton::mbLeft, true, at.X, at.Y);
    plat::InjectMouseButton(*player.Shell().Engine().Window, plat::TMouseButton::mbLeft, false, at.X, at.Y);
  };
  walker.Take(step);
  const std::string faults = Joined(checks.After(step));
  EXPECT_NE(faults.find("(l) the second press of \"dclick WDelete_BOk\" went on past WDelete into what its first click "
                        "left: "),
            std::string::npos)
      << faults;
  EXPECT_NE(faults.find("wchangeplayer_gplayers_mousedown"), std::string::npos) << faults;
}

TEST_F(PlantedFaultAcrossSittings, TwoPlayersThatReadAlike) {
  ASSERT_NO_FATAL_FAILURE(AddBea());
  const std::string faults = Joined(StepWith("key Tab", [] { PlayersHolder->RenameStateByName("Bea", " ada"); }));
  EXPECT_NE(faults.find("(i) rows 0 \"Ada\" and 1 \" ada\" read alike"), std::string::npos) << faults;
}

TEST_F(PlantedFaultAcrossSittings, AMessageAnsweredComesBackInTheNextSitting) {
  const std::string text = "The lantern's oil is low.";
  const auto show = [&] {
    Ui().ShowModal("WMessageWindow");
    Ui().SetObjectProperty("WMessageWindow_LText", "Caption", text);
  };
  ASSERT_EQ(Joined(StepWith("key Tab", show)), "");
  // Answered, and a save follows.
  ASSERT_EQ(Joined(StepWith("click WMessageWindow_BOK", [&] { player.Shell().Engine().SavePlayer("", false); })), "");
  ASSERT_EQ(Joined(Step("kill")), "");
  const std::string faults = Joined(StepWith("key Tab", show));
  EXPECT_NE(faults.find("(g) WMessageWindow says again what was answered in a sitting before: \"" + text + "\""),
            std::string::npos)
      << faults;
}

// The scroll's count of letters found, told at every opening, was taken for an answered message said again.
TEST_F(PlantedFaultAcrossSittings, TheScrollsCountToldAgainAtEveryOpening) {
  StartAt("courtyard");
  const std::string planted = "The lantern's oil is low.";
  const auto plant = [&] {
    Ui().ShowModal("WMessageWindow");
    Ui().SetObjectProperty("WMessageWindow_LText", "Caption", planted);
  };
  // The scroll opened and the walk gone on until its count shows: the faults met on the way.
  const auto openScroll = [&] {
    std::string faults = Joined(Step("click WGame_BScroll"));
    for (int32_t i = 0; i < 10 && player.TopWindow() != "WMessageWindow"; ++i) faults += Joined(Step("spot 600 423"));
    return faults;
  };
  ASSERT_EQ(openScroll(), "");
  ASSERT_EQ(player.TopWindow(), "WMessageWindow");
  const std::string count = Widget<TZanLabel>("WMessageWindow_LText").Caption();
  ASSERT_EQ(count, "Letters found: 0 of 6.");
  ASSERT_EQ(Joined(Step("key Enter")), "");
  ASSERT_EQ(Joined(StepWith("key Tab", plant)), "");
  // Both answered over the scroll, then the way back to the title saves.
  for (const char* line : {"key Enter", "click WTattoos_BClose", "key Escape", "click WGameMenu_BAbortLevel",
                           "click WExitToMainMenu_BExit", "kill", "click WTitle_BPlay"})
    ASSERT_EQ(Joined(Step(line)), "") << line;
  ASSERT_TRUE(player.RunUntil([] { return Game->State == 1; }, 600, "play"));
  EXPECT_EQ(openScroll(), "");
  ASSERT_EQ(player.TopWindow(), "WMessageWindow");
  EXPECT_EQ(Widget<TZanLabel>("WMessageWindow_LText").Caption(), count);
  ASSERT_EQ(Joined(Step("key Enter")), "");
  // Any other message answered before is still one said again, over the scroll too.
  const std::string faults = Joined(StepWith("key Tab", plant));
  EXPECT_NE(faults.find("(g) WMessageWindow says again what was answered in a sitting before: \"" + planted + "\""),
            std::string::npos)
      << faults;
}

TEST_F(PlantedFaultAcrossSittings, ASolvedSceneUnsolvedAtTheNextStart) {
  StartAt("panel");
  ASSERT_EQ(Game->Player.Episode, 0);
  ASSERT_NE(ReadPlayers().find("<ScenesComplete>0 2 </ScenesComplete>"), std::string::npos);
  Rewrite("<ScenesComplete>0 2 </ScenesComplete>", "<ScenesComplete>0 </ScenesComplete>");
  const std::string faults = Joined(Step("kill"));
  EXPECT_NE(faults.find("(g) \"Ada\" starts at episode 0, scenes complete {0}; the player had won episode 0, scenes "
                        "complete {0 2}"),
            std::string::npos)
      << faults;
}

// A win the game holds but never saved, lost when the window closes: the check follows what
// was won, not only what was saved.
TEST_F(PlantedFaultAcrossSittings, AWinNotSavedLostAtTheWindowsClose) {
  StartAt("panel");
  const int32_t jetty = Game->GetSceneByID("s0_2");
  ASSERT_EQ(jetty, 1);
  const std::string saved = ReadPlayers();
  ASSERT_EQ(Joined(StepWith("key Tab", [&] {
              Game->Scenes[size_t(jetty)].Complete = 1;
              Game->ScenesComplete.push_back(jetty);
            })),
            "");
  ASSERT_EQ(ReadPlayers(), saved);
  const std::string faults = Joined(Step("close"));
  EXPECT_NE(faults.find("(g) \"Ada\" starts at episode 0, scenes complete {0 2}; the player had won episode 0, scenes "
                        "complete {0 1 2}"),
            std::string::npos)
      << faults;
}

TEST_F(PlantedFaultAcrossSittings, PlaysTaskListLeftOverThePause) {
  StartAt("panel");
  ASSERT_EQ(Joined(Step("click WGame_BMenu")), "");
  ASSERT_EQ(player.TopWindow(), "WGameMenu");
  const std::string faults = Joined(StepWith("key Tab", [&] {
    auto& tasks = Widget<TZanInterfaceObject>("WGame_ELTasks");
    tasks.SetLeft(4);
    tasks.SetVisible(true);
  }));
  EXPECT_NE(faults.find("(f) WGame_ELTasks is shown over WGameMenu"), std::string::npos) << faults;
}

TEST_F(PlantedFaultAcrossSittings, WordsAWindowCameOverGoneOncePlayIsBack) {
  StartAt("panel");
  const auto say = [] { Game->ShowCaption("The door is barred.", 400, 0, 5000, 1, 350, true, ""); };
  ASSERT_EQ(Joined(StepWith("key Tab", say)), "");
  // The pause puts the words away for good, as it once did.
  ASSERT_EQ(Joined(StepWith("key Escape", [] { Game->DropHeldWords(); })), "");
  ASSERT_EQ(player.TopWindow(), "WGameMenu");
  const std::string faults = Joined(Step("key Escape"));
  EXPECT_NE(faults.find("(m) \"{Center}The door is barred.{/Center}\" (WGame_TFTopHint), covered by \"key Escape\""),
            std::string::npos)
      << faults;
  EXPECT_NE(faults.find("is gone once play is back (\"key Escape\")"), std::string::npos) << faults;
}

// A click on a control of play's own window reaches play first and may hurry the words there: the
// check of words a window came over once took the Hint button's click, the first step after the
// book had left, for words come back short of their time.
TEST_F(PlantedFaultAcrossSittings, WordsAWindowCameOverMayBeHurriedByAClickOnPlaysOwnControl) {
  StartAt("panel");
  const auto say = [] { Game->ShowCaption("The door is barred.", 400, 0, 5000, 1, 350, true, ""); };
  ASSERT_EQ(Joined(StepWith("key Tab", say)), "");
  ASSERT_EQ(Joined(Step("click WGame_BBook")), "");
  ASSERT_TRUE(player.RunUntil([] { return Game->State == game_state::Book; }, 300, "the book"));
  // The book still leaves the screen at the end of its Close, so the check looks again at the next step.
  for (const char* line : {"dclick WBook_BClose", "dclick WGame_BHint"}) EXPECT_EQ(Joined(Step(line)), "") << line;
  EXPECT_LT(Game->TopHintDuration - plat::TimeSince(player.Shell().Engine().FrameTime(), Game->TopHintShownAt.At()),
            1000)
      << "the click on Hint hurried the words";
}

TEST_F(PlantedFaultAcrossSittings, WordsLeftOnPlaysScreenPastTheirTime) {
  StartAt("panel");
  const auto say = [] { Game->ShowCaption("The door is barred.", 400, 0, 1000, 1, 350, true, ""); };
  ASSERT_EQ(Joined(StepWith("key Tab", say)), "");
  // Words that came over them cleared their times, as the jetty's nudge once did.
  const std::string faults = Joined(StepWith("key Tab", [&] {
    Game->TopHintShownAt.Clear();
    player.Shell().Frames(90);
  }));
  EXPECT_NE(faults.find("(n) \"{Center}The door is barred.{/Center}\" (WGame_TFTopHint) still shows"),
            std::string::npos)
      << faults;
  EXPECT_NE(faults.find("ms past its end"), std::string::npos) << faults;
  const auto sayAndClear = [] {
    Game->ShowCaption("The gate is shut.", 400, 0, 5000, 1, 350, true, "");
    Game->TopHintShownAt.Clear();
  };
  EXPECT_NE(Joined(StepWith("key Tab", sayAndClear)).find("(WGame_TFTopHint) shows with no time to end it"),
            std::string::npos);
}

// Timed words in the scene's caption label that got no end stay for good, as a timed hint shown
// after a dialogue's step in its frame once did; a dialogue's own words wait for its next step.
TEST_F(PlantedFaultAcrossSittings, TimedWordsInTheCaptionLabelWithNoEnd) {
  StartAt("panel");
  const std::string faults = Joined(StepWith("key Tab", [] {
    Game->ShowCaption("Look under the rug.", 200, 350, 3000, 0, 200, true, "");  // and no end reckoned
  }));
  EXPECT_NE(faults.find("(n) \"{Center}Look under the rug.{/Center}\" (WGame_Dialog1) shows with no time to end it"),
            std::string::npos)
      << faults;
  EXPECT_EQ(Joined(StepWith("key Tab", [] { Game->CreateHistory(2137); })), "");
  const TZanLabel& words = Widget<TZanLabel>("WGame_Dialog1");
  EXPECT_TRUE(words.Visible() && words.Caption().find("rug") == std::string::npos) << words.Caption();
  EXPECT_EQ(Game->SequenceStep, 2138) << "the dialogue's pause to come";
  EXPECT_FALSE(Game->HintBubbleEnd.IsSet());
}

}  // namespace
