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

// The two halves of ReplaceFileContent, for a caller that must do something between them.
// WriteBeside writes bytes whole to path + ".tmp" and flushes them to the disk: the path
// written, or "" (the temporary file removed, the cause in reason) when it could not be.
// MoveInPlace renames that file over path; false, with the temporary file left, when it cannot.
std::string WriteBeside(const std::string& path, std::string_view bytes, std::string* reason = nullptr);
bool MoveInPlace(const std::string& beside, const std::string& path, std::string* reason = nullptr);

// Moves a file the program cannot use out of its way without losing it: to path + suffix, or
// when that name is taken to path + suffix + "2", "3"... ; an existing file is never replaced.
// The new path, or "" when the file could not be moved.
std::string SetFileAside(const std::string& path, const std::string& suffix);

}  // namespace plat
