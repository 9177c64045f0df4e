#include "platform/EndSignals.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace plat {

namespace {

// Each watched signal, and the one SDL's handler is handed it as.
struct TWatched {
  int Signal;
  int HandedOnAs;
};
constexpr std::array<TWatched, 3> Watched = {{{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGHUP, SIGTERM}}};

// The handler reads and writes only these: lock-free atomics, and the handlers found before ours
// and where ours went in, written before ours is installed.
std::atomic<int> FirstSignal{0};
std::atomic<int> WaitedOnGroup{0};
std::array<struct sigaction, Watched.size()> Before{};
std::array<bool, Watched.size()> Installed{};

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

// The handler found before ours for signal, called as for that signal.
void HandOn(int signal, siginfo_t* info, void* context) {
  for (size_t i = 0; i < Watched.size(); ++i) {
    if (Watched[i].Signal != signal) continue;
    const struct sigaction& before = Before[i];
    if ((before.sa_flags & SA_SIGINFO) != 0) {
      if (before.sa_sigaction != nullptr) before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
      before.sa_handler(signal);
    }
    // SDL's handler puts itself back in place: ours goes back in front of it.
    if (Installed[i]) {
      const struct sigaction ours = Ours();
      ::sigaction(signal, &ours, nullptr);
    }
  }
}

void OnEndSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  int none = 0;
  FirstSignal.compare_exchange_strong(none, signal);
  if (const int group = WaitedOnGroup.load(); group > 0) ::kill(-group, SIGKILL);
  for (const TWatched& watched : Watched) {
    if (watched.Signal == signal) HandOn(watched.HandedOnAs, info, context);
  }
  errno = savedErrno;
}

}  // namespace

void WatchEndSignals() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    const struct sigaction ours = Ours();
    for (size_t i = 0; i < Watched.size(); ++i) {
      ::sigaction(Watched[i].Signal, nullptr, &Before[i]);
      // A signal the program was started ignoring (SIGHUP under nohup, SIGINT in a background
      // job) stays ignored.
      Installed[i] = (Before[i].sa_flags & SA_SIGINFO) != 0 || Before[i].sa_handler != SIG_IGN;
    }
    for (size_t i = 0; i < Watched.size(); ++i) {
      if (Installed[i]) ::sigaction(Watched[i].Signal, &ours, nullptr);
    }
  });
}

int EndSignal() { return FirstSignal.load(); }

void ForgetEndSignal() { FirstSignal.store(0); }

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
  }
}

void EndWithSignal(int processGroup) {
  WaitedOnGroup.store(processGroup);
  if (processGroup > 0 && EndSignal() != 0) ::kill(-processGroup, SIGKILL);
}

}  // namespace plat
