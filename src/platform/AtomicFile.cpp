#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace plat {

namespace {

SaveStepWatcher StepWatcher = nullptr;

void Reached(SaveStep step, const std::string& path) {
  if (StepWatcher != nullptr) StepWatcher(step, path);
}

// The most names a file is set aside under, or a save's temporary file tried under.
constexpr int MaxNameNumber = 1000;

// Saves are made on the main thread only, as every file of the preference folder is.
struct SaveReports {
  SaveReportHandler Handler;
  std::set<std::string> Told;  // the files whose save went round a temporary name this far
};

SaveReports& Reports() {
  static SaveReports reports;
  return reports;
}

void TellOnce(const std::string& path, const std::string& text) {
  SaveReports& reports = Reports();
  if (!reports.Told.insert(path).second) return;
  if (reports.Handler) {
    reports.Handler(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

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

// A file standing under to is never overwritten (RENAME_NOREPLACE), even by another program
// making it at the same moment. 0, or the errno of the failure (EEXIST: to is taken).
int RenameWithoutReplacing(int folder, const char* from, const char* to) {
  if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: look before moving.
  struct stat info {};
  if (::fstatat(folder, to, &info, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(folder, from, folder, to) == 0 ? 0 : errno;
}

// A plain file copied whole under a name made anew (never replacing one: EEXIST when taken) and
// flushed to the disk. 0, or the errno of the failure, with nothing left under aside.
int CopyAnew(const std::string& source, const std::string& aside) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return errno;
  struct stat info {};
  if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(in);
    return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  }
  const int out = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, info.st_mode & 0777);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return error;
  }
  std::vector<char> buffer(64 * 1024);
  int error = 0;
  for (;;) {
    errno = 0;
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    if (got < 0 || !WriteAll(out, std::string_view(buffer.data(), static_cast<size_t>(got)))) {
      error = errno != 0 ? errno : EIO;
      break;
    }
  }
  if (error == 0 && ::fsync(out) != 0) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  ::close(in);
  if (error != 0) ::unlink(aside.c_str());
  return error;
}

// Tries path + suffix, then path + suffix + "2", "3"... with place, which returns 0 once the
// name holds the file and EEXIST where the name is taken. The name, or "" with errno the cause.
template <typename Place>
std::string AtFreeName(const std::string& path, const std::string& suffix, Place place) {
  for (int number = 1; number <= MaxNameNumber; ++number) {
    const std::string aside = path + suffix + (number == 1 ? std::string() : std::to_string(number));
    const int error = place(aside);
    if (error == 0) return aside;
    if (error != EEXIST) {
      errno = error;
      return {};
    }
  }
  errno = EEXIST;
  return {};
}

int CreateExclusive(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
}

// A new empty file of a save of path, open for writing, its name in name; -1 with errno the cause.
// A plain file under path + TemporarySuffix may be the only copy of a save that did not end, or
// another copy's save under way, whose move over path would take whatever stood under that name
// then: it stays, and the save takes a name of its own beside it. A link or a pipe there holds
// nothing: it goes, rather than be followed or waited on.
int CreateTemporary(const std::string& path, std::string& name) {
  name = path + std::string(TemporarySuffix);
  int fd = CreateExclusive(name);
  if (fd >= 0 || errno != EEXIST) return fd;
  struct stat info {};
  const bool found = ::lstat(name.c_str(), &info) == 0;
  if (found && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  if (!found || !S_ISREG(info.st_mode)) {
    ::unlink(name.c_str());
    fd = CreateExclusive(name);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  const std::string standing = name;
  name = AtFreeName(path, std::string(TemporarySuffix), [&fd](const std::string& candidate) {
    fd = CreateExclusive(candidate);
    return fd >= 0 ? 0 : errno;
  });
  if (name.empty()) return -1;
  TellOnce(path, standing + " stands beside " + path +
                     ", left by a save that did not end or another copy's save under way: it is left as it is, "
                     "and the save goes through " +
                     name);
  return fd;
}

// The file a save's temporary file was to become: name less TemporarySuffix and the number a
// save adds where that name was taken ("a.dat.tmp", "a.dat.tmp2"); "" for any other name.
std::string OwnOfTemporary(std::string_view name) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  const std::string_view number = name.substr(digits);
  if (!number.empty()) {
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || number[0] == '0' || value < 2 ||
        value > MaxNameNumber)
      return {};
  }
  const std::string_view temporary = name.substr(0, digits);
  if (temporary.size() <= TemporarySuffix.size() || !temporary.ends_with(TemporarySuffix)) return {};
  return std::string(temporary.substr(0, temporary.size() - TemporarySuffix.size()));
}

// Nothing a reader could take: no byte but blanks and NULs (a save cut before it wrote anything,
// or one whose bytes never reached the disk). A file that cannot be read is not taken for empty:
// its reader tells what it finds.
bool HoldsNothing(int folder, const std::string& name) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  char buffer[4096];
  bool nothing = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      nothing = got == 0;
      break;
    }
    const auto blank = [](char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (!std::all_of(buffer, buffer + got, blank)) {
      nothing = false;
      break;
    }
  }
  ::close(fd);
  return nothing;
}

