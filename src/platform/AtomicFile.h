// Replacing a file's content so that a crash or a failed write never leaves it half
// written: the bytes go to a temporary file beside it, which then takes its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What a save's temporary file adds to the name of the file it replaces.
constexpr std::string_view TemporarySuffix = ".tmp";

// Writes bytes to path + TemporarySuffix (a fresh file: whatever stood under that name is
// replaced, never written through), flushes it to the disk and renames it over path. On any
// failure the temporary file is removed, path keeps its old content and false is returned,
// with the system's words for the cause in reason when it is given.
bool ReplaceFileContent(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// The two halves of ReplaceFileContent, for a caller that must do something between them.
// WriteBeside writes bytes whole to the temporary file and flushes them to the disk: the path
// written, or "" (the temporary file removed, the cause in reason) when it could not be.
// MoveInPlace renames that file over path; false, with the temporary file left, when it cannot.
std::string WriteBeside(const std::string& path, std::string_view bytes, std::string* reason = nullptr);
bool MoveInPlace(const std::string& beside, const std::string& path, std::string* reason = nullptr);

// An empty plain file of its own under path, for a file started anew (a log): whatever stood under
// the name (a file, a second name of another file, a link, a pipe) is replaced, never cut,
// written through or waited on. False, with a folder there left as it is, when it cannot be made.
bool MakeEmptyFile(const std::string& path);

// A save the process did not live to finish leaves its temporary file, which no later save of
// another file would remove. Removes every plain file of folder that bears TemporarySuffix
// (never a folder, a link or anything else standing under such a name); the paths removed.
// Only for a folder no other process saves into at the time.
std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder);

// Moves a file the program cannot use out of its way without losing it: to path + suffix, or
// when that name is taken to path + suffix + "2", "3"... ; an existing file is never replaced.
// The new path, or "" when the file could not be moved.
std::string SetFileAside(const std::string& path, const std::string& suffix);

}  // namespace plat
