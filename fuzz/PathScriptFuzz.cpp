// Path scripts: any text builds some path without raising, and the path is walked at times
// before, inside and after its duration.
#include <algorithm>
#include <cstdint>

#include "FuzzSupport.h"
#include "effects/ZanFXPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  TZanPiecewiseFunc path;
  path.SetScript(fuzz::AsText(data, size));
  const auto total = static_cast<uint32_t>(std::min<uint64_t>(path.TotalDuration, 4294967295u));
  for (const uint32_t time : {0u, total / 3, total, total + 1, 2 * total + 7, 4294967295u}) {
    path.GetValue(time, false);
    path.GetValue(time, true);
  }
  path.SmoothPoint(1, 0.5f, 0.5f, 0, 0);
  path.IsClosed();
  return 0;
}
