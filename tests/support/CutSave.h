// Ends the next save that reaches a given step right after it, as a kill at that moment would:
// the save's watcher throws SaveCutShort, so nothing the save still had to do is done, and the
// files stand as a kill would leave them. One at a time.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/AtomicFile.h"

struct SaveCutShort : std::runtime_error {
  SaveCutShort() : std::runtime_error("the save was cut short") {}
};

class CutSaveAfter {
public:
  explicit CutSaveAfter(plat::SaveStep step) {
    Step() = step;
    Armed() = true;
    plat::WatchSaveSteps(&Watch);
  }
  ~CutSaveAfter() { plat::WatchSaveSteps(nullptr); }
  CutSaveAfter(const CutSaveAfter&) = delete;
  CutSaveAfter& operator=(const CutSaveAfter&) = delete;

private:
  static plat::SaveStep& Step() {
    static plat::SaveStep step = plat::SaveStep::WrittenBeside;
    return step;
  }
  static bool& Armed() {
    static bool armed = false;
    return armed;
  }
  static void Watch(plat::SaveStep step, const std::string&) {
    if (!Armed() || step != Step()) return;
    Armed() = false;
    throw SaveCutShort();
  }
};
