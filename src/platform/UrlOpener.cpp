/*
 * Starts one program per link with posix_spawnp and keeps each child's id until it is reaped.
 * Reaping happens without blocking at each Open and in the destructor, or by blocking in
 * WaitForChildren.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace plat {

UrlOpener::UrlOpener(std::string program) : FProgram(std::move(program)) {}

UrlOpener::~UrlOpener() { ReapEnded(); }

bool UrlOpener::Open(const std::string& url, std::string& error) {
  ReapEnded();
  std::string program = FProgram;
  std::string argument = url;
  // The copies give argv the writable char pointers that the spawn call takes, and url and
  // FProgram stay untouched.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int result = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (result != 0) {
    error = FProgram + ": " + std::strerror(result);
    return false;
  }
  FChildren.push_back(child);
  return true;
}

void UrlOpener::ReapEnded() {
  std::erase_if(FChildren, [](pid_t child) {
    const pid_t done = waitpid(child, nullptr, WNOHANG);
    // ECHILD means the child was already reaped elsewhere, so its id is dropped as well.
    return done == child || (done < 0 && errno == ECHILD);
  });
}

void UrlOpener::WaitForChildren() {
  for (const pid_t child : FChildren) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  FChildren.clear();
}

}  // namespace plat
