#include "core/ZanTimer.h"

#include <algorithm>

#include "core/Numbers.h"

namespace {

struct FrameCounters {
  uint32_t WindowStart = 0;  // tick at which the current one-second window began
  int32_t FramesInWindow = 0;
  int32_t LastFPS = 0;
  int32_t Windows = 0;  // completed windows
  double AverageFPS = 0;
  int64_t TotalFrames = 0;
  int32_t SpeedFactor = 2;
  bool Calibrated = false;
};

FrameCounters& Counters() {
  static FrameCounters counters;
  return counters;
}

}  // namespace

TZanTiming::TZanTiming() {
  Counters().SpeedFactor = 2;
  Counters().Calibrated = false;
}

void TZanTiming::TickFPS(uint32_t Time) {
  FrameCounters& c = Counters();
  ++c.TotalFrames;
  ++c.FramesInWindow;
  // Unsigned subtraction: a window that spans the tick's wrap still measures right.
  if (Time - c.WindowStart <= 1000) return;
  c.WindowStart = Time;
  c.LastFPS = c.FramesInWindow;
  // Averaged over one window more than have completed, as if an empty one came first.
  const double windows = c.Windows;
  c.AverageFPS = c.AverageFPS * (windows + 1) / (windows + 2) + c.LastFPS / (windows + 2);
  ++c.Windows;
  c.FramesInWindow = 0;
}

int32_t TZanTiming::GetFPS() const { return Counters().LastFPS; }

double TZanTiming::GetAverageFPS() const { return Counters().AverageFPS; }

void TZanTiming::Calibrate() {
  FrameCounters& c = Counters();
  c.SpeedFactor = std::max(RoundToInt32(c.AverageFPS / 20), 1);
  c.TotalFrames = (c.TotalFrames / 2) * c.SpeedFactor;
  c.Calibrated = true;
}

int32_t TZanTiming::SpeedFactor() const { return Counters().SpeedFactor; }

int64_t TZanTiming::TotalFrames() const { return Counters().TotalFrames; }

bool TZanTiming::IsCalibrated() const { return Counters().Calibrated; }

void TZanTiming::ResetCountersForTest() { Counters() = FrameCounters(); }
