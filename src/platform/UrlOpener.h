// Opening a web page in the desktop's browser: a program (xdg-open) started with the link as
// its one argument, never through a shell. Started programs are reaped.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace plat {

class UrlOpener {
public:
  explicit UrlOpener(std::string program = "xdg-open");
  virtual ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // Starts the program with {program, url} as its argument vector. False, with the reason,
  // when it cannot be started (a missing program among them).
  virtual bool Open(const std::string& url, std::string& error);
  // Waits until every program started has ended.
  void WaitForChildren();

private:
  void ReapEnded();

  std::string FProgram;
  std::vector<pid_t> FChildren;
};

}  // namespace plat
