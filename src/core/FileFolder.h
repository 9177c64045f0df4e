// The packed data file (game.zxc): TFileFolder reads its directory once and hands out any
// packed file as a memory stream. The folder owns every entry's stream; callers never free one.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/MemoryStream.h"

constexpr uint16_t FolderLabelConst = 12345;
constexpr uint16_t FolderVersion = 0;  // the highest version this reader knows
constexpr int32_t FolderNameLength = 35;
constexpr int32_t FolderHeaderSize = 8;
constexpr int32_t FolderRecordSize = 48;

struct THeader {
  uint16_t FolderLabel = 0;
  uint16_t Version = 0;
  uint16_t FileCount = 0;
  uint16_t NotFileCount = 0;  // FileCount xor 65535
};

struct TDirRecord {
  std::string Name;     // 8-bit, as stored (at most 35 bytes)
  uint32_t Offset = 0;  // from the start of the data area, not of the file
  uint32_t Size = 0;
};
using TDir = std::vector<TDirRecord>;

// State of a memory file: loaded at least once, not yet loaded, or pinned (never reloaded).
constexpr uint8_t MemFileLoaded = 0;
constexpr uint8_t MemFileNotLoaded = 1;
constexpr uint8_t MemFileKeep = 2;

struct TMemFile {
  std::unique_ptr<TMemoryStream> Stream = std::make_unique<TMemoryStream>();
  uint8_t State = MemFileNotLoaded;
};
using TMemFiles = std::vector<TMemFile>;

// Raised by LoadFileToMemory; the text is the short reason ("Cannot load file (...)").
class EFileFolderError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TFileFolder {
public:
  // Opens the packed file and reads header and directory. A missing or damaged file leaves
  // the folder empty (logged); nothing is raised.
  explicit TFileFolder(const std::string& fileName);
  TFileFolder(const TFileFolder&) = delete;
  TFileFolder& operator=(const TFileFolder&) = delete;
  ~TFileFolder() = default;

  // Index of the first record whose name equals fileName ignoring letter case (the 8-bit
  // Windows-1251 mapping); nothing else is normalised. -1 when none.
  int32_t FindFile(std::string_view fileName) const;
  // Reads the entry again from disk into its stream; raises EFileFolderError on failure.
  void LoadFileToMemory(const std::string& fileName);
  // The entry's stream, reloaded (unless pinned) and rewound; nullptr when the name is unknown.
  // A damaged entry raises EFileFolderError as LoadFileToMemory does.
  TMemoryStream* GetStream(const std::string& fileName);

  // The packed file's path; empty when the file did not exist at creation.
  const std::string& FileName() const { return FFileName; }
  int32_t Count() const { return static_cast<int32_t>(Dir.size()); }
  // Why the header or directory did not read, in words for the player ("not a packed data
  // file"); empty when they did or the file did not exist.
  const std::string& OpenError() const { return FOpenError; }

  // Directory and memory files share indices; loaders use them directly after FindFile.
  THeader Header;
  TDir Dir;
  TMemFiles MemFiles;
  uint32_t DataStart = 0;

private:
  bool ReadHeader(std::istream& file);
  bool ReadDirectory(std::istream& file);
  void LoadEntry(int32_t index, const std::string& fileName);

  bool OpenFailed(const std::string& logText, const std::string& reason);

  std::string FFileName;
  std::string FDiskPath;
  std::string FOpenError;  // FFileName resolved on the file system
  // Lower-cased name to the first record of that name, built once with the directory.
  std::unordered_map<std::string, int32_t> FIndex;
};

// The lower-case form used by FindFile: ASCII and Windows-1251 letters.
std::string FolderLowerCase(std::string_view text);
