/*
 * Builds packed test files in memory or on disk and patches little-endian values into them.
 * BuildPackedFile writes an 8-byte header and one 48-byte directory record per entry, then appends
 * the entries' bytes. WritePackedFile saves that result to a path.
 */
#include "support/PackedFileWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

// Low byte first: 0x1234 at offset 4 puts 0x34 at 4 and 0x12 at 5; at() throws when offset + 1 is
// past the end.
void PutU16(std::string& bytes, size_t offset, uint16_t value) {
  bytes.at(offset) = static_cast<char>(value & 0xFF);
  bytes.at(offset + 1) = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, size_t offset, uint32_t value) {
  PutU16(bytes, offset, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

std::string BuildPackedFile(const std::vector<PackedEntry>& entries, bool reverseData) {
  // The count goes into a 16-bit field, so more than 65535 entries are refused instead of wrapped.
  if (entries.size() > 0xFFFF) throw std::invalid_argument("too many packed entries");
  const auto count = static_cast<uint16_t>(entries.size());
  // PackedRecordOffset(count) is where the directory ends, so this holds the header and every
  // zero-filled record; for 2 entries that is 104 bytes.
  std::string bytes(PackedRecordOffset(count), '\0');
  PutU16(bytes, 0, 12345);
  PutU16(bytes, 2, 0);
  PutU16(bytes, 4, count);
  // The field after the count holds its bitwise complement, e.g. 0xFFFD for a count of 2.
  PutU16(bytes, 6, count ^ 0xFFFF);

  std::vector<size_t> order(count);
  // Records always go at the entry's own index; only the order in which data is appended changes.
  for (size_t i = 0; i < count; ++i) order[i] = reverseData ? count - 1 - i : i;
  std::string data;
  for (const size_t i : order) {
    const PackedEntry& entry = entries[i];
    if (entry.Name.size() > 35) throw std::invalid_argument("packed name longer than 35: " + entry.Name);
    const size_t record = PackedRecordOffset(i);
    bytes[record] = static_cast<char>(entry.Name.size());
    std::copy(entry.Name.begin(), entry.Name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(record + 1));
    // Offsets count from the start of the data, not the file. With reverseData and 2 entries,
    // entry 1 gets offset 0 and entry 0 gets entry 1's size.
    PutU32(bytes, record + 36, static_cast<uint32_t>(data.size()));
    PutU32(bytes, record + 40, static_cast<uint32_t>(entry.Bytes.size()));
    data += entry.Bytes;
  }
  return bytes + data;
}

std::string WritePackedFile(const std::string& path, const std::vector<PackedEntry>& entries) {
  const std::string bytes = BuildPackedFile(entries);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}
