#include "platform/MessageBox.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "platform/EndSignals.h"

extern char** environ;

namespace plat {

namespace {

constexpr size_t BoxLineWidth = 72;  // characters
constexpr std::string_view BoxArgument = "--message-box";

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

std::string& BoxProgram() {
  static std::string program;
  return program;
}

struct TBoxProcess {
  pid_t Pid = -1;
  int GameEnd = -1;  // the write end of the box's standard input, held until the box is answered
};

// The box's process leads a process group of its own: SDL shows the box from a process it forks
// in turn, which an end of the program must take down as well. Its standard input is a pipe only
// the program holds the other end of and never writes to: it reads the pipe's end once the
// program is gone, however it ended (WatchForTheProgramsEnd).
TBoxProcess StartBoxProcess(const std::string& caption, const std::string& text) {
  TBoxProcess box;
  int input[2] = {-1, -1};
  if (::pipe2(input, O_CLOEXEC) != 0) return box;
  std::string program = BoxProgram();
  std::string argument(BoxArgument);
  std::string captionArgument = caption;
  std::string textArgument = text;
  char* argv[] = {program.data(), argument.data(), captionArgument.data(), textArgument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGTERM);
  sigaddset(&endSignals, SIGINT);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &endSignals);
  if (posix_spawn(&box.Pid, program.c_str(), &actions, &attributes, argv, environ) != 0) box.Pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  if (box.Pid > 0)
    box.GameEnd = input[1];
  else
    ::close(input[1]);
  return box;
}

// Until the box is answered, or an end signal takes it down.
void WaitForBox(const TBoxProcess& box) {
  EndWithSignal(box.Pid);
  int status = 0;
  while (::waitpid(box.Pid, &status, 0) < 0 && errno == EINTR) {
  }
  EndWithSignal(0);
  ::close(box.GameEnd);
}

// In the box's process, before SDL is asked for the box: a process of the box's group that reads
// the box's standard input. At its end the program that showed the box is gone, however it ended,
// and the box's process group ends: the box, the window SDL forks to show it, the watch. A process
// rather than a thread, as SDL's fork beside a running thread could copy a lock the thread holds.
// -1 when none could be made: the box then waits for its answer alone.
pid_t WatchForTheProgramsEnd() {
  const pid_t box = ::getpid();
  // Started by hand, outside a group of its own, only the box ends.
  const pid_t ended = ::getpgrp() == box ? -box : box;
  const pid_t watch = ::fork();
  if (watch != 0) return watch;
  char bytes[64];
  ssize_t got = 0;
  do {
    got = ::read(STDIN_FILENO, bytes, sizeof bytes);
  } while (got > 0 || (got < 0 && errno == EINTR));
  ::kill(ended, SIGKILL);
  ::_exit(0);
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

size_t Characters(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

// The bytes of text's first count characters (UTF-8), or all of it.
size_t BytesOfCharacters(std::string_view text, size_t count) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text[i]) && count-- == 0) return i;
  }
  return text.size();
}

void WrapLine(std::string_view line, size_t width, std::string& out) {
  while (Characters(line) > width) {
    // A blank just past the width still ends a full line.
    size_t cut = line.substr(0, BytesOfCharacters(line, width + 1)).rfind(' ');
    size_t next = cut + 1;
    if (cut == std::string_view::npos || cut == 0) {
      const std::string_view head = line.substr(0, BytesOfCharacters(line, width));
      const size_t slash = head.rfind('/');
      cut = next = slash != std::string_view::npos && slash > 0 ? slash + 1 : head.size();
    }
    out.append(line.substr(0, cut));
    out += '\n';
    line.remove_prefix(next);
  }
  out.append(line);
}

}  // namespace

std::string WrapMessageBoxText(const std::string& text, size_t width) {
  std::string out;
  std::string_view rest(text);
  for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    WrapLine(rest.substr(0, end), width, out);
    out += '\n';
    rest.remove_prefix(end + 1);
  }
  WrapLine(rest, width, out);
  return out;
}

void ShowMessageBox(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  // The system is ending the program (a logout, a shutdown): nobody would answer.
  if (EndSignal() != 0) return;
  if (Handler()) {
    Handler()(caption, text);
    return;
  }
  if (BoxProgram().empty()) return;
  WatchEndSignals();
  if (const TBoxProcess box = StartBoxProcess(caption, text); box.Pid > 0) WaitForBox(box);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

void ShowMessageBoxesBy(std::string program) { BoxProgram() = std::move(program); }

bool IsMessageBoxCommandLine(int argc, const char* const* argv) { return argc == 4 && argv[1] == BoxArgument; }

int RunMessageBoxCommandLine(int argc, const char* const* argv) {
  if (!IsMessageBoxCommandLine(argc, argv)) return 2;
  const pid_t watch = WatchForTheProgramsEnd();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, argv[2], WrapMessageBoxText(argv[3], BoxLineWidth).c_str(), nullptr);
  if (watch > 0) {
    ::kill(watch, SIGKILL);
    while (::waitpid(watch, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  return 0;
}

}  // namespace plat
