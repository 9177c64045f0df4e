/*
 * Reads a packed data file: a header of four little-endian 16-bit values, then a directory of
 * fixed-size records, each giving a name plus an offset and size counted from the data start. The
 * constructor resolves the path and reads the header and then the directory, and on any failure
 * clears them so every lookup finds nothing. FindFile matches names ignoring case through a
 * Windows-1251 lower-case table. LoadFileToMemory and GetStream copy an entry's bytes from disk
 * into its MemFiles stream after checking that they lie inside the file.
 */
#include "core/FileFolder.h"

#include <array>
#include <fstream>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "platform/Paths.h"

namespace {

// Windows-1251 letters outside A..Z and 0xC0..0xDF whose lower-case form is another byte.
constexpr std::array<std::pair<uint8_t, uint8_t>, 15> Cp1251LowerPairs = {{
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
}};

constexpr std::array<uint8_t, 256> MakeLowerTable() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<uint8_t>(c + 32);
  for (int c = 0xC0; c <= 0xDF; ++c) table[c] = static_cast<uint8_t>(c + 32);
  for (const auto& [upper, lower] : Cp1251LowerPairs) table[upper] = lower;
  return table;
}
// Built at compile time: A..Z and 0xC0..0xDF move up by 32, the listed pairs map as given, and
// every other byte maps to itself.
constexpr std::array<uint8_t, 256> LowerTable = MakeLowerTable();

// Little-endian: bytes 0x34, 0x12 give 0x1234.
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Returns the count actually read, shorter at end of file; callers compare it with what they asked
// for.
size_t ReadBytes(std::istream& file, void* buffer, size_t count) {
  file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  return static_cast<size_t>(file.gcount());
}

// Logs the file name and reason, then throws, so callers never continue past it.
[[noreturn]] void FailLoad(const std::string& fileName, const std::string& reason) {
  LogEngine().AddHint("TFileFolder.LoadFileToMemory (" + fileName + ") " + reason);
  throw EFileFolderError(reason);
}

}  // namespace

// Works byte by byte, so the length never changes.
std::string FolderLowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(LowerTable[static_cast<uint8_t>(c)]);
  return result;
}

// A missing file logs a warning and leaves the name and path empty instead of throwing.
TFileFolder::TFileFolder(const std::string& fileName) : FFileName(fileName) {
  FDiskPath = plat::ResolvePath(fileName);
  if (!plat::FileExists(FDiskPath)) {
    LogEngine().AddWarning("TFileFolder.Create (" + fileName + ") file not exist");
    FFileName.clear();
    FDiskPath.clear();
    return;
  }
  bool ok = false;
  try {
    std::ifstream file(FDiskPath, std::ios::binary);
    if (!file) throw EFileFolderError("cannot open");
    // The directory is read only when the header passed.
    ok = ReadHeader(file) && ReadDirectory(file);
  } catch (...) {
    LogEngine().AddError("TFileFolder.Create (" + fileName + ")");
    // Keeps a reason OpenFailed already recorded; only an exception without one gets the general
    // text.
    if (FOpenError.empty()) FOpenError = "cannot be read";
  }
  // A damaged header or directory would hand out wrong bytes: keep nothing of it.
  if (!ok) {
    Header = THeader{};
    Dir.clear();
    MemFiles.clear();
    FIndex.clear();
    DataStart = 0;
  }
}

// Logs, stores the reason for callers to show and returns false, so each check can return its
// result directly.
bool TFileFolder::OpenFailed(const std::string& logText, const std::string& reason) {
  LogEngine().AddError(logText);
  FOpenError = reason;
  return false;
}

bool TFileFolder::ReadHeader(std::istream& file) {
  uint8_t raw[FolderHeaderSize] = {};
  const size_t got = ReadBytes(file, raw, sizeof raw);
  // The label is the file's signature and is checked first: a file of another kind, however
  // short, is not a packed data file, and only one that starts like one is too short to be one.
  if (got < sizeof Header.FolderLabel)
    return OpenFailed("Cannot open FileFolder (broked label)", "not a packed data file");
  // Raw bytes 0, 2, 4 and 6, taken in THeader's field order.
  Header = {GetU16(raw), GetU16(raw + 2), GetU16(raw + 4), GetU16(raw + 6)};
  LogEngine().AddHint("TFileFolder.Create BlockRead(F,Header,SizeOf(THeader),NumRead) Header.FolderLabel=" +
                      IntToStr(Header.FolderLabel) + " FolderLabelConst=" + IntToStr(FolderLabelConst));
  if (Header.FolderLabel != FolderLabelConst) {
    return OpenFailed("Cannot open FileFolder (broked label)", "not a packed data file");
  }
  if (got < sizeof raw) {
    return OpenFailed("Cannot open FileFolder (wrong file size)", "too short for a packed data file");
  }
  if (Header.Version > FolderVersion) {
    return OpenFailed("Cannot open FileFolder (wrong version)", "made for a newer version of the game");
  }
  // The count is stored a second time as its complement: 3 files need NotFileCount 0xFFFC.
  const uint16_t checkedCount = Header.NotFileCount ^ 0xFFFF;
  LogEngine().AddHint("TFileFolder.Create BlockRead(F,Header,SizeOf(THeader),NumRead) Header.FileCount=" +
                      IntToStr(Header.FileCount) + " not Header.NotFileCount=" + IntToStr(checkedCount));
  if (Header.FileCount != checkedCount) {
    return OpenFailed("Cannot open FileFolder (wrong sizing)", "its file count is damaged");
  }
  return true;
}

