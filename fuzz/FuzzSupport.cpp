#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/ZanLogEngine.h"

namespace fuzz {

namespace {

std::filesystem::path MakeScratchFolder() {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gloam-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Removed at exit; libFuzzer's workers each have their own process, so their folders differ.
struct ScratchFolderOwner {
  std::filesystem::path Path = MakeScratchFolder();
  ScratchFolderOwner() = default;
  ScratchFolderOwner(const ScratchFolderOwner&) = delete;
  ScratchFolderOwner& operator=(const ScratchFolderOwner&) = delete;
  ~ScratchFolderOwner() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
};

}  // namespace

void QuietLog() {
  static TLogFile* const quiet = [] {
    TZanLogEngine& engine = LogEngine();
    TLogFile* log = engine.AddLogFile("/dev/null");
    // /dev/null is no regular file, so the log reopens for every line and would write its
    // header each time.
    log->Header.clear();
    engine.CurrentLog = log;
    return log;
  }();
  (void)quiet;
}

const std::string& ScratchFolder() {
  static const ScratchFolderOwner folder;
  static const std::string path = folder.Path.string() + "/";
  return path;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchFolder() + name;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

void SplitAtZero(std::string_view input, std::string_view& first, std::string_view& second) {
  const size_t zero = input.find('\0');
  first = input.substr(0, zero);
  second = zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1);
}

}  // namespace fuzz