std::vector<std::string> NamesIn(int folder) {
  std::vector<std::string> names;
  const int listed = ::dup(folder);  // closedir closes it
  if (listed < 0) return names;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// What a start does with one temporary file of folder, own the file it was to become.
LeftoverFate Settle(int folder, const std::string& name, const std::string& own, LeftoverRule rule, bool locked) {
  struct stat info {};
  // Through a link, as every save replaces it: the content the save was to replace stands whole.
  const bool ownIsFile = ::fstatat(folder, own.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
  if (rule == LeftoverRule::Remove || ownIsFile) {
    if (!locked) return LeftoverFate::LeftUnlocked;
    return ::unlinkat(folder, name.c_str(), 0) == 0 ? LeftoverFate::Removed : LeftoverFate::Left;
  }
  const bool nothingThere = ::fstatat(folder, own.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
  if (!nothingThere) return LeftoverFate::Left;
  if (HoldsNothing(folder, name)) {
    if (!locked) return LeftoverFate::LeftEmpty;
    return ::unlinkat(folder, name.c_str(), 0) == 0 ? LeftoverFate::RemovedEmpty : LeftoverFate::Left;
  }
  // A second name never takes the first from a save that may still be writing the file and moving it in.
  if (!locked) {
    if (::linkat(folder, name.c_str(), folder, own.c_str(), 0) == 0) {
      ::fsync(folder);
      return LeftoverFate::Linked;
    }
    if (errno == EEXIST) return LeftoverFate::Left;
  }
  if (RenameWithoutReplacing(folder, name.c_str(), own.c_str()) != 0) return LeftoverFate::Left;
  ::fsync(folder);
  return LeftoverFate::Taken;
}

}  // namespace

void WatchSaveSteps(SaveStepWatcher watcher) { StepWatcher = watcher; }

void SetSaveReportHandler(SaveReportHandler handler) {
  SaveReports& reports = Reports();
  reports.Handler = std::move(handler);
  reports.Told.clear();
}

std::string WriteBeside(const std::string& path, std::string_view bytes, std::string* reason) {
  std::string temporary;
  errno = 0;
  const int fd = CreateTemporary(path, temporary);
  if (fd >= 0) {
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) == 0 && written) {
      Reached(SaveStep::WrittenBeside, path);
      return temporary;
    }
  }
  const int cause = errno;
  // Only a file this save made: another under a name it could not take is someone else's.
  if (fd >= 0) ::unlink(temporary.c_str());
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
  Reached(SaveStep::MovedIn, path);
  return true;
}

bool ReplaceFileContent(const std::string& path, std::string_view bytes, std::string* reason) {
  const std::string temporary = WriteBeside(path, bytes, reason);
  if (temporary.empty()) return false;
  if (MoveInPlace(temporary, path, reason)) return true;
  ::unlink(temporary.c_str());
  return false;
}

AsideReplacement ReplaceKeepingAside(const std::string& path, std::string_view bytes, const std::string& suffix) {
  AsideReplacement result;
  const std::string written = WriteBeside(path, bytes, &result.Reason);
  if (written.empty()) return result;
  errno = 0;
  const std::string aside = KeepCopyAside(path, suffix);
  if (aside.empty()) {
    result.FailedAt = SaveStep::KeptAside;
    result.Reason = Cause(errno);
    ::unlink(written.c_str());
    return result;
  }
  if (!MoveInPlace(written, path, &result.Reason)) {
    // path never stopped holding the old content: the name kept aside is a second one too many.
    result.FailedAt = SaveStep::MovedIn;
    ::unlink(written.c_str());
    ::unlink(aside.c_str());
    return result;
  }
  result.Aside = aside;
  return result;
}

bool MakeEmptyFile(const std::string& path) {
  const int fd = CreateAnew(path);
  return fd >= 0 && ::close(fd) == 0;
}

std::vector<SettledLeftover> SettleLeftoverTemporaries(const std::string& folder,
                                                       const std::function<LeftoverRule(std::string_view name)>& ruleOf,
                                                       bool folderLocked) {
  std::vector<SettledLeftover> settled;
  std::string named = folder;
  while (named.size() > 1 && named.back() == '/') named.pop_back();
  const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return settled;
  const std::string prefix = named == "/" ? named : named + "/";
  struct Found {
    std::string Own;
    timespec Modified;
    std::string Name;
    LeftoverRule Rule;
  };
  std::vector<Found> found;
  for (const std::string& name : NamesIn(fd)) {
    const std::string own = OwnOfTemporary(name);
    if (own.empty()) continue;
    const LeftoverRule rule = ruleOf(own);
    struct stat info {};
    if (rule == LeftoverRule::NotOurs || ::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    found.push_back({own, info.st_mtim, name, rule});
  }
  // Each file's newest first: of two saves that did not end, the later one is taken.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::tie(a.Own, b.Modified.tv_sec, b.Modified.tv_nsec, a.Name) <
           std::tie(b.Own, a.Modified.tv_sec, a.Modified.tv_nsec, b.Name);
  });
  for (const Found& leftover : found)
    settled.push_back({prefix + leftover.Name, prefix + leftover.Own,
                       Settle(fd, leftover.Name, leftover.Own, leftover.Rule, folderLocked)});
  ::close(fd);
  return settled;
}

std::string SetFileAside(const std::string& path, const std::string& suffix) {
  return AtFreeName(path, suffix, [&](const std::string& aside) {
    return RenameWithoutReplacing(AT_FDCWD, path.c_str(), aside.c_str());
  });
}

std::string KeepCopyAside(const std::string& path, const std::string& suffix) {
  const std::string aside = AtFreeName(path, suffix, [&](const std::string& name) {
    if (::link(path.c_str(), name.c_str()) == 0) return 0;
    if (errno == EEXIST || errno == ENOENT) return errno;
    // A file that takes no second name here (another owner's, a disk without them): a copy.
    return CopyAnew(path, name);
  });
  if (aside.empty()) return {};
  SyncFolderOf(aside);
  Reached(SaveStep::KeptAside, path);
  return aside;
}

}  // namespace plat
