// The program gloamcrest.
#include "platform/HeapReserve.h"
#include "platform/MessageBox.h"
#include "shell/ShellEntry.h"

namespace {

// More than start-up fills before the title: the pictures, frames, sounds and packed file.
constexpr size_t StartUpHeapReserve = size_t(256) << 20;

}  // namespace

int main(int argc, char** argv) {
  // The game's message boxes are shown by a second process of this program, which the game can
  // end with it when the system ends the game.
  if (plat::IsMessageBoxCommandLine(argc, argv)) return plat::RunMessageBoxCommandLine(argc, argv);
  plat::ShowMessageBoxesBy("/proc/self/exe");
  plat::ReserveHeapInLargePages(StartUpHeapReserve);
  return GameMain(argc, argv);
}
