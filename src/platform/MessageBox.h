// The message box of start-up failures: SDL's box with one OK button, its text also written to
// standard error so a run without a screen still says why it stopped. Tests replace the box.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace plat {

using MessageBoxHandler = std::function<void(const std::string& caption, const std::string& text)>;

// Blocks until the user closes the box. A box that cannot be shown (no display) is skipped.
void ShowMessageBox(const std::string& caption, const std::string& text);
// Shows boxes through handler instead of SDL until it is set back to an empty one. The copy
// on standard error is written either way.
void SetMessageBoxHandler(MessageBoxHandler handler);

// The text with every line longer than width characters broken at its last blank that fits; a
// word longer than a line (a folder path) after its last "/" that fits, else at the width.
// SDL's box lays each line out as given, and a long one runs off the screen.
std::string WrapMessageBoxText(const std::string& text, size_t width);

}  // namespace plat
