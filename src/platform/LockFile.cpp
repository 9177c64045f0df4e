#include "platform/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace plat {

namespace {

// More than the digits of any process id, and few enough that any of them fits: whatever else
// the file holds is not read.
constexpr size_t MaxIdDigits = 18;

// Close-on-exec, or a program the game starts (the browser) would hold the lock on after the
// game ended. Never through a link, which could make the file anywhere; never waiting on a
// pipe that stands under the name.
int OpenLockFile(const std::string& path) {
  constexpr int flags = O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | flags, 0644);
  // A file that may only be read still takes a lock; it just cannot name its holder.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | flags, 0644);
  return fd;
}

int64_t IdIn(int fd) {
  char digits[MaxIdDigits] = {};
  const ssize_t read = ::pread(fd, digits, sizeof digits, 0);
  int64_t id = 0;
  for (ssize_t i = 0; i < read && digits[i] >= '0' && digits[i] <= '9'; ++i) id = id * 10 + (digits[i] - '0');
  return id;
}

// The id only helps a person find the holder: a file that cannot take it still locks.
bool WriteOwnId(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

}  // namespace

LockFile::~LockFile() { Release(); }

void LockFile::Release() {
  if (FDescriptor < 0) return;
  ::close(FDescriptor);
  FDescriptor = -1;
}

LockResult LockFile::Take(const std::string& path, std::string& error, int64_t* holder) {
  Release();
  error.clear();
  if (holder != nullptr) *holder = 0;
  const int fd = OpenLockFile(path);
  if (fd < 0) {
    error = std::strerror(errno);
    return LockResult::Unavailable;
  }
  // A second name of another file (a hard link) would have that file cut to the id below: the
  // entry must be a plain file of its own before anything is written to it.
  struct stat info {};
  const bool examined = ::fstat(fd, &info) == 0;
  if (!examined || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
    error = examined && S_ISREG(info.st_mode) ? "another file shares its data" : "not a plain file";
    ::close(fd);
    return LockResult::Unavailable;
  }
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int cause = errno;
    if (cause == EWOULDBLOCK && holder != nullptr) *holder = IdIn(fd);
    ::close(fd);
    if (cause == EWOULDBLOCK) return LockResult::HeldElsewhere;
    error = std::strerror(cause);
    return LockResult::Unavailable;
  }
  FDescriptor = fd;
  WriteOwnId(fd);
  return LockResult::Taken;
}

}  // namespace plat
