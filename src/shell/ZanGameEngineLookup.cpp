// Content lookup: a picture comes from the language folder first, then from game.zxc or, on a
// development machine, from the loose tree "../GameFolder/" beside the program. Folders are
// walked in a fixed order (sorted names); links to folders are not followed, so a link loop
// cannot make a walk endless.
#include <exception>

#include "core/FileFolder.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"
#include "shell/ZanGameEngine.h"

namespace {

// Takes the text after the last '/'; with no slash, npos + 1 wraps to 0, so the whole string is
// returned: "a/b/c.png" gives "c.png", and "c.png" stays "c.png".
std::string FileNamePart(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

void TZanGameEngine::LoadSurfFromFileOrFileFolder(const std::string& fileName, const std::string& surfaceName) {
  const std::string label = "TZanGameEngine.LoadSurfFromFileOrFileFolder (" + fileName + ", " + surfaceName + ")";
  try {
    // An empty surface name means the surface is named after the file.
    const std::string name = surfaceName.empty() ? fileName : surfaceName;
    // A surface already present under that name is never reloaded.
    if (fileName.empty() || SurfaceEngine->GetSurfaceIndexByName(name) >= 0) return;
    const std::string override = plat::ResolvePath(ExeDir + "lng/" + fileName);
    std::string path;
    if (plat::FileExists(override)) {
      SurfaceEngine->CreateSurfaceFromFile(name, override);
    } else if (FromFileFolder) {
      SurfaceEngine->CreateSurfaceFromFileFolder(name, fileName, *FileFolder, "");
    } else if (FindFileInFolder(DevTreeFolder(), fileName, path)) {
      SurfaceEngine->CreateSurfaceFromFile(name, path);
    }
    // This hint is logged even when none of the three sources held the file.
    LogEngine().AddHint(label + " - Done");
  } catch (const std::exception&) {
    LogEngine().AddError(label);
  }
}

// Any exception from the walk is logged and reads as not found.
bool TZanGameEngine::FindFileInFolder(const std::string& folder, const std::string& fileName, std::string& path) {
  try {
    return SearchFolder(plat::ResolvePath(folder), fileName, path);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.FindFileInFolder (" + folder + ", " + fileName + ")");
    return false;
  }
}

// The file directly in folder first, then each subfolder in listing order, depth first.
bool TZanGameEngine::SearchFolder(const std::string& folder, const std::string& fileName, std::string& path) {
  // folder must end in '/', since names are appended to it directly.
  const std::string direct = plat::ResolvePath(folder + fileName);
  if (plat::FileExists(direct)) {
    path = direct;
    return true;
  }
  std::vector<plat::FolderEntry> entries;
  if (!plat::ListFolder(folder, entries)) {
    // Only a folder that exists yet cannot be listed is reported; a missing folder returns false
    // silently.
    if (plat::DirectoryExists(folder)) LogEngine().AddWarning("TZanGameEngine.FindFileInFolder (" + folder + ") - Cannot read the folder");
    return false;
  }
  for (const plat::FolderEntry& entry : entries) {
    // path is set by the deepest call that finds the file, and the first match ends the whole
    // walk.
    if (entry.IsFolder && !entry.IsLink && SearchFolder(folder + entry.Name + "/", fileName, path)) return true;
  }
  return false;
}

// The list is appended to, never cleared; CreateResources clears DevTreeFiles first.
void TZanGameEngine::CreateFullPathStringList(std::vector<std::string>& list, const std::string& folder) {
  try {
    const std::string root = plat::ResolvePath(folder);
    if (plat::DirectoryExists(root)) ListTree(list, root.back() == '/' ? root : root + "/");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.CreateFullPathStringList (var St:tStringList; " + folder + ")");
  }
}

// A subfolder's files are listed at its place among its siblings, so the list is depth-first.
// Links to files are listed, but links to folders are skipped.
void TZanGameEngine::ListTree(std::vector<std::string>& list, const std::string& folder) {
  std::vector<plat::FolderEntry> entries;
  if (!plat::ListFolder(folder, entries)) {
    LogEngine().AddWarning("TZanGameEngine.CreateFullPathStringList (" + folder + ") - Cannot read the folder");
    return;
  }
  for (const plat::FolderEntry& entry : entries) {
    if (!entry.IsFolder) {
      list.push_back(folder + entry.Name);
    } else if (!entry.IsLink) {
      ListTree(list, folder + entry.Name + "/");
    }
  }
}

std::string TZanGameEngine::FindFileInList(const std::string& fileName) const {
  // The name index is rebuilt whenever the list's size differs from the size last indexed.
  if (FDevTreeIndexed != DevTreeFiles.size()) {
    FDevTreeIndex.clear();
    for (size_t i = 0; i < DevTreeFiles.size(); ++i)
      FDevTreeIndex.emplace(UpperCase(FileNamePart(DevTreeFiles[i])), i);  // the first of equal names stays
    FDevTreeIndexed = DevTreeFiles.size();
  }
  // The match ignores case: "tahoma.xml" finds the key "TAHOMA.XML" of "Data/Fonts/Tahoma.xml". A
  // name not in the list gives an empty string.
  const auto found = FDevTreeIndex.find(UpperCase(fileName));
  return found == FDevTreeIndex.end() ? std::string() : DevTreeFiles[found->second];
}
