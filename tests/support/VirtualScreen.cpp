#include "support/VirtualScreen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// Long enough for a loaded machine to start a server; a start never takes this long otherwise.
constexpr int StartLimitMs = 30000;

// Reads what a child writes to fd until a line ends, the writer closes or the limit passes.
std::string ReadLine(int fd) {
  std::string line;
  pollfd waiting{fd, POLLIN, 0};
  while (line.find('\n') == std::string::npos) {
    const int ready = poll(&waiting, 1, StartLimitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char chunk[64];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) break;
    line.append(chunk, static_cast<size_t>(got));
  }
  return line;
}

// A program started by name from PATH, with its arguments; -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

VirtualScreen::VirtualScreen(int width, int height) {
  if (StartServer(width, height)) StartWindowManager();
}

VirtualScreen::~VirtualScreen() {
  Stop(FWindowManager);
  Stop(FServer);
}

// Xvfb picks the first free display number itself and writes it to the pipe it is given, so
// two tests (or a desktop) on the same machine never share a server.
bool VirtualScreen::StartServer(int width, int height) {
  int channel[2];
  if (pipe(channel) != 0) {
    FError = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  FServer = Spawn({"Xvfb", "-displayfd", std::to_string(channel[1]), "-screen", "0", screen, "-nolisten", "tcp",
                   "-noreset"},
                  &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  const std::string number = FServer > 0 ? ReadLine(channel[0]) : std::string();
  close(channel[0]);
  if (FServer <= 0) {
    FError = "Xvfb cannot be started (scripts/install-deps installs the package xvfb)";
    return false;
  }
  if (number.empty() || number[0] < '0' || number[0] > '9') {
    FError = "Xvfb did not report a display number";
    return false;
  }
  FDisplayName = ":" + number.substr(0, number.find('\n'));
  FEnvironment.Set("DISPLAY", FDisplayName.c_str());
  return true;
}

// openbox runs its start-up command once it manages the screen; that command writes to a pipe
// of ours (a named one: openbox closes the descriptors it does not know before it starts it).
bool VirtualScreen::StartWindowManager() {
  const std::string fifo = FFolder / "wm-ready";
  if (mkfifo(fifo.c_str(), 0600) != 0) {
    FError = std::string("mkfifo: ") + std::strerror(errno);
    return false;
  }
  // Read and write, so the open does not wait for a writer and poll waits for the line.
  const int ready = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  FWindowManager = Spawn({"openbox", "--sm-disable", "--startup", "sh -c 'echo ready > " + fifo + "'"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  const std::string line = FWindowManager > 0 && ready >= 0 ? ReadLine(ready) : std::string();
  if (ready >= 0) close(ready);
  if (FWindowManager <= 0) {
    FError = "openbox cannot be started (scripts/install-deps installs the package openbox)";
    return false;
  }
  if (line.empty()) {
    FError = "openbox did not start on " + FDisplayName;
    return false;
  }
  return true;
}
