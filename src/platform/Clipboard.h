// The system clipboard's text, through SDL. Texts cross this edge as UTF-8; the widgets keep
// their own form. The clipboard is one per process.
#pragma once

#include <string>

namespace plat {

// Replaces the clipboard's text; false (and the clipboard unchanged) when no video driver could
// be started. The first use starts SDL's video subsystem, which then stays up for the run: the
// dummy driver keeps the text in it.
bool SetClipboardText(const std::string& utf8);
// Empty when the clipboard holds no text or cannot be reached.
std::string GetClipboardText();

}  // namespace plat
