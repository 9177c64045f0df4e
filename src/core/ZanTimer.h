// Frames-per-second counting for the debug overlay. The game shell owns the one TZanTiming;
// its counters are process-wide, shared by every instance.
#pragma once

#include <cstdint>

class TZanTiming {
public:
  TZanTiming();
  TZanTiming(const TZanTiming&) = delete;
  TZanTiming& operator=(const TZanTiming&) = delete;
  ~TZanTiming() = default;

  // Once per frame with the frame's millisecond tick (wraps like the system tick).
  void TickFPS(uint32_t Time);
  int32_t GetFPS() const;
  double GetAverageFPS() const;
  void Calibrate();

  int32_t SpeedFactor() const;
  int64_t TotalFrames() const;
  bool IsCalibrated() const;

  // Puts the process-wide counters back to their start so each test begins alike.
  static void ResetCountersForTest();
};
