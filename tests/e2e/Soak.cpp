// The soak: the game played headless for game minutes by random input, as a restless player
// would, under the sanitizers. Before the play and after each game minute of it a checkpoint takes
// the game back to the title by a fixed path and samples the heap and the engines' stores there,
// where a game that frees what it loads holds the same each time. There it also makes a player,
// plays them into a scene that is saved, removes the oldest player it made, and reads Players.dat
// back from the disk after each of these steps. Not a ctest test: `make soak` runs it.
//
//   soak [minutes [seed]]        10 game minutes (37,500 frames of 16 ms), seed 1
//
// It fails on a broken check of the walk (each reported once, with the seed and the walk's last
// steps; the soak replays from its seed; an end of the program no step asked for is one), an end
// of the program in a checkpoint, a sanitizer report (the sanitizers stop the program),
// an error line in the log but the "WM_CLOSE" of each close the walk asked for, a frame or a
// start of the program over 10 s of wall time, a checkpoint that cannot reach the title, a
// Players.dat that does not read back whole with the players the game holds, a live heap beside
// the pictures above its sample after a minute of play (before any play, in a soak of one minute)
// by more than max(8 MiB, 5 %), or a checkpoint's title holding pictures beyond those it held
// before any play past what the game keeps once used (tests/support/SoakMemory.h). A process that
// dies (an abort, a fatal signal, a sanitizer's report) writes on stderr the seed, the step or
// act under way and the walk's last steps as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/MemoryStream.h"
#include "core/SettingsCheck.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "interface/ZanLabel.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "sound/ZanSound.h"
#include "support/EpisodePlayer.h"
#include "support/SoakMemory.h"
#include "support/WalkChecks.h"
#include "support/Walker.h"

namespace {

int32_t SoakMinutes = 10;
uint32_t SoakSeed = 1;

constexpr int32_t FramesPerMinute = 60000 / ShellHarness::FrameMs;  // 3750
constexpr auto SlowFrame = std::chrono::seconds(10);
constexpr int32_t CheckpointSteps = 60;
constexpr int32_t CheckpointSettle = 100;
// The walk's steps a failure shows: the last.
constexpr size_t StepsShown = 40;
// The players the soak made that it keeps; older ones are deleted.
constexpr size_t KeptPlayers = 2;

// SDL scancodes the keys are pressed by.
constexpr int32_t ScancodeReturn = 40, ScancodeEscape = 41;

bool InWindow(const TZanObject& object, const TZanForm& window) {
  for (const TZanObject* at = object.Parent; at != nullptr; at = at->Parent)
    if (at == &window) return true;
  return false;
}

class Soak {
public:
  Soak(int32_t minutes, uint32_t seed) : FMinutes(minutes), FWalker(FPlayer, seed) {
    // A process that dies inside a step or an act of the soak's own still tells where.
    FWalker.Record().Tell({"soak seed " + std::to_string(seed), "the walk's last steps", StepsShown,
                           "make soak SOAK_MINUTES=" + std::to_string(minutes) + " SOAK_SEED=" + std::to_string(seed),
                           false});
  }

  void Run() {
    const auto started = std::chrono::steady_clock::now();
    StartGame();
    // The first sample comes before any random play, so that one game minute (CI's) compares two;
    // its frames are not the play's.
    Checkpoint();
    FPlayFrom = PlayedFrames();
    while (PlayFrames() < int64_t(FMinutes) * FramesPerMinute && !::testing::Test::HasFatalFailure()) {
      PlayOneAction();
      if (PlayFrames() >= FNextCheckpoint) {
        Checkpoint();
        FNextCheckpoint += FramesPerMinute;
      }
    }
    ReadLog();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Report(wall);
    CheckGrowth();
  }

private:
  EpisodePlayer& Player() { return FPlayer; }
  TZanGameEngine& Engine() { return FPlayer.Shell().Engine(); }

  // Game frames: the fake clock's 16 ms steps, over every program started.
  int64_t PlayedFrames() {
    return FEarlierFrames + int64_t(Player().Shell().Clock().TickMs() - FStartTick) / ShellHarness::FrameMs;
  }
  // Those since the random play began; none before it.
  int64_t PlayFrames() { return FPlayFrom < 0 ? 0 : PlayedFrames() - FPlayFrom; }

