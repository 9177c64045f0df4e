#include "support/WalkRecord.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <utility>

#include "support/AddressSanitizer.h"
#if GLOAM_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

struct TFatalSignal {
  int Number;
  const char* Name;
};
constexpr std::array<TFatalSignal, 5> FatalSignals = {
    {{SIGABRT, "SIGABRT"}, {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}}};

// What each signal did before the record's handler came: it takes the signal once the walk is told.
std::array<struct sigaction, FatalSignals.size()> Before{};
std::atomic<const WalkRecord*> Current{nullptr};
// A sanitizer's report may end in an abort, and a signal the sanitizer handles in its report:
// the walk is told once.
volatile sig_atomic_t Told = 0;

void TellOnce(const char* cause) {
  if (Told != 0) return;
  Told = 1;
  if (const WalkRecord* record = Current.load()) record->Write(STDERR_FILENO, cause);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
  size_t i = 0;
  while (i + 1 < FatalSignals.size() && FatalSignals[i].Number != signal) ++i;
  TellOnce(FatalSignals[i].Name);
  // What was there before takes the signal as if this handler never came: the default ends the
  // process, a sanitizer reports. A fault comes again by itself as the instruction runs again;
  // a signal that was sent (abort's, a kill) is sent again, to be taken once this returns.
  ::sigaction(signal, &Before[i], nullptr);
  if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

#if GLOAM_ADDRESS_SANITIZER
void OnSanitizerDeath() { TellOnce("a sanitizer's report (above)"); }
#endif

void WatchFatalSignals() {
  struct sigaction ours {};
  ours.sa_sigaction = OnFatalSignal;
  ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&ours.sa_mask);
  for (size_t i = 0; i < FatalSignals.size(); ++i) ::sigaction(FatalSignals[i].Number, &ours, &Before[i]);
#if GLOAM_ADDRESS_SANITIZER
  __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
}

void Put(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(size_t(written));
  }
}

void PutNumber(int fd, size_t number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  Put(fd, std::string_view(digits, size_t(end - digits)));
}

}  // namespace

WalkRecord::WalkRecord() {
  static const bool watching = (WatchFatalSignals(), true);
  (void)watching;
  Current.store(this);
}

WalkRecord::~WalkRecord() {
  const WalkRecord* self = this;
  Current.compare_exchange_strong(self, nullptr);
}

void WalkRecord::Tell(TTelling telling) { FTelling = std::move(telling); }

void WalkRecord::Step(const std::string& step) {
  FStepStarts.push_back(FSteps.empty() ? 0 : FSteps.size() + 2);
  FSteps += (FSteps.empty() ? "" : "; ") + step;
  FDoing = "step " + std::to_string(FStepStarts.size()) + " (" + step + ")";
}

void WalkRecord::Act(const std::string& what) {
  FDoing = what;
  if (!FStepStarts.empty()) FDoing += " after step " + std::to_string(FStepStarts.size());
}

void WalkRecord::Write(int fd, const char* cause) const {
  Put(fd, "\n");
  Put(fd, FTelling.Who);
  Put(fd, ", ");
  Put(fd, FDoing);
  Put(fd, ": the process died of ");
  Put(fd, cause);
  Put(fd, "\n  ");
  Put(fd, FTelling.StepsLabel);
  Put(fd, ": ");
  const size_t count = FStepStarts.size();
  if (count == 0) Put(fd, "none");
  const size_t first = FTelling.Shown == 0 || count <= FTelling.Shown ? 0 : count - FTelling.Shown;
  if (first > 0) {
    Put(fd, "(");
    PutNumber(fd, first);
    Put(fd, " before) ");
  }
  if (count > 0) Put(fd, std::string_view(FSteps).substr(FStepStarts[first]));
  if (!FTelling.Replay.empty()) {
    Put(fd, "\n  replay: ");
    Put(fd, FTelling.Replay);
    if (FTelling.ReplayTakesSteps) {
      Put(fd, FSteps);
      Put(fd, "'");
    }
  }
  Put(fd, "\n");
}
