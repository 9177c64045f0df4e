// The story player: plays one history script on the whole screen. TGame owns the running
// one; its pictures and effects live in the surface engine.
#pragma once

#include <cstdint>
#include <string>

class TZanHistory {
public:
  TZanHistory() = default;
  TZanHistory(const TZanHistory&) = delete;
  TZanHistory& operator=(const TZanHistory&) = delete;

  void Click();
  void Draw(const std::string& surface);
  void SkipToLast();
  void Tick(uint32_t now);

  int32_t CurrentAction = 0;  // the next action to run; -1 once the script has ended
  uint32_t DueTime = 0;  // frame tick of the next action
  bool Finished = false;
  std::string FileName;  // such as "Prolog1.txt"
  std::string Path;
};