  void StartGame() {
    FStartTick = Player().Shell().Clock().TickMs();
    FWalker.Restart = [this](bool killed) { Restart(killed); };
    WatchFrames();
    Timed("the start", [&] { FWalker.Begin(); });
  }

  // The program ended (the title's Quit, the window's close, a kill): a new one on the same
  // preference folder. The walker, which calls this, then waits for its first window.
  void Restart(bool killed) {
    ReadLog();
    ++FRestarts;
    FEarlierFrames = PlayedFrames();
    const auto before = std::chrono::steady_clock::now();
    Player().Restart(killed);
    Slow(std::chrono::steady_clock::now() - before, FSlowestStart, "the program's start");
    FStartTick = Player().Shell().Clock().TickMs();
    WatchFrames();
  }

  // Each pass of the program's loop is timed; a step or a restart of many frames is not one.
  void WatchFrames() {
    Player().Shell().PassTimer = [this](std::chrono::steady_clock::duration spent) {
      Slow(spent, FSlowestFrame, "a frame of " + FActing);
    };
  }

  void Slow(std::chrono::steady_clock::duration spent, std::chrono::steady_clock::duration& slowest,
            const std::string& what) {
    slowest = std::max(slowest, spent);
    if (spent > SlowFrame)
      ADD_FAILURE() << what << " took " << std::chrono::duration<double>(spent).count() << " s of wall time\n  "
                    << Player().Describe() << "\n  log's tail: " << ::testing::PrintToString(Player().LogTail());
  }

  // Every act of the soak goes through here: a slow frame is told with the act it came in.
  template <class TAct>
  void Timed(const std::string& what, TAct act) {
    FActing = what;
    FWalker.Record().Act("\"" + what + "\" (the soak's own act)");
    act();
    Note();
  }

  void Frames(int32_t count) {
    for (int32_t i = 0; i < count && !Engine().Terminated(); ++i) {
      Timed("a checkpoint's wait", [&] { Player().Shell().Frames(1); });
    }
  }

  // What was reached: states and scenes, and the end of the episode.
  void Note() {
    if (Game == nullptr) return;
    FStates.insert(Game->State);
    const std::string scene = EpisodePlayer::CurrentSceneID();
    if (!scene.empty()) FScenes.insert(scene);
    if (Game->Player.Episode >= 1) FEpisodeEnded = true;
  }

  // One step of the walk, every window checked after it; a fault is reported once, with the
  // step it first came after.
  void PlayOneAction() {
    if (Engine().Terminated()) {
      StartAgainAfterTheCheckpointsEnd();
      return;
    }
    const WalkStep step = FWalker.Choose();
    if (step.Kind == WalkStep::TKind::Close) ++FClosesAsked;
    FChecks.Before(step);
    {
      // A step that fails as it is taken (its control gone, no first window after a restart).
      SCOPED_TRACE("seed " + std::to_string(SoakSeed) + ", walk step " + std::to_string(FWalker.Steps().size() + 1) +
                   " (" + step.ToString() + ")");
      Timed(step.ToString(), [&] { FWalker.Take(step); });
    }
    for (const std::string& fault : FChecks.After(step)) {
      if (!FFaultsSeen.insert(fault).second) continue;
      ADD_FAILURE() << "seed " << SoakSeed << ", walk step " << FWalker.Steps().size() << " (" << step.ToString()
                    << "): " << fault << "\n  " << Player().Describe() << "\n  the walk's last steps: " << LastSteps();
    }
  }

  // The checkpoint's acts ask for no end of the program, but the farewell's OK on its way to
  // the title; the walk's own steps are checked with the rest.
  void StartAgainAfterTheCheckpointsEnd() {
    if (!WalkChecks::EndsTheProgram(FActing))
      ADD_FAILURE() << "seed " << SoakSeed << ": the program ended on the checkpoint's " << FActing
                    << ", which asks for no end\n  the walk's last steps: " << LastSteps();
    FWalker.StartAgain(false);
  }

