#include "platform/SystemInfo.h"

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
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string value = line.substr(12);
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
  return count > 0 ? static_cast<uint32_t>(count) : 1;
}

}  // namespace plat
