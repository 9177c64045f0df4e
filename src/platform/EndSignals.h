// The requests to end the program from outside: SIGTERM (a logout, a shutdown), SIGINT (Ctrl+C in
// a terminal) and SIGHUP (the terminal the program was started from closed). Noted for the
// program to act on and handed on to SDL's own handler, which turns them into its quit event; SDL
// knows nothing of SIGHUP, which it is handed as a SIGTERM. Nobody answers a question at such an
// end: a process the program waits on for an answer (a message box's) is ended with it.
#pragma once

#include <string>

namespace plat {

// Installs the handlers, once a process. Called once SDL's events are up, so that SDL's handler,
// installed then, still turns the request into its quit event behind ours. A signal the program
// was started ignoring (SIGHUP under nohup) stays ignored.
void WatchEndSignals();
// 0 until an end signal came; then the number of the first.
int EndSignal();
// "SIGTERM", "SIGINT", "SIGHUP", or "signal N".
std::string SignalName(int signal);
// The end signal forgotten: for a test that raised one, so that the next starts with none.
void ForgetEndSignal();
// The process group the program waits on for an answer, ended at once when an end signal comes
// (at once, too, when one came before); 0 when it waits on none.
void EndWithSignal(int processGroup);

}  // namespace plat