  std::string LastSteps() const {
    const std::vector<WalkStep>& steps = FWalker.Steps();
    const size_t shown = std::min(steps.size(), StepsShown);
    return WalkStep::JoinList({steps.end() - std::ptrdiff_t(shown), steps.end()});
  }

  // The fixed way back to the title from wherever the random play left the game.
  bool ReturnToTitle() {
    for (int32_t step = 0; step < CheckpointSteps; ++step) {
      if (Engine().Terminated()) StartAgainAfterTheCheckpointsEnd();
      const std::string top = Player().TopWindow();
      if (top == "WTitle" && (Game == nullptr || Game->State == game_state::Title)) return true;
      TakeStepTowardsTitle(top, step);
      Frames(30);
    }
    ADD_FAILURE() << "checkpoint " << FSamples.size() + 1 << ": the title not reached in " << CheckpointSteps
                  << " steps\n  " << Player().Describe() << "\n  log's tail: " << ::testing::PrintToString(Player().LogTail());
    return false;
  }

  // Shown in the top window and taking clicks: a disabled button ignores them (its hot keys do not).
  bool Shown(const std::string& name) {
    const auto* widget =
        dynamic_cast<const TZanInterfaceObject*>(Engine().InterfaceEngine->GetObjectByName(name));
    const TZanForm* top = Engine().InterfaceEngine->GetTopModal();
    const auto* label = dynamic_cast<const TZanLabel*>(widget);
    return widget != nullptr && widget->Visible() && (label == nullptr || label->Enabled) && top != nullptr &&
           InWindow(*widget, *top);
  }

  bool ClickFirstShown(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      if (!Shown(name)) continue;
      Timed(name, [&] { Player().ClickWidget(name); });
      return true;
    }
    return false;
  }

  void TakeStepTowardsTitle(const std::string& top, int32_t step) {
    ShellHarness& shell = Player().Shell();
    if (top == "WYourName" || top == "WNewPlayer") {
      Timed("the name", [&] { shell.Type("Soak"); });
      Timed("the name's Enter", [&] { shell.Key(ScancodeReturn); });
      return;
    }
    // Skip scripts, then the game menu to the title; windows are closed by their mildest button.
    if (ClickFirstShown({"WDialog_BSkip", "WGame_BSkipDialog", "WGame_BSkipTutorial", "WGame_BSkip",
                         "WGameMenu_BAbortLevel", "WGameMenu_BQuitGame", "WExitToMainMenu_BExit", "WAbortLevel_BOk"}))
      return;
    if (top == "WGame" && Game != nullptr && Game->CloseUpOpen != 0 && ClickFirstShown({"WGame_BClose"})) return;
    if (top == "WGame" && step % 3 != 2 && ClickFirstShown({"WGame_BMenu"})) return;
    if (top != "WGame" && top != "WTitle" && step % 3 != 2 &&
        ClickFirstShown({top + "_BCancel", top + "_BClose", top + "_BOk", top + "_BOK", top + "_BDone",
                         top + "_BExit"}))
      return;
    // Whatever holds the menu back (a message, a flight, a scripted scene) is waited out or
    // dismissed as a player would.
    Timed("Escape", [&] { shell.Key(ScancodeEscape); });
    Frames(100);
  }

  // A new player, made current: the players window, New, a name, Done. Empty when a step
  // failed.
  std::string NewPlayer() {
    ++FNewPlayers;
    const std::string name = "Soak" + std::to_string(FNewPlayers);
    Timed("players", [&] { Player().ClickWidget("WTitle_BChangePlayer"); });
    if (!Player().ReachWindow("WChangePlayer", 200)) return {};
    Timed("new", [&] { Player().ClickWidget("WChangePlayer_BNew"); });
    if (!Player().ReachWindow("WNewPlayer", 200)) return {};
    Timed("the name", [&] { Player().Shell().Type(name); });
    Timed("OK", [&] { Player().ClickWidget("WNewPlayer_BOk"); });
    if (!Player().ReachWindow("WChangePlayer", 200)) return {};
    Timed("done", [&] { Player().ClickWidget("WChangePlayer_BDone"); });
    if (!Player().ReachWindow("WTitle", 200)) return {};
    FEpisodeEnded = false;
    FMadePlayers.push_back(name);
    return name;
  }

