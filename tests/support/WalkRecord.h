// The walk under way, kept where a process that dies inside one of its steps can still tell it:
// on a fatal signal (an abort, a segmentation fault, a bus error, a bad instruction or division)
// or a sanitizer's report, stderr gets who walked, what was under way, the steps so far and how
// to replay them. Each Walker keeps one; the record made last is the one told, until it goes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class WalkRecord {
public:
  // How a walk is told when its process dies.
  struct TTelling {
    std::string Who = "a walk";  // as the walk's failures name it: "from boat, seed 1"
    std::string StepsLabel = "steps";
    size_t Shown = 0;  // the last steps shown; 0: all
    // The replay line, none when empty: the text before the steps and, when ReplayTakesSteps,
    // every step after it and a closing quote (GLOAM_WALK_REPLAY='...'); otherwise a command of
    // its own (a soak replays from its seed).
    std::string Replay;
    bool ReplayTakesSteps = false;
  };

  WalkRecord();
  ~WalkRecord();
  WalkRecord(const WalkRecord&) = delete;
  WalkRecord& operator=(const WalkRecord&) = delete;

  void Tell(TTelling telling);
  // The step now under way: the steps are numbered from 1.
  void Step(const std::string& step);
  // Something done between the steps (the soak's checkpoint), under way until the next step.
  void Act(const std::string& what);

  // The note the dying process writes, cause naming how it died; only write(2) and what is kept
  // here, so a signal's handler may call it.
  void Write(int fd, const char* cause) const;

private:
  TTelling FTelling;
  std::string FSteps;               // joined by "; "
  std::vector<size_t> FStepStarts;  // where each step begins in FSteps
  std::string FDoing = "before its first step";
};
