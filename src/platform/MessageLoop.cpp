/*
 * Shows a valid window, then blocks on SDL events until a quit event or a window close request
 * arrives.
 */
#include "platform/MessageLoop.h"

#include <SDL.h>

#include "platform/Display.h"

namespace plat {

void RunMessageLoop(Window& window) {
  if (!window.Valid()) return;
  window.Show();
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) return;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return;
  }
}

}  // namespace plat
