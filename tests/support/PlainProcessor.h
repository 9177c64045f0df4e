// A processor as GetCPUInfo describes one without vector features, so that an engine built on
// it takes the plain kernels on every machine.
#pragma once

#include "core/CPUInfo.h"

inline TCPUInfo PlainProcessor() {
  TCPUInfo cpu;
  cpu.Features.Include(TCPUFeature::Preset);
  return cpu;
}
