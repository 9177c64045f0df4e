// What the machine reports about itself: the processor's identification instruction,
// the operating system's name, memory, disk space and processor count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct CpuidRegisters {
  uint32_t Eax = 0;
  uint32_t Ebx = 0;
  uint32_t Ecx = 0;
  uint32_t Edx = 0;
};

// The processor's identification instruction; tests give a table of their own.
class CpuidSource {
public:
  CpuidSource() = default;
  CpuidSource(const CpuidSource&) = delete;
  CpuidSource& operator=(const CpuidSource&) = delete;
  virtual ~CpuidSource() = default;

  virtual bool Available() const = 0;
  virtual CpuidRegisters Query(uint32_t function) const = 0;
};

// The running processor (x86 only; elsewhere Available() is false).
const CpuidSource& ProcessorCpuid();

// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64"; empty when nothing is known.
std::string OperatingSystemName();
std::optional<uint64_t> TotalPhysicalMemoryBytes();
// The free space of the drive that holds folder, reserved blocks included.
std::optional<uint64_t> FreeDiskBytes(const std::string& folder);
uint32_t ProcessorCount();

// The file name of every running program this user may inspect (read from /proc), one entry a
// process; and the running program's own file name.
std::vector<std::string> RunningProgramNames();
std::string OwnProgramName();

}  // namespace plat
