// The message box of start-up failures: SDL's box with one OK button, its text also written to
// standard error so a run without a screen still says why it stopped. Tests replace the box.
#pragma once

#include <functional>
#include <string>

namespace plat {

using MessageBoxHandler = std::function<void(const std::string& caption, const std::string& text)>;

// Blocks until the user closes the box. A box that cannot be shown (no display) is skipped.
void ShowMessageBox(const std::string& caption, const std::string& text);
// Shows boxes through handler instead of SDL until it is set back to an empty one. The copy
// on standard error is written either way.
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace plat
