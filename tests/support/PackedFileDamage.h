// Damage for packed data files built with the packer's BuildPackedFile: little-endian patches
// at a byte offset, and the data stored in another order than the directory's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pack/PackedFileWriter.h"

void PutU16(std::string& bytes, size_t offset, uint16_t value);
void PutU32(std::string& bytes, size_t offset, uint32_t value);

// Offset of directory record index inside a built file.
constexpr size_t PackedRecordOffset(size_t index) { return 8 + 48 * index; }

// Gives record index another name of at most 35 characters, such as one the packer refuses
// because another record has it already.
void PutPackedName(std::string& bytes, size_t index, const std::string& name);

// The same file with the entries' bytes stored last first and the offsets patched to match,
// so directory order and data order differ.
std::string ReverseDataOrder(const std::string& packed);
