// Effect files: any bytes either load or raise EZanFXError, and an effect that loaded runs the
// way effect lists run it (a copy, its start time, the initial particles, then frames).
#include <memory>

#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXParticles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  TZanParticleEffect loaded;
  TMemoryStream stream(fuzz::AsText(data, size));
  try {
    loaded.LoadFromStream(&stream);
  } catch (const EZanFXError&) {
    return 0;
  }
  TZanParticleEffect running;
  running.Assign(&loaded);
  running.SetStartTime(1000);
  running.Init();
  // Frames 120 ms apart over three seconds, then one far in the future.
  for (uint32_t time = 1000; time <= 4000; time += 120) running.Update(time);
  running.Update(4294967295u);
  return 0;
}