  // The new player's first game, from Play to the first scene, then the menu's way back to the
  // title, which saves the scene the player is in.
  bool PlayIntoASavedScene() {
    Timed("play", [&] { Player().ClickWidget("WTitle_BPlay"); });
    if (!Player().ReachWindow("WDifficultyLevel", 200)) return false;
    Timed("casual", [&] { Player().ClickWidget("WDifficultyLevel_BCasual"); });
    if (!Player().RunUntil([] { return Game != nullptr && Game->State == game_state::GamePlay && Game->CurrentScene >= 0; },
                           2000, "the new player's first scene"))
      return false;
    Frames(CheckpointSettle);
    return ReturnToTitle();
  }

  // The players window with that player's row selected, as a click on the row does; false when
  // the window did not open or the player is not there (the random play may rename or delete).
  bool OpenPlayersAt(const std::string& name) {
    Timed("players", [&] { Player().ClickWidget("WTitle_BChangePlayer"); });
    if (!Player().ReachWindow("WChangePlayer", 200)) return false;
    const std::vector<TPlayerInfo>& rows = Engine().PlayerInfos;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const TPlayerInfo& info) { return info.Name == name; });
    if (row == rows.end() || Engine().PlayersGrid == nullptr) return false;
    Engine().PlayersGrid->SetPosition(int32_t(row - rows.begin()));
    Timed("the row", [&] { Engine().CallHandler("WChangePlayer_GPlayers_MouseDown"); });
    return true;
  }

  void ClosePlayers() {
    if (Player().TopWindow() == "WChangePlayer") Timed("done", [&] { Player().ClickWidget("WChangePlayer_BDone"); });
    Player().ReachWindow("WTitle", 200);
  }

  // The player the random play was playing, current again after the round.
  void SelectPlayer(const std::string& name) {
    if (name.empty()) return;
    OpenPlayersAt(name);
    ClosePlayers();
  }

  // The oldest player the soak made, when more than it keeps: its row, Delete, OK.
  void DeleteOldestPlayer() {
    if (FMadePlayers.size() <= KeptPlayers) return;
    const std::string name = FMadePlayers.front();
    FMadePlayers.pop_front();
    if (OpenPlayersAt(name)) {
      ++FDeletedPlayers;
      Timed("delete", [&] { Player().ClickWidget("WChangePlayer_BDelete"); });
      if (Player().ReachWindow("WDelete", 200)) {
        Timed("OK", [&] { Player().ClickWidget("WDelete_BOk"); });
        Player().ReachWindow("WChangePlayer", 200);
      }
    }
    ClosePlayers();
  }

  // Players.dat as the disk holds it: whole, the players the game holds in their order, and the
  // player just played with the scene they were in.
  void CheckPlayersFile(const char* after, const std::string& playedName) {
    ++FPlayersFileChecks;
    const std::string path = Player().Shell().PrefDir() + "Players.dat";
    TMemoryStream bytes;
    if (!bytes.LoadFromFile(path)) {
      ADD_FAILURE() << "after " << after << ": " << path << " cannot be read\n  " << Player().Describe();
      return;
    }
    const TSettingsCheck check = CheckSettingsText(bytes.View());
    if (!check.Whole()) {
      ADD_FAILURE() << "after " << after << ": Players.dat is damaged: "
                    << (check.HasRoot ? check.Problem : std::string("no root tag")) << "\n  " << Player().Describe();
      return;
    }
    TZanParser document;
    TMemoryStream text(std::string(bytes.View()));
    document.LoadFromStream(text);
    std::vector<std::string> onDisk;
    std::string savedScene;
    if (const TZanXMLTag* root = document.GetTag(0)) {
      for (const auto& record : root->Tags()) {
        const TZanParserAttribute* name = record->GetAttributeByName("Name");
        onDisk.push_back(name != nullptr ? name->Value() : "");
        const TZanXMLTag* scene = record->GetTagByName("CurrentScenes");
        if (!playedName.empty() && onDisk.back() == playedName && scene != nullptr) savedScene = scene->Text();
      }
    }
    std::vector<std::string> held;
    if (const TZanXMLTag* states = PlayersHolder->States().GetTag(0)) {
      for (const auto& record : states->Tags())
        if (const TZanParserAttribute* name = record->GetAttributeByName("Name")) held.push_back(name->Value());
    }
    EXPECT_EQ(onDisk, held) << "after " << after << ": the players on the disk are not the game's\n  "
                            << Player().Describe();
    if (!playedName.empty()) {
      EXPECT_FALSE(savedScene.empty()) << "after " << after << ": " << playedName << " has no saved scene\n  "
                                       << Player().Describe();
    }
  }

  // A player made, played into a saved scene and, once enough are made, the oldest deleted;
  // the file read back after each step. The random play goes on with the player it had, unless
  // that one has played the episode to its end.
  void PlayerRound() {
    const std::string before =
        PlayersHolder != nullptr && PlayersHolder->Current >= 0 ? PlayersHolder->FindStateByIndex(PlayersHolder->Current) : "";
    // After the episode's end the random play goes on with the new player, at the start.
    const bool goOnWithTheNewOne = FEpisodeEnded;
    const std::string name = NewPlayer();
    if (name.empty()) return;
    CheckPlayersFile("a new player", "");
    if (!PlayIntoASavedScene()) return;
    CheckPlayersFile("a saved scene", name);
    DeleteOldestPlayer();
    CheckPlayersFile("a deleted player", "");
    if (!goOnWithTheNewOne) SelectPlayer(before);
  }

  void Checkpoint() {
    if (!ReturnToTitle()) return;
    PlayerRound();
    if (!ReturnToTitle()) return;
    Frames(CheckpointSettle);
    ReadLog();
    FSamples.push_back(soak_memory::SampleAtTitle(Engine(), int32_t(PlayFrames() / FramesPerMinute)));
  }

  // The log's new error and warning lines; the log file lives on across restarts.
  void ReadLog() {
    const std::vector<std::string> problems = EpisodePlayer::Problems();
    if (problems.size() < FProblemsRead) FProblemsRead = 0;
    const TLogFile* log = LogEngine().CurrentLog;
    for (size_t i = FProblemsRead; i < problems.size() && log != nullptr; ++i) {
      const std::string& line = problems[i];
      if (line.find(log->ErrorLabel) != std::string::npos) {
        if (AskedClose(line, *log)) continue;
        ADD_FAILURE() << "an error in the log: " << line << "\n  " << Player().Describe();
        continue;
      }
      const size_t label = line.find(log->WarningLabel);
      ++FWarnings[line.substr(label + log->WarningLabel.size())];
    }
    FProblemsRead = problems.size();
  }

  // The window's close logs "WM_CLOSE" as an error, as the game means it to: no fault while the
  // lines of it stay within the closes the walk asked for. A run of one message with nothing
  // else logged between is written once at its first and once more, as " ERROR" for one
  // repeat or "*N ERROR" for N, when another message comes.
  bool AskedClose(std::string_view line, const TLogFile& log) {
    // The log ends its lines in "\r\n".
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t label = line.find(log.ErrorLabel);
    if (line.substr(label + log.ErrorLabel.size()) != " WM_CLOSE") return false;
    const size_t count = line.find(") *");
    const int32_t closes = count == std::string_view::npos || count > label ? 1 : std::atoi(line.data() + count + 3);
    if (closes < 1 || FClosesLogged + closes > FClosesAsked) return false;
    FClosesLogged += closes;
    return true;
  }

  static std::set<std::string> Names(const std::map<std::string, size_t>& pictures) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : pictures) names.insert(name);
    return names;
  }

  static std::string Joined(const std::set<std::string>& names, const std::set<std::string>& before) {
    std::string text;
    for (const std::string& name : names)
      if (before.count(name) == 0) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
  }

  void Report(double wallSeconds) {
    std::printf("soak: %d game minutes (%lld frames), seed %u, %.0f s of wall time\n", FMinutes,
                static_cast<long long>(PlayedFrames()), SoakSeed, wallSeconds);
    // Pictures beyond the first: what the title holds beyond the pictures it held before play.
    std::printf("%6s %12s %13s %9s %8s %9s %6s %9s %7s %7s\n", "minute", "heap bytes", "picture bytes", "beyond",
                "pictures", "templates", "lists", "instances", "streams", "widgets");
    for (const TitleSample& s : FSamples)
      std::printf("%6d %12zu %13zu %9zu %8zu %9zu %6zu %9zu %7zu %7zu\n", s.Minute, s.HeapBytes, s.PictureBytes(),
                  s.PicturesBeyond(FSamples.front()), s.Pictures.size(), s.Templates, s.Lists, s.Instances, s.Streams,
                  s.Widgets);
    for (size_t i = 1; i < FSamples.size(); ++i) {
      std::printf("new at minute %d: pictures %s; lists %s\n", FSamples[i].Minute,
                  Joined(Names(FSamples[i].Pictures), Names(FSamples[i - 1].Pictures)).c_str(),
                  Joined(FSamples[i].ListNames, FSamples[i - 1].ListNames).c_str());
    }
    const auto ms = [](std::chrono::steady_clock::duration spent) {
      return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
    };
    std::printf("slowest frame: %lld ms, slowest start of the program: %lld ms\n", ms(FSlowestFrame), ms(FSlowestStart));
    std::printf("walk steps: %zu, restarts: %d (closes asked: %d), new players: %d, deleted players: %d, "
                "Players.dat read back: %d times\nstates reached:",
                FWalker.Steps().size(), FRestarts, FClosesAsked, FNewPlayers, FDeletedPlayers, FPlayersFileChecks);
    for (uint8_t state : FStates) std::printf(" %s", StateNames[state]);
    std::printf("\nscenes reached:");
    for (const std::string& scene : FScenes) std::printf(" %s", scene.c_str());
    std::printf("\nwarnings: %s\n", FWarnings.empty() ? "none" : "");
    for (const auto& [text, count] : FWarnings) std::printf("  %5d x %s\n", count, text.c_str());
    std::fflush(stdout);
  }

  void CheckGrowth() const {
    EXPECT_EQ(soak_memory::HeapGrowth(FSamples), "");
    EXPECT_EQ(soak_memory::PictureGrowth(FSamples), "");
  }

  int32_t FMinutes;
  // Plain kernels or not makes no difference to what is kept; the machine's are faster.
  EpisodePlayer FPlayer{GLOAM_GAME_FOLDER "/", false};
  Walker FWalker;
  WalkChecks FChecks{FPlayer};
  std::set<std::string> FFaultsSeen;
  uint32_t FStartTick = 0;
  int64_t FEarlierFrames = 0;
  int64_t FPlayFrom = -1;  // PlayedFrames when the random play began
  int64_t FNextCheckpoint = FramesPerMinute;
  std::vector<TitleSample> FSamples;
  int32_t FRestarts = 0;
  int32_t FClosesAsked = 0;
  int32_t FClosesLogged = 0;
  std::string FActing = "the start";
  std::chrono::steady_clock::duration FSlowestFrame{}, FSlowestStart{};
  int32_t FNewPlayers = 0;
  int32_t FDeletedPlayers = 0;
  int32_t FPlayersFileChecks = 0;
  std::deque<std::string> FMadePlayers;
  bool FEpisodeEnded = false;
  std::set<uint8_t> FStates;
  std::set<std::string> FScenes;
  std::map<std::string, int32_t> FWarnings;
  size_t FProblemsRead = 0;
};

TEST(Soak, RandomPlayHoldsItsMemoryAndLogsNoError) {
  Soak soak(SoakMinutes, SoakSeed);
  soak.Run();
}

bool ReadNumber(const char* text, long long low, long long high, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  long long minutes = SoakMinutes, seed = SoakSeed;
  if ((argc > 1 && !ReadNumber(argv[1], 1, 100000, minutes)) || (argc > 2 && !ReadNumber(argv[2], 0, UINT32_MAX, seed)) ||
      argc > 3) {
    std::fprintf(stderr, "usage: %s [game minutes (1 or more)] [seed]\n", argv[0]);
    return 2;
  }
  SoakMinutes = int32_t(minutes);
  SoakSeed = uint32_t(seed);
  return RUN_ALL_TESTS();
}
