// What every fuzz target shares: a log that formats each line and throws it away, and a
// scratch folder of the process's own for the readers that only take file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Makes a log on /dev/null the current log, once per process: the log's own formatting still
// runs on every text the readers report, but nothing piles up on disk.
void QuietLog();

// This process's scratch folder (removed when the process ends), ending in '/'.
const std::string& ScratchFolder();

// Writes bytes to name inside this process's scratch folder (removed when the process ends)
// and returns the file's path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at its first zero byte: the part before and the part after (empty when
// there is none), so one input can carry two files.
void SplitAtZero(std::string_view input, std::string_view& first, std::string_view& second);

}  // namespace fuzz
