#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace plat {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The name is made anew: a file left under it before, or one that shares its data with another
// (a second name), would otherwise be cut and written through, a link followed anywhere, a pipe
// waited on. Anything the name cannot be taken from (a folder) makes the open fail.
int CreateAnew(const std::string& path) {
  ::unlink(path.c_str());
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
}

bool WriteAndSync(const std::string& path, std::string_view bytes) {
  const int fd = CreateAnew(path);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

// Makes the rename itself durable; a folder that cannot be synced costs only that.
void SyncFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string Cause(int error) { return error != 0 ? std::strerror(error) : "the file could not be written"; }

}  // namespace

std::string WriteBeside(const std::string& path, std::string_view bytes, std::string* reason) {
  const std::string temporary = path + std::string(TemporarySuffix);
  errno = 0;
  if (WriteAndSync(temporary, bytes)) return temporary;
  const int cause = errno;
  ::unlink(temporary.c_str());
  if (reason != nullptr) *reason = Cause(cause);
  return {};
}

bool MoveInPlace(const std::string& beside, const std::string& path, std::string* reason) {
  errno = 0;
  if (std::rename(beside.c_str(), path.c_str()) != 0) {
    if (reason != nullptr) *reason = Cause(errno);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool ReplaceFileContent(const std::string& path, std::string_view bytes, std::string* reason) {
  const std::string temporary = WriteBeside(path, bytes, reason);
  if (temporary.empty()) return false;
  if (MoveInPlace(temporary, path, reason)) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool MakeEmptyFile(const std::string& path) {
  const int fd = CreateAnew(path);
  return fd >= 0 && ::close(fd) == 0;
}

std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  std::vector<FolderEntry> entries;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  if (!ListFolder(prefix, entries)) return removed;
  for (const FolderEntry& entry : entries) {
    if (entry.Name.size() <= TemporarySuffix.size() || !entry.Name.ends_with(TemporarySuffix)) continue;
    struct stat info {};
    const std::string path = prefix + entry.Name;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) removed.push_back(path);
  }
  return removed;
}

std::string SetFileAside(const std::string& path, const std::string& suffix) {
  constexpr int MaxNumber = 1000;
  for (int number = 1; number <= MaxNumber; ++number) {
    const std::string aside = path + suffix + (number == 1 ? std::string() : std::to_string(number));
    // RENAME_NOREPLACE: a file set aside earlier is never overwritten, even by a second game
    // running at the same moment.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return {};
    // A file system without the flag: look before moving.
    if (::access(aside.c_str(), F_OK) == 0) continue;
    return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
  }
  return {};
}

}  // namespace plat
