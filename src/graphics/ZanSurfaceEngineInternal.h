// Helpers shared by the surface engine's source files; no other folder includes this.
#pragma once

#include <string>
#include <string_view>

// The extension from the last '.' of the last path component ("" when there is none), as
// the content's Windows tools saw it; '/' separates components as well as '\'.
std::string ExtractFileExt(std::string_view fileName);
// fileName with its extension replaced by extension (appended when it has none).
std::string ChangeFileExt(std::string_view fileName, std::string_view extension);
