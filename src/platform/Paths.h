// File names as the content writes them (backslashes, letter case ignored as on Windows)
// mapped onto the Linux file system, and the program's own folders.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The folder of the running executable, ending in '/'.
std::string ExecutableFolder();

// Backslashes become slashes and every component that does not exist as written is matched
// against its folder's entries ignoring letter case (ASCII, Latin-1 and Cyrillic letters of
// UTF-8 names). Components that match nothing are kept as written, so the result can name a
// file that is about to be created.
std::string ResolvePath(std::string_view path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool ForceDirectories(const std::string& path);

}  // namespace plat
