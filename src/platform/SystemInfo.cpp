/*
 * Answers questions about the running machine from the kernel and the processor: /etc/os-release
 * and uname give the system name, sysinfo gives memory, statvfs gives disk space, sysconf gives
 * the processor count and /proc gives the running program names. The identification instruction is
 * reached through one static HardwareCpuid returned by ProcessorCpuid, so callers see only the
 * CpuidSource interface. Each query stands alone and keeps no state between calls.
 */
#include "platform/SystemInfo.h"

#include <dirent.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <fstream>

namespace plat {
namespace {

class HardwareCpuid final : public CpuidSource {
public:
  bool Available() const override {
#if defined(__x86_64__) || defined(__i386__)
    return true;  // every x86-64 processor has the instruction
#else
    return false;
#endif
  }
  // On builds for other processors the registers stay zero, so callers check Available first.
  CpuidRegisters Query(uint32_t function) const override {
    CpuidRegisters r;
#if defined(__x86_64__) || defined(__i386__)
    __cpuid(function, r.Eax, r.Ebx, r.Ecx, r.Edx);
#else
    (void)function;
#endif
    return r;
  }
};

std::string OsReleaseName() {
  std::ifstream file("/etc/os-release");
  std::string line;
  while (std::getline(file, line)) {
    // rfind from position 0 tests only for the prefix, so every other key is skipped.
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string value = line.substr(12);
    // A leading quote drops both the first and the last character, so a quoted Debian 12 becomes
    // Debian 12 without its quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return {};
}

}  // namespace

const CpuidSource& ProcessorCpuid() {
  static HardwareCpuid source;
  return source;
}

std::string OperatingSystemName() {
  std::string name = OsReleaseName();
  utsname uts{};
  if (::uname(&uts) == 0) {
    if (!name.empty()) name += ", ";
    name += std::string(uts.sysname) + " " + uts.release + " " + uts.machine;
  }
  return name;
}

std::optional<uint64_t> TotalPhysicalMemoryBytes() {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return std::nullopt;
  // totalram counts units of mem_unit bytes; widening to 64 bits first keeps the product from
  // wrapping on 32-bit builds.
  return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

std::optional<uint64_t> FreeDiskBytes(const std::string& folder) {
  struct statvfs st {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &st) != 0) return std::nullopt;
  // All free blocks, those reserved for the administrator included: the drive's total free
  // space, not the part this user may still fill.
  return static_cast<uint64_t>(st.f_bfree) * st.f_frsize;
}

uint32_t ProcessorCount() {
  const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf returns -1 on failure, and the count is held at 1 or more so it is never zero.
  return count > 0 ? static_cast<uint32_t>(count) : 1;
}

namespace {

// The last component of the program a /proc entry runs; empty when it cannot be read.
std::string ProgramNameOf(const std::string& procEntry) {
  char target[4096];
  // readlink writes no terminator, so its length builds the string, and one byte of the buffer is
  // kept back.
  const ssize_t length = ::readlink((procEntry + "/exe").c_str(), target, sizeof(target) - 1);
  if (length > 0) {
    std::string path(target, static_cast<size_t>(length));
    const std::string deleted = " (deleted)";
    // The kernel appends " (deleted)" to the link of a program whose file was removed or replaced,
    // and it is cut so the bare name remains.
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
      path.resize(path.size() - deleted.size());
    // A path without a slash gives npos, and npos plus one wraps to 0, so the whole path is
    // returned.
    return path.substr(path.rfind('/') + 1);
  }
  // Another user's process: its short name is still readable.
  std::ifstream comm(procEntry + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

std::vector<std::string> RunningProgramNames() {
  std::vector<std::string> names;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return names;
  while (const dirent* entry = ::readdir(proc)) {
    const std::string id = entry->d_name;
    // Only all-digit entries are processes; self and the other named entries are skipped.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string name = ProgramNameOf("/proc/" + id);
    if (!name.empty()) names.push_back(std::move(name));
  }
  ::closedir(proc);
  return names;
}

std::string OwnProgramName() { return ProgramNameOf("/proc/self"); }

}  // namespace plat
