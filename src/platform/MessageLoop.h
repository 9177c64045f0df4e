// The application's message loop while the game shell has no frame of its own to run: it waits
// for window events until the user closes the window or the process is asked to quit.
#pragma once

namespace plat {

class Window;

// Shows the window; returns at once when the window failed (nothing could ever ask it to close).
void RunMessageLoop(Window& window);

}  // namespace plat
