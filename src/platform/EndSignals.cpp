#include "platform/EndSignals.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace plat {

namespace {

constexpr std::array<int, 2> Watched = {SIGTERM, SIGINT};

// The handler reads and writes only these: lock-free atomics, and the handlers found before ours,
// written before ours is installed.
std::atomic<int> FirstSignal{0};
std::atomic<int> WaitedOnGroup{0};
std::array<struct sigaction, Watched.size()> Before{};

void OnEndSignal(int signal, siginfo_t* info, void* context);

struct sigaction Ours() {
  struct sigaction action {};
  action.sa_sigaction = OnEndSignal;
  // A read or a write cut short would look like a damaged file; waits for events and for a
  // child still wake, as the system never restarts them.
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  return action;
}

void OnEndSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  int none = 0;
  FirstSignal.compare_exchange_strong(none, signal);
  if (const int group = WaitedOnGroup.load(); group > 0) ::kill(-group, SIGKILL);
  for (size_t i = 0; i < Watched.size(); ++i) {
    if (Watched[i] != signal) continue;
    const struct sigaction& before = Before[i];
    if ((before.sa_flags & SA_SIGINFO) != 0) {
      if (before.sa_sigaction != nullptr) before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
      before.sa_handler(signal);
    }
    // SDL's handler puts itself back in place: ours goes back in front of it.
    const struct sigaction ours = Ours();
    ::sigaction(signal, &ours, nullptr);
  }
  errno = savedErrno;
}

}  // namespace

void WatchEndSignals() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    const struct sigaction ours = Ours();
    for (size_t i = 0; i < Watched.size(); ++i) {
      ::sigaction(Watched[i], nullptr, &Before[i]);
      // A signal the program was started ignoring (nohup, a background job) stays ignored.
      if ((Before[i].sa_flags & SA_SIGINFO) == 0 && Before[i].sa_handler == SIG_IGN) continue;
      ::sigaction(Watched[i], &ours, nullptr);
    }
  });
}

int EndSignal() { return FirstSignal.load(); }

void ForgetEndSignal() { FirstSignal.store(0); }

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "signal " + std::to_string(signal);
  }
}

void EndWithSignal(int processGroup) {
  WaitedOnGroup.store(processGroup);
  if (processGroup > 0 && EndSignal() != 0) ::kill(-processGroup, SIGKILL);
}

}  // namespace plat
