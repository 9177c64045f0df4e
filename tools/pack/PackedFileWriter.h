// Writes packed data files (game.zxc) in the format TFileFolder reads: entries in the order
// given, refused outright when the format cannot hold them. Used by the zxcpack command, the
// content generator and the tests.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/FileFolder.h"

// A name or size the format cannot hold, or a file that cannot be written. Nothing is
// written when it is raised.
class EPackError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct PackedEntry {
  std::string Name;  // as callers will ask for it: "Title.jpg", "Data\\Scripts\\Sounds.xml"
  std::string Bytes;
};

// What the directory needs to know of an entry; the bytes need not be held yet.
struct PackedItem {
  std::string Name;
  uint64_t Size = 0;
};

constexpr size_t MaxPackedEntries = 0xFFFF;

// The directory records for items stored one after another in the order given. Raises
// EPackError for an empty name or one over 35 characters, a name given twice ignoring letter
// case (the reader would only ever find the first), more than 65535 items, or an offset or
// size that does not fit 32 bits.
TDir PlanPackedDirectory(const std::vector<PackedItem>& items);

// The whole file: header, directory, then the data in directory order.
std::string BuildPackedFile(const std::vector<PackedEntry>& entries);

// Builds the file and puts it in place of path through a temporary file beside it, so a
// failure leaves any earlier file whole. Raises EPackError.
void WritePackedFile(const std::string& path, const std::vector<PackedEntry>& entries);
