/*
 * Lays out a packed file in little-endian order. The header is four u16 values: the label, the
 * version, the count and the count's complement. It is followed by one fixed-size record per entry
 * (a length byte, the name padded to FolderNameLength, the offset, the size and a zero reserved
 * word), then the data, concatenated in the same order. PlanPackedDirectory checks every name and
 * size and computes the offsets before any bytes are built, so errors surface before output
 * begins.
 */
#include "pack/PackedFileWriter.h"

#include <unordered_map>

#include "platform/AtomicFile.h"

namespace {

// Writes the low byte first: 0x1234 is stored as 0x34, 0x12.
void AppendU16(std::string& bytes, uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

void AppendU32(std::string& bytes, uint32_t value) {
  AppendU16(bytes, static_cast<uint16_t>(value & 0xFFFF));
  AppendU16(bytes, static_cast<uint16_t>(value >> 16));
}

void CheckName(const std::string& name, size_t index,
               std::unordered_map<std::string, size_t>& seen) {
  const std::string where = "entry " + std::to_string(index) + " (" + name + ")";
  if (name.empty()) throw EPackError("entry " + std::to_string(index) + " has an empty name");
  if (name.size() > static_cast<size_t>(FolderNameLength)) {
    throw EPackError(where + ": name longer than " + std::to_string(FolderNameLength) + " characters");
  }
  // Keys are the FolderLowerCase form, so "A.txt" after "a.txt" collides and the message names the
  // index of the first one.
  const auto [first, added] = seen.emplace(FolderLowerCase(name), index);
  if (!added) {
    throw EPackError(where + ": same name as entry " + std::to_string(first->second) + " ignoring letter case");
  }
}

}  // namespace

TDir PlanPackedDirectory(const std::vector<PackedItem>& items) {
  if (items.size() > MaxPackedEntries) {
    throw EPackError(std::to_string(items.size()) + " entries, more than " +
                     std::to_string(MaxPackedEntries));
  }
  constexpr uint64_t Limit = 0xFFFFFFFFull;
  TDir dir;
  dir.reserve(items.size());
  std::unordered_map<std::string, size_t> seen;
  uint64_t offset = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const PackedItem& item = items[i];
    CheckName(item.Name, i, seen);
    // The start of each entry and its own size must each fit 32 bits; offset accumulates in 64
    // bits so the check itself cannot wrap.
    if (offset > Limit || item.Size > Limit) {
      throw EPackError("entry " + std::to_string(i) + " (" + item.Name + ") lies past 4 GB of data");
    }
    dir.push_back({item.Name, static_cast<uint32_t>(offset), static_cast<uint32_t>(item.Size)});
    offset += item.Size;
  }
  return dir;
}

std::string BuildPackedFile(const std::vector<PackedEntry>& entries) {
  std::vector<PackedItem> items;
  items.reserve(entries.size());
  size_t dataSize = 0;
  for (const PackedEntry& entry : entries) {
    items.push_back({entry.Name, entry.Bytes.size()});
    dataSize += entry.Bytes.size();
  }
  const TDir dir = PlanPackedDirectory(items);

  // The count fits 16 bits because PlanPackedDirectory rejects more than MaxPackedEntries items.
  const auto count = static_cast<uint16_t>(dir.size());
  std::string bytes;
  bytes.reserve(FolderHeaderSize + FolderRecordSize * dir.size() + dataSize);
  AppendU16(bytes, FolderLabelConst);
  AppendU16(bytes, FolderVersion);
  AppendU16(bytes, count);
  // The count's complement lets a reader check the header: a count of 3 stores 0xFFFC.
  AppendU16(bytes, count ^ 0xFFFF);
  for (const TDirRecord& record : dir) {
    // A single length byte is enough because names never exceed FolderNameLength; zero padding
    // fills each record to a fixed width.
    bytes += static_cast<char>(record.Name.size());
    bytes += record.Name;
    bytes.append(FolderNameLength - record.Name.size(), '\0');
    AppendU32(bytes, record.Offset);
    AppendU32(bytes, record.Size);
    AppendU32(bytes, 0);  // reserved
  }
  // Appended in the order given, matching the offsets computed by PlanPackedDirectory.
  for (const PackedEntry& entry : entries) bytes += entry.Bytes;
  return bytes;
}

void WritePackedFile(const std::string& path, const std::vector<PackedEntry>& entries) {
  // The whole file is built, and every check made, before the path is touched.
  if (!plat::ReplaceFileContent(path, BuildPackedFile(entries))) throw EPackError("cannot write " + path);
}
