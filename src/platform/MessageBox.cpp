#include "platform/MessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace plat {

namespace {

constexpr size_t BoxLineWidth = 72;  // characters

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

size_t Characters(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

// The bytes of text's first count characters (UTF-8), or all of it.
size_t BytesOfCharacters(std::string_view text, size_t count) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (StartsCharacter(text[i]) && count-- == 0) return i;
  }
  return text.size();
}

void WrapLine(std::string_view line, size_t width, std::string& out) {
  while (Characters(line) > width) {
    // A blank just past the width still ends a full line.
    size_t cut = line.substr(0, BytesOfCharacters(line, width + 1)).rfind(' ');
    size_t next = cut + 1;
    if (cut == std::string_view::npos || cut == 0) {
      const std::string_view head = line.substr(0, BytesOfCharacters(line, width));
      const size_t slash = head.rfind('/');
      cut = next = slash != std::string_view::npos && slash > 0 ? slash + 1 : head.size();
    }
    out.append(line.substr(0, cut));
    out += '\n';
    line.remove_prefix(next);
  }
  out.append(line);
}

}  // namespace

std::string WrapMessageBoxText(const std::string& text, size_t width) {
  std::string out;
  std::string_view rest(text);
  for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    WrapLine(rest.substr(0, end), width, out);
    out += '\n';
    rest.remove_prefix(end + 1);
  }
  WrapLine(rest, width, out);
  return out;
}

void ShowMessageBox(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  if (Handler()) {
    Handler()(caption, text);
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), WrapMessageBoxText(text, BoxLineWidth).c_str(),
                           nullptr);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

}  // namespace plat
