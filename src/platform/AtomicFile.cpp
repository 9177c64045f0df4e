#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

bool WriteAndSync(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  const std::string temporary = path + ".tmp";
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
