// The built program started as a process of its own on a screen of the test's own, and asked by
// the system to end (SIGTERM, as at a logout) at a moment a message box would wait for an answer:
// it ends at once, says so on standard error and in its log, and leaves no box behind.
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

#include "platform/LockFile.h"
#include "shell/ZanGameEngine.h"
#include "support/TempDir.h"
#include "support/VirtualScreen.h"

extern char** environ;

namespace {

const std::string GameFolder = GLOAM_GAME_FOLDER "/";
constexpr const char* UnderRoot = "My Games/Corvidane/Gloamcrest/";
constexpr const char* EndLine = "Gloamcrest: Inkmire: The system asked the game to end (SIGTERM): it ends without "
                                "showing any box\n";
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
    const auto same = [&](const std::string& set) { return text.substr(0, text.find('=')) == set.substr(0, set.find('=')); };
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
  int Status = 0;
};

// SIGTERM, then standard error read to its end, which comes once the program and every process of
// its that inherited it (a box's) have ended. Past the limit the program and its children are
// killed.
TEnd Terminate(TProgram& program) {
  TEnd end;
  ::kill(program.Pid, SIGTERM);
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
    ::kill(program.Pid, SIGKILL);
  }
  ::close(program.ErrorPipe);
  while (::waitpid(program.Pid, &end.Status, 0) < 0 && errno == EINTR) {
  }
  return end;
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

class EndSignal : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(Screen.Error(), ""); }

  VirtualScreen Screen{1024, 768};
  TempDir Root;
  const std::string PrefDir = Root.Path() + UnderRoot;
};

// A logout while a save had failed showed the failed save's box and waited for its OK: the game
// was still running ten seconds later, and the system's end came as a kill.
TEST_F(EndSignal, WithASaveFailedTheNoticeGoesToStandardErrorAndTheGameEnds) {
  // Options cannot be saved where a folder stands in place of their temporary file.
  ASSERT_TRUE(std::filesystem::create_directories(PrefDir + "options.cfg.tmp"));
  TProgram program = StartProgram(GameFolder, Root.Path());
  ASSERT_GT(program.Pid, 0);
  const bool started = ReadErrorUntil(program, "Cannot save " + PrefDir + "options.cfg");
  const TEnd end = Terminate(program);
  ASSERT_TRUE(started) << program.Error;
  ASSERT_TRUE(end.InTime) << "still running " << EndLimitMs << " ms after SIGTERM:\n" << program.Error;
  ASSERT_TRUE(WIFEXITED(end.Status)) << end.Status;
  EXPECT_EQ(WEXITSTATUS(end.Status), 0);
  EXPECT_NE(program.Error.find(EndLine), std::string::npos) << program.Error;
  // What the box would have said is not lost.
  EXPECT_NE(program.Error.find("Your options cannot be saved in " + PrefDir), std::string::npos) << program.Error;
  EXPECT_NE(LogOf(PrefDir).find("TZanGameEngine - The system asked the game to end (SIGTERM)"), std::string::npos)
      << LogOf(PrefDir);
}

// A damaged game.zxc's box at the start ignored SIGTERM the same way.
TEST_F(EndSignal, TheStartsBoxOfADamagedPackedFileEndsWithTheGame) {
  TempDir folder;
  std::error_code error;
  std::filesystem::create_hard_link(GameFolder + "gloamcrest", folder.Path() + "gloamcrest", error);
  if (error) std::filesystem::copy_file(GameFolder + "gloamcrest", folder.Path() + "gloamcrest");
  folder.WriteFile("game.zxc", "not a packed file");
  TProgram program = StartProgram(folder.Path(), Root.Path());
  ASSERT_GT(program.Pid, 0);
  const bool refused = ReadErrorUntil(program, folder.Path() + "game.zxc - file");
  const TEnd end = Terminate(program);
  ASSERT_TRUE(refused) << program.Error;
  ASSERT_TRUE(end.InTime) << "still running " << EndLimitMs << " ms after SIGTERM:\n" << program.Error;
  ASSERT_TRUE(WIFEXITED(end.Status)) << end.Status;
  EXPECT_EQ(WEXITSTATUS(end.Status), ExitMissingPackedFile);
  EXPECT_NE(program.Error.find(EndLine), std::string::npos) << program.Error;
  EXPECT_NE(LogOf(PrefDir).find("TZanGameEngine - The system asked the game to end (SIGTERM)"), std::string::npos)
      << LogOf(PrefDir);
}

// The box of a start on a folder another copy holds waited the same way. That start has no log of
// its own to write to, and makes none beside the program.
TEST_F(EndSignal, TheBoxOfASecondCopyEndsWithItAndNoLogIsMade) {
  ASSERT_TRUE(std::filesystem::create_directories(PrefDir));
  plat::LockFile otherCopy;
  std::string error;
  ASSERT_EQ(otherCopy.Take(PrefDir + "Gloamcrest.lock", error), plat::LockResult::Taken) << error;
  const std::set<std::string> programFolder = NamesIn(GameFolder);
  TProgram program = StartProgram(GameFolder, Root.Path());
  ASSERT_GT(program.Pid, 0);
  const bool refused = ReadErrorUntil(program, "Gloamcrest is already running");
  const TEnd end = Terminate(program);
  ASSERT_TRUE(refused) << program.Error;
  ASSERT_TRUE(end.InTime) << "still running " << EndLimitMs << " ms after SIGTERM:\n" << program.Error;
  ASSERT_TRUE(WIFEXITED(end.Status)) << end.Status;
  EXPECT_EQ(WEXITSTATUS(end.Status), ExitAlreadyRunning);
  EXPECT_NE(program.Error.find(EndLine), std::string::npos) << program.Error;
  EXPECT_EQ(NamesIn(GameFolder), programFolder);
  EXPECT_FALSE(std::filesystem::exists(PrefDir + "Gloamcrest.log"));
}

}  // namespace
