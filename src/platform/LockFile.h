// An exclusive lock on a file, held by the object that took it until it lets go or ends. The
// lock is the system's (flock), so it goes with the process however the process ends: one that
// was killed leaves the file behind but never a lock on it.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class LockResult : uint8_t {
  Taken,          // this object holds it
  HeldElsewhere,  // another process holds it, or another LockFile of this one
  // No lock can be had there: no plain file of its own can be made or opened, or its disk takes
  // no locks.
  Unavailable,
};

class LockFile {
public:
  LockFile() = default;
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  LockFile(LockFile&&) = delete;
  LockFile& operator=(LockFile&&) = delete;

  // Lets go of a lock already held, then takes the lock of path, making the file when it is
  // missing (never through a link). Only a plain file with no other name takes it: anything else
  // is Unavailable, untouched. Taken: the file now names this process's id. HeldElsewhere:
  // holder is the id the file names (0 when it names none) and nothing is written.
  // Unavailable: error says why, in the system's words.
  LockResult Take(const std::string& path, std::string& error, int64_t* holder = nullptr);
  void Release();
  bool Held() const { return FDescriptor >= 0; }

private:
  int FDescriptor = -1;
};

}  // namespace plat
