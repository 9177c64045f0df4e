// The message box of start-up failures: SDL's box with one OK button, its text also written to
// standard error so a run without a screen still says why it stopped. Tests replace the box.
// The box is shown by a second process of the program, which the program ends when the system
// asks it to end: nobody is there to answer then (EndSignals.h). The box ends by itself once the
// program is gone, however it ended.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace plat {

using MessageBoxHandler = std::function<void(const std::string& caption, const std::string& text)>;

// Blocks until the user closes the box or an end signal comes. A box that cannot be shown (no
// display, no program named to show it) is skipped, and so is every box once an end signal came.
void ShowMessageBox(const std::string& caption, const std::string& text);
// Shows boxes through handler instead of SDL until it is set back to an empty one. The copy
// on standard error is written either way.
void SetMessageBoxHandler(MessageBoxHandler handler);

// The program whose second process shows the boxes: the game names itself ("/proc/self/exe"). The
// tests and tools name none and show no box of SDL's.
void ShowMessageBoxesBy(std::string program);
// The second process's command line, and its work: the box shown until it is answered, or until
// its standard input, which the program holds the other end of, ends.
bool IsMessageBoxCommandLine(int argc, const char* const* argv);
int RunMessageBoxCommandLine(int argc, const char* const* argv);

// The text with every line longer than width characters broken at its last blank that fits; a
// word longer than a line (a folder path) after its last "/" that fits, else at the width.
// SDL's box lays each line out as given, and a long one runs off the screen.
std::string WrapMessageBoxText(const std::string& text, size_t width);

}  // namespace plat