bool TFileFolder::ReadDirectory(std::istream& file) {
  const size_t count = Header.FileCount;
  // The whole directory, at most 65535 records, is read in one call; a short read rejects the
  // file.
  std::vector<uint8_t> raw(count * FolderRecordSize);
  if (ReadBytes(file, raw.data(), raw.size()) < raw.size()) {
    return OpenFailed("Cannot open Dir (wrong size)", "its directory is cut short");
  }
  Dir.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = raw.data() + i * FolderRecordSize;
    // A length beyond the name field means the record is damaged.
    if (record[0] > FolderNameLength) {
      return OpenFailed("Cannot open Dir (wrong name length " + IntToStr(record[0]) + " in record " +
                            IntToStr(static_cast<int64_t>(i)) + ")",
                        "its directory record " + IntToStr(static_cast<int64_t>(i)) + " is damaged");
    }
    TDirRecord& entry = Dir[i];
    // The first byte is the name length, and the name's bytes follow it.
    entry.Name.assign(reinterpret_cast<const char*>(record + 1), record[0]);
    FIndex.emplace(FolderLowerCase(entry.Name), static_cast<int32_t>(i));  // keeps the first of equal names
    // Offset and size are read from bytes 36 and 40 of the record.
    entry.Offset = GetU32(record + 36);
    entry.Size = GetU32(record + 40);
  }
  MemFiles.resize(count);
  // Entry offsets count from the end of the directory: with 3 records the data starts at
  // FolderHeaderSize + 3 * FolderRecordSize.
  DataStart = static_cast<uint32_t>(FolderHeaderSize + FolderRecordSize * count);
  return true;
}

int32_t TFileFolder::FindFile(std::string_view fileName) const {
  // After a failed open Dir is empty, so every name is unknown.
  if (Dir.empty()) return -1;
  const auto found = FIndex.find(FolderLowerCase(fileName));
  return found == FIndex.end() ? -1 : found->second;
}

void TFileFolder::LoadFileToMemory(const std::string& fileName) {
  const int32_t index = FindFile(fileName);
  if (index < 0) FailLoad(fileName, "Cannot load file (wrong file name)");
  LoadEntry(index, fileName);
}

void TFileFolder::LoadEntry(int32_t index, const std::string& fileName) {
  const TDirRecord& entry = Dir[index];
  TMemoryStream& stream = *MemFiles[index].Stream;
  // Cleared before the checks, so a failed load leaves the stream empty.
  stream.Clear();
  std::ifstream file(FDiskPath, std::ios::binary | std::ios::ate);
  // Checked in 64 bits before sizing the stream, so a damaged record can never ask for a
  // huge block or wrap around.
  const uint64_t end = uint64_t{DataStart} + entry.Offset + entry.Size;
  // Opened at the end, so tellg is the file size; -1 when the file cannot be opened, which fails
  // the check.
  const std::streamoff fileSize = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  if (fileSize < 0 || end > static_cast<uint64_t>(fileSize)) {
    FailLoad(fileName, "Cannot load file (wrong file size)");
  }
  // Sized first so that Memory() has room for entry.Size bytes.
  stream.SetSize(entry.Size);
  file.seekg(static_cast<std::streamoff>(uint64_t{DataStart} + entry.Offset));
  if (ReadBytes(file, stream.Memory(), entry.Size) < entry.Size) {
    stream.Clear();
    FailLoad(fileName, "Cannot load file (wrong file size)");
  }
  stream.SetPosition(0);
  // GetStream loads again on each call unless State is MemFileKeep; the MemFileLoaded set here
  // does not stop that.
  MemFiles[index].State = MemFileLoaded;
}

TMemoryStream* TFileFolder::GetStream(const std::string& fileName) {
  const int32_t index = FindFile(fileName);
  if (index < 0) return nullptr;
  // Loading can throw EFileFolderError through FailLoad; nullptr is returned only for an unknown
  // name.
  if (MemFiles[index].State != MemFileKeep) LoadEntry(index, fileName);
  TMemoryStream* stream = MemFiles[index].Stream.get();
  // Rewound so the caller reads from the start, even when the stream was kept from before.
  stream->SetPosition(0);
  return stream;
}
