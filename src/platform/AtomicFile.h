// Replacing a file's content so that a crash or a failed write never leaves it half
// written: the bytes go to a temporary file beside it, which then takes its place.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Writes bytes to path + ".tmp", flushes it to the disk and renames it over path. On any
// failure the temporary file is removed, path keeps its old content and false is returned,
// with the system's words for the cause in reason when it is given.
bool ReplaceFileContent(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// Moves a file the program cannot use out of its way without losing it: to path + suffix, or
// when that name is taken to path + suffix + "2", "3"... ; an existing file is never replaced.
// The new path, or "" when the file could not be moved.
std::string SetFileAside(const std::string& path, const std::string& suffix);

}  // namespace plat
