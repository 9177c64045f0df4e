// File names as the content writes them (backslashes, letter case ignored as on Windows)
// mapped onto the Linux file system, and the program's own folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The folder of the running executable, ending in '/'.
std::string ExecutableFolder();

// Backslashes become slashes and every component that does not exist as written is matched
// against its folder's entries ignoring letter case (ASCII, Latin-1 and Cyrillic letters of
// UTF-8 names). Components that match nothing are kept as written, so the result can name a
// file that is about to be created.
std::string ResolvePath(std::string_view path);
// Where a file is written: the folders as ResolvePath finds them, the file's own name exactly as
// given. A write never lands on a file of another spelling; a caller that read a file passes the
// name it was found by.
std::string ResolveFolders(std::string_view path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents with the given permission bits; true when it
// exists afterwards.
bool ForceDirectories(const std::string& path, uint32_t mode = 0755);
// A folder the process may create files in.
bool IsWritableFolder(const std::string& path);

struct FolderEntry {
  std::string Name;
  bool IsFolder = false;  // a folder, or a link to one
  bool IsLink = false;    // a symbolic link, whatever it points to
};

// The entries of a folder without "." and "..", sorted by their upper-cased names and then by
// their bytes, so every machine lists them in one order. False when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

// Every folder below base whose path from base matches relative ("a/b/c") ignoring letter case
// component by component, each ending in '/', in ListFolder's order at every level. base
// itself is taken as written.
std::vector<std::string> FolderSpellings(const std::string& base, std::string_view relative);

}  // namespace plat
