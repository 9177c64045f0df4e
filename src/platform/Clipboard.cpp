#include "platform/Clipboard.h"

#include <SDL.h>

namespace plat {

namespace {

// Started once and never quit: SDL drops the text a driver without a system clipboard keeps
// when the last user of the video subsystem quits it.
bool VideoReady() {
  static const bool ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  return ready;
}

}  // namespace

bool SetClipboardText(const std::string& utf8) {
  return VideoReady() && SDL_SetClipboardText(utf8.c_str()) == 0;
}

std::string GetClipboardText() {
  if (!VideoReady() || SDL_HasClipboardText() != SDL_TRUE) return {};
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

}  // namespace plat
