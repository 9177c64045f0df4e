// Periodic expressions: a text either reads or raises EZanFXError, and a function built from
// what was read gives a value at any time.
#include "FuzzSupport.h"
#include "effects/ZanFXBase.h"
#include "effects/ZanFXErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  TZanPeriodicFunc function;
  try {
    function.ParseExpression(0, fuzz::AsText(data, size));
  } catch (const EZanFXError&) {
  }
  for (const uint32_t time : {0u, 1u, 1000u, 4294967295u}) {
    function.GetValue(time, false);
    function.GetValue(time, true);
  }
  return 0;
}
