// The built program started as a process of its own on a screen of the test's own, and asked by
// the system to end (SIGTERM, as at a logout; SIGHUP, as when its terminal closes) at a moment a
// message box would wait for an answer: it ends at once, says so on standard error and in its log,
// and leaves no box behind. Killed outright, it leaves none either.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/EndSignals.h"
#include "platform/LockFile.h"
#include "shell/ZanGameEngine.h"
#include "support/TempDir.h"
#include "support/VirtualScreen.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the project's names.
#include <X11/Xlib.h>

extern char** environ;

namespace {

const std::string GameFolder = GLOAM_GAME_FOLDER "/";
constexpr const char* UnderRoot = "My Games/Corvidane/Gloamcrest/";
std::string EndLine(const std::string& signal) {
  return "Gloamcrest: Inkmire: The system asked the game to end (" + signal + "): it ends without showing any box\n";
}
// Far beyond the milliseconds a start's first save or an end takes, even under the sanitizers on a
// loaded machine: past it the program, or a box of its, still waits.
constexpr int EndLimitMs = 30000;

struct TProgram {
  pid_t Pid = -1;
  int ErrorPipe = -1;  // the reading end of its standard error
  std::string Error;   // read so far
};

// The program of the folder, with APPDATA at root, on the screen as a desktop runs it (SDL's X11
// driver: its dummy driver shows no box at all); standard output dropped, standard error into a
// pipe. The X client libraries leak what they cache, as for the test of the display's modes.
TProgram StartProgram(const std::string& folder, const std::string& root) {
  TProgram program;
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) return program;
  const std::vector<std::string> own = {"APPDATA=" + root, "SDL_VIDEODRIVER=x11",
                                        "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1"};
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text(*variable);
    const auto same = [&](const std::string& set) {
      return text.substr(0, text.find('=')) == set.substr(0, set.find('='));
    };
    if (std::none_of(own.begin(), own.end(), same)) variables.push_back(text);
  }
  variables.insert(variables.end(), own.begin(), own.end());
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string path = folder + "gloamcrest";
  char* argv[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  if (posix_spawn(&program.Pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) program.Pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  program.ErrorPipe = ends[0];
  return program;
}

// Reads standard error until it holds text (true), or until it closes or the limit passes.
bool ReadErrorUntil(TProgram& program, const std::string& text) {
  char bytes[4096];
  while (program.Error.find(text) == std::string::npos) {
    pollfd wait{program.ErrorPipe, POLLIN, 0};
    const int ready = ::poll(&wait, 1, EndLimitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return false;
    const ssize_t read = ::read(program.ErrorPipe, bytes, sizeof bytes);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    program.Error.append(bytes, static_cast<size_t>(read));
  }
  return true;
}

std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  for (pid_t child = 0; list >> child;) children.push_back(child);
  return children;
}

struct TEnd {
  bool InTime = false;  // standard error closed: the program and every box it showed are gone
  int ExitStatus = 0;
};

// The signal, then standard error read to its end, which comes once the program and every process
// of its that inherited it (a box's) have ended. Past the limit the program and its children are
// killed, and so is the box's process group, which outlives a program killed outright.
TEnd End(TProgram& program, int signal) {
  TEnd end;
  const std::vector<pid_t> boxes = ChildrenOf(program.Pid);
  ::kill(program.Pid, signal);
  char bytes[4096];
  for (;;) {
    pollfd wait{program.ErrorPipe, POLLIN, 0};
    const int ready = ::poll(&wait, 1, EndLimitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) break;
    const ssize_t read = ::read(program.ErrorPipe, bytes, sizeof bytes);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) {
      end.InTime = true;
      break;
    }
    program.Error.append(bytes, static_cast<size_t>(read));
  }
  if (!end.InTime) {
    for (const pid_t child : ChildrenOf(program.Pid)) ::kill(child, SIGKILL);
    for (const pid_t box : boxes) ::kill(-box, SIGKILL);
    ::kill(program.Pid, SIGKILL);
  }
  ::close(program.ErrorPipe);
  while (::waitpid(program.Pid, &end.ExitStatus, 0) < 0 && errno == EINTR) {
  }
  return end;
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return "killed by " + plat::SignalName(WTERMSIG(status));
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

std::string LogOf(const std::string& prefDir) {
  std::ifstream file(prefDir + "Gloamcrest.log", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The screen's windows as they are mapped: a box's, the game's own (hidden until its title).
class TScreenMaps {
public:
  explicit TScreenMaps(const std::string& display) : FServer(XOpenDisplay(display.c_str())) {
    if (FServer == nullptr) return;
    XSelectInput(FServer, DefaultRootWindow(FServer), SubstructureNotifyMask);
    XSync(FServer, False);
  }
  ~TScreenMaps() {
    if (FServer != nullptr) XCloseDisplay(FServer);
  }
  TScreenMaps(const TScreenMaps&) = delete;
  TScreenMaps& operator=(const TScreenMaps&) = delete;

  bool Connected() const { return FServer != nullptr; }

  // True once a window (its frame, under the window manager) is shown; false past the limit.
  bool WaitForAWindow() {
    for (;;) {
      while (XPending(FServer) > 0) {
        XEvent event;
        XNextEvent(FServer, &event);
        if (event.type == MapNotify && event.xmap.override_redirect == False) return true;
      }
      pollfd wait{ConnectionNumber(FServer), POLLIN, 0};
      const int ready = ::poll(&wait, 1, EndLimitMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
    }
  }

private:
  Display* FServer;
};

class EndSignal : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(Screen.Error(), "");
    ASSERT_TRUE(Maps.Connected());
  }

  // The program of folder started, and sent signal once it said text on standard error and a
  // window of its (the game's, or a box's) was shown.
  TEnd EndOnceShown(const std::string& folder, const std::string& text, int signal, TProgram& program) {
    program = StartProgram(folder, Root.Path());
    if (program.Pid <= 0) {
      ADD_FAILURE() << "the program did not start";
      return {};
    }
    const bool said = ReadErrorUntil(program, text);
    const bool shown = Maps.WaitForAWindow();
    const TEnd end = End(program, signal);
    EXPECT_TRUE(said) << "never said \"" << text << "\":\n" << program.Error;
    EXPECT_TRUE(shown) << "no window was shown:\n" << program.Error;
    return end;
  }

  // The same for a copy of the program in a folder of its own, beside a game.zxc that is no packed
  // file: the window shown is the box saying so.
  TEnd EndAtTheDamagedPackedFilesBox(int signal, TProgram& program) {
    const TempDir folder;
    std::error_code error;
    std::filesystem::create_hard_link(GameFolder + "gloamcrest", folder.Path() + "gloamcrest", error);
    if (error) std::filesystem::copy_file(GameFolder + "gloamcrest", folder.Path() + "gloamcrest");
    folder.WriteFile("game.zxc", "not a packed file");
    return EndOnceShown(folder.Path(), folder.Path() + "game.zxc - file", signal, program);
  }

  VirtualScreen Screen{1024, 768};
  TScreenMaps Maps{Screen.DisplayName()};
  TempDir Root;
  const std::string PrefDir = Root.Path() + UnderRoot;
};

class EndSignalOnTheTitle : public EndSignal, public ::testing::WithParamInterface<int> {};

// A logout while a save had failed showed the failed save's box and waited for its OK: the game
// was still running ten seconds later, and the system's end came as a kill. A closed terminal's
// SIGHUP killed the game on the spot, with nothing of a close's end logged.
TEST_P(EndSignalOnTheTitle, WithASaveFailedTheNoticeGoesToStandardErrorAndTheGameEnds) {
  const std::string signal = plat::SignalName(GetParam());
  // Options cannot be saved where a folder stands in place of their temporary file.
  ASSERT_TRUE(std::filesystem::create_directories(PrefDir + "options.cfg.tmp"));
  TProgram program;
  const TEnd end = EndOnceShown(GameFolder, "Cannot save " + PrefDir + "options.cfg", GetParam(), program);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(end.InTime) << "still running " << EndLimitMs << " ms after " << signal << ":\n" << program.Error;
  ASSERT_TRUE(WIFEXITED(end.ExitStatus)) << HowItEnded(end.ExitStatus);
  EXPECT_EQ(WEXITSTATUS(end.ExitStatus), 0);
  EXPECT_NE(program.Error.find(EndLine(signal)), std::string::npos) << program.Error;
  // What the box would have said is not lost.
  EXPECT_NE(program.Error.find("Your options cannot be saved in " + PrefDir), std::string::npos) << program.Error;
  EXPECT_NE(LogOf(PrefDir).find("TZanGameEngine - The system asked the game to end (" + signal + ")"),
            std::string::npos)
      << LogOf(PrefDir);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalOnTheTitle, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return plat::SignalName(info.param); });

// A damaged game.zxc's box at the start ignored SIGTERM the same way.
TEST_F(EndSignal, TheStartsBoxOfADamagedPackedFileEndsWithTheGame) {
  TProgram program;
  const TEnd end = EndAtTheDamagedPackedFilesBox(SIGTERM, program);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(end.InTime) << "still running " << EndLimitMs << " ms after SIGTERM:\n" << program.Error;
  ASSERT_TRUE(WIFEXITED(end.ExitStatus)) << HowItEnded(end.ExitStatus);
  EXPECT_EQ(WEXITSTATUS(end.ExitStatus), ExitMissingPackedFile);
  EXPECT_NE(program.Error.find(EndLine("SIGTERM")), std::string::npos) << program.Error;
  EXPECT_NE(LogOf(PrefDir).find("TZanGameEngine - The system asked the game to end (SIGTERM)"), std::string::npos)
      << LogOf(PrefDir);
}

// A game killed outright (SIGKILL) while its box waited left the box on the screen, its OK doing
// nothing.
TEST_F(EndSignal, ABoxEndsWhenItsGameIsKilled) {
  TProgram program;
  const TEnd end = EndAtTheDamagedPackedFilesBox(SIGKILL, program);
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(end.InTime) << "a box still stood " << EndLimitMs << " ms after its game was killed";
}

// The box of a start on a folder another copy holds waited the same way, and a closed terminal's
// SIGHUP killed that start and left its box. That start has no log of its own to write to, and
// makes none beside the program.
TEST_F(EndSignal, TheBoxOfASecondCopyEndsWithItAndNoLogIsMade) {
  ASSERT_TRUE(std::filesystem::create_directories(PrefDir));
  plat::LockFile otherCopy;
  std::string error;
  ASSERT_EQ(otherCopy.Take(PrefDir + "Gloamcrest.lock", error), plat::LockResult::Taken) << error;
  const std::set<std::string> programFolder = NamesIn(GameFolder);
  TProgram program;
  const TEnd end = EndOnceShown(GameFolder, "Gloamcrest is already running", SIGHUP, program);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(end.InTime) << "still running " << EndLimitMs << " ms after SIGHUP:\n" << program.Error;
  ASSERT_TRUE(WIFEXITED(end.ExitStatus)) << HowItEnded(end.ExitStatus);
  EXPECT_EQ(WEXITSTATUS(end.ExitStatus), ExitAlreadyRunning);
  EXPECT_NE(program.Error.find(EndLine("SIGHUP")), std::string::npos) << program.Error;
  EXPECT_EQ(NamesIn(GameFolder), programFolder);
  EXPECT_FALSE(std::filesystem::exists(PrefDir + "Gloamcrest.log"));
}

}  // namespace
