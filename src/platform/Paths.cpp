/*
 * Maps names written with backslashes and any letter case onto the case-sensitive Linux file
 * system. Names are compared by decoding UTF-8 one code point at a time and folding a fixed set of
 * capitals. ResolvePath and ResolveFolders use that comparison to pick a directory entry for each
 * component that does not exist as written. ListFolder gives an order that does not depend on
 * letter case, and FolderSpellings walks it level by level. The existence helpers use stat, so
 * they follow links.
 */
#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace plat {
namespace {

// Maps ASCII capitals, Latin-1 capitals except the multiplication sign 0xD7, and Cyrillic capitals
// to their small letters; every other code point, small letters included, comes back unchanged.
// Example: U+0401 lies in 0x400..0x40F, so adding 80 gives U+0451.
char32_t FoldCodePoint(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

// Decodes one UTF-8 sequence at text[i]; a malformed or cut byte stands for itself.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // extra is the count of continuation bytes the lead byte announces. A lead whose continuations
  // would run past the end is taken as a lone byte.
  const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra >= text.size()) {
    ++i;
    return lead;
  }
  // The mask keeps the lead's payload bits. Example: C3 A9 gives 0x03 under mask 0x1F, then (0x03
  // << 6) | 0x29 = 0xE9.
  char32_t c = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    // A byte that is not a continuation makes the lead stand alone; the next call starts at that
    // following byte.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return lead;
    }
    c = (c << 6) | (next & 0x3F);
  }
  i += extra + 1;
  return c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCodePoint(NextCodePoint(a, i)) != FoldCodePoint(NextCodePoint(b, j))) return false;
  }
  // Both names must be used up together, so a name never matches a longer one it begins.
  return i == a.size() && j == b.size();
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name matches component ignoring case; the component when none.
std::string MatchComponent(const std::string& folder, const std::string& component) {
  // An empty folder means the current directory. The first matching entry in readdir's order wins,
  // so with two spellings of one name either may be chosen.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return component;
  std::string found = component;
  while (dirent* entry = ::readdir(dir)) {
    if (SameNameIgnoringCase(entry->d_name, component)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string ExecutableFolder() {
  std::vector<char> buffer(4096);
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  // readlink writes no terminator, so length bounds the copy; on failure the current folder is
  // used.
  if (length <= 0) return "./";
  std::string path(buffer.data(), static_cast<size_t>(length));
  return path.substr(0, path.find_last_of('/') + 1);
}

std::string ResolvePath(std::string_view path) {
  std::string converted(path);
  for (char& c : converted) {
    if (c == '\\') c = '/';
  }
  // A path that exists as written is returned without scanning any folder. Otherwise each
  // component is resolved against the prefix built so far.
  if (converted.empty() || PathExists(converted)) return converted;

  std::string result;
  size_t start = 0;
  if (converted[0] == '/') {
    result = "/";
    start = 1;
  }
  // The test start <= size visits the part after the last slash once, even when it is empty. Empty
  // components keep their slashes, so "a//b" stays "a//b". Example: "Data\x.map" with only "data"
  // on disk becomes "data/x.map", and x.map is matched the same way.
  while (start <= converted.size()) {
    size_t end = converted.find('/', start);
    if (end == std::string::npos) end = converted.size();
    const std::string component = converted.substr(start, end - start);
    if (!component.empty()) {
      const std::string candidate = result + component;
      // '.' and '..' are kept as written, with no folder scan.
      const bool special = component == "." || component == "..";
      result += (special || PathExists(candidate)) ? component : MatchComponent(result, component);
    }
    if (end < converted.size()) result += '/';
    start = end + 1;
  }
  return result;
}

std::string ResolveFolders(std::string_view path) {
  std::string converted(path);
  for (char& c : converted) {
    if (c == '\\') c = '/';
  }
  const size_t slash = converted.find_last_of('/');
  if (slash == std::string::npos) return converted;
  const std::string name = converted.substr(slash + 1);
  // A file directly under the root keeps its name, and no folder is resolved.
  if (slash == 0) return "/" + name;
  return ResolvePath(converted.substr(0, slash)) + "/" + name;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& path, uint32_t mode) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  // Each prefix up to a slash is made in order. The search starts at index 1, so a leading '/'
  // yields no empty prefix. EEXIST is accepted because the folder may appear between the check and
  // mkdir.
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    const std::string prefix = path.substr(0, pos);
    if (!DirectoryExists(prefix) && ::mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
  }
  // Success is judged by the folder existing afterwards, so a plain file of that name gives false.
  if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return DirectoryExists(path);
  return DirectoryExists(path);
}

bool IsWritableFolder(const std::string& path) {
  // Creating an entry needs search permission (X_OK) as well as write permission.
  return DirectoryExists(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  if (path.empty()) return false;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  const std::string prefix = path.back() == '/' ? path : path + "/";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry item;
    item.Name = name;
    struct stat info {};
    const std::string full = prefix + name;
    // lstat sees the link itself while stat follows it. A link to a folder is therefore both
    // IsLink and IsFolder, and a broken link is no folder.
    item.IsLink = ::lstat(full.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    item.IsFolder = ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    entries.push_back(std::move(item));
  }
  ::closedir(dir);
  // Only ASCII letters are upper-cased for the key, and ties fall back to raw bytes. So "b" and
  // "B" share the key "B" and sort "B" before "b". The sort runs on index pairs, and each entry is
  // moved only once.
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string key = entries[i].Name;
    for (char& c : key)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    keys.emplace_back(std::move(key), i);
  }
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : entries[a.second].Name < entries[b.second].Name;
  });
  std::vector<FolderEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  entries = std::move(sorted);
  return true;
}

std::vector<std::string> FolderSpellings(const std::string& base, std::string_view relative) {
  // found holds every spelling reached so far, each ending in '/'. Each component replaces it with
  // every matching sub-folder of every found folder, so spellings that differ only in case are all
  // followed. Unreadable folders drop out, an empty set ends the walk, and an empty relative
  // returns base alone.
  std::vector<std::string> found{base.empty() || base.back() == '/' ? base : base + "/"};
  size_t start = 0;
  while (start <= relative.size() && !found.empty()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view component = relative.substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    std::vector<std::string> next;
    std::vector<FolderEntry> entries;
    for (const std::string& folder : found) {
      if (!ListFolder(folder, entries)) continue;
      for (const FolderEntry& entry : entries)
        if (entry.IsFolder && SameNameIgnoringCase(entry.Name, component)) next.push_back(folder + entry.Name + "/");
    }
    found = std::move(next);
  }
  return found;
}

}  // namespace plat
