// The program gloamcrest.
#include "platform/HeapReserve.h"
#include "shell/ShellEntry.h"

namespace {

// More than start-up fills before the title: the pictures, frames, sounds and packed file.
constexpr size_t StartUpHeapReserve = size_t(256) << 20;

}  // namespace

int main(int argc, char** argv) {
  plat::ReserveHeapInLargePages(StartUpHeapReserve);
  return GameMain(argc, argv);
}
