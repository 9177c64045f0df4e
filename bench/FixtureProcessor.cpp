// The game's fixtures draw with the plain kernels for the tests' golden frames; the benchmarks
// measure the kernels the game itself takes on the running processor.
#include "support/EpisodeFixture.h"

namespace {
[[maybe_unused]] const bool RunningProcessor = (EpisodeFixture::UseRunningProcessor = true);
}  // namespace
