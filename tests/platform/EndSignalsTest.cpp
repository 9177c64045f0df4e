#include "platform/EndSignals.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// SDL's quit events waiting, taken from the queue.
int TakeQuitEvents() {
  SDL_PumpEvents();
  const int count = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
  SDL_FlushEvent(SDL_QUIT);
  return count;
}

std::string Noted() { return plat::EndSignal() == 0 ? "none" : plat::SignalName(plat::EndSignal()); }

// signal raised once SDL's events and the handlers are up, then a SIGTERM: what each left noted,
// and the quit events SDL queued for it, on standard error.
[[noreturn]] void RaiseThenTerminate(int signal, bool startedIgnoringIt) {
  if (startedIgnoringIt) ::signal(signal, SIG_IGN);
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) std::_Exit(2);
  plat::WatchEndSignals();
  ::raise(signal);
  std::fprintf(stderr, "%s, %d quit;", Noted().c_str(), TakeQuitEvents());
  plat::ForgetEndSignal();
  ::raise(SIGTERM);
  std::fprintf(stderr, " then %s, %d quit\n", Noted().c_str(), TakeQuitEvents());
  std::_Exit(0);
}

// A closed terminal's SIGHUP killed the game where it stood: nothing of a close's end was saved
// or logged.
TEST(EndSignalsDeathTest, AHangupEndsTheProgramAsSigtermDoesUnlessItWasIgnoredFromTheStart) {
  // Each case in a process started afresh: the handlers go in once a process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    int signal;
    bool startedIgnoringIt;
    const char* told;
  };
  const Case cases[] = {
      {"SIGTERM", SIGTERM, false, "^SIGTERM, 1 quit; then SIGTERM, 1 quit\n$"},
      {"SIGINT", SIGINT, false, "^SIGINT, 1 quit; then SIGTERM, 1 quit\n$"},
      {"SIGHUP", SIGHUP, false, "^SIGHUP, 1 quit; then SIGTERM, 1 quit\n$"},
      {"SIGHUP under nohup", SIGHUP, true, "^none, 0 quit; then SIGTERM, 1 quit\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(RaiseThenTerminate(c.signal, c.startedIgnoringIt), ::testing::ExitedWithCode(0), c.told);
  }
}

}  // namespace
