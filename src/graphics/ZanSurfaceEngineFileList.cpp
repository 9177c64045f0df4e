// GetFileListByMask: a folder listing with the wildcard rules of Windows.

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// '*' matches any run of characters, '?' exactly one; letter case is ignored.
bool WildcardMatch(std::string_view mask, std::string_view name) {
  size_t m = 0, n = 0;
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(name[n]))) {
      ++m, ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++, starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1, n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// Windows lets "name.*" match "name" too, so "*.*" lists files without an extension.
bool MaskMatches(std::string_view mask, std::string_view name) {
  if (WildcardMatch(mask, name)) return true;
  return mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" &&
         WildcardMatch(mask.substr(0, mask.size() - 2), name);
}

// Pieces before a ';' are trimmed; the piece after the last ';' is kept as written.
std::vector<std::string> SplitMasks(const std::string& masks) {
  std::vector<std::string> result;
  size_t start = 0;
  for (size_t semicolon = masks.find(';'); semicolon != std::string::npos; semicolon = masks.find(';', start)) {
    result.emplace_back(Trim(std::string_view(masks).substr(start, semicolon - start)));
    start = semicolon + 1;
  }
  result.push_back(masks.substr(start));
  return result;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::string upperA = UpperCase(a), upperB = UpperCase(b);
  return upperA != upperB ? upperA < upperB : a < b;
}

// The folder's non-directory entries sorted ignoring case, so that listings are stable on a
// file system that returns entries in no particular order. False on a search failure.
bool ListFiles(const std::string& folder, std::vector<std::string>& names) {
  namespace fs = std::filesystem;
  const fs::path path(folder.empty() ? std::string(".") : plat::ResolvePath(folder));
  std::error_code error;
  if (!fs::exists(path, error)) return !error;
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (!it->is_directory(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return !error;
}

}  // namespace

void GetFileListByMask(const std::string& folder, const std::string& masks, std::string& list) {
  list.clear();
  std::string searchFolder = folder;
  // Linux folders may end in '/', which serves as well as the Windows separator.
  if (!searchFolder.empty() && searchFolder.back() != '\\' && searchFolder.back() != '/') searchFolder += '\\';
  const std::string searchMasks = masks.empty() ? "*.*" : masks;
  std::vector<std::string> names;
  if (!ListFiles(searchFolder, names)) {
    LogEngine().AddError("GetFileListByMask(" + searchFolder + "," + searchMasks + ") - Error searching files!");
    return;
  }
  std::unordered_set<std::string> taken;  // upper-cased: a name is listed once whatever its case
  for (const std::string& mask : SplitMasks(searchMasks)) {
    for (const std::string& name : names)
      if (MaskMatches(mask, name) && taken.insert(UpperCase(name)).second) list += name + "\r\n";
  }
}
