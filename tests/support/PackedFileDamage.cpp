/*
 * Changes the bytes of a packed data file to make damaged or reordered copies for tests. Numbers
 * are little-endian. Each record, located by PackedRecordOffset, holds a name length byte and the
 * name, a data offset at byte 36 and a size at byte 40. The entry count sits in bytes 4 and 5.
 */
#include "support/PackedFileDamage.h"

#include <vector>

namespace {

uint32_t GetU32(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  // Bytes are assembled low byte first. at throws when the four bytes run past the end.
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(offset + i))) << (8 * i);
  return value;
}

}  // namespace

void PutU16(std::string& bytes, size_t offset, uint16_t value) {
  bytes.at(offset) = static_cast<char>(value & 0xFF);
  bytes.at(offset + 1) = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, size_t offset, uint32_t value) {
  PutU16(bytes, offset, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

void PutPackedName(std::string& bytes, size_t index, const std::string& name) {
  const size_t record = PackedRecordOffset(index);
  bytes.at(record) = static_cast<char>(name.size());
  // replace swaps in exactly name.size() bytes, so the file keeps its length.
  bytes.replace(record + 1, name.size(), name);
}

std::string ReverseDataOrder(const std::string& packed) {
  const size_t count = static_cast<uint8_t>(packed.at(4)) | static_cast<size_t>(static_cast<uint8_t>(packed.at(5)))
                                                                << 8;
  // The header and all records are copied unchanged, and only their offsets are rewritten below.
  const size_t dataStart = PackedRecordOffset(count);
  std::string result = packed.substr(0, dataStart);
  // Records are walked from last to first, appending each one's data, so its offset becomes the
  // amount of data written so far. For example, with sizes 5 and 3, entry 1 gets offset 0 and
  // entry 0 gets offset 3.
  for (size_t i = count; i-- > 0;) {
    const size_t record = PackedRecordOffset(i);
    const uint32_t offset = GetU32(packed, record + 36);
    PutU32(result, record + 36, static_cast<uint32_t>(result.size() - dataStart));
    result += packed.substr(dataStart + offset, GetU32(packed, record + 40));
  }
  return result;
}
