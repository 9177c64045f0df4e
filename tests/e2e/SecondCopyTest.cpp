// The built program started as a process of its own on the preference folder of another copy:
// one that runs keeps it out, one that was killed does not.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/ShellHarness.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

const std::string GameFolder = GLOAM_GAME_FOLDER "/";
const std::string Program = GameFolder + "gloamcrest";
constexpr const char* UnderRoot = "My Games/Corvidane/Gloamcrest/";

// The program started with APPDATA at root, standard output dropped and standard error into a
// pipe whose reading end is given back; the other drivers as the tests run theirs (headless).
pid_t StartProgram(const std::string& root, int& errorPipe) {
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable)
    if (std::string(*variable).rfind("APPDATA=", 0) != 0) variables.emplace_back(*variable);
  variables.push_back("APPDATA=" + root);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string name = Program;
  char* argv[] = {name.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, Program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  errorPipe = ends[0];
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// A folder watched for every change a process makes in it (a file made, written, renamed,
// removed or given other rights); opening and reading are no change.
int WatchFolder(const std::string& folder) {
  const int watch = ::inotify_init1(IN_CLOEXEC);
  if (watch >= 0 &&
      ::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE) < 0) {
    ::close(watch);
    return -1;
  }
  return watch;
}

struct TCopyWait {
  std::string Error;  // what the copy wrote to standard error meanwhile
  bool Changed = false;  // the folder watched changed; otherwise the copy ended
};

// Reads the copy's standard error until the copy ends and closes it, or until the first change
// in the folder watched, whichever comes first: no clock, and no wait past either.
TCopyWait WaitForEndOrChange(int watch, int errorPipe) {
  TCopyWait wait;
  char bytes[4096];
  for (;;) {
    pollfd waits[2] = {{watch, POLLIN, 0}, {errorPipe, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return wait;
    }
    if ((waits[0].revents & POLLIN) != 0) {
      wait.Changed = ::read(watch, bytes, sizeof bytes) > 0;
      return wait;
    }
    if (waits[1].revents == 0) continue;
    const ssize_t read = ::read(errorPipe, bytes, sizeof bytes);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return wait;
    wait.Error.append(bytes, static_cast<size_t>(read));
  }
}

std::map<std::string, std::string> FilesWithBytesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename()] = ReadFileBytes(entry.path());
  return files;
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

}  // namespace

// Started again while a first copy ran, the game's Done later wrote its stale players over a
// player the first had made and saved, and both copies wrote one log.
TEST(SecondCopy, StopsWhileTheFirstRunsAndTouchesNoFile) {
  EpisodePlayer first(GameFolder);
  first.CompareFrames(false);
  first.NewPlayer("Ada");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const std::string prefDir = first.Shell().PrefDir();
  ASSERT_TRUE(plat::FileExists(prefDir + "Players.dat"));
  const std::map<std::string, std::string> before = FilesWithBytesIn(prefDir);
  const std::set<std::string> programFolder = NamesIn(GameFolder);

  const int watch = WatchFolder(prefDir);
  ASSERT_GE(watch, 0);
  int errorPipe = -1;
  const pid_t second = StartProgram(prefDir.substr(0, prefDir.size() - std::string(UnderRoot).size()), errorPipe);
  ASSERT_GT(second, 0);
  const TCopyWait wait = WaitForEndOrChange(watch, errorPipe);
  // A copy that goes on to use the folder is stopped at its first change there.
  if (wait.Changed) ::kill(second, SIGKILL);
  ::close(watch);
  ::close(errorPipe);
  const int status = WaitFor(second);
  ASSERT_FALSE(wait.Changed) << "the second copy changed the preference folder";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), ExitAlreadyRunning) << wait.Error;
  EXPECT_EQ(wait.Error, "Gloamcrest: Gloamcrest is already running with the options and saved games in " + prefDir +
                       " (process " + std::to_string(::getpid()) +
                       "). Only one copy can use them at a time: close it before starting another.\n");
  EXPECT_EQ(FilesWithBytesIn(prefDir), before);
  EXPECT_EQ(NamesIn(GameFolder), programFolder);
}

// A copy killed while it ran leaves its lock file behind, but the system took its lock with it.
TEST(SecondCopy, AKilledCopyLeavesNothingThatKeepsTheNextOut) {
  TempDir root;
  const std::string prefDir = root.Path() + UnderRoot;
  ASSERT_TRUE(plat::ForceDirectories(prefDir));
  const int watch = WatchFolder(prefDir);
  ASSERT_GE(watch, 0);
  int errorPipe = -1;
  const pid_t killed = StartProgram(root.Path(), errorPipe);
  ASSERT_GT(killed, 0);
  // The lock comes before the log: once the log stands, the copy holds the folder.
  bool running = true;
  while (running && !plat::FileExists(prefDir + "Gloamcrest.log"))
    running = WaitForEndOrChange(watch, errorPipe).Changed;
  const std::string lock = ReadFileBytes(prefDir + "Gloamcrest.lock");
  ::kill(killed, SIGKILL);
  const int status = WaitFor(killed);
  ::close(watch);
  ::close(errorPipe);
  ASSERT_TRUE(running) << "the first copy ended before it ran: " << status;
  ASSERT_EQ(lock, std::to_string(killed) + "\n") << "the first copy runs without holding the folder";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_TRUE(plat::FileExists(prefDir + "Gloamcrest.lock"));

  ShellHarnessOptions options;
  options.ProgramFolder = GameFolder;
  options.PreferenceRoot = root.Path();
  ShellHarness next(options);
  EXPECT_EQ(next.PrefDir(), prefDir);
  EXPECT_TRUE(next.Boxes().empty()) << ::testing::PrintToString(next.Boxes());
  EXPECT_EQ(ReadFileBytes(prefDir + "Gloamcrest.lock"), std::to_string(::getpid()) + "\n");
}
