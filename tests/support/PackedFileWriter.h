// Builds packed data files (game.zxc) for tests: a list of (name, bytes) in, the file's bytes
// out. Tests that need a damaged file patch the result with PutU16/PutU32.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackedEntry {
  std::string Name;
  std::string Bytes;
};

// The whole file: header, one directory record per entry in the order given, then the data.
// reverseData stores the files' bytes in the opposite order, so directory order and data
// order differ.
std::string BuildPackedFile(const std::vector<PackedEntry>& entries, bool reverseData = false);

// Writes BuildPackedFile(entries) to path and returns path.
std::string WritePackedFile(const std::string& path, const std::vector<PackedEntry>& entries);

// Little-endian patches at a byte offset of a built file.
void PutU16(std::string& bytes, size_t offset, uint16_t value);
void PutU32(std::string& bytes, size_t offset, uint32_t value);

// Offset of directory record index inside a built file.
constexpr size_t PackedRecordOffset(size_t index) { return 8 + 48 * index; }
